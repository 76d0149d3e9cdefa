// The time line's plain decisions: the day's scale and ruler labels, the 81
// zoom levels and the wheel, the rows' record questions, and the cut range.
#include "CutRange.h"
#include "TimeLineRows.h"
#include "TimeLineZoom.h"
#include "TimeScale.h"

#include <QtTest>

namespace {

const QDate kDay(2026, 3, 10);

qint64 at(const QDate &day, int h, int m = 0, int s = 0)
{
    return QDateTime(day, QTime(h, m, s)).toSecsSinceEpoch();
}

// Takes epoch seconds, as at() returns them. Unlike the times on the ruler they carry a date,
// which the day rules below depend on.
RecordAttribute seg(qint64 b, qint64 e)
{
    return RecordAttribute::forRange(b, e);
}

// Zooms from level 0 at the given width to a level.
TimeLineZoom zoomedTo(int level, int areaWidth = 1000)
{
    TimeLineZoom z;
    z.reset(areaWidth);
    // The result of step() is not checked. It refuses to go beyond level 80, so a higher level
    // asked for here would quietly end at 80.
    for (int i = 0; i < level; ++i)
        z.step(1, areaWidth);
    return z;
}

} // namespace

class tst_TimeLineRules : public QObject
{
    Q_OBJECT
private slots:
    void timeAndPosition_data();
    void timeAndPosition();
    void rulerLabels_data();
    void rulerLabels();
    void zoomLevels_data();
    void zoomLevels();
    void zoomStopsAtBothEnds();
    void zoomOutRetracesTheWayIn();
    void wheelDirection_data();
    void wheelDirection();
    void recordQuestions_data();
    void recordQuestions();
    void barsAreCutToTheShownDay();
    void timesPast2038();
    void firstRecordAndLastRecord();
    void recordFromATime_data();
    void recordFromATime();
    void marksOfRowsOutsideAreIgnored();
    void cutRangeFromThePlayPoint();
    void cutHandlesMoveOnlyRightOfTheStart();
    void cutSeekThrottle();
    void cutRangeKeepsItsTimesOverZoom();
};

// The position is the width times the seconds since midnight over 86400: noon on 2400 px is 2400 *
// 43200 / 86400 = 1200. The date plays no part, as the row for another day shows.
void tst_TimeLineRules::timeAndPosition_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<double>("x");
    QTest::newRow("noon on 2400 px") << 2400.0 << QDateTime(kDay, QTime(12, 0)) << 1200.0;
    QTest::newRow("noon, another day") << 2400.0 << QDateTime(QDate(2031, 1, 1), QTime(12, 0)) << 1200.0;
    QTest::newRow("midnight") << 86400.0 << QDateTime(kDay, QTime(0, 0)) << 0.0;
    // An invalid QTime returns -1 for hour, minute and second. At one pixel a second that makes
    // -3600 - 60 - 1 = -3661, which is off the ruler and cannot be mistaken for midnight at 0.
    QTest::newRow("invalid time: left of the ruler") << 86400.0 << QDateTime() << -3661.0;
}

void tst_TimeLineRules::timeAndPosition()
{
    QFETCH(double, width);
    QFETCH(QDateTime, time);
    QFETCH(double, x);
    QCOMPARE(TimeScale::timeToX(width, time), x);
    // The way back takes its date from the day passed in, so the 2031 row returns noon on kDay. An
    // invalid time has no way back.
    if (time.isValid())
        QCOMPARE(TimeScale::xToTime(width, x, kDay), QDateTime(kDay, time.time()));
}

