// The video panel's and control bar's decisions, driven without a window.
#include "CtrlBarLayout.h"
#include "LogicMdlCodes.h"
#include "FullScreenChoreography.h"
#include "PanelRules.h"
#include "PlaybackStateMachine.h"
#include "ViewSaveBuilder.h"

#include <QtTest>

using PSM = PlaybackStateMachine;
using FS = FullScreenChoreography;
// Lets QVariant hold these enums, which addColumn and QFETCH need in the playAfter table.
Q_DECLARE_METATYPE(PSM::Button)
Q_DECLARE_METATYPE(PSM::Signal)

class tst_PanelLogic : public QObject
{
    Q_OBJECT
private slots:
    void liveLayout();
    void playbackLayout_data();
    void playbackLayout();
    void playbackFullScreenLayout();
    void playAfter_data();
    void playAfter();
    void ownerStateKeepsPlayingFlag();
    void speedOnlyWhilePlaying();
    void stopResetsEverything();
    void rateSteps();
    void channelStatesPerGroup();
    void ratioEntries();
    void ratioBoxNotices();
    void pollingRoutes();
    void fullScreenSequences();
    void proposedNames();
    void nameChecks_data();
    void nameChecks();
    void savedRecords();
};

void tst_PanelLogic::liveLayout()
{
    // Only the width is set, so this covers the default look, outside full screen.
    CtrlBarLayout::Input in;
    in.width = 800;
    const auto r = CtrlBarLayout::compute(in);
    // The right-hand buttons are placed from the right edge in steps of 35: 800 - 30 = 770, then
    // 735 and 700.
    QCOMPARE(r.fullScreenButton, QRect(770, 10, 17, 17));
    QCOMPARE(r.pollingButton.x(), 735);
    QCOMPARE(r.saveButton.x(), 700);
    QCOMPARE(r.ratioCombo.topLeft(), QPoint(585, 8));
    QCOMPARE(r.areaCombo.topLeft(), QPoint(100, 8));
    // The panel is centred: (800 - 288) / 2 = 256.
    QCOMPARE(r.splitPanel, QRect(256, 5, 288, 30));
    QCOMPARE(r.splitButtons.size(), 10);
    QCOMPARE(r.splitButtons[0].topLeft(), QPoint(268, 10));
    // Buttons start 12 inside the panel (256 + 12 = 268) and follow every 27 pixels, so the tenth
    // is at 511.
    QCOMPARE(r.splitButtons[9].topLeft(), QPoint(268 + 9 * 27, 10));
    QVERIFY(!r.splitButtonShown.contains(false));
    QCOMPARE(CtrlBarLayout::splitCounts().at(5), 16);
}

void tst_PanelLogic::playbackLayout_data()
{
    QTest::addColumn<int>("localFile");
    // The local file panel is 55 narrower, which is exactly the distance from one button to the
    // next.
    QTest::addColumn<int>("panelWidth");
    QTest::newRow("device recordings") << 0 << 209;
    QTest::newRow("local files") << 1 << 154;
}

void tst_PanelLogic::playbackLayout()
{
    QFETCH(int, localFile);
    QFETCH(int, panelWidth);
    CtrlBarLayout::Input in;
    in.width = 1000;
    in.look = CtrlBarLayout::Playback;
    in.localFile = localFile;
    const auto r = CtrlBarLayout::compute(in);
    // Integer division decides the odd pixel: (1000 - 209) / 2 gives 395, and the narrower panel
    // starts at 423.
    QCOMPARE(r.playPanel, QRect((1000 - panelWidth) / 2, 5, panelWidth, 30));
    QCOMPARE(r.stopButton.x(), r.playPanel.x() + 12);
    // Each button is 20 wide with a gap of 35. For device recordings that puts stop at 407, play
    // at 462 and fast forward at 517.
    QCOMPARE(r.playButton.x(), r.stopButton.x() + 20 + 35);
    QCOMPARE(r.fastForwardButton.x(), r.playButton.x() + 55);
    QCOMPARE(r.speedPanel.x(), r.playPanel.x() + panelWidth + 12);
    // The 112 pixels are two buttons of 16, a label of 32 and four gaps of 12: one at each end and
    // one on either side of the label.
    QCOMPARE(r.speedPanel.width(), 32 + 32 + 48);
    QCOMPARE(r.rateLabel.x(), r.slowerButton.x() + 16 + 12);
    QCOMPARE(r.fasterButton.x(), r.rateLabel.x() + 32 + 12);
    // In this look the popup button stands in for the row of split buttons, so the two must not be
    // shown together.
    QVERIFY(!r.splitButtonShown.contains(true));
    QVERIFY(r.popupShown);
    // Same offsets from the right edge as the live bar's second and third buttons: 1000 - 65 and
    // 1000 - 100.
    QCOMPARE(r.popupButton.x(), 935);
    QCOMPARE(r.stopAllButton.x(), 900);
    QVERIFY(r.speedPanelShown);
    // The rest of the input is kept, so the mode alone must be what hides the speed panel.
    in.controlsMode = 1;
    QVERIFY(!CtrlBarLayout::compute(in).speedPanelShown);
}

