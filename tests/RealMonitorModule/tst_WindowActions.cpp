/*
 * Tests what happens when an operator acts on a window of the live grid: context menu, PTZ,
 * talk-back, sound, replay, stream switch and recording. The usual path is to start video with a
 * helper, bind the control bar to a window, call the slot behind a button, and compare the
 * commands the fake bridge wrote down as text. State that depends on the back end changes only
 * when a matching notice is passed in, so many cases check before and after that notice. Binding
 * comes first because slots without a window argument act on the bound window.
 */
#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"
#include "FakeLiveBridge.h"
#include "FluxText.h"
#include "IrRegularButton.h"
#include "LiveMenus.h"
#include "LiveOpenTracker.h"
#include "PtzButtonPlacement.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "VolumeSlider.h"
#include "WindowActionController.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {
// Passes one back end answer to the grid. The notice is reference counted: AddRef keeps it alive
// during the call and Release gives it up, so it is not deleted directly. Talk-back and recording
// answers are sent with handle 0 and must be matched by device and channel instead.
void notify(RealTimeScreen &g, int code, int hwnd, int device, int channel, int result)
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->code = code;
    n->param3 = hwnd;
    n->deviceId = QString::number(device);
    n->channel = channel;
    n->result = result;
    g.onSlotReciveDeviceNoticeFunc(NoticeView(*n));
    n->Release();
}

// A window showing live video of device/channel, answered by the back end.
SingleScreen *playLive(RealTimeScreen &g, int index, int device, int channel, int stream = 0)
{
    // The start leaves the window waiting, and the notice with result 1 then completes it. Without
    // that answer the window would stay in the requested state.
    PLAYDATA d;
    d.windowIndex = index;
    d.deviceId = device;
    d.channel = channel;
    d.streamType = stream;
    SingleScreen *w = g.windowAt(index);
    g.playOnWindow(w, d);
    notify(g, LogicCode::StartRealPlay, w->videoHandle(), device, channel, 1);
    return w;
}

// Starts an instant replay on window 'index' and answers it.
void replay(RealTimeScreen &g, FakeLiveBridge &bridge, int index)
{
    SingleScreen *w = g.windowAt(index);
    // A copy taken before the replay starts, so the answer is built from the live channel's
    // values.
    const PLAYDATA d = w->playData();
    bridge.playbackResult = 0;
    g.BindScreenCtrlBar(index);
    g.playbackSlot(true, index);
    // The replay answer carries its channel counted from 0.
    notify(g, LogicCode::StartPlayback, w->videoHandle(), d.deviceId, d.channel - 1, 1);
}

int count601(const FakeLiveBridge &b) { return b.callsOf("601").size(); }
}

class TestWindowActions : public QObject
{
    Q_OBJECT
private slots:
    // The tracker is one object shared by the whole process. An open left pending by one test
    // would otherwise affect the next, which uses the same devices and channels.
    void init() { LiveOpenTracker::instance().clear(); }

    // Letter n belongs to menu entry n, so each string must be as long as EntryCount and follow
    // the order of the enum.
    void menuEnablement_data()
    {
        QTest::addColumn<int>("state");  // 0 idle, 1 live, 2 replay
        QTest::addColumn<QString>("enabled");  // one letter per entry: y/n
        QTest::newRow("idle") << 0 << QStringLiteral("ynnnnnnnny");
        QTest::newRow("live") << 1 << QStringLiteral("yyyyyyyyyy");
        QTest::newRow("replay") << 2 << QStringLiteral("ynnynynyny");
    }

    void menuEnablement()
    {
        QFETCH(int, state);
        QFETCH(QString, enabled);
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        playLive(g, 2, 8, 1);  // something plays in the grid
        // A replay is started from a live window, so state 2 goes through this step too.
        if (state >= 1)
            playLive(g, 1, 7, 2);
        if (state == 2)
            replay(g, bridge, 1);
        // The menu is built for the bound window 1, although window 2 was the first to play.
        g.BindScreenCtrlBar(1);
        QMenu *menu = g.prepareContextMenu();
        LiveMenus *menus = g.actions()->menus();
        QCOMPARE(menu, menus->mainMenu());
        for (int e = 0; e < LiveMenuModel::EntryCount; ++e)
            QCOMPARE(menus->action(LiveMenuModel::Entry(e))->isEnabled(), enabled.at(e) == QLatin1Char('y'));
        // Preparing the menu also leaves its window selected.
        QCOMPARE(g.selectedIndex(), 1);
        if (state == 2)
            QCOMPARE(menus->action(LiveMenuModel::InstantReplay)->text(), QStringLiteral("Close Playback"));
        // The alarm pop-up's and the playback page's grids open no menu.
        g.setContextMenuEnabled(false);
        QVERIFY(!g.prepareContextMenu());
        // Switched back on first, so that the missing menu below is due to playback mode alone.
        g.setContextMenuEnabled(true);
        g.setPlaybackMode(true);
        QVERIFY(!g.prepareContextMenu());
    }

