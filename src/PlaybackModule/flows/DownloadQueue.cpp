/*
 * Keeps the waiting and running downloads in one list and moves each from Waiting to Running and
 * out again. Methods that send requests change the entries and collect Requests under m_lock, then
 * let the lock go before they call the port and emit signals with copies. That order matters: the
 * mutex is not recursive, so a slot or a port that calls back into the queue would otherwise block
 * forever. Back-end answers enter through handleNotice, silence is found by checkTimeouts, and
 * ended downloads pass through endTasks to be stored.
 */
#include "DownloadQueue.h"

#include "DownloadPort.h"
#include "DownloadRecords.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTimer>

namespace {

bool sameChannel(const TaskDownInfo &a, const TaskDownInfo &b)
{
    return a.devId == b.devId && a.channel == b.channel;
}

bool isRunning(const TaskDownInfo &t)
{
    return t.state == TaskDownInfo::Running;
}

} // namespace

DownloadQueue::DownloadQueue(std::shared_ptr<DownloadPort> port, QObject *parent)
    : QObject(parent), m_port(std::move(port)), m_watch(new QTimer(this))
{
    // The timer is only set up here; updateWatch starts it with the first running download.
    m_watch->setInterval(WatchIntervalMs);
    connect(m_watch, &QTimer::timeout, this, &DownloadQueue::checkTimeouts);
}

QList<TaskDownInfo> DownloadQueue::tasks() const
{
    QMutexLocker lock(&m_lock);
    QList<TaskDownInfo> out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out << e.task;
    return out;
}

bool DownloadQueue::isWatching() const
{
    return m_watch->isActive();
}

// The caller holds m_lock. Commands on a row also compare the task id; notices carry no id, so
// they are matched by range alone.
int DownloadQueue::indexOf(const TaskDownInfo &task, bool sameId) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        const TaskDownInfo &t = m_entries.at(i).task;
        if (t.sameRange(task) && (!sameId || t.taskId == task.taskId))
            return i;
    }
    return -1;
}

// The caller holds m_lock. The default except of -1 matches no index, so no entry is left out.
bool DownloadQueue::channelBusy(const TaskDownInfo &task, int except) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (i != except && isRunning(m_entries.at(i).task) && sameChannel(m_entries.at(i).task, task))
            return true;
    return false;
}

bool DownloadQueue::add(const TaskDownInfo &task)
{
    Entry e;
    e.task = task;
    e.task.state = TaskDownInfo::Waiting;
    e.task.progress = 0;
    e.task.lastReport = QDateTime();
    // The folder is kept beside the task because the first progress report replaces task.path with
    // the full file path.
    e.folder = task.path.isEmpty() ? m_port->downloadFolder() : task.path;
    int at = 0;
    {
        QMutexLocker lock(&m_lock);
        if (indexOf(task, false) >= 0)
            return false;
        // Tasks of one channel stand together, groups in order of arrival.
        at = m_entries.size();
        // With tasks of channels A, A, B queued, another A goes in at 2, while a first C goes to
        // the end at 3.
        for (int i = m_entries.size() - 1; i >= 0; --i) {
            if (sameChannel(m_entries.at(i).task, task)) {
                at = i + 1;
                break;
            }
        }
        m_entries.insert(at, e);
    }
    const QString user = m_port->userName();
    LogDBInfo log = DownloadRecords::queuedLog(
        e.task, user, tr("user %1 add new download(%2) task!").arg(user, DownloadRecords::logSubject(e.task)),
        now());
    m_port->addOperationLog(log);
    emit taskAdded(e.task, at);
    return true;
}

// The request copies the task after its state is set, so the taskChanged sent from it shows
// Running.
void DownloadQueue::markRunning(Entry &e, Requests &out)
{
    e.task.state = TaskDownInfo::Running;
    e.startedAt = now();
    out << Request{true, e.task, e.folder};
}

