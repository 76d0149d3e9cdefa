#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"
#include "FakeLiveBridge.h"
#include "LiveMetaTypes.h"
#include "LiveOpenTracker.h"
#include "LiveScreenManager.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "SingleScreenLiveAdapter.h"

#include <functional>
#include <memory>

#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Hands one notice to a listener, holding a reference while it runs.
void deliver(const std::function<void(void *)> &listener, int code, int hwnd, const QString &device,
             int channel, int result, int subCode = 0)
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->code = code;
    n->param3 = hwnd;
    n->deviceId = device;
    n->channel = channel;
    n->result = result;
    n->subCode = subCode;
    listener(n);
    n->Release();
}

void notify(RealTimeScreen &g, int code, int hwnd, const QString &device, int channel, int result,
            int subCode = 0)
{
    deliver([&g](void *n) { g.onSlotReciveDeviceNoticeFunc(NoticeView(*static_cast<DEVICENOTICE *>(n))); }, code, hwnd, device, channel, result,
            subCode);
}

ChannelBindRecord binding(int window, int device, int ch, int playTime)
{
    ChannelBindRecord b;
    b.wndIndex = window;
    b.deviceId = device;
    b.waynum = ch;
    b.playTime = playTime;
    return b;
}

PLAYDATA channel(int index, int device, int ch, int stream = 0)
{
    PLAYDATA d;
    d.windowIndex = index;
    d.deviceId = device;
    d.channel = ch;
    d.streamType = stream;
    return d;
}

// Registers windows with a live-screen manager as the back-end bridge does:
// after every open sent; a stop without keep forgets the window.
class RegisteringBridge : public FakeLiveBridge
{
public:
    struct Page : ILiveMonitorPage
    {
        bool isClosed() const override { return closed; }
        bool closed = false;
    };

    RegisteringBridge()
    {
        manager.setStarter([this](const PLAYDATA &d) { return startRealPlay(d); });
        for (int m = 1; m <= 4; ++m)
            manager.setCurrentMonitor(m, &pages[m - 1]);
    }
    int startRealPlay(const PLAYDATA &d) override
    {
        const int r = FakeLiveBridge::startRealPlay(d);
        if (r >= 0)
            manager.addPlayingWindow(d.hwnd, d.channel, d.streamType, d.deviceId, d.groupId);
        return r;
    }
    void stopRealPlay(int hwnd, int stream, int ch, int device, bool keep) override
    {
        FakeLiveBridge::stopRealPlay(hwnd, stream, ch, device, keep);
        if (!keep)
            manager.removePlayingWindow(hwnd);
    }
    void addLiveWindow(int monitor, SingleScreen *w) override
    {
        FakeLiveBridge::addLiveWindow(monitor, w);
        manager.setCurrentMonitor(monitor, nullptr);
        manager.addWindow(new SingleScreenLiveAdapter(w));
    }
    void notify(int code, const QString &device, int result)
    {
        deliver([this](void *n) { manager.onSlotRecevieMsg(n); }, code, 0, device, 0, result);
    }

    LiveScreenManager manager;
    Page pages[4];
};
}

class TestGridLiveFlow : public QObject
{
    Q_OBJECT
private slots:
    void init() { LiveOpenTracker::instance().clear(); }

