// The record search of the playback page without a window: which window an
// answer fills, clamping, the shown day, paging and a lost end answer.
#include "RecordSearchSession.h"

#include <QtTest>

namespace {

// A fixed day lets tests compare with literal text such as "2026-03-10 00:00:00".
const QDate kDay(2026, 3, 10);

// QDateTime built from a date and a time is local time, so the epoch seconds depend on the
// machine's zone. Expected values go through the same helper or are local clock text, which keeps
// the comparisons independent of that zone.
qint64 at(const QDate &day, int h, int m = 0, int s = 0)
{
    return QDateTime(day, QTime(h, m, s)).toSecsSinceEpoch();
}

TreeNodeData channel(int device, int ch)
{
    TreeNodeData n;
    n.nodeType = TreeNodeData::VideoChannel;
    n.deviceId = device;
    n.channel = ch;
    return n;
}

// The range is inclusive and covers whole days: 00:00:00 of the first to 23:59:59 of the last.
// With the defaults that is one day. Fields not set here keep the defaults of RecordSearchCond, so
// a test changes just what it is about.
RecordSearchCond condition(const QList<TreeNodeData> &channels, const QDate &from = kDay,
                           const QDate &to = kDay)
{
    RecordSearchCond c;
    c.channels = channels;
    c.beginTime = quint32(at(from, 0));
    c.endTime = quint32(at(to, 23, 59, 59));
    return c;
}

RecordAttribute segment(qint64 begin, qint64 end)
{
    RecordAttribute r;
    r.kind = 0;
    r.begin = begin;
    r.end = end;
    r.size = RecordAttribute::Size;
    return r;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. Every test builds its own session and passes the clock in as a number of
// milliseconds, so a minute's timeout is reached without waiting.
class tst_RecordSearchSession : public QObject
{
    Q_OBJECT
private slots:
    void oneSearchPerChannelInWindowOrder();
    void twoWindowsOnOneChannelAnsweredInOrder();
    void lateAnswerOfAReplacedSearchIsIgnored();
    void lostEndAnswerEndsTheSearchAfterAMinute();
    void theWaitEndsOnceWithItsSearch();
    void aGiveUpEndsTheWaitOnlyWhileItIsUp_data();
    void aGiveUpEndsTheWaitOnlyWhileItIsUp();
    void segmentsBeforeTheRangeStartAtIt();
    void dayShownAndMidnight();
    void pagingStopsAtBothEnds_data();
    void pagingStopsAtBothEnds();
    void keysAndResets();
    void aReturningDeviceIsSearchedAgain();
};

void tst_RecordSearchSession::oneSearchPerChannelInWindowOrder()
{
    RecordSearchSession s;
    QList<TreeNodeData> nine;
    for (int i = 1; i <= 9; ++i)
        nine << channel(7, i);
    RecordSearchCond c = condition(nine);
    // Type 3 in the condition has to come out as type 2 in the searches below: the condition and
    // the search number the record types differently.
    c.recordType = 3;
    // The callback is asked for a surface handle by window number, and windows count from 1.
    // Window 1 therefore gets handle 101, which the loop below expects as 101 + i with i = 0.
    const auto searches = s.startChannels(c, 9, [](int w) { return 100 + w; }, 0);
    QCOMPARE(searches.size(), 9);
    QCOMPARE(s.pendingSearches(), 9);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(searches[i].window, i + 1);
        QCOMPARE(searches[i].channel, i + 1);
        // Nine channels on nine windows ask for the sub stream (1), while the one-channel search
        // on four windows further down gets the main stream (0).
        QCOMPARE(searches[i].subStream, 1);
        QCOMPARE(searches[i].type, 2);   // motion
        QCOMPARE(searches[i].begin, QStringLiteral("2026-03-10 00:00:00"));
        QCOMPARE(searches[i].end, QStringLiteral("2026-03-10 23:59:59"));
        QCOMPARE(s.binding(i + 1).surfaceHandle, 101 + i);
        // The key is device, channel and window joined by commas, so the first window has "7,1,1".
        // Channel and window are equal here because the channels were listed in window order.
        QCOMPARE(s.binding(i + 1).searchKey, QStringLiteral("7,%1,%2").arg(i + 1).arg(i + 1));
    }
    // Four channels on four windows use the main stream.
    QCOMPARE(s.startChannels(condition({channel(7, 1)}), 4, nullptr, 0).at(0).subStream, 0);
    // The stream choice reaches windows that are already bound: binding 1 changes from 0 to 1
    // without a new search.
    s.setSubStream(true);
    QCOMPARE(s.binding(1).subStream, 1);
}

// An answer names its device and channel but no window. With one channel on two windows the
// session has to hand answers to the first window that has not ended, and move to the second after
// the first one's end answer.
void tst_RecordSearchSession::twoWindowsOnOneChannelAnsweredInOrder()
{
    RecordSearchSession s;
    s.startChannels(condition({channel(7, 2), channel(7, 2)}), 4, nullptr, 0);
    // The requester identifies the running search. It has to come back with each answer, or the
    // answer is not taken.
    const intptr_t me = s.requester();
    const RecordAttribute a[2] = {segment(at(kDay, 1), at(kDay, 2)), segment(at(kDay, 3), at(kDay, 4))};
    auto out = s.onAnswer(me, 7, 2, a, 2, 10);
    QCOMPARE(out.window, 1);
    QCOMPARE(out.windowSegments, 2);
    // A null pointer with count 0 is the end answer. It closes window 1 alone; the search goes on
    // because window 2 still waits.
    out = s.onAnswer(me, 7, 2, nullptr, 0, 20);
    QVERIFY(out.windowEnded);
    QCOMPARE(out.window, 1);
    QVERIFY(!out.searchEnded);
    QVERIFY(s.binding(1).answered);
    // The next batch goes to the second window.
    out = s.onAnswer(me, 7, 2, a, 1, 30);
    QCOMPARE(out.window, 2);
    out = s.onAnswer(me, 7, 2, nullptr, 0, 40);
    QVERIFY(out.searchEnded);
    QCOMPARE(s.pendingSearches(), 0);
    QCOMPARE(s.segmentCount(1), 2);
    QCOMPARE(s.segmentCount(2), 1);
    // Another channel matches no window.
    QCOMPARE(s.onAnswer(me, 7, 3, a, 1, 50).window, 0);
}

// Both searches ask for the same device and channel, so only the requester tells a late answer of
// the first from one of the second. Without that check old segments would land in the new search,
// or an old end answer would close it early.
void tst_RecordSearchSession::lateAnswerOfAReplacedSearchIsIgnored()
{
    RecordSearchSession s;
    s.startChannels(condition({channel(7, 1)}), 4, nullptr, 0);
    const intptr_t old = s.requester();
    s.startChannels(condition({channel(7, 1)}), 4, nullptr, 0);
    QVERIFY(s.requester() != old);
    const RecordAttribute a = segment(at(kDay, 1), at(kDay, 2));
    QVERIFY(!s.onAnswer(old, 7, 1, &a, 1, 10).taken);
    QVERIFY(!s.onAnswer(old, 7, 1, nullptr, 0, 10).taken);
    QCOMPARE(s.segmentCount(1), 0);
    QCOMPARE(s.pendingSearches(), 1);
    QVERIFY(!s.binding(1).answered);
    // A reset search takes no answers either.
    const intptr_t current = s.requester();
    // A restart makes the requester taken just before it stale, although no new search was
    // started.
    s.restart(20);
    QVERIFY(!s.onAnswer(current, 7, 1, &a, 1, 30).taken);
}

// The minute runs from the last answer, not from the start of the search. The search starts at
// 1000 and last hears something at 6000, so it is still alive at 65999 and gives up at 66000.
// Window 1 had its end answer by then, so only window 2 is reported.
void tst_RecordSearchSession::lostEndAnswerEndsTheSearchAfterAMinute()
{
    RecordSearchSession s;
    s.startChannels(condition({channel(7, 1), channel(7, 2)}), 4, nullptr, 1000);
    const RecordAttribute a = segment(at(kDay, 1), at(kDay, 2));
    s.onAnswer(s.requester(), 7, 1, &a, 1, 5000);
    s.onAnswer(s.requester(), 7, 1, nullptr, 0, 6000);
    RecordSearchSession::GiveUp out = s.expire(6000 + 59999);
    QVERIFY(!out.expired);
    QVERIFY(out.windows.isEmpty());
    out = s.expire(6000 + 60000);
    QVERIFY(out.expired);
    QCOMPARE(out.windows, QVector<int>{2});
    QCOMPARE(s.pendingSearches(), 0);
    QVERIFY(s.binding(2).answered);
    QVERIFY(s.binding(2).givenUp);
    QVERIFY(!s.binding(1).givenUp);
    // Once given up, nothing is pending any more, so a later call does not report the same windows
    // twice.
    QVERIFY(!s.expire(6000 + 120000).expired);
}

// A channel search's wait ends with its last end answer, a view's with its
// first; a send that failed ends its window as an end answer would; a view's
// windows still unanswered are given up after a minute.
void tst_RecordSearchSession::theWaitEndsOnceWithItsSearch()
{
    RecordSearchSession s;
    s.startChannels(condition({channel(7, 1), channel(7, 2)}), 4, nullptr, 0);
    // Window 2 counts as answered from here on, but window 1 is still pending, so neither the
    // search nor the wait ends. A second failure for the same window is not taken.
    auto out = s.onSendFailed(2);
    QVERIFY(out.windowEnded && !out.searchEnded && !out.waitEnded);
    QVERIFY(s.binding(2).answered);
    QVERIFY(!s.onSendFailed(2).taken);
    out = s.onAnswer(s.requester(), 7, 1, nullptr, 0, 10);
    QVERIFY(out.searchEnded && out.waitEnded);

    RecordSearchCond c = condition({});
    // A view is started empty and its windows are added one at a time, each with its own device
    // and channel in the condition. That is why the channel list is left empty.
    s.startView(1000);
    for (int w = 1; w <= 3; ++w) {
        c.deviceId = 7;
        c.channel = w;
        s.addViewWindow(c, w, 0, 0, 1000);
    }
    QCOMPARE(s.pendingSearches(), 3);
    // The first end answer ends the view's wait while windows 1 and 3 are still pending. The
    // failed send of window 3 afterwards must not report the wait as ended a second time.
    out = s.onAnswer(s.requester(), 7, 2, nullptr, 0, 2000);
    QVERIFY(out.windowEnded && out.waitEnded && !out.searchEnded);
    out = s.onSendFailed(3);
    QVERIFY(out.windowEnded && !out.waitEnded && !out.searchEnded);
    QVERIFY(!s.expire(2000 + 59999).expired);
    // A failed send carries no time, so the minute still counts from the answer at 2000 and runs
    // out at 62000. Windows 2 and 3 have ended by then, which leaves window 1.
    const RecordSearchSession::GiveUp given = s.expire(2000 + RecordSearchSession::SearchTimeoutMs);
    QVERIFY(given.expired);
    QCOMPARE(given.windows, QVector<int>{1});

    // A view whose only send fails: its wait ends at once.
    s.startView(5000);
    c.channel = 1;
    s.addViewWindow(c, 1, 0, 0, 5000);
    out = s.onSendFailed(1);
    QVERIFY(out.waitEnded && out.searchEnded);
}

void tst_RecordSearchSession::aGiveUpEndsTheWaitOnlyWhileItIsUp_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("waitEnded");
    QTest::newRow("channels, one answered") << "channels" << true;
    QTest::newRow("view, none answered") << "view" << true;
    QTest::newRow("view, one answered") << "view answered" << false;
    QTest::newRow("searched again after the device returned") << "again" << false;
}

