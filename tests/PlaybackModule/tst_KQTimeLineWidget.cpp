// The time line as the operator uses it, headless: rows and labels hit by
// the pointer, double clicks that play, record questions whatever is shown,
// zoom by buttons and wheel, scrolling to a window, marks and the cut range.
#include "ChannelWindowWidget.h"
#include "KQTimeLineWidget.h"
#include "LeftWindowWidget.h"
#include "OperatorToolwidget.h"
#include "PlacedAtPoint.h"
#include "PlayTimeAxisWidget.h"
#include "PushButton.h"
#include "TimeAxisWidget.h"
#include "TimeScale.h"
#include "WindowLogInfoWidget.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// The tests compare dates with this fixed day or with QDate::currentDate(), so a result that takes
// the wrong one of the two shows up on any day but this one.
const QDate kDay(2026, 3, 10);

// Seconds since the epoch for a local time on kDay: at(8) is 08:00 and at(8, 30) would be 08:30.
// The bars are built from these values.
qint64 at(int h, int m = 0)
{
    return QDateTime(kDay, QTime(h, m)).toSecsSinceEpoch();
}

// A shown time line on kDay with row 3 recorded from 08:00 to 09:00 and
// from 13:00 to 14:00, a manual clock and the messages it shows.
struct Line
{
    KQTimeLineWidget w;
    // Milliseconds the rows read as their clock. It moves when a test adds to it, so the 500 ms
    // limit on seeks is crossed without waiting.
    qint64 nowMs = 100000;
    // Texts of the message boxes in the order they came up. An empty list at the end of a test
    // means the operator was told nothing.
    QStringList messages;

    // Brings every test to the same start: zoom level 0, kDay shown, row 3 filled and selected. A
    // test that needs another row selected calls selectRow() again.
    Line()
    {
        w.resize(1105, 176);
        w.show();
        w.showDay(kDay);
        // Two bars with a gap give the tests a hit at 08:30, a miss at 11:00 and a time after the
        // last recording at 20:00.
        w.setRowSegments(3, {RecordAttribute::forRange(at(8), at(9)), RecordAttribute::forRange(at(13), at(14))});
        w.selectRow(3);
        // The lambda reads nowMs through this, so a Line has to stay where it was built and must
        // not be copied or moved.
        rows()->setClock([this] { return nowMs; });
        // Answers Ok in the operator's place and keeps the text, so a test can check what was
        // said.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    // The hook is static and holds a pointer to this Line. Cleared here, it can't write to
    // messages after they are gone; for the same reason two Lines must not live at once.
    ~Line() { ZMessageBox::setAnswerHook(nullptr); }

    ChannelWindowWidget *rows() const { return w.rows(); }
    // A point of the rows at a time, inside a row.
    QPoint point(const QTime &t, int row = 3, int dx = 0) const
    {
        // The width is the one at the current zoom level, so a point has to be taken after
        // zooming. With x at 294.7, dx 0 rounds up to 295, while dx 3 gives 294 + 3 = 297, which
        // is 2.3 px after the time.
        const double x = TimeScale::timeToX(rows()->width(), t);
        // On or just after t; dx pixels after t at most.
        const int px = dx > 0 ? int(std::floor(x)) + dx : int(std::ceil(x));
        // Rows are counted from 1, so row 3 begins at twice RowPitch; 15 px further down is inside
        // the row.
        return QPoint(px, (row - 1) * TimeScale::RowPitch + 15);
    }
    // One level a step; zoom(0) leaves the level as it is, which the data rows for level 0 rely
    // on.
    void zoom(int steps)
    {
        for (int i = 0; i < steps; ++i)
            w.zoom_in();
    }
    // Sends the turn straight to the ruler with an empty pixel delta, so the angle delta alone
    // tells which way the wheel went.
    void wheel(const QPoint &delta)
    {
        TimeAxisWidget *ruler = w.ruler()->ruler();
        QWheelEvent e(QPointF(10, 10), ruler->mapToGlobal(QPoint(10, 10)), QPoint(), delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ruler, &e);
    }
};

} // namespace

