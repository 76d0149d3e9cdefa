/*
 * Checks which plan an alarm puts on screen, which videos start for it and how the pop-up behaves
 * on the desktop. The flow cases hand PushPlanFlow a Plans table through its lookup functions and
 * a FakeMonitor as the screen, send alarms with showPlanAlarm, then compare the returned Details
 * with the calls the monitor wrote down. The two window cases build a real PushVideoWindow over
 * the same fakes and watch activation, visibility and show and hide events. A smaller level number
 * is the more urgent one, and an ID of -1 stands for no plan.
 */
#include "PushMonitorPort.h"
#include "PushPlanFlow.h"
#include "PushVideoWindow.h"

#include <QApplication>

#include <QMap>
#include <QWindow>
#include <QtTest>

#include <memory>

#include <cstring>

namespace {

// Answers from plain fields the test may set and stores the play calls. A flow keeps using the
// monitor it was given, so the monitor is declared before it; a pop-up takes ownership of its own.
class FakeMonitor : public PushMonitorPort
{
public:
    // A close empties played, so its size counts the videos of the plan on screen now, not of all
    // plans so far. recorded is kept, so its positions match those of played only while no close
    // has followed a play.
    void closeAllVideo() override { ++closes; played.clear(); }
    bool isOpeningFinished() const override { return openingFinished; }
    void resetSplit(int windows) override { split = windows; }
    int windowCount() const override { return split; }
    // Windows count from 1, and 0 means there is none: with a split of 64, 64 gives 64 and 65
    // gives 0.
    int windowIndex(int n) const override { return n >= 1 && n <= split ? n : 0; }
    void play(const PLAYDATA &data, bool record) override
    {
        played.append(data);
        recorded.append(record);
    }

    // Set to false, it makes the flow keep a plan pending instead of playing it.
    bool openingFinished = true;
    int split = 9;
    int closes = 0;
    QList<PLAYDATA> played;
    QList<bool> recorded;
};

// Plans 1..n: plan p has level levels[p] and its own linked channels.
struct Plans
{
    QMap<int, int> levels;
    QMap<int, QList<EPLinkChannelRecord>> links;

    // Num counts from 1 and Link 1 is live video without recording. A plan's channels share one
    // device, so with a different device per plan the deviceId of a played entry tells whose video
    // it is.
    void add(int id, int level, int channels, int device)
    {
        levels[id] = level;
        for (int i = 0; i < channels; ++i) {
            EPLinkChannelRecord l;
            l.parentSN = id;
            l.DeviceId = device;
            l.Num = i + 1;
            l.Link = 1;
            links[id].append(l);
        }
    }
    // The functions hold a pointer to this object and read the maps when called: the Plans must
    // outlive the flow or pop-up using them, and a link changed after add() is still seen by the
    // next alarm.
    PushPlanFlow::Lookup lookup()
    {
        PushPlanFlow::Lookup l;
        l.plan = [this](EventPlanRecord &p) {
            // Asked first because value() would give an unknown plan level 0, as urgent as the
            // most urgent plan here.
            if (!levels.contains(p.ID))
                return false;
            p.Level = levels.value(p.ID);
            qstrncpy(p.Name, QByteArray("plan ") + QByteArray::number(p.ID), sizeof p.Name);
            return true;
        };
        l.linkChannels = [this](int id, QList<EPLinkChannelRecord> &out) {
            // A plan added with 0 channels has no entry in links; value() then gives an empty list
            // and the count is 0.
            out.append(links.value(id));
            return int(links.value(id).size());
        };
        l.typeName = [](int type) { return QStringLiteral("type %1").arg(type); };
        // Played entries carry this value as their streamType.
        l.playProfile = [] { return 1; };
        return l;
    }
};

// Counts the Show and Hide events a widget gets.
class ShowsAndHides : public QObject
{
public:
    int shows = 0;
    int hides = 0;
    void clear() { shows = hides = 0; }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        hides += event->type() == QEvent::Hide ? 1 : 0;
        // The base class answers false, so a counted event still reaches the widget.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

class PushPlanFlowTest : public QObject
{
    Q_OBJECT

private slots:
    // The pop-up comes to the front with every alarm, also after the operator
    // has clicked another window in between.
    void everyAlarmBringsThePopupToTheFront()
    {
        Plans plans;
        plans.add(1, 2, 2, 10);
        plans.add(2, 0, 1, 10);
        QWidget main;
        main.resize(400, 300);
        main.show();
        PushVideoWindow popup(nullptr, plans.lookup(), std::make_unique<FakeMonitor>());
        // The first alarm, the same plan again, a more urgent plan.
        for (int plan : {1, 1, 2}) {
            // Puts the pop-up behind again before each alarm. From the second round on it is
            // already visible, so only the active window shows that the alarm raised it.
            main.activateWindow();
            // The window system activates a window some time after the call, hence the waiting
            // compare here and below.
            QTRY_COMPARE(QApplication::activeWindow(), &main);
            popup.showPlanAlarm(plan, QStringLiteral("2026-12-14 08:30:00"), 3, QStringLiteral("Cam"));
            QVERIFY(popup.isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), &popup);
        }
    }

