#ifndef DEVICEALARMREMOVAL_H
#define DEVICEALARMREMOVAL_H

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

// Removes the stored alarms of removed devices a batch of rows at a time, one
// batch a turn of the event loop, so a device with a million alarms never
// holds the window for long. Devices go in the order asked; each reports its
// progress after every batch and its end once.
class DeviceAlarmRemoval : public QObject
{
    Q_OBJECT
public:
    // Rows of the device left (for the progress); -1 when they cannot be counted.
    using CountRows = std::function<int(int deviceId)>;
    // Removes a batch of at most limit of the device's alarms with their
    // media rows, waiting at most waitMs for a lock another connection
    // holds: how many rows went, 0 when none were left, StoreBusy when
    // another connection held the store past the wait (the batch is tried
    // again a turn later), StoreFailed when the store failed.
    using RemoveRows = std::function<int(int deviceId, int limit, int waitMs)>;
    // Rows removed so far and the rows in all (the latter grows should rows
    // of the device come in meanwhile).
    using Progress = std::function<void(int removed, int total)>;
    // True when every row went; false when the store failed on the way or
    // the removal was stopped (at exit) before its end.
    using End = std::function<void(bool complete)>;

    // Alarms a batch; each takes its media row along.
    enum { DefaultBatch = 1000 };
    enum { StoreFailed = -1, StoreBusy = -2 };
    // The longest a batch waits for another connection's lock: a batch runs
    // on the GUI thread, which would rather try again a turn later than
    // stand still while another program reads the store.
    enum { DefaultLockWaitMs = 50 };

    DeviceAlarmRemoval(CountRows count, RemoveRows remove, QObject *parent = nullptr);
    ~DeviceAlarmRemoval() override;

    void setBatchSize(int rows);
    int batchSize() const { return m_batch; }
    void setLockWait(int ms);
    // Milliseconds of a monotonic clock, which times the batches (the
    // system's unless set).
    void setClock(std::function<qint64()> nowMs);

    // Counts the device's rows and reports (0, rows) at once; the batches
    // follow on later turns. A device already waiting is not added again.
    void add(int deviceId, Progress progress, End end);
    bool isBusy() const { return !m_waiting.isEmpty(); }
    bool isWaiting(int deviceId) const;

    // One batch of the device first in line (a busy store leaves it for the
    // next turn); false when none was waiting.
    bool step();
    // What the event loop runs at each turn: one batch, then the next turn
    // is set, a pause later, while devices wait.
    void turn();
    // The pause (ms) the next turn was set to come after; -1 when none is set.
    int nextTurnInMs() const { return m_turn.isActive() ? m_turn.interval() : -1; }
    // Carries every removal to its end now (before the store's file is
    // replaced); a store still busy after its wait ends what is left
    // incomplete.
    void finish();

private:
    struct Removal
    {
        int deviceId = 0;
        int removed = 0;
        int total = 0;
        int reportedRemoved = -1;  // as last reported
        int reportedTotal = -1;
        Progress progress;
        End end;
    };

    enum Turn { Idle, Batch, Busy };
    Turn runBatch();
    void report(Removal &r);
    void endFirst(bool complete);

    CountRows m_count;
    RemoveRows m_remove;
    int m_batch = DefaultBatch;
    int m_lockWait = DefaultLockWaitMs;
    std::function<qint64()> m_nowMs;
    QList<Removal> m_waiting;
    QTimer m_turn;
};

#endif