// Qt Test runs the private slots in the order declared here and feeds a test from the slot of the
// same name ending in _data. Every test builds its own Line, so no widget state passes from one to
// the next.
class tst_KQTimeLineWidget : public QObject
{
    Q_OBJECT
private slots:
    void rowHits_data();
    void rowHits();
    void labelTipNamesTheChannel();
    void labelTipStaysBesideThePointer_data();
    void labelTipStaysBesideThePointer();
    void doubleClickPlaysTheSelectedWindow_data();
    void doubleClickPlaysTheSelectedWindow();
    void recordQuestionsIgnoreWhatIsShown();
    void pickedAndFirstTimesTakeTheShownDate();
    void selectRowScrollsBothColumns_data();
    void selectRowScrollsBothColumns();
    void zoomKeepsRulerAndRowsTogether();
    void wheel_data();
    void wheel();
    void resizeAndShiftAtTheStart();
    void rulerDragScrollsWithoutOverrideCursor();
    void zoomKeepsTheTimeUnderThePointer();
    void pointerStaysOnTheRulerWhileDragging();
    void markMode();
    void cutRangeFromThePlayPoint();
    void cutDragReleaseAndThrottle();
    void cutCancelledByARightClick();
};

// The offsets lie at the edges of a row as well as in its middle: a hit test off by a pixel would
// report the neighbouring row at offset 0 or 30.
void tst_KQTimeLineWidget::rowHits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("offset");
    QTest::newRow("row 1, top") << 1 << 0;
    QTest::newRow("row 18, middle") << 18 << 15;
    QTest::newRow("row 36, top") << 36 << 0;
    QTest::newRow("row 36, bottom") << 36 << 30;
}

void tst_KQTimeLineWidget::rowHits()
{
    QFETCH(int, row);
    QFETCH(int, offset);
    Line l;
    QSignalSpy selected(&l.w, &KQTimeLineWidget::rowSelected);
    const int y = (row - 1) * TimeScale::RowPitch + offset;
    // QTest delivers the click to the widget in the widget's own coordinates, so row 36 is hit
    // without being scrolled into view.
    QTest::mouseClick(l.rows(), Qt::LeftButton, Qt::NoModifier, QPoint(50, y));
    QCOMPARE(selected.count(), 1);
    // takeFirst() empties the spy, so the count of 1 after the label click below stands for that
    // click alone.
    QCOMPARE(selected.takeFirst().at(0).toInt(), row);
    QCOMPARE(l.w.selectedRow(), row);
    // The label column counts its rows from 0, the time line from 1: row 18 here is 17 there.
    QCOMPARE(l.w.block()->labels()->selectedRow(), row - 1);
    // The label column selects the window on the page as well.
    const int other = row == 1 ? 2 : row - 1;
    // The neighbour is clicked so that the selection has to change: row 36 goes to 35, and row 1,
    // with no row above it, goes to 2.
    const int labelY = (other - 1) * TimeScale::RowPitch + offset;
    QTest::mouseClick(l.w.block()->labels(), Qt::LeftButton, Qt::NoModifier, QPoint(20, labelY));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.takeFirst().at(0).toInt(), other);
    QCOMPARE(l.w.selectedRow(), other);
}

