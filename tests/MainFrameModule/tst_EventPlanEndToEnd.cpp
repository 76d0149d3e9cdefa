/*
 * Drives the Plan Config wizard through its own widgets, then raises simulated alarms and checks
 * the result in the plan store, the alarm bar's counter and the requests the simulator logged. The
 * tests share one main window, one store and m_planId, and Qt Test runs them in declaration order,
 * so the first must store its plan before the later ones can find it. File-local helpers build
 * device records, tick tree channels and make the channel keys that stored rows are compared with.
 * Waits on the back end are polled up to kWait, while checks that nothing happened first let the
 * simulator go idle.
 */
#include "LoginTestSupport.h"

#include "AlarmLevelCounter.h"
#include "AlarmSubscribeManage.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "CSearchTree.h"
#include "DeviceTreeChecks.h"
#include "DisarmSetWidget.h"
#include "EnableRatingWidget.h"
#include "EventCenterWidget.h"
#include "EventPlanManage.h"
#include "LinkageSetTable.h"
#include "LinkageSetTableWidget.h"
#include "LinkageSetWidget.h"
#include "MainWindow.h"
#include "OperatorGroupButton.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigTable.h"
#include "PlanConfigWidget.h"
#include "PlanEditingState.h"
#include "PlanEventSelectWidget.h"
#include "PlanEventWidget.h"
#include "PlanNavigationWidget.h"
#include "PushChannelTable.h"
#include "PushTargetDialog.h"
#include "SimControl.h"
#include "TvWallListTable.h"
#include "TvWallSelectWidget.h"
#include "Utf8Text.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
const int kGate = 1;     // encoder, 4 channels
const int kHall = 2;     // KQ decoder standing for TV wall "hall"
// Weekdays are counted from 1 here, but a day array starts at 0, so Monday's flag is monday[0]
// further down.
const int Monday = 1;
// A Monday, as the alarms' time texts carry it.
const char *const kMonday = "2026-12-14 ";

// Port and password repeat those of the device lines given to openAsAdmin, and the callers pass
// the same addresses, so a change on one side has to be made on the other too. The style doubles
// as the name.
DeviceDBInfo device(int id, const QString &ip, int devclass, const QString &style, int channels)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = style;
    d.ip = ip;
    d.port = 8000;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("pw1");
    d.manufactory = 1;
    d.addingMode = 1;
    d.devclass = devclass;
    d.devstyle = style;
    d.videoInNum = channels;
    return d;
}

// A click on a channel's box in a tree, as the operator makes it.
bool clickChannel(CSearchTree *tree, int deviceId, int channel)
{
    // Toggles the box rather than setting it, so a second call for the same channel unticks it
    // again. Returns false when no group holds the channel, which the callers turn into a test
    // failure.
    QTreeWidget *t = tree->tree();
    for (int g = 0; g < t->topLevelItemCount(); ++g) {
        // The operator opens the group: its channels are made then.
        t->expandItem(t->topLevelItem(g));
        for (int c = 0; c < t->topLevelItem(g)->childCount(); ++c) {
            QTreeWidgetItem *item = t->topLevelItem(g)->child(c);
            const TreeNodeData n = DeviceTreeChecks::nodeOf(item);
            if (n.deviceId == deviceId && n.channel == channel && n.nodeType == TreeNodeData::VideoChannel) {
                // Changing the check state from code does not emit itemClicked, so the signal is
                // sent by hand, after the change, for slots that read the new state.
                item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                emit t->itemClicked(item, 0);
                return true;
            }
        }
    }
    return false;
}

// The key under which the stored sources, links and wall pushes name a channel of the gate. It
// covers video channels of that one device only.
int key(int channel)
{
    return ChannelKey::MakeChannelKey(kGate, channel, TreeNodeData::VideoChannel);
}

} // namespace

// The event-plan road over the simulated back end: the operator builds a plan
// in Plan Config's "Event Plan" tab (motion on channel 1, channel 2 shown live
// and recorded and pushed to the hall TV wall for 30 s, Monday 08:00 to 09:00,
// level "Important", enabled); the store holds exactly that; motion on
// channel 1 at Monday 08:30 fires it and the alarm bar counts it as
// Important, at 09:30 it does not fire.
class tst_EventPlanEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    // The order of these slots matters: the two motion tests and the modify test need the plan
    // stored by theOperatorBuildsAPlan. The slot ending in _data is not a test of its own, it
    // supplies the rows for the slot of the same name.
    void initTestCase();
    void cleanupTestCase();
    void theOperatorBuildsAPlan();
    void motionInsideTheScheduleFiresIt();
    void motionAfterTheScheduleDoesNotFire();
    void newPlanAfterAModifyLeftOverAnotherTabAddsAPlan_data();
    void newPlanAfterAModifyLeftOverAnotherTabAddsAPlan();

