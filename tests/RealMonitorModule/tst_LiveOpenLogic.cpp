/*
 * Puts the decision rules behind live windows through fixed inputs and compares the decisions they
 * return, with no window or server involved. The rules cover settling open answers, choosing a
 * stream, planning a group drop, deciding what a close may stop, and the menu, sound, talk-back
 * and PTZ state. Each test builds its own objects, so the tests do not depend on each other, but
 * within a test the steps often build on the state left by the step before. Window states are 0
 * for closed, 1 for pending and 2 for playing.
 */
#include "CCommonLiveBridge.h"
#include "FluxText.h"
#include "GroupDropPlan.h"
#include "InstantReplayRecord.h"
#include "LiveCloseRules.h"
#include "LiveMenuModel.h"
#include "LiveOpenTracker.h"
#include "LiveSoundRules.h"
#include "OpenStreamRule.h"
#include "PtzPressTracker.h"
#include "TalkbackSession.h"

#include <QSet>
#include <QtTest>

#include <cstring>

using W = LiveOpenTracker::Window;

// Qt Test runs the private slots as tests; a slot ending in _data is not a test itself but
// supplies the rows for the slot of the same name without the suffix.
class TestLiveOpenLogic : public QObject
{
    Q_OBJECT
private slots:
    void openAnswerMovesPendingWindow()
    {
        // Handle 7 asks for device 12, channel 2. The W passed with each answer is the window as
        // it stands at that moment, starting with its state, device and channel.
        LiveOpenTracker t;
        t.requestSent(7, LiveOpenTracker::Live, 12, 2);
        // The answer names the pending device and channel and its result is 1, so the window may
        // be marked playing and nothing remains outstanding for the handle.
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 12, 2, 1, W{1, 12, 2, false}),
                 LiveOpenTracker::MarkPlaying);
        QCOMPARE(t.outstanding(7), 0);
        t.requestSent(7, LiveOpenTracker::Live, 12, 2);
        // Same request, but result 0: the window is still waiting for exactly this open, so it has
        // to be closed on this side.
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 12, 2, 0, W{1, 12, 2, false}),
                 LiveOpenTracker::CloseLocally);
        // A pending window (1) refuses a new channel, while a closed (0) or a playing one (2)
        // takes it.
        QVERIFY(LiveOpenTracker::acceptsNewChannel(0));
        QVERIFY(!LiveOpenTracker::acceptsNewChannel(1));
        QVERIFY(LiveOpenTracker::acceptsNewChannel(2));
    }

    // An answer can arrive after the user has closed or reused the window, so the tracker must
    // weigh it against both the requests sent and the window's present content.
    void lateAnswerNeverMarksClosedOrNewerWindow()
    {
        LiveOpenTracker t;
        // Closed while pending: the success that follows asks for a stop.
        t.requestSent(7, LiveOpenTracker::Live, 12, 2);
        // State 0, device 0 and channel -1 are what a closed window reports. The stream was opened
        // after all, hence a stop rather than a plain ignore.
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 12, 2, 1, W{0, 0, -1, false}),
                 LiveOpenTracker::StopStale);
        // A failure for a closed window does nothing.
        t.requestSent(7, LiveOpenTracker::Live, 12, 2);
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 12, 2, 0, W{0, 0, -1, false}),
                 LiveOpenTracker::Ignore);

        // Re-opened with the same channel before the first answer: only the
        // second answer counts.
        t.requestSent(7, LiveOpenTracker::Live, 12, 2);
        t.requestSent(7, LiveOpenTracker::Live, 12, 2);
        // The result is 1 and the window matches, yet this answer belongs to the first of two
        // identical requests. Taking it would mark the window playing before the second open is
        // settled, and the failure that follows would come as a surprise.
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 12, 2, 1, W{1, 12, 2, false}),
                 LiveOpenTracker::Ignore);
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 12, 2, 0, W{1, 12, 2, false}),
                 LiveOpenTracker::CloseLocally);

        // Re-opened with another channel: the old answer is ignored whatever it says.
        t.requestSent(7, LiveOpenTracker::Live, 12, 2);
        t.requestSent(7, LiveOpenTracker::Live, 30, 1);
        // The failure names 12/2 while the window now waits for 30/1. Acting on it would close a
        // window whose own open is still under way and, two lines on, succeeds.
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 12, 2, 0, W{1, 30, 1, false}),
                 LiveOpenTracker::Ignore);
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 30, 1, 1, W{1, 30, 1, false}),
                 LiveOpenTracker::MarkPlaying);

        // A replay answer does not settle a live open of the same handle.
        t.requestSent(7, LiveOpenTracker::Replay, 12, 2);
        t.requestSent(7, LiveOpenTracker::Live, 12, 2);
        // Handle, device and channel are the same in both requests, so the kind is the one thing
        // that tells the two answers apart.
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Replay, 12, 2, 1, W{1, 12, 2, false}),
                 LiveOpenTracker::Ignore);
        QCOMPARE(t.answerArrived(7, LiveOpenTracker::Live, 12, 2, 1, W{1, 12, 2, false}),
                 LiveOpenTracker::MarkPlaying);
    }

    // With no request on record for the handle, the window alone decides: it must be pending and
    // must hold the device and channel the answer names.
    void untrackedAnswerJudgedByWindow()
    {
        LiveOpenTracker t;
        QCOMPARE(t.answerArrived(9, LiveOpenTracker::Live, 5, 1, 1, W{1, 5, 1, false}),
                 LiveOpenTracker::MarkPlaying);
        // State 2 means the window plays already, so there is nothing left to mark.
        QCOMPARE(t.answerArrived(9, LiveOpenTracker::Live, 5, 1, 1, W{2, 5, 1, false}),
                 LiveOpenTracker::Ignore);
        // The window waits for device 6, the answer speaks of device 5: no match.
        QCOMPARE(t.answerArrived(9, LiveOpenTracker::Live, 5, 1, 1, W{1, 6, 1, false}),
                 LiveOpenTracker::Ignore);
        // A lost answer does not block the next request for ever.
        t.requestSent(9, LiveOpenTracker::Live, 5, 1);
        t.requestSent(9, LiveOpenTracker::Live, 6, 3);
        // The answer for 5/1 never comes. The answer to the newer request settles the handle as a
        // whole, which is why the count drops to 0 and not to 1.
        QCOMPARE(t.answerArrived(9, LiveOpenTracker::Live, 6, 3, 1, W{1, 6, 3, false}),
                 LiveOpenTracker::MarkPlaying);
        QCOMPARE(t.outstanding(9), 0);
    }

    // Each row gives the way a channel is opened, the number of windows, whether the window is
    // maximised and the stream to expect. The asked stream is 0 throughout, so an expected 1 means
    // the rule overrode the request.
    void streamRule_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("expected");
        // asked stream 0, profile 1
        QTest::newRow("drop 9") << int(OpenStreamRule::Drop) << 9 << false << 1;
        // A single drop keeps the asked stream at 4 windows and loses it at 9; the next row shows
        // that a maximised window gets it back even at 9.
        QTest::newRow("drop 4") << int(OpenStreamRule::Drop) << 4 << false << 0;
        QTest::newRow("drop 9 maximised") << int(OpenStreamRule::Drop) << 9 << true << 0;
        // A group drop takes the other stream at 4 windows already, where a single drop does not.
        QTest::newRow("group 4 profile") << int(OpenStreamRule::GroupDrop) << 4 << false << 1;
        QTest::newRow("group 16") << int(OpenStreamRule::GroupDrop) << 16 << false << 1;
        // An alarm pop-up keeps the asked stream with one window and gives it up with six.
        QTest::newRow("alarm 1") << int(OpenStreamRule::AlarmPopup) << 1 << false << 0;
        QTest::newRow("alarm 6") << int(OpenStreamRule::AlarmPopup) << 6 << false << 1;
        // The right-key path keeps the asked stream even at 64 windows, so the count does not
        // matter there.
        QTest::newRow("right key 64") << int(OpenStreamRule::RightKey) << 64 << false << 0;
    }
    void streamRule()
    {
        // The path travels as an int because the column is declared as int, and is cast back to
        // the enum for the call. QFETCH finds columns by name, so these variables must be spelled
        // like the columns.
        QFETCH(int, path);
        QFETCH(int, count);
        QFETCH(bool, maximised);
        QFETCH(int, expected);
        QCOMPARE(OpenStreamRule::streamFor(OpenStreamRule::Path(path), count, maximised, 0, 1),
                 expected);
        // With the main stream as profile a small split's group drop gets the main stream.
        QCOMPARE(OpenStreamRule::streamFor(OpenStreamRule::GroupDrop, 4, false, 1, 0), 0);
    }

    // The arguments are the window dropped on, the current split, the number of channels and a
    // callback giving each window's state. Windows count from 1.
    void groupDropGrowsFromWindowK()
    {
        // 10 channels on window 2 of 4, window 3 plays: 4 + 10 - 2 = 12 -> 16 windows.
        GroupDropPlan p = GroupDropPlan::make(2, 4, 10, [](int i) { return i == 3 ? 2 : 0; });
        // Windows 2 and 4 can take a channel, so 8 of the 10 need new windows: 4 + 8 = 12, and the
        // next split that holds 12 is 16.
        QCOMPARE(p.channelsKept, 10);
        QCOMPARE(p.splitRequest, 16);
        QList<int> windows;
        for (const auto &a : p.assignments)
            windows << a.first;
        // Window 3 is passed over, so the channels take window 2 and then the nine windows 4 to
        // 12.
        QCOMPARE(windows, (QList<int>{2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // The second value of a pair is the position of the channel in the dropped group, counted
        // from 0; the first is the window.
        QCOMPARE(p.assignments.first().second, 0);
        QCOMPARE(p.assignments.last().second, 9);
    }

    void groupDropCappedAt64()
    {
        // 40 channels on window 1 of 36 where 30 play: 6 are dropped.
        GroupDropPlan p = GroupDropPlan::make(1, 36, 40, [](int i) { return i <= 30 ? 2 : 0; });
        // Windows 31 to 36 are free, so the plan would need 36 + 40 - 6 = 70 windows. That is 6
        // over the limit of 64, which leaves 40 - 6 = 34 channels.
        QCOMPARE(p.channelsKept, 34);
        QCOMPARE(p.splitRequest, 64);
        QCOMPARE(p.assignments.size(), 34);
        QCOMPARE(p.assignments.first().first, 31);
        // The six free windows 31 to 36 take channels 0 to 5, so channel 6 is the first in a
        // window added by the growth.
        QCOMPARE(p.assignments.at(6).first, 37);
        QCOMPARE(p.assignments.last().first, 64);
        // No window playing: 40 channels fill windows 1 to 40 of a 64 split.
        GroupDropPlan q = GroupDropPlan::make(1, 36, 40, [](int) { return 0; });
        // All 36 windows are free here: 36 + 40 - 36 = 40 windows, rounded up to 64, and no
        // channel is lost.
        QCOMPARE(q.splitRequest, 64);
        QCOMPARE(q.assignments.size(), 40);
        QCOMPARE(q.assignments.last().first, 40);
    }

    void groupDropFitsOrSkipsPending()
    {
        // Enough idle windows: no growth; a pending window counts idle but is skipped,
        // so the last channel finds no window.
        GroupDropPlan p = GroupDropPlan::make(2, 4, 3, [](int i) { return i == 3 ? 1 : 0; });
        // Windows 2, 3 and 4 count as room for the three channels, so no new split is asked for,
        // which the plan expresses as 0. Handing out then skips pending window 3, leaving two
        // assignments.
        QCOMPARE(p.splitRequest, 0);
        QCOMPARE(p.assignments.size(), 2);
        QCOMPARE(p.assignments.at(0).first, 2);
        QCOMPARE(p.assignments.at(1).first, 4);
        // Dropping an empty group gives an empty plan.
        QVERIFY(GroupDropPlan::make(1, 4, 0, [](int) { return 0; }).assignments.isEmpty());
        // A pending window has its live flag on already and still counts as pending.
        QCOMPARE(GroupDropPlan::windowState(1, true), 1);
        // The other two states come through as they are: 2 with the live flag on, 0 with it off.
        QCOMPARE(GroupDropPlan::windowState(2, true), 2);
        QCOMPARE(GroupDropPlan::windowState(0, false), 0);
        // A count that is no split size is rounded up to the next one: 5 becomes 6, and 37, one
        // more than the 36 split holds, becomes 64.
        QCOMPARE(GroupDropPlan::splitFor(5), 6);
        QCOMPARE(GroupDropPlan::splitFor(37), 64);
    }

    // A recording belongs to the channel and stream, not to one window, so closing a window may
    // stop it just when no other window still shows that stream.
    void sharedRecordingOnClose()
    {
        LiveCloseRules::Closing w;
        w.deviceId = 3; w.channel = 1; w.streamType = 0; w.hwnd = 5;
        w.recordingFlag = true;
        // Both streams of device 3, channel 1 are being recorded. The closing window shows stream
        // 0, so "other" stands for stream 1.
        w.recordingOnThisStream = true;
        w.recordingOnOtherStream = true;
        const LiveCloseRules::SoundOutput noSound;
        // Another window shows the same channel and stream: recording goes on;
        // nobody shows the sub stream: its recording stops.
        auto r = LiveCloseRules::decide(w, {{3, 1, 0, false}}, false, noSound);
        // The list passed to decide() holds the remaining windows as device, channel, stream and
        // listening flag. Here one of them still shows 3/1 on stream 0.
        QVERIFY(!r.stopRecordThisStream);
        QVERIFY(r.stopRecordOtherStream);
        // The last window of the channel stops both; a window showing the sub stream keeps it.
        r = LiveCloseRules::decide(w, {{3, 1, 1, false}, {3, 2, 0, false}}, false, noSound);
        // The window on 3/2 shows stream 0 as well, but of another channel, so it does not keep
        // this recording alive.
        QVERIFY(r.stopRecordThisStream);
        QVERIFY(!r.stopRecordOtherStream);
        // Plan-edit mode and a window without the recording flag stop nothing.
        r = LiveCloseRules::decide(w, {}, true, noSound);
        // No window remains and both recordings run, so the third argument, true for plan-edit
        // mode, is all that holds the stops back.
        QVERIFY(!r.stopRecordThisStream && !r.stopRecordOtherStream);
        w.recordingFlag = false;
        r = LiveCloseRules::decide(w, {}, false, noSound);
        // Without its own recording flag the window leaves running recordings alone, although
        // nobody else shows the channel.
        QVERIFY(!r.stopRecordThisStream && !r.stopRecordOtherStream);
    }

    void sharedTalkAndSoundOnClose()
    {
        LiveCloseRules::Closing w;
        w.deviceId = 3; w.channel = 1; w.streamType = 0; w.hwnd = 5;
        w.talkbackFlag = true; w.talkingOnThisStream = true; w.audioFlag = true;
        LiveCloseRules::SoundOutput s;
        // The open sound is a live one (kind 1) of the very channel the window shows, and no other
        // window remains, so both talk-back and sound end with it.
        s.open = true; s.kind = 1; s.deviceId = 3; s.channel = 1;
        auto r = LiveCloseRules::decide(w, {}, false, s);
        QVERIFY(r.stopTalk);
        QVERIFY(r.closeSound);
        // Another window of the channel (any stream) keeps talk-back; one that
        // listens keeps the sound.
        r = LiveCloseRules::decide(w, {{3, 1, 1, true}}, false, s);
        // The remaining window shows stream 1 rather than 0. For recording that would not count,
        // but talk-back and sound are shared by the whole channel.
        QVERIFY(!r.stopTalk);
        QVERIFY(!r.closeSound);
        // The sound of another channel is not this window's to close.
        s.channel = 2;
        QVERIFY(!LiveCloseRules::decide(w, {}, false, s).closeSound);
        // A playback sound closes only with the window of its handle.
        s.kind = 2; s.hwnd = 6;
        QVERIFY(!LiveCloseRules::decide(w, {}, false, s).closeSound);
        s.hwnd = 5;
        // The sound still names channel 2 while the window shows channel 1; for a playback sound
        // (kind 2) the matching handle 5 is enough.
        QVERIFY(LiveCloseRules::decide(w, {}, false, s).closeSound);
    }

    // Answers are matched against the session that is running, so an answer about another channel
    // must not change it.
    void talkbackFailedOpenKeepsRunningSession()
    {
        TalkbackSession t;
        QVERIFY(!t.onOpenAnswer(3, 1, 0));
        QVERIFY(!t.isOpen());
        QVERIFY(t.onOpenAnswer(3, 1, 1));
        // Opening 4/2 fails while 3/1 is talking; the failure must not be taken for the end of
        // 3/1.
        QVERIFY(!t.onOpenAnswer(4, 2, 0));
        QVERIFY(t.isOpen());
        // A successful close of 4/2 returns false because the open session is 3/1. The close for
        // 3/1 itself, two lines on, ends it.
        QVERIFY(!t.onCloseAnswer(4, 2, 1));
        QVERIFY(t.isOpen());
        QVERIFY(t.onCloseAnswer(3, 1, 1));
        QVERIFY(!t.isOpen());
    }

    void ptzReleaseAlwaysFollowsPress()
    {
        PtzPressTracker p;
        // The refused press must leave no trace, otherwise the release below would send a stop for
        // a movement that was never started.
        QVERIFY(!p.press({3, 1, 1, 5}, false));  // PTZ closed: nothing sent
        PtzPressTracker::Target t;
        QVERIFY(!p.release(1, &t));
        // The target holds device, channel, command and speed. It is remembered at the press and
        // looked up by command at the release, so the release needs nothing from the window any
        // more.
        QVERIFY(p.press({3, 1, 1, 5}, true));
        // PTZ closed meanwhile: the release still goes to the pressed camera.
        QVERIFY(p.release(1, &t));
        QCOMPARE(t.deviceId, 3);
        QCOMPARE(t.speed, 5);
        QVERIFY(!p.isHeld());
        QVERIFY(p.press({3, 1, 4, 5}, true));
        QVERIFY(p.press({3, 1, 2, 5}, true));
        // Commands 4 and 2 are held at the same time; releaseAll() hands back both targets so that
        // each can be stopped, and empties the tracker.
        QCOMPARE(p.releaseAll().size(), 2);
        QVERIFY(!p.isHeld());
    }

    void fluxText()
    {
        // The rate is worked out as 196672 * 8 / 1024 = 1536.5. With the last argument false the
        // text shows 1536, with true it shows the fraction.
        QCOMPARE(FluxText::make(0, 196672, 1920, 1080, false),
                 QStringLiteral("Main: 1536Kb/s ( 1920*1080 )"));
        QCOMPARE(FluxText::make(1, 196672, 704, 576, true), QStringLiteral("Sub: 1536.5Kb/s ( 704*576 )"));
        // Stream 2 is neither main (0) nor sub (1) and gives no text at all.
        QVERIFY(FluxText::make(2, 1000, 1, 1, false).isEmpty());
    }

    void menuIdleLiveReplay()
    {
        // One model goes through several prepare() calls, because texts left over from the call
        // before are part of what is checked. Reordering the blocks changes what the later ones
        // should see.
        LiveMenuModel m;
        LiveMenuModel::Window live;
        live.exists = true; live.live = true; live.recording = true; live.talking = true;
        live.streamKnown = true; live.shownStream = 0;
        // The first argument governs the stop-all entry, the last one the full-screen text; the
        // window in between decides the rest.
        m.prepare(true, live, false);
        // The loop walks the enum by number, so it covers the intended entries just as long as
        // StopCurrent to Talkback stay in one run.
        for (int e = LiveMenuModel::StopCurrent; e <= LiveMenuModel::Talkback; ++e)
            QVERIFY(m.item(LiveMenuModel::Entry(e)).enabled);
        QCOMPARE(m.item(LiveMenuModel::Record).text, QStringLiteral("Close Record"));
        QCOMPARE(m.item(LiveMenuModel::Record).icon, QStringLiteral(":/contextMenu/record_select"));
        QCOMPARE(m.item(LiveMenuModel::Talkback).text, QStringLiteral("Close Talkback"));
        QCOMPARE(m.item(LiveMenuModel::SwitchStream).text, QStringLiteral("Switch to Sub Stream"));
        QCOMPARE(m.item(LiveMenuModel::FullScreen).text, QStringLiteral("Fullscreen"));

        // Idle: 2 to 9 disabled, texts kept, icons plain.
        m.prepare(true, LiveMenuModel::Window(), true);
        // Stop all stays usable although this window is idle, since it depends on the first
        // argument and not on the window.
        QVERIFY(m.item(LiveMenuModel::StopAll).enabled);
        for (int e = LiveMenuModel::StopCurrent; e <= LiveMenuModel::Talkback; ++e)
            QVERIFY(!m.item(LiveMenuModel::Entry(e)).enabled);
        // "Close Record" is left over from the live window above, whereas the icon has gone back
        // to the plain one.
        QCOMPARE(m.item(LiveMenuModel::Record).text, QStringLiteral("Close Record"));
        QCOMPARE(m.item(LiveMenuModel::Record).icon, QStringLiteral(":/contextMenu/record"));
        QCOMPARE(m.item(LiveMenuModel::FullScreen).text, QStringLiteral("Quit Fullscreen"));

        // Replay: only capture, close playback and zoom besides stop all and full screen.
        LiveMenuModel::Window replay;
        replay.exists = true; replay.replay = true;
        m.prepare(true, replay, false);
        const QSet<int> on{LiveMenuModel::Capture, LiveMenuModel::InstantReplay, LiveMenuModel::Zoom};
        // Comparing with the set checks both directions: the three entries are enabled and all
        // others in the range are not.
        for (int e = LiveMenuModel::StopCurrent; e <= LiveMenuModel::Talkback; ++e)
            QCOMPARE(m.item(LiveMenuModel::Entry(e)).enabled, on.contains(e));
        QCOMPARE(m.item(LiveMenuModel::InstantReplay).text, QStringLiteral("Close Playback"));

        // A fresh menu with nothing playing.
        LiveMenuModel fresh;
        fresh.prepare(false, LiveMenuModel::Window(), false);
        QVERIFY(!fresh.item(LiveMenuModel::StopAll).enabled);
        // The trailing space belongs to the expected text; trimming it makes the comparison fail.
        QCOMPARE(fresh.item(LiveMenuModel::Ptz).text, QStringLiteral("Open Platform "));
        // The shown stream decides the switch text; an unknown one keeps it.
        live.shownStream = 1;
        m.prepare(true, live, false);
        QCOMPARE(m.item(LiveMenuModel::SwitchStream).text, QStringLiteral("Switch to Main Stream"));
        live.shownStream = 7;
        m.prepare(true, live, false);
        QCOMPARE(m.item(LiveMenuModel::SwitchStream).text, QStringLiteral("Switch to Main Stream"));
    }

    void soundFollowsOneOutput()
    {
        // The target is device 3, channel 1, handle 50. A sound state lists open flag, kind,
        // device, channel and handle.
        LiveSoundRules::Target w{3, 1, 50};
        LiveBridge::SoundState none;
        auto st = LiveSoundRules::volumeChanged(40, none, w);
        // Nothing is open, so there is nothing to close and no close to announce.
        QVERIFY(st.openSound && st.setVolume && st.audioOn && !st.closeSound && !st.emitCloseVolume);
        LiveBridge::SoundState other{true, 1, 3, 2, 0};
        st = LiveSoundRules::volumeChanged(40, other, w);
        // Channel 2 holds the sound. It has to be closed before channel 1 can be heard, and the
        // other channels lose their audio mark.
        QVERIFY(st.closeSound && st.openSound && st.emitCloseVolume && st.clearOtherChannels);
        LiveBridge::SoundState mine{true, 1, 3, 1, 0};
        st = LiveSoundRules::volumeChanged(40, mine, w);
        // The window's own sound is open already, so closing and opening it again is left out and
        // just the volume is set.
        QVERIFY(!st.closeSound && !st.openSound && st.emitCloseVolume && st.setVolume);
        // Zero closes only this window's sound.
        QVERIFY(LiveSoundRules::volumeChanged(0, mine, w).closeSound);
        QVERIFY(!LiveSoundRules::volumeChanged(0, other, w).closeSound);
        // A playback sound belongs to its handle.
        LiveBridge::SoundState playback{true, 2, 3, 1, 50};
        QVERIFY(LiveSoundRules::owns(playback, w, false));
        playback.hwnd = 51;
        QVERIFY(!LiveSoundRules::owns(playback, w, false));
        // With the last argument true, the live sound of 3/1 is not counted as owned, even though
        // the target names the same device and channel.
        QVERIFY(!LiveSoundRules::owns(mine, LiveSoundRules::Target{3, 1, 52}, true));
    }

    // GetSoundState's seven outputs: open flag, -, kind, device, channel, handle, -.
    void soundOutputOrder_data()
    {
        QTest::addColumn<int>("result");
        // Each row holds all seven outputs in order. The value 9 sits in the two unused places, so
        // reading a wrong position shows up as a 9.
        QTest::addColumn<QList<int>>("outputs");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("hwnd");
        QTest::newRow("live sound") << 0 << QList<int>{1, 9, 1, 7, 2, 0, 9} << true << 1 << 0;
        QTest::newRow("playback sound") << 0 << QList<int>{1, 9, 2, 7, 2, 44, 9} << true << 2 << 44;
        // Kind 0 outweighs an open flag of 1, while the handle is still passed on.
        QTest::newRow("kind 0: none open") << 0 << QList<int>{1, 9, 0, 7, 2, 44, 9} << false << 0 << 44;
        QTest::newRow("closed flag") << 0 << QList<int>{0, 9, 1, 7, 2, 0, 9} << false << 1 << 0;
        // A negative result voids the outputs: kind and handle come back as 0 although the array
        // holds 1 and 44.
        QTest::newRow("call failed") << -1 << QList<int>{1, 9, 1, 7, 2, 44, 9} << false << 0 << 0;
    }
    void soundOutputOrder()
    {
        QFETCH(int, result);
        QFETCH(QList<int>, outputs);
        // soundFromOutputs() gets a plain array, so each row must supply exactly the seven values
        // copied here.
        int o[7];
        for (int i = 0; i < 7; ++i)
            o[i] = outputs.at(i);
        const LiveBridge::SoundState s = CCommonLiveBridge::soundFromOutputs(result, o);
        QTEST(s.open, "open");
        QTEST(s.kind, "kind");
        QTEST(s.hwnd, "hwnd");
        // Device and channel are 7 and 2 in every row and need no column; after a failed call they
        // are not checked.
        if (result >= 0) {
            QCOMPARE(s.deviceId, 7);
            QCOMPARE(s.channel, 2);
        }
    }

    void replayRecordCoversLastMinute()
    {
        const QByteArray r = InstantReplayRecord::make(1800000000);
        // The layout checked below is four 32-bit numbers in bytes 0 to 15, the begin time at 16,
        // the end time at 24, and zeros from 32 to the end.
        QCOMPARE(r.size(), 616);
        qint32 head[4];
        std::memcpy(head, r.constData(), sizeof head);
        QCOMPARE(head[0], 2);
        QCOMPARE(head[1], 1);
        QCOMPARE(head[2], 1);
        QCOMPARE(head[3], 0);
        qint64 begin = 0, end = 0;
        // Copying the bytes out avoids reading a 64-bit number through a pointer that may not be
        // aligned for it.
        std::memcpy(&begin, r.constData() + 16, 8);
        std::memcpy(&end, r.constData() + 24, 8);
        // The span ends at the moment passed in and starts 60 seconds earlier, both in seconds.
        QCOMPARE(begin, qint64(1800000000 - 60));
        QCOMPARE(end, qint64(1800000000));
        QCOMPARE(r.mid(32), QByteArray(616 - 32, '\0'));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLiveOpenLogic)
#include "tst_LiveOpenLogic.moc"