void tst_KQTimeLineWidget::labelTipNamesTheChannel()
{
    Line l;
    LeftWindowWidget *labels = l.w.block()->labels();
    // With no namer set the tip falls back to a fixed text. A namer that returns an empty string,
    // as for window 3 below, leads to the same text.
    QCOMPARE(labels->tipText(3), QStringLiteral("channel not exists!"));
    l.w.setWindowNamer([](int window) { return window == 2 ? QStringLiteral("Gate 2") : QString(); });
    QCOMPARE(labels->tipText(2), QStringLiteral("Gate 2"));
    QCOMPARE(labels->tipText(3), QStringLiteral("channel not exists!"));
    // A point 40 px down lies in the second row, so the namer is asked for window 2, counted from
    // 1.
    QTest::mousePress(labels, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
    // Built by hand so that it carries the left button as held; the tip is tested as part of a
    // drag that ends with the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 40), labels->mapToGlobal(QPoint(20, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(labels, &move);
    QVERIFY(labels->tip()->isVisible());
    QCOMPARE(labels->tip()->text(), QStringLiteral("Gate 2"));
    QTest::mouseRelease(labels, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
    QVERIFY(!labels->tip()->isVisible());
}

void tst_KQTimeLineWidget::labelTipStaysBesideThePointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    // The offscreen screen is 800 x 600; the tip some 180 x 25.
    QTest::newRow("room around the pointer") << QPoint(300, 300);
    // To the right of x 795 a tip of 180 px would end near 975, well past the screen's 800, so it
    // has to go elsewhere.
    QTest::newRow("near the right edge") << QPoint(795, 300);
    QTest::newRow("near the bottom edge") << QPoint(300, 596);
    // Room runs out to the right and below at once, where moving the tip in along both axes would
    // lay it over the pointer.
    QTest::newRow("near the bottom-right corner") << QPoint(798, 598);
}

// Dragged along the labels near the screen's edge, the tip stays wholly on
// the screen and beside the pointer: moved in just far enough to fit, it
// stood under the pointer and hid the label it names.
void tst_KQTimeLineWidget::labelTipStaysBesideThePointer()
{
    QFETCH(QPoint, pointer);
    Line l;
    LeftWindowWidget *labels = l.w.block()->labels();
    const QPoint inRow(20, 40);
    // Shifts the whole window by the distance between where the label point is and where it should
    // be. From (20, 60) to (300, 300) the window would move by (280, 240). The compare below makes
    // sure that the move was carried out exactly.
    l.w.move(l.w.pos() + pointer - labels->mapToGlobal(inRow));
    QCOMPARE(labels->mapToGlobal(inRow), pointer);
    QTest::mousePress(labels, Qt::LeftButton, Qt::NoModifier, inRow);
    QMouseEvent move(QEvent::MouseMove, QPointF(inRow), QPointF(pointer), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(labels, &move);
    QLabel *tip = labels->tip();
    // The tip's place on the screen is judged once its window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    // An empty text means the tip is well placed; otherwise the text says what is wrong and
    // becomes the failure message.
    const QString off = placedOffScreenOrOverPoint(tip, pointer);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    QTest::mouseRelease(labels, Qt::LeftButton, Qt::NoModifier, inRow);
}

// A double click 1 px past a bar still counts as on it, one 3 px past it does not. The case at
// level 40 shows that the slack is in pixels and not in seconds, since a pixel there covers less
// time than at level 0.
void tst_KQTimeLineWidget::doubleClickPlaysTheSelectedWindow_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("plays");
    QTest::newRow("on a bar") << 0 << QTime(8, 30) << 0 << true;
    QTest::newRow("on a bar at level 80") << 80 << QTime(8, 30) << 0 << true;
    QTest::newRow("1 px after its end") << 0 << QTime(9, 0) << 1 << true;
    QTest::newRow("1 px after its end at level 40") << 40 << QTime(9, 0) << 1 << true;
    QTest::newRow("3 px after its end") << 0 << QTime(9, 0) << 3 << false;
    QTest::newRow("between the bars") << 0 << QTime(11, 0) << 0 << false;
}

void tst_KQTimeLineWidget::doubleClickPlaysTheSelectedWindow()
{
    QFETCH(int, level);
    QFETCH(QTime, time);
    QFETCH(int, dx);
    QFETCH(bool, plays);
    Line l;
    l.zoom(level);
    QCOMPARE(l.w.ruler()->level(), level);
    // Switched on beforehand so that the check after the click means something: a double click
    // ends synchronous play even where it hits no bar.
    l.w.setSyncPlay(true);
    QSignalSpy played(&l.w, &KQTimeLineWidget::timeSelected);
    const QPoint p = l.point(time, 3, dx);
    QTest::mouseDClick(l.rows(), Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(played.count(), plays ? 1 : 0);
    QVERIFY(!l.rows()->syncPlay());
    if (plays) {
        const QDateTime t = played.first().at(0).toDateTime();
        // The signal carries today's date and not the day shown; pickedTime() is where the shown
        // date comes in.
        QCOMPARE(t.date(), QDate::currentDate());
        // Compared with the time of the clicked pixel, not with the time asked for: a day over at
        // most 1105 px makes a pixel worth 78 s or more at level 0.
        QCOMPARE(t.time(), TimeScale::timeAt(l.rows()->width(), p.x()));
    }
}

void tst_KQTimeLineWidget::recordQuestionsIgnoreWhatIsShown()
{
    Line l;
    const QDateTime half(kDay, QTime(8, 30));
    // The same time as start and end asks about a single moment.
    QVERIFY(l.w.hasRecords(3, half, half));
    QVERIFY(!l.w.hasRecords(3, QDateTime(kDay, QTime(11, 0)), QDateTime(kDay, QTime(12, 0))));
    // The range begins in the gap but reaches into the second bar, and an overlap is enough.
    QVERIFY(l.w.hasRecords(3, QDateTime(kDay, QTime(11, 0)), QDateTime(kDay, QTime(13, 30))));
    // An invalid start gives no, even with the end on a bar. An invalid end is different: it
    // leaves the range open, as the next two questions use it.
    QVERIFY(!l.w.hasRecords(3, QDateTime(), half));
    // From a time on: a recording follows 10:00, none follows 15:00.
    QVERIFY(l.w.hasRecords(3, QDateTime(kDay, QTime(10, 0)), QDateTime()));
    QVERIFY(!l.w.hasRecords(3, QDateTime(kDay, QTime(15, 0)), QDateTime()));

    // At level 80, scrolled to the evening: the morning bar is far out of view.
    l.zoom(80);
    l.w.scrollBarToValue(QDateTime(kDay, QTime(20, 0)));
    // Guards the setup: unless the view has really moved far to the right, the question below
    // would prove nothing about bars out of view.
    QVERIFY(l.w.block()->rowsArea()->horizontalScrollBar()->value() > 40000);
    QVERIFY(l.w.hasRecords(3, half, half));

    // A mark, the play line and a right-click tick over the bar.
    l.w.scrollBarToValue(half);
    l.w.setRowMarks(3, {half});
    l.w.setPlayPosition(3, half);
    l.w.setMarkMode(true);
    // Needs the mark mode switched on just before; outside it a right click opens no menu.
    QTest::mouseClick(l.rows(), Qt::RightButton, Qt::NoModifier, l.point(QTime(8, 30)));
    l.rows()->markMenu()->hide();
    QVERIFY(l.w.hasRecords(3, half, half));
    QSignalSpy played(&l.w, &KQTimeLineWidget::timeSelected);
    // Mark, play line and tick all lie on 08:30 now, and the double click must still find the bar
    // beneath them.
    QTest::mouseDClick(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(8, 30)));
    QCOMPARE(played.count(), 1);
}

void tst_KQTimeLineWidget::pickedAndFirstTimesTakeTheShownDate()
{
    Line l;
    // Before the first double click there is no picked time, and the invalid value says so.
    QVERIFY(!l.w.pickedTime().isValid());
    QCOMPARE(l.w.firstRecordedTime(3), QDateTime(kDay, QTime(8, 0)));
    QVERIFY(!l.w.firstRecordedTime(4).isValid());
    // A date that is neither kDay nor today, so each of the three can be told apart in the results
    // below.
    l.w.setDateText(QStringLiteral("2016-05-03"));
    QSignalSpy played(&l.w, &KQTimeLineWidget::timeSelected);
    const QPoint p = l.point(QTime(13, 20));
    QTest::mouseDClick(l.rows(), Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(played.count(), 1);
    QCOMPARE(played.first().at(0).toDateTime().date(), QDate::currentDate());
    const QTime clicked = TimeScale::timeAt(l.rows()->width(), p.x());
    QCOMPARE(l.w.pickedTime(), QDateTime(QDate(2016, 5, 3), clicked));
    // Picked after the row's last recording: the time stays as it was.
    QTest::mouseDClick(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(20, 0)));
    // 01:02:03 can't result from the click at 20:00, so any write to the value would be noticed.
    QDateTime kept(QDate(2016, 5, 3), QTime(1, 2, 3));
    l.w.onSlotGetTimeSelected(kept);
    QCOMPARE(kept, QDateTime(QDate(2016, 5, 3), QTime(1, 2, 3)));
    // An empty label leaves today's date.
    QTest::mouseDClick(l.rows(), Qt::LeftButton, Qt::NoModifier, p);
    // The label is cleared after the double click and still changes the answer: pickedTime() keeps
    // the clicked time and adds the date when it is called.
    l.w.setDateText(QString());
    QCOMPARE(l.w.pickedTime(), QDateTime(QDate::currentDate(), clicked));
    // The fallback to today belongs to pickedTime(); currentDate() itself reports that no date is
    // shown.
    QVERIFY(!l.w.currentDate().isValid());
}

// pages is the number of page steps added to the row number for the expected scroll value; -1
// stands for the end of the scroll range.
void tst_KQTimeLineWidget::selectRowScrollsBothColumns_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("pages");
    QTest::newRow("4") << 4 << 0;
    QTest::newRow("5") << 5 << 1;
    QTest::newRow("12") << 12 << 2;
    QTest::newRow("34") << 34 << -1;
    QTest::newRow("36") << 36 << -1;
}