// A download displaced by start() falls back to 0; a paused one keeps the percent it had reached.
void DownloadQueue::markWaiting(Entry &e, Requests &out, bool resetProgress)
{
    e.task.state = TaskDownInfo::Waiting;
    if (resetProgress)
        e.task.progress = 0;
    out << Request{false, e.task, e.folder};
}

void DownloadQueue::send(const Requests &requests)
{
    // Order counts: start() lists the stop of the channel's old download before the new start.
    for (const Request &r : requests) {
        const RecordAttribute range = DownloadRecords::range(r.task);
        if (!r.start) {
            m_port->stopDownload(r.task.devId, r.task.channel, range);
            continue;
        }
        if (m_port->channelPlaybackOpen(r.task.devId, r.task.channel))
            m_port->stopChannelPlayback(r.task.devId, r.task.channel);
        m_port->startDownload(r.task.devId, r.task.channel, range, r.folder, r.task.param);
    }
}

void DownloadQueue::start(const TaskDownInfo &task)
{
    Requests out;
    {
        QMutexLocker lock(&m_lock);
        const int i = indexOf(task, true);
        if (i < 0 || isRunning(m_entries.at(i).task))
            return;
        for (int j = 0; j < m_entries.size(); ++j)
            if (j != i && isRunning(m_entries.at(j).task) && sameChannel(m_entries.at(j).task, task))
                markWaiting(m_entries[j], out, true);
        markRunning(m_entries[i], out);
    }
    send(out);
    for (const Request &r : qAsConst(out))
        emit taskChanged(r.task);
    updateWatch();
}

void DownloadQueue::pause(const TaskDownInfo &task)
{
    Requests out;
    {
        QMutexLocker lock(&m_lock);
        const int i = indexOf(task, true);
        if (i < 0 || !isRunning(m_entries.at(i).task))
            return;
        markWaiting(m_entries[i], out, false);
    }
    send(out);
    emit taskChanged(out.first().task);
    updateWatch();
}

void DownloadQueue::startAll()
{
    Requests out;
    {
        QMutexLocker lock(&m_lock);
        // markRunning takes effect at once, so channelBusy sees it for later entries: with A1, A2,
        // B1 all waiting, A1 and B1 start and A2 stays.
        for (int i = 0; i < m_entries.size(); ++i)
            if (!isRunning(m_entries.at(i).task) && !channelBusy(m_entries.at(i).task))
                markRunning(m_entries[i], out);
    }
    send(out);
    for (const Request &r : qAsConst(out))
        emit taskChanged(r.task);
    updateWatch();
}

void DownloadQueue::cancel(const TaskDownInfo &task)
{
    Requests out;
    QList<TaskDownInfo> copy;
    {
        QMutexLocker lock(&m_lock);
        // Runs backwards so that taking an entry out does not shift those still to be checked.
        for (int i = m_entries.size() - 1; i >= 0; --i) {
            if (!m_entries.at(i).task.sameRange(task))
                continue;
            Entry e = m_entries.takeAt(i);
            // A stop goes out even for a waiting task, because the file is removed only when the
            // Stopped answer arrives.
            out << Request{false, e.task, e.folder};
            m_pendingDeletes << e;
        }
        if (out.isEmpty())
            return;
        for (const Entry &x : qAsConst(m_entries))
            copy << x.task;
    }
    send(out);
    emit tasksChanged(copy);
    // The next task may belong to another channel. startNext also updates the watch timer.
    startNext(task);
}

void DownloadQueue::cancelAll()
{
    Requests out;
    {
        QMutexLocker lock(&m_lock);
        for (const Entry &e : qAsConst(m_entries)) {
            out << Request{false, e.task, e.folder};
            m_pendingDeletes << e;
        }
        m_entries.clear();
    }
    send(out);
    emit tasksChanged(QList<TaskDownInfo>());
    updateWatch();
}