// A tick is worth 1440 / divisions minutes: 60 at 24, 30 at 48, 5 at 288 and 1 at 1440. At 24 the
// label is the bare hour, and at the finer scales it is a full time. Ticks between labels are 2
// long instead of 5.
void tst_TimeLineRules::rulerLabels_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("tick");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("length");
    QTest::newRow("24: first") << 24 << 1 << "1" << 5;
    QTest::newRow("24: second") << 24 << 2 << "2" << 5;
    QTest::newRow("24: no leading zero") << 24 << 7 << "7" << 5;
    QTest::newRow("48: half hour") << 48 << 1 << "00:30:00" << 5;
    QTest::newRow("288: unlabelled 5 minutes") << 288 << 1 << "" << 2;
    QTest::newRow("288: first label") << 288 << 2 << "00:10:00" << 5;
    QTest::newRow("288: second label") << 288 << 4 << "00:20:00" << 5;
    QTest::newRow("1440: every 5 minutes") << 1440 << 5 << "00:05:00" << 5;
    QTest::newRow("1440: a minute") << 1440 << 6 << "" << 2;
    // The closing tick keeps its full length and loses only its label.
    QTest::newRow("no tick at 24:00") << 24 << 24 << "" << 5;
}

void tst_TimeLineRules::rulerLabels()
{
    QFETCH(int, divisions);
    QFETCH(int, tick);
    QFETCH(QString, label);
    QFETCH(int, length);
    QCOMPARE(TimeScale::rulerLabel(divisions, tick), label);
    QCOMPARE(TimeScale::tickLength(divisions, tick), length);
}

// lastFactor is the factor of the single step that leads into the level. The rows sit around the
// levels where the ruler gets finer: 48 divisions from level 20, 288 from 40 and 1440 from 60.
void tst_TimeLineRules::zoomLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<double>("lastFactor");
    QTest::newRow("19") << 19 << 24 << 1.05;
    QTest::newRow("20") << 20 << 48 << 1.9;
    QTest::newRow("39") << 39 << 48 << 1.02;
    QTest::newRow("40") << 40 << 288 << 1.8;
    QTest::newRow("60") << 60 << 1440 << 1.8;
    QTest::newRow("80") << 80 << 1440 << 1.02;
}

void tst_TimeLineRules::zoomLevels()
{
    QFETCH(int, level);
    QFETCH(int, divisions);
    QFETCH(double, lastFactor);
    const TimeLineZoom before = zoomedTo(level - 1);
    const TimeLineZoom z = zoomedTo(level);
    QCOMPARE(z.level(), level);
    QCOMPARE(z.divisions(), divisions);
    // Each step cuts its product to a whole pixel, so 1001 * 1.9 = 1901.9 would become 1901. The
    // cuts add up over the steps, and the fixed width at level 80 checks the whole chain from 1000
    // px.
    QCOMPARE(z.width(), int(before.width() * lastFactor));
    if (level == 80)
        QCOMPARE(z.width(), 48659);
}

// A refused step returns false and must leave both level and width alone. Otherwise turning the
// wheel further at either end would still stretch or shrink the line.
void tst_TimeLineRules::zoomStopsAtBothEnds()
{
    TimeLineZoom z = zoomedTo(0);
    QVERIFY(!z.step(-1, 1000));
    QCOMPARE(z.level(), 0);
    QCOMPARE(z.width(), 1000);
    z = zoomedTo(80);
    QVERIFY(!z.step(1, 1000));
    QCOMPARE(z.level(), 80);
    QCOMPARE(z.width(), 48659);
}

// Widths are cut to whole pixels on the way in, so dividing by the same factors could miss by a
// pixel. The way out has to give exactly the widths seen before.
void tst_TimeLineRules::zoomOutRetracesTheWayIn()
{
    TimeLineZoom z;
    z.reset(1000);
    QList<int> in;
    for (int i = 0; i < 5; ++i) {
        // The width is taken before the step and put in front, so the list runs from the widest
        // down to 1000. That is the order in which zooming out meets them.
        in.prepend(z.width());
        QVERIFY(z.step(1, 1000));
    }
    QList<int> out;
    for (int i = 0; i < 5; ++i) {
        QVERIFY(z.step(-1, 1000));
        out << z.width();
    }
    QCOMPARE(out, in);
    QCOMPARE(z.width(), 1000);
    QCOMPARE(z.level(), 0);
}

// Only the sign of the vertical part counts: 15 and 120 both give one level. A purely horizontal
// move gives 0, which is no zoom.
void tst_TimeLineRules::wheelDirection_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("direction");
    QTest::newRow("a notch up") << QPoint(0, 120) << 1;
    QTest::newRow("a small move up") << QPoint(0, 15) << 1;
    QTest::newRow("a small move down") << QPoint(0, -15) << -1;
    QTest::newRow("a notch down") << QPoint(0, -120) << -1;
    QTest::newRow("horizontal only") << QPoint(120, 0) << 0;
}

