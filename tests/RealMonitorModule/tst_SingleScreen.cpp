/*
 * Drives a single video window through its public methods and synthetic Qt events, then reads back
 * its state, its signals and the calls recorded by a fake bridge. Tests that need a back end
 * create the bridge before the window and never hand it over, so the window finds it by itself,
 * and the bridge is destroyed last. Timer slots are called directly, one call standing for one
 * tick, so no test waits for real time. The helpers at the top build the drop, the hover move and
 * the started live state that the cases share.
 */
#include "FakeLiveBridge.h"
#include "PlayVideoWidget.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "SurfaceOverlay.h"
#include "VideoSurfaceRegistry.h"

#include <QMimeData>
#include <QtTest>

namespace {
// The cast to QObject is what lets the helper call event(): QWidget declares its override
// protected, while the QObject declaration is public, and the virtual call still lands in the
// window's own handler.
void drop(SingleScreen &w, const QString &format, const QByteArray &payload)
{
    QMimeData mime;
    mime.setData(format, payload);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application only routes drops of a real drag.
    static_cast<QObject &>(w).event(&event);
}

// A move with no button held, which is a hover and not a drag. sendEvent delivers it at once, so
// the caller can check the result on its next line.
void moveTo(QWidget &w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, w.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// Puts the window where a sent but unanswered open leaves it: channel data first, then the
// requested state, then the playing flag. The watchdog tests call it again to model a re-open, and
// rely on that giving a full count of ticks.
void startLive(SingleScreen &w, int device = 5, int channel = 1, int stream = 0)
{
    PLAYDATA pd;
    pd.deviceId = device;
    pd.channel = channel;
    pd.streamType = stream;
    w.setPlayData(pd);
    w.setVideoState(SingleScreen::OpenRequested);
    w.setLivePlaying(true);
}
}

class TestSingleScreen : public QObject
{
    Q_OBJECT
private slots:
    void surfaceRegistersItsHandle()
    {
        // Kept outside the inner block, because the handle value must outlive the window for the
        // lookup after its destruction.
        int handle = 0;
        {
            SingleScreen w;
            handle = w.videoHandle();
            QVERIFY(handle > 0);
            QCOMPARE(VideoSurfaceRegistry::instance().surface(handle), w.surface());
            QCOMPARE(w.playData().hwnd, handle);
            // The rubber band lives inside the surface, not as a window of its own.
            QCOMPARE(w.surface()->overlay()->parentWidget(), w.surface());
            QVERIFY(!w.surface()->overlay()->isWindow());
        }
        // Destroying the window must take its entry out of the registry; otherwise a later lookup
        // of the handle would return a dangling surface.
        QVERIFY(!VideoSurfaceRegistry::instance().surface(handle));
    }

    // A channel payload is exactly 19 digits: three fields of six and a final digit. 000012 000034
    // 000002 1 reads as group 12, device 34, channel 2. The final digit picks the signal: 1 asks
    // for the channel, 0 for the whole group.
    void dropPayloads()
    {
        FakeLiveBridge bridge;
        bridge.profile = 1;
        SingleScreen w;
        w.setIndex(3);
        QSignalSpy play(&w, &SingleScreen::playdataSignal);
        QSignalSpy group(&w, &SingleScreen::playGroupVideo);
        QSignalSpy views(&w, &SingleScreen::signalDragPlayPlanView);
        // Three payloads that must be ignored without any signal: 18 digits, 20 digits, and 19
        // digits ending in 2.
        drop(w, "Drag-text", "000012000034000002");
        drop(w, "Drag-text", "00001200003400000211");
        drop(w, "Drag-text", "0000120000340000022");
        QCOMPARE(play.count() + group.count(), 0);
        drop(w, "Drag-text", "0000120000340000021");
        QCOMPARE(play.count(), 1);
        const PLAYDATA pd = play.at(0).at(0).value<PLAYDATA>();
        QCOMPARE(pd.groupId, 12);
        QCOMPARE(pd.deviceId, 34);
        QCOMPARE(pd.channel, 2);
        QCOMPARE(pd.streamType, 1);
        QCOMPARE(pd.windowIndex, 3);
        // The request names its target window twice, by index and by surface handle, so the
        // receiver can start the video without looking the window up.
        QCOMPARE(pd.hwnd, w.videoHandle());
        QVERIFY(play.at(0).at(1).toBool());
        drop(w, "Drag-text", "0000120000340000020");
        QCOMPARE(group.count(), 1);
        QCOMPARE(group.at(0).at(1).toInt(), 12);

        // An open still unanswered refuses channel drops.
        w.setVideoState(SingleScreen::OpenRequested);
        drop(w, "Drag-text", "0000120000340000021");
        QCOMPARE(play.count(), 1);

        w.setMonitorNumber(2);
        // The plan view payload passes even though the open is still pending. The signal carries
        // the monitor number and the text unchanged, leading zeros included.
        drop(w, "PlanView-text", "0000073");
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.at(0).at(0).toInt(), 2);
        QCOMPARE(views.at(0).at(1).toString(), QStringLiteral("0000073"));