// The caller holds m_lock. Skipping a range keeps a task that was just refused from being picked
// again at once.
int DownloadQueue::nextCandidate(const TaskDownInfo &skip) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        const TaskDownInfo &t = m_entries.at(i).task;
        if (!isRunning(t) && !t.sameRange(skip) && !channelBusy(t))
            return i;
    }
    return -1;
}

void DownloadQueue::startNext(const TaskDownInfo &skip)
{
    Requests out;
    {
        QMutexLocker lock(&m_lock);
        const int i = nextCandidate(skip);
        if (i >= 0)
            markRunning(m_entries[i], out);
    }
    send(out);
    for (const Request &r : qAsConst(out))
        emit taskChanged(r.task);
    updateWatch();
}

void DownloadQueue::store(const TaskDownInfo &task, int pos)
{
    DownloadDBInfo row = DownloadRecords::storedRow(task, pos, now());
    m_port->storeDownload(row);
}

// The tasks must already be out of m_entries. Every row is stored before finishedStored goes out,
// once for the batch, so a listener can read them all then.
void DownloadQueue::endTasks(const QList<TaskDownInfo> &ended, bool startNextEach)
{
    if (ended.isEmpty())
        return;
    for (const TaskDownInfo &t : ended) {
        // A download broken off at 40 percent is stored with 40.
        store(t, t.progress >= DownloadRecords::Completed ? int(DownloadRecords::Completed) : t.progress);
        emit taskEnded(t);
    }
    emit finishedStored();
    if (startNextEach)
        for (const TaskDownInfo &t : ended)
            startNext(t);
    updateWatch();
}

void DownloadQueue::handleNotice(const DownloadNotice &n)
{
    TaskDownInfo probe;
    probe.devId = n.deviceId;
    probe.channel = n.channel;
    probe.start = n.start;
    probe.stop = n.stop;

    if (n.code == DownloadNotice::Stopped) {
        QList<Entry> confirmed;
        TaskDownInfo shown;
        bool queued = false;
        {
            QMutexLocker lock(&m_lock);
            // Paused and broken-off downloads are not in this list, so their stop answers delete
            // no file.
            for (int i = m_pendingDeletes.size() - 1; i >= 0; --i)
                if (m_pendingDeletes.at(i).task.sameRange(probe))
                    confirmed << m_pendingDeletes.takeAt(i);
            const int i = indexOf(probe, false);
            queued = i >= 0;
            if (queued)
                shown = m_entries.at(i).task;
        }
        for (const Entry &e : qAsConst(confirmed))
            m_port->removeFile(DownloadRecords::filePath(e.task, e.folder));
        if (queued)
            emit taskChanged(shown);
        return;
    }

    if (n.code == DownloadNotice::Started) {
        TaskDownInfo task;
        {
            QMutexLocker lock(&m_lock);
            const int i = indexOf(probe, false);
            // An answer for a task paused or removed meanwhile is ignored.
            if (i < 0 || !isRunning(m_entries.at(i).task))
                return;
            if (n.result != 1)
                m_entries[i].task.state = TaskDownInfo::Waiting;
            task = m_entries.at(i).task;
        }
        emit taskChanged(task);
        if (n.result != 1) {
            emit startRefused(task);
            // The refused task stays queued as Waiting, and this pass goes over it to another one.
            startNext(task);
        }
        return;
    }

    if (n.code != DownloadNotice::Progress || n.percent < 0)
        return;
    TaskDownInfo task;
    bool completed = false;
    {
        QMutexLocker lock(&m_lock);
        const int i = indexOf(probe, false);
        if (i < 0)
            return;
        Entry &e = m_entries[i];
        // Only the first report sets the name. With folder C:/rec, a reported C:/rec/cam1 gives
        // the name cam1 and the path C:/rec/cam1.dav.
        if (e.task.name.isEmpty()) {
            // The file must lie in the folder the request named; a path
            // elsewhere is not taken over, the file keeps its own name.
            const QFileInfo reported(n.path);
            const bool inFolder = !n.path.isEmpty() && reported.fileName() != QLatin1String("..")
                                  && QDir(reported.absolutePath()) == QDir(e.folder);
            e.task.name = inFolder ? reported.fileName() : DownloadRecords::baseName(e.task);
            e.task.path = QFileInfo(QDir(e.folder).filePath(e.task.name + QStringLiteral(".dav")))
                              .absoluteFilePath();
        }
        e.task.progress = qMin(n.percent, int(DownloadRecords::Completed));
        e.task.lastReport = now();
        completed = n.percent >= DownloadRecords::Completed;
        task = e.task;
        // Removed under the same lock that saw completion, so a repeated final report finds no
        // entry and is not stored twice.
        if (completed)
            m_entries.removeAt(i);
    }
    if (completed)
        endTasks({task}, true);
    else
        emit taskChanged(task);
}