// A give-up ends the wait when the wait is still up; after the wait ended
// (a view's first answer, a search made again without one) it only gives
// its windows up, and those say that their device did not answer.
void tst_RecordSearchSession::aGiveUpEndsTheWaitOnlyWhileItIsUp()
{
    QFETCH(QString, search);
    QFETCH(bool, waitEnded);
    RecordSearchSession s;
    if (search.startsWith(QLatin1String("view"))) {
        RecordSearchCond c = condition({});
        s.startView(0);
        for (int w = 1; w <= 2; ++w) {
            c.deviceId = w;
            c.channel = 1;
            s.addViewWindow(c, w, 0, 0, 0);
        }
    } else {
        s.startChannels(condition({channel(1, 1), channel(2, 1)}), 4, nullptr, 0);
    }
    // The first end answer ends the wait of a view but not that of a channel search with a second
    // window open. The expected value is therefore true for "view answered" and false for
    // "channels" and "again".
    if (search != QLatin1String("view"))
        QCOMPARE(s.onAnswer(s.requester(), 1, 1, nullptr, 0, 1000).waitEnded,
                 search == QLatin1String("view answered"));
    // The second end answer completes the search and with it the wait. The search made again after
    // the device returns has no wait of its own, so its give-up must not report one.
    if (search == QLatin1String("again")) {
        s.onAnswer(s.requester(), 2, 1, nullptr, 0, 1000);
        s.markDeviceOffline(2);
        QCOMPARE(s.searchAgain(2, 1000).size(), 1);
    }
    const RecordSearchSession::GiveUp out = s.expire(1000 + RecordSearchSession::SearchTimeoutMs);
    QVERIFY(out.expired);
    QCOMPARE(out.waitEnded, waitEnded);
    const QVector<int> silent = search == QLatin1String("view") ? QVector<int>{1, 2} : QVector<int>{2};
    QCOMPARE(out.windows, silent);
    for (int w = 1; w <= 2; ++w)
        QCOMPARE(s.binding(w).givenUp, silent.contains(w));
    QCOMPARE(s.pendingSearches(), 0);
    // A new search starts with no window given up.
    s.startChannels(condition({channel(2, 1)}), 4, nullptr, 2000000);
    QVERIFY(!s.binding(1).givenUp);
}

