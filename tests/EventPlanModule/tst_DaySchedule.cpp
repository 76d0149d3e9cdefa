/*
 * Checks the editing of a weekly arming schedule, from single bars up to the seven-row week and
 * its day editor. A day is 96 cells of a quarter-hour each, so cell 32 begins at 08:00, and a week
 * is seven such days joined with Monday first. The bar tests send mouse events and compare cells;
 * the conversion tests go between cells, clock periods and bytes with no widget involved. The week
 * tests change rows and then call storeSchedule, since schedule() and the plan store show the rows
 * only after that step. Messages the widgets raise are answered by a hook and collected for each
 * test.
 */
#include "DayBarEdit.h"
#include "DayPattern.h"
#include "DisarmSetBar.h"
#include "DisarmSetBarBack.h"
#include "DisarmSetWidget.h"
#include "EventPlanManage.h"
#include "SelectTimeWidget.h"
#include "StoreFileFixture.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>

#include <QtTest>

#include <memory>

// QFETCH and addColumn need the types registered with Qt's meta-type system before a data table
// can hold them.
Q_DECLARE_METATYPE(DayPattern::CellArray)
Q_DECLARE_METATYPE(DayPattern::Period)

namespace {

using Cells = DayPattern::CellArray;

// Cells armed in the given [first, last] ranges, the rest clear.
Cells armed(const QList<QPair<int, int>> &ranges)
{
    // Value initialisation clears all 96 cells, so only the ranges given below are set. Both ends
    // of a range are included: {10, 12} arms three cells.
    Cells c{};
    for (const auto &r : ranges) {
        for (int i = r.first; i <= r.second; ++i)
            c[size_t(i)] = 1;
    }
    return c;
}

// Gives the byte form of a day from the same ranges, so a table row can state its expected bytes
// as cell numbers.
QByteArray dayOf(const QList<QPair<int, int>> &ranges)
{
    return DayPattern::bytesOfCells(armed(ranges));
}

DayPattern::Period period(const char *start, const char *end)
{
    return {QTime::fromString(QLatin1String(start), QStringLiteral("hh:mm")),
            QTime::fromString(QLatin1String(end), QStringLiteral("hh:mm"))};
}

// Already holds four separate runs, the most a day may have, so one more isolated cell must be
// refused.
const Cells kFourRuns = armed({{0, 1}, {10, 12}, {30, 40}, {60, 70}});

} // namespace

class DayScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The hook answers Ok at once and keeps the text, which lets a test see whether a refusal
        // message was raised. It captures this, so cleanup has to take it out again.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    void cleanup()
    {
        ZMessageBox::setAnswerHook(nullptr);
        m_messages.clear();
    }

    // ---- Press and drag, on synthetic mouse events over the cell bar -------------

    void pressAndDrag_data()
    {
        QTest::addColumn<Cells>("before");
        QTest::addColumn<int>("pressCell");
        QTest::addColumn<QList<int>>("moves");   // cells the pointer moves to; -1 leaves the bar
        QTest::addColumn<Cells>("after");
        QTest::addColumn<bool>("refused");
        const Cells none{};
        // The cell under the pointer is not yet painted: at cell 20 the drag has filled 10 to 19,
        // and cell 20 follows only when the pointer reaches 21.
        QTest::newRow("cell 10 dragged to 20 arms 10-19") << none << 10 << QList<int>{15, 20} << armed({{10, 19}})
                                                          << false;
        QTest::newRow("on to 21 arms 20") << none << 10 << QList<int>{20, 21} << armed({{10, 20}}) << false;
        // The press itself has already armed cell 10; moving left neither undoes that nor paints
        // cells 2 to 9.
        QTest::newRow("a drag to the left changes nothing") << none << 10 << QList<int>{5, 2} << armed({{10, 10}})
                                                            << false;
        // The move to 12 arms up to 11. After the pointer has left, the move to 30 comes with the
        // button still down but must paint nothing.
        QTest::newRow("leaving the bar ends the drag") << none << 10 << QList<int>{12, -1, 30} << armed({{10, 11}})
                                                       << false;
        // The state of the pressed cell decides the direction: pressing an armed cell makes the
        // whole drag clear, here cells 10 to 13.
        QTest::newRow("an armed cell clears the drag") << armed({{0, 95}}) << 10 << QList<int>{14}
                                                       << armed({{0, 9}, {14, 95}}) << false;
        // Cell 50 touches neither 30-40 nor 60-70, so arming it would start a fifth run.
        QTest::newRow("a fifth run refused") << kFourRuns << 50 << QList<int>() << kFourRuns << true;
        // Clearing 35 would leave 30-34 and 36-40, which also makes five runs, so the limit has to
        // hold when clearing too.
        QTest::newRow("splitting a run refused") << kFourRuns << 35 << QList<int>() << kFourRuns << true;
        // Cell 13 joins the run 10-12, so the count stays at four and the press is accepted.
        QTest::newRow("extending a run allowed") << kFourRuns << 13 << QList<int>()
                                                 << armed({{0, 1}, {10, 13}, {30, 40}, {60, 70}}) << false;
    }

    void pressAndDrag()
    {
        QFETCH(Cells, before);
        QFETCH(int, pressCell);
        QFETCH(QList<int>, moves);
        QFETCH(Cells, after);
        QFETCH(bool, refused);
        DisarmSetBarBack bar;
        // 482 pixels over 96 cells give a whole cell width of 5, which the pointer positions below
        // rely on: x = cell * 5 + 2 lies inside the cell, for example 52 for cell 10.
        bar.resize(96 * 5 + 2, 25);
        QCOMPARE(bar.cellWidth(), 5);
        bar.setCells(before);
        QSignalSpy released(&bar, &DisarmSetBarBack::signalMouseRealse);
        const int y = 15;
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(pressCell * 5 + 2, y));
        for (int cell : moves) {
            // A negative cell stands for a point 20 pixels past the right edge.
            const QPoint at = cell < 0 ? QPoint(bar.width() + 20, y) : QPoint(cell * 5 + 2, y);
            // A move event names no button of its own but reports the left one as held. Sending it
            // directly delivers it before the next step runs.
            QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&bar, &move);
        }
        // The release happens back at the pressed cell, so the result also shows that the release
        // position does not change what the drag painted.
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(pressCell * 5 + 2, y));
        QCOMPARE(bar.cells(), after);
        QCOMPARE(m_messages.contains(QStringLiteral("It has reached the threshold!")), refused);
        QVERIFY(released.count() >= 1);
    }

    // The bar takes the width its row gives and never resizes itself.
    void theBarKeepsTheWidthItsRowGives()
    {
        DisarmSetBar row;
        row.resize(700, 25);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        int resizes = 0;
        // Counts resize events on the bar. It returns false so that the bar still handles each
        // event itself.
        struct Counter : QObject
        {
            int *n;
            explicit Counter(int *count) : n(count) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Resize)
                    ++*n;
                return false;
            }
        } counter(&resizes);
        // Installed only once the row is on screen, so the sizes given during the first layout are
        // not counted.
        row.cellBar()->installEventFilter(&counter);
        row.resize(900, 25);
        // A bar that resized itself in answer to the new width would cause a second event, and
        // these two rounds give it time to arrive.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(resizes, 1);
        // The fixed parts of the row take 116 pixels, leaving 784 for the bar; 784 / 96 gives
        // cells of 8 pixels, with 16 pixels over.
        QCOMPARE(row.cellBar()->width(), 900 - 30 - 30 - 40 - 16);
        QCOMPARE(row.cellBar()->cellWidth(), (900 - 30 - 30 - 40 - 16) / 96);
    }

    // ---- Runs, periods and bytes -------------------------------------------------

    void patternToPeriodsAndBack_data()
    {
        // The way back has its own column because the conversion can lose runs, as the row with
        // five runs shows.
        QTest::addColumn<QByteArray>("day");
        QTest::addColumn<QList<DayPattern::Period>>("periods");
        QTest::addColumn<QByteArray>("back");
        // Cell 47 covers 11:45 to 12:00, so the period ends where cell 48 would begin.
        const QByteArray morningAndAfternoon = dayOf({{32, 47}, {52, 71}});
        QTest::newRow("08:00-12:00 and 13:00-18:00")
            << morningAndAfternoon << QList<DayPattern::Period>{period("08:00", "12:00"), period("13:00", "18:00")}
            << morningAndAfternoon;
        // The true end would be 24:00, which QTime cannot hold. The way back has to take 23:59 as
        // the end of the day and arm cell 95 again.
        QTest::newRow("a run to the last quarter shows 23:59")
            << dayOf({{88, 95}}) << QList<DayPattern::Period>{period("22:00", "23:59")} << dayOf({{88, 95}});
        // The fifth run, cell 40 at 10:00, gets no period and is therefore missing from the bytes
        // on the way back.
        const QByteArray five = dayOf({{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}});
        QTest::newRow("five runs keep four")
            << five
            << QList<DayPattern::Period>{period("00:00", "00:15"), period("02:30", "02:45"), period("05:00", "05:15"),
                                         period("07:30", "07:45")}
            << dayOf({{0, 0}, {10, 10}, {20, 20}, {30, 30}});
        QTest::newRow("nothing armed") << dayOf({}) << QList<DayPattern::Period>() << dayOf({});
    }

    void patternToPeriodsAndBack()
    {
        QFETCH(QByteArray, day);
        QFETCH(QList<DayPattern::Period>, periods);
        QFETCH(QByteArray, back);
        QCOMPARE(DayPattern::periodsOf(day), periods);
        QCOMPARE(DayPattern::bytesOfPeriods(periods), back);
    }

    void periodsToBytes_data()
    {
        QTest::addColumn<QList<DayPattern::Period>>("periods");
        QTest::addColumn<QByteArray>("day");
        // Both times round down to a quarter: 08:10 gives cell 32, and 09:10 gives 36, which is
        // the first cell left clear.
        QTest::newRow("08:10-09:10 gives quarters 32 to 35")
            << QList<DayPattern::Period>{period("08:10", "09:10")} << dayOf({{32, 35}});
        // By the usual rule the end 23:45 would stop at cell 94. It is taken to midnight instead,
        // so cell 95 is armed as well.
        QTest::newRow("an end at 23:45 reaches midnight")
            << QList<DayPattern::Period>{period("23:00", "23:45")} << dayOf({{92, 95}});
        QTest::newRow("00:00-00:00 adds nothing") << QList<DayPattern::Period>{period("00:00", "00:00")} << dayOf({});
    }

    void periodsToBytes()
    {
        QFETCH(QList<DayPattern::Period>, periods);
        QFETCH(QByteArray, day);
        QCOMPARE(DayPattern::bytesOfPeriods(periods), day);
    }

    // The result is the position of the first period that ends before it starts, counted from 1,
    // and 0 if there is none. Equal times count as in order.
    void periodOrder()
    {
        QCOMPARE(DayPattern::firstPeriodOutOfOrder({period("08:00", "09:00"), period("10:00", "10:00")}), 0);
        QCOMPARE(DayPattern::firstPeriodOutOfOrder({period("08:00", "09:00"), period("11:00", "10:00")}), 2);
    }

    // ---- The week of day rows ------------------------------------------------------

    void aNewPlanIsArmedEverywhere()
    {
        DisarmSetWidget week(nullptr);
        week.storeSchedule();
        QCOMPARE(week.schedule(), WeeklySchedule::allArmed());
        QCOMPARE(week.bar(7)->text(), QStringLiteral("Sun."));
        QCOMPARE(week.bar(1)->text(), QStringLiteral("Mon."));
    }

    void storeStepMapsEachWeekday_data()
    {
        QTest::addColumn<int>("weekday");
        for (int d = 1; d <= 7; ++d)
            QTest::addRow("weekday %d", d) << d;
    }

    // Each row lands in its weekday's 96 bytes, and a modified plan shows them back.
    void storeStepMapsEachWeekday()
    {
        // The armed cells depend on the weekday, 12 to 14 for day 3, so a row stored under the
        // wrong day would not match.
        QFETCH(int, weekday);
        StoreFileFixture files(QStringLiteral("db_eventplan.db"));
        EventPlanManage plans(files.path(), EventPlanLinks());
        DisarmSetWidget week(&plans);
        const QByteArray day = dayOf({{weekday * 4, weekday * 4 + 2}});
        // One flag for each weekday, Monday at index 0; a flag left at zero keeps that row as it
        // was.
        QByteArray none(7, '\0');
        none[weekday - 1] = char(WeeklySchedule::Armed);
        week.applyDays(none, day);
        week.storeSchedule();
        const QByteArray stored = plans.getEditSchedule();
        QCOMPARE(stored.size(), 672);
        // The days without a flag keep the fully armed state of a new plan.
        for (int d = 1; d <= 7; ++d)
            QCOMPARE(stored.mid((d - 1) * 96, 96), d == weekday ? day : dayOf({{0, 95}}));
    }

    void okWithNoDayTickedChangesNoRow()
    {
        DisarmSetWidget week(nullptr);
        // The day passed in is empty, so a row that took it by mistake would lose its armed cells.
        week.applyDays(QByteArray(7, '\0'), dayOf({}));
        week.storeSchedule();
        QCOMPARE(week.schedule(), WeeklySchedule::allArmed());
    }

    // The setting button stores the rows, opens the day editor on its day,
    // and the editor's OK reaches the rows it ticks.
    void theSettingButtonEditsItsDay()
    {
        DisarmSetWidget week(nullptr);
        week.bar(3)->setDay(dayOf({{8, 9}}));
        week.bar(3)->settingButton()->click();
        // The click opens the editor as a window of its own, so it is searched for by type among
        // the top-level widgets.
        auto *editor = qobject_cast<SelectTimeWidget *>(QApplication::topLevelWidgets().value(0));
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *e = qobject_cast<SelectTimeWidget *>(w))
                editor = e;
        }
        QVERIFY(editor);
        // Becomes null when the editor is deleted, which is how the test sees the window go after
        // OK.
        QPointer<SelectTimeWidget> alive(editor);
        // Nothing but the click has stored the rows so far. Day 3 starts at byte 2 * 96.
        QCOMPARE(week.schedule().mid(2 * 96, 96), dayOf({{8, 9}}));
        QVERIFY(editor->dayBox(3)->isChecked());
        QCOMPARE(editor->startEdit(0)->time(), QTime(2, 0));
        QCOMPARE(editor->endEdit(0)->time(), QTime(2, 30));
        editor->dayBox(5)->setChecked(true);
        // Cells 8 and 9 are shown as 02:00-02:30; an end at 03:00 extends them to cell 11.
        editor->endEdit(0)->setTime(QTime(3, 0));
        editor->okButton()->click();
        // Keeps the event loop running until the deletion is done; editor must not be used after
        // this point.
        QTRY_VERIFY(!alive);
        // OK changes the rows only, so the schedule has to be collected again before it is
        // compared. Day 4 was not ticked and stays fully armed.
        week.storeSchedule();
        QCOMPARE(week.schedule().mid(2 * 96, 96), dayOf({{8, 11}}));
        QCOMPARE(week.schedule().mid(4 * 96, 96), dayOf({{8, 11}}));
        QCOMPARE(week.schedule().mid(3 * 96, 96), dayOf({{0, 95}}));
    }

private:
    QStringList m_messages;
};

QTEST_MAIN(DayScheduleTest)
#include "tst_DaySchedule.moc"
