// The playback page driven through its slots over a fake back end and the
// live view's panel: searches and their answers, playback controls,
// notices, stall watch, cuts and marks.
#include "ChannelWindowWidget.h"
#include "DEVICENOTICE.h"
#include "DeviceTabPlaceholder.h"
#include "FakeLiveBridge.h"
#include "FakePlaybackBackEnd.h"
#include "FakeLocalPanel.h"
#include "FakeTimeLine.h"
#include "KQTimeLineWidget.h"
#include "LeftWindowWidget.h"
#include "MarkingTranslator.h"
#include "OperatorToolwidget.h"
#include "PageRegistry.h"
#include "PlanViewDatabase.h"
#include "PlaybackWidget.h"
#include "RealCtrlBar.h"
#include "RealMonitorPages.h"
#include "RealTimeMonitor.h"
#include "RecordNoticeView.h"
#include "SingleScreen.h"
#include "SqlLogDatabase.h"
#include "TimeScale.h"
#include "WindowLogInfoWidget.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <tuple>

namespace {

// The one day the recordings, picks and marks below are built on. Tests that need a second day add
// 24 * 3600 seconds to it, which lands on the same wall-clock time on 11 March only while the
// local zone changes no clock between the two days.
const QDate kDay(2026, 3, 10);

// Seconds since the epoch of a local wall-clock time on kDay, since a QDateTime built without a
// time spec is local. at(10, 30) is at(10) + 1800 in whatever zone the test runs.
qint64 at(int h, int m = 0, int s = 0)
{
    return QDateTime(kDay, QTime(h, m, s)).toSecsSinceEpoch();
}

// Builds a search over the whole of kDay for channels 1 to `channels` of one device. The tests
// rely on the page binding them in list order, channel i to window i. With 0 channels the
// condition carries the period alone, which the single-window search and the remembered condition
// use.
RecordSearchCond search(int channels, int device = 7)
{
    RecordSearchCond c;
    for (int i = 1; i <= channels; ++i) {
        TreeNodeData n;
        n.nodeType = TreeNodeData::VideoChannel;
        n.deviceId = device;
        n.channel = i;
        c.channels << n;
    }
    // The period is inclusive, 00:00:00 to 23:59:59, so adding 24 * 3600 to endTime makes it
    // exactly two days, the least with which the day buttons have somewhere to go.
    c.beginTime = quint32(at(0));
    c.endTime = quint32(at(23, 59, 59));
    return c;
}

// One page with its fake back end, a fake live bridge and a manual clock;
// with the fake time line or the real one.
struct Page
{
    // Member order matters: bridge is set up before the page is built, and bridge and local are
    // both destroyed after page, because members go in reverse order of declaration.
    FakeLiveBridge bridge;
    // backEnd, timeLine and deviceTab are plain pointers handed to the page through PlaybackParts;
    // this struct keeps them to script and inspect the page and does not delete them after the
    // page is built.
    FakePlaybackBackEnd *backEnd = new FakePlaybackBackEnd;
    FakeTimeLine *timeLine = new FakeTimeLine;
    DeviceTabPlaceholder *deviceTab = new DeviceTabPlaceholder;
    // Stays owned here, the page getting a bare pointer, so it must be declared before page to
    // outlive it.
    std::unique_ptr<FakeLocalPanel> local{new FakeLocalPanel};
    std::unique_ptr<PlaybackWidget> page;
    // The page's whole notion of now, in milliseconds. It moves when a test adds to it, so
    // timeouts are exact and no test waits for them.
    qint64 nowMs = 1000;
    QStringList messages;

    // With realTimeLine the parts carry a null time line and the page comes up with a
    // KQTimeLineWidget instead. Such tests must reach it through page->timeLine(), because the
    // timeLine member is null for them.
    explicit Page(bool realTimeLine = false)
    {
        PlaybackParts parts;
        parts.backEnd = backEnd;
        if (realTimeLine) {
            // The fake was already created by the member initialiser and is not going into the
            // parts, so it is deleted here.
            delete timeLine;
            timeLine = nullptr;
        }
        parts.timeLine = timeLine;
        parts.deviceTab = deviceTab;
        parts.localPanel = local.get();
        page.reset(new PlaybackWidget(nullptr, parts));
        // The lambda reads nowMs at each call rather than copying it, which is why a later nowMs
        // += takes effect without telling the page.
        page->setClock([this] { return nowMs; });
        page->resize(1000, 700);
        // Collects the text of each message box and answers it with Ok. The hook is one for the
        // whole program, so two Pages alive together would not both get their messages; a test
        // that loops builds one Page per round.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    // The hook holds this object's address, so it is taken down before messages is destroyed.
    ~Page() { ZMessageBox::setAnswerHook(nullptr); }

    // An unchecked cast: it holds as long as the page's panel is the live view's RealTimeMonitor.
    RealTimeMonitor *panel() const { return static_cast<RealTimeMonitor *>(page->panel()); }
    // Windows are counted from 1. The handle is the key under which the back end's play states and
    // play times are set and by which a notice names its window.
    int handle(int window) const { return panel()->windowHandle(window); }
    // Plays the back end's answer to a search. A list with records is one batch of results, and an
    // empty list ends the search of that channel. A requester of 0 stands for the search now
    // running; passing an older one imitates an answer that comes too late.
    void answer(int device, int channel, QVector<RecordAttribute> records, intptr_t requester = 0)
    {
        auto *n = new DEVICENOTICE;
        // The reference taken here and given back after the emit keeps the notice alive while the
        // slots run.
        n->AddRef();
        n->code = 501;
        n->subCode = 1010;
        n->requester = requester ? requester : page->session().requester();
        n->deviceId = QString::number(device);
        // Channels count from 0 in a notice and from 1 in the page, so channel 1 goes out as 0.
        n->channel = channel - 1;
        n->result = 1;
        n->count = records.size();
        // Points into this function's own copy of the list, which is gone on return, so a receiver
        // has to take the records out while the signal is being handled.
        n->data = records.isEmpty() ? nullptr : records.data();
        emit backEnd->recordAnswered(RecordNoticeView(*n));
        n->Release();
    }
    void end(int device, int channel, intptr_t requester = 0) { answer(device, channel, {}, requester); }
    // Plays a playback event for one window, named by its handle in param3. The tests send 503 for
    // an answered start and 516 for an end; a result of -1 with 503 is a start that failed.
    void notice(int code, int handle, int result = 1)
    {
        auto *n = new DEVICENOTICE;
        n->AddRef();
        n->code = code;
        n->subCode = code;
        n->param3 = handle;
        n->result = result;
        emit backEnd->recordAnswered(RecordNoticeView(*n));
        n->Release();
    }
    // Window 1 searched and answered with one segment from 10:00 to 11:00.
    void searchOne()
    {
        // Afterwards the page is no longer busy and the back end holds exactly one search and no
        // start, which the counts in the tests build on.
        page->onSlotSearchRecord(search(1).toVariant());
        answer(7, 1, {RecordAttribute::forRange(at(10), at(11))});
        end(7, 1);
    }
};

RecordAttribute seg(qint64 b, qint64 e)
{
    return RecordAttribute::forRange(b, e);
}

// Stores a view of `windows` windows bound to (window, device, channel).
void saveView(int id, int windows, const QList<std::tuple<int, int, int>> &triples)
{
    PlanViewDatabase views;
    // A QVERIFY in a helper returns from the helper alone: on failure the test is marked failed,
    // but its caller still carries on.
    QVERIFY(views.open());
    views.createTables();
    PlanViewDBInfo view;
    view.planviewId = id;
    view.wndNum = windows;
    QList<ChannelBindDBInfo> binds;
    for (const auto &t : triples) {
        ChannelBindDBInfo b;
        b.planViewId = id;
        // The order of the triple is window, device, channel: (3, 8, 1) puts channel 1 of device 8
        // into window 3.
        std::tie(b.wndIndex, b.deviceId, b.waynum) = t;
        binds << b;
    }
    QVERIFY(views.savePlanView(id, view, binds));
    // Closed before the caller lets the page look up the view.
    views.close();
}

// The page's search wait: its window while shown.
QLabel *searchWait(PlaybackWidget *page)
{
    // A label inside the page is not a window and is passed over, so the result is the separate
    // top-level label, or null while no wait is up.
    QLabel *wait = nullptr;
    for (QLabel *label : page->findChildren<QLabel *>())
        wait = label->isWindow() && label->isVisible() ? label : wait;
    return wait;
}

} // namespace

// The slots run in the order declared, each _data slot supplying the rows of the test with the
// same name. Tests share nothing but the working directory and what is stored there, since each
// builds its own Page; tests that save views therefore use different view ids.
class tst_PlaybackWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nineChannelsOnFourWindows();
    void subStreamFromFiveWindows_data();
    void subStreamFromFiveWindows();
    void answersFillTheirWindowsAndEndTheSearch();
    void anAnswerRedrawsOnlyItsOwnRow();
    void lateAnswerAfterANewSearch();
    void lostEndAnswerOnTheClock();
    void searchWatchRunsOnlyWhileSearchesWait();
    void startFromThePickedTime();
    void pauseAndResumeFields();
    void aStartAnsweredAfterAPauseKeepsThePause();
    void aStartAnsweredAfterASpeedChangeKeepsTheSpeed_data();
    void aStartAnsweredAfterASpeedChangeKeepsTheSpeed();
    void stallWatchThroughThePage_data();
    void stallWatchThroughThePage();
    void aPausedOrSteppedWindowIsNotStalled_data();
    void aPausedOrSteppedWindowIsNotStalled();
    void localRefreshFollowsTheRate();
    void playTimeTimerRunsOnlyWhilePlaying();
    void synchronousStartTimes();
    void noticesOfForeignHandlesAreIgnored();
    void cuts_data();
    void cuts();
    void marks();
    void stepsWithoutPlaybackOnlyReset();
    void localFileWithoutTrailerIsNotPlayed();
    void viewRepeatingATripleSearchesItOnce();
    void timeLineDrivesThePage();
    void aDroppedDeviceKeepsItsRowsAndIsSearchedAgain();
    void aChangedOrDeletedDeviceStillResetsItsWindows_data();
    void aChangedOrDeletedDeviceStillResetsItsWindows();
    void rowsWithoutRecordingsSaySo();
    void firstRecordOfARecordingFromTheDayBefore();
    void searchTabsHaveTheirDesignedSizes();
    void theSearchWaitIsSeeThroughOnlyWhereItBlends_data();
    void theSearchWaitIsSeeThroughOnlyWhereItBlends();
    void theSearchWaitHoldsTheRestOfTheClient_data();
    void theSearchWaitHoldsTheRestOfTheClient();
    void theSearchWaitTurnsUntilItsSearchEnds();
    void aGiveUpAfterTheWaitLeavesThePageAsTheOperatorHasIt_data();
    void aGiveUpAfterTheWaitLeavesThePageAsTheOperatorHasIt();
    void searchWordsInChinese_data();
    void searchWordsInChinese();
    void dayButtonsBeforeAnySearchDoNothing();

private:
    // Becomes the working directory of the run and is deleted with the test object.
    QTemporaryDir m_dir;
};