void tst_KQTimeLineWidget::selectRowScrollsBothColumns()
{
    QFETCH(int, row);
    QFETCH(int, pages);
    Line l;
    QSignalSpy selected(&l.w, &KQTimeLineWidget::rowSelected);
    l.w.selectRow(row);
    QScrollBar *left = l.w.block()->labelsArea()->verticalScrollBar();
    QScrollBar *right = l.w.block()->rowsArea()->verticalScrollBar();
    // With a page step of 100, row 12 gives 12 + 2 * 100 = 212, or the maximum if that is smaller.
    const int expected = pages < 0 ? left->maximum() : qMin(left->maximum(), row + left->pageStep() * pages);
    QCOMPARE(left->value(), expected);
    // Both columns must stop at the same value, or the labels would stand beside the wrong rows.
    QCOMPARE(right->value(), expected);
    QCOMPARE(l.w.selectedRow(), row);
    QCOMPARE(l.w.block()->labels()->selectedRow(), row - 1);
    // Selecting by call emits nothing, unlike a click, so a page that selects a row doesn't get
    // its own change reported back.
    QCOMPARE(selected.count(), 0);
}

void tst_KQTimeLineWidget::zoomKeepsRulerAndRowsTogether()
{
    Line l;
    const int base = l.w.ruler()->currentWidth();
    // At level 0 the day fills the visible width exactly, so there is nothing to scroll.
    QCOMPARE(base, l.w.ruler()->areaWidth());
    QCOMPARE(l.w.block()->areaWidth(), base);
    QList<int> in;
    for (int i = 0; i < 5; ++i) {
        // Put in front, the widths end up in the order zooming out meets them: at(0) is the width
        // of level 4 and at(4) that of level 0.
        in.prepend(l.w.ruler()->currentWidth());
        l.w.toolBar()->zoomInButton()->click();
        QCOMPARE(l.rows()->width(), l.w.ruler()->currentWidth());
    }
    QCOMPARE(l.w.ruler()->level(), 5);
    for (int i = 0; i < 5; ++i) {
        l.w.toolBar()->zoomOutButton()->click();
        // The width has to come back to the very same pixel count, so rounding may not add up over
        // steps in and out.
        QCOMPARE(l.w.ruler()->currentWidth(), in.at(i));
        QCOMPARE(l.rows()->width(), in.at(i));
    }
    QCOMPARE(l.w.ruler()->level(), 0);
    // Same scroll offset in ruler and rows: the same time at the same x.
    l.zoom(30);
    l.w.scrollBarToValue(QDateTime(kDay, QTime(12, 0)));
    QCOMPARE(l.w.block()->rowsArea()->horizontalScrollBar()->value(), l.w.ruler()->hScrollValue());
    // At level 30 the day is split into 48 parts of half an hour; at level 0 there are 24, one an
    // hour.
    QCOMPARE(l.rows()->divisions(), 48);
}

