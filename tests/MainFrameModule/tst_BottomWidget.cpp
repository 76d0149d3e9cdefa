/*
 * Checks the bar of alarm counters against the message centre that feeds it. Tests build bars on
 * the stack and send notices through the centre, then read the counters, button texts and
 * switches; a replaceable lookup supplies the plan level that picks the counter. The centre is
 * shared state, so init sets its popup and sound switches to known values and cleanup deletes it,
 * which keeps one test's listeners and switches out of the next.
 */
#include "AlarmLevelSource.h"
#include "BottomWidget.h"
#include "DEVICENOTICE.h"
#include "MessageCenter.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_BottomWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsAtZeroSpacedThenJoined();
    void countsByLevelAndSkipsFaceRecords_data();
    void countsByLevelAndSkipsFaceRecords();
    void everyBarCountsEveryAlarmEvenWithoutPopLink();
    void handlingChangesAreFlooredAtZero();
    void soundSwitchSharedByAllBars();
    void popLinkSharedByAllBars();
    void buttonsOnlyEmit();
    void destroyedBarLeavesTheCentre();

private:
    static void sendAlarm(int alarmType, int result = 0, const QString &device = "7", int channel = 1);

    // Held by pointer so that each test gets a new directory; deleting it removes the directory
    // from disk.
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

void tst_BottomWidget::init()
{
    // The working directory changes before the centre is first requested, so relative paths used
    // from then on resolve inside the temporary directory.
    m_dir = new QTemporaryDir;
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    MessageCenter *c = MessageCenter::instance();
    c->setPopupLink(true);
    c->setSoundEnabled(false);
}

void tst_BottomWidget::cleanup()
{
    // The lookup may hold a lambda that captured a finished test's locals by reference, so it must
    // be replaced before another alarm is sent.
    AlarmLevelSource::setLookup({});
    MessageCenter::deleteInstance();
    // Leave the temporary directory before deleting it; some platforms refuse to remove the
    // current directory of a process.
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

// Dispatches one notice while holding its own reference, so the notice outlives the dispatch
// whatever the listeners do with theirs. It must not be touched after Release.
void tst_BottomWidget::sendAlarm(int alarmType, int result, const QString &device, int channel)
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->deviceId = device;
    n->channel = channel;
    n->subCode = alarmType;
    n->result = result;
    MessageCenter::instance()->dispatchAlarm(n);
    n->Release();
}

void tst_BottomWidget::startsAtZeroSpacedThenJoined()
{
    BottomWidget bar;
    QCOMPARE(bar.counterButton(BottomWidget::TotalCounter)->text(), QString("Total: 0"));
    QCOMPARE(bar.counterButton(BottomWidget::NoticeCounter)->text(), QString("Notice: 0"));
    // With no lookup set, the alarm falls to Notice. Only the total and that counter are rewritten
    // in the joined form; Alarm keeps its initial "Alarm: 0" with the space.
    sendAlarm(3);
    QCOMPARE(bar.counterButton(BottomWidget::TotalCounter)->text(), QString("Total:1"));
    QCOMPARE(bar.counterButton(BottomWidget::NoticeCounter)->text(), QString("Notice:1"));
    QCOMPARE(bar.counterButton(BottomWidget::AlarmCounter)->text(), QString("Alarm: 0"));
    QVERIFY(bar.pauseButton()->isHidden());
    QVERIFY(!bar.pauseButton()->isEnabled());
    QVERIFY(bar.popLinkBox()->isChecked());
    QVERIFY(bar.height() > 0);
}

void tst_BottomWidget::countsByLevelAndSkipsFaceRecords_data()
{
    QTest::addColumn<int>("planLevel");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("counter");
    QTest::newRow("plan level 0") << 0 << 0 << int(BottomWidget::AlarmCounter);
    QTest::newRow("plan level 1") << 1 << 1 << int(BottomWidget::ImportantCounter);
    QTest::newRow("plan level 2") << 2 << 0 << int(BottomWidget::NormalCounter);
    QTest::newRow("no plan") << -1 << 0 << int(BottomWidget::NoticeCounter);
    // The counter value -1 marks a row where nothing may be counted. Plan level 0 would otherwise
    // land in Alarm, so only result 3 can cause the skip.
    QTest::newRow("face record") << 0 << 3 << -1;
}

void tst_BottomWidget::countsByLevelAndSkipsFaceRecords()
{
    QFETCH(int, planLevel);
    QFETCH(int, result);
    QFETCH(int, counter);
    QList<QList<int>> asked;
    AlarmLevelSource::setLookup([&](int type, int dev, int ch) {
        asked << QList<int>{type, dev, ch};
        return planLevel;
    });
    BottomWidget bar;
    // The padded device text checks the conversion to a number: " 12 " must reach the lookup as
    // 12.
    sendAlarm(4, result, " 12 ", 3);
    if (counter < 0) {
        // An empty list shows that the record is dropped before its level is even looked up.
        QVERIFY(asked.isEmpty());
        QCOMPARE(bar.counters().total(), 0);
        return;
    }
    QCOMPARE(asked, (QList<QList<int>>{{4, 12, 3}}));
    QCOMPARE(bar.counters().total(), 1);
    QVERIFY(bar.counterButton(counter)->text().endsWith(":1"));
}

void tst_BottomWidget::everyBarCountsEveryAlarmEvenWithoutPopLink()
{
    BottomWidget home;
    BottomWidget live;
    MessageCenter::instance()->setPopupLink(false);
    sendAlarm(2);
    sendAlarm(5);
    QCOMPARE(home.counters().total(), 2);
    QCOMPARE(live.counters().total(), 2);
    QCOMPARE(home.counterButton(BottomWidget::TotalCounter)->text(),
             live.counterButton(BottomWidget::TotalCounter)->text());
}