void tst_PlaybackWidget::initTestCase()
{
    // A failure here, in initTestCase, keeps QtTest from running the test functions at all.
    QVERIFY(m_dir.isValid());
    // Anything opened by a relative path from now on lands in the temporary directory and not
    // where the test was started.
    QDir::setCurrent(m_dir.path());
    // Done once, ahead of the tests, so that the registry is already filled when the first Page is
    // built.
    RealMonitorPages::registerWith(PageRegistry::instance());
}

void tst_PlaybackWidget::nineChannelsOnFourWindows()
{
    Page p;
    // The starting split is four, so the nine channels below cannot fit unless the page splits the
    // panel itself.
    QCOMPARE(p.panel()->windowCount(), 4);
    p.page->onSlotSearchRecord(search(9).toVariant());
    // At least nine and not exactly nine: the test leaves open which split the page picks.
    QVERIFY(p.panel()->windowCount() >= 9);
    QCOMPARE(p.backEnd->searches.size(), 9);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(p.backEnd->searches[i].channel, i + 1);
        QCOMPARE(p.backEnd->searches[i].sub, 1);
        // All nine searches carry the session's one requester, which is how their answers are
        // later told from those of another search.
        QCOMPARE(p.backEnd->searches[i].requester, p.page->session().requester());
        // Windows count from 1 while the list of searches counts from 0, so searches[0] belongs to
        // binding(1).
        QCOMPARE(p.page->session().binding(i + 1).subStream, 1);
    }
    QVERIFY(p.page->isBusy());
    // Nothing has been answered, so all nine are still outstanding.
    QCOMPARE(p.page->session().pendingSearches(), 9);
}

void tst_PlaybackWidget::subStreamFromFiveWindows_data()
{
    QTest::addColumn<int>("way");   // 0 a search of n channels, 1 a search of 9 then a split into n, 2 one window of a split of n
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("sub");
    // The stream follows the number of windows and not of channels: up to four windows give sub 0,
    // five or more give sub 1. The last row shows the difference, with one channel searched in a
    // split of nine and still getting 1.
    QTest::newRow("4 channels searched") << 0 << 4 << 0;
    QTest::newRow("5 channels searched") << 0 << 5 << 1;
    QTest::newRow("split back into 4") << 1 << 4 << 0;
    QTest::newRow("split into 6") << 1 << 6 << 1;
    QTest::newRow("one window of 4") << 2 << 4 << 0;
    QTest::newRow("one window of 9") << 2 << 9 << 1;
}

void tst_PlaybackWidget::subStreamFromFiveWindows()
{
    QFETCH(int, way);
    QFETCH(int, windows);
    QFETCH(int, sub);
    Page p;
    if (way == 0) {
        p.page->onSlotSearchRecord(search(windows).toVariant());
        QCOMPARE(p.backEnd->searches.size(), windows);
        for (const auto &s : qAsConst(p.backEnd->searches))
            QCOMPARE(s.sub, sub);
    } else if (way == 1) {
        p.page->onSlotSearchRecord(search(9).toVariant());
        // The nine-channel search has bound window 1 with sub 1. Going down to four windows must
        // turn that binding to 0, while six windows must leave it at 1.
        p.panel()->splitScreen(windows);
        QCOMPARE(p.panel()->windowCount(), windows);
    } else {
        p.panel()->splitScreen(windows);
        // A single-window search takes its device and channel from the condition's own fields, so
        // the channel list stays empty and search(0) supplies just the period.
        RecordSearchCond c = search(0);
        c.searchKind = RecordSearchCond::SingleWindow;
        c.windowIndex = 1;
        c.deviceId = 7;
        c.channel = 1;
        p.page->onSlotSearchRecord(c.toVariant());
        QCOMPARE(p.backEnd->searches.size(), 1);
        QCOMPARE(p.backEnd->searches.first().sub, sub);
    }
    // Checked for all three ways, because later requests for the window go by the stored binding
    // as well as the search already sent.
    QCOMPARE(p.page->session().binding(1).subStream, sub);
}

void tst_PlaybackWidget::answersFillTheirWindowsAndEndTheSearch()
{
    Page p;
    p.page->onSlotSearchRecord(search(2).toVariant());
    // A batch of records is drawn at once, without waiting for the end answer, and the page stays
    // busy because channel 1 has not ended yet.
    p.answer(7, 1, {seg(at(1), at(2)), seg(at(3), at(4))});
    QCOMPARE(p.timeLine->rowSegments(1).size(), 2);
    QCOMPARE(p.timeLine->shownDay(), kDay);
    QVERIFY(p.page->isBusy());
    p.end(7, 1);
    // The end answer of a channel closes that channel's search on the back end; the batch before
    // it closed none.
    QCOMPARE(p.backEnd->callsNamed("close").size(), 1);
    p.end(7, 2);
    QVERIFY(!p.page->isBusy());
    // Window 2 ended without a single batch and gets the words, while window 1, which has
    // segments, must not.
    QCOMPARE(p.panel()->windowAt(2)->captionText(), QStringLiteral("No record found!"));
    QVERIFY(p.panel()->windowAt(1)->captionText() != QStringLiteral("No record found!"));
    int d = 0, c = 0;
    p.page->getWndDevChannel(&d, &c, 2);
    QCOMPARE(d, 7);
    QCOMPARE(c, 2);
    // Both outputs are set to -1 beforehand so that a value written for the unbound window 3 would
    // show. The call must leave them untouched, so callers need to initialise them.
    d = c = -1;
    p.page->getWndDevChannel(&d, &c, 3);
    QCOMPARE(d, -1);
}

// Rows are expensive to redraw, so an answer touches its own row unless it changes the shown day.
// The refreshPlaybackRecord signal, one per redrawn row, is counted to prove it.
void tst_PlaybackWidget::anAnswerRedrawsOnlyItsOwnRow()
{
    Page p;
    RecordSearchCond c = search(3);
    const qint64 day = 24 * 3600;
    c.endTime += quint32(day);
    p.page->onSlotSearchRecord(c.toVariant());
    // QSignalSpy can store an argument only if its type is known to the meta-type system, so this
    // must come before the spy is created.
    qRegisterMetaType<QVector<RecordAttribute>>();
    QSignalSpy rows(p.page.get(), &PlaybackWidget::refreshPlaybackRecord);
    // The first recorded day is the second one: its row at once, the
    // others on a later turn.
    p.answer(7, 1, {seg(at(1) + day, at(2) + day)});
    QCOMPARE(p.timeLine->shownDay(), kDay.addDays(1));
    QCOMPARE(p.timeLine->rowSegments(1).size(), 1);
    // No event loop has run since the answer, so exactly one signal means that the answered row
    // was drawn inside the call.
    QCOMPARE(rows.size(), 1);
    // QTRY_COMPARE lets events run until the two postponed rows have followed: 1 + 2 = 3.
    QTRY_COMPARE(rows.size(), 3);
    // The same day shown: only the answered row changes.
    rows.clear();
    // Both segments lie on the second day, which is already shown, so one signal for row 3 is all
    // that may come.
    p.answer(7, 3, {seg(at(3) + day, at(4) + day), seg(at(5) + day, at(6) + day)});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(0).toInt(), 3);
    QCOMPARE(p.timeLine->rowSegments(3).size(), 2);
    // An earlier day: every row follows it.
    p.answer(7, 2, {seg(at(5), at(6))});
    QCOMPARE(p.timeLine->shownDay(), kDay);
    QCOMPARE(p.page->currentDay(), kDay);
    QCOMPARE(p.timeLine->rowSegments(2).size(), 1);
    // Rows 1 and 3 have recordings on the second day alone, so they become empty when the first
    // day is shown. They are redrawn on a later turn, hence the waiting check.
    QTRY_VERIFY(p.timeLine->rowSegments(1).isEmpty() && p.timeLine->rowSegments(3).isEmpty());
    p.end(7, 1);
    p.end(7, 2);
    p.end(7, 3);
    QVERIFY(!p.page->isBusy());
}