// The levels are those after one event from level 2. The sign alone decides: +15 and +120 both
// give one level up, and a sideways turn changes nothing.
void tst_KQTimeLineWidget::wheel_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("level");
    QTest::newRow("+120") << QPoint(0, 120) << 3;
    QTest::newRow("+15") << QPoint(0, 15) << 3;
    QTest::newRow("-15") << QPoint(0, -15) << 1;
    QTest::newRow("-120") << QPoint(0, -120) << 1;
    QTest::newRow("horizontal") << QPoint(120, 0) << 2;
}

void tst_KQTimeLineWidget::wheel()
{
    QFETCH(QPoint, delta);
    QFETCH(int, level);
    Line l;
    // Starting at level 2 leaves room to go down as well as up.
    l.zoom(2);
    l.wheel(delta);
    QCOMPARE(l.w.ruler()->level(), level);
    QCOMPARE(l.rows()->width(), l.w.ruler()->currentWidth());
}

void tst_KQTimeLineWidget::resizeAndShiftAtTheStart()
{
    Line l;
    // At the start of the day a shift to the left stays at 0.
    l.w.left_shift();
    QCOMPARE(l.w.ruler()->hScrollValue(), 0);
    // Without zooming first the day would fit the view and the shift to the right would have
    // nowhere to go.
    l.zoom(3);
    l.w.right_shift();
    QVERIFY(l.w.ruler()->hScrollValue() > 0);
    QCOMPARE(l.w.block()->rowsArea()->horizontalScrollBar()->value(), l.w.ruler()->hScrollValue());
    l.zoom(40);
    // Narrower at the same height, from level 43: a changed width takes the zoom back to level 0
    // and fits the day to the new area.
    l.w.resize(905, 176);
    // Waits, because the reset may come after resize() has returned. The plain compares below
    // depend on this line having passed.
    QTRY_COMPARE(l.w.ruler()->level(), 0);
    QCOMPARE(l.w.ruler()->ruler()->divisions(), 24);
    QCOMPARE(l.w.ruler()->currentWidth(), l.w.ruler()->areaWidth());
    QCOMPARE(l.rows()->width(), l.w.ruler()->currentWidth());
    QCOMPARE(l.rows()->divisions(), 24);
}