    // Handed the main window before that window is shown (the shell does so
    // at login), the pop-up is transient for it, also when the first alarm
    // came before the window was shown: the window manager keeps it above.
    // The window system reads the link when the pop-up is shown, so one
    // already on screen is hidden and shown once; one hidden is left alone,
    // and once linked it is never shown again for it.
    void thePopupStaysAboveTheWindowItWasHanded_data()
    {
        QTest::addColumn<bool>("alarmFirst");
        QTest::addColumn<bool>("closedFirst");  // the first alarm's pop-up closed before the window shows
        QTest::addColumn<int>("reshown");        // hides and shows when the link is made
        QTest::newRow("window shown, then an alarm") << false << false << 0;
        QTest::newRow("an alarm, then the window shown") << true << false << 1;
        QTest::newRow("an alarm closed, then the window shown") << true << true << 0;
    }
    void thePopupStaysAboveTheWindowItWasHanded()
    {
        QFETCH(bool, alarmFirst);
        QFETCH(bool, closedFirst);
        QFETCH(int, reshown);
        Plans plans;
        plans.add(1, 2, 2, 10);
        QWidget main;
        main.resize(400, 300);
        ShowsAndHides seen;
        PushVideoWindow popup(nullptr, plans.lookup(), std::make_unique<FakeMonitor>());
        popup.installEventFilter(&seen);
        popup.keepAbove(&main);
        if (alarmFirst)
            popup.showPlanAlarm(1, QStringLiteral("2026-12-14 08:30:00"), 3, QStringLiteral("Cam"));
        if (closedFirst)
            popup.closeClicked();
        // The show of the first alarm and the hide of its closing are not to be counted, only what
        // the link causes from here on.
        seen.clear();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // In the first row the pop-up has never been shown, yet its native window must exist by
        // now: the transient parent is set on the QWindow, not on the widget.
        QVERIFY(popup.windowHandle());
        QTRY_COMPARE(popup.windowHandle()->transientParent(), main.windowHandle());
        // A hide or show still in the queue would otherwise be missed by the counts.
        QCoreApplication::processEvents();
        QCOMPARE(seen.hides, reshown);
        QCOMPARE(seen.shows, reshown);
        QCOMPARE(popup.isVisible(), alarmFirst && !closedFirst);
        // Later alarms, the window handed again or shown again, show a shown
        // pop-up no more.
        popup.showPlanAlarm(1, QStringLiteral("2026-12-14 08:30:00"), 3, QStringLiteral("Cam"));
        QVERIFY(popup.isVisible());
        // In the rows where the pop-up was hidden, the alarm above has just shown it, so counting
        // starts afresh.
        seen.clear();
        popup.keepAbove(&main);
        popup.showPlanAlarm(1, QStringLiteral("2026-12-14 08:31:00"), 3, QStringLiteral("Cam"));
        main.hide();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCoreApplication::processEvents();
        QCOMPARE(seen.hides, 0);
        QCOMPARE(seen.shows, 0);
        QCOMPARE(popup.windowHandle()->transientParent(), main.windowHandle());
    }