void tst_RecordSearchSession::segmentsBeforeTheRangeStartAtIt()
{
    RecordSearchSession s;
    RecordSearchCond c = condition({channel(7, 1)});
    c.beginTime = quint32(at(kDay, 8));
    s.startChannels(c, 4, nullptr, 0);
    // The range starts at 08:00, so the first segment, 07:30 to 08:30, is kept as 08:00 to 08:30.
    // The second lies inside the range and stays as it is.
    const RecordAttribute a[2] = {segment(at(kDay, 7, 30), at(kDay, 8, 30)),
                                  segment(at(kDay, 9), at(kDay, 10))};
    s.onAnswer(s.requester(), 7, 1, a, 2, 0);
    const QVector<RecordAttribute> kept = s.segments(1);
    QCOMPARE(kept[0].begin, at(kDay, 8));
    QCOMPARE(kept[0].end, at(kDay, 8, 30));
    QCOMPARE(kept[1].begin, at(kDay, 9));
    QVERIFY(s.hasSegmentAt(1, QDateTime(kDay, QTime(8, 10))));
    // 08:40 falls in the gap between 08:30 and 09:00. The range question below, 08:40 to 09:05, is
    // still true because it reaches into the second segment.
    QVERIFY(!s.hasSegmentAt(1, QDateTime(kDay, QTime(8, 40))));
    QVERIFY(s.hasSegmentInside(1, QDateTime(kDay, QTime(8, 40)), QDateTime(kDay, QTime(9, 5))));
    QVERIFY(!s.hasSegmentInside(1, QDateTime(kDay, QTime(10, 1)), QDateTime(kDay, QTime(11, 0))));
}

