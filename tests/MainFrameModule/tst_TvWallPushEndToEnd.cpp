// The road of an alarm pushed to a TV wall while the operator watches the
// wall, headless, over the simulated back end the program loads: the master
// decoder added from the decoder search, a 2 x 2 wall built in the wizard, a
// plan pushing the gate camera's motion to the wall, and monitor 1's
// "Video-wall" area on that wall. The alarm's window shows on the wall's
// first screen playing the camera, and leaves the page once its dwell has
// passed. While the master is away, pushes say nothing about the wall's
// structure; back, it takes the pushes again. "Clear Scene" empties the
// screen and its "Bind Details".
#include "LoginTestSupport.h"
#include "TvWallWizardRoad.h"

#include "AlarmPlanSupport.h"
#include "AlarmSubscribeManage.h"
#include "EventPlanManage.h"
#include "FreeOpenWidget.h"
#include "MonitorWidget.h"
#include "NvdDataManager.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageStateModel.h"
#include "PlanAlarmPopup.h"
#include "RealCtrlBar.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "SimAlarm.h"
#include "TvWallManage.h"
#include "TvWallPanelPage.h"
#include "TvWallSourceBindTable.h"
#include "TvWallViewScreen.h"
#include "VirtualScreen.h"
#include "VmsResources.h"
#include "WeeklySchedule.h"

#include <QComboBox>
#include <QPointer>

#include <memory>

namespace {

const int kWait = TvWallWizardRoad::Wait;
const int kCamera = 1;
const int kDwell = 20;
const QString kMismatch = QStringLiteral("Unmatch TvWall structure, reconfig please!");

class QuietPopup : public PlanAlarmPopup
{
public:
    void showPlanAlarm(int, const QString &, int, const QString &) override {}
};

} // namespace

class tst_TvWallPushEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aPushShowsOnTheWallPageForItsDwell();
    void aMasterAwaySaysNothingOfTheWallsStructure();
    void clearSceneEmptiesTheScreenAndItsBindDetails();

private:
    void raiseMotion();
    // The page's screen "1" once the page shows the wall.
    VirtualScreen *firstScreen() const;
    int mismatchNotices() const { return m_fx->messages.count(kMismatch); }

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
    TvWallViewScreen *m_page = nullptr;
    DeviceDBInfo m_master;
};

