// The road of the TV-wall page, headless, over the simulated back end: login,
// an encoder and a KQ_DCM_5514 decoder in the directory, a stored wall the
// decoder drives; monitor 1's "Video-wall" area shows the wall, a channel
// played on the selected decoder window reaches the decoder's output, and a
// view double-clicked in the view tree polls on the decoder, each source for
// its dwell time, until polling stops and the windows come back.
#include "LoginTestSupport.h"

#include "CDevManager.h"
#include "MainWindow.h"
#include "MonitorWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageStateModel.h"
#include "PlanViewCache.h"
#include "PlanViewCode.h"
#include "PlanViewDatabase.h"
#include "RealCtrlBar.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "SimControl.h"
#include "SimEntryPoints.h"
#include "TvWallManage.h"
#include "VirtualScreen.h"
#include "TvWallPanelPage.h"
#include "VmsResources.h"

#include <QComboBox>
#include <QPointer>

#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
const int kCamera = 1;
const int kDecoder = 2;
ILogicMdl *g_backEnd = nullptr;

ILogicMdl *createAndKeep()
{
    g_backEnd = CreateLogicMdl();
    return g_backEnd;
}

void destroyAndForget(ILogicMdl *backEnd)
{
    g_backEnd = nullptr;
    DestroyLogicMdl(backEnd);
}

DeviceDBInfo siteDevice(int id, const char *ip, int cls, const char *model)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = QString::fromLatin1(model);
    d.ip = QString::fromLatin1(ip);
    d.port = 8000;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("pw1");
    d.manufactory = 1;
    d.addingMode = 1;
    d.devclass = cls;
    d.devstyle = QString::fromLatin1(model);
    d.videoInNum = cls == 1 ? 4 : 0;
    d.myGroup = CDevManager::existingInstance()->newGroupId();
    return d;
}

} // namespace

class tst_TvWallPageEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void monitorOneShowsTheStoredWall();
    void aChannelPlayedOnADecoderWindowReachesTheOutput();
    void aViewDoubleClickedInTheTreePollsOnTheWall();

private:
    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
    RealTimeMonitor *m_panel = nullptr;
};

void tst_TvWallPageEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    m_fx->writeSimulatedSite("option timeout=300ms search-latency=100ms\n"
                             "device cam encoder ip=192.168.10.21 channels=4 password=pw1 latency=20ms\n"
                             "device hall decoder ip=192.168.10.51 model=KQ_DCM_5514_NVD outputs=4 password=pw1 "
                             "latency=20ms\n");
    LogicMdlEntryPoints entry;
    entry.init = &InitLogicMdl;
    entry.create = &createAndKeep;
    entry.destroy = &destroyAndForget;
    entry.uninit = &UninitLogicMdl;
    LogicMdlLibrary::setOverride(entry);
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
}

void tst_TvWallPageEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    LogicMdlLibrary::clearOverride();
    m_fx.reset();
}

void tst_TvWallPageEndToEnd::monitorOneShowsTheStoredWall()
{
    m_window = LoginFixture::showLoggedIn(QStringLiteral("admin"), 0x3FFF);
    QVERIFY(m_window);
    m_sim = SimControl::of(g_backEnd);
    QVERIFY(m_sim);
    const DeviceDBInfo camera = siteDevice(kCamera, "192.168.10.21", 1, "IPC");
    const DeviceDBInfo decoder = siteDevice(kDecoder, "192.168.10.51", 2, "KQ_DCM_5514_NVD");
    QVERIFY(LoginFixture::addLoggedIn({camera, decoder}, kWait));

    TvWallManage *walls = TvWallManage::instance();
    walls->setEditMode(TvWallManage::EditNewWall);
    QVERIFY(walls->setEditNameNote(QStringLiteral("Hall"), QString()));
    walls->setEditActive(true);
    walls->setEditGrid(1, 1, 1);
    walls->setEditMaster(0);
    DecodingRecord binding;
    binding.deviceid = kDecoder;
    binding.channel = 1;
    binding.screen = 1;
    walls->updateEditDecoding(binding);
    QCOMPARE(walls->saveEditTvWall(), 0);

    m_window->showReal();
    auto *monitor = qobject_cast<RealMonitorWidget *>(m_window->page(PageStateModel::monitorPage(1)));
    QVERIFY(monitor);
    m_panel = monitor->body()->panel();
    QComboBox *area = m_panel->ctrlBar()->areaCombo();
    QCOMPARE(area->count(), 2);
    // As the operator picks it from the list.
    area->setCurrentIndex(1);
    emit area->activated(1);
    TvWallPanelPage *page = m_panel->tvWallPanelPage();
    QVERIFY2(page, "the TV-wall page is still the plain stand-in");
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), kWait);
}

