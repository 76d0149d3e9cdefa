#ifndef TVWALLPUSHBOARD_H
#define TVWALLPUSHBOARD_H

#include "TvWallPushPort.h"

#include <QList>
#include <QMutex>
#include <QString>

// A channel an alarm pushes to a TV wall, waiting for or holding a window.
struct TvWallPushTask
{
    int decoder = 0;
    int wall = 0;
    QString screenId;
    int seq = -1;      // links the task to its window record; -1 before a window was asked
    int window = 0;    // handle on the decoder; 0 while none
    int priority = 0;  // 4 for level 0 ... 1 for level 3
    qint64 start = 0;  // when the dwell began (seconds)
    int dwell = 20;
    TvWallWindowRect screen{};  // the virtual screen's rectangle, looked up when the task was added
    TvWallSceneSource source{};
    bool opened = false;
    bool playing = false;
};

// A window the linkage opened on a screen (up to four per screen, one per quadrant).
struct TvWallOpenWindow
{
    int decoder = 0;
    QString screenId;
    int seq = 0;
    int window = 0;
    TvWallWindowRect rect{};
    int priority = 0;
    bool inUse = false;
};

// The bookkeeping of the TV-wall alarm pushes: four task lists by level,
// served most urgent first, the tasks of one level in turn; windows opened
// per screen quadrant, played when the decoder reports them, closed when
// their task's dwell ends or when nothing is left to show.
//
// Time comes in as an argument (seconds); the linkage thread passes the clock
// and pauses between passes without holding any lock. Lock order: tasks,
// then windows. The walls are looked up only when a task is added (on the
// GUI thread): a pass reads no store, so the TV-wall store may go (an
// import replaces it) while the linkage runs.
class TvWallPushBoard
{
public:
    enum { Levels = 4, QuadrantsPerScreen = 4 };

    explicit TvWallPushBoard(TvWallPushPort port);

    void addTask(int level, int wallId, int dwellSeconds, const QList<int> &channelKeys, qint64 now);
    // One pass; false when it ended at an expired task (the next one follows without a pause).
    bool pass(qint64 now);

    // Decoder answers (GUI thread).
    void windowOpened(int decoderId, const QString &screenId, int seq, int window);
    void windowClosed(int decoderId, const QString &screenId, int window);

    // The operator closed a free window (window > 0) or cleared a scene (0).
    void clearTaskList(int decoderId, const QString &screenId, int window);
    // A wall was saved: every window record is forgotten.
    void clearWindows();
    // Closes every window and drops everything.
    void stop();

    // No task waits and no window is left to close: a pass would do nothing.
    bool isIdle() const;

    QList<TvWallOpenWindow> windows() const;
    QList<TvWallPushTask> tasks(int level) const;

private:
    void place(TvWallPushTask &task, qint64 now);
    void preempt(TvWallPushTask &task, qint64 now);
    void startPlaying(TvWallPushTask &task, qint64 now);
    bool taskAlive(int decoder, const QString &screenId, int seq) const;
    void releaseRecord(const TvWallPushTask &task);

    TvWallPushPort m_port;
    mutable QMutex m_taskMutex;
    mutable QMutex m_windowMutex;
    QList<TvWallPushTask> m_tasks[Levels];
    QList<TvWallOpenWindow> m_windows;
    int m_seq = 0;
};

#endif