void tst_TimeLineRules::wheelDirection()
{
    QFETCH(QPoint, delta);
    QFETCH(int, direction);
    QCOMPARE(TimeLineZoom::wheelDirection(delta), direction);
}

// The row holds bars from 10:00 to 11:00 and from 14:00 to 15:00. Equal from and to ask about a
// single moment. The end of a bar belongs to it, and slack is in seconds: 11:00:30 is 30 s late
// and passes with a slack of 60.
void tst_TimeLineRules::recordQuestions_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("inside") << QTime(10, 30) << QTime(10, 30) << 0 << true;
    QTest::newRow("on the end") << QTime(11, 0) << QTime(11, 0) << 0 << true;
    QTest::newRow("just after") << QTime(11, 0, 30) << QTime(11, 0, 30) << 0 << false;
    QTest::newRow("just after, within slack") << QTime(11, 0, 30) << QTime(11, 0, 30) << 60 << true;
    QTest::newRow("a range over the bar") << QTime(9, 0) << QTime(12, 0) << 0 << true;
    QTest::newRow("a range beside") << QTime(12, 0) << QTime(13, 0) << 0 << false;
    // Both times lie inside the first bar, yet a range that runs backwards has to be answered with
    // false.
    QTest::newRow("start past the end") << QTime(10, 40) << QTime(10, 20) << 0 << false;
    QTest::newRow("invalid time") << QTime() << QTime(10, 20) << 0 << false;
}

void tst_TimeLineRules::recordQuestions()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(int, slack);
    QFETCH(bool, recorded);
    TimeLineRows rows;
    rows.setDay(kDay);
    rows.load(3, {seg(at(kDay, 10), at(kDay, 11)), seg(at(kDay, 14), at(kDay, 15))});
    QCOMPARE(rows.recordedBetween(3, from, to, slack), recorded);
    // Row 4 was never loaded, so the answer is false whatever the times and the slack are.
    QVERIFY(!rows.recordedBetween(4, from, to, slack));
}

void tst_TimeLineRules::barsAreCutToTheShownDay()
{
    TimeLineRows rows;
    // From 23:00 to 01:00 of the next day: the bar runs to the end of the day.
    rows.load(5, {seg(at(kDay, 23), at(kDay.addDays(1), 1))});
    // A span is given in seconds of the shown day, and 86400 stands for its end. No day has been
    // set yet, and the bar is measured on the day it began.
    TimeLineRows::Span s = rows.span(rows.segments(5).first());
    QCOMPARE(s.first, 23 * 3600);
    QCOMPARE(s.last, 86400);
    // Shown on the next day the same recording starts at midnight.
    rows.setDay(kDay.addDays(1));
    // The stored segment keeps its full times and only the span depends on the day, so changing
    // the day needs no reload. One hour of the recording falls on this day, hence 0 to 3600.
    s = rows.span(rows.segments(5).first());
    QCOMPARE(s.first, 0);
    QCOMPARE(s.last, 3600);
    QVERIFY(rows.recordedBetween(5, QTime(0, 30), QTime(0, 30)));
    QVERIFY(!rows.recordedBetween(5, QTime(23, 30), QTime(23, 30)));
    // Shown on a day it does not touch, it lies on the day it began.
    rows.setDay(kDay.addDays(5));
    s = rows.span(rows.segments(5).first());
    QCOMPARE(s.first, 23 * 3600);
    QCOMPARE(s.last, 86400);
    rows.setDay(kDay.addDays(1));
    // Loading again replaces the row.
    rows.load(5, {seg(at(kDay.addDays(1), 8), at(kDay.addDays(1), 9))});
    QCOMPARE(rows.segments(5).size(), 1);
    QVERIFY(!rows.recordedBetween(5, QTime(0, 30), QTime(0, 30)));
}