void tst_TvWallPageEndToEnd::aChannelPlayedOnADecoderWindowReachesTheOutput()
{
    QVERIFY(m_panel);
    TvWallPanelPage *page = m_panel->tvWallPanelPage();
    QVERIFY(page);
    // The decoder reports its split before a window takes a channel.
    QTRY_VERIFY_WITH_TIMEOUT(!m_sim->requests(LogicCode::DecodeScene).isEmpty(), kWait);
    auto *screen = page->findChild<VirtualScreen *>();
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(screen->windowCount() > 0, kWait);
    page->playOnSelectedWindow(kCamera, 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->decoderWindowsShown(QStringLiteral("hall")).value(0), QStringLiteral("cam:2"),
                              kWait);
}

void tst_TvWallPageEndToEnd::aViewDoubleClickedInTheTreePollsOnTheWall()
{
    QVERIFY(m_panel);
    TvWallPanelPage *page = m_panel->tvWallPanelPage();
    QVERIFY(page);
    // A view of four windows: window 1 turns channels 1 and 3 every 5 s,
    // window 2 shows channel 2.
    const int viewId = PlanViewCache::instance()->maxId() + 1;
    PlanViewDBInfo view;
    view.planviewId = viewId;
    view.name = QStringLiteral("Entrance");
    view.wndNum = 4;
    view.switchFlag = 0;
    QList<ChannelBindDBInfo> bindings;
    const int windows[] = {1, 1, 2};
    const int channels[] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        ChannelBindDBInfo b;
        b.wndIndex = windows[i];
        b.deviceId = kCamera;
        b.waynum = channels[i];
        b.playTime = 5;
        bindings << b;
    }
    PlanViewDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.savePlanView(viewId, view, bindings));
    db.close();
    QVERIFY(PlanViewCache::instance()->load());
    // The page knows what window 1 shows, so stopping can put it back. Its
    // answer may still be on the back end's clock: that clock is held only
    // once it came.
    auto *screen = page->findChild<VirtualScreen *>();
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(screen->windowRecord(1) && screen->windowRecord(1)->usedSources() == 1, kWait);
    // Dwell times run on the back end's clock.
    m_sim->setManualClock(true);
    m_window->playPlanView1Slot(PlanViewCode::format(viewId));
    const QString hall = QStringLiteral("hall");
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->decoderWindowsShown(hall), QStringList({"cam:1", "cam:2", "empty", "empty"}),
                              kWait);
    m_sim->advanceClock(5000);
    QCOMPARE(m_sim->decoderWindowsShown(hall), QStringList({"cam:3", "cam:2", "empty", "empty"}));
    m_sim->advanceClock(5000);
    QCOMPARE(m_sim->decoderWindowsShown(hall).value(0), QStringLiteral("cam:1"));
    // Stopping puts back what the decoder showed before the view.
    emit page->pollingSignal(false);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->decoderWindowsShown(hall), QStringList({"cam:2"}), kWait);
    m_sim->setManualClock(false);
}

QTEST_MAIN(tst_TvWallPageEndToEnd)
#include "tst_TvWallPageEndToEnd.moc"