    void secondAlarmOfShownPlanOnlyUpdatesChannelAndTime()
    {
        Plans plans;
        plans.add(1, 2, 2, 10);
        FakeMonitor monitor;
        PushPlanFlow flow(monitor, plans.lookup());
        QCOMPARE(flow.showPlanAlarm(1, "t1", 3, "c1").kind, PushPlanFlow::Details::Everything);
        QCOMPARE(monitor.played.size(), 2);
        // The plan is the one already shown, so its two videos keep running: closes stays at the 1
        // of the first alarm and nothing is played a second time.
        const PushPlanFlow::Details d = flow.showPlanAlarm(1, "t2", 3, "c2");
        QCOMPARE(d.kind, PushPlanFlow::Details::ChannelAndTime);
        QCOMPARE(d.channel, QStringLiteral("c2"));
        QCOMPARE(monitor.closes, 1);
        QCOMPARE(monitor.played.size(), 2);
    }

    void moreUrgentPlanReplacesTheShownOne()
    {
        Plans plans;
        plans.add(1, 2, 1, 10);
        plans.add(2, 0, 3, 20);
        FakeMonitor monitor;
        PushPlanFlow flow(monitor, plans.lookup());
        flow.showPlanAlarm(1, "t1", 3, "c1");
        const PushPlanFlow::Details d = flow.showPlanAlarm(2, "t2", 5, "c2");
        QCOMPARE(d.kind, PushPlanFlow::Details::Everything);
        QCOMPARE(flow.shownPlan().ID, 2);
        QCOMPARE(d.planName, QStringLiteral("plan 2"));
        QCOMPARE(d.typeName, QStringLiteral("type 5"));
        // Plan 1's single video went with the close before plan 2 started; without that close
        // there would be 4.
        QCOMPARE(monitor.played.size(), 3);
        QCOMPARE(monitor.played.first().deviceId, 20);
        QCOMPARE(monitor.played.first().streamType, 1);
    }

    void pendingPlanWaitsWhileWindowsOpen()
    {
        Plans plans;
        plans.add(1, 2, 1, 10);
        plans.add(2, 1, 1, 20);
        plans.add(3, 3, 1, 30);
        FakeMonitor monitor;
        PushPlanFlow flow(monitor, plans.lookup());
        monitor.openingFinished = false;
        QCOMPARE(flow.showPlanAlarm(1, "t1", 3, "c1").kind, PushPlanFlow::Details::Nothing);
        QCOMPARE(flow.pendingPlan().ID, 1);
        // The screen is cleared as soon as the alarm comes, although the new plan cannot play yet.
        QCOMPARE(monitor.closes, 1);
        QVERIFY(monitor.played.isEmpty());
        // More urgent replaces the pending plan; less urgent does not.
        flow.showPlanAlarm(2, "t2", 3, "c2");
        QCOMPARE(flow.pendingPlan().ID, 2);
        flow.showPlanAlarm(3, "t3", 3, "c3");
        QCOMPARE(flow.pendingPlan().ID, 2);
        monitor.openingFinished = true;
        // The alarm names plan 3, yet the waiting plan 2 (level 1 against 3) is the one that gets
        // the screen, and the pending place is empty afterwards.
        const PushPlanFlow::Details d = flow.showPlanAlarm(3, "t4", 3, "c4");
        QCOMPARE(flow.shownPlan().ID, 2);
        QCOMPARE(flow.pendingPlan().ID, -1);
        // The video is that of the plan whose details are shown.
        QCOMPARE(d.planName, QStringLiteral("plan 2"));
        QCOMPARE(monitor.played.size(), 1);
        QCOMPARE(monitor.played.first().deviceId, 20);
    }