    // Texts and icons follow the channel state reported by the bridge, not flags set on the
    // window.
    void menuTextsFollowChannelAndStay()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        SingleScreen *w = playLive(g, 1, 7, 2, 1);
        LiveBridge::ChannelState cs;
        cs.live = cs.recording = cs.talking = true;
        // The key is device, channel and stream. With another stream the menu would not find this
        // state.
        bridge.channels[FakeLiveBridge::channelKey(7, 2, 1)] = cs;
        bridge.playInfo[0][5] = 1;
        g.BindScreenCtrlBar(1);
        g.prepareContextMenu();
        LiveMenus *m = g.actions()->menus();
        QCOMPARE(m->action(LiveMenuModel::SwitchStream)->text(), QStringLiteral("Switch to Main Stream"));
        QCOMPARE(m->action(LiveMenuModel::Record)->text(), QStringLiteral("Close Record"));
        QCOMPARE(m->action(LiveMenuModel::Talkback)->text(), QStringLiteral("Close Talkback"));
        QCOMPARE(m->action(LiveMenuModel::Record)->data().toString(), QStringLiteral(":/contextMenu/record_select"));
        // After the close the entry is disabled and its icon returns to normal, but the text keeps
        // its last wording. Expecting "Record" here would be wrong.
        g.closeWindowVideo(w->index(), false);
        g.prepareContextMenu();
        QVERIFY(!m->action(LiveMenuModel::Record)->isEnabled());
        QCOMPARE(m->action(LiveMenuModel::Record)->text(), QStringLiteral("Close Record"));
        QCOMPARE(m->action(LiveMenuModel::Record)->data().toString(), QStringLiteral(":/contextMenu/record"));