void tst_PlaybackWidget::lateAnswerAfterANewSearch()
{
    Page p;
    p.page->onSlotSearchRecord(search(1).toVariant());
    // Kept because the second search gets a requester of its own. Device and channel are the same
    // in both searches, so the requester is all that tells a stale answer from a current one.
    const intptr_t old = p.page->session().requester();
    p.page->onSlotSearchRecord(search(1).toVariant());
    p.answer(7, 1, {seg(at(1), at(2))}, old);
    p.end(7, 1, old);
    // Neither the stale records nor the stale end may reach the new search: no segment is stored
    // and the page stays busy.
    QCOMPARE(p.page->session().segmentCount(1), 0);
    QVERIFY(p.page->isBusy());
    p.answer(7, 1, {seg(at(5), at(6))});
    p.end(7, 1);
    // Exactly one segment, the 5:00 one; the 1:00 segment of the old search has not been kept
    // aside and added.
    QCOMPARE(p.page->session().segmentCount(1), 1);
    QVERIFY(!p.page->isBusy());
}

void tst_PlaybackWidget::lostEndAnswerOnTheClock()
{
    Page p;
    p.page->onSlotSearchRecord(search(2).toVariant());
    p.answer(7, 1, {seg(at(1), at(2))});
    p.end(7, 1);
    // Time counts from the last answer, here the end of channel 1. At 59000 ms the watch must keep
    // waiting, and the further 1000 ms below make 60000, where it gives up.
    p.nowMs += 59000;
    p.page->onSlotSearchWatch();
    QVERIFY(p.page->isBusy());
    QVERIFY(p.messages.isEmpty());
    p.nowMs += 1000;
    p.page->onSlotSearchWatch();
    QVERIFY(!p.page->isBusy());
    // One message for the whole search, however many windows were still waiting.
    QCOMPARE(p.messages.size(), 1);
    // A window that got no answer is told apart from one whose device answered with nothing, which
    // reads "No record found!".
    QCOMPARE(p.panel()->windowAt(2)->captionText(), QStringLiteral("No answer from the device!"));
}

void tst_PlaybackWidget::searchWatchRunsOnlyWhileSearchesWait()
{
    Page p;
    // With nothing outstanding the timer must rest; it starts with the search and stops with the
    // last end answer.
    QVERIFY(!p.page->searchWatchRunning());
    p.page->onSlotSearchRecord(search(1).toVariant());
    QVERIFY(p.page->searchWatchRunning());
    p.answer(7, 1, {seg(at(1), at(2))});
    p.end(7, 1);
    QVERIFY(!p.page->searchWatchRunning());
    // A search whose answer never comes: the watch runs until it ends it.
    p.page->onSlotSearchRecord(search(1).toVariant());
    // Called with the clock unmoved, as an early tick would be: it must neither end the search nor
    // stop the watch.
    p.page->onSlotSearchWatch();
    QVERIFY(p.page->searchWatchRunning());
    // Exactly the limit is enough to be given up, and with no search left waiting the watch stops
    // itself.
    p.nowMs += 60000;
    p.page->onSlotSearchWatch();
    QVERIFY(!p.page->searchWatchRunning());
    QCOMPARE(p.messages.size(), 1);
}

void tst_PlaybackWidget::startFromThePickedTime()
{
    Page p;
    p.searchOne();
    // Without a pick: the row's first recorded time.
    p.page->onSlotStartPlayback();
    QCOMPARE(p.backEnd->starts.size(), 1);
    QCOMPARE(p.backEnd->starts[0].hwnd, p.handle(1));
    QCOMPARE(p.backEnd->starts[0].deviceId, 7);
    QCOMPARE(p.backEnd->starts[0].channel, 1);
    QCOMPARE(p.backEnd->starts[0].record.begin, at(10));
    // The start runs to the end of the searched period and not to the end of the segment at 11:00,
    // so playback can go on into later recordings.
    QCOMPARE(p.backEnd->starts[0].record.end, at(23, 59, 59));
    QCOMPARE(p.backEnd->starts[0].record.kind, 2);
    // A picked time.
    p.timeLine->pickTime(QDateTime(kDay, QTime(10, 30)));
    p.page->onSlotStartPlaybackByPos(1);
    // The picked 10:30 replaces the row's first recorded time, 10:00.
    QCOMPARE(p.backEnd->starts.last().record.begin, at(10, 30));
    // An offline device is refused.
    p.backEnd->offline << 7;
    p.page->onSlotStartPlayback();
    QCOMPARE(p.backEnd->starts.size(), 2);
    QVERIFY(p.messages.contains(QStringLiteral("Device is offline already...")));
}

void tst_PlaybackWidget::pauseAndResumeFields()
{
    // Run with four and with nine windows because these use different streams (sub 0 and sub 1),
    // and the pause request must be right for both.
    for (int windows : {4, 9}) {
        Page p;
        p.page->onSlotSearchRecord(search(windows).toVariant());
        // The page asks the back end for the state when the slot is called, so the test sets the
        // state by hand. Here window 1 plays and is not paused.
        p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, p.handle(1));
        p.page->onSlotPausePlayback();
        // The arguments after the handle are the rate and the paused flag. The same slot, finding
        // the window paused, must now send a resume.
        p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, p.handle(1), 50, 1);
        p.page->onSlotPausePlayback();
        const auto calls = p.backEnd->callsNamed("pause");
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].args.last(), 1);   // pause
        QCOMPARE(calls[1].args.last(), 0);   // resume
        // The request is addressed by window handle, the second argument in the recorded call.
        QCOMPARE(calls[0].args[1], p.handle(1));
    }
}

void tst_PlaybackWidget::aStartAnsweredAfterAPauseKeepsThePause()
{
    Page p;
    p.searchOne();
    p.page->onSlotStartPlayback();
    RealCtrlBar *bar = p.panel()->ctrlBar();
    // Clicked on the bar rather than sent to the slot, because what is tested is the state the bar
    // remembers between the two clicks.
    bar->pauseButton()->click();
    // The back end now reports the pause just sent. Without it the page would see a window that
    // does not play.
    p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, p.handle(1), 25, 1);
    // The device answers the start only now: Play still resumes where the
    // playback was paused rather than starting it again.
    p.notice(503, p.handle(1));
    bar->playButton()->click();
    // Still one start: Play must not have begun the recording anew.
    QCOMPARE(p.backEnd->starts.size(), 1);
    const auto pauses = p.backEnd->callsNamed("pause");
    QCOMPARE(pauses.size(), 2);
    // The last argument of the pause call is 0 for a resume, so the second call is the one that
    // lets the picture go on.
    QCOMPARE(pauses.last().args.last(), 0);
}

// A speed change sent before the device answered the start is kept as a
// pause is: the late answer leaves the rate the operator chose on the bar.
void tst_PlaybackWidget::aStartAnsweredAfterASpeedChangeKeepsTheSpeed_data()
{
    QTest::addColumn<int>("change"); // 0 faster, 1 slower, 2 normal
    QTest::addColumn<int>("rate");   // as the back end then reports it
    QTest::addColumn<QString>("shown");
    // Rate 50 is normal speed and reads "1", 75 reads "2" and 12 reads "-1": the label shows a
    // step and not the rate itself.
    QTest::newRow("faster") << 0 << 75 << "2";
    QTest::newRow("slower") << 1 << 12 << "-1";
    QTest::newRow("normal") << 2 << 50 << "1";
}

void tst_PlaybackWidget::aStartAnsweredAfterASpeedChangeKeepsTheSpeed()
{
    QFETCH(int, change);
    QFETCH(int, rate);
    QFETCH(QString, shown);
    Page p;
    p.searchOne();
    p.page->onSlotStartPlayback();
    const int h = p.handle(1);
    // The reported rate is set before the slot runs, so that the label read straight after it has
    // the new rate to go by.
    p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, h, rate);
    if (change == 0)
        p.page->onSlotSpeedAddPlayback();
    else if (change == 1)
        p.page->onSlotSpeedSubPlayback();
    else
        p.page->onSlotPlaybackNormal();
    RealCtrlBar *bar = p.panel()->ctrlBar();
    QCOMPARE(bar->rateLabel()->text(), shown);
    p.notice(503, h);
    // The late answer to the start must not put the label back to normal speed. The "normal" row
    // would pass even so; the other two are the ones that catch it.
    QCOMPARE(bar->rateLabel()->text(), shown);
    QCOMPARE(p.backEnd->starts.size(), 1);
}

void tst_PlaybackWidget::stallWatchThroughThePage_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("maker");
    QTest::addColumn<bool>("stopped");
    // The limit is more than 30 s: 30 is still allowed and 31 stops the window. Maker 6 is exempt
    // from this rule.
    QTest::newRow("30 s") << 30 << 1 << false;
    QTest::newRow("31 s") << 31 << 1 << true;
    QTest::newRow("31 s ONVIF") << 31 << 6 << false;
}

