/*
 * Runs preset cruises, at most one path per channel key, by sending the camera from point to point
 * on a timer. toggle loads the path's points from the store and starts the key's timer; each tick
 * then sends one point and sets how long it lasts, until stop clears the state. The points are a
 * copy, so store edits made during a cruise do not reach it. m_mutex guards m_points only, not the
 * timers or flags.
 */
#include "CruiseRunner.h"

#include "ChannelKey.h"
#include "CruisePathDBInfo.h"
#include "CruiseTimerSource.h"
#include "PtzPort.h"
#include "SqlPresetDatabase.h"

#include <QCoreApplication>

CruiseRunner::CruiseRunner(PtzTimerSource *timers, PtzPort *port)
    : m_timerSource(timers), m_port(port)
{
    // Without a source the runner makes one itself, and only that one is deleted in the
    // destructor.
    if (!m_timerSource) {
        m_timerSource = new CruiseTimerSource;
        m_ownsSource = true;
    }
}

CruiseRunner::~CruiseRunner()
{
    // Stopped timers stay in the map for reuse, so this is where they are all deleted.
    for (PtzTimer *t : qAsConst(m_timers)) {
        t->stop();
        delete t;
    }
    m_timers.clear();
    if (m_ownsSource)
        delete m_timerSource;
}

PtzPort *CruiseRunner::port() const
{
    return m_port ? m_port : PtzPort::instance();
}

bool CruiseRunner::isCruising(int key, int path) const
{
    // value() yields defaults for an unknown key or path, so asking neither fails nor adds an
    // entry.
    return m_flags.value(key).value(path) == 1;
}

int CruiseRunner::runningPath(int key) const
{
    return m_runningPath.value(key);
}

void CruiseRunner::setFlag(int key, int path, int value)
{
    m_flags[key][path] = value;
}

int CruiseRunner::dwellMs(int seconds)
{
    return qBound(int(MinDwell), seconds, int(MaxDwell)) * 1000;
}

QString CruiseRunner::cruisingText(int path)
{
    return QCoreApplication::translate("PointPatroWidget", "The path %1 is cruising!").arg(path);
}

// Returns true only when a cruise was started; stopping one and refusing both return false. A key
// of 0 is ignored.
bool CruiseRunner::toggle(int key, int device, int channel, int path)
{
    if (key == 0)
        return false;
    if (isCruising(key, path)) {
        stop(key);
        return false;
    }
    // One path at a time per key: with path 2 running, a request for path 3 names path 2 in the
    // message and changes nothing.
    for (int p = 1; p <= PathCount; ++p) {
        if (isCruising(key, p)) {
            port()->showMessage(cruisingText(p));
            return false;
        }
    }
    QList<PRESETPOINTBIND> points;
    {
        SqlPresetDatabase store;
        if (store.open()) {
            const QString name = QString::number(path);
            CruisePathDBInfo info;
            bool found = store.getCruisePath(info, name, device, channel);
            // The call stands left of ||, so this lookup runs even after the first succeeded; a
            // hit in either is enough.
            found = store.getCruisePathByChannelId(info, name, key) || found;
            if (found)
                store.getPresetPointBindList(points, info.pathId);
            store.close();
        }
    }
    if (points.isEmpty()) {
        port()->showMessage(QCoreApplication::translate("PointPatroWidget",
                                                        "This path does not add any preset points!"),
                            QCoreApplication::translate("PointPatroWidget", "Preset point blank"));
        return false;
    }
    {
        QMutexLocker lock(&m_mutex);
        // Stored before the timer starts, because a tick that finds no points does nothing.
        m_points[key] = points;
    }
    PtzTimer *t = m_timers.value(key);
    if (!t) {
        t = m_timerSource->createTimer(key, [this](int k) { tick(k); });
        m_timers.insert(key, t);
    }
    t->start(FirstPointMs);
    setFlag(key, path, 1);
    m_runningPath[key] = path;
    return true;
}

void CruiseRunner::stop(int key)
{
    if (PtzTimer *t = m_timers.value(key))
        t->stop();
    // Read before it is zeroed below, since it tells which flag to clear. For a key that never ran
    // it is 0 and no flag is touched.
    const int path = m_runningPath.value(key);
    if (path > 0)
        setFlag(key, path, 0);
    m_runningPath[key] = 0;
    QMutexLocker lock(&m_mutex);
    m_points.remove(key);
}

void CruiseRunner::tick(int key)
{
    PRESETPOINTBIND point;
    {
        QMutexLocker lock(&m_mutex);
        QList<PRESETPOINTBIND> &list = m_points[key];
        if (list.isEmpty())
            return;
        // Rotates the list so that the path repeats endlessly: from A, B, C it takes A and leaves
        // B, C, A. The new interval is A's own dwell time.
        point = list.takeFirst();
        list.append(point);
        if (PtzTimer *t = m_timers.value(key))
            t->setInterval(dwellMs(point.myTime));
    }
    // Works on the copied point after the lock is released, so a stop called from within the port
    // can take the mutex.
    port()->preset(point.myDevice, point.waynum, 21, point.name, point.myPresetPointId);
}

bool CruiseRunner::liveStopped(int device, int channel)
{
    // A channel numbered 1000 or above has no key of its own: its would be
    // another device's channel, whose cruise goes on.
    if (!ChannelKey::canName(device, channel, 1))
        return false;
    const int key = ChannelKey::MakeChannelKey(device, channel, 1);
    if (!m_timers.contains(key))
        return false;
    // Noted before stop resets it. A channel whose cruise had already ended still has its timer,
    // but returns false.
    const bool wasRunning = m_runningPath.value(key) > 0;
    stop(key);
    return wasRunning;
}

QList<PRESETPOINTBIND> CruiseRunner::runningPoints(int key) const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy in the current rotation, with the next point to be sent first.
    return m_points.value(key);
}
