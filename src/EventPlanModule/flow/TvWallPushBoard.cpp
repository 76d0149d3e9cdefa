/*
 * Shares the quadrants of each wall screen among timed push tasks. addTask queues one task per
 * channel, and repeated calls of pass expire, place and start them, while the port does the actual
 * opening, playing and closing. An opening is answered separately: the window record gets a seq,
 * windowOpened brings the window id for that seq, and a pass that finds the id starts playback.
 * Tasks and records have separate mutexes; where both are held, the task mutex is taken first.
 */
#include "TvWallPushBoard.h"

#include "ChannelKey.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

const int ScreenIdBytes = 47;

// The decoder's stream code for the source device's manufacturer.
int streamCodeOf(int manufactory)
{
    switch (manufactory) {
    case 2:
        return 1;
    case 6:
        return 2;
    default:
        return 0;
    }
}

// Screen ids are compared exactly, so callers must pass the id in the shortened form that addTask
// stores.
bool sameScreen(int decoder, const QString &screenId, int otherDecoder, const QString &otherScreen)
{
    return decoder == otherDecoder && screenId == otherScreen;
}

TvWallWindowRect quadrant(const TvWallWindowRect &r, int n)
{
    // n is 0 top left, 1 top right, 2 bottom left, 3 bottom right. On a 1920 x 1080 screen at the
    // origin, n = 3 gives 960, 540, 1920, 1080. Multiplying before halving lets neighbours share
    // an edge at odd sizes: width 5 splits at 2.
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    return {r.left + (n % 2) * w / 2, r.top + (n / 2) * h / 2, r.left + (n % 2 + 1) * w / 2,
            r.top + (n / 2 + 1) * h / 2};
}

} // namespace

TvWallPushBoard::TvWallPushBoard(TvWallPushPort port) : m_port(std::move(port)) {}

void TvWallPushBoard::addTask(int level, int wallId, int dwellSeconds, const QList<int> &channelKeys, qint64 now)
{
    if (level < 0 || level >= Levels || channelKeys.isEmpty())
        return;
    int master = 0;
    QString screenId;
    if (!m_port.wallScreen || !m_port.wallScreen(wallId, master, screenId))
        return;
    const QString shortId = QString::fromUtf8(screenId.toUtf8().left(ScreenIdBytes));
    const TvWallWindowRect screen = m_port.screenRect ? m_port.screenRect(wallId, shortId) : TvWallWindowRect{};
    // The tasks are built before the task mutex is taken, so the device lookups do not hold up
    // pass.
    QList<TvWallPushTask> fresh;
    for (int key : channelKeys) {
        int device = 0, channel = 0, kind = 0;
        ChannelKey::SplitChannelKey(key, &device, &channel, &kind);
        TvWallPushTask t;
        t.decoder = master;
        t.wall = wallId;
        t.screenId = shortId;
        t.screen = screen;
        t.start = now;
        t.dwell = dwellSeconds;
        // Level 0 is the most urgent and gets the highest priority number.
        t.priority = Levels - level;
        t.source.channel = channel - 1;
        DeviceDBInfo dev;
        if (m_port.getDevice && m_port.getDevice(device, dev)) {
            t.source.protocol = streamCodeOf(dev.manufactory);
            qstrncpy(t.source.address, dev.ip.toLocal8Bit().constData(), sizeof(t.source.address));
            t.source.port = dev.port;
            qstrncpy(t.source.user, dev.user.toLocal8Bit().constData(), sizeof(t.source.user));
            qstrncpy(t.source.password, dev.passwd.toLocal8Bit().constData(), sizeof(t.source.password));
        }
        fresh.append(t);
    }
    QMutexLocker lock(&m_taskMutex);
    // Prepending puts new tasks ahead of waiting ones and reverses the batch: keys A, B, C end up
    // as C, B, A.
    for (const TvWallPushTask &t : qAsConst(fresh))
        m_tasks[level].prepend(t);
}

