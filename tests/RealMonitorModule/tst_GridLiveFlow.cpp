#include "DEVICENOTICE.h"
#include "FakeLiveBridge.h"
#include "LiveMetaTypes.h"
#include "LiveOpenTracker.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
void notify(RealTimeScreen &g, int code, int hwnd, const QString &device, int channel, int result,
            int subCode = 0)
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->code = code;
    n->param3 = hwnd;
    n->deviceId = device;
    n->channel = channel;
    n->result = result;
    n->subCode = subCode;
    g.onSlotReciveDeviceNoticeFunc(n);
    n->Release();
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
        notify(g, 201, w->videoHandle(), QStringLiteral("7"), 2, 1);
        QCOMPARE(w->videoState(), 2);
        // A failed answer for another window's handle changes nothing here.
        notify(g, 201, 99999, QStringLiteral("7"), 2, 0);
        QCOMPARE(w->videoState(), 2);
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
        notify(g, 201, w->videoHandle(), QStringLiteral("7"), 2, 1);
        QCOMPARE(w->videoState(), 0);
        QCOMPARE(bridge.stops.size(), 2);
        QVERIFY(bridge.stops.at(1).keep);
        // A failed answer closes locally without a stop.
        g.onSlotPlaydata(channel(2, 7, 3, 0), false);
        notify(g, 201, w->videoHandle(), QStringLiteral("7"), 3, 0);
        QCOMPARE(w->videoState(), 0);
        QCOMPARE(bridge.stops.size(), 2);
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
            notify(g, 201, g.windowAt(i)->videoHandle(), QString::number(i < 3 ? 7 : 8), i < 3 ? i : 1, 1);
        notify(g, 801, 0, QStringLiteral("7"), 1, 1, 22);
        QCOMPARE(g.windowAt(1)->videoState(), 0);
        QCOMPARE(g.windowAt(2)->videoState(), 0);
        QCOMPARE(g.windowAt(3)->videoState(), 2);
        QCOMPARE(bridge.stops.size(), 2);
        QVERIFY(bridge.stops.at(0).keep && bridge.stops.at(1).keep);
        notify(g, 403, 0, QStringLiteral("8"), 0, 1);
        QCOMPARE(g.windowAt(3)->videoState(), 0);
        QVERIFY(!bridge.stops.at(2).keep);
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
        ChannelBindRecord a, b;
        a.wndIndex = b.wndIndex = 2;
        a.deviceId = b.deviceId = 7;
        a.waynum = 1;
        b.waynum = 2;
        a.playTime = 10;
        b.playTime = 30;
        w->setPlanViewBindings({a, b});
        w->startPlanViewTimer();
        QVERIFY(w->isRotationTimerActive());
        w->RunPlanView();
        QCOMPARE(bridge.starts.size(), 1);
        QCOMPARE(bridge.starts.at(0).channel, 1);
        QCOMPARE(g.selectedIndex() == 3, false);  // a rotation step does not advance
        notify(g, 201, w->videoHandle(), QStringLiteral("7"), 1, 1);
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
};

QTEST_MAIN(TestGridLiveFlow)
#include "tst_GridLiveFlow.moc"