void tst_PlaybackWidget::stallWatchThroughThePage()
{
    QFETCH(int, seconds);
    QFETCH(int, maker);
    QFETCH(bool, stopped);
    Page p;
    p.searchOne();
    p.backEnd->makers.insert(7, maker);
    p.page->onSlotStartPlayback();
    p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, p.handle(1));
    // 10:05 lies inside the 10:00 to 11:00 segment, so the standing time alone can cause a stop
    // here.
    p.backEnd->playTimes.insert(p.handle(1), at(10, 5));
    // The first update notes the play time together with the clock. The second, after the clock
    // has moved, finds the same play time and measures how long it has stood.
    p.page->onSlotPlayTimeUpdate();
    p.nowMs += seconds * 1000;
    p.page->onSlotPlayTimeUpdate();
    QCOMPARE(!p.backEnd->callsNamed("stop").isEmpty(), stopped);
    // A play time outside every segment stops it too.
    if (!stopped) {
        // 11:30 is past the only segment, which ends at 11:00. This rule holds for the exempt
        // maker as well, so it must stop the window in both of the rows that come here.
        p.backEnd->playTimes.insert(p.handle(1), at(11, 30));
        p.page->onSlotPlayTimeUpdate();
        QVERIFY(!p.backEnd->callsNamed("stop").isEmpty());
    }
}

// The operator's pause or step stops the play time on purpose: however long
// the window stands, it is not stopped; once it plays again the watch counts
// its 30 s afresh from then.
void tst_PlaybackWidget::aPausedOrSteppedWindowIsNotStalled_data()
{
    QTest::addColumn<bool>("stepped");
    QTest::newRow("paused") << false;
    QTest::newRow("stepped") << true;
}

void tst_PlaybackWidget::aPausedOrSteppedWindowIsNotStalled()
{
    QFETCH(bool, stepped);
    Page p;
    p.searchOne();
    p.page->onSlotStartPlayback();
    const int h = p.handle(1);
    p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, h);
    p.backEnd->playTimes.insert(h, at(10, 5));
    // Lets the watch note 10:05 while the window plays, so there is a count under way for the
    // pause or step to interrupt.
    p.page->onSlotPlayTimeUpdate();
    // Built by hand because setPlaying has no argument here for a stepped window; the conditional
    // below picks which one of the two flags is set.
    PlayState standing;
    standing.rate = 50;
    (stepped ? standing.stepping : standing.paused) = 1;
    p.backEnd->states.insert(qMakePair(int(IPlaybackBackEnd::DevicePlayback), h), standing);
    // Six ticks of 10 s make 60 s, twice the limit, with the play time standing at 10:05
    // throughout.
    for (int tick = 0; tick < 6; ++tick) {
        p.nowMs += 10000;
        p.page->onSlotPlayTimeUpdate();
    }
    QVERIFY(p.backEnd->callsNamed("stop").isEmpty());
    // Playing again with the time still standing: 30 s from the resume.
    p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, h);
    // The first update after the resume starts the count again. If the 60 s above still counted,
    // this call would stop the window.
    p.page->onSlotPlayTimeUpdate();
    p.nowMs += 30000;
    p.page->onSlotPlayTimeUpdate();
    QVERIFY(p.backEnd->callsNamed("stop").isEmpty());
    // 30 s from the resume is allowed, and one second more stops it, exactly once.
    p.nowMs += 1000;
    p.page->onSlotPlayTimeUpdate();
    QCOMPARE(p.backEnd->callsNamed("stop").size(), 1);
}

void tst_PlaybackWidget::localRefreshFollowsTheRate()
{
    Page p;
    // On the local tab the page looks at the LocalFile states, so the playing state below is set
    // for that kind and not for DevicePlayback.
    p.page->setCurrentTab(PlaybackWidget::LocalTab);
    p.backEnd->setPlaying(IPlaybackBackEnd::LocalFile, p.handle(1), 50);
    p.page->onSlotPlayTimeUpdate();
    // A faster rate needs more frequent updates. Both intervals fit 25000 divided by the rate:
    // 25000 / 50 = 500 ms and 25000 / 125 = 200 ms.
    QCOMPARE(p.page->playTimeInterval(), 500);
    p.backEnd->setPlaying(IPlaybackBackEnd::LocalFile, p.handle(1), 125);
    p.page->onSlotPlayTimeUpdate();
    QCOMPARE(p.page->playTimeInterval(), 200);
    p.backEnd->states.clear();
    p.page->onSlotPlayTimeUpdate();
    // With nothing playing the interval returns to one second, so a fast rate does not leave the
    // timer running quickly.
    QCOMPARE(p.page->playTimeInterval(), 1000);
}

void tst_PlaybackWidget::playTimeTimerRunsOnlyWhilePlaying()
{
    Page p;
    QVERIFY(!p.page->playTimeFollowed());
    p.searchOne();
    p.page->onSlotStartPlayback();
    // The start itself sets the timer going, before the back end reports anything as playing.
    QVERIFY(p.page->playTimeFollowed());
    // Not yet playing: the start has a few rounds to come up.
    p.page->onSlotPlayTimeUpdate();
    p.page->onSlotPlayTimeUpdate();
    p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, p.handle(1));
    // Rounds with a playing window clear the count of quiet ones. The two quiet rounds above must
    // therefore not shorten the wait measured next.
    for (int round = 0; round < 5; ++round)
        p.page->onSlotPlayTimeUpdate();
    QVERIFY(p.page->playTimeFollowed());
    // Ended: it rests after the quiet rounds.
    p.backEnd->states.clear();
    // Counts from 1, so it makes QuietPlayRounds - 1 calls and the timer must still run. The
    // single call after it is the round that lets the timer rest.
    for (int round = 1; round < PlaybackWidget::QuietPlayRounds; ++round)
        p.page->onSlotPlayTimeUpdate();
    QVERIFY(p.page->playTimeFollowed());
    p.page->onSlotPlayTimeUpdate();
    QVERIFY(!p.page->playTimeFollowed());
}

void tst_PlaybackWidget::synchronousStartTimes()
{
    Page p;
    p.page->onSlotSearchRecord(search(3).toVariant());
    // Windows 1 and 2 cover the time picked below and window 3 does not, which separates having
    // recordings that day from having one at that moment.
    p.answer(7, 1, {seg(at(9), at(12))});
    p.answer(7, 2, {seg(at(9), at(12))});
    p.answer(7, 3, {seg(at(14), at(15))});
    for (int c = 1; c <= 3; ++c)
        p.end(7, c);
    // The slot behind a time picked on the time line: it starts all windows at one moment, not
    // just the selected one.
    p.page->onSlotSelectedTime(QDateTime(kDay, QTime(10, 0)));
    // Every window with a recording at 10:00 starts there; window 3 has none.
    QCOMPARE(p.backEnd->starts.size(), 2);
    QCOMPARE(p.backEnd->starts[0].record.begin, at(10));
    QCOMPARE(p.backEnd->starts[1].hwnd, p.handle(2));
    // Window 3 does have a recording from 14:00, but none at 10:00, so it gets the words instead
    // of a start at some other time.
    QCOMPARE(p.panel()->windowAt(3)->captionText(), QStringLiteral("No record found!"));

    // Synchronous playback follows the selected window's play time.
    p.backEnd->starts.clear();
    // Window 1 is the selected one and already plays at 10:07. It sets the time and must not be
    // started again, so the list of starts is emptied first to see just what the sync adds.
    p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, p.handle(1));
    p.backEnd->playTimes.insert(p.handle(1), at(10, 7));
    p.page->onSlotSynchPlayback();
    QCOMPARE(p.backEnd->starts.size(), 1);
    QCOMPARE(p.backEnd->starts[0].hwnd, p.handle(2));
    QCOMPARE(p.backEnd->starts[0].record.begin, at(10, 7));
    const auto syncs = p.backEnd->callsNamed("sync");
    QCOMPARE(syncs.size(), 1);
    // Recorded arguments are ints, so the time is widened before comparing; seconds for 2026 still
    // fit a signed 32-bit value.
    QCOMPARE(qint64(syncs[0].args[3]), at(10, 7));
    QVERIFY(p.timeLine->syncMode());
}

void tst_PlaybackWidget::noticesOfForeignHandlesAreIgnored()
{
    Page p;
    p.searchOne();
    p.backEnd->playTimes.insert(p.handle(1), at(10, 1));
    // 99999 stands for a playback that is not one of the page's windows. It gets a play time too,
    // so that a wrong clean-up would have something to remove.
    p.backEnd->playTimes.insert(99999, at(10, 1));
    p.notice(516, 99999);
    p.notice(505, 99999);
    // An end and a 505 for the foreign handle must cause no request at all, since another page may
    // be using it.
    QVERIFY(p.backEnd->forgotten.isEmpty());
    QVERIFY(p.backEnd->callsNamed("stopHandle").isEmpty());
    p.notice(503, p.handle(1));
    QVERIFY(p.panel()->windowAt(1)->isReplaying());
    // An answered start marks the window as replaying and its row on the time line as the playing
    // one.
    QCOMPARE(p.timeLine->playingRow(), 1);
    // Its own end forgets only its own play time.
    p.notice(516, p.handle(1));
    // The whole list is compared, so one entry too many, such as the foreign handle, would fail as
    // well.
    QCOMPARE(p.backEnd->forgotten, QList<int>{p.handle(1)});
    QVERIFY(p.backEnd->playTimes.contains(99999));
    QVERIFY(!p.panel()->windowAt(1)->isReplaying());
    // A failed start leaves the window empty.
    p.notice(503, p.handle(1), -1);
    QVERIFY(!p.panel()->windowAt(1)->isReplaying());
}