    void lessUrgentPlanThanShownIsNotPending()
    {
        Plans plans;
        plans.add(1, 0, 1, 10);
        plans.add(2, 2, 1, 20);
        FakeMonitor monitor;
        PushPlanFlow flow(monitor, plans.lookup());
        flow.showPlanAlarm(1, "t1", 3, "c1");
        // With opening finished, level 2 after level 0 goes on screen at once: a shown plan is not
        // protected by its urgency, and nothing is left waiting.
        flow.showPlanAlarm(2, "t2", 3, "c2");
        QCOMPARE(flow.pendingPlan().ID, -1);
        QCOMPARE(flow.shownPlan().ID, 2);
    }

    void closeForgetsTheShownPlan()
    {
        Plans plans;
        plans.add(1, 2, 1, 10);
        FakeMonitor monitor;
        PushPlanFlow flow(monitor, plans.lookup());
        flow.showPlanAlarm(1, "t1", 3, "c1");
        // If the shown plan were remembered, the next alarm of plan 1 would pass for a repeat and
        // give ChannelAndTime with no video started.
        flow.close();
        QCOMPARE(flow.shownPlan().ID, -1);
        QVERIFY(flow.linkedChannels().isEmpty());
        QCOMPARE(flow.showPlanAlarm(1, "t2", 3, "c1").kind, PushPlanFlow::Details::Everything);
        QCOMPARE(monitor.played.size(), 1);
    }

    void splitFollowsChannelCount_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("split");
        // Pairs of channel count and expected split: the next layout that holds them all, so 5
        // gives 6 and 10 goes up to 16. No channels still give 4, and 65 stays at 64, the largest.
        const int cases[][2] = {{0, 4}, {4, 4}, {5, 6}, {7, 8}, {9, 9}, {10, 16}, {25, 25}, {36, 36}, {40, 64}, {65, 64}};
        for (const auto &c : cases)
            QTest::addRow("%d", c[0]) << c[0] << c[1];
    }
    void splitFollowsChannelCount()
    {
        QFETCH(int, channels);
        QFETCH(int, split);
        QCOMPARE(PushPlanFlow::splitFor(channels), split);
    }

    void channelsBeyondTheWindowsAreNotPlayed()
    {
        // One channel more than the largest split holds. The 65th has no window, so it must not
        // reach play(), neither with index 0 nor with 65.
        Plans plans;
        plans.add(1, 0, 65, 10);
        FakeMonitor monitor;
        PushPlanFlow flow(monitor, plans.lookup());
        flow.showPlanAlarm(1, "t", 3, "c");
        QCOMPARE(monitor.split, 64);
        QCOMPARE(monitor.played.size(), 64);
        for (const PLAYDATA &p : monitor.played)
            QVERIFY(p.windowIndex >= 1 && p.windowIndex <= 64);
    }

    void channelWithoutLiveBitKeepsItsPosition()
    {
        Plans plans;
        plans.add(1, 0, 3, 10);
        // The low bit of Link asks for live video, the next one for recording. Channel 2 with Link
        // 2 is not played and leaves window 2 empty instead of moving channel 3 up; channel 3 with
        // Link 3 plays in window 3 and is recorded.
        plans.links[1][1].Link = 2;
        plans.links[1][2].Link = 3;
        FakeMonitor monitor;
        PushPlanFlow flow(monitor, plans.lookup());
        flow.showPlanAlarm(1, "t", 3, "c");
        QCOMPARE(monitor.played.size(), 2);
        QCOMPARE(monitor.played.at(0).windowIndex, 1);
        QCOMPARE(monitor.played.at(1).windowIndex, 3);
        QCOMPARE(monitor.played.at(1).channel, 3);
        QCOMPARE(monitor.recorded.at(0), false);
        QCOMPARE(monitor.recorded.at(1), true);
    }
};

// The pop-up cases need widgets, so this main makes a QApplication.
QTEST_MAIN(PushPlanFlowTest)
#include "tst_PushPlanFlow.moc"