bool TvWallPushBoard::pass(qint64 now)
{
    QMutexLocker lock(&m_taskMutex);
    // A call handles at most the first task of each level; appending it again at the end lets the
    // tasks of a level take turns.
    for (int level = 0; level < Levels; ++level) {
        if (m_tasks[level].isEmpty())
            continue;
        TvWallPushTask task = m_tasks[level].takeFirst();
        if (now - task.start >= task.dwell) {
            qDebug() << "TvWallPushLinkAlarmThread::run()---level" << level << "----delete task(close window)---"
                     << task.dwell << task.window << task.priority << task.decoder << task.screenId;
            releaseRecord(task);
            // Ends the call after one expired task, so lower levels are left for the next call.
            return false;
        }
        if (!task.playing)
            place(task, now);
        // The task is a copy taken out of the list, so it goes back only after place has set its
        // opened, seq and window; otherwise those changes would be lost.
        m_tasks[level].append(task);
    }
    for (const QList<TvWallPushTask> &list : m_tasks) {
        if (!list.isEmpty())
            return true;
    }
    // No tasks are left: remaining windows are closed, yet the records stay with their rectangles
    // so that place can reuse them.
    QMutexLocker windows(&m_windowMutex);
    for (TvWallOpenWindow &w : m_windows) {
        if (w.window > 0) {
            qDebug() << "TvWallPushLinkAlarmThread::run()---m_openWindList----delete task(close window)---"
                     << w.window << w.decoder << w.screenId;
            m_port.closeWindow(w.decoder, w.screenId, w.window, false);
        }
        w.window = 0;
        w.inUse = false;
    }
    return true;
}

// The record still held by the task is closed and freed, so the next task of
// the screen can take it; a window taken over by another task stays.
void TvWallPushBoard::releaseRecord(const TvWallPushTask &task)
{
    if (!task.opened)
        return;
    QMutexLocker lock(&m_windowMutex);
    for (TvWallOpenWindow &w : m_windows) {
        if (sameScreen(w.decoder, w.screenId, task.decoder, task.screenId) && w.seq == task.seq && w.inUse) {
            if (w.window > 0)
                m_port.closeWindow(w.decoder, w.screenId, w.window, false);
            // seq stays as it is, so a windowOpened that arrives before the record is reused still
            // matches, finds it unused and closes the late window.
            w.window = 0;
            w.inUse = false;
            w.priority = 0;
            return;
        }
    }
}

void TvWallPushBoard::place(TvWallPushTask &task, qint64 now)
{
    {
        QMutexLocker lock(&m_windowMutex);
        if (!task.opened) {
            // The count of this screen's records is also the number of the next quadrant; freed
            // records are reused only once all quadrants have one.
            int onScreen = 0;
            TvWallOpenWindow *free = nullptr;
            for (TvWallOpenWindow &w : m_windows) {
                if (!sameScreen(w.decoder, w.screenId, task.decoder, task.screenId))
                    continue;
                ++onScreen;
                if (!free && !w.inUse)
                    free = &w;
            }
            if (onScreen < QuadrantsPerScreen) {
                TvWallOpenWindow w;
                w.decoder = task.decoder;
                w.screenId = task.screenId;
                w.rect = quadrant(task.screen, onScreen);
                w.seq = ++m_seq;
                w.inUse = true;
                m_windows.append(w);
                task.opened = true;
                task.seq = w.seq;
                task.start = now;
                // The window mutex is still held, so an answer through windowOpened from another
                // thread finds the record finished.
                m_port.openWindow(w.decoder, w.screenId, w.seq, w.rect);
            } else if (free) {
                if (free->window > 0)
                    m_port.closeWindow(free->decoder, free->screenId, free->window, false);
                free->seq = ++m_seq;
                free->window = 0;
                free->inUse = true;
                free->priority = 0;
                task.opened = true;
                task.seq = free->seq;
                task.start = now;
                m_port.openWindow(free->decoder, free->screenId, free->seq, free->rect);
                qDebug() << "TvWallPushLinkAlarmThread::planPushImplement--reuse window--" << free->seq;
            } else {
                preempt(task, now);
                return;
            }
        }
        // Looked up afresh on each pass: the id is 0 until windowOpened has brought one, and stays
        // 0 for a task whose record was taken over.
        task.window = 0;
        for (TvWallOpenWindow &w : m_windows) {
            if (sameScreen(w.decoder, w.screenId, task.decoder, task.screenId) && w.seq == task.seq && w.inUse
                && w.window > 0) {
                task.window = w.window;
                w.priority = task.priority;
                break;
            }
        }
    }
    // The window mutex is released by now, unlike on the way through preempt, where startPlaying
    // runs under it.
    startPlaying(task, now);
}

// Every quadrant is busy: a more urgent task, waiting or not, takes the first
// playing window of lower priority; the task there loses it (its seq no
// longer names a record) and simply runs out.
void TvWallPushBoard::preempt(TvWallPushTask &task, qint64 now)
{
    if (task.playing)
        return;
    for (TvWallOpenWindow &w : m_windows) {
        // Strictly lower priority is required, so tasks of the same level do not push each other
        // out. The window and its rectangle stay as they are; only seq and priority change hands,
        // with no close or open sent.
        if (sameScreen(w.decoder, w.screenId, task.decoder, task.screenId) && w.inUse && w.window > 0
            && w.priority < task.priority) {
            w.seq = ++m_seq;
            w.priority = task.priority;
            task.seq = w.seq;
            task.window = w.window;
            task.opened = true;
            qDebug() << "TvWallPushLinkAlarmThread::planPushImplement--preempt window--" << w.window;
            break;
        }
    }
    startPlaying(task, now);
}