void tst_RecordSearchSession::dayShownAndMidnight()
{
    RecordSearchSession s;
    const QDate next = kDay.addDays(1);
    // The search covers 9 to 12 March, so there is an empty day on each side of the two days the
    // recording touches.
    s.startChannels(condition({channel(7, 1), channel(7, 2)}, kDay.addDays(-1), next.addDays(1)), 4,
                    nullptr, 0);
    const RecordAttribute overMidnight = segment(at(kDay, 23, 30), at(next, 0, 29, 59));
    s.onAnswer(s.requester(), 7, 1, &overMidnight, 1, 0);
    s.onAnswer(s.requester(), 7, 1, nullptr, 0, 0);
    s.onAnswer(s.requester(), 7, 2, nullptr, 0, 0);
    // The first day with a segment, not the range's first day.
    const auto first = s.firstDayView();
    QCOMPARE(first.day, kDay);
    QCOMPARE(first.segments.value(1).size(), 1);
    QCOMPARE(first.emptyWindows, QVector<int>{2});
    // The same segment shows on the day it runs into.
    QCOMPARE(s.dayView(next).segments.value(1).size(), 1);
    QVERIFY(s.dayView(next.addDays(1)).segments.isEmpty());
}

// The searched range is 10 to 12 March. An invalid QDate stands for no page in that direction.
// From 15 March, past the end, the previous page is the last day of the range and not 14 March.
void tst_RecordSearchSession::pagingStopsAtBothEnds_data()
{
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QDate>("current");
    QTest::addColumn<QDate>("next");
    QTest::addColumn<QDate>("previous");
    QTest::newRow("first day") << "channels" << kDay << kDay.addDays(1) << QDate();
    QTest::newRow("middle") << "channels" << kDay.addDays(1) << kDay.addDays(2) << kDay;
    QTest::newRow("last day") << "channels" << kDay.addDays(2) << QDate() << kDay.addDays(1);
    QTest::newRow("past the end") << "channels" << kDay.addDays(5) << QDate() << kDay.addDays(2);
    // A first search of one window is a search too: its range pages.
    QTest::newRow("a view's search") << "view" << kDay.addDays(1) << kDay.addDays(2) << kDay;
    QTest::newRow("one window's search") << "window" << kDay.addDays(1) << kDay.addDays(2) << kDay;
    // No range to page in: not back to 1970-01-01.
    QTest::newRow("before any search") << "" << kDay << QDate() << QDate();
}