// Signed 32-bit epoch seconds run out in January 2038. A cast to such a type anywhere between
// loading and reading would break these times in 2040.
void tst_TimeLineRules::timesPast2038()
{
    const QDate day(2040, 6, 1);
    TimeLineRows rows;
    rows.setDay(day);
    rows.load(1, {seg(at(day, 8), at(day, 9))});
    QCOMPARE(rows.segments(1).first().beginTime(), QDateTime(day, QTime(8, 0)));
    QCOMPARE(rows.segments(1).first().endTime(), QDateTime(day, QTime(9, 0)));
    QVERIFY(rows.recordedBetween(1, QTime(8, 30), QTime(8, 30)));
}

void tst_TimeLineRules::firstRecordAndLastRecord()
{
    TimeLineRows rows;
    rows.setDay(kDay);
    // An empty row answers midnight, the same value as a recording that starts at 00:00, so the
    // result alone does not tell whether there is a record.
    QCOMPARE(rows.firstRecordTime(2), QTime(0, 0));
    // The later segment is passed first on purpose, since the row has to do the sorting itself.
    rows.load(2, {seg(at(kDay, 13), at(kDay, 14)), seg(at(kDay, 8), at(kDay, 9))});
    QCOMPARE(rows.firstRecordTime(2), QTime(8, 0));
    // Sorted by end.
    QCOMPARE(rows.segments(2).first().endTime(), QDateTime(kDay, QTime(9, 0)));
    QVERIFY(!rows.isAfterLastRecord(2, QTime(13, 30)));
    // The end itself is not yet after the last record; one second later is. A row without records
    // is never past its last one.
    QVERIFY(!rows.isAfterLastRecord(2, QTime(14, 0)));
    QVERIFY(rows.isAfterLastRecord(2, QTime(14, 0, 1)));
    QVERIFY(!rows.isAfterLastRecord(3, QTime(14, 0, 1)));
}

// The recording runs from 08:00 to 09:00. The question is whether anything is recorded at or after
// the time, so 07:00 and the evening before are true and 10:00 is false. The date counts too:
// 01:00 of the next day is false.
void tst_TimeLineRules::recordFromATime_data()
{
    QTest::addColumn<QDateTime>("t");
    QTest::addColumn<bool>("expected");
    QTest::newRow("an earlier day") << QDateTime(kDay.addDays(-1), QTime(20, 0)) << true;
    QTest::newRow("a later day") << QDateTime(kDay.addDays(1), QTime(1, 0)) << false;
    QTest::newRow("before the recording") << QDateTime(kDay, QTime(7, 0)) << true;
    QTest::newRow("inside") << QDateTime(kDay, QTime(8, 30)) << true;
    QTest::newRow("after") << QDateTime(kDay, QTime(10, 0)) << false;
    QTest::newRow("the last second") << QDateTime(kDay, QTime(23, 59, 59)) << false;
}

void tst_TimeLineRules::recordFromATime()
{
    QFETCH(QDateTime, t);
    QFETCH(bool, expected);
    TimeLineRows rows;
    rows.load(1, {seg(at(kDay, 8), at(kDay, 9))});
    QCOMPARE(rows.hasRecordFrom(1, t), expected);
    QVERIFY(!rows.hasRecordFrom(2, t));
}

void tst_TimeLineRules::marksOfRowsOutsideAreIgnored()
{
    TimeLineRows rows;
    const QList<QDateTime> marks{QDateTime(kDay, QTime(10, 0))};
    // Rows run from 1 to 36, so these are the numbers just outside and a negative one. Row 0 takes
    // no marks, although clear(0) further down means every row.
    for (int row : {0, 37, -1})
        rows.setMarks(row, marks);
    QVERIFY(rows.allMarks().isEmpty());
    rows.setMarks(36, marks);
    rows.load(36, {seg(at(kDay, 9), at(kDay, 11))});
    QCOMPARE(rows.marks(36), marks);
    // A row's reload keeps its marks; clearing every row drops them.
    rows.clear(36);
    QCOMPARE(rows.marks(36), marks);
    rows.clear(0);
    QVERIFY(rows.allMarks().isEmpty());
    QCOMPARE(rows.segmentCount(), 0);
}