void tst_PanelLogic::playbackFullScreenLayout()
{
    CtrlBarLayout::Input in;
    in.width = 800;
    in.look = CtrlBarLayout::Playback;
    in.fullScreen = true;
    const auto r = CtrlBarLayout::compute(in);
    QCOMPARE(r.fullScreenButton.size(), QSize(20, 16));
    // The play panel ends at the centre instead of straddling it, which leaves the right half free
    // for the split panel. The + 1 is needed because QRect::right() is the last pixel inside.
    QCOMPARE(r.playPanel.right() + 1, 400); // right edge on the centre
    // Starts at 592 and ends ten pixels short of 770.
    QCOMPARE(r.splitPanel, QRect(770 - 10 - 168, 5, 168, 30));
    QCOMPARE(r.splitButtonShown.count(true), 6);
    QVERIFY(!r.splitButtonShown[2]); // six windows
    QCOMPARE(r.splitButtons[0].x(), r.splitPanel.x() + 9);
    // Hidden buttons leave no gap. Entry 4 is the third one shown, so it sits two steps after the
    // first: 592 + 9 + 54 = 655.
    QCOMPARE(r.splitButtons[4].x(), r.splitPanel.x() + 9 + 27 * 2); // nine after 1, 4
    QVERIFY(!r.popupShown);
    QCOMPARE(r.stopAllButton.right() + 1, r.splitPanel.x());
}

void tst_PanelLogic::playAfter_data()
{
    QTest::addColumn<PSM::Button>("before");
    QTest::addColumn<PSM::Signal>("expected");
    // Play has no fixed meaning; the click before it decides. After fast forward it returns to
    // normal speed, after a pause it sends the pause signal once more, and only after a stop does
    // it start afresh.
    QTest::newRow("fast forward") << PSM::FastForward << PSM::PlaybackNormal;
    QTest::newRow("pause") << PSM::Pause << PSM::PausePlayback;
    QTest::newRow("stop") << PSM::Stop << PSM::StartPlayback;
}

void tst_PanelLogic::playAfter()
{
    QFETCH(PSM::Button, before);
    QFETCH(PSM::Signal, expected);
    PSM m;
    m.click(before);
    const auto o = m.click(PSM::Play);
    QCOMPARE(o.signal, expected);
    QVERIFY(o.swap);
    // Whatever came before, Play must end in the same state, with the paused and stepping flags
    // cleared.
    QVERIFY(m.isPlaying());
    QVERIFY(!m.isPaused());
    QVERIFY(!m.isStepping());
}

void tst_PanelLogic::ownerStateKeepsPlayingFlag()
{
    PSM m;
    // With this state the next Play answers as it does after a Pause click.
    m.setButtonState(false, true, false);
    // While the owner's mark is set, Play still sends its signal and clears the pause, but does
    // not set the playing flag itself.
    m.markOwnerState();
    QCOMPARE(m.click(PSM::Play).signal, PSM::PausePlayback);
    QVERIFY(!m.isPlaying()); // the owner decides
    QVERIFY(!m.isPaused());
    // A Pause click drops the owner's mark, so the Play after it sets the flag again.
    m.click(PSM::Pause);
    QVERIFY(!m.ownerState());
    m.click(PSM::Play);
    QVERIFY(m.isPlaying());
}