private:
    SimAlarm motionAt(const char *time) const;
    int importantCounted() const;

    std::unique_ptr<LoginFixture> m_fx;
    // Turns null if the window is destroyed elsewhere, so the delete in cleanupTestCase then does
    // nothing.
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
    // Stays -1 until the first test has read its plan back. The later tests check for a positive
    // id first, so they fail at once if that test stopped early.
    int m_planId = -1;
};

SimAlarm tst_EventPlanEndToEnd::motionAt(const char *time) const
{
    SimAlarm a;
    a.device = QStringLiteral("gate");
    a.type = AlarmType::MotionDetect;
    // The simulator counts channels from 0, so this is channel 1 of the gate.
    a.channel = 0;
    // kMonday ends in a space, so "08:30:00" gives "2026-12-14 08:30:00".
    a.timeText = QLatin1String(kMonday) + QLatin1String(time);
    return a;
}

// Gives -1 when the event centre page or its bar is not found, which keeps a missing widget apart
// from a true count of 0.
int tst_EventPlanEndToEnd::importantCounted() const
{
    auto *centre = qobject_cast<EventCenterWidget *>(m_window->page(PageStateModel::EventCenter));
    BottomWidget *bar = centre ? centre->findChild<BottomWidget *>() : nullptr;
    return bar ? bar->counters().count(AlarmLevelCounter::Important) : -1;
}

void tst_EventPlanEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    // The client's weekday is the one of the alarms' clock: a Monday.
    WeeklySchedule::setTodaySource([] { return Monday; });
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    m_window = m_fx->openAsAdmin("option timeout=300ms\n"
                                 "device gate encoder ip=192.168.10.21 port=8000 password=pw1 channels=4 latency=20ms\n"
                                 "device hall decoder ip=192.168.10.51 port=8000 model=KQ_DCM_5514_NVD outputs=4 "
                                 "password=pw1 latency=20ms\n");
    QVERIFY2(m_window, qPrintable(m_fx->messages.join('|')));
    m_sim = SimControl::latest();
    QVERIFY(m_sim);
    DeviceDBInfo gate = device(kGate, QStringLiteral("192.168.10.21"), 1, QStringLiteral("gate"), 4);
    // The gate's group id is kept because the subscription below has to name the same group.
    gate.myGroup = CDevManager::existingInstance()->newGroupId();
    const DeviceDBInfo hall = device(kHall, QStringLiteral("192.168.10.51"), 2, QStringLiteral("KQ_DCM_5514_NVD"), 0);
    QVERIFY(LoginFixture::addLoggedIn({gate, hall}, kWait));
    // Channel 1's motion reaches the client all week.
    const AlarmParameterRecord motion{AlarmType::MotionDetect, WeeklySchedule::allArmed()};
    QVERIFY(AlarmSubscribeManage::instance()->setSubscription(gate.myGroup, kGate, 1, 1, 1,
                                                               {{AlarmType::MotionDetect, motion}}));
}

void tst_EventPlanEndToEnd::cleanupTestCase()
{
    // The window goes while the fixture it was opened from still exists; the fixture is dropped
    // last.
    delete m_window.data();
    // The weekday source is set through a static function, so it would outlive the window and the
    // fixture if it were not cleared here.
    WeeklySchedule::setTodaySource(nullptr);
    m_fx.reset();
}