void tst_BottomWidget::handlingChangesAreFlooredAtZero()
{
    BottomWidget bar;
    // Taking one from an empty counter leaves 0 but still rewrites the texts in joined form.
    bar.onSlotLevelStatisticUpdate(4, -1);
    QCOMPARE(bar.counters().count(4), 0);
    QCOMPARE(bar.counterButton(BottomWidget::AlarmCounter)->text(), QString("Alarm:0"));
    QCOMPARE(bar.counterButton(BottomWidget::TotalCounter)->text(), QString("Total:0"));
    // Plan levels run opposite to the levels of the update slot: plan 2 is slot level 2 (Normal),
    // plan 1 is 3 (Important), plan 0 is 4 (Alarm). Two Normal alarms, less one and plus one
    // Important, keep the total at 2.
    AlarmLevelSource::setLookup([](int, int, int) { return 2; });
    sendAlarm(3);
    sendAlarm(3);
    bar.onSlotLevelStatisticUpdate(2, -1);
    bar.onSlotLevelStatisticUpdate(3, 1);
    QCOMPARE(bar.counterButton(BottomWidget::NormalCounter)->text(), QString("Normal:1"));
    QCOMPARE(bar.counterButton(BottomWidget::ImportantCounter)->text(), QString("Important:1"));
    QCOMPARE(bar.counters().total(), 2);
    // Level 0 belongs to no counter, so even +5 must leave the total alone.
    bar.onSlotLevelStatisticUpdate(0, 5);
    QCOMPARE(bar.counters().total(), 2);
}

void tst_BottomWidget::soundSwitchSharedByAllBars()
{
    BottomWidget home;
    BottomWidget live;
    QVERIFY(home.soundButton()->styleSheet().contains(":/sysButton/close-sound"));
    QSignalSpy spy(&home, &BottomWidget::onClickedShutSound);
    home.soundButton()->click();
    QCOMPARE(spy.count(), 1);
    QVERIFY(MessageCenter::instance()->isSoundEnabled());
    // The closing bracket ties the match to the end of the image path.
    QVERIFY(live.soundButton()->styleSheet().contains(":/sysButton/sound)"));
    QVERIFY(home.soundButton()->styleSheet().contains(":/sysButton/sound)"));
    live.soundButton()->click();
    QVERIFY(!MessageCenter::instance()->isSoundEnabled());
    QVERIFY(home.soundButton()->styleSheet().contains(":/sysButton/close-sound"));
}

void tst_BottomWidget::popLinkSharedByAllBars()
{
    BottomWidget home;
    BottomWidget live;
    QSignalSpy homeSpy(&home, &BottomWidget::onClickedShutPopup);
    QSignalSpy liveSpy(&live, &BottomWidget::onClickedShutPopup);
    QSignalSpy centreSpy(MessageCenter::instance(), &MessageCenter::synchPopupStatus);
    home.popLinkBox()->click();
    QVERIFY(!MessageCenter::instance()->isPopupLink());
    QVERIFY(!live.popLinkBox()->isChecked());
    QCOMPARE(homeSpy.count(), 1);
    // The other bar follows through the centre without emitting its own click signal, and the
    // centre announces the change once, so there is no echo between bars.
    QCOMPARE(liveSpy.count(), 0);
    QCOMPARE(centreSpy.count(), 1);
    live.popLinkBox()->click();
    QVERIFY(MessageCenter::instance()->isPopupLink());
    QVERIFY(home.popLinkBox()->isChecked());
}

void tst_BottomWidget::buttonsOnlyEmit()
{
    BottomWidget bar;
    // The order must match the counter indexes, because the loop uses one index for both the
    // signal and the button.
    void (BottomWidget::*const signals_[])() = {&BottomWidget::onClickedTotal, &BottomWidget::onClickedAlarm,
                                                &BottomWidget::onClickedImportant, &BottomWidget::onClickedNormal,
                                                &BottomWidget::onClickedNotice};
    for (int i = 0; i < BottomWidget::CounterCount; ++i) {
        QSignalSpy spy(&bar, signals_[i]);
        bar.counterButton(i)->click();
        QCOMPARE(spy.count(), 1);
    }
    QCOMPARE(bar.counters().total(), 0);
    QSignalSpy pause(&bar, &BottomWidget::onClickedPauseRefresh);
    // The button starts disabled, and click() does nothing on a disabled button.
    bar.pauseButton()->setEnabled(true);
    bar.pauseButton()->click();
    QCOMPARE(pause.count(), 1);
    bar.setCheckBoxPanelHidden(true);
    QVERIFY(bar.popLinkPanel()->isHidden());
    // Shown first so that the next call has something to hide: bringing the panel back hides the
    // pause button. isHidden() is used because the bar itself is never shown, so isVisible() would
    // be false throughout.
    bar.pauseButton()->show();
    bar.setCheckBoxPanelHidden(false);
    QVERIFY(!bar.popLinkPanel()->isHidden());
    QVERIFY(bar.pauseButton()->isHidden());
    bar.setPauseLook(true);
    QVERIFY(bar.pauseButton()->styleSheet().contains("#cccccc"));
}

void tst_BottomWidget::destroyedBarLeavesTheCentre()
{
    const int before = MessageCenter::instance()->listenerCount();
    {
        // The inner scope destroys the bar before the count is read again.
        BottomWidget bar;
        QCOMPARE(MessageCenter::instance()->listenerCount(), before + 1);
    }
    QCOMPARE(MessageCenter::instance()->listenerCount(), before);
    sendAlarm(3); // nobody left to crash on
}

QTEST_MAIN(tst_BottomWidget)
#include "tst_BottomWidget.moc"