void DownloadQueue::checkTimeouts()
{
    Requests out;
    QList<TaskDownInfo> ended;
    const QDateTime at = now();
    {
        QMutexLocker lock(&m_lock);
        // Going backwards keeps the remaining indexes right; prepending puts the results back in
        // queue order.
        for (int i = m_entries.size() - 1; i >= 0; --i) {
            const Entry &e = m_entries.at(i);
            if (!isRunning(e.task))
                continue;
            // The later of start and last report counts, so a report from before a pause does not
            // end a restarted download. Last heard at 10:00:05, it is kept at 10:00:35 and broken
            // off from 10:00:36.
            QDateTime heard = e.startedAt;
            if (e.task.lastReport.isValid() && e.task.lastReport > heard)
                heard = e.task.lastReport;
            if (heard.secsTo(at) <= SilenceLimitSecs)
                continue;
            // e refers into the list, so both copies must be made before removeAt.
            out.prepend(Request{false, e.task, e.folder});
            ended.prepend(e.task);
            m_entries.removeAt(i);
        }
    }
    send(out);
    endTasks(ended, true);
}

// Waiting tasks of the device end and are stored too, but only running ones need a stop. No other
// download is started in their place.
void DownloadQueue::cancelDevice(int deviceId)
{
    Requests out;
    QList<TaskDownInfo> ended;
    {
        QMutexLocker lock(&m_lock);
        // The index moves on only when an entry stays, since takeAt brings the next one to the
        // same place.
        for (int i = 0; i < m_entries.size();) {
            if (m_entries.at(i).task.devId != deviceId) {
                ++i;
                continue;
            }
            const Entry e = m_entries.takeAt(i);
            if (isRunning(e.task))
                out << Request{false, e.task, e.folder};
            ended << e.task;
        }
    }
    send(out);
    endTasks(ended, false);
}

// Waiting tasks stay in the queue and are not stored.
void DownloadQueue::stopForExit()
{
    Requests out;
    QList<TaskDownInfo> ended;
    {
        QMutexLocker lock(&m_lock);
        for (int i = 0; i < m_entries.size();) {
            if (!isRunning(m_entries.at(i).task)) {
                ++i;
                continue;
            }
            const Entry e = m_entries.takeAt(i);
            out << Request{false, e.task, e.folder};
            ended << e.task;
        }
    }
    send(out);
    endTasks(ended, false);
}

// Takes m_lock itself, so call it with the lock released. A QTimer may be started and stopped only
// in its own thread, which binds the methods that end here to that thread.
void DownloadQueue::updateWatch()
{
    bool anyRunning = false;
    {
        QMutexLocker lock(&m_lock);
        for (const Entry &e : qAsConst(m_entries))
            anyRunning |= isRunning(e.task);
    }
    if (anyRunning && !m_watch->isActive())
        m_watch->start();
    else if (!anyRunning && m_watch->isActive())
        m_watch->stop();
}