        // A playback window takes no drops at all.
        w.setVideoState(SingleScreen::Closed);
        // The state went back to Closed first, so the refusal below can come only from the
        // playback setting and not from a pending open.
        w.setPlaybackWindow(1);
        drop(w, "Drag-text", "0000120000340000021");
        QCOMPARE(play.count(), 1);
    }

    // A channel dropped on window n of a grid selects that window before it
    // asks for the play, and the play moves the selection on to window n + 1
    // (the last window keeps it); selected after asking, n itself stayed.
    void aDropOnAGridSelectsTheNextWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("selected");
        QTest::newRow("window 1") << 1 << 2;
        QTest::newRow("window 3") << 3 << 4;
        QTest::newRow("the last window") << 4 << 4;
    }
    // Runs once per data row on a grid of four windows, with the real path from the drop to the
    // bridge's start call.
    void aDropOnAGridSelectsTheNextWindow()
    {
        QFETCH(int, window);
        QFETCH(int, selected);
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        // Starts with some other window selected, so that the expected selection cannot be there
        // before the drop: window 2 when dropping on 1, otherwise window 1.
        g.selectWindow(window == 1 ? 2 : 1);
        drop(*g.windowAt(window), "Drag-text", "0000120000340000021");
        QCOMPARE(bridge.starts.size(), 1);
        QCOMPARE(bridge.starts.at(0).hwnd, g.windowAt(window)->videoHandle());
        QCOMPARE(g.selectedIndex(), selected);
    }

    // With no bytes arriving, nine ticks pass without effect and the tenth stops the channel. The
    // stop carries the window's own device, channel and handle with keep false, and the window
    // ends up closed.
    void watchdogStopsSilentWindow()
    {
        FakeLiveBridge bridge;
        SingleScreen w;
        startLive(w, 9, 4, 1);
        for (int i = 0; i < 9; ++i)
            w.fluxTimeSlot();
        QVERIFY(bridge.stops.isEmpty());
        w.fluxTimeSlot();
        QCOMPARE(bridge.stops.size(), 1);
        QCOMPARE(bridge.stops.at(0).device, 9);
        QCOMPARE(bridge.stops.at(0).channel, 4);
        QCOMPARE(bridge.stops.at(0).hwnd, w.videoHandle());
        QVERIFY(!bridge.stops.at(0).keep);
        QCOMPARE(w.videoState(), int(SingleScreen::Closed));
        QVERIFY(!w.isLivePlaying());
    }

    // Checks both ways the count ends early: data arriving switches the watchdog off, and a new
    // open starts it from zero.
    void watchdogDataThenReopenAtTickSix()
    {
        FakeLiveBridge bridge;
        SingleScreen w;
        startLive(w);
        w.fluxTimeSlot();
        w.fluxTimeSlot();
        // The fake reports bytes per handle, so this makes only this window look alive on the next
        // tick.
        bridge.byteRate[w.videoHandle()] = 4000;
        w.fluxTimeSlot();  // data at the third second
        QVERIFY(!w.watchdog().isRunning());
        bridge.byteRate.clear();

        startLive(w);  // re-open, no data this time
        for (int i = 0; i < 6; ++i)
            w.fluxTimeSlot();
        // Had the count gone on from 6, the stop would come at the fourth tick below, since 6 + 4
        // = 10. Nine quiet ticks prove the restart.
        startLive(w);  // and again at tick 6: ten full ticks once more
        for (int i = 0; i < 9; ++i)
            w.fluxTimeSlot();
        QVERIFY(bridge.stops.isEmpty());
        w.fluxTimeSlot();
        QCOMPARE(bridge.stops.size(), 1);
    }

    // The control bar appears only after the pointer has rested near the bottom edge for a while,
    // and the timer must run only during that wait.
    void hoverTimerRunsOnlyWhilePending()
    {
        FakeLiveBridge bridge;
        qint64 now = 0;
        SingleScreen w;
        // The window reads time through this lambda, which captures now by reference, so assigning
        // to now moves the clock without sleeping.
        w.setClock([&now]() { return now; });
        w.resize(200, 100);
        w.setIndex(2);
        QVERIFY(!w.isHoverTimerActive());
        startLive(w);
        QSignalSpy show(&w, &SingleScreen::showSingleCtrlBar);
        QSignalSpy hide(&w, &SingleScreen::hideSingleCtrlBar);
        moveTo(w, QPoint(50, 10));
        QCOMPARE(hide.count(), 1);
        QVERIFY(!w.isHoverTimerActive());
        // In a window 100 high this is y = 78, inside the strip that starts the wait. The move to
        // y = 10 above was outside it and asked for the bar to hide.
        moveTo(w, QPoint(50, 100 - 22));
        QVERIFY(w.isHoverTimerActive());
        // The wait began at 0. At 400 the slot must stay quiet, and at 500 it emits the window
        // index once and stops the timer.
        now = 400;
        w.sendShowSignalCtrlBarSlot();
        QCOMPARE(show.count(), 0);
        now = 500;
        w.sendShowSignalCtrlBarSlot();
        QCOMPARE(show.count(), 1);
        QCOMPARE(show.at(0).at(0).toInt(), 2);
        QVERIFY(!w.isHoverTimerActive());
    }

    // A drag on the surface with digital zoom on becomes a rectangle sent to the device.
    void zoomGesturesReachTheDevice()
    {
        FakeLiveBridge bridge;
        SingleScreen w;
        w.resize(242, 122);
        // A 1:1 setting fills the window instead of making a square, less one pixel on each side:
        // 242 x 122 gives 240 x 120.
        w.applyAspect(1, 1);
        QCOMPARE(w.surface()->size(), QSize(240, 120));
        startLive(w, 6, 1, 0);
        w.setDigitalZoom(true);
        PlayVideoWidget *s = w.surface();
        QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // Built by hand so that the left button is reported as held, which marks the move as part
        // of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(69, 39), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s, &move);
        QVERIFY(s->overlay()->isVisibleTo(s));
        // Both end pixels count: 69 - 10 + 1 = 60 wide and 39 - 10 + 1 = 30 high. The rectangle
        // sent later holds the corner itself, 69.
        QCOMPARE(s->overlay()->band(), QRect(10, 10, 60, 30));
        QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(69, 39));
        QVERIFY(!s->overlay()->isVisibleTo(s));
        QCOMPARE(bridge.rects.size(), 2);  // erase the last, draw the new
        QCOMPARE(bridge.rects.at(0).draw, 0);
        QCOMPARE(bridge.rects.at(1).draw, 1);
        QCOMPARE(bridge.rects.at(1).rect.left, 10);
        QCOMPARE(bridge.rects.at(1).rect.right, 69);
        QCOMPARE(bridge.rects.at(1).device, 6);
        QCOMPARE(w.lastZoomRect().bottom, 39);

        // Too small a drag: the operator is told, nothing is sent.
        w.setDigitalZoom(false);  // erases the rectangle on the device
        QCOMPARE(bridge.rects.size(), 3);
        QCOMPARE(bridge.rects.last().draw, 0);
        w.setDigitalZoom(true);
        // This drag covers only 5 pixels each way. The count stays at 3, so not even an erase is
        // sent.
        QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
        QCOMPARE(bridge.rects.size(), 3);
        QCOMPARE(bridge.messages, QStringList{QStringLiteral("Selceted zone is too small.")});
    }

    void position3dDragSendsRequest()
    {
        FakeLiveBridge bridge;
        SingleScreen w;
        w.resize(402, 302);
        w.applyAspect(1, 1);
        startLive(w, 8, 3, 0);
        // The mode is switched by the bridge's signal, not by a call on the window, so this also
        // covers the connection from bridge to surface.
        emit bridge.ptz3dSitChanged(true);
        QVERIFY(w.surface()->isPtz3dMode());
        QTest::mousePress(w.surface(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 99));
        QTest::mouseRelease(w.surface(), Qt::LeftButton, Qt::NoModifier, QPoint(99, 0));
        QCOMPARE(bridge.ptz.size(), 1);
        QCOMPARE(bridge.ptz.at(0).at(0), 8);
        QCOMPARE(bridge.ptz.at(0).at(1), 3);
        QVERIFY(bridge.ptz.at(0).at(2) > 0);  // a drag up and right still zooms in
    }

    // The picture area is the window less one pixel on each side, 398 x 398 here. At 16:9 the full
    // width is kept and the height is 398 * 9 / 16 = 223.875.
    void aspectAndPictureSize()
    {
        FakeLiveBridge bridge;
        SingleScreen w;
        w.resize(400, 400);
        w.applyAspect(16, 9);
        QCOMPARE(w.surfaceSize(), QSizeF(398, 223.875));
        // The exact size is kept as a fraction while the widget takes whole pixels, rounded down.
        // The spare height is split evenly: (400 - 223) / 2 = 88 in whole numbers.
        QCOMPARE(w.surface()->size(), QSize(398, 223));
        QCOMPARE(w.surface()->pos(), QPoint(1, (400 - 223) / 2));
        bridge.videoW = 0;  // the picture size is not known yet
        // With 0:0 the ratio should come from the picture. While its width is 0 there is no ratio
        // to use, so the whole area is filled and nothing is divided by zero.
        w.applyAspect(0, 0);
        QCOMPARE(w.surface()->size(), QSize(398, 398));
    }

    // The replay counts as finished when its play time stops moving. The time stays at 50, five
    // ticks bring nothing, and the sixth asks for the close with window index 4. The stored play
    // time of the handle is removed once.
    void instantReplayEndsAfterStall()
    {
        FakeLiveBridge bridge;
        SingleScreen w;
        w.setIndex(4);
        QSignalSpy spy(&w, &SingleScreen::closePlaybackSignal);
        w.startPlaybackTimer();
        bridge.playTime = 50;
        for (int i = 0; i < 5; ++i)
            w.playbackTimeSlot();
        QCOMPARE(spy.count(), 0);
        w.playbackTimeSlot();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 4);
        QCOMPARE(bridge.removedPlayTimes, QList<int>{w.videoHandle()});
    }

    void bindListAndChannelState()
    {
        FakeLiveBridge bridge;
        SingleScreen w;
        w.setIndex(1);
        PLAYDATA a;
        a.channel = 1;
        a.deviceId = 2;
        a.windowIndex = 1;
        QVERIFY(w.addBinding(a));
        // The same channel cannot be bound twice: the second call returns false and the list below
        // still has one entry.
        QVERIFY(!w.addBinding(a));
        // Changes the stream of the bindings already stored; the copy read back holds 1.
        w.setBindStream(1);
        QList<PLAYDATA> out;
        w.bindList(out);
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.at(0).streamType, 1);
        w.clearBindList();
        QVERIFY(!w.hasBindings());

        // Returns -1 for a channel this window does not play, both before any start and, further
        // down, for another channel of the same device.
        QCOMPARE(w.channelState(5, 1), -1);
        startLive(w, 5, 1);
        QCOMPARE(w.channelState(5, 1), int(CHANNEL_PLAYING));
        w.setTalkback(true);
        QCOMPARE(w.channelState(5, 1), int(CHANNEL_TALKBACK));
        // Talk-back is still on here, so the result shows the precedence: recording wins over
        // talk-back, and talk-back over plain playing.
        w.setRecording(true);
        QCOMPARE(w.channelState(5, 1), int(CHANNEL_RECORDING));
        QCOMPARE(w.channelState(5, 2), -1);
    }
};

// Widgets need a full QApplication, which this macro creates. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSingleScreen)
#include "tst_SingleScreen.moc"