void tst_EventPlanEndToEnd::theOperatorBuildsAPlan()
{
    m_window->showPlanConfig();
    auto *config = qobject_cast<PlanConfigWidget *>(m_window->page(PageStateModel::ConfigSet));
    QVERIFY(config);
    config->ctrlBar()->planEventButton()->click();
    auto *table = qobject_cast<PlanConfigTable *>(config->pageWidget(PlanConfigPageState::EventTablePage));
    QVERIFY(table);
    // The store starts without plans; the count of exactly one plan after saving relies on this.
    QCOMPARE(table->rowCount(), 0);
    config->ctrlBar()->newPlanButton()->click();
    auto *editor = qobject_cast<PlanEventWidget *>(config->wizard());
    QVERIFY(editor);
    // The page registry's editing state is on while the wizard is open and must be off again once
    // the plan is confirmed.
    QVERIFY(PageRegistry::instance().planEditing());
    QVERIFY(PageRegistry::instance().planEditing()->eventPlanEditing());
    editor->nameEdit()->setText(QStringLiteral("Gate motion"));
    PlanNavigationWidget *wizard = editor->wizard();

    // Sources: motion on channel 1.
    PlanEventSelectWidget *sources = wizard->sourcePage();
    sources->familyBox()->setCurrentIndex(1);
    // findData looks among the entries the box holds now, so the family is picked first. A type
    // that is not listed gives -1, which leaves the box with no selection.
    sources->typeBox()->setCurrentIndex(sources->typeBox()->findData(AlarmType::MotionDetect));
    QVERIFY(clickChannel(sources->tree(), kGate, 1));
    sources->nextButton()->click();
    QTRY_COMPARE(wizard->stack()->currentIndex(), 1);

    // Linkage: channel 2 live and recorded, pushed to the hall for 30 s.
    LinkageSetWidget *linkage = wizard->linkagePage();
    QVERIFY(clickChannel(linkage->tree(LinkageSetWidget::LinkPage), kGate, 2));
    // This ticks column 2 of the linked channel's row; with it set, the stored link is expected to
    // read back as 3.
    linkage->linkTable()->table()->item(0, 2)->setCheckState(Qt::Checked);
    linkage->switchPage(LinkageSetWidget::TvWallPage);
    // The TV wall page has a tree of its own, so the tick made on the link page does not count
    // here and the channel is clicked again.
    QVERIFY(clickChannel(linkage->tree(LinkageSetWidget::TvWallPage), kGate, 2));
    // The slot has to return with the dialog still open, as the lines below fill it in from the
    // same thread.
    linkage->tvWallTable()->optSlot(key(2));
    auto *target = qobject_cast<TvWallSelectWidget *>(linkage->tvWallTable()->openDialog());
    QVERIFY(target);
    target->choices()->setCurrentIndex(target->choices()->findData(kHall));
    target->dwellEdit()->setText(QStringLiteral("30"));
    target->addButton()->click();
    QCOMPARE(target->table()->ids(), QList<int>{kHall});
    target->saveButton()->click();
    linkage->nextButton()->click();
    QTRY_COMPARE(wizard->stack()->currentIndex(), 2);

    // Monday 08:00 to 09:00, "Important", enabled.
    EnableRatingWidget *rating = wizard->ratingPage();
    // The first call marks all days but passes no armed quarters, which clears whatever the
    // schedule held at the start. Without it, hours armed by default on other days would remain
    // and the stored bytes would differ from the expected ones.
    QByteArray week(WeeklySchedule::Days, char(WeeklySchedule::Armed));
    rating->schedule()->applyDays(week, QByteArray(WeeklySchedule::Quarters, '\0'));
    QByteArray monday(WeeklySchedule::Days, '\0');
    monday[0] = char(WeeklySchedule::Armed);
    QByteArray eightToNine(WeeklySchedule::Quarters, '\0');
    // A quarter's index is the hour times 4, so 08:00 is 32 and 09:00 is 36. The end is left out:
    // quarters 32 to 35 are armed. An alarm at 08:30 falls in quarter 34, inside, and one at 09:30
    // in quarter 38, outside.
    for (int q = 32; q < 36; ++q)
        eightToNine[q] = char(WeeklySchedule::Armed);
    rating->schedule()->applyDays(monday, eightToNine);
    rating->levelBox()->setCurrentIndex(1);
    rating->enableBox()->setChecked(true);
    rating->confirmButton()->click();
    QVERIFY(m_fx->messages.isEmpty());
    QTRY_VERIFY(!config->wizard());
    QVERIFY(!PageRegistry::instance().planEditing()->eventPlanEditing());

    // The rows read back equal.
    EventPlanManage *plans = EventPlanManage::existingInstance();
    QList<EventPlanRecord> stored;
    QCOMPARE(plans->getPlans(stored), 1);
    const EventPlanRecord plan = stored.first();
    m_planId = plan.ID;
    QCOMPARE(Utf8Text::read(plan.Name), QStringLiteral("Gate motion"));
    QCOMPARE(plan.Level, 1);
    QCOMPARE(plan.Active, 1);
    QCOMPARE(plan.AlarmType, int(AlarmType::MotionDetect));
    // Monday's quarters come first in the stored schedule, so the armed hour sits at the very
    // start and the bytes of the other days must be zero.
    QByteArray expected(WeeklySchedule::Bytes, '\0');
    expected.replace(0, WeeklySchedule::Quarters, eightToNine);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(plan.Time), WeeklySchedule::Bytes), expected);
    QList<EPChannelRecord> planSources;
    plans->getPlanChannels(m_planId, planSources);
    QCOMPARE(planSources.size(), 1);
    QCOMPARE(planSources.first().ChannelId, key(1));
    QCOMPARE(planSources.first().Num, 1);
    QList<EPLinkChannelRecord> links;
    plans->getLinkChannels(m_planId, links);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().ChannelId, key(2));
    QCOMPARE(links.first().Link, 3);
    QList<EPLinkTvRecord> pushes;
    // tvPushes is not limited to one plan, so the rows are filtered by plan id before they are
    // counted.
    for (const EPLinkTvRecord &t : plans->tvPushes())
        if (t.PID == m_planId)
            pushes << t;
    QCOMPARE(pushes.size(), 1);
    QCOMPARE(pushes.first().ChannelId, key(2));
    QCOMPARE(pushes.first().TvId[0], kHall);
    QCOMPARE(pushes.first().Time[0], 30);
    // The second slot must stay 0, which shows that only one wall was stored for the channel.
    QCOMPARE(pushes.first().TvId[1], 0);
    // The table lists it.
    QTRY_COMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, PlanConfigTable::LevelColumn)->text(), QStringLiteral("Important"));
}