void tst_KQTimeLineWidget::rulerDragScrollsWithoutOverrideCursor()
{
    Line l;
    l.zoom(20);
    // Noon at level 20 leaves room to scroll both ways.
    l.w.scrollBarToValue(QDateTime(kDay, QTime(12, 0)));
    const int before = l.w.ruler()->hScrollValue();
    TimeAxisWidget *ruler = l.w.ruler()->ruler();
    // The ruler is wider than its view and scrolled, so a point of the view has to be mapped; x
    // 400 of the ruler itself would be far to the left of what is shown.
    const QPoint from = ruler->mapFrom(l.w.ruler(), QPoint(400, 10));
    QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 0), ruler->mapToGlobal(from + QPoint(30, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ruler, &move);
    // A move to the right brings in earlier times, so the offset falls, by DragStepPx for the one
    // event, and the rows follow by the same amount.
    QCOMPARE(l.w.ruler()->hScrollValue(), before - PlayTimeAxisWidget::DragStepPx);
    QCOMPARE(l.w.block()->rowsArea()->horizontalScrollBar()->value(), before - PlayTimeAxisWidget::DragStepPx);
    QCOMPARE(l.w.ruler()->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(ruler, Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 0));
    QCOMPARE(l.w.ruler()->cursor().shape(), Qt::OpenHandCursor);
    // Cut mode sets the rows' own cursor; nothing is set for the whole program.
    l.w.enableCutRange(true);
    QTest::mousePress(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(8, 30)));
    QTest::mouseRelease(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(8, 30)));
    l.w.enableCutRange(false);
    // Leaving cut mode gives the rows their arrow back.
    QCOMPARE(l.rows()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!QApplication::overrideCursor());
}

void tst_KQTimeLineWidget::zoomKeepsTheTimeUnderThePointer()
{
    Line l;
    TimeAxisWidget *ruler = l.w.ruler()->ruler();
    // Before the pointer came over the ruler a zoom shows the start of the day.
    l.zoom(1);
    QCOMPARE(l.w.ruler()->hScrollValue(), 0);
    // In this test the name at is a point and hides the function at() used for the bars.
    const QPoint at(600, 10);
    // A move with no button held is hovering: it scrolls nothing but gives the ruler the time that
    // zooming has to hold in place.
    QMouseEvent move(QEvent::MouseMove, at, ruler->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ruler, &move);
    // Taken once, at level 1, and kept through ten more levels, so an error that grows from step
    // to step would leave the tolerance.
    const QTime hovered = TimeScale::timeAt(ruler->width(), at.x());
    QCOMPARE(l.w.ruler()->hoverTime().time(), hovered);
    for (int i = 0; i < 10; ++i) {
        // The wheel event itself lies at x 10, yet the time at x 600 must stay put: the zoom goes
        // by the last hover, not by the event's position.
        l.wheel(QPoint(0, 120));
        // The same time stays under the pointer, to a pixel.
        const double rulerX = TimeScale::timeToX(ruler->width(), hovered);
        // Ruler x less scroll offset is the x in the view. Nothing was scrolled while hovering, so
        // 600 was both; if the time moves to ruler x 900, the offset has to be 300, give or take
        // one.
        QVERIFY2(qAbs(rulerX - l.w.ruler()->hScrollValue() - at.x()) <= 1.0,
                 qPrintable(QStringLiteral("level %1").arg(l.w.ruler()->level())));
    }
}

