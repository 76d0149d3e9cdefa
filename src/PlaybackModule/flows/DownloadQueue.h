// The queue of recording downloads and the one authority over them: tasks
// of one device and channel stand together, at most one of them downloads
// at a time; it starts and stops downloads through the port, follows the
// back end's answers and progress, breaks off running downloads that have
// not reported for 30 seconds, and stores every download that ends.
// Requests go out after the queue's lock is released.
#pragma once

#include "DownloadNotice.h"
#include "TaskDownInfo.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

class DownloadPort;
class QTimer;

class DownloadQueue : public QObject
{
    Q_OBJECT
public:
    enum { WatchIntervalMs = 2000, SilenceLimitSecs = 30 };
    using Clock = std::function<QDateTime()>;

    explicit DownloadQueue(std::shared_ptr<DownloadPort> port, QObject *parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    DownloadPort *port() const { return m_port.get(); }

    // False, with nothing logged, when the same range is queued already.
    bool add(const TaskDownInfo &task);
    QList<TaskDownInfo> tasks() const;
    bool isWatching() const;

    // A row's start: the channel's running download pauses for it.
    void start(const TaskDownInfo &task);
    void pause(const TaskDownInfo &task);
    // The first waiting task of each channel that downloads nothing.
    void startAll();
    // Removed at once; the partial file goes once the stop is confirmed.
    void cancel(const TaskDownInfo &task);
    void cancelAll();
    void handleNotice(const DownloadNotice &notice);
    // Breaks off every running download silent for more than 30 seconds.
    void checkTimeouts();
    // A device was added, changed or removed: its tasks end as broken off.
    void cancelDevice(int deviceId);
    // The program closes: running downloads stop and end as broken off.
    void stopForExit();

signals:
    // The queue's order or membership changed: rows are built again.
    void tasksChanged(const QList<TaskDownInfo> &tasks);
    // A task joined the queue at that position.
    void taskAdded(const TaskDownInfo &task, int position);
    // One task's state or progress changed.
    void taskChanged(const TaskDownInfo &task);
    // A task left the queue after it completed or was broken off.
    void taskEnded(const TaskDownInfo &task);
    void finishedStored();
    void startRefused(const TaskDownInfo &task);

private:
    struct Entry
    {
        TaskDownInfo task;
        QString folder;
        QDateTime startedAt;
    };
    struct Request
    {
        bool start = false;
        TaskDownInfo task;
        QString folder;
    };
    using Requests = QList<Request>;

    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    int indexOf(const TaskDownInfo &task, bool sameId) const;
    bool channelBusy(const TaskDownInfo &task, int except = -1) const;
    void markRunning(Entry &e, Requests &out);
    void markWaiting(Entry &e, Requests &out, bool resetProgress);
    // The first waiting task of a free channel; -1 when there is none.
    int nextCandidate(const TaskDownInfo &skip) const;
    void startNext(const TaskDownInfo &skip);
    void send(const Requests &requests);
    void endTasks(const QList<TaskDownInfo> &ended, bool startNextEach);
    void store(const TaskDownInfo &task, int pos);
    void updateWatch();

    std::shared_ptr<DownloadPort> m_port;
    mutable QMutex m_lock;
    QList<Entry> m_entries;
    // Cancelled ranges whose file goes when the back end confirms the stop.
    QList<Entry> m_pendingDeletes;
    QTimer *m_watch = nullptr;
    Clock m_clock;
};
