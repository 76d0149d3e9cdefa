// The road of the wall wizard, headless, over the simulated back end: the
// master decoder added on the resource page, the TV Wall tab's add card, a
// 2 x 2 wall bound from the decoder tree's drag texts, Finish; the master
// then holds the wall's virtual matrix, the card list shows the wall and the
// word that the walls changed reaches the plan window's task page.
// The decoder tree's position box shows the outputs' positions until the
// combine step; the master's node dialog then links a decoder its search
// found, which takes the wall the master drove.
#include "LoginTestSupport.h"
#include "TvWallWizardRoad.h"

#include "NVDConfigWidget.h"
#include "NVDOperatorWidget.h"
#include "PlanConfigPageState.h"
#include "PlanConfigWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "SimEntryPoints.h"
#include "StepBarLooks.h"
#include "SplitViewWidget.h"
#include "TabWidget.h"
#include "TvWallManage.h"
#include "TvWallSmallScreen.h"
#include "TvWallTaskPlanWidget.h"
#include "ViewChanges.h"
#include "VirtualMatrixRecord.h"
#include "VmsResources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QPointer>

#include <cstring>
#include <memory>

namespace {

const int kWait = TvWallWizardRoad::Wait;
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

} // namespace

class tst_TvWallWizardEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aWallBuiltInTheWizardReachesTheMaster();

private:
    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
};

void tst_TvWallWizardEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    // Adding the DCM2207 decoder as master is agreed to; every other box too.
    m_fx->answer = ZMessageBox::Yes;
    m_fx->writeSimulatedSite("option timeout=300ms search-latency=100ms\n"
                             "device wall decoder ip=192.168.10.50 model=DCM2207-NVD outputs=8 nodes=2 "
                             "password=pw1 latency=20ms\n");
    LogicMdlEntryPoints entry;
    entry.init = &InitLogicMdl;
    entry.create = &createAndKeep;
    entry.destroy = &destroyAndForget;
    entry.uninit = &UninitLogicMdl;
    LogicMdlLibrary::setOverride(entry);
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
}

void tst_TvWallWizardEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    QVERIFY(!TvWallManage::existingInstance());
    LogicMdlLibrary::clearOverride();
    m_fx.reset();
}