void TvWallPushBoard::startPlaying(TvWallPushTask &task, qint64 now)
{
    if (task.window <= 0 || task.playing)
        return;
    // Counting the dwell anew from here keeps the wait for the decoder's answer out of the display
    // time.
    task.start = now;
    DeviceDBInfo dev;
    if (m_port.getDevice && m_port.getDevice(task.decoder, dev) && dev.devstyle.startsWith(QLatin1String("DCM2207"))) {
        m_port.play(task.decoder, task.screenId, task.window, task.source);
        task.playing = true;
        qDebug() << "TvWallPushLinkAlarmThread::planPushImplement--play--" << task.window << task.decoder;
    }
}

void TvWallPushBoard::windowOpened(int decoderId, const QString &screenId, int seq, int window)
{
    QMutexLocker lock(&m_windowMutex);
    for (TvWallOpenWindow &w : m_windows) {
        if (sameScreen(w.decoder, w.screenId, decoderId, screenId) && w.seq == seq) {
            if (w.inUse) {
                w.window = window;
            } else if (window > 0) {
                // Its task ran out before the decoder answered.
                m_port.closeWindow(decoderId, screenId, window, false);
            }
            return;
        }
    }
}

void TvWallPushBoard::windowClosed(int decoderId, const QString &screenId, int window)
{
    QMutexLocker lock(&m_windowMutex);
    for (TvWallOpenWindow &w : m_windows) {
        if (sameScreen(w.decoder, w.screenId, decoderId, screenId) && w.window == window) {
            w.window = 0;
            // The task itself is not touched; when it expires, releaseRecord finds the record
            // unused and skips it.
            w.inUse = false;
            return;
        }
    }
}

void TvWallPushBoard::clearTaskList(int decoderId, const QString &screenId, int window)
{
    if (window < 0)
        return;
    QMutexLocker lock(&m_taskMutex);
    // A window above 0 removes just the tasks showing in it; 0 empties the task lists. The loop
    // below then frees the matching records of the given screen.
    if (window > 0) {
        for (QList<TvWallPushTask> &list : m_tasks) {
            for (int i = list.size() - 1; i >= 0; --i) {
                const TvWallPushTask &t = list.at(i);
                if (t.window == window && sameScreen(t.decoder, t.screenId, decoderId, screenId))
                    list.removeAt(i);
            }
        }
    } else {
        for (QList<TvWallPushTask> &list : m_tasks)
            list.clear();
    }
    QMutexLocker windows(&m_windowMutex);
    for (TvWallOpenWindow &w : m_windows) {
        if (!sameScreen(w.decoder, w.screenId, decoderId, screenId) || (window > 0 && w.window != window))
            continue;
        if (w.window > 0)
            m_port.closeWindow(w.decoder, w.screenId, w.window, false);
        w.seq = 0;
        w.window = 0;
        w.priority = 0;
        w.inUse = false;
    }
}

void TvWallPushBoard::clearWindows()
{
    QMutexLocker lock(&m_windowMutex);
    // Only forgets the records: no close is sent, and the next task placed on a screen starts
    // again at its first quadrant.
    m_windows.clear();
}

void TvWallPushBoard::stop()
{
    // Held to the end, so no pass can place a task between closing the windows and emptying the
    // lists.
    QMutexLocker lock(&m_taskMutex);
    {
        QMutexLocker windows(&m_windowMutex);
        for (const TvWallOpenWindow &w : qAsConst(m_windows))
            m_port.closeWindow(w.decoder, w.screenId, w.window, true);
        m_windows.clear();
    }
    for (QList<TvWallPushTask> &list : m_tasks)
        list.clear();
}

bool TvWallPushBoard::isIdle() const
{
    QMutexLocker lock(&m_taskMutex);
    for (const QList<TvWallPushTask> &list : m_tasks) {
        if (!list.isEmpty())
            return false;
    }
    QMutexLocker windows(&m_windowMutex);
    for (const TvWallOpenWindow &w : m_windows) {
        // A record whose opening is still unanswered has id 0 and does not count as busy.
        if (w.window > 0)
            return false;
    }
    return true;
}

QList<TvWallOpenWindow> TvWallPushBoard::windows() const
{
    QMutexLocker lock(&m_windowMutex);
    return m_windows;
}

QList<TvWallPushTask> TvWallPushBoard::tasks(int level) const
{
    QMutexLocker lock(&m_taskMutex);
    return level >= 0 && level < Levels ? m_tasks[level] : QList<TvWallPushTask>();
}
