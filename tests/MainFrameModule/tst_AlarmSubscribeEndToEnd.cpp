#include "LoginTestSupport.h"

#include "AlarmLevelCounter.h"
#include "AlarmParameterList.h"
#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeSet.h"
#include "AlarmSubscribeTable.h"
#include "AlarmSubscribeUI.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CSearchTree.h"
#include "DeviceTreeChecks.h"
#include "EventCenterWidget.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigWidget.h"
#include "RadioGroup.h"
#include "SelectTimeWidget.h"
#include "SimControl.h"
#include "SingleParameter.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
const int kGate = 1;      // encoder, 4 channels
const int kChannel = 3;   // counted from 1
const int Monday = 1;
const char *const kMonday = "2026-12-14 ";

QTreeWidgetItem *videoChannel(QTreeWidget *tree, int channel)
{
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        // The operator opens the group: its channels are made then.
        tree->expandItem(tree->topLevelItem(g));
        for (int c = 0; c < tree->topLevelItem(g)->childCount(); ++c) {
            const TreeNodeData n = DeviceTreeChecks::nodeOf(tree->topLevelItem(g)->child(c));
            if (n.deviceId == kGate && n.channel == channel && n.nodeType == TreeNodeData::VideoChannel)
                return tree->topLevelItem(g)->child(c);
        }
    }
    return nullptr;
}

// A click on the channel's box, as the operator makes it.
void clickBox(QTreeWidget *tree, QTreeWidgetItem *item)
{
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    emit tree->itemClicked(item, 0);
}

} // namespace

// The subscription road over the simulated back end: in Plan Config's
// "AlarmSubscribe" tab the operator subscribes channel 3 for motion on
// Monday 08:00 to 09:00; of motion at 08:30 and 09:30 and video loss at
// 08:45 only the 08:30 motion reaches the alarm bar, and a disk-full alarm
// passes whatever is stored.
class tst_AlarmSubscribeEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theOperatorSubscribesAChannel();
    void leavingATickedChannelUnsubscribedAsksFirst();
    void onlyTheArmedTypeAndTimePass();

private:
    SimAlarm alarm(int type, const char *time) const;
    int counted() const;

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
    int m_group = 0;
};

SimAlarm tst_AlarmSubscribeEndToEnd::alarm(int type, const char *time) const
{
    SimAlarm a;
    a.device = QStringLiteral("gate");
    a.type = type;
    a.channel = kChannel - 1;
    a.timeText = QLatin1String(kMonday) + QLatin1String(time);
    return a;
}

int tst_AlarmSubscribeEndToEnd::counted() const
{
    auto *centre = qobject_cast<EventCenterWidget *>(m_window->page(PageStateModel::EventCenter));
    BottomWidget *bar = centre ? centre->findChild<BottomWidget *>() : nullptr;
    return bar ? bar->counters().total() : -1;
}

void tst_AlarmSubscribeEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    // The filter's weekday is the one of the alarms' clock: a Monday.
    WeeklySchedule::setTodaySource([] { return Monday; });
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    m_window = m_fx->openAsAdmin("option timeout=300ms\n"
                                 "device gate encoder ip=192.168.10.21 port=8000 password=pw1 channels=4 latency=20ms\n");
    QVERIFY2(m_window, qPrintable(m_fx->messages.join('|')));
    m_sim = SimControl::latest();
    QVERIFY(m_sim);
    const DeviceDBInfo gate = LoginFixture::gateEncoder(kGate);
    m_group = gate.myGroup;
    QVERIFY(LoginFixture::addLoggedIn(gate, kWait));
}

void tst_AlarmSubscribeEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    WeeklySchedule::setTodaySource(nullptr);
    m_fx.reset();
}

