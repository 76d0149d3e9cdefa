// The road of the decoders, headless, over the simulated back end: login, the
// resource page's decoder search, both decoders added with the pane's
// default account and logged in; the decoder cache then holds the master's
// outputs, the TV Wall tab brings every decoder's, a virtual matrix sent to
// the master comes back in the cache; removing the master takes the TV wall
// it masters from the store and tells the wall pages.
#include "LoginTestSupport.h"

#include "CDevManager.h"
#include "DecoderReplyBuffers.h"
#include "DeviceManage.h"
#include "Encoder.h"
#include "LogicBlock.h"
#include "MainWindow.h"
#include "NvdDataManager.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "ResourceManege.h"
#include "SimControl.h"
#include "SimEntryPoints.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "TvWallManage.h"
#include "Utf8Text.h"
#include "ViewChanges.h"
#include "VirtualMatrixRecord.h"
#include "VmsResources.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

const int kWait = kBackEndWaitMs;
// The back end the client is running on, kept so that the tests can reach its simulator controls.
// It is null before creation and after destruction.
ILogicMdl *g_backEnd = nullptr;

// Stands in for the library's create entry point, because the client creates its back end itself
// and would otherwise not hand out the pointer.
ILogicMdl *createAndKeep()
{
    g_backEnd = CreateLogicMdl();
    return g_backEnd;
}

void destroyAndForget(ILogicMdl *backEnd)
{
    // Cleared before the destruction, so the global never points at a dead back end.
    g_backEnd = nullptr;
    DestroyLogicMdl(backEnd);
}

} // namespace

// The tests form one story and depend on their declaration order, which is the order Qt Test runs
// them in. The first logs in and adds both decoders; the later ones use the same window, back end
// and stored devices, so none of them can run alone.
class tst_TvWallEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void decodersAddedOnTheResourcePageLogIn();
    void theCacheHoldsOutputsAndTheTabAsksEveryDecoder();
    void aMatrixSentToTheMasterComesBackInTheCache();
    void removingTheMasterTakesItsWall();

private:
    int deviceAt(const QString &ip) const;
    int outputCount(int deviceId) const;
    static void clickTab(ResourceManege *resources, int index);

    std::unique_ptr<LoginFixture> m_fx;
    // A QPointer turns null when the window is deleted, so the later tests can check it and
    // cleanup can delete it even if login never succeeded.
    QPointer<MainWindow> m_window;
    SimControl *m_sim = nullptr;
};

// Returns the stored id of the device at this address on port 8000, or 0 when there is none. The
// device manager must already exist, since its pointer is used unchecked; call this only after
// login.
int tst_TvWallEndToEnd::deviceAt(const QString &ip) const
{
    DeviceDBInfo d;
    return CDevManager::existingInstance()->findDeviceByAddress(ip, 8000, &d) ? d.deviceId : 0;
}

// Returns the number of used outputs in the decoder's cache entry. The result is -1 unless exactly
// one entry exists, which keeps "not asked yet" apart from a decoder that reports 0 outputs.
int tst_TvWallEndToEnd::outputCount(int deviceId) const
{
    QList<NvdDataManager::Entry> outputs;
    NvdDataManager::instance()->getMonitorInfo(outputs, deviceId);
    return outputs.size() == 1 ? outputs[0]->outputs()->usedOutputs() : -1;
}

// Picks the tab by its page index and not by its place among the children, whose order need not
// match. If no tab has the index, nothing is clicked and nothing is reported.
void tst_TvWallEndToEnd::clickTab(ResourceManege *resources, int index)
{
    const QList<TabPushButton *> tabs = resources->tabWidget()->findChildren<TabPushButton *>();
    for (TabPushButton *tab : tabs) {
        if (tab->pageIndex() == index)
            tab->click();
    }
}

void tst_TvWallEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    // The decoder search finds a DCM2207 that is not stored as master yet: the
    // operator agrees to add it as one.
    m_fx->answer = ZMessageBox::Yes;
    // The later tests count on these values: 16 and 4 outputs, 2 nodes, output 16 unusable, and
    // pw1 as the password of both decoders.
    m_fx->writeSimulatedSite("option timeout=300ms search-latency=100ms\n"
                             "device wall decoder ip=192.168.10.50 model=DCM2207-NVD outputs=16 nodes=2 unusable=16 "
                             "password=pw1 latency=20ms\n"
                             "device hall decoder ip=192.168.10.51 model=KQ_DCM_5514_NVD outputs=4 password=pw1 "
                             "latency=20ms\n");
    LogicMdlEntryPoints entry;
    entry.init = &InitLogicMdl;
    entry.create = &createAndKeep;
    entry.destroy = &destroyAndForget;
    entry.uninit = &UninitLogicMdl;
    // The override must be in place before the login, which is when the client creates its back
    // end.
    LogicMdlLibrary::setOverride(entry);
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
}