    void dropOpensAndAnswerPlays()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(9);
        g.selectWindow(1);
        g.onSlotPlaydata(channel(1, 7, 2, 0), true);
        SingleScreen *w = g.windowAt(1);
        QCOMPARE(bridge.starts.size(), 1);
        QCOMPARE(bridge.starts.at(0).streamType, 1);  // sub stream in a 9 split
        QCOMPARE(w->videoState(), 1);
        QCOMPARE(g.selectedIndex(), 2);
        // Pending: a second drop is refused.
        g.onSlotPlaydata(channel(1, 8, 1), true);
        QCOMPARE(bridge.starts.size(), 1);
        notify(g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 2, 1);
        QCOMPARE(w->videoState(), 2);
        // A failed answer for another window's handle changes nothing here.
        notify(g, LogicCode::StartRealPlay, 99999, QStringLiteral("7"), 2, 0);
        QCOMPARE(w->videoState(), 2);
    }

    void noDataClosesThroughGrid()
    {
        // A window that never gets data is closed by the grid, so a recording
        // started meanwhile ends with it instead of running on a dark window.
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        g.selectWindow(1);
        g.onSlotPlaydata(channel(1, 7, 2, 0), true);
        SingleScreen *w = g.windowAt(1);
        const int stream = bridge.starts.at(0).streamType;
        notify(g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 2, 1);
        LiveBridge::ChannelState rec;
        rec.live = true;
        rec.recording = true;
        bridge.channels.insert(FakeLiveBridge::channelKey(7, 2, stream), rec);
        notify(g, LogicCode::StartLocalRecord, 0, QStringLiteral("7"), 2, 1);
        QVERIFY(w->isRecording());
        for (int i = 0; i < 10; ++i)
            w->fluxTimeSlot();
        QCOMPARE(w->videoState(), 0);
        QVERIFY(!w->isRecording());
        QCOMPARE(bridge.stops.size(), 1);
        QVERIFY(!bridge.callsOf("207").isEmpty());
    }

    void closingPendingStopsAndLateAnswerIgnored()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        g.onSlotPlaydata(channel(2, 7, 2, 0), false);
        SingleScreen *w = g.windowAt(2);
        QCOMPARE(bridge.starts.at(0).streamType, 0);  // main stream in a 4 split
        g.closeWindowVideo(2, false);
        QCOMPARE(bridge.stops.size(), 1);
        notify(g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 2, 1);
        QCOMPARE(w->videoState(), 0);
        QCOMPARE(bridge.stops.size(), 2);
        QVERIFY(bridge.stops.at(1).keep);
        // A failed answer closes locally without a stop, like any close of
        // the selected window (the PTZ tab loses its channel).
        g.selectWindow(2);
        g.onSlotPlaydata(channel(2, 7, 3, 0), false);
        QSignalSpy keys(&g, &RealTimeScreen::presetPointMsg);
        notify(g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 3, 0);
        QCOMPARE(w->videoState(), 0);
        QCOMPARE(bridge.stops.size(), 2);
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.at(0).at(0).toInt(), 0);
    }

    // The PTZ tab follows the channel played on the selected window; device
    // 7's channel 1001 has no key (its own would be device 8's channel 1),
    // neither when it starts nor when its window is clicked again.
    void ptzKeyOfThePlayedChannel_data()
    {
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("key");
        QTest::newRow("channel 999") << 999 << 79991;
        QTest::newRow("channel 1001") << 1001 << 0;
    }
    void ptzKeyOfThePlayedChannel()
    {
        QFETCH(int, ch);
        QFETCH(int, key);
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        g.selectWindow(2);
        QSignalSpy keys(&g, &RealTimeScreen::presetPointMsg);
        g.onSlotPlaydata(channel(2, 7, ch), false);
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.at(0).at(0).toInt(), key);
        SingleScreen *w = g.windowAt(2);
        notify(g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), ch, 1);
        g.selectWindow(1);
        keys.clear();
        QTest::mouseClick(w, Qt::LeftButton);
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.at(0).at(0).toInt(), key);
    }

    // The PTZ tab works on the window the operator clicked: a view stepping
    // another window between two cameras leaves it on that window's channel.
    void ptzTabStaysOnTheSelectedWindow_data()
    {
        QTest::addColumn<int>("stepped");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("another window rotates") << 1 << QList<int>{};
        QTest::newRow("the selected window rotates") << 3 << QList<int>{0, 70041, 0, 70051};
    }
    void ptzTabStaysOnTheSelectedWindow()
    {
        QFETCH(int, stepped);
        QFETCH(QList<int>, keys);
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        for (int i : {1, 3}) {
            g.onSlotPlaydata(channel(i, 7, i), false);
            notify(g, LogicCode::StartRealPlay, g.windowAt(i)->videoHandle(), QStringLiteral("7"), i, 1);
        }
        g.selectWindow(3);
        QSignalSpy sent(&g, &RealTimeScreen::presetPointMsg);
        for (int camera : {4, 5}) {
            g.onSlotPlaydata(channel(stepped, 7, camera), false);
            notify(g, LogicCode::StartRealPlay, g.windowAt(stepped)->videoHandle(), QStringLiteral("7"), camera, 1);
        }
        QList<int> got;
        for (const QList<QVariant> &k : qAsConst(sent))
            got << k.at(0).toInt();
        QCOMPARE(got, keys);
    }

    // The selected window's device drops out and logs in again: the window
    // plays again by itself and the PTZ tab, emptied when it closed, gets
    // its channel back; another window coming back leaves the tab alone.
    void ptzTabFollowsTheSelectedWindowPlayingAgain_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("the selected window comes back") << 3 << QList<int>{0, 70021};
        QTest::newRow("another window comes back") << 1 << QList<int>{};
    }
    void ptzTabFollowsTheSelectedWindowPlayingAgain()
    {
        QFETCH(int, selected);
        QFETCH(QList<int>, keys);
        RegisteringBridge bridge;
        RealTimeScreen g;
        g.setMonitorNumber(1);
        g.applySplitCount(4);
        g.onSlotPlaydata(channel(1, 8, 1), false);
        notify(g, LogicCode::StartRealPlay, g.windowAt(1)->videoHandle(), QStringLiteral("8"), 1, 1);
        g.onSlotPlaydata(channel(3, 7, 2), false);
        notify(g, LogicCode::StartRealPlay, g.windowAt(3)->videoHandle(), QStringLiteral("7"), 2, 1);
        g.selectWindow(selected);
        QSignalSpy sent(&g, &RealTimeScreen::presetPointMsg);
        notify(g, LogicCode::DeviceAlarm, 0, QStringLiteral("7"), 1, 1, 22);
        QCOMPARE(g.windowAt(3)->videoState(), 0);
        bridge.notify(LogicCode::LoginDevice, QStringLiteral("7"), 1);
        QCOMPARE(g.windowAt(3)->videoState(), 1);
        notify(g, LogicCode::StartRealPlay, g.windowAt(3)->videoHandle(), QStringLiteral("7"), 2, 1);
        QCOMPARE(g.windowAt(3)->videoState(), 2);
        QList<int> got;
        for (const QList<QVariant> &k : qAsConst(sent))
            got << k.at(0).toInt();
        QCOMPARE(got, keys);
    }

    void offlineAlarmClosesKeepingRegistration()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        g.onSlotPlaydata(channel(1, 7, 1), false);
        g.onSlotPlaydata(channel(2, 7, 2), false);
        g.onSlotPlaydata(channel(3, 8, 1), false);
        for (int i = 1; i <= 3; ++i)
            notify(g, LogicCode::StartRealPlay, g.windowAt(i)->videoHandle(), QString::number(i < 3 ? 7 : 8), i < 3 ? i : 1, 1);
        notify(g, LogicCode::DeviceAlarm, 0, QStringLiteral("7"), 1, 1, 22);
        QCOMPARE(g.windowAt(1)->videoState(), 0);
        QCOMPARE(g.windowAt(2)->videoState(), 0);
        QCOMPARE(g.windowAt(3)->videoState(), 2);
        QCOMPARE(bridge.stops.size(), 2);
        QVERIFY(bridge.stops.at(0).keep && bridge.stops.at(1).keep);
        notify(g, LogicCode::ReleaseDevice, 0, QStringLiteral("8"), 0, 1);
        QCOMPARE(g.windowAt(3)->videoState(), 0);
        QVERIFY(!bridge.stops.at(2).keep);
    }

    // Device 7's channel 2 plays in window 3 of each of the four monitor pages;
    // what happens before the device's next login decides what comes back.
    void reopenAfterLogin_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("offline alarm") << "offline" << true;
        QTest::newRow("failed open") << "failed" << true;
        QTest::newRow("device released") << "released" << false;
        QTest::newRow("closed while pending") << "closedPending" << false;
        QTest::newRow("open still pending") << "pending" << false;
        QTest::newRow("page closed") << "pageClosed" << false;
        QTest::newRow("other channel shown, then offline") << "otherChannel" << false;
        QTest::newRow("still playing (login without outage)") << "playing" << false;
    }
    void reopenAfterLogin()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, reopened);
        RegisteringBridge bridge;
        std::unique_ptr<RealTimeScreen> grids[4];
        for (int m = 1; m <= 4; ++m) {
            grids[m - 1].reset(new RealTimeScreen);
            grids[m - 1]->setMonitorNumber(m);
            grids[m - 1]->applySplitCount(4);
            grids[m - 1]->onSlotPlaydata(channel(3, 7, 2, 1), false);
        }
        QCOMPARE(bridge.manager.playingList().size(), 4);
        for (auto &g : grids) {
            SingleScreen *w = g->windowAt(3);
            if (meanwhile == "failed")
                notify(*g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 2, 0);
            else if (meanwhile == "closedPending")
                g->closeWindowVideo(3, false);
            else if (meanwhile != "pending")
                notify(*g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 2, 1);
        }
        for (auto &g : grids) {
            if (meanwhile == "offline" || meanwhile == "pageClosed")
                notify(*g, LogicCode::DeviceAlarm, 0, QStringLiteral("7"), 1, 1, 22);
            else if (meanwhile == "released")
                notify(*g, LogicCode::ReleaseDevice, 0, QStringLiteral("7"), 0, 1);
            if (meanwhile == "otherChannel") {
                notify(*g, LogicCode::DeviceAlarm, 0, QStringLiteral("7"), 1, 1, 22);
                g->onSlotPlaydata(channel(3, 8, 1), false);
                notify(*g, LogicCode::StartRealPlay, g->windowAt(3)->videoHandle(), QStringLiteral("8"), 1, 1);
                notify(*g, LogicCode::DeviceAlarm, 0, QStringLiteral("8"), 1, 1, 22);
            }
        }
        if (meanwhile == "pageClosed")
            for (auto &p : bridge.pages)
                p.closed = true;
        const int stateBefore = meanwhile == "pending" ? 1 : meanwhile == "playing" ? 2 : 0;
        for (auto &g : grids)
            QCOMPARE(g->windowAt(3)->videoState(), stateBefore);
        bridge.starts.clear();
        bridge.notify(LogicCode::LoginDevice, QStringLiteral("7"), 1);

        QCOMPARE(bridge.starts.size(), reopened ? 4 : 0);
        for (int m = 0; m < 4; ++m) {
            SingleScreen *w = grids[m]->windowAt(3);
            if (reopened) {
                QCOMPARE(bridge.starts.at(m).hwnd, w->videoHandle());
                QCOMPARE(bridge.starts.at(m).channel, 2);
                QCOMPARE(bridge.starts.at(m).streamType, 1);
                QCOMPARE(w->videoState(), 1);
                // The answer to the re-open is matched like the grid's own.
                notify(*grids[m], LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 2, 1);
                QCOMPARE(w->videoState(), 2);
            }
        }
        // Re-opened, pending (its own answer decides) and device 8's windows stay registered.
        const bool kept = reopened || meanwhile == "pending" || meanwhile == "otherChannel"
                          || meanwhile == "playing";
        QCOMPARE(bridge.manager.playingList().size(), kept ? 4 : 0);
        if (meanwhile == "otherChannel") {
            // The window last asked for device 8's channel: that one returns.
            bridge.notify(LogicCode::LoginDevice, QStringLiteral("8"), 1);
            QCOMPARE(bridge.starts.size(), 4);
            QCOMPARE(bridge.starts.at(0).deviceId, 8);
        }
    }

    // A drop on a detached monitor window plays in the shown window under the
    // pointer, never in one hidden behind a maximised window.
    void detachedDropFindsShownWindow()
    {
        LiveMetaTypes::registerAll();
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QString text = QStringLiteral("000000000007000002") + QLatin1Char('1');
        const QPoint centre4 = g.windowAt(4)->geometry().center();
        g.playDragTextAt(text, g.mapToGlobal(centre4));
        QCOMPARE(bridge.starts.size(), 1);
        QCOMPARE(bridge.starts.at(0).hwnd, g.windowAt(4)->videoHandle());
        QCOMPARE(bridge.starts.at(0).channel, 2);

        const QPoint centre1 = g.windowAt(1)->geometry().center();
        g.showSingleMaxSlot(2);
        g.layout()->activate();
        g.playDragTextAt(text, g.mapToGlobal(centre1));
        QCOMPARE(bridge.starts.size(), 2);
        QCOMPARE(bridge.starts.at(1).hwnd, g.windowAt(2)->videoHandle());
        // Outside every window: nothing.
        g.playDragTextAt(text, g.mapToGlobal(QPoint(-5, -5)));
        QCOMPARE(bridge.starts.size(), 2);
    }

    void rotationStepsThroughGrid()
    {
        LiveMetaTypes::registerAll();
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        SingleScreen *w = g.windowAt(2);
        qint64 now = 5000;
        w->setRotationClock([&now] { return now; });
        w->setPlanViewBindings({binding(2, 7, 1, 10), binding(2, 7, 2, 30)});
        w->startPlanViewTimer();
        QVERIFY(w->isRotationTimerActive());
        w->RunPlanView();
        QCOMPARE(bridge.starts.size(), 1);
        QCOMPARE(bridge.starts.at(0).channel, 1);
        QCOMPARE(g.selectedIndex() == 3, false);  // a rotation step does not advance
        notify(g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 1, 1);
        now += 29;
        w->RunPlanView();
        QCOMPARE(bridge.starts.size(), 1);
        now += 1;
        w->RunPlanView();
        QCOMPARE(bridge.starts.size(), 2);
        QCOMPARE(bridge.starts.at(1).channel, 2);
        w->stopPlanView();
        QVERIFY(!w->isRotationTimerActive());
    }

    // In a 9 split a main-stream binding opens on the sub stream; while that
    // plays, the window's only binding is not opened again at each dwell.
    void rotationKeepsSubStreamOfLargeSplit()
    {
        LiveMetaTypes::registerAll();
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(9);
        SingleScreen *w = g.windowAt(5);
        qint64 now = 5000;
        w->setRotationClock([&now] { return now; });
        w->setPlanViewBindings({binding(5, 7, 3, 20)});  // main stream
        w->RunPlanView();
        QCOMPARE(bridge.starts.size(), 1);
        QCOMPARE(bridge.starts.at(0).streamType, 1);
        notify(g, LogicCode::StartRealPlay, w->videoHandle(), QStringLiteral("7"), 3, 1);
        bridge.channels[FakeLiveBridge::channelKey(7, 3, 1)].live = true;
        for (int i = 0; i < 3; ++i) {
            now += 20;
            w->RunPlanView();
        }
        QCOMPARE(bridge.starts.size(), 1);
        QVERIFY(bridge.stops.isEmpty());
        QCOMPARE(w->videoState(), 2);
        // Gone from the back end: the next dwell opens it again.
        bridge.channels.clear();
        now += 20;
        w->RunPlanView();
        QCOMPARE(bridge.starts.size(), 2);
    }
};

QTEST_MAIN(TestGridLiveFlow)
#include "tst_GridLiveFlow.moc"