void tst_PanelLogic::speedOnlyWhilePlaying()
{
    PSM m;
    // A new machine is not playing, so the speed buttons must stay silent.
    QCOMPARE(m.click(PSM::Faster).signal, PSM::NoSignal);
    QCOMPARE(m.click(PSM::Slower).signal, PSM::NoSignal);
    m.click(PSM::Play);
    QCOMPARE(m.click(PSM::Faster).signal, PSM::SpeedAdd);
    QCOMPARE(m.click(PSM::Slower).signal, PSM::SpeedSub);
    // Stop all sends its signal but leaves this machine's own state alone, hence the playing check
    // that follows.
    QCOMPARE(m.click(PSM::StopAll).signal, PSM::StopAllPlayback);
    QVERIFY(m.isPlaying());
    QCOMPARE(m.click(PSM::SplitPopup).signal, PSM::NoSignal);
}

void tst_PanelLogic::stopResetsEverything()
{
    PSM m;
    // Flags and the owner's mark are set first; on a new machine the checks after Stop would pass
    // without any reset.
    m.setButtonState(true, false, true);
    m.markOwnerState();
    const auto o = m.click(PSM::Stop);
    QCOMPARE(o.signal, PSM::StopPlayback);
    // Stop asks for the rate display to be reset but for no swap, while Play asks for a swap.
    QVERIFY(o.resetRate);
    QVERIFY(!o.swap);
    QVERIFY(!m.isPlaying() && !m.isStepping() && !m.isPaused() && !m.ownerState());
    QVERIFY(m.click(PSM::FastForward).resetRate);
    QCOMPARE(m.click(PSM::Synchro).signal, PSM::SynchroPlayback);
    QVERIFY(m.isPlaying());
}

void tst_PanelLogic::rateSteps()
{
    // 25 is normal speed. Below it each step halves with the remainder dropped (12, 6, 3, 1), and
    // above it each step adds 25, so 125 is step 4. Zero and negative rates count as normal.
    const QList<QPair<int, int>> table{{1, -4}, {3, -3}, {6, -2}, {12, -1}, {25, 0}, {50, 1},
                                       {75, 2}, {100, 3}, {125, 4}, {0, 0}, {-5, 0}};
    for (const auto &p : table)
        QCOMPARE(PSM::rateStep(p.first), p.second);
}

void tst_PanelLogic::channelStatesPerGroup()
{
    PanelRules::WindowState a, b, c, closed;
    a.videoState = 2;
    a.data.deviceId = 7;
    a.data.channel = 3;
    a.data.groupId = 2;
    a.recording = true;
    a.talkback = true;
    a.playing = true;
    // Copying first means each window differs from the first only in the fields assigned after it.
    b = a;
    b.videoState = 1;
    b.data.groupId = 5;
    b.recording = b.talkback = b.playing = false;
    c = a;
    c.data.channel = 4; // another channel
    c.data.groupId = 9;
    closed = a;
    closed.videoState = 0;
    closed.data.groupId = 11;
    // A group no window mentions. Its entry must survive, since the call adds to the map and does
    // not rebuild it.
    QMap<int, E_CHANNEL_STATE> map;
    map[40] = CHANNEL_STATE_OFFLINE;
    // Group 2 records, talks and plays at once, and recording wins. Group 5 is open with nothing
    // going on, so it is merely online. Group 9 shows another channel and group 11 is closed, so
    // neither gets an entry.
    PanelRules::channelStates({a, b, c, closed}, 7, 3, map);
    QCOMPARE(map.value(2), CHANNEL_STATE_RECORD);
    QCOMPARE(map.value(5), CHANNEL_STATE_ONLINE);
    QVERIFY(!map.contains(9));
    QVERIFY(!map.contains(11));
    QCOMPARE(map.value(40), CHANNEL_STATE_OFFLINE);

    // One group shown twice: the later window decides.
    PanelRules::WindowState talk = a, play = a;
    // This window still talks and plays, so its result also shows that talkback outranks playing
    // within one window.
    talk.recording = false;
    play.recording = play.talkback = false;
    map.clear();
    PanelRules::channelStates({talk, play}, 7, 3, map);
    QCOMPARE(map.value(2), CHANNEL_STATE_PLAY);
    PanelRules::channelStates({play, talk}, 7, 3, map);
    QCOMPARE(map.value(2), CHANNEL_STATE_TALK);
}

