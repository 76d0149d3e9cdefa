// The road of a restart with a TV wall set up, headless, over the simulated
// back end the program loads, whose decoders keep what they were sent in the
// data folder as real ones do: a wall built in the wizard on a DCM2207
// master, screen 1 split in four with the gate camera in its first window,
// and a week planned for screen 1 on the plan window's "TvWall Task" tab.
// After the program starts again the wall page shows the same scene, a sync
// finds the wall as it was stored and says nothing of its structure, the
// master still holds its week and PLAN.xml still holds the week it held.
#include "LoginTestSupport.h"
#include "TvWallWizardRoad.h"

#include "ChannelBindCache.h"
#include "MonitorWidget.h"
#include "NvdDataManager.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageStateModel.h"
#include "PlanConfigWidget.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"
#include "PoorCtrBar.h"
#include "RealCtrlBar.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "TvWallTaskPlanWidget.h"
#include "TvWallTaskTable.h"
#include "TvWallTaskTableModel.h"
#include "TvWallViewScreen.h"
#include "VirtualScreen.h"
#include "VmsResources.h"

#include <QComboBox>
#include <QPointer>
#include <QStackedWidget>

#include <memory>

namespace {

const int kWait = TvWallWizardRoad::Wait;
const int kCamera = 1;
const int kView = 50001;
const QString kMismatch = QStringLiteral("Unmatch TvWall structure, reconfig please!");

QByteArray planFile()
{
    return LoginFixture::readFile(QStringLiteral("PLAN.xml"));
}

} // namespace

class tst_TvWallRestartEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aRestartKeepsTheWallItsSceneAndItsWeek();

private:
    // Monitor 1's "Video-wall" area, as the operator picks it.
    TvWallViewScreen *openWallPage();
    // The page's screen "1" once the page shows the wall.
    static VirtualScreen *firstScreen(TvWallViewScreen *page);
    // View A (the gate camera in window 1 of one) planned on screen 1 for
    // Monday 08:00 to 09:00 and saved; screen 1 chosen again afterwards.
    void planTheWeek();

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    DeviceDBInfo m_master;
};

void tst_TvWallRestartEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    // Adding the DCM2207 decoder as master is agreed to; every other box too.
    m_fx->answer = ZMessageBox::Yes;
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("option timeout=300ms search-latency=100ms decoder-state=decoders.dat\n"
                             "device wall decoder ip=192.168.10.50 model=DCM2207-NVD outputs=8 nodes=2 "
                             "password=pw1 latency=20ms\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n");
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
}

void tst_TvWallRestartEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    m_fx.reset();
}

TvWallViewScreen *tst_TvWallRestartEndToEnd::openWallPage()
{
    m_window->showReal();
    auto *monitor = qobject_cast<RealMonitorWidget *>(m_window->page(PageStateModel::monitorPage(1)));
    if (!monitor)
        return nullptr;
    RealTimeMonitor *panel = monitor->body()->panel();
    QComboBox *area = panel->ctrlBar()->areaCombo();
    area->setCurrentIndex(1);
    emit area->activated(1);
    return qobject_cast<TvWallViewScreen *>(panel->tvWallPanelPage());
}

VirtualScreen *tst_TvWallRestartEndToEnd::firstScreen(TvWallViewScreen *page)
{
    for (VirtualScreen *s : page->pages()) {
        if (s->screenId() == QLatin1String("1"))
            return s;
    }
    return nullptr;
}

void tst_TvWallRestartEndToEnd::planTheWeek()
{
    PlanViewDBInfo view;
    view.planviewId = kView;
    view.name = QStringLiteral("view A");
    view.wndNum = 1;
    view.switchFlag = 0;
    ChannelBindDBInfo binding;
    binding.wndIndex = 1;
    binding.deviceId = kCamera;
    binding.planViewId = kView;
    binding.waynum = 1;
    binding.playTime = 20;
    PlanViewDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.savePlanView(kView, view, {binding}));
    db.close();
    QVERIFY(PlanViewCache::instance()->load());
    ChannelBindCache::instance()->load();

    m_window->showPlanConfig();
    auto *config = qobject_cast<PlanConfigWidget *>(m_window->page(PageStateModel::ConfigSet));
    QVERIFY(config);
    config->showTvwallTask();
    auto *tasks = qobject_cast<TvWallTaskPlanWidget *>(config->stack()->currentWidget());
    QVERIFY(tasks);
    tasks->wallList()->setCurrentIndex(1);
    const int screen = tasks->screenList()->findData(QStringLiteral("1"));
    QVERIFY(screen > 0);
    tasks->screenList()->setCurrentIndex(screen);
    TvWallTaskTableModel *week = tasks->table()->taskModel();
    week->setClock([] { return QTime(8, 0, 0); });
    week->setData(week->index(0, 1), kView, Qt::UserRole);
    QVERIFY(week->setData(week->index(0, 1), view.name, Qt::EditRole));
    m_fx->messages.clear();
    tasks->onSlotSaveFunc();
    QTRY_COMPARE_WITH_TIMEOUT(m_fx->messages, QStringList{QStringLiteral("save tvwall task plans successfully!")}, kWait);
    // Chosen again, the screen's stored week goes into PLAN.xml.
    tasks->screenList()->setCurrentIndex(0);
    tasks->screenList()->setCurrentIndex(screen);
    QVERIFY2(planFile().contains("View=\"50001\""), planFile().constData());
}