void tst_PlaybackWidget::cuts_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("queued");
    QTest::newRow("inside") << QTime(10, 10) << QTime(10, 20) << true;
    // A cut that reaches beyond the recording is still queued, and with the full range asked for:
    // the task below must end at 11:30 although the segment ends at 11:00. A range that touches no
    // segment is refused.
    QTest::newRow("overlapping the end") << QTime(10, 50) << QTime(11, 30) << true;
    QTest::newRow("outside") << QTime(12, 0) << QTime(12, 30) << false;
}

void tst_PlaybackWidget::cuts()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(bool, queued);
    Page p;
    p.searchOne();
    // The notice alone puts the window and the bar into the playing state that a cut starts from.
    p.notice(503, p.handle(1));
    QVERIFY(p.panel()->ctrlBar()->playState().isPlaying());
    p.page->onSlotCutRecord(true);
    QVERIFY(p.page->isCutMode());
    QVERIFY(p.timeLine->cutMode());
    // Read after cut mode is on, so the count below measures what finishing the cut does and not
    // what starting it did.
    const int resets = p.deviceTab->cutButtonResets();
    // What the time line reports when the operator has dragged out a range; the page keeps it
    // until the cut is confirmed.
    p.page->onSlotCutTimeLine(QDateTime(kDay, from), QDateTime(kDay, to));
    // "CutOk" stops the channel; the window and the bar show it stopped.
    p.page->onSlotCutRecord(false);
    QVERIFY(!p.page->isCutMode());
    QVERIFY(!p.panel()->ctrlBar()->playState().isPlaying());
    QVERIFY(!p.panel()->windowAt(1)->isReplaying());
    // Rows count from 1, so 0 means that no row is marked as playing.
    QCOMPARE(p.timeLine->playingRow(), 0);
    QCOMPARE(p.deviceTab->queuedTasks().size(), queued ? 1 : 0);
    // A queued cut leaves the button as it is, while a refused one resets it once so that the
    // operator can try again.
    QCOMPARE(p.deviceTab->cutButtonResets(), resets + (queued ? 0 : 1));
    if (queued) {
        const TaskDownInfo t = p.deviceTab->queuedTasks().first();
        QCOMPARE(t.devId, 7);
        QCOMPARE(t.channel, 1);
        QCOMPARE(t.start, QDateTime(kDay, from));
        QCOMPARE(t.stop, QDateTime(kDay, to));
        QVERIFY(t.taskId > 0);
        QVERIFY(!t.path.isEmpty());
    }
    // A window without records refuses to cut.
    p.panel()->setSelectedWnd(2);
    p.page->onSlotCutRecord(true);
    QVERIFY(p.messages.contains(QStringLiteral("Channel has no records!")));
}

void tst_PlaybackWidget::marks()
{
    Page p;
    p.page->onSlotSearchRecord(search(36).toVariant());
    // The last argument is true to add a mark and false to take away the one at that time.
    p.page->onSlotNewMarkTime(36, QDateTime(kDay, QTime(10, 0)), true);
    QCOMPARE(p.timeLine->rowMarks(36).size(), 1);
    QCOMPARE(p.timeLine->rowMarks(36).first(), QDateTime(kDay, QTime(10, 0)));
    // Row 36 is accepted and 37 is not: a row beyond the range must be ignored without touching
    // the time line.
    p.page->onSlotNewMarkTime(37, QDateTime(kDay, QTime(10, 0)), true);
    QVERIFY(p.timeLine->rowMarks(37).isEmpty());
    // Midnight counts as no time picked, so a mark at exactly 00:00:00 is answered with the
    // message and not stored.
    p.page->onSlotNewMarkTime(5, QDateTime(kDay, QTime(0, 0)), true);
    QVERIFY(p.messages.contains(QStringLiteral("Please select a mark at first!")));
    QVERIFY(p.timeLine->rowMarks(5).isEmpty());
    p.page->onSlotNewMarkTime(36, QDateTime(kDay, QTime(10, 0)), false);
    QVERIFY(p.timeLine->rowMarks(36).isEmpty());
}

void tst_PlaybackWidget::stepsWithoutPlaybackOnlyReset()
{
    Page p;
    p.searchOne();
    // Three requests with nothing playing: none may reach the back end, and together they leave a
    // single message.
    p.page->onSlotNextPlayback();
    p.page->onSlotSpeedAddPlayback();
    p.page->onSlotPlaybackNormal();
    QVERIFY(p.backEnd->callsNamed("step").isEmpty());
    QVERIFY(p.backEnd->callsNamed("faster").isEmpty());
    QVERIFY(p.backEnd->callsNamed("normal").isEmpty());
    QCOMPARE(p.messages, QStringList{QStringLiteral("Not playing yet...")});
    p.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, p.handle(1));
    p.page->onSlotBackPlayback();
    // The whole argument list is compared, handle and direction included, because a step sent to
    // the wrong window or the wrong way is still a step.
    QCOMPARE(p.backEnd->callsNamed("step").first().args, (QList<int>{1, p.handle(1), 1}));
}

void tst_PlaybackWidget::localFileWithoutTrailerIsNotPlayed()
{
    Page p;
    p.page->setCurrentTab(PlaybackWidget::LocalTab);
    // The name matters as well as the content: its leading 7_0 comes back below as device 7,
    // channel 1, the file name counting channels from 0.
    QFile bare(m_dir.filePath(QStringLiteral("7_0_20260310100000.dav")));
    QVERIFY(bare.open(QIODevice::WriteOnly));
    // Plain filler without a trailer. The page must find this out itself and never hand the file
    // to the back end.
    bare.write(QByteArray(64, 'v'));
    bare.close();
    p.local->selectFile(bare.fileName());
    p.page->onSlotStartPlayback();
    QVERIFY(p.backEnd->openedFiles.isEmpty());
    QVERIFY(!p.panel()->windowAt(1)->isReplaying());
    QCOMPARE(p.messages.size(), 1);
    // With its trailer, but refused by the back end.
    QVERIFY(bare.open(QIODevice::Append));
    // The length of 16 is needed: without it QByteArray would stop at the first zero byte and
    // write 8 bytes instead of the 8 characters and 8 zeros.
    bare.write(QByteArray("SIMREC:2\0\0\0\0\0\0\0\0", 16));
    bare.close();
    p.backEnd->openResult = -1;
    p.page->onSlotStartPlayback();
    // One opening was tried this time, unlike for the bare file, but a refusal must still leave
    // the window empty and add a second message.
    QCOMPARE(p.backEnd->openedFiles.size(), 1);
    QVERIFY(!p.panel()->windowAt(1)->isReplaying());
    QCOMPARE(p.messages.size(), 2);
    p.backEnd->openResult = 0;
    p.page->onSlotStartPlayback();
    QVERIFY(p.panel()->windowAt(1)->isReplaying());
    QCOMPARE(p.panel()->windowAt(1)->playData().deviceId, 7);
    QCOMPARE(p.panel()->windowAt(1)->playData().channel, 1);
}

void tst_PlaybackWidget::viewRepeatingATripleSearchesItOnce()
{
    Page p;
    // Each test that saves a view has its own id, because the stored views outlive the Page that
    // used them.
    const int id = 120001;
    // Window 1 is bound twice to the same device and channel. Four bindings must lead to three
    // searches, or one window would wait for two ends.
    saveView(id, 9, {std::make_tuple(1, 7, 1), std::make_tuple(1, 7, 1), std::make_tuple(2, 7, 2),
                     std::make_tuple(3, 8, 1)});

    p.page->onSlotCurrentSelectPlanviewId(id);
    QCOMPARE(p.panel()->windowCount(), 9);
    // The text is the view's id followed by one digit for the kind of node: "120001" and "3". The
    // same id with a last digit of 1 is not a view and must start nothing.
    p.page->onSlotPlanviewDoubleClicked(QStringLiteral("1200013"));
    QCOMPARE(p.backEnd->searches.size(), 3);
    QCOMPARE(p.backEnd->searches[2].deviceId, 8);
    QCOMPARE(p.page->session().binding(3).channel, 1);
    QVERIFY(p.page->isBusy());
    // The busy indicator goes with the first window's end answer.
    p.end(7, 1);
    // A view differs from a channel search here: that one stays busy until its last channel has
    // ended, this one until the first end, although windows 2 and 3 are still unanswered.
    QVERIFY(!p.page->isBusy());
    // A view without bindings says so; another node type is not a view.
    p.page->onSlotPlanviewDoubleClicked(QStringLiteral("9999993"));
    QCOMPARE(p.messages, QStringList{QStringLiteral("No channels found!")});
    p.page->onSlotPlanviewDoubleClicked(QStringLiteral("1200011"));
    QCOMPARE(p.backEnd->searches.size(), 3);
}