void tst_TvWallPushEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    EventPlanManage::setPopupFactory([] { return new QuietPopup; });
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

    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY(m_window);
    m_sim = SimControl::latest();
    QVERIFY(m_sim);
    const DeviceDBInfo camera = LoginFixture::siteEncoder(kCamera, QStringLiteral("gate"),
                                                          QStringLiteral("192.168.10.21"), 4, QStringLiteral("pw1"));
    QVERIFY(LoginFixture::addLoggedIn(camera, kWait));

    // The wall: the master from the decoder search, four outputs in the wizard.
    TvWallWizardRoad::addMaster(m_window, QStringLiteral("192.168.10.50"), QStringLiteral("pw1"), &m_master);
    QVERIFY(!QTest::currentTestFailed());
    TvWallCfg *cfg = nullptr;
    QList<QByteArray> outputs;
    TvWallWizardRoad::bindFourOutputs(m_window, &cfg, &outputs);
    QVERIFY(!QTest::currentTestFailed());
    TvWallWizardRoad::finish(cfg, QStringLiteral("Lobby"));
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY_WITH_TIMEOUT(!cfg->wizard(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(NvdDataManager::instance()->findVirtualInfo(QString::number(m_master.deviceId)), kWait);

    // Motion on the camera's channel 1, subscribed and planned all week,
    // pushed to the wall for the dwell on the back end's clock.
    const AlarmParameterRecord motion{AlarmType::MotionDetect, WeeklySchedule::allArmed()};
    QVERIFY(AlarmSubscribeManage::instance()->setSubscription(1, kCamera, 1, 1, 1,
                                                               {{AlarmType::MotionDetect, motion}}));
    EventPlanManage *plans = EventPlanManage::existingInstance();
    QVERIFY(plans);
    int key = 0;
    stageMotionPlanAllWeek(plans, QStringLiteral("Gate motion"), kCamera, 1, &key);
    plans->setEditTvTargets(key, {m_master.deviceId}, {kDwell});
    SimControl *sim = m_sim;
    plans->setTvWallPushClock([sim] { return sim->clockMs() / 1000; });
    QVERIFY(plans->addPlan());

    // Monitor 1 shows the wall, as the operator picks "Video-wall".
    m_window->showReal();
    auto *monitor = qobject_cast<RealMonitorWidget *>(m_window->page(PageStateModel::monitorPage(1)));
    QVERIFY(monitor);
    RealTimeMonitor *panel = monitor->body()->panel();
    QComboBox *area = panel->ctrlBar()->areaCombo();
    area->setCurrentIndex(1);
    emit area->activated(1);
    m_page = qobject_cast<TvWallViewScreen *>(panel->tvWallPanelPage());
    QVERIFY(m_page);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->isVisible(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->master(), m_master.deviceId, kWait);
    QVERIFY(firstScreen());
}

void tst_TvWallPushEndToEnd::cleanupTestCase()
{
    if (EventPlanManage *plans = EventPlanManage::existingInstance())
        plans->setTvWallPushClock(nullptr);
    delete m_window.data();
    EventPlanManage::setPopupFactory(nullptr);
    m_fx.reset();
}

void tst_TvWallPushEndToEnd::raiseMotion()
{
    SimAlarm a;
    a.device = QStringLiteral("gate");
    a.type = AlarmType::MotionDetect;
    a.channel = 0;
    QVERIFY(m_sim->raiseAlarm(a));
}

VirtualScreen *tst_TvWallPushEndToEnd::firstScreen() const
{
    for (VirtualScreen *s : m_page->pages()) {
        if (s->screenId() == QLatin1String("1"))
            return s;
    }
    return nullptr;
}

void tst_TvWallPushEndToEnd::aPushShowsOnTheWallPageForItsDwell()
{
    VirtualScreen *screen = firstScreen();
    QVERIFY(screen);
    m_fx->messages.clear();
    raiseMotion();
    // The window opens over the screen's first quadrant and plays the camera,
    // on the master and on the page.
    const auto pushedSources = [screen] {
        const QList<FreeOpenWidget *> windows = screen->freeWindows();
        return windows.size() == 1 ? windows.first()->windowInfo().usedSources() : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(pushedSources(), 1, kWait);
    QCOMPARE(m_sim->decoderWindowsShown(QStringLiteral("wall")).filter(QStringLiteral(": gate:1")).size(), 1);

    // Past the dwell the linkage closes it, and the page lets it go.
    m_sim->setManualClock(true);
    QTRY_VERIFY_WITH_TIMEOUT((m_sim->advanceClock(1000), screen->freeWindows().isEmpty()), kWait);
    m_sim->setManualClock(false);
    QVERIFY(m_sim->decoderWindowsShown(QStringLiteral("wall")).filter(QStringLiteral(": gate:1")).isEmpty());
    QCOMPARE(mismatchNotices(), 0);
}

void tst_TvWallPushEndToEnd::aMasterAwaySaysNothingOfTheWallsStructure()
{
    VirtualScreen *screen = firstScreen();
    QVERIFY(screen);
    m_fx->messages.clear();
    CDevManager *devices = CDevManager::existingInstance();
    QVERIFY(m_sim->dropDevice(QStringLiteral("wall")));
    QTRY_VERIFY_WITH_TIMEOUT(!devices->isDeviceOnline(m_master.deviceId), kWait);

    // A push meets the master away: its window cannot open; the page reads
    // the scenes again and says nothing of the wall.
    const int opens = m_sim->requests(LogicCode::OperateWallWindow).size();
    raiseMotion();
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->requests(LogicCode::OperateWallWindow).size() > opens, kWait);
    const int reads = m_sim->requests(LogicCode::GetWallScene).size();
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->requests(LogicCode::GetWallScene).size() > reads, kWait);
    QCOMPARE(mismatchNotices(), 0);
    // The push without a window runs out.
    m_sim->setManualClock(true);
    m_sim->advanceClock((kDwell + 1) * 1000);
    m_sim->setManualClock(false);

    // Back, with its matrix: the next push shows again.
    QVERIFY(m_sim->restoreDevice(QStringLiteral("wall")));
    QTRY_VERIFY_WITH_TIMEOUT(devices->isDeviceOnline(m_master.deviceId), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(NvdDataManager::instance()->findVirtualInfo(QString::number(m_master.deviceId)), kWait);
    raiseMotion();
    QTRY_VERIFY_WITH_TIMEOUT(screen->freeWindows().size() == 1
                                 && screen->freeWindows().first()->windowInfo().usedSources() == 1,
                             kWait);
    m_sim->setManualClock(true);
    QTRY_VERIFY_WITH_TIMEOUT((m_sim->advanceClock(1000), screen->freeWindows().isEmpty()), kWait);
    m_sim->setManualClock(false);
    QCOMPARE(mismatchNotices(), 0);
}

void tst_TvWallPushEndToEnd::clearSceneEmptiesTheScreenAndItsBindDetails()
{
    VirtualScreen *screen = firstScreen();
    QVERIFY(screen);
    // Screen 1 split in four, the camera played in its first window.
    m_page->selectPage(screen);
    m_page->onSlotSplitWindowNumFunc(2, 2);
    QTRY_COMPARE_WITH_TIMEOUT(screen->windowCount(), 4, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isSplitting(), kWait);
    screen->selectWindow(1);
    m_page->playOnSelectedWindow(kCamera, 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->decoderWindowsShown(QStringLiteral("wall")).contains(QStringLiteral("1/0: gate:1")),
                             kWait);
    auto *details = static_cast<TvWallSourceBindTable *>(m_page->bindTable());
    QTRY_COMPARE_WITH_TIMEOUT(details->rowCount(), 1, kWait);

    m_page->onSlotSendToDeviceFunc();
    QTRY_COMPARE_WITH_TIMEOUT(screen->windowCount(), 0, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(details->rowCount(), 0, kWait);
    QCOMPARE(mismatchNotices(), 0);
}

QTEST_MAIN(tst_TvWallPushEndToEnd)
#include "tst_TvWallPushEndToEnd.moc"