void tst_EventPlanEndToEnd::motionInsideTheScheduleFiresIt()
{
    QVERIFY(m_planId > 0);
    m_window->pageSwitcher()->showEventLevel(0);
    // The counter is compared with its value before the alarm, so alarms counted earlier do not
    // matter.
    const int before = importantCounted();
    QVERIFY(before >= 0);
    m_sim->clearLog();
    QVERIFY(m_sim->raiseAlarm(motionAt("08:30:00")));
    QTRY_COMPARE_WITH_TIMEOUT(importantCounted(), before + 1, kWait);
    // Fired: the hall decoder polls the pushed channel.
    QTRY_VERIFY_WITH_TIMEOUT(!m_sim->requests(LogicCode::DecodePolling).isEmpty(), kWait);
}

void tst_EventPlanEndToEnd::motionAfterTheScheduleDoesNotFire()
{
    const int before = importantCounted();
    // The polling requests of the test before would still be in the log and make the checks for no
    // requests fail.
    m_sim->clearLog();
    QVERIFY(m_sim->raiseAlarm(motionAt("09:30:00")));
    // The bar counts the channel's alarm at its plan's level; the plan itself
    // stays quiet outside its quarter-hours.
    QTRY_COMPARE_WITH_TIMEOUT(importantCounted(), before + 1, kWait);
    // An absence cannot be polled for. The count above shows that the alarm has arrived, then the
    // simulator finishes its work and pending events are handled, so a late decoder request would
    // be in the log by now.
    QVERIFY(m_sim->waitIdle());
    QCoreApplication::processEvents();
    QVERIFY(m_sim->requests(LogicCode::DecodePolling).isEmpty());
    QVERIFY(m_sim->requests(LogicCode::DecoderWindows).isEmpty());
}

// Both rows work on the same store and the plan added by the first stays for the second: the table
// holds one plan before the first row and two before the second. Each row therefore takes a
// channel, and with it a plan name, of its own.
void tst_EventPlanEndToEnd::newPlanAfterAModifyLeftOverAnotherTabAddsAPlan_data()
{
    QTest::addColumn<bool>("overViewPlans");
    QTest::addColumn<int>("channel");
    QTest::newRow("View Plan") << true << 3;
    QTest::newRow("AlarmSubscribe") << false << 4;
}