void tst_AlarmSubscribeEndToEnd::theOperatorSubscribesAChannel()
{
    m_window->showPlanConfig();
    auto *config = qobject_cast<PlanConfigWidget *>(m_window->page(PageStateModel::ConfigSet));
    QVERIFY(config);
    config->ctrlBar()->alarmSubscribeButton()->click();
    auto *page = qobject_cast<AlarmSubscribeUI *>(config->pageWidget(PlanConfigPageState::SubscribePage));
    QVERIFY(page);
    QCOMPARE(page->table()->rowCount(), 0);

    // Channel 3 ticked in the tree, then "Subscribe".
    QTreeWidget *tree = page->tree()->tree();
    QTreeWidgetItem *item = videoChannel(tree, kChannel);
    QVERIFY(item);
    clickBox(tree, item);
    QCOMPARE(page->table()->rowCount(), 1);
    page->table()->radioGroup(0)->button(AlarmSubscribeTable::Subscribe)->click();
    QPointer<AlarmSubscribeSet> dialog = page->table()->openDialog();
    QVERIFY(dialog);

    // Motion, Monday 08:00 to 09:00 through the time dialog.
    SingleParameter *row = dialog->list()->collectRows().first();
    row->familyBox()->setCurrentIndex(1);
    row->typeBox()->setCurrentIndex(row->typeBox()->findData(AlarmType::MotionDetect));
    row->setButton()->click();
    SelectTimeWidget *times = row->timeDialog();
    QVERIFY(times);
    times->allDayBox()->click();
    times->allWeekBox()->click();
    times->dayBox(Monday)->setChecked(true);
    times->startEdit(0)->setTime(QTime(8, 0));
    times->endEdit(0)->setTime(QTime(9, 0));
    times->okButton()->click();
    dialog->saveButton()->click();
    QVERIFY(m_fx->messages.isEmpty());
    QTRY_VERIFY(!dialog);
    QCOMPARE(page->table()->radioGroup(0)->checkedIndex(), int(AlarmSubscribeTable::Subscribe));

    AlarmSubscribeManage *store = AlarmSubscribeManage::instance();
    QCOMPARE(store->subscriptionState(m_group, kGate, kChannel, 1), 1);
    QList<AlarmSubscribeRecord> stored;
    store->findSubscriptions(stored, m_group, kGate, kChannel, 1);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().parameters.keys(), QList<int>{AlarmType::MotionDetect});
    QByteArray expected(WeeklySchedule::Bytes, '\0');
    for (int q = 32; q < 36; ++q)
        expected[q] = char(WeeklySchedule::Armed);
    QCOMPARE(stored.first().parameters.value(AlarmType::MotionDetect).Times, expected);
}

// Channel 4 ticked and left without "Subscribe": it would not be listed
// after a restart, so the tab change says so; "No" stays on the page.
void tst_AlarmSubscribeEndToEnd::leavingATickedChannelUnsubscribedAsksFirst()
{
    auto *config = qobject_cast<PlanConfigWidget *>(m_window->page(PageStateModel::ConfigSet));
    QVERIFY(config);
    auto *page = qobject_cast<AlarmSubscribeUI *>(config->pageWidget(PlanConfigPageState::SubscribePage));
    QVERIFY(page);
    QCOMPARE(config->stack()->currentWidget(), static_cast<QWidget *>(page));
    QTreeWidget *tree = page->tree()->tree();
    QTreeWidgetItem *item = videoChannel(tree, 4);
    QVERIFY(item);
    clickBox(tree, item);
    QCOMPARE(page->table()->rowCount(), 2);

    m_fx->messages.clear();
    m_fx->answer = ZMessageBox::No;
    config->ctrlBar()->planEventButton()->click();
    QCOMPARE(m_fx->messages.size(), 1);
    QVERIFY2(m_fx->messages.first().startsWith(QStringLiteral("1 listed channel")), qPrintable(m_fx->messages.first()));
    QCOMPARE(config->stack()->currentWidget(), static_cast<QWidget *>(page));

    m_fx->answer = ZMessageBox::Yes;
    config->ctrlBar()->planEventButton()->click();
    QVERIFY(config->stack()->currentWidget() != page);
    // Back on the page the tick is still there until the program ends.
    config->ctrlBar()->alarmSubscribeButton()->click();
    QCOMPARE(page->table()->rowCount(), 2);
    clickBox(tree, item);
    QCOMPARE(page->table()->rowCount(), 1);
    m_fx->answer = ZMessageBox::Ok;
    m_fx->messages.clear();
}

void tst_AlarmSubscribeEndToEnd::onlyTheArmedTypeAndTimePass()
{
    m_window->pageSwitcher()->showEventLevel(0);
    const int before = counted();
    QVERIFY(before >= 0);
    QVERIFY(m_sim->raiseAlarm(alarm(AlarmType::MotionDetect, "08:30:00")));
    QTRY_COMPARE_WITH_TIMEOUT(counted(), before + 1, kWait);
    QVERIFY(m_sim->raiseAlarm(alarm(AlarmType::MotionDetect, "09:30:00")));
    QVERIFY(m_sim->raiseAlarm(alarm(AlarmType::VideoLost, "08:45:00")));
    // The disk-full alarm passes whatever is stored; it travels behind the
    // two dropped ones, so when it is counted they have been decided.
    SimAlarm diskFull = alarm(AlarmType::DiskFull, "08:50:00");
    diskFull.channel = 0;   // a device-level alarm
    QVERIFY(m_sim->raiseAlarm(diskFull));
    QTRY_COMPARE_WITH_TIMEOUT(counted(), before + 2, kWait);
    QVERIFY(m_sim->waitIdle());
    QCoreApplication::processEvents();
    QCOMPARE(counted(), before + 2);
}

QTEST_MAIN(tst_AlarmSubscribeEndToEnd)
#include "tst_AlarmSubscribeEndToEnd.moc"