void tst_PanelLogic::ratioEntries()
{
    QCOMPARE(PanelRules::ratioText(0), QStringLiteral("01:01"));
    QCOMPARE(PanelRules::ratioText(3), QStringLiteral("04:03"));
    // Valid entries run from 0 to 3; on either side the text is empty.
    QCOMPARE(PanelRules::ratioText(4), QString());
    QCOMPARE(PanelRules::ratioText(-1), QString());
    QCOMPARE(PanelRules::ratioEntry(QStringLiteral("16:09"), 0), 2);
    QCOMPARE(PanelRules::ratioEntry(QStringLiteral("00:00"), 3), 1);
    // A text that matches no entry returns the second argument, here 3. The known texts above
    // ignore it.
    QCOMPARE(PanelRules::ratioEntry(QStringLiteral("5:4"), 3), 3);
}

void tst_PanelLogic::ratioBoxNotices()
{
    QCOMPARE(PanelRules::ratioBoxAfterNotice(LogicCode::StartRealPlay, 1, 9, 9), 1);
    QCOMPARE(PanelRules::ratioBoxAfterNotice(LogicCode::StartRealPlay, 0, 9, 9), 0);
    // A start notice with a negative value selects entry 0.
    QCOMPARE(PanelRules::ratioBoxAfterNotice(LogicCode::StartPlayback, -3, 9, 9), 0);
    QCOMPARE(PanelRules::ratioBoxAfterNotice(LogicCode::StopRealPlay, 1, 9, 9), 1);
    // A stop notice carrying 0 gives -1, no entry to select, although a start notice with the same
    // value gives 0.
    QCOMPARE(PanelRules::ratioBoxAfterNotice(LogicCode::StopPlayback, 0, 9, 9), -1);
    // The last two numbers must match for a notice to count; 8 against 9 is ignored.
    QCOMPARE(PanelRules::ratioBoxAfterNotice(LogicCode::StartRealPlay, 1, 8, 9), -1);
    QCOMPARE(PanelRules::ratioBoxAfterNotice(LogicCode::StartLocalRecord, 1, 9, 9), -1);
}

void tst_PanelLogic::pollingRoutes()
{
    using R = PanelRules;
    // Either of the first two flags sends polling to the grid, whatever the others say.
    QCOMPARE(R::pollingRoute(true, false, false, false, true), R::PollingGrid);
    QCOMPARE(R::pollingRoute(false, true, true, true, false), R::PollingGrid);
    QCOMPARE(R::pollingRoute(false, false, false, false, true), R::PollingNothing);
    // The fifth flag blocks the TV wall route that the third one opens, unless the fourth is set
    // as well, as in the last case.
    QCOMPARE(R::pollingRoute(false, false, true, false, true), R::PollingNothing);
    QCOMPARE(R::pollingRoute(false, false, true, false, false), R::PollingTvWall);
    QCOMPARE(R::pollingRoute(false, false, true, true, true), R::PollingTvWall);
}

void tst_PanelLogic::fullScreenSequences()
{
    // The order matters: Qt shows only top-level widgets full screen, so the grid has to leave the
    // stack before it can enter full screen.
    const QList<FS::Step> enter{FS::HideHolder, FS::TakeGridOutOfStack, FS::GridEnterFullScreen,
                                FS::BarEnterFullScreen, FS::GridReleaseKeyboard};
    // Not the entering list reversed: the grid goes back into the stack first, and the holder is
    // shown only once grid and bar have left full screen.
    const QList<FS::Step> leave{FS::PutGridIntoStack, FS::GridLeaveFullScreen, FS::BarLeaveFullScreen,
                                FS::ShowHolder, FS::GridReleaseKeyboard};
    QCOMPARE(FS::toggle(false), enter);
    QCOMPARE(FS::toggle(true), leave);
    QCOMPARE(FS::leave(true), leave);
    QVERIFY(FS::leave(false).isEmpty()); // Esc while not full screen
    QVERIFY(FS::showBar(true, false).isEmpty());
    // Releasing the keyboard goes with showing the bar, and grabbing it with hiding the bar. The
    // extra parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(FS::showBar(false, false), (QList<FS::Step>{FS::ShowBar, FS::GridReleaseKeyboard}));
    QVERIFY(FS::showBar(false, true).isEmpty());
    QCOMPARE(FS::hideBar(true), (QList<FS::Step>{FS::HideBar, FS::GridGrabKeyboard}));
    QVERIFY(FS::hideBar(false).isEmpty());
}