void tst_TvWallRestartEndToEnd::aRestartKeepsTheWallItsSceneAndItsWeek()
{
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY(m_window);
    const DeviceDBInfo camera = LoginFixture::siteEncoder(kCamera, QStringLiteral("gate"),
                                                          QStringLiteral("192.168.10.21"), 4, QStringLiteral("pw1"));
    QVERIFY(LoginFixture::addLoggedIn(camera, kWait));
    TvWallWizardRoad::addMaster(m_window, QStringLiteral("192.168.10.50"), QStringLiteral("pw1"), &m_master);
    QVERIFY(!QTest::currentTestFailed());
    TvWallCfg *cfg = nullptr;
    QList<QByteArray> outputs;
    TvWallWizardRoad::bindFourOutputs(m_window, &cfg, &outputs);
    QVERIFY(!QTest::currentTestFailed());
    TvWallWizardRoad::finish(cfg, QStringLiteral("Lobby"));
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY_WITH_TIMEOUT(!cfg->wizard(), kWait);
    const QString masterId = QString::number(m_master.deviceId);
    QTRY_VERIFY_WITH_TIMEOUT(NvdDataManager::instance()->findVirtualInfo(masterId), kWait);

    // Screen 1 split in four, the camera in its first window.
    TvWallViewScreen *page = openWallPage();
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(page->master(), m_master.deviceId, kWait);
    VirtualScreen *screen = firstScreen(page);
    QVERIFY(screen);
    page->selectPage(screen);
    page->onSlotSplitWindowNumFunc(2, 2);
    QTRY_COMPARE_WITH_TIMEOUT(screen->windowCount(), 4, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isSplitting(), kWait);
    screen->selectWindow(1);
    page->playOnSelectedWindow(kCamera, 1);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    QTRY_VERIFY_WITH_TIMEOUT(sim->decoderWindowsShown(QStringLiteral("wall")).contains(QStringLiteral("1/0: gate:1")),
                             kWait);
    planTheWeek();
    QVERIFY(!QTest::currentTestFailed());
    const QByteArray week = planFile();

    // The program starts again, and so does the back end.
    delete m_window.data();
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY(m_window);
    QCOMPARE(planFile(), week);
    sim = SimControl::latest();
    QVERIFY(sim);
    QCOMPARE(sim->decoderTaskPlan(QStringLiteral("wall"), QStringLiteral("1")).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(CDevManager::existingInstance()->isDeviceOnline(m_master.deviceId), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(NvdDataManager::instance()->findVirtualInfo(masterId), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(NvdDataManager::instance()->pendingRequests(), 0, kWait);

    m_fx->messages.clear();
    page = openWallPage();
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(page->master(), m_master.deviceId, kWait);
    screen = firstScreen(page);
    QVERIFY(screen);
    const auto showsTheScene = [&screen] {
        return screen->windowCount() == 4 && screen->windowRecord(1)->usedSources() == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(showsTheScene(), kWait);
    // The operator asks for a sync: the wall is as stored, so its scenes are
    // read again.
    const int reads = sim->requests(LogicCode::GetWallScene).size();
    emit page->controlBar()->signalSync();
    QTRY_VERIFY_WITH_TIMEOUT(sim->requests(LogicCode::GetWallScene).size() > reads, kWait);
    QVERIFY2(!m_fx->messages.contains(kMismatch), qPrintable(m_fx->messages.join('|')));
}

QTEST_MAIN(tst_TvWallRestartEndToEnd)
#include "tst_TvWallRestartEndToEnd.moc"
