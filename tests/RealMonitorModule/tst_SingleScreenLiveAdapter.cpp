/*
 * Connects real video windows, through their adapter, to the code that opens and closes live
 * video, and checks that both sides stay in step. One case takes a window through request, answer
 * and close with the flow object. The other gives a window to the screen manager, destroys it and
 * checks that the manager no longer replays it.
 */
#include "FakeLiveBridge.h"
#include "LiveOpenTracker.h"
#include "LogicMdlCodes.h"
#include "LiveScreenManager.h"
#include "LiveVideoFlow.h"
#include "SingleScreen.h"
#include "SingleScreenLiveAdapter.h"

#include <QtTest>

namespace {
// Records only the handle of each stop. Its list hides the base class member of the same name, and
// the override does not call the base, so checks must go through a Port.
class Port : public FakeLiveBridge
{
public:
    void stopRealPlay(int hwnd, int, int, int, bool) override { stops << hwnd; }
    QList<int> stops;
};

// Reports itself as open in every call, so the manager has a usable page for monitor 1.
class Page : public ILiveMonitorPage
{
public:
    bool isClosed() const override { return false; }
};
}

class TestSingleScreenLiveAdapter : public QObject
{
    Q_OBJECT
private slots:
    void flowDrivesRealWindow()
    {
        SingleScreen screen;
        screen.setIndex(3);
        auto *a = new SingleScreenLiveAdapter(&screen);
        Port port;
        LiveOpenTracker tracker;
        // The flow asks this lambda for the windows whenever it needs them. Screen, port and
        // tracker are declared earlier, so they outlive the flow that points to them.
        LiveVideoFlow flow(&port, [a] { return QList<ILiveFlowWindow *>{a}; }, &tracker);
        PLAYDATA d;
        d.deviceId = 7;
        d.channel = 2;
        d.streamType = 1;
        // A return of 0 means the request went out. The window is then in state 1 and already
        // flagged as live, before any answer.
        QCOMPARE(flow.playOnWindow(a, d), 0);
        QCOMPARE(screen.videoState(), 1);
        QVERIFY(screen.isLivePlaying());
        QCOMPARE(screen.playData().channel, 2);
        // The answer repeats handle, device 7, channel 2 and stream 1 of the request, and only
        // then does the state move from 1 to 2.
        QCOMPARE(flow.onOpenAnswer(LogicCode::StartRealPlay, screen.videoHandle(), 7, 2, 1), LiveVideoFlow::BecamePlaying);
        QCOMPARE(screen.videoState(), 2);
        screen.setRecording(true);
        // Closing also ends the window's recording flag, set just above for that reason, and sends
        // one stop for its handle.
        flow.closeWindow(a, false);
        QCOMPARE(screen.videoState(), 0);
        QVERIFY(!screen.isRecording());
        QCOMPARE(port.stops, QList<int>{screen.videoHandle()});
    }

    void managerForgetsDeletedWindow()
    {
        LiveScreenManager m;
        Page page;
        QList<PLAYDATA> starts;
        // Stands in for the real start call: it notes the request and reports success with 0.
        m.setStarter([&starts](const PLAYDATA &d) { starts << d; return 0; });
        m.setCurrentMonitor(1, &page);
        int hwnd = 0;
        {
            SingleScreen screen;
            hwnd = screen.videoHandle();
            m.addWindow(new SingleScreenLiveAdapter(&screen));
            m.addPlayingWindow(hwnd, 1, 0, 7, 0);
            // While the window exists, replaying device 7 starts its registered channel once and
            // leaves the window waiting for the answer.
            m.replayWindowsOfDevice(7);
            QCOMPARE(starts.size(), 1);
            QCOMPARE(screen.videoState(), 1);
            QVERIFY(screen.isLivePlaying());
        }
        // The window is gone: its registration is dropped, nothing is opened.
        starts.clear();
        m.replayWindowsOfDevice(7);
        QVERIFY(starts.isEmpty());
        QVERIFY(m.playingList().isEmpty());
    }
};

QTEST_MAIN(TestSingleScreenLiveAdapter)
#include "tst_SingleScreenLiveAdapter.moc"