void tst_RecordSearchSession::pagingStopsAtBothEnds()
{
    QFETCH(QString, searched);
    QFETCH(QDate, current);
    QFETCH(QDate, next);
    QFETCH(QDate, previous);
    RecordSearchSession s;
    RecordSearchCond c = condition({channel(7, 1)}, kDay, kDay.addDays(2));
    if (searched == QLatin1String("channels")) {
        s.startChannels(c, 4, nullptr, 0);
    } else if (searched == QLatin1String("view")) {
        s.startView(0);
        s.addViewWindow(c, 1, 0, 0, 0);
    } else if (searched == QLatin1String("window")) {
        // This window is added with no search started before it, and its condition alone has to
        // supply the range to page in.
        s.addWindow(c, 1, 0, 0, 0);
    }
    QCOMPARE(s.nextDay(current), next);
    QCOMPARE(s.previousDay(current), previous);
}

void tst_RecordSearchSession::keysAndResets()
{
    int d = -1, c = -1, w = -1;
    QVERIFY(RecordSearchSession::parseKey(QStringLiteral("12,3,40"), &d, &c, &w));
    QCOMPARE(d, 12);
    QCOMPARE(c, 3);
    QCOMPARE(w, 40);
    d = -1;
    QVERIFY(!RecordSearchSession::parseKey(QString(), &d, nullptr, nullptr));
    // Two fields instead of three are refused, and a refused key leaves the outputs alone: d still
    // holds -1 afterwards.
    QVERIFY(!RecordSearchSession::parseKey(QStringLiteral("12,3"), &d, nullptr, nullptr));
    QCOMPARE(d, -1);

    RecordSearchSession s;
    s.startChannels(condition({channel(7, 1), channel(7, 2)}), 4, nullptr, 0);
    const RecordAttribute a = segment(at(kDay, 1), at(kDay, 2));
    s.onAnswer(s.requester(), 7, 1, &a, 1, 0);
    s.onAnswer(s.requester(), 7, 1, nullptr, 0, 0);
    s.onAnswer(s.requester(), 7, 2, &a, 1, 0);
    // Resetting one window empties its segments but keeps its binding, so its count is 0.
    // Resetting window 0 drops every binding, and the count of an unbound window is -1.
    s.reset(1);
    QCOMPARE(s.segmentCount(1), 0);
    QVERIFY(s.hasBinding(1));
    QCOMPARE(s.segmentCount(2), 1);
    s.reset(0);
    QCOMPARE(s.segmentCount(2), -1);
    QVERIFY(s.boundWindows().isEmpty());
}

