#ifndef TVWALLPUSHLINKALARMTHREAD_H
#define TVWALLPUSHLINKALARMTHREAD_H

#include "TvWallPushBoard.h"

#include <QThread>

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <functional>

// Runs the TV-wall alarm pushes (TvWallPushBoard) in its own thread: one
// pass every 200 ms while tasks or windows are left, paused without holding a
// lock the alarms or the TV-wall pages take, so that they never wait on it;
// with nothing to push it sleeps until a task is added. A stop ends the pause
// at once.
// The decoders' answers come back on the GUI thread through the plans' port
// (EventPlanBridge) to onSlotReceiveNoticeFunc.
class DecoderNoticeView;

class TvWallPushLinkAlarmThread : public QThread
{
    Q_OBJECT
public:
    // port empty: the TV-wall store and the bridge, answering to this object.
    explicit TvWallPushLinkAlarmThread(QObject *parent = nullptr, TvWallPushPort port = TvWallPushPort());
    ~TvWallPushLinkAlarmThread() override;

    void addTask(int level, int wallId, int dwellSeconds, const QList<int> &channelKeys);
    void clearTaskList(int decoderId, const QString &screenId, int window);
    void clearWindows() { m_board.clearWindows(); }
    // Sets the stop flag, wakes the pause, joins the loop, closes every window.
    void stopThread();
    // The pause between two passes (200 ms unless set).
    void setPassPause(int ms);

    TvWallPushBoard &board() { return m_board; }
    // The clock dwell times run on (seconds); the wall clock when unset.
    void setClock(std::function<qint64()> nowSeconds);

public slots:
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);

signals:
    void signalRecyncScene();
    // A window the linkage opened was closed on that master's screen.
    void signalWindowClosed(int decoder, const QString &screenId, int window);

protected:
    void run() override;

private:
    qint64 now() const;

    TvWallPushBoard m_board;
    mutable QMutex m_clockMutex;
    std::function<qint64()> m_clock;
    std::atomic<bool> m_stop{false};
    QMutex m_pauseMutex;
    QWaitCondition m_pauseEnd;
    int m_passPauseMs;
    bool m_sleeping = false;  // waiting for a task (under m_pauseMutex)
};

#endif