void tst_PlaybackWidget::timeLineDrivesThePage()
{
    Page p(true);
    auto *line = dynamic_cast<KQTimeLineWidget *>(p.page->timeLine());
    QVERIFY(line);
    // Shown so that the rows have a real width, which the conversions between time and pixel below
    // depend on.
    p.page->show();
    p.searchOne();
    QCOMPARE(line->currentDate(), kDay);
    ChannelWindowWidget *rows = line->rows();
    QCOMPARE(rows->rows().segments(1).size(), 1);
    // Rounds up to a whole pixel, because rounding down could land on a pixel that reads as a time
    // before the one asked for. Vertically it aims 15 pixels into the row, so row 1 is at y = 15.
    auto pointAt = [rows](const QTime &t, int row = 1) {
        return QPoint(int(std::ceil(TimeScale::timeToX(rows->width(), t))), (row - 1) * TimeScale::RowPitch + 15);
    };

    // A double click on the bar plays window 1 from the time clicked.
    const QPoint half = pointAt(QTime(10, 30));
    QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, half);
    QVERIFY(!p.backEnd->starts.isEmpty());
    QCOMPARE(p.backEnd->starts.last().hwnd, p.handle(1));
    const qint64 from = p.backEnd->starts.last().record.begin;
    // A pixel covers more than a second, so the expected start is the time read back from the
    // pixel clicked and not 10:30 itself. The next check keeps that reading within two minutes of
    // it.
    QCOMPARE(from, QDateTime(kDay, TimeScale::timeAt(rows->width(), half.x())).toSecsSinceEpoch());
    QVERIFY(from >= at(10, 30) && from < at(10, 32));

    // The label column and the rows select the window on the panel.
    QTest::mouseClick(line->block()->labels(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 31 + 15));
    QCOMPARE(p.panel()->selectedWindowIndex(), 2);
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, pointAt(QTime(12, 0)));
    QCOMPARE(p.panel()->selectedWindowIndex(), 1);

    // A cut from the play point to 10:50 is queued for download.
    QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, half);
    p.page->onSlotCutRecord(true);
    QVERIFY(rows->cutMode());
    const QPoint to = pointAt(QTime(10, 50));
    // A press and release on one spot, without a drag, is enough to set the end of the cut.
    QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, to);
    QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, to);
    p.page->onSlotCutRecord(false);
    QCOMPARE(p.deviceTab->queuedTasks().size(), 1);
    const TaskDownInfo task = p.deviceTab->queuedTasks().first();
    QCOMPARE(task.start, QDateTime(kDay, TimeScale::timeAt(rows->width(), half.x())));
    QCOMPARE(task.stop, QDateTime(kDay, TimeScale::timeAt(rows->width(), to.x())));
    QCOMPARE(task.channel, 1);

    // A mark proposed on the bar comes back from the page and is drawn.
    line->setMarkMode(true);
    QTest::mouseClick(rows, Qt::RightButton, Qt::NoModifier, pointAt(QTime(10, 40)));
    rows->markMenu()->hide();
    rows->onSlotMenuNewFlag();
    QCOMPARE(rows->rows().marks(1).size(), 1);
    QCOMPARE(rows->rows().marks(1).first().date(), kDay);

    // A one-day search has no other day to page to.
    line->toolBar()->nextDayButton()->click();
    line->toolBar()->prevDayButton()->click();
    QCOMPARE(line->currentDate(), kDay);
    QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join('|')));
}

