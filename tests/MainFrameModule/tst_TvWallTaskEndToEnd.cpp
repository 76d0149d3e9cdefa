// The road of a TV-wall task plan, headless, over the simulated back end the
// program loads: a wall built in the wizard on a DCM2207 master, view A of
// the gate camera saved in the plan editor, and on the plan window's
// "TvWall Task" tab view A planned on screen 1 for Monday 08:00 to 09:00 and
// saved; the master then shows view A's source on that screen at Monday
// 08:30 of its clock and nothing at 09:30.
#include "LoginTestSupport.h"
#include "PlanViewCache.h"
#include "TvWallWizardRoad.h"

#include "PageModules.h"
#include "PageRegistry.h"
#include "PlanConfigWidget.h"
#include "PlanViewCardWidget.h"
#include "PlanViewBar.h"
#include "PlanViewIcon.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetRight.h"
#include "PlanViewSetWidget.h"
#include "RealTimeMonitor.h"
#include "TvWallManage.h"
#include "TvWallTaskPlanWidget.h"
#include "TvWallTaskTable.h"
#include "TvWallTaskTableModel.h"
#include "VmsResources.h"

#include <QComboBox>
#include <QPointer>
#include <QStackedWidget>

#include <memory>

namespace {

const int kWait = TvWallWizardRoad::Wait;
const int kCamera = 1;
const qint64 kWeekMs = 7 * 86400 * 1000LL;

// Moves the simulated clock forward to that time of the week (from Sunday 00:00:00).
void advanceToWeekTime(SimControl *sim, qint64 weekMs)
{
    const qint64 now = sim->clockMs() % kWeekMs;
    sim->advanceClock((weekMs - now + kWeekMs) % kWeekMs);
}

} // namespace

class tst_TvWallTaskEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aPlannedViewRunsOnTheWallByTheWeek();

private:
    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
};

void tst_TvWallTaskEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    // Adding the DCM2207 decoder as master is agreed to; every other box too.
    m_fx->answer = ZMessageBox::Yes;
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("option timeout=300ms search-latency=100ms\n"
                             "device wall decoder ip=192.168.10.50 model=DCM2207-NVD outputs=8 nodes=2 "
                             "password=pw1 latency=20ms\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n");
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
}

void tst_TvWallTaskEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    QVERIFY(!TvWallManage::existingInstance());
    m_fx.reset();
}

void tst_TvWallTaskEndToEnd::aPlannedViewRunsOnTheWallByTheWeek()
{
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    CDevManager *devices = CDevManager::existingInstance();
    DeviceDBInfo camera = LoginFixture::siteEncoder(kCamera, QStringLiteral("gate"), QStringLiteral("192.168.10.21"),
                                                    4, QStringLiteral("pw1"));
    QVERIFY(devices->addDevice(camera, true));

    // The wall: the master from the decoder search, four outputs in the wizard.
    DeviceDBInfo master;
    TvWallWizardRoad::addMaster(m_window, QStringLiteral("192.168.10.50"), QStringLiteral("pw1"), &master);
    QVERIFY(!QTest::currentTestFailed());
    TvWallCfg *cfg = nullptr;
    QList<QByteArray> outputs;
    TvWallWizardRoad::bindFourOutputs(m_window, &cfg, &outputs);
    QVERIFY(!QTest::currentTestFailed());
    TvWallWizardRoad::finish(cfg, QStringLiteral("Lobby"));
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY_WITH_TIMEOUT(!cfg->wizard(), kWait);

    // View A: the gate camera's channel 1 in window 1 of a new view of four.
    m_window->showPlanConfig();
    auto *config = qobject_cast<PlanConfigWidget *>(m_window->page(PageStateModel::ConfigSet));
    QVERIFY(config);
    QTRY_VERIFY_WITH_TIMEOUT(config->isVisible(), kWait);
    PlanViewIcon *add = config->cardPage()->addCard();
    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
    PlanViewSetWidget *editor = config->editor();
    editor->left()->monitor()->setSelectedWnd(1);
    TreeNodeData node;
    node.nodeType = TreeNodeData::VideoChannel;
    node.deviceId = kCamera;
    node.channel = 1;
    node.groupId = devices->getAllDevices().value(kCamera).myGroup;
    editor->right()->treeDBClickSlot(node);
    editor->left()->bar()->nameEdit()->setText(QStringLiteral("view A"));
    QTest::mouseClick(editor->right()->saveButton(), Qt::LeftButton);
    PlanViewDBInfo viewA;
    QVERIFY(PlanViewCache::instance()->findByName(QStringLiteral("view A"), &viewA));

    // The "TvWall Task" tab: view A on screen 1, Monday 08:00 to 09:00, saved.
    config->showTvwallTask();
    auto *tasks = qobject_cast<TvWallTaskPlanWidget *>(config->stack()->currentWidget());
    QVERIFY2(tasks, "the TvWall Task tab is still a placeholder");
    QCOMPARE(tasks->wallList()->count(), 2);
    tasks->wallList()->setCurrentIndex(1);
    const int screen = tasks->screenList()->findData(QStringLiteral("1"));
    QVERIFY(screen > 0);
    tasks->screenList()->setCurrentIndex(screen);
    QVERIFY(tasks->table()->isEnabled());
    TvWallTaskTableModel *week = tasks->table()->taskModel();
    week->setClock([] { return QTime(8, 0, 0); });
    week->setData(week->index(0, 1), viewA.planviewId, Qt::UserRole);
    QVERIFY(week->setData(week->index(0, 1), viewA.name, Qt::EditRole));
    QCOMPARE(week->data(week->index(0, 3)).toString(), QStringLiteral("09:00:00"));
    m_fx->messages.clear();
    tasks->onSlotSaveFunc();
    QTRY_COMPARE_WITH_TIMEOUT(m_fx->messages, QStringList{QStringLiteral("save tvwall task plans successfully!")}, kWait);
    QCOMPARE(sim->decoderTaskPlan(QStringLiteral("wall"), QStringLiteral("1")).size(), 1);

    // The master runs the week on its own clock.
    sim->setManualClock(true);
    advanceToWeekTime(sim, (86400 + 8 * 3600 + 30 * 60) * 1000LL);
    const QStringList shown = sim->decoderTaskShown(QStringLiteral("wall"), QStringLiteral("1"));
    // A new view has four windows; only the first shows a source.
    QCOMPARE(shown, (QStringList{QStringLiteral("0/1: gate:1"), QStringLiteral("0/2: empty"),
                                 QStringLiteral("0/3: empty"), QStringLiteral("0/4: empty")}));
    advanceToWeekTime(sim, (86400 + 9 * 3600 + 30 * 60) * 1000LL);
    QVERIFY(sim->decoderTaskShown(QStringLiteral("wall"), QStringLiteral("1")).isEmpty());
    sim->setManualClock(false);
}

QTEST_MAIN(tst_TvWallTaskEndToEnd)
#include "tst_TvWallTaskEndToEnd.moc"