void tst_TvWallEndToEnd::cleanupTestCase()
{
    // Deleting the window must take the client's singletons with it, as the next checks demand.
    // Only then is the override cleared, so the back end is destroyed through the same set of
    // entry points that created it, and the fixture with its directory goes last.
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    QVERIFY(!NvdDataManager::existingInstance());
    QVERIFY(!TvWallManage::existingInstance());
    LogicMdlLibrary::clearOverride();
    m_fx.reset();
}

void tst_TvWallEndToEnd::decodersAddedOnTheResourcePageLogIn()
{
    m_window = LoginFixture::showLoggedIn(QStringLiteral("admin"), 0x3FFF);
    QVERIFY(m_window);
    m_sim = SimControl::of(g_backEnd);
    QVERIFY(m_sim);

    auto *resources = qobject_cast<ResourceManege *>(m_window->page(PageStateModel::ResManage));
    QVERIFY2(resources, "the resource page is still a placeholder");
    OnlineDeviceWidget *pane = resources->deviceManage()->decoderPage()->onlinePane();
    // The spy is set up before the click so that a fast answer cannot slip by uncounted.
    QSignalSpy searched(pane->table(), &OnlineDeviceTable::signalRefreshSuccessful);
    pane->refreshButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(searched.count(), 1, kWait);
    QCOMPARE(pane->table()->rowCount(), 2);
    pane->table()->checkAll(true);
    pane->passwordEdit()->setText(QStringLiteral("pw1"));
    pane->addButton()->click();

    // Adding and logging in are separate steps that finish later: first both devices must appear
    // in the directory, then both must come online.
    QTRY_VERIFY_WITH_TIMEOUT(deviceAt(QStringLiteral("192.168.10.50")) > 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(deviceAt(QStringLiteral("192.168.10.51")) > 0, kWait);
    CDevManager *devices = CDevManager::existingInstance();
    const int master = deviceAt(QStringLiteral("192.168.10.50"));
    const int direct = deviceAt(QStringLiteral("192.168.10.51"));
    QTRY_VERIFY_WITH_TIMEOUT(devices->isDeviceOnline(master), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(devices->isDeviceOnline(direct), kWait);
    DeviceDBInfo d;
    QVERIFY(devices->getDevice(master, d));
    // The search reports the model DCM2207-NVD, but a decoder accepted as master is stored under
    // its own style. The other decoder keeps its model name.
    QCOMPARE(d.devstyle, QStringLiteral("DCM2207-master"));
    QVERIFY(devices->getDevice(direct, d));
    QCOMPARE(d.devstyle, QStringLiteral("KQ_DCM_5514_NVD"));
}

void tst_TvWallEndToEnd::theCacheHoldsOutputsAndTheTabAsksEveryDecoder()
{
    QVERIFY(m_window);
    const int master = deviceAt(QStringLiteral("192.168.10.50"));
    const int direct = deviceAt(QStringLiteral("192.168.10.51"));
    // The master's login filled the cache; the other family waits for the tab.
    QTRY_COMPARE_WITH_TIMEOUT(outputCount(master), 16, kWait);
    QCOMPARE(outputCount(direct), -1);
    QList<NvdDataManager::Entry> outputs;
    NvdDataManager::instance()->getMonitorInfo(outputs, master);
    // Index 0 exists because outputCount() gave 16, which it does only for a single entry. Index
    // 15 is the sixteenth output, the one the simulated site declares unusable.
    const DecoderOutputEntry &last = outputs[0]->outputs()->outputs[15];
    QCOMPARE(last.outputIdText(), m_sim->decoderOutputs(QStringLiteral("wall")).last().id);
    // QCOMPARE needs the same type on both sides, hence the casts to int.
    QCOMPARE(int(last.state), int(DecoderOutputEntry::Unusable));
    QList<NvdDataManager::Entry> nodes;
    NvdDataManager::instance()->getNodeInfo(nodes, master);
    QCOMPARE(nodes.size(), 1);
    QCOMPARE(nodes[0]->nodes()->usedNodes(), 2);

    // A login refreshes twice (the answer and the directory's change).
    QTRY_COMPARE_WITH_TIMEOUT(NvdDataManager::instance()->pendingRequests(), 0, kWait);

    auto *resources = qobject_cast<ResourceManege *>(m_window->page(PageStateModel::ResManage));
    // The spy starts only after the login's requests have drained, so the two refreshes it waits
    // for are the tab's, one for each decoder.
    QSignalSpy refreshed(NvdDataManager::instance(), &NvdDataManager::signalRefreshMonitorInfo);
    clickTab(resources, 2);
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 2, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(NvdDataManager::instance()->pendingRequests(), 0, kWait);
    QCOMPARE(outputCount(direct), 4);
    QCOMPARE(outputCount(master), 16);
    clickTab(resources, 0);
}

void tst_TvWallEndToEnd::aMatrixSentToTheMasterComesBackInTheCache()
{
    QVERIFY(m_window);
    const int master = deviceAt(QStringLiteral("192.168.10.50"));
    // The record must come from the block allocator because the answer path frees it; a stack
    // object or one made with new would not do. After SetVirtualMatrix() the pointer is no longer
    // ours to use.
    auto *matrix = static_cast<VirtualMatrixRecord *>(LogicBlock::AllocBlock(sizeof(VirtualMatrixRecord)));
    QVERIFY(matrix);
    Utf8Text::copy(matrix->wallName, QStringLiteral("Control room"));
    VirtualMatrixRecord::Entry *e = matrix->appendEntry("1", QStringLiteral("virtualscreen_1"), 0, 0, 4096, 8192);
    int x1, y1, x2, y2;
    // The cell's right edge comes out as x2 = 4096, the value looked for in the cache below, so
    // the slot must survive the whole round trip.
    VirtualMatrixRecord::cellRect(0, 0, 1, 2, &x1, &y1, &x2, &y2);
    e->appendSlot(m_sim->decoderOutputs(QStringLiteral("wall")).first().id, x1, y1, x2, y2);

    QSignalSpy refreshed(NvdDataManager::instance(), &NvdDataManager::signalRefreshVirtualInfo);
    // The record goes with the request; the answer path frees it.
    CCommon::instance()->SetVirtualMatrix(0, matrix, QString::number(master), 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, kWait);
    // The whole fixed-size record travels, however few of its entries are used.
    QCOMPARE(m_sim->decoderMatrix(QStringLiteral("wall")).size(), int(sizeof(VirtualMatrixRecord)));
    const NvdDataManager::Entry cached = NvdDataManager::instance()->findVirtualInfo(QString::number(master));
    QVERIFY(cached);
    const VirtualMatrixRecord::Entry *screen = cached->matrix()->findEntry("1");
    QVERIFY(screen);
    QCOMPARE(screen->usedSlots(), 1);
    QCOMPARE(int(screen->outputs[0].x2), 4096);
    // The screen's scene plan was cleared on the master after the matrix.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->requests(LogicCode::SetWallScene).size(), 1, kWait);
}

void tst_TvWallEndToEnd::removingTheMasterTakesItsWall()
{
    QVERIFY(m_window);
    const int master = deviceAt(QStringLiteral("192.168.10.50"));
    TvWallManage *walls = TvWallManage::instance();
    walls->setEditMode(TvWallManage::EditNewWall);
    QVERIFY(walls->setEditNameNote(QStringLiteral("Control room"), QString()));
    walls->setEditGrid(-1, 1, 2);
    // Naming the decoder as the wall's master is what ties the wall to it, so that deleting the
    // device takes the wall along.
    walls->setEditMaster(master);
    DecodingRecord binding;
    binding.deviceid = master;
    binding.screen = 1;
    Utf8Text::copy(binding.decodeid, m_sim->decoderOutputs(QStringLiteral("wall")).first().id);
    Utf8Text::copy(binding.screenID, QByteArray("1"));
    walls->updateEditDecoding(binding);
    // The edit calls only build up a draft; this stores it, and 0 means success.
    QCOMPARE(walls->saveEditTvWall(), 0);

    // Created after the save, so that only announcements made during the deletion count. The count
    // is read without waiting, so the signal must come before deleteDevice() returns.
    QSignalSpy announced(PageRegistry::instance().viewChanges(), &ViewChanges::wallsChanged);
    CDevManager::existingInstance()->deleteDevice(master, false);
    QCOMPARE(announced.count(), 1);
    QList<TvWallRecord> left;
    QCOMPARE(walls->getAllTvWalls(left), 0);
    QList<NvdDataManager::Entry> outputs;
    NvdDataManager::instance()->getMonitorInfo(outputs, master);
    // The cache must drop the removed decoder's outputs as well, or pages would go on offering
    // them.
    QVERIFY(outputs.isEmpty());
}

QTEST_MAIN(tst_TvWallEndToEnd)
#include "tst_TvWallEndToEnd.moc"