// "modify" on the stored plan, over another tab and back, "New Plan": the
// wizard starts empty and finishing adds a plan beside the stored one.
void tst_EventPlanEndToEnd::newPlanAfterAModifyLeftOverAnotherTabAddsAPlan()
{
    QFETCH(bool, overViewPlans);
    QFETCH(int, channel);
    QVERIFY(m_planId > 0);
    m_window->showPlanConfig();
    auto *config = qobject_cast<PlanConfigWidget *>(m_window->page(PageStateModel::ConfigSet));
    QVERIFY(config);
    PlanConfigCtrlBar *bar = config->ctrlBar();
    bar->planEventButton()->click();
    auto *table = qobject_cast<PlanConfigTable *>(config->pageWidget(PlanConfigPageState::EventTablePage));
    QVERIFY(table);
    EventPlanManage *plans = EventPlanManage::existingInstance();
    QList<EventPlanRecord> before;
    plans->getPlans(before);
    int row = -1;
    // The row is found by the plan id kept in the name cell, since its position may change once
    // other plans are listed.
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, PlanConfigTable::NameColumn)->data(Qt::UserRole).toInt() == m_planId)
            row = r;
    QVERIFY(row >= 0);
    table->rowButtons(row)->modifySlot();
    auto *modifying = qobject_cast<PlanEventWidget *>(config->wizard());
    QVERIFY(modifying);
    QCOMPARE(modifying->nameEdit()->text(), QStringLiteral("Gate motion"));

    // Leaving drops the wizard, so the tab asks as Cancel does: "No" keeps
    // the plan open, "Yes" lets it go.
    QPushButton *other = overViewPlans ? bar->planViewButton() : bar->alarmSubscribeButton();
    m_fx->messages.clear();
    // The answer is set before the click because the question is asked and answered within it.
    m_fx->answer = ZMessageBox::No;
    other->click();
    QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Are you sure to cancel?")});
    // The very same wizard must still be shown, not a fresh one opened on the same plan.
    QCOMPARE(config->wizard(), static_cast<QWidget *>(modifying));
    QCOMPARE(config->stack()->currentWidget(), static_cast<QWidget *>(modifying));
    QCOMPARE(plans->editMode(), int(EventPlanManage::EditModifying));
    m_fx->answer = ZMessageBox::Yes;
    other->click();
    QTRY_VERIFY(!config->wizard());
    // Puts the answer back for later boxes and for the next data row, and empties the messages so
    // that the check after confirming sees only new ones.
    m_fx->answer = ZMessageBox::Ok;
    m_fx->messages.clear();
    bar->planEventButton()->click();
    bar->newPlanButton()->click();
    auto *editor = qobject_cast<PlanEventWidget *>(config->wizard());
    QVERIFY(editor);
    // A generated name instead of "Gate motion" shows that nothing of the abandoned plan was
    // carried over.
    QVERIFY(editor->nameEdit()->text().startsWith(QStringLiteral("Null Name-")));
    QCOMPARE(plans->editMode(), int(EventPlanManage::EditSaved));
    editor->nameEdit()->setText(QStringLiteral("Door motion %1").arg(channel));

    PlanNavigationWidget *wizard = editor->wizard();
    PlanEventSelectWidget *sources = wizard->sourcePage();
    sources->familyBox()->setCurrentIndex(1);
    sources->typeBox()->setCurrentIndex(sources->typeBox()->findData(AlarmType::MotionDetect));
    QVERIFY(clickChannel(sources->tree(), kGate, channel));
    sources->nextButton()->click();
    QTRY_COMPARE(wizard->stack()->currentIndex(), 1);
    // The linkage page is passed with nothing chosen, and the rating page is confirmed as it
    // opens, so a source alone is enough to finish a plan.
    wizard->linkagePage()->nextButton()->click();
    QTRY_COMPARE(wizard->stack()->currentIndex(), 2);
    wizard->ratingPage()->confirmButton()->click();
    QVERIFY(m_fx->messages.isEmpty());
    QTRY_VERIFY(!config->wizard());

    QList<EventPlanRecord> after;
    QCOMPARE(plans->getPlans(after), before.size() + 1);
    EventPlanRecord kept;
    // getPlan takes the id from the record, fills in the rest and returns 0 when the plan is
    // found.
    kept.ID = m_planId;
    QCOMPARE(plans->getPlan(kept), 0);
    QCOMPARE(Utf8Text::read(kept.Name), QStringLiteral("Gate motion"));
    QList<EPChannelRecord> keptSources;
    plans->getPlanChannels(m_planId, keptSources);
    QCOMPARE(keptSources.size(), 1);
    // The old plan must still have channel 1 as its source, not the 3 or 4 just chosen, so the new
    // plan was added and did not overwrite it.
    QCOMPARE(keptSources.first().ChannelId, key(1));
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_EventPlanEndToEnd)
#include "tst_EventPlanEndToEnd.moc"
