#include "../CommonWidgetModule/ShadowFrameCheck.h"
#include "DayPattern.h"
#include "SelectTimeWidget.h"
#include "WeeklySchedule.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

namespace {

QByteArray dayOf(const QList<QPair<int, int>> &ranges)
{
    QByteArray d(96, '\0');
    for (const auto &r : ranges) {
        for (int i = r.first; i <= r.second; ++i)
            d[i] = char(WeeklySchedule::Armed);
    }
    return d;
}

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
    QPointer<SelectTimeWidget> m_dialog;
    QList<QPair<QByteArray, QByteArray>> m_emitted;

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
    void setPeriod(int i, const QTime &start, const QTime &end)
    {
        m_dialog->startEdit(i)->setTime(start);
        m_dialog->endEdit(i)->setTime(end);
    }

private slots:
    void init()
    {
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    void cleanup()
    {
        delete m_dialog.data();
        ZMessageBox::setAnswerHook(nullptr);
        m_messages.clear();
        m_emitted.clear();
        WindowTranslucency::setOverride(-1);
    }

    // Its frame is the shadow picture's corners and edges round the face, 5
    // pixels at the sides, 3 on top and 7 below.
    void frameIsCutFromTheShadowPicture()
    {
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
        QTest::newRow("to the last quarter") << dayOf({{88, 95}}) << dayOf({{88, 95}});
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
        QTRY_VERIFY(!m_dialog);
    }

    void shownPeriods()
    {
        open(1, dayOf({{32, 47}, {52, 95}}));
        QCOMPARE(m_dialog->startEdit(0)->time(), QTime(8, 0));
        QCOMPARE(m_dialog->endEdit(0)->time(), QTime(12, 0));
        QCOMPARE(m_dialog->startEdit(1)->time(), QTime(13, 0));
        QCOMPARE(m_dialog->endEdit(1)->time(), QTime(23, 59));
        QVERIFY(!m_dialog->allDayBox()->isChecked());
        QVERIFY(m_dialog->startEdit(0)->isEnabled());
    }

    void typedPeriods_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<QByteArray>("times");
        QTest::newRow("08:10-09:10 gives quarters 32 to 35") << QTime(8, 10) << QTime(9, 10) << dayOf({{32, 35}});
        QTest::newRow("an end at 23:45 reaches midnight") << QTime(23, 0) << QTime(23, 45) << dayOf({{92, 95}});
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
        QCOMPARE(m_emitted[0].first, daysOf({}));
    }

    void allDayAndAllWeek()
    {
        open(3, dayOf({{4, 8}}));
        m_dialog->allDayBox()->click();
        QVERIFY(!m_dialog->startEdit(0)->isEnabled());
        QCOMPARE(m_dialog->startEdit(0)->time(), QTime(0, 0));
        m_dialog->allWeekBox()->click();
        QVERIFY(!m_dialog->dayBox(1)->isEnabled());
        m_dialog->okButton()->click();
        QCOMPARE(m_emitted.size(), 1);
        QCOMPARE(m_emitted[0].first, daysOf({1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(m_emitted[0].second, dayOf({{0, 95}}));
    }

    void sevenWeekdaysTickAllWeek()
    {
        open(0, dayOf({}));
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
};

QTEST_MAIN(SelectTimeWidgetTest)
#include "tst_SelectTimeWidget.moc"