void tst_TvWallWizardEndToEnd::aWallBuiltInTheWizardReachesTheMaster()
{
    m_window = LoginFixture::showLoggedIn(QStringLiteral("admin"), 0x3FFF);
    QVERIFY(m_window);
    SimControl *sim = SimControl::of(g_backEnd);
    QVERIFY(sim);

    DeviceDBInfo master;
    TvWallWizardRoad::addMaster(m_window, QStringLiteral("192.168.10.50"), QStringLiteral("pw1"), &master);
    QVERIFY(!QTest::currentTestFailed());

    // The TV Wall tab is the wall configuration; its add card opens the
    // wizard; the tree offers the master's outputs, each of the first four
    // goes to a screen.
    TvWallCfg *cfg = nullptr;
    QList<QByteArray> outputs;
    TvWallWizardRoad::bindFourOutputs(m_window, &cfg, &outputs);
    QVERIFY(!QTest::currentTestFailed());
    TvWallWizard *wizard = cfg->wizard();
    TvWallRichScreen *matrix = wizard->steps()->matrix();
    DecodingTree *tree = wizard->steps()->tree();
    // The step bar shows the wizard's two steps, the first current, on the
    // pale panel with its line down the right edge.
    const QStringList steps{QStringLiteral("decoding bind"), QStringLiteral("tvwall combine")};
    StepBarLooks::check(wizard->stepBar(), steps, 0);
    QVERIFY(!QTest::currentTestFailed());
    QWidget *panel = wizard->stepBar()->parentWidget();
    const QImage panelDrawn = panel->grab().toImage();
    QCOMPARE(panelDrawn.pixelColor(144 + 5, 5), QColor(242, 246, 252));
    QCOMPARE(panelDrawn.pixelColor(panel->width() - 1, panel->height() / 2), QColor(218, 226, 231));
    // A click on an output selects its screen; the box shows every output's
    // position on the wall until the combine step.
    emit tree->itemClicked(tree->topLevelItem(0)->child(2), 0);
    QCOMPARE(matrix->selectedScreen(), 3);
    tree->positionBox()->click();
    QTRY_COMPARE_WITH_TIMEOUT(sim->decoderPositionsShown(QStringLiteral("wall")).size(), 8, kWait);
    wizard->nameEdit()->setText(QStringLiteral("Lobby"));
    wizard->steps()->button(TvWallSteps::Next)->click();
    QCOMPARE(wizard->steps()->step(), 2);
    StepBarLooks::check(wizard->stepBar(), steps, 1);
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY_WITH_TIMEOUT(sim->decoderPositionsShown(QStringLiteral("wall")).isEmpty(), kWait);
    // The plan window's task page, never shown, offers no wall yet.
    auto *config = qobject_cast<PlanConfigWidget *>(m_window->page(PageStateModel::ConfigSet));
    QVERIFY(config);
    auto *tasks = qobject_cast<TvWallTaskPlanWidget *>(config->pageWidget(PlanConfigPageState::TaskPage));
    QVERIFY2(tasks, "the TvWall Task tab is still a placeholder");
    QVERIFY(!tasks->isVisible());
    QCOMPARE(tasks->wallList()->count(), 1);
    QSignalSpy announced(PageRegistry::instance().viewChanges(), &ViewChanges::wallsChanged);
    wizard->steps()->button(TvWallSteps::Finish)->click();
    // Finishing tells every page that follows the walls, once: the task page
    // offers the new wall without being shown.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(tasks->wallList()->count(), 2);
    QCOMPARE(tasks->wallList()->itemText(1), QStringLiteral("Lobby"));

    // The master holds the wall's matrix: four screens of one output each.
    QTRY_VERIFY_WITH_TIMEOUT(sim->decoderMatrix(QStringLiteral("wall")).size() == int(sizeof(VirtualMatrixRecord)),
                             kWait);
    const QByteArray bytes = sim->decoderMatrix(QStringLiteral("wall"));
    std::unique_ptr<VirtualMatrixRecord> held(new VirtualMatrixRecord);
    std::memcpy(held.get(), bytes.constData(), sizeof(VirtualMatrixRecord));
    QCOMPARE(QByteArray(held->wallName), QByteArray("Lobby"));
    QCOMPARE(held->usedEntries(), 4);
    const VirtualMatrixRecord::Entry *topRight = held->findEntry("2");
    QVERIFY(topRight);
    QCOMPARE(QList<int>() << topRight->left << topRight->top << topRight->right << topRight->bottom,
             QList<int>() << 4096 << 0 << 8192 << 4096);
    QCOMPARE(topRight->usedSlots(), 1);
    QCOMPARE(QByteArray(topRight->outputs[0].outputId), outputs.at(1));

    // The wall is stored with its screen count and shows as a card.
    QList<TvWallRecord> walls;
    QCOMPARE(TvWallManage::instance()->getAllTvWalls(walls), 1);
    QCOMPARE(walls.first().tvsize, 4);
    QCOMPARE(walls.first().master, master.deviceId);
    QTRY_VERIFY_WITH_TIMEOUT(!cfg->wizard(), kWait);
    QCOMPARE(cfg->currentWidget(), cfg->cardList());
    QCOMPARE(cfg->cardList()->cards().size(), 1);
    QCOMPARE(cfg->cardList()->cards().first()->wallId(), walls.first().id);

    // The master's node dialog: the decoder table offers it; the master's two
    // nodes are listed, a search finds three free decoders of its family,
    // and linking one takes the wall, which leaves the card list.
    QVERIFY(PageRegistry::instance().decoderConfigDialog());
    NVDConfigWidget nodes;
    nodes.setMasterDeviceId(master.deviceId);
    nodes.show();
    QTRY_COMPARE_WITH_TIMEOUT(nodes.managedTable()->rowCount(), 2, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(nodes.managedOperator(1)->nodeId(), QStringLiteral("wall-node2"), kWait);
    nodes.refreshButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!nodes.isSearching(), kWait);
    QCOMPARE(nodes.onlineTable()->rowCount(), 3);
    QCOMPARE(nodes.onlineTable()->item(0, NVDConfigWidget::OAddress)->text(), QStringLiteral("192.168.10.201"));
    nodes.onlineOperator(0)->button(NVDOperatorWidget::Link)->click();
    QTRY_COMPARE_WITH_TIMEOUT(sim->decoderNodes(QStringLiteral("wall")).size(), 3, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(nodes.managedOperator(2)->nodeId(), QStringLiteral("wall-node3"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(cfg->cardList()->cards().isEmpty(), kWait);
    QCOMPARE(TvWallManage::instance()->getAllTvWalls(walls), 0);
    nodes.closeButton()->click();
    QVERIFY(!nodes.isVisible());
}

QTEST_MAIN(tst_TvWallWizardEndToEnd)
#include "tst_TvWallWizardEndToEnd.moc"
