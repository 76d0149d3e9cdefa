#include "DeviceAlarmRemoval.h"

#include <QDebug>
#include <QElapsedTimer>

namespace {

// The least pause between two batches run by the event loop.
const qint64 kLeastPauseMs = 10;
// The pause after a turn refused because another connection held the store
// (often another program reading it for a long while): a few tries a second
// keep the window free in between.
const int kBusyPauseMs = 250;

} // namespace

DeviceAlarmRemoval::DeviceAlarmRemoval(CountRows count, RemoveRows remove, QObject *parent)
    : QObject(parent)
    , m_count(std::move(count))
    , m_remove(std::move(remove))
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &DeviceAlarmRemoval::turn);
    setClock(nullptr);
}

void DeviceAlarmRemoval::setClock(std::function<qint64()> nowMs)
{
    if (nowMs) {
        m_nowMs = std::move(nowMs);
        return;
    }
    QElapsedTimer since;
    since.start();
    m_nowMs = [since] { return since.elapsed(); };
}

void DeviceAlarmRemoval::turn()
{
    const qint64 began = m_nowMs();
    const Turn done = runBatch();
    if (!isBusy()) {
        m_turn.stop();
        return;
    }
    // A batch holds the store's write lock: the pause after it, half as
    // long, lets the event centre's writer, which waits for the lock by
    // polling, in between, instead of failing its alarms after the wait.
    m_turn.start(done == Busy ? kBusyPauseMs : int(qMax(kLeastPauseMs, (m_nowMs() - began) / 2)));
}

DeviceAlarmRemoval::~DeviceAlarmRemoval()
{
    // Whoever waits learns that the rest was not removed.
    while (!m_waiting.isEmpty())
        endFirst(false);
}

void DeviceAlarmRemoval::setBatchSize(int rows)
{
    m_batch = qMax(1, rows);
}

void DeviceAlarmRemoval::setLockWait(int ms)
{
    m_lockWait = qMax(0, ms);
}

bool DeviceAlarmRemoval::isWaiting(int deviceId) const
{
    for (const Removal &r : m_waiting) {
        if (r.deviceId == deviceId)
            return true;
    }
    return false;
}

void DeviceAlarmRemoval::add(int deviceId, Progress progress, End end)
{
    if (isWaiting(deviceId))
        return;
    Removal r;
    r.deviceId = deviceId;
    r.total = qMax(0, m_count ? m_count(deviceId) : 0);
    r.progress = std::move(progress);
    r.end = std::move(end);
    m_waiting.append(r);
    report(m_waiting.last());
    if (!m_turn.isActive())
        m_turn.start();
}

bool DeviceAlarmRemoval::step()
{
    return runBatch() != Idle;
}

DeviceAlarmRemoval::Turn DeviceAlarmRemoval::runBatch()
{
    if (m_waiting.isEmpty())
        return Idle;
    Removal &r = m_waiting.first();
    const int gone = m_remove ? m_remove(r.deviceId, m_batch, m_lockWait) : StoreFailed;
    if (gone == StoreBusy) {
        // Another connection (the event centre's writer, another program
        // reading) held the store past the wait: nothing went, the batch is
        // tried again.
        qDebug() << "DeviceAlarmRemoval: the alarm store is busy; the removal for device" << r.deviceId
                 << "goes on at the next turn";
        return Busy;
    }
    if (gone < 0) {
        qWarning() << "DeviceAlarmRemoval: the stored alarms of device" << r.deviceId << "could not all be removed;"
                   << r.removed << "rows went";
        endFirst(false);
    } else if (gone == 0) {
        // Rows stored meanwhile were taken too: the device has none left.
        r.total = r.removed;
        endFirst(true);
    } else {
        r.removed += gone;
        r.total = qMax(r.total, r.removed);
        report(r);
    }
    return Batch;
}

void DeviceAlarmRemoval::finish()
{
    m_turn.stop();
    for (Turn t = runBatch(); t != Idle; t = runBatch()) {
        if (t == Busy) {
            // The removal's note stays: the next start takes the rest up.
            while (!m_waiting.isEmpty())
                endFirst(false);
        }
    }
}

void DeviceAlarmRemoval::report(Removal &r)
{
    if (!r.progress || (r.reportedRemoved == r.removed && r.reportedTotal == r.total))
        return;
    r.reportedRemoved = r.removed;
    r.reportedTotal = r.total;
    // Called on a copy: a report may add a device to the list.
    const Progress progress = r.progress;
    progress(r.removed, r.total);
}

void DeviceAlarmRemoval::endFirst(bool complete)
{
    Removal r = m_waiting.takeFirst();
    if (complete)
        report(r);
    if (r.end)
        r.end(complete);
}