// A device that drops while its windows play back: the found recordings
// stay on the rows, which say that the device is offline, the playback
// stops (its sound closed); when the device is back its windows are
// searched again by themselves, the shown day kept.
void tst_PlaybackWidget::aDroppedDeviceKeepsItsRowsAndIsSearchedAgain()
{
    Page p;
    RecordSearchCond c = search(2);
    // Two days, so that the day buttons can redraw the rows by leaving the day and coming back.
    c.endTime += 24 * 3600;
    p.page->onSlotSearchRecord(c.toVariant());
    p.answer(7, 1, {seg(at(10), at(11))});
    p.end(7, 1);
    p.answer(7, 2, {seg(at(12), at(13))});
    p.end(7, 2);
    p.page->onSlotPageNextDay();
    p.page->onSlotPagePrevDay();
    QCOMPARE(p.timeLine->shownDay(), kDay);
    PlayState playing;
    playing.playing = 1;
    // Set so that stopping the window has a sound to close, which the closeSound count below
    // depends on.
    playing.sound = 1;
    p.backEnd->states.insert(qMakePair(int(IPlaybackBackEnd::DevicePlayback), p.handle(1)), playing);
    // Two so far. Kept as a base to show that the drop itself searches nothing and the return
    // searches both windows.
    const int searches = p.backEnd->searches.size();

    p.backEnd->offline << 7;
    // Mode 1 reports a change of the device's login and does not say which way it went. What the
    // back end then answers about the device being online decides between keeping the rows and
    // searching again.
    p.page->onSlotHandleDeviceOffline(7, 1);
    QCOMPARE(p.timeLine->rowSegments(1).size(), 1);
    QCOMPARE(p.timeLine->rowSegments(2).size(), 1);
    QCOMPARE(p.page->session().segmentCount(1), 1);
    QCOMPARE(p.timeLine->rowNote(1), IPlaybackTimeLine::DeviceOfflineNote);
    QCOMPARE(p.timeLine->rowNote(2), IPlaybackTimeLine::DeviceOfflineNote);
    QCOMPARE(p.backEnd->callsNamed("stop").size(), 1);
    // value() gives 0 instead of asserting when the recorded call has fewer arguments, so a wrong
    // call fails the comparison and does not abort the run.
    QCOMPARE(p.backEnd->callsNamed("stop").first().args.value(2), p.handle(1));
    QCOMPARE(p.backEnd->callsNamed("closeSound").size(), 1);
    p.backEnd->states.clear();  // the back end ended the playback
    // Paging keeps saying so; a failed login of the device changes nothing.
    p.page->onSlotPageNextDay();
    p.page->onSlotPagePrevDay();
    QCOMPARE(p.timeLine->rowNote(1), IPlaybackTimeLine::DeviceOfflineNote);
    QCOMPARE(p.timeLine->rowSegments(1).size(), 1);
    // The same report while the device is still offline: no second stop and no search, so repeated
    // failed logins cost nothing.
    p.page->onSlotHandleDeviceOffline(7, 1);
    QCOMPARE(p.backEnd->callsNamed("stop").size(), 1);
    QCOMPARE(p.backEnd->searches.size(), searches);

    p.backEnd->offline.clear();
    p.page->onSlotHandleDeviceOffline(7, 1);
    QCOMPARE(p.backEnd->searches.size(), searches + 2);
    QCOMPARE(p.backEnd->searches.last().begin, QDateTime(kDay, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(p.backEnd->searches.last().channel, 2);
    // The repeated search runs without the modal wait, since the operator did not ask for it and
    // may be busy elsewhere.
    QVERIFY(!p.page->isBusy());
    QCOMPARE(p.timeLine->rowNote(1), IPlaybackTimeLine::NoNote);
    p.answer(7, 1, {seg(at(14), at(15))});
    p.end(7, 1);
    p.end(7, 2);
    QCOMPARE(p.timeLine->shownDay(), kDay);
    QCOMPARE(p.timeLine->rowSegments(1).size(), 1);
    // The new answer replaces the kept recording: row 1 holds 14:00 alone and not 10:00 beside it.
    QCOMPARE(p.timeLine->rowSegments(1).first().begin, at(14));
    // Row 2 kept its 12:00 recording through the drop, but the new search ended without any, so
    // the old one must go.
    QVERIFY(p.timeLine->rowSegments(2).isEmpty());
    QCOMPARE(p.timeLine->rowNote(2), IPlaybackTimeLine::NoRecordNote);
    QVERIFY(p.messages.isEmpty());
}

// A device changed in the directory (not its login) or deleted: its
// windows' results go, as before.
void tst_PlaybackWidget::aChangedOrDeletedDeviceStillResetsItsWindows_data()
{
    QTest::addColumn<int>("mode");
    // Mode 1 again, but the back end does not list the device as offline, so this is a changed
    // device and not a dropped one.
    QTest::newRow("changed while logged in") << 1;
    QTest::newRow("deleted") << 2;
}

void tst_PlaybackWidget::aChangedOrDeletedDeviceStillResetsItsWindows()
{
    QFETCH(int, mode);
    Page p;
    p.searchOne();
    // Mode 0 must change nothing; the segment is still there for the next call to remove.
    p.page->onSlotHandleDeviceOffline(7, 0);
    QCOMPARE(p.page->session().segmentCount(1), 1);
    p.page->onSlotHandleDeviceOffline(7, mode);
    QCOMPARE(p.page->session().segmentCount(1), 0);
    QVERIFY(p.timeLine->rowSegments(1).isEmpty());
    // Still the one search of searchOne: a reset does not search by itself.
    QCOMPARE(p.backEnd->searches.size(), 1);
}

// A window whose search found nothing on the shown day says so on its row,
// in words, and keeps saying so whenever the row is drawn again.
void tst_PlaybackWidget::rowsWithoutRecordingsSaySo()
{
    Page p(true);
    auto *line = dynamic_cast<KQTimeLineWidget *>(p.page->timeLine());
    QVERIFY(line);
    ChannelWindowWidget *rows = line->rows();
    RecordSearchCond c = search(3);
    c.endTime += 24 * 3600;
    p.page->onSlotSearchRecord(c.toVariant());
    p.answer(7, 1, {seg(at(10), at(11))});
    p.end(7, 1);
    // Not answered yet: no word.
    QVERIFY(rows->rowNoteText(2).isEmpty());
    // Found, but on the second day. The note is about the day shown, so row 2 gets the words as
    // row 3 does, which found nothing at all.
    p.answer(7, 2, {seg(at(10) + 24 * 3600, at(11) + 24 * 3600)});
    p.end(7, 2);
    p.end(7, 3);
    const QString none = QStringLiteral("No record found!");
    QVERIFY(rows->rowNoteText(1).isEmpty());
    QCOMPARE(rows->rowNoteText(2), none);
    QCOMPARE(rows->rowNoteText(3), none);
    QCOMPARE(p.panel()->windowAt(3)->captionText(), none);
    // Drawn again: the same words; a row with recordings that day has none.
    p.page->onSlotRefreshPlaybackRecord();
    // A change of the selected row redraws the rows as well and must not lose the words.
    p.page->setSelectedRow(2);
    QCOMPARE(rows->rowNoteText(2), none);
    QCOMPARE(rows->rowNoteText(3), none);
    QCOMPARE(p.panel()->windowAt(3)->captionText(), none);
    p.page->onSlotPageNextDay();
    // On the second day rows 1 and 2 change places, and row 3, empty on both days, keeps its
    // words.
    QCOMPARE(rows->rowNoteText(1), none);
    QVERIFY(rows->rowNoteText(2).isEmpty());
    QCOMPARE(rows->rowNoteText(3), none);
    // A language change reaches the words at once.
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    QCOMPARE(rows->rowNoteText(3), MarkingTranslator::marked(none));
    // Removed before the local translator goes out of scope. Should a check above return early,
    // QTranslator's destructor takes it out of the application.
    QCoreApplication::removeTranslator(&marking);
    // A new search starts without words.
    p.page->onSlotSearchRecord(search(3).toVariant());
    // Empty again because the new search has not been answered yet, even though the last one found
    // nothing for this window.
    QVERIFY(rows->rowNoteText(3).isEmpty());
}

// "Play from first record" on a day whose first recording began the day
// before: the row's bar, and the playback, start at 00:00 of the shown day.
void tst_PlaybackWidget::firstRecordOfARecordingFromTheDayBefore()
{
    Page p(true);
    auto *line = dynamic_cast<KQTimeLineWidget *>(p.page->timeLine());
    QVERIFY(line);
    RecordSearchCond c = search(1);
    c.endTime += 24 * 3600;
    p.page->onSlotSearchRecord(c.toVariant());
    const qint64 midnight = QDateTime(kDay.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    // From 23:00 on the first day to 00:29:59 on the second, as the end is inclusive: 1799 seconds
    // after midnight.
    p.answer(7, 1, {seg(at(23), midnight + 1799)});
    p.end(7, 1);
    QCOMPARE(line->currentDate(), kDay);
    p.page->onSlotPageNextDay();
    QCOMPARE(line->currentDate(), kDay.addDays(1));
    const QVector<TimeLineRows::Span> spans = line->rows()->rows().spans(1);
    QCOMPARE(spans.size(), 1);
    // Spans are seconds of the shown day, so the part before midnight is cut off and what remains
    // is 0 to 1799.
    QCOMPARE(spans.first().first, 0);
    QCOMPARE(spans.first().last, 1799);
    p.page->onSlotStartPlayback();
    QVERIFY(!p.backEnd->starts.isEmpty());
    // The start follows the visible part, at midnight, and not the recording's own beginning at
    // 23:00, which lies on the other day.
    QCOMPARE(p.backEnd->starts.last().record.begin, midnight);
    QVERIFY(p.messages.isEmpty());
}

void tst_PlaybackWidget::searchTabsHaveTheirDesignedSizes()
{
    Page p;
    p.page->resize(1200, 700);
    p.page->show();
    // Tab sizes are read only after the window is up, when style and layout have been applied.
    QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
    auto *tabs = p.page->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QTabBar *bar = tabs->tabBar();
    // The two tabs differ by one pixel in width; together they take 227 of the 230 pixels of the
    // tab widget.
    QCOMPARE(bar->tabRect(PlaybackWidget::DeviceTab).size(), QSize(113, 30));
    QCOMPARE(bar->tabRect(PlaybackWidget::LocalTab).size(), QSize(114, 30));
    QCOMPARE(tabs->width(), 230);
}

void tst_PlaybackWidget::theSearchWaitIsSeeThroughOnlyWhereItBlends_data()
{
    QTest::addColumn<bool>("translucency");
    QTest::newRow("without a compositing manager: opaque corners, not black") << false;
    QTest::newRow("with one: see-through corners") << true;
}

void tst_PlaybackWidget::theSearchWaitIsSeeThroughOnlyWhereItBlends()
{
    QFETCH(bool, translucency);
    // The wait decides when the page is built.
    WindowTranslucency::setOverride(translucency);
    Page p;
    // Reset as soon as the page exists, ahead of any check, so that a failing row cannot pass its
    // setting on to later tests.
    WindowTranslucency::setOverride(-1);
    p.page->onSlotSearchRecord(search(1).toVariant());
    QVERIFY(p.page->isBusy());
    QLabel *wait = searchWait(p.page.get());
    QVERIFY(wait);
    QCOMPARE(wait->testAttribute(Qt::WA_TranslucentBackground), translucency);
    const QImage shot = wait->grab().toImage();
    const int w = shot.width(), h = shot.height();
    // The four outermost corners and two points three pixels in from opposite corners, to cover
    // the rounded part and not just its tip.
    for (const QPoint &corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1),
                                 QPoint(3, 3), QPoint(w - 4, h - 4)}) {
        const QRgb c = shot.pixel(corner);
        const QString seen = QStringLiteral("(%1,%2) is %3 alpha %4")
                                 .arg(corner.x()).arg(corner.y()).arg(QColor(c).name()).arg(qAlpha(c));
        // With blending a corner must be fully transparent. Without it the corner must be opaque
        // and not near black: the three channels have to sum to 60 or more, so (20, 20, 20) just
        // passes and black fails.
        if (translucency)
            QVERIFY2(qAlpha(c) == 0, qPrintable(seen));
        else
            QVERIFY2(qAlpha(c) == 255 && qRed(c) + qGreen(c) + qBlue(c) >= 60, qPrintable(seen));
    }
    // Inside the frame the turning loop shows: every pixel its picture
    // covers whole is the picture's, not a ground painted over it.
    const QImage loop = wait->movie()->currentPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!loop.isNull());
    int inked = 0;
    // Stays inside the smaller of the two pictures and two pixels away from its edges, where the
    // frame is drawn. The same coordinates are used in both.
    for (int y = 2; y < qMin(h, loop.height()) - 2; ++y) {
        for (int x = 2; x < qMin(w, loop.width()) - 2; ++x) {
            const QRgb ink = loop.pixel(x, y);
            // Partly transparent pixels mix with the ground behind them and have no exact colour
            // to compare with.
            if (qAlpha(ink) < 255)
                continue;
            ++inked;
            const QRgb c = shot.pixel(x, y);
            // The three channel differences may add up to 6, such as 2 each, to allow for rounding
            // while painting.
            QVERIFY2(qAbs(qRed(c) - qRed(ink)) + qAbs(qGreen(c) - qGreen(ink)) + qAbs(qBlue(c) - qBlue(ink)) <= 6,
                     qPrintable(QStringLiteral("(%1,%2) is %3, the loop's ink there %4")
                                    .arg(x).arg(y).arg(QColor(c).name(), QColor(ink).name())));
        }
    }
    // Without this an empty or wholly transparent picture would pass, as the loop above would have
    // compared nothing.
    QVERIFY2(inked > 100, qPrintable(QStringLiteral("the loop inks %1 pixels").arg(inked)));
}

void tst_PlaybackWidget::theSearchWaitHoldsTheRestOfTheClient_data()
{
    QTest::addColumn<bool>("view");
    QTest::addColumn<QString>("end");
    // Two kinds of search times three ways of ending make six rows.
    for (const bool view : {false, true}) {
        const char *road = view ? "a view's search" : "a channel search";
        QTest::addRow("%s, until the answer", road) << view << "answer";
        QTest::addRow("%s, until the give-up", road) << view << "give-up";
        QTest::addRow("%s whose send fails", road) << view << "unsent";
    }
}

// While a device search runs its wait takes every press: a click on another
// page's button is refused until the search ends, by its answer (a view's
// first), by the give-up a minute after the last answer, or at once when
// the search cannot be sent. A channel search and a view's end alike.
void tst_PlaybackWidget::theSearchWaitHoldsTheRestOfTheClient()
{
    QFETCH(bool, view);
    QFETCH(QString, end);
    Page p;
    p.page->show();
    QWidget other;
    other.setGeometry(20, 20, 200, 100);
    auto *button = new QPushButton(QStringLiteral("Live"), &other);
    button->setGeometry(10, 10, 100, 30);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QSignalSpy pressed(button, &QPushButton::clicked);
    // Through the window system, as the operator's click comes.
    auto click = [&] {
        // Sent to the window and not to the button, because the modal block is applied when a
        // window receives input. The button sits directly in `other`, so its geometry is already
        // in window coordinates.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
    };
    click();
    // A first click without any wait, to prove that the button can be reached; otherwise the
    // refusals below would mean nothing.
    QCOMPARE(pressed.count(), 1);
    if (end == QLatin1String("unsent"))
        p.backEnd->searchResult = -1;
    if (view) {
        saveView(120002, 4, {std::make_tuple(1, 7, 1), std::make_tuple(2, 8, 1)});
        p.page->onSlotPlanviewDoubleClicked(QStringLiteral("1200023"));
        // Both windows of the view are tried, even when the first request already failed to go
        // out.
        QCOMPARE(p.backEnd->searches.size(), 2);
    } else {
        p.page->onSlotSearchRecord(search(1).toVariant());
    }
    if (end == QLatin1String("unsent")) {
        QVERIFY(!p.page->isBusy());
        QVERIFY(!p.page->searchWatchRunning());
        QCOMPARE(p.messages, QStringList{QStringLiteral("The search could not be sent.")});
        // A search that was never sent leaves the same words as one that found nothing; the
        // message is what tells them apart.
        QCOMPARE(p.panel()->windowAt(1)->captionText(), QStringLiteral("No record found!"));
    } else {
        QVERIFY(p.page->isBusy());
        click();
        // Still 1: the second click was swallowed by the wait.
        QCOMPARE(pressed.count(), 1);
        // The watch's first tick, the answer still to come, goes on watching.
        p.page->onSlotSearchWatch();
        QVERIFY(p.page->searchWatchRunning());
        if (end == QLatin1String("give-up")) {
            // Nothing has answered, so the time runs from the search itself and the full limit is
            // needed.
            p.nowMs += RecordSearchSession::SearchTimeoutMs;
            p.page->onSlotSearchWatch();
            QCOMPARE(p.messages,
                     QStringList{QStringLiteral("The search got no answer for a minute and was ended.")});
            QCOMPARE(p.panel()->windowAt(1)->captionText(), QStringLiteral("No answer from the device!"));
        } else {
            p.end(7, 1);
            QVERIFY(p.messages.isEmpty());
            // A view's other window is still watched, without the wait.
            QCOMPARE(p.page->searchWatchRunning(), view);
        }
    }
    QVERIFY(!p.page->isBusy());
    click();
    // The third click arrives, so the wait has let go of the input whichever way the search ended.
    QCOMPARE(pressed.count(), 2);
}

