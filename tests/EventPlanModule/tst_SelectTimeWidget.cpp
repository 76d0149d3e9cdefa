/*
 * Checks the weekly period dialog: how a day's pattern appears as periods, what OK and Cancel send
 * back, and where the dialog opens. A pattern is 96 bytes, one for each quarter of an hour, and
 * the weekdays are 7 bytes. Most tests open the dialog directly, change its fields, click a button
 * and compare what the signal carried, collected in m_emitted. The placement tests open it through
 * one of its two openers inside a host window and measure it against that window. Placement is
 * installed once, before the first test.
 */
#include "../CommonWidgetModule/ShadowFrameCheck.h"
#include "../CommonWidgetModule/UnderWindowManager.h"
#include "DayPattern.h"
#include "DisarmSetWidget.h"
#include "OpenerPlacement.h"
#include "SelectTimeWidget.h"
#include "SingleParameter.h"
#include "WeeklySchedule.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Ranges are in quarters and include both ends: {32, 47} arms 08:00 (32 / 4) up to 12:00 (48 / 4).
// Ends must stay within 0 to 95.
QByteArray dayOf(const QList<QPair<int, int>> &ranges)
{
    QByteArray d(96, '\0');
    for (const auto &r : ranges) {
        for (int i = r.first; i <= r.second; ++i)
            d[i] = char(WeeklySchedule::Armed);
    }
    return d;
}

// Weekdays count from 1 to 7 and land in bytes 0 to 6, so 4 sets byte 3. An empty list gives seven
// unarmed days.
QByteArray daysOf(const QList<int> &weekdays)
{
    QByteArray d(7, '\0');
    for (int w : weekdays)
        d[w - 1] = char(WeeklySchedule::Armed);
    return d;
}

} // namespace

// The period dialog on its own: what it shows of a pattern and what OK gives.
class SelectTimeWidgetTest : public QObject
{
    Q_OBJECT

private:
    QStringList m_messages;
    // The dialog destroys itself after OK or Cancel, and the QPointer then turns null. Tests use
    // that to see it close, and cleanup can delete it either way.
    QPointer<SelectTimeWidget> m_dialog;
    QList<QPair<QByteArray, QByteArray>> m_emitted;