// A device that goes offline keeps its windows' segments; when it is back
// those windows, and only those, are searched again over the same range.
void tst_RecordSearchSession::aReturningDeviceIsSearchedAgain()
{
    RecordSearchSession s;
    // Device 7 gets windows 1 and 3 and device 8 the one between them, so a mix-up of window order
    // and device order would show.
    const QVector<RecordSearchSession::WindowSearch> first =
        s.startChannels(condition({channel(7, 1), channel(8, 1), channel(7, 2)}, kDay, kDay.addDays(1)), 4, nullptr, 1000);
    const RecordAttribute a = segment(at(kDay, 1), at(kDay, 2));
    for (int ch : {1, 2}) {
        s.onAnswer(s.requester(), 7, ch, &a, 1, 2000);
        s.onAnswer(s.requester(), 7, ch, nullptr, 0, 2000);
    }
    s.onAnswer(s.requester(), 8, 1, &a, 1, 2000);
    s.onAnswer(s.requester(), 8, 1, nullptr, 0, 2000);
    QCOMPARE(s.pendingSearches(), 0);

    // The inner parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the braces.
    QCOMPARE(s.markDeviceOffline(7), (QVector<int>{1, 3}));
    // Marking reports a window once; a device that is already offline gives an empty list.
    QVERIFY(s.markDeviceOffline(7).isEmpty());
    QVERIFY(s.binding(1).deviceOffline && !s.binding(2).deviceOffline);
    QCOMPARE(s.segmentCount(1), 1);
    // Device 8 never went offline, so it has nothing to search again.
    QVERIFY(s.searchAgain(8, 3000).isEmpty());

    const QVector<RecordSearchSession::WindowSearch> again = s.searchAgain(7, 3000);
    QCOMPARE(again.size(), 2);
    QCOMPARE(again[0].window, 1);
    QCOMPARE(again[1].window, 3);
    QCOMPARE(again[1].channel, 2);
    QCOMPARE(again[0].begin, first[0].begin);
    // The two lists are indexed differently: again[1] and first[2] are both window 3. The range
    // has to be the one of the first search.
    QCOMPARE(again[1].end, first[2].end);
    QVERIFY(!s.binding(1).deviceOffline && !s.binding(1).answered && s.binding(1).searchedAgain);
    // Searching again drops the old segments of the device's own windows, so that new answers do
    // not add to them. Window 2 belongs to device 8 and keeps its segment.
    QCOMPARE(s.segmentCount(1), 0);
    QCOMPARE(s.segmentCount(2), 1);
    QCOMPARE(s.pendingSearches(), 2);
    QVERIFY(s.searchAgain(7, 3000).isEmpty());

    const RecordAttribute b = segment(at(kDay, 5), at(kDay, 6));
    QCOMPARE(s.onAnswer(s.requester(), 7, 1, &b, 1, 4000).window, 1);
    QVERIFY(!s.onAnswer(s.requester(), 7, 1, nullptr, 0, 4000).searchEnded);
    QVERIFY(s.onAnswer(s.requester(), 7, 2, nullptr, 0, 4000).searchEnded);
    QCOMPARE(s.segmentCount(1), 1);
    QCOMPARE(s.segmentCount(3), 0);
}

// The .moc file has to be included here because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(tst_RecordSearchSession)
#include "tst_RecordSearchSession.moc"