// The wait turns while its search runs, and a close from the window system
// (Alt+F4 while it is the active window) leaves it up and modal.
void tst_PlaybackWidget::theSearchWaitTurnsUntilItsSearchEnds()
{
    Page p;
    p.page->show();
    p.page->onSlotSearchRecord(search(1).toVariant());
    QLabel *wait = searchWait(p.page.get());
    QVERIFY(wait);
    QVERIFY(wait->movie());
    // With a single frame the check for a changed picture below could never succeed.
    QVERIFY2(wait->movie()->frameCount() > 1,
             qPrintable(QStringLiteral("%1 frame").arg(wait->movie()->frameCount())));
    QCOMPARE(wait->movie()->state(), QMovie::Running);
    const QImage first = wait->grab().toImage();
    // Grabs again and again while events run, until a frame differs; the long limit is for slow
    // machines and costs nothing when the loop turns.
    QTRY_VERIFY_WITH_TIMEOUT(wait->grab().toImage() != first, 30000);

    // close() returns false when the close event was refused. The wait must also stay modal, or
    // the rest of the client could be used during the search.
    QVERIFY(!wait->close());
    QVERIFY(wait->isVisible());
    QCOMPARE(wait->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), wait);
    p.end(7, 1);
    QVERIFY(!wait->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_PlaybackWidget::aGiveUpAfterTheWaitLeavesThePageAsTheOperatorHasIt_data()
{
    QTest::addColumn<bool>("pageOn");   // the operator pages to the next day after the wait
    QTest::newRow("the operator pages to the next day") << true;
    QTest::newRow("the operator does nothing on the page") << false;
}

// A view of an answering and a silent device over two days: its wait ends
// with the first answer and the operator goes on. The silent window given up
// a minute later puts up no message and moves no day: only its window and
// row say that its device did not answer.
void tst_PlaybackWidget::aGiveUpAfterTheWaitLeavesThePageAsTheOperatorHasIt()
{
    QFETCH(bool, pageOn);
    Page p;
    RecordSearchCond twoDays = search(0);
    twoDays.endTime += 24 * 3600;
    // A saved view holds no times, so its search takes the period from the device tab's last
    // condition. This is where the two days come from.
    p.deviceTab->rememberCondition(twoDays);
    saveView(120003, 4, {std::make_tuple(1, 7, 1), std::make_tuple(2, 8, 1)});
    p.page->onSlotPlanviewDoubleClicked(QStringLiteral("1200033"));
    QCOMPARE(p.backEnd->searches.size(), 2);
    // One recording on either day, so row 1 must show exactly one segment whichever day the
    // operator is on.
    p.answer(7, 1, {seg(at(10), at(11)), seg(at(10) + 24 * 3600, at(11) + 24 * 3600)});
    p.end(7, 1);
    QVERIFY(!p.page->isBusy());
    QCOMPARE(p.timeLine->shownDay(), kDay);
    if (pageOn)
        p.page->onSlotPageNextDay();
    const QDate day = pageOn ? kDay.addDays(1) : kDay;
    QCOMPARE(p.timeLine->shownDay(), day);
    // Taken after window 1 ended and closed its search, so the one close more expected below
    // belongs to the silent window.
    const int closes = p.backEnd->callsNamed("close").size();

    p.nowMs += RecordSearchSession::SearchTimeoutMs;
    p.page->onSlotSearchWatch();
    QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join(QLatin1Char('|'))));
    // The day is compared both on the time line and in the page, as giving up must not move either
    // back to the first day with recordings.
    QCOMPARE(p.timeLine->shownDay(), day);
    QCOMPARE(p.page->currentDay(), day);
    QVERIFY(!p.page->searchWatchRunning());
    // The session remembers the give-up, so the words can be put up again when the rows are
    // redrawn after paging.
    QVERIFY(p.page->session().binding(2).givenUp);
    QCOMPARE(p.backEnd->callsNamed("close").size(), closes + 1);
    QCOMPARE(p.panel()->windowAt(2)->captionText(), QStringLiteral("No answer from the device!"));
    QCOMPARE(p.timeLine->rowNote(2), IPlaybackTimeLine::NoAnswerNote);
    // The answering window keeps its day's recordings.
    QCOMPARE(p.timeLine->rowSegments(1).size(), 1);
    QCOMPARE(p.timeLine->rowNote(1), IPlaybackTimeLine::NoNote);
    // Paged on, the silent window still says so.
    p.page->onSlotPagePrevDay();
    p.page->onSlotPageNextDay();
    QCOMPARE(p.panel()->windowAt(2)->captionText(), QStringLiteral("No answer from the device!"));
    QCOMPARE(p.timeLine->rowNote(2), IPlaybackTimeLine::NoAnswerNote);
}

void tst_PlaybackWidget::searchWordsInChinese_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");   // window 1's
    QTest::newRow("a search that could not be sent") << "unsent" << QStringLiteral("无法下发搜索请求。")
                                                     << QStringLiteral("未找到录像！");
    QTest::newRow("a search given up") << "give-up" << QStringLiteral("搜索一分钟内没有应答，已结束。")
                                       << QStringLiteral("设备无应答！");
}

// With the Chinese translation the page's words about a search that ended
// without answers are Chinese.
void tst_PlaybackWidget::searchWordsInChinese()
{
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QTranslator chinese;
    // Loads the translation file from the language folder beside the test program; without it the
    // test fails here and not in a comparison further on.
    QVERIFY(chinese.load(QStringLiteral("vmsclient_zh_CN"),
                         QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&chinese);
    // Runs on an early return from a failed check too, so later tests get English texts. Declared
    // after the translator, it removes it before it is destroyed.
    const auto english = qScopeGuard([&chinese] { QCoreApplication::removeTranslator(&chinese); });
    // The real time line is needed because the words on its row are compared as well.
    Page p(true);
    if (end == QLatin1String("unsent"))
        p.backEnd->searchResult = -1;
    p.page->onSlotSearchRecord(search(1).toVariant());
    if (end == QLatin1String("give-up")) {
        // No answer was played, so the clock alone ends the search.
        p.nowMs += RecordSearchSession::SearchTimeoutMs;
        p.page->onSlotSearchWatch();
    }
    QCOMPARE(p.messages, QStringList{message});
    QCOMPARE(p.panel()->windowAt(1)->captionText(), caption);
    auto *line = dynamic_cast<KQTimeLineWidget *>(p.page->timeLine());
    QVERIFY(line);
    // The row and the window must say the same, in the same language.
    QCOMPARE(line->rows()->rowNoteText(1), caption);
}

// With no search made there is no searched period: both day buttons leave
// the day and the rows as they are ("prev day" went to 1970-01-01).
void tst_PlaybackWidget::dayButtonsBeforeAnySearchDoNothing()
{
    Page p(true);
    auto *line = dynamic_cast<KQTimeLineWidget *>(p.page->timeLine());
    QVERIFY(line);
    const QDate shown = line->currentDate();
    // A valid day must be shown from the beginning, otherwise an unchanged date would prove
    // nothing.
    QVERIFY(shown.isValid());
    QSignalSpy cleared(p.page.get(), &PlaybackWidget::resetTimeLineSearchLogInfo);
    // Building the page may already have called the back end, so the number of calls is compared
    // with this one and not with zero.
    const int calls = p.backEnd->calls.size();
    line->toolBar()->prevDayButton()->click();
    line->toolBar()->nextDayButton()->click();
    QCOMPARE(line->currentDate(), shown);
    // No signal to clear the rows may be sent either: the buttons must give up before they touch
    // anything.
    QCOMPARE(cleared.count(), 0);
    QCOMPARE(p.backEnd->calls.size(), calls);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because a Q_OBJECT class defined in a .cpp gets its generated code that way.
QTEST_MAIN(tst_PlaybackWidget)
#include "tst_PlaybackWidget.moc"