    // Weekday and pattern are set before the dialog is shown. Weekday 0 ticks no day.
    SelectTimeWidget *open(int weekday, const QByteArray &pattern)
    {
        m_dialog = new SelectTimeWidget;
        connect(m_dialog.data(), &SelectTimeWidget::signalSelectWeekTime, this,
                [this](const QByteArray &days, const QByteArray &times) { m_emitted.append({days, times}); });
        m_dialog->setWeekday(weekday);
        m_dialog->setDayPattern(pattern);
        m_dialog->show();
        return m_dialog;
    }
    // The event plan's day rows or a subscription's parameter row, laid in
    // the window.
    static QWidget *openerIn(QWidget *window, const QString &opener)
    {
        auto *layout = new QVBoxLayout(window);
        if (opener == QLatin1String("day rows"))
            layout->addWidget(new DisarmSetWidget(nullptr));
        else
            layout->addWidget(new SingleParameter(false));
        // Read back from the layout, which gives both openers as a plain QWidget. The layout has
        // made it a child of the window, so the window deletes it.
        return layout->itemAt(0)->widget();
    }
    // The dialog the opener opens for the operator (what Wednesday's
    // setting button of the day rows does, "Set" of the parameter row).
    static SelectTimeWidget *openFrom(QWidget *opener)
    {
        // The cast decides which opener this is; whatever is not day rows is taken to be a
        // SingleParameter, without a further check.
        if (auto *days = qobject_cast<DisarmSetWidget *>(opener))
            return days->openDayEditor(3);
        auto *row = qobject_cast<SingleParameter *>(opener);
        row->setButton()->click();
        // Asked for after the click, which is what opens the dialog.
        return row->timeDialog();
    }
    // Periods count from 0 here but from 1 in the dialog's messages.
    void setPeriod(int i, const QTime &start, const QTime &end)
    {
        m_dialog->startEdit(i)->setTime(start);
        m_dialog->endEdit(i)->setTime(end);
    }

private slots:
    // As the shell does at start-up.
    void initTestCase() { OpenerPlacement::install(); }
    void init()
    {
        // Notes the text and answers at once, so a refused OK does not leave the test waiting on a
        // message box.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    void cleanup()
    {
        // Removes a dialog that a test left open, such as after a refused OK; once it has closed
        // itself the pointer is null and the delete does nothing.
        delete m_dialog.data();
        ZMessageBox::setAnswerHook(nullptr);
        m_messages.clear();
        m_emitted.clear();
        // Undone here and not in the test that sets it, since a failed check returns from the test
        // early and would leave the override to the following ones.
        WindowTranslucency::setOverride(-1);
    }

    // Its frame is the shadow picture's corners and edges round the face, 5
    // pixels at the sides, 3 on top and 7 below.
    void frameIsCutFromTheShadowPicture()
    {
        // Set before the dialog is created, so that it is built and drawn with the override in
        // force.
        WindowTranslucency::setOverride(1);
        open(1, dayOf({{4, 8}}));
        const QString wrong =
            shadowFrameMismatch(m_dialog, QStringLiteral(":/background/shadow"), QMargins(5, 3, 5, 7));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void okGivesThePatternBack_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("back");
        QTest::newRow("08:00-12:00 and 13:00-18:00") << dayOf({{32, 47}, {52, 71}}) << dayOf({{32, 47}, {52, 71}});
        // 88 to 95 is 22:00 to midnight. The end is shown as 23:59, and OK still has to give the
        // last quarter back.
        QTest::newRow("to the last quarter") << dayOf({{88, 95}}) << dayOf({{88, 95}});
        // The dialog holds four periods, so the fifth run, quarter 40 (10:00-10:15), is lost while
        // the first four come back unchanged.
        QTest::newRow("five runs keep four") << dayOf({{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}})
                                             << dayOf({{0, 0}, {10, 10}, {20, 20}, {30, 30}});
        QTest::newRow("all day") << dayOf({{0, 95}}) << dayOf({{0, 95}});
        QTest::newRow("nothing") << dayOf({}) << dayOf({});
    }

    void okGivesThePatternBack()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, back);
        open(4, pattern);
        m_dialog->okButton()->click();
        QCOMPARE(m_emitted.size(), 1);
        QCOMPARE(m_emitted[0].first, daysOf({4}));
        QCOMPARE(m_emitted[0].second, back);
        // Polled because the dialog may go only when the event loop runs, after the click has
        // returned.
        QTRY_VERIFY(!m_dialog);
    }

    void shownPeriods()
    {
        open(1, dayOf({{32, 47}, {52, 95}}));
        QCOMPARE(m_dialog->startEdit(0)->time(), QTime(8, 0));
        // The end shown is where the next quarter starts: the last armed one is 47, so 48 / 4
        // gives 12:00.
        QCOMPARE(m_dialog->endEdit(0)->time(), QTime(12, 0));
        QCOMPARE(m_dialog->startEdit(1)->time(), QTime(13, 0));
        // Quarter 95 ends at 24:00, which QTime cannot hold, so 23:59 stands for midnight.
        QCOMPARE(m_dialog->endEdit(1)->time(), QTime(23, 59));
        QVERIFY(!m_dialog->allDayBox()->isChecked());
        QVERIFY(m_dialog->startEdit(0)->isEnabled());
    }

    void typedPeriods_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<QByteArray>("times");
        // Both times round down to a quarter and the end is exclusive: 490 minutes / 15 gives 32,
        // 550 / 15 gives 36, so 32 to 35 are armed.
        QTest::newRow("08:10-09:10 gives quarters 32 to 35") << QTime(8, 10) << QTime(9, 10) << dayOf({{32, 35}});
        // By the usual rule 23:45 is quarter 95, exclusive, and would stop at 94. The expected 95
        // pins the exception that lets the last quarter be reached.
        QTest::newRow("an end at 23:45 reaches midnight") << QTime(23, 0) << QTime(23, 45) << dayOf({{92, 95}});
        // An equal start and end at midnight counts as an unused period, neither refused nor
        // armed.
        QTest::newRow("00:00-00:00 adds nothing") << QTime(0, 0) << QTime(0, 0) << dayOf({});
    }

    void typedPeriods()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(QByteArray, times);
        open(2, dayOf({}));
        setPeriod(0, start, end);
        m_dialog->okButton()->click();
        QCOMPARE(m_emitted.size(), 1);
        QCOMPARE(m_emitted[0].second, times);
    }

    void aPeriodEndingBeforeItStartsIsRefused()
    {
        open(2, dayOf({}));
        setPeriod(0, QTime(8, 0), QTime(9, 0));
        // Index 1 is named "Period 2" in the message. The valid first period is not sent on its
        // own: one bad period holds back the whole OK and the dialog stays open.
        setPeriod(1, QTime(11, 0), QTime(10, 0));
        m_dialog->okButton()->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Period 2,Begin time must less than end time!")});
        QVERIFY(m_emitted.isEmpty());
        QVERIFY(m_dialog && m_dialog->isVisible());
    }

    void okWithNoDayTickedGivesNoDays()
    {
        open(0, dayOf({{4, 8}}));
        m_dialog->okButton()->click();
        QCOMPARE(m_emitted.size(), 1);
        // The signal still comes, with seven unarmed days, so a receiver has to expect an empty
        // selection.
        QCOMPARE(m_emitted[0].first, daysOf({}));
    }

    void allDayAndAllWeek()
    {
        open(3, dayOf({{4, 8}}));
        m_dialog->allDayBox()->click();
        // Ticking all day locks the period fields and puts the first start back to 00:00, in place
        // of the 01:00 that quarter 4 gave.
        QVERIFY(!m_dialog->startEdit(0)->isEnabled());
        QCOMPARE(m_dialog->startEdit(0)->time(), QTime(0, 0));
        m_dialog->allWeekBox()->click();
        QVERIFY(!m_dialog->dayBox(1)->isEnabled());
        m_dialog->okButton()->click();
        QCOMPARE(m_emitted.size(), 1);
        // Opened for Wednesday only, but all week overrides the single ticks, and all day
        // overrides the pattern it was opened with.
        QCOMPARE(m_emitted[0].first, daysOf({1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(m_emitted[0].second, dayOf({{0, 95}}));
    }

    void sevenWeekdaysTickAllWeek()
    {
        open(0, dayOf({}));
        // Ticking the days one by one and ticking all week are the same state, so a full list has
        // to show as all week.
        m_dialog->setWeekdays({1, 2, 3, 4, 5, 6, 7});
        QVERIFY(m_dialog->allWeekBox()->isChecked());
    }

    void cancelEmitsNothing()
    {
        open(3, dayOf({{4, 8}}));
        m_dialog->cancelButton()->click();
        QTRY_VERIFY(!m_dialog);
        QVERIFY(m_emitted.isEmpty());
    }

    // Opened from the event plan's day rows or from a subscription's
    // parameter row, the dialog stands over the window it was asked from and
    // wholly on the screen, also with no window manager and no active window,
    // and with the pointer away from the opener.
    void opensOverItsOpener_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QRect>("window");
        for (const char *opener : {"day rows", "subscription row"}) {
            const QString name = QLatin1String(opener);
            // The offscreen screen is 800 x 600; the dialog 500 x 320.
            QTest::newRow(qPrintable(name + QStringLiteral(", its window in the middle")))
                << name << QRect(40, 30, 640, 480);
            // Centred, it would run from x 520 to 1020 on a screen 800 wide, so it has to be moved
            // back on.
            QTest::newRow(qPrintable(name + QStringLiteral(", its window past the right edge")))
                << name << QRect(450, 100, 640, 480);
            // Centred, it would start at -330, -220, off the screen at the top and left.
            QTest::newRow(qPrintable(name + QStringLiteral(", its window past the top-left corner")))
                << name << QRect(-400, -300, 640, 480);
        }
    }
    void opensOverItsOpener()
    {
        QFETCH(QString, opener);
        QFETCH(QRect, window);
        // Frameless, so that no title bar or border comes between the geometry set and the place
        // measured.
        QWidget host(nullptr, Qt::FramelessWindowHint);
        host.setGeometry(window);
        QWidget *asker = openerIn(&host, opener);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // With no active window and the pointer in the far corner, neither can hint at the right
        // place; only the opener itself can.
        QApplication::setActiveWindow(nullptr);
        QCursor::setPos(799, 599);
        m_dialog = openFrom(asker);
        QVERIFY(m_dialog);
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        const QString off = offCentreOverItsHost(m_dialog, &host);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // Under a window manager too (which would put it at the screen's centre),
    // and where Qt takes it to be.
    void opensOverItsOpenerUnderAWindowManager_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("day rows") << QStringLiteral("day rows");
        QTest::newRow("subscription row") << QStringLiteral("subscription row");
    }
    void opensOverItsOpenerUnderAWindowManager()
    {
        RUN_UNDER_WINDOW_MANAGER(QSize(1024, 768));
        QFETCH(QString, opener);
        QWidget host(nullptr, Qt::FramelessWindowHint);
        host.setGeometry(30, 20, 640, 480);
        QWidget *asker = openerIn(&host, opener);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, kWindowManagerWaitMs));
        m_dialog = openFrom(asker);
        QVERIFY(m_dialog);
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog, kWindowManagerWaitMs));
        // Until the window manager has settled it (a failed wait reports
        // once, within the bound).
        QString off;
        // Both conditions have to hold in one pass, on the screen first and then centred over the
        // host, because the window manager may still move the dialog between passes.
        const bool placed = QTest::qWaitFor([&] {
            off = placedOffItsScreen(m_dialog, &host);
            if (off.isEmpty())
                off = offCentreOverItsHost(m_dialog, &host);
            return off.isEmpty();
        }, kWindowManagerWaitMs);
        QVERIFY2(placed, qPrintable(off));
    }
};

QTEST_MAIN(SelectTimeWidgetTest)
#include "tst_SelectTimeWidget.moc"