void tst_PanelLogic::proposedNames()
{
    // The number is one more than the id passed in, padded to five digits. Longer numbers are not
    // cut, as the last case shows.
    QCOMPARE(ViewSaveBuilder::proposedName(QStringLiteral("View Plan_"), 12), QStringLiteral("View Plan_00013"));
    QCOMPARE(ViewSaveBuilder::proposedName(QStringLiteral("View Plan_"), 0), QStringLiteral("View Plan_00001"));
    QCOMPARE(ViewSaveBuilder::proposedName(QStringLiteral("V"), 123456), QStringLiteral("V123457"));
}

void tst_PanelLogic::nameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<int>("expected");
    // All three reasons to refuse apply in this row, so it fixes which is reported first. The next
    // row does the same for a repeated name against nothing playing.
    QTest::newRow("empty first") << QString() << true << false << int(ViewSaveBuilder::NameEmpty);
    QTest::newRow("repeated before unbound") << "a" << true << false << int(ViewSaveBuilder::NameRepeated);
    QTest::newRow("nothing plays") << "a" << false << false << int(ViewSaveBuilder::NothingBound);
    // The name is not trimmed, so blanks alone are accepted.
    QTest::newRow("spaces are a name") << "   " << false << true << int(ViewSaveBuilder::NameOk);
}

void tst_PanelLogic::nameChecks()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, plays);
    QFETCH(int, expected);
    const auto c = ViewSaveBuilder::checkName(name, exists, plays);
    QCOMPARE(int(c), expected);
    // Comparing the two conditions covers both directions: every refusal has a text, and an
    // accepted name has none.
    QCOMPARE(QByteArray(ViewSaveBuilder::refusalText(c)).isEmpty(), c == ViewSaveBuilder::NameOk);
}

void tst_PanelLogic::savedRecords()
{
    QList<ViewSaveBuilder::WindowEntry> w;
    // Window indexes start at 1, and each field is derived from the index in its own way, so
    // window 2 can be recognised by device 102, channel 2 and group 20.
    for (int i = 1; i <= 6; ++i) {
        ViewSaveBuilder::WindowEntry e;
        e.index = i;
        e.playing = (i == 2 || i == 4 || i == 6);
        e.data.deviceId = 100 + i;
        e.data.channel = i;
        e.data.groupId = 10 * i;
        e.data.streamType = i % 2;
        w.append(e);
    }
    QVERIFY(ViewSaveBuilder::anyPlaying(w, 4));
    // With a limit of 1 only window 1 counts, and it is idle.
    QVERIFY(!ViewSaveBuilder::anyPlaying(w, 1));
    // Window 6 plays but lies outside a four-window split.
    const auto binds = ViewSaveBuilder::buildBindings(13, w, 4);
    QCOMPARE(binds.size(), 2);
    QCOMPARE(binds[0].wndIndex, 2);
    QCOMPARE(binds[0].deviceId, 102);
    QCOMPARE(binds[0].planViewId, 13);
    QCOMPARE(binds[0].groupid, 20);
    QCOMPARE(binds[0].waynum, 2);
    // Taken from the stream type, which is 2 % 2 = 0 for this window.
    QCOMPARE(binds[0].frameType, 0);
    QCOMPARE(binds[0].playTime, 20);
    QCOMPARE(binds[1].wndIndex, 4);

    const PlanViewDBInfo v = ViewSaveBuilder::buildView(QStringLiteral("x"), 13, 4, 0);
    QCOMPARE(v.id, 0);
    QCOMPARE(v.planviewId, 13);
    QCOMPARE(v.wndNum, 4);
    QCOMPARE(v.switchFlag, 0);
    QCOMPARE(v.cuspid, 0);
    QCOMPARE(v.tvSN, 0);
    // The last argument ends up in cuspid, which was 0 for the view above.
    QCOMPARE(ViewSaveBuilder::buildView(QStringLiteral("x"), 1, 9, 9).cuspid, 9);
}

// Creates no GUI application, which is enough for plain rules and QRect arithmetic. A test that
// builds a widget belongs in a program using QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_PanelLogic)
#include "tst_PanelLogic.moc"