void tst_KQTimeLineWidget::pointerStaysOnTheRulerWhileDragging()
{
    Line l;
    TimeAxisWidget *ruler = l.w.ruler()->ruler();
    // The visible part of the ruler, which sets the limits the pointer is held to.
    QWidget *area = ruler->parentWidget();
    QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    const QPoint outside = area->mapToGlobal(QPoint(-30, 10));
    QMouseEvent left(QEvent::MouseMove, ruler->mapFromGlobal(outside), outside, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(ruler, &left);
    // 30 px left of the area is brought back to x 0, while y 10 was inside and stays.
    QCOMPARE(QCursor::pos(), area->mapToGlobal(QPoint(0, 10)));
    const QPoint below = area->mapToGlobal(QPoint(area->width() + 5, area->height() + 7));
    QMouseEvent right(QEvent::MouseMove, ruler->mapFromGlobal(below), below, Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(ruler, &right);
    // Past both edges at once, the pointer ends on the last pixel inside, at width - 1 and height
    // - 1, since coordinates begin at 0.
    QCOMPARE(QCursor::pos(), area->mapToGlobal(QPoint(area->width() - 1, area->height() - 1)));
    QTest::mouseRelease(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
}

void tst_KQTimeLineWidget::markMode()
{
    Line l;
    QSignalSpy marks(&l.w, &KQTimeLineWidget::signalMarkTimeMake);
    // The button shows the mode it switched to, and what to do in it.
    PushButton *button = l.w.toolBar()->markButton();
    button->click();
    QVERIFY(l.w.markMode());
    QVERIFY(l.rows()->markMode());
    QCOMPARE(button->picName(), QStringLiteral(":/iconButton/topmost-on"));
    QVERIFY(button->toolTip().contains(QStringLiteral("right-click")));
    button->click();
    QVERIFY(!l.w.markMode());
    QVERIFY(!l.rows()->markMode());
    QCOMPARE(button->picName(), QStringLiteral(":/iconButton/topmost"));
    QCOMPARE(button->toolTip(), QStringLiteral("Mark"));
    // The page switching it off is shown too.
    button->click();
    // Called on the time line and not through the button, which has to follow all the same.
    l.w.setMarkMode(false);
    QCOMPARE(button->picName(), QStringLiteral(":/iconButton/topmost"));

    // Outside mark mode a right click opens no menu.
    QTest::mouseClick(l.rows(), Qt::RightButton, Qt::NoModifier, l.point(QTime(8, 30)));
    QVERIFY(!l.rows()->markMenu()->isVisible());
    l.w.toolBar()->markButton()->click();
    // Right click on row 3's bar while window 1 is selected: the mark goes to row 3.
    l.w.selectRow(1);
    // point() defaults to row 3, so the click lands there whatever row is selected.
    const QPoint p = l.point(QTime(8, 30));
    const QTime t = TimeScale::timeAt(l.rows()->width(), p.x());
    QTest::mouseClick(l.rows(), Qt::RightButton, Qt::NoModifier, p);
    QVERIFY(l.rows()->markMenu()->isVisible());
    // A right click leaves the selection alone; the row for the mark is taken from the click.
    QCOMPARE(l.w.selectedRow(), 1);
    l.rows()->markMenu()->hide();
    // The two slots are called as if their menu entries had been chosen. Both use the same
    // remembered click, so neither hiding the menu nor adding a mark may forget it.
    l.rows()->onSlotMenuNewFlag();
    l.rows()->onSlotMenuDeleteFlag();
    QCOMPARE(marks.count(), 2);
    // A proposal holds the window, today's date with the clicked time, and true to add or false to
    // delete.
    QCOMPARE(marks.at(0), (QVariantList{3, QDateTime(QDate::currentDate(), t), true}));
    QCOMPARE(marks.at(1), (QVariantList{3, QDateTime(QDate::currentDate(), t), false}));
    // The page's answer forgets the click; the menu then does nothing.
    l.w.setRowMarks(3, {QDateTime(kDay, t)});
    l.rows()->onSlotMenuNewFlag();
    QCOMPARE(marks.count(), 2);
    // The one mark is the one set by the page; the menu slot proposes marks and doesn't store them
    // in the row.
    QCOMPARE(l.rows()->rows().marks(3).size(), 1);
    QVERIFY(l.messages.isEmpty());
    // A click away from any bar still opens the menu; "Add mark" there says
    // why it proposes nothing.
    QTest::mouseClick(l.rows(), Qt::RightButton, Qt::NoModifier, l.point(QTime(11, 0)));
    QVERIFY(l.rows()->markMenu()->isVisible());
    l.rows()->markMenu()->hide();
    l.rows()->onSlotMenuNewFlag();
    QCOMPARE(marks.count(), 2);
    QCOMPARE(l.messages, QStringList{QStringLiteral("No records here!")});
}

void tst_KQTimeLineWidget::cutRangeFromThePlayPoint()
{
    Line l;
    // Read once for the whole test, which holds because nothing here zooms or resizes.
    const double w = l.rows()->width();
    // Nothing played since the row was loaded: from 00:00:00, 25 px long.
    l.w.enableCutRange(true);
    QCOMPARE(l.rows()->cutRange().start(), QTime(0, 0));
    // With the day spread evenly over 1000 px, 25 px come to 36 minutes.
    QCOMPARE(l.rows()->cutRange().end(), TimeScale::timeAt(w, 25));
    QSignalSpy cuts(&l.w, &KQTimeLineWidget::signalCutTimeLine);
    l.w.enableCutRange(false);
    // The range just after midnight ends long before the first bar at 08:00, so leaving cut mode
    // gives a message in place of a range.
    QCOMPARE(cuts.count(), 0);
    QCOMPARE(l.messages, QStringList{QStringLiteral("No records here!")});

    // From a double click on the bar.
    const QPoint p = l.point(QTime(8, 10));
    QTest::mouseDClick(l.rows(), Qt::LeftButton, Qt::NoModifier, p);
    l.w.enableCutRange(true);
    const QTime start = TimeScale::timeAt(w, p.x());
    QCOMPARE(l.rows()->cutRange().start(), start);
    l.w.enableCutRange(false);
    QCOMPARE(cuts.count(), 1);
    QCOMPARE(cuts.first().at(0).toDateTime(), QDateTime(QDate::currentDate(), start));
    // The range can still be read after cut mode has ended.
    QCOMPARE(cuts.first().at(1).toDateTime(), QDateTime(QDate::currentDate(), l.rows()->cutRange().end()));
}

void tst_KQTimeLineWidget::cutDragReleaseAndThrottle()
{
    Line l;
    // At 1000 px for the day ten minutes are about 7 px; zoomed in, the times used below lie
    // clearly apart.
    l.zoom(20);
    l.w.scrollBarToValue(QDateTime(kDay, QTime(8, 0)));
    QTest::mouseDClick(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(8, 10)));
    l.w.enableCutRange(true);
    const QTime start = l.rows()->cutRange().start();
    const QTime end = l.rows()->cutRange().end();
    // Made after the double click, whose own timeSelected would otherwise be counted as a seek.
    QSignalSpy seeks(&l.w, &KQTimeLineWidget::timeSelected);
    // Left of the start nothing moves.
    QTest::mousePress(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(7, 50)));
    // 07:40 is before the start at 08:10, and the end of the range must not pass its start.
    QMouseEvent left(QEvent::MouseMove, l.point(QTime(7, 40)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(l.rows(), &left);
    QCOMPARE(l.rows()->cutRange().start(), start);
    QCOMPARE(l.rows()->cutRange().end(), end);
    QTest::mouseRelease(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(7, 40)));
    QCOMPARE(seeks.count(), 0);
    // Dragged and released on the bar: the end moves there and playback seeks.
    const QPoint to = l.point(QTime(8, 40));
    QTest::mousePress(l.rows(), Qt::LeftButton, Qt::NoModifier, to);
    QMouseEvent right(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(l.rows(), &right);
    QVERIFY(l.rows()->timeTip()->isVisible());
    QCOMPARE(l.rows()->timeTip()->text(), TimeScale::timeAt(l.rows()->width(), to.x()).toString("hh:mm:ss"));
    QTest::mouseRelease(l.rows(), Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(l.rows()->cutRange().end(), TimeScale::timeAt(l.rows()->width(), to.x()));
    // Press, move and release together make a single seek.
    QCOMPARE(seeks.count(), 1);
    // Again within 500 ms: no second seek; after them, one more.
    l.nowMs += 300;
    QTest::mouseClick(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(8, 45)));
    QCOMPARE(seeks.count(), 1);
    // This is 801 ms after the last seek and 501 ms after the refused click, so over the limit
    // counted from either.
    l.nowMs += 501;
    QTest::mouseClick(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(8, 50)));
    QCOMPARE(seeks.count(), 2);
    // Zooming in keeps the handles on their times.
    const QTime endNow = l.rows()->cutRange().end();
    l.zoom(20);
    // The handle's x is worked out for the new width and turned back into a time, which has to be
    // the same to the second.
    QCOMPARE(TimeScale::timeAt(l.rows()->width(), l.rows()->cutRange().endX(l.rows()->width())), endNow);
    QSignalSpy cuts(&l.w, &KQTimeLineWidget::signalCutTimeLine);
    l.w.enableCutRange(false);
    QCOMPARE(cuts.count(), 1);
    QVERIFY(l.messages.isEmpty());
}

void tst_KQTimeLineWidget::cutCancelledByARightClick()
{
    Line l;
    // Sets the play point on the bar, so the range would hold recordings; without the cancel,
    // leaving cut mode would hand it over.
    QTest::mouseDClick(l.rows(), Qt::LeftButton, Qt::NoModifier, l.point(QTime(8, 10)));
    l.w.enableCutRange(true);
    QTest::mouseClick(l.rows(), Qt::RightButton, Qt::NoModifier, l.point(QTime(8, 20)));
    QSignalSpy cuts(&l.w, &KQTimeLineWidget::signalCutTimeLine);
    // After the cancel neither a range nor the message about empty ranges may come.
    l.w.enableCutRange(false);
    QCOMPARE(cuts.count(), 0);
    QVERIFY(l.messages.isEmpty());
    // Abandoned by the page: handles parked, no range handed over later.
    l.w.enableCutRange(true);
    // setCutMode(false) drops the range, whereas enableCutRange(false) is the way that hands it
    // over.
    l.w.setCutMode(false);
    // Five pixels left of the rows' edge, so the handle is out of sight.
    QCOMPARE(l.rows()->cutRange().startX(l.rows()->width()), -5.0);
    QVERIFY(!l.rows()->cutMode());
}

// Supplies a main() with a QApplication, which widgets need. The class is declared in this source
// file, so its moc output is included after it.
QTEST_MAIN(tst_KQTimeLineWidget)
#include "tst_KQTimeLineWidget.moc"
