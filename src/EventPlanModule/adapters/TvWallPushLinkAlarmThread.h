#ifndef TVWALLPUSHLINKALARMTHREAD_H
#define TVWALLPUSHLINKALARMTHREAD_H

#include "TvWallPushBoard.h"

#include <QThread>

#include <QMutex>

#include <atomic>
#include <functional>

// Runs the TV-wall alarm pushes (TvWallPushBoard) in its own thread: one
// pass every 200 ms, paused without holding a lock so that alarms and the
// TV-wall pages never wait on it. The decoders' answers come back on the GUI
// thread through onSlotReceiveNoticeFunc.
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
    // Sets the stop flag, joins the loop, closes every window.
    void stopThread();

    TvWallPushBoard &board() { return m_board; }
    // The clock dwell times run on (seconds); the wall clock when unset.
    void setClock(std::function<qint64()> nowSeconds);

public slots:
    void onSlotReceiveNoticeFunc(void *notice);

signals:
    void signalRecyncScene();

protected:
    void run() override;

private:
    qint64 now() const;

    TvWallPushBoard m_board;
    mutable QMutex m_clockMutex;
    std::function<qint64()> m_clock;
    std::atomic<bool> m_stop{false};
};

#endif