void tst_TimeLineRules::cutRangeFromThePlayPoint()
{
    CutRange cut;
    QCOMPARE(cut.startX(1000), -5.0);
    QCOMPARE(cut.endX(1000), -1.0);
    // 864 px a day: 100 s a pixel. From the play point at 10:00 the range is
    // 25 px long.
    cut.open(TimeScale::timeToX(864, QTime(10, 0)), 864);
    QVERIFY(cut.isShown());
    QCOMPARE(cut.start(), QTime(10, 0));
    QCOMPARE(cut.end(), QTime(10, 41, 40));
    QCOMPARE(cut.activeHandle(), int(CutRange::EndHandle));
    // Nothing played: the start of the day.
    cut.open(-10, 864);
    QCOMPARE(cut.start(), QTime(0, 0));
    cut.cancel();
    // After a cancel there is no range to close, so close() returns false. After an open it
    // returns true and switches the state to Off.
    QVERIFY(!cut.close());
    cut.open(0, 864);
    QVERIFY(cut.close());
    QCOMPARE(cut.state(), CutRange::Off);
}

void tst_TimeLineRules::cutHandlesMoveOnlyRightOfTheStart()
{
    const double w = 864;
    CutRange cut;
    cut.open(TimeScale::timeToX(w, QTime(10, 0)), w);
    const double start = cut.startX(w);
    // The end handle is active after opening. Dragging it onto or left of the start would leave an
    // empty or reversed range, so it is refused and the end stays.
    QVERIFY(!cut.drag(start - 10, w));
    QVERIFY(!cut.drag(start, w));
    QCOMPARE(cut.end(), QTime(10, 41, 40));
    // 100 px right of the start is 460 px, or 46000 s, which is 12:46:40.
    QVERIFY(cut.drag(start + 100, w));
    QCOMPARE(cut.end(), QTime(12, 46, 40));
    // A mark-mode switch brings back the start handle; a press near the end
    // handle picks the end again, one near the start keeps the active one.
    cut.activateStart();
    cut.press(start + 3, w);
    QCOMPARE(cut.activeHandle(), int(CutRange::StartHandle));
    // The variable still holds the first start position, 360 px, so the handle goes to 380 px:
    // 38000 s or 10:33:20. The end does not move along.
    QVERIFY(cut.drag(start + 20, w));
    QCOMPARE(cut.start(), QTime(10, 33, 20));
    QCOMPARE(cut.end(), QTime(12, 46, 40));
    cut.press(cut.endX(w) - 4, w);
    QCOMPARE(cut.activeHandle(), int(CutRange::EndHandle));
    // Parking puts the start handle at -5, outside the ruler, but the range still counts as shown.
    cut.park();
    QCOMPARE(cut.startX(w), -5.0);
    QVERIFY(cut.isShown());
}

// Seeks need more than 500 ms since the last accepted one, so exactly 500 is refused. A refused
// seek does not start the interval anew: 10501 passes just 1 ms after the refusal at 10500.
void tst_TimeLineRules::cutSeekThrottle()
{
    CutRange cut;
    QVERIFY(cut.acceptSeek(10000));
    QVERIFY(!cut.acceptSeek(10200));
    QVERIFY(!cut.acceptSeek(10500));
    QVERIFY(cut.acceptSeek(10501));
    QVERIFY(!cut.acceptSeek(10600));
}

// The range has to be held as times and not as pixels. It opens at 375 px on a width of 1000, and
// at level 40 the positions are different but must convert back to the same start and end.
void tst_TimeLineRules::cutRangeKeepsItsTimesOverZoom()
{
    CutRange cut;
    cut.open(TimeScale::timeToX(1000, QTime(9, 0)), 1000);
    const QTime start = cut.start();
    const QTime end = cut.end();
    const TimeLineZoom z = zoomedTo(40);
    QCOMPARE(TimeScale::timeAt(z.width(), cut.startX(z.width())), start);
    QCOMPARE(TimeScale::timeAt(z.width(), cut.endX(z.width())), end);
}

// These rules need no event loop or window, so the test runs without an application object.
QTEST_APPLESS_MAIN(tst_TimeLineRules)
#include "tst_TimeLineRules.moc"