        // The view-plan editor's bind menu.
        g.setPlanEditMode(true);
        // Copied by value, so the binding holds the channel independently of the window's later
        // changes.
        PLAYDATA bound = playLive(g, 3, 7, 4, 0)->playData();
        g.windowAt(3)->addBinding(bound);
        g.BindScreenCtrlBar(3);
        QCOMPARE(g.prepareContextMenu(), m->bindMenu());
        QCOMPARE(m->bindAction(LiveMenuModel::BindChangeStream)->text(), QStringLiteral("Change to Sub Stream"));
        QVERIFY(m->bindAction(LiveMenuModel::BindCancel)->isEnabled());
        QVERIFY(m->bindAction(LiveMenuModel::BindCancelAll)->isEnabled());
        QSignalSpy cancelled(&g, &RealTimeScreen::cancelBindSignal);
        // Cancelling removes the binding, stops the picture and reports window 3. The menu must
        // then be prepared again, because enablement is worked out at that moment.
        m->bindAction(LiveMenuModel::BindCancel)->trigger();
        QVERIFY(!g.windowAt(3)->hasBindings());
        QVERIFY(!g.windowAt(3)->isPlaying());
        QCOMPARE(cancelled.at(0).at(0).toInt(), 3);
        g.prepareContextMenu();
        QVERIFY(!m->bindAction(LiveMenuModel::BindCancelAll)->isEnabled());
        QVERIFY(!m->bindAction(LiveMenuModel::BindChangeStream)->isEnabled());
    }

    // The button signal carries 0 for press and 1 for release, and the same number ends the
    // command. In "601 7 1 2 5 0" the device is 7, the direction 1 and the channel 2.
    void ptzDirectionPressAndRelease()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        playLive(g, 1, 7, 2);
        g.BindScreenCtrlBar(1);
        IrRegularButton *up = g.actions()->directionButton(PtzButtonPlacement::Up);
        emit up->mouseClicked(0);
        emit up->mouseClicked(1);
        QCOMPARE(count601(bridge), 0);  // PTZ closed
        // Only opening PTZ on the bound window lets the buttons through; the same two signals now
        // give two commands.
        g.cloudSlot();
        QVERIFY(g.windowAt(1)->isPtzOpen());
        emit up->mouseClicked(0);
        emit up->mouseClicked(1);
        QCOMPARE(bridge.callsOf("601"), QStringList({QStringLiteral("601 7 1 2 5 0"),
                                                     QStringLiteral("601 7 1 2 5 1")}));
    }

    // Each press that was sent must be followed by exactly one release, even if the window or the
    // whole grid disappears in between. Otherwise the device would never hear that the button was
    // let go.
    void ptzReleaseSentWhenWindowClosesMidPress()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        playLive(g, 1, 7, 2);
        g.BindScreenCtrlBar(1);
        g.cloudTerraceSlot(true, 1);
        g.rightdownCtrlSlot(0);
        g.closeWindowVideo(1, false);
        QCOMPARE(bridge.callsOf("601"), QStringList({QStringLiteral("601 7 8 2 5 0"),
                                                     QStringLiteral("601 7 8 2 5 1")}));
        // The close already sent the release, so this one must add nothing and the count stays at
        // 2.
        g.rightdownCtrlSlot(1);  // the button's own release comes too late
        QCOMPARE(count601(bridge), 2);

        // A grid that goes away mid-press releases too.
        {
            // The block ends with the button still pressed, so the release can come only from the
            // grid's destruction.
            RealTimeScreen h;
            h.applySplitCount(1);
            playLive(h, 1, 9, 3);
            h.BindScreenCtrlBar(1);
            h.selectWindow(1);
            h.showPTZSlot(true);  // the PTZ panel's switch, on the selected window
            QVERIFY(h.windowAt(1)->isPtzOpen());
            h.leftCtrlSlot(0);
        }
        // Skips the two commands of the first grid and leaves those for device 9, direction 3,
        // channel 3.
        QCOMPARE(bridge.callsOf("601").mid(2), QStringList({QStringLiteral("601 9 3 3 5 0"),
                                                            QStringLiteral("601 9 3 3 5 1")}));
    }

    void ptzButtonsShowLaterHideAtOnce()
    {
        // The area starts at (10, 20), and the buttons stay one pixel inside its sides: LeftDown
        // begins at 10 + 1 = 11, and Right ends at 187 + 22 = 209 where the area ends at 210.
        QCOMPARE(PtzButtonPlacement::rectFor(PtzButtonPlacement::LeftDown, QRect(10, 20, 200, 101)),
                 QRect(11, 67, 22, 23));
        QCOMPARE(PtzButtonPlacement::rectFor(PtzButtonPlacement::Right, QRect(10, 20, 200, 101)),
                 QRect(187, 55, 22, 22));
        QCOMPARE(PtzButtonPlacement::rectFor(PtzButtonPlacement::Up, QRect(0, 0, 201, 100)).topLeft(),
                 QPoint(100, 20));

        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        playLive(g, 1, 7, 2);
        g.BindScreenCtrlBar(1);
        IrRegularButton *left = g.actions()->directionButton(PtzButtonPlacement::Left);
        g.cloudSlot();
        // Still hidden right after the slot, because showing is delayed. The next line runs the
        // event loop until the button appears, for ten seconds at most.
        QVERIFY(left->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!left->isHidden(), 10000);
        QVERIFY(g.ctrlBar()->ptzOn());
        // Switching off takes effect within the call, without a turn of the event loop.
        g.cloudSlot();
        QVERIFY(left->isHidden());
        QVERIFY(!g.ctrlBar()->ptzOn());
        QVERIFY(!g.windowAt(1)->isPtzOpen());
        // Off before the delay ran out: the buttons stay hidden.
        g.cloudSlot();
        // The second call comes before the event loop has run, so it must cancel the waiting show.
        // If it did not, the buttons would appear over a window whose PTZ is off.
        g.cloudSlot();
        QVERIFY(!g.actions()->isPtzShowPending());
        QCoreApplication::processEvents();
        QVERIFY(left->isHidden());

        // The PTZ tab's switch reaches the panel's selected window.
        RealTimeMonitor panel;
        panel.splitScreen(4);
        panel.setSelectedWnd(2);
        playLive(*panel.screen(), 2, 7, 5);
        // Sent by the panel and not by the grid, so it tests the link between them and the choice
        // of window 2 by selection.
        emit panel.showPTZ(true);
        QVERIFY(panel.windowAt(2)->isPtzOpen());
        emit panel.showPTZ(false);
        QVERIFY(!panel.windowAt(2)->isPtzOpen());
    }

    // Talk-back exists once for the grid. Opening it sends the request and a volume of 100 for the
    // channel, but it counts as open only after the notice for device 7, channel 1.
    void talkbackOnlyOne()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        SingleScreen *a = playLive(g, 1, 7, 1);
        SingleScreen *b = playLive(g, 2, 8, 1);
        g.BindScreenCtrlBar(1);
        g.talkbackSlot();
        QCOMPARE(bridge.callsOf("701"), QStringList(QStringLiteral("701 7 1 1")));
        QCOMPARE(bridge.callsOf("setVolume"), QStringList(QStringLiteral("setVolume 7 1 0 100")));
        notify(g, LogicCode::StartTalk, 0, 7, 1, 1);
        QVERIFY(g.isTalkbackOpen());
        QVERIFY(a->isTalkback());

        g.BindScreenCtrlBar(2);
        // Both ways of asking are refused without a second 701. Each has its own message text, and
        // they differ in the spaces, so they are compared separately and exactly.
        g.talkbackSlot();
        g.talkBackSlot(true, 2);
        QCOMPARE(bridge.callsOf("701").size(), 1);
        QCOMPARE(bridge.messages,
                 QStringList({QStringLiteral("The Talkback is already open, can't turn on the talk,Please "
                                             "shut off the original voice intercom!"),
                              QStringLiteral("The Talkback is already open, can't turn on the talk,")
                                  + QString(27, QLatin1Char(' '))
                                  + QStringLiteral("Please shut off the original voice intercom!")}));
        // The bar is bound to window 2, which is not talking, so its button must not stay pressed
        // after the refusal.
        QVERIFY(!g.ctrlBar()->talkOn());
        // Sound is refused while talking.
        g.volumeCtrlSlot(true, 2);
        QCOMPARE(bridge.messages.last(), QStringLiteral("The Talkback is already open, can't turn on the audio!"));

        // A refused open for another channel leaves the running talk-back alone.
        notify(g, LogicCode::StartTalk, 0, 8, 1, 0);
        // The failed answer is for device 8. Clearing the state on any failure would end the
        // conversation running with device 7.
        QVERIFY(g.isTalkbackOpen());
        QVERIFY(a->isTalkback());
        QVERIFY(!b->isTalkback());
        notify(g, LogicCode::StopTalk, 0, 7, 1, 1);
        QVERIFY(!g.isTalkbackOpen());
        QVERIFY(!a->isTalkback());
    }

    // Sound belongs to a channel, not to a window. Windows 1 and 2 show the same channel and
    // stream, so they change together, while window 3 shows another device.
    void sliderDrivesSoundOfChannel()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        SingleScreen *a = playLive(g, 1, 7, 1, 1);
        SingleScreen *twin = playLive(g, 2, 7, 1, 1);
        SingleScreen *other = playLive(g, 3, 8, 1);
        g.BindScreenCtrlBar(1);
        VolumeSlider *slider = g.volumeSlider();
        slider->setValue(30);  // not armed: the operator did not open it
        QVERIFY(bridge.callsOf("openSound").isEmpty());
        // Opening the slider arms it. Before that a change of value, as at 30 above, must not
        // switch on sound.
        g.volumeCtrlSlot(true, 1);
        QVERIFY(!slider->isHidden());
        // The first value above 0 opens the sound for device 7, channel 1, stream 1 and sets the
        // volume to 50.
        slider->setValue(50);
        QCOMPARE(bridge.callsOf("openSound"), QStringList(QStringLiteral("openSound 7 1 1")));
        QCOMPARE(bridge.callsOf("setVolume"), QStringList(QStringLiteral("setVolume 7 1 1 50")));
        QVERIFY(a->isAudioOn() && twin->isAudioOn() && !other->isAudioOn());
        QVERIFY(g.ctrlBar()->soundPictureOn());
        // Going to 0 closes the sound and clears the flag on both windows of the channel.
        slider->setValue(0);
        QCOMPARE(bridge.callsOf("closeSound").size(), 1);
        QVERIFY(!a->isAudioOn() && !twin->isAudioOn());

        // Another channel's sound survives this window's slider going to 0.
        bridge.sound.open = true;
        // Describes the current output as belonging to device 8, so the next change must close it
        // before window 1 can be heard.
        bridge.sound.kind = 1;
        bridge.sound.deviceId = 8;
        bridge.sound.channel = 1;
        other->setAudioOn(true);
        slider->setValue(20);
        QCOMPARE(bridge.callsOf("closeSound").size(), 2);  // the other output made way
        other->setAudioOn(true);
        // Gives the output back to device 8. Window 1 then goes to 0 without owning the sound, so
        // no further close is sent.
        bridge.sound.deviceId = 8;
        slider->setValue(0);
        QCOMPARE(bridge.callsOf("closeSound").size(), 2);
        QVERIFY(other->isAudioOn());
    }

    // On the playback page the hover bar's sound is the playback's, by handle.
    void playbackSoundGoesByHandle()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        SingleScreen *w = playLive(g, 1, 7, 1, 1);
        g.setPlaybackMode(true);
        g.BindScreenCtrlBar(1);
        g.volumeCtrlSlot(true, 1);
        g.volumeSlider()->setValue(40);
        const int hwnd = w->videoHandle();
        // In playback mode the commands carry the surface handle in place of device, channel and
        // stream, and the live sound calls are not used at all.
        QCOMPARE(bridge.callsOf("openPlaySound"), QStringList(QStringLiteral("openPlaySound %1").arg(hwnd)));
        QCOMPARE(bridge.callsOf("setPlayVolume"), QStringList(QStringLiteral("setPlayVolume %1 40").arg(hwnd)));
        QVERIFY(bridge.callsOf("openSound").isEmpty());
        QVERIFY(bridge.callsOf("setVolume").isEmpty());
        // Reopened, the slider shows the playback's own volume.
        g.volumeCtrlSlot(true, 1);
        g.volumeCtrlSlot(true, 1);
        QCOMPARE(g.volumeSlider()->value(), 40);
    }

    // Follows one window from live to replay and back. The capture command changes with the state:
    // 208 while live, 517 while replaying.
    void instantReplayAndBack()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        SingleScreen *w = playLive(g, 1, 7, 2, 1);
        const int hwnd = w->videoHandle();
        g.BindScreenCtrlBar(1);
        g.captureSlot();
        QCOMPARE(bridge.callsOf("208"), QStringList(QStringLiteral("208 2 1 %1 7").arg(hwnd)));
        replay(g, bridge, 1);
        QCOMPARE(bridge.callsOf("503"), QStringList(QStringLiteral("503 %1 2 7 1").arg(hwnd)));
        QVERIFY(w->isReplaying());
        QCOMPARE(w->videoState(), 2);
        SingleCtrlBar *bar = g.ctrlBar();
        QVERIFY(bar->replayOn());
        g.showBarSet(1);
        // PTZ makes no sense on recorded video, so its button goes, while the replay button stays
        // as the way back.
        QVERIFY(bar->button(SingleCtrlBar::Ptz)->isHidden());
        QVERIFY(!bar->button(SingleCtrlBar::Replay)->isHidden());
        g.screenShortSlot(1);
        QCOMPARE(bridge.callsOf("517"), QStringList(QStringLiteral("517 7 2 %1 1").arg(hwnd)));

        // Second click: the replay is this window's own, so it ends and live returns.
        LiveBridge::ChannelState cs;
        // The slot asks the bridge about the channel before ending a replay, so the fake has to
        // report playback under the same device, channel and stream.
        cs.playback = true;
        bridge.channels[FakeLiveBridge::channelKey(7, 2, 1)] = cs;
        bridge.playInfo[1][0] = 1;
        const int startsBefore = bridge.starts.size();
        g.playbackSlot(false, 1);
        QCOMPARE(bridge.callsOf("505"), QStringList(QStringLiteral("505 7 2 %1 1").arg(hwnd)));
        // Exactly one new start, with the channel and stream from before the replay: the window
        // must remember them meanwhile.
        QCOMPARE(bridge.starts.size(), startsBefore + 1);
        QCOMPARE(bridge.starts.last().streamType, 1);
        QCOMPARE(bridge.starts.last().channel, 2);
        QVERIFY(w->isLivePlaying() && !w->isReplaying());
        notify(g, LogicCode::StartRealPlay, hwnd, 7, 2, 1);
        g.showBarSet(1);
        for (int b = 0; b < SingleCtrlBar::ButtonCount; ++b)
            QVERIFY(!bar->button(SingleCtrlBar::Button(b))->isHidden());
    }

    void fluxTextForms()
    {
        // 196672 B/s = 1536.5 Kb/s
        QCOMPARE(FluxText::make(0, 196672, 1920, 1080, false), QStringLiteral("Main: 1536Kb/s ( 1920*1080 )"));
        QCOMPARE(FluxText::make(1, 196672, 704, 576, true), QStringLiteral("Sub: 1536.5Kb/s ( 704*576 )"));
        // Stream 2 has no label, so the text is empty.
        QCOMPARE(FluxText::make(2, 196672, 704, 576, true), QString());

        FakeLiveBridge bridge;
        bridge.videoW = 1920;
        bridge.videoH = 1080;
        RealTimeScreen g;
        g.setMonitorMode(1);
        g.resize(800, 600);
        g.applySplitCount(4);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        SingleScreen *w = playLive(g, 1, 7, 2, 0);
        w->setRecording(true);
        bridge.byteRate[w->videoHandle()] = 196672;
        g.BindScreenCtrlBar(1);
        g.onSlotShowFlux(1);
        QLabel *flux = g.fluxLabel();
        QVERIFY(!flux->isHidden());
        QCOMPARE(flux->text(), QStringLiteral("Main: 1536Kb/s ( 1920*1080 )"));
        // The label lies over the top left corner of the bound window.
        QCOMPARE(flux->pos(), w->pos());
        g.onSlotShowFlux(0);
        QVERIFY(flux->isHidden());

        // Switches stream 0 to 1. The text is renewed even though the label is hidden, so it is
        // right when next shown, and it stays hidden.
        g.switchStreamSlot();
        QCOMPARE(bridge.starts.last().streamType, 1);
        QCOMPARE(flux->text(), QStringLiteral("Sub: 1536.5Kb/s ( 1920*1080 )"));
        QVERIFY(flux->isHidden());
        // Only the video was re-opened.
        QVERIFY(w->isRecording());
        // 207 is the command that stops a recording, so its absence shows that the switch did not
        // go through a full close.
        QVERIFY(bridge.callsOf("207").isEmpty());
    }

    // The slot only sends the request, and the notice changes the state. It comes without a
    // handle, so both windows showing device 7, channel 2 are updated.
    void recordFollowsNotices()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.applySplitCount(4);
        SingleScreen *a = playLive(g, 1, 7, 2);
        SingleScreen *b = playLive(g, 2, 7, 2);
        g.BindScreenCtrlBar(1);
        g.recordSlot();
        QCOMPARE(bridge.callsOf("206"), QStringList(QStringLiteral("206 2 0 7")));
        QVERIFY(!a->isRecording());  // the answer sets it
        notify(g, LogicCode::StartLocalRecord, 0, 7, 2, 1);
        QVERIFY(a->isRecording() && b->isRecording());
        QVERIFY(g.ctrlBar()->recordOn());
        LiveBridge::ChannelState cs;
        cs.recording = true;
        // The slot chooses between start and stop by the channel state in the bridge. Without this
        // entry the second call would send 206 again.
        bridge.channels[FakeLiveBridge::channelKey(7, 2, 0)] = cs;
        g.recordSlot();
        QCOMPARE(bridge.callsOf("207"), QStringList(QStringLiteral("207 2 0 7")));
        notify(g, LogicCode::StopLocalRecord, 0, 7, 2, 1);
        QVERIFY(!a->isRecording() && !b->isRecording());
        QVERIFY(!g.ctrlBar()->recordOn());
    }
};

// Menus, labels and buttons need a full QApplication, so the variant without a GUI would not do
// here.
QTEST_MAIN(TestWindowActions)
#include "tst_WindowActions.moc"
