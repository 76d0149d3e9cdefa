// The road of a view plan, headless, over the simulated back end the program
// loads: login, a camera in the directory, the plan configuration opened from
// the home page, a view of four windows bound from the channel tree and
// saved; monitor 1's view list shows it and runs it with the right test
// pictures; unticking its card hides it from the list and stops it there.
#include "LoginTestSupport.h"

#include "CDevManager.h"
#include "FlowLayoutWidget.h"
#include "MainWindow.h"
#include "MonitorWidget.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageStateModel.h"
#include "PageSwitcher.h"
#include "PlanConfigWidget.h"
#include "PlanEditingState.h"
#include "PlanViewBar.h"
#include "PlanViewCache.h"
#include "PlanViewCardWidget.h"
#include "PlanViewDatabase.h"
#include "PlanViewIcon.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetRight.h"
#include "PlanViewSetWidget.h"
#include "PlanViewTable.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "RealVideoWidget.h"
#include "SimVideoRenderer.h"
#include "SingleScreen.h"
#include "SurfaceCorner.h"
#include "VideoSurfaceRegistry.h"
#include "ViewEditBindings.h"
#include "ViewWidget.h"
#include "VmsResources.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <memory>

namespace {

// The tests hand one view plan from step to step, in declaration order. The first logs in and adds
// the camera, the second saves the plan and notes its id and stream, the third runs it on monitor
// 1, and the fourth unticks it while it is still running there. Pictures are judged by the colour
// in a corner of the video surface, which the simulated renderer derives from device, channel and
// stream. Work that finishes on the event loop is awaited with the QTRY macros, up to kWait.
const int kWait = kBackEndWaitMs;
const int kCamera = 1;

// True when the window plays live, its play data names the given device and channel, and the
// colour drawn matches the one expected for that device, channel and stream. The play data alone
// would not show that the right picture arrived. The surface is looked up last, so a window that
// is not playing never gets that far.
bool showsChannel(SingleScreen *w, int device, int channel, int stream)
{
    return w->isLivePlaying() && w->playData().deviceId == device && w->playData().channel == channel
           && surfaceCornerColour(VideoSurfaceRegistry::instance().surface(w->videoHandle()))
                  == SimVideoRenderer::colourFor(device, channel, stream);
}

} // namespace

class tst_ViewPlanEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginWithACamera();
    void viewOfFourWindowsBoundAndSaved();
    void savedViewRunsOnMonitorOne();
    void untickedViewLeavesTheListAndStops();

private:
    RealMonitorWidget *monitorOne() const;

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    // Borrowed from the main window and set by the second test. The id below is stored later in
    // that same test, so a positive m_viewId also means that this pointer was set.
    PlanConfigWidget *m_config = nullptr;
    int m_viewId = 0;
    // Taken from the first saved binding and used for the expected colours of all four windows.
    int m_stream = 0;
};

void tst_ViewPlanEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    // The device answers after 20 ms, well inside the 300 ms timeout.
    m_fx->writeSimulatedSite("option timeout=300ms\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n");
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) > 0);
}

void tst_ViewPlanEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    // Deleting the window must take the shared CCommon object with it. existingInstance is asked
    // because instance() is the call used to obtain a working one.
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

// Gives null when the window is gone or when monitor 1's page is not a RealMonitorWidget; callers
// check the result before using it.
RealMonitorWidget *tst_ViewPlanEndToEnd::monitorOne() const
{
    return m_window ? qobject_cast<RealMonitorWidget *>(m_window->page(PageStateModel::monitorPage(1))) : nullptr;
}

void tst_ViewPlanEndToEnd::loginWithACamera()
{
    m_window = LoginFixture::showThroughLogin(QStringLiteral("admin"), QStringLiteral("Adm1n-pass"));
    QVERIFY(m_window);
    QVERIFY(CCommon::instance()->hasBackEnd());
    QVERIFY(LoginFixture::addLoggedIn(LoginFixture::siteEncoder(kCamera, QStringLiteral("gate"),
                                                                QStringLiteral("192.168.10.21"), 4, QStringLiteral("pw1")),
                                      kWait));
}

void tst_ViewPlanEndToEnd::viewOfFourWindowsBoundAndSaved()
{
    QVERIFY(m_window);
    // The home page's tile opens the plan configuration.
    m_window->showPlanConfig();
    m_config = qobject_cast<PlanConfigWidget *>(m_window->page(PageStateModel::ConfigSet));
    QVERIFY2(m_config, "the plan configuration page is still a placeholder");
    QTRY_VERIFY_WITH_TIMEOUT(m_config->isVisible(), kWait);
    PlanViewCardWidget *cards = m_config->cardPage();
    QCOMPARE(m_config->stack()->currentWidget(), cards);
    QVERIFY(cards->cards().isEmpty());

    // The add card opens the editor on a new view with a proposed name.
    PlanViewIcon *add = cards->addCard();
    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
    PlanViewSetWidget *editor = m_config->editor();
    QCOMPARE(m_config->stack()->currentWidget(), editor);
    // The pointer is checked on its own line first: QVERIFY leaves the test on failure, so the
    // next line never goes through null.
    QVERIFY(PageRegistry::instance().planEditing());
    QVERIFY(PageRegistry::instance().planEditing()->viewPlanEditing());
    QLineEdit *name = editor->left()->bar()->nameEdit();
    QCOMPARE(name->text(), QStringLiteral("View Plan_00001"));

    // Four channels double-clicked in the tree fill the four windows in turn.
    auto *panel = static_cast<RealTimeMonitor *>(editor->left()->monitor());
    QCOMPARE(panel->windowCount(), 4);
    // Filling starts from the selected window. With window 1 selected, channels 1, 2, 3 and 4 go
    // to windows 1, 2, 3 and 4, which the saved bindings confirm further down.
    panel->setSelectedWnd(1);
    for (int ch = 1; ch <= 4; ++ch) {
        TreeNodeData node;
        node.nodeType = TreeNodeData::VideoChannel;
        node.deviceId = kCamera;
        node.channel = ch;
        // The node is built by hand instead of being read from the tree, so its group has to be
        // looked up from the device's own record.
        node.groupId = CDevManager::existingInstance()->getAllDevices().value(kCamera).myGroup;
        editor->right()->treeDBClickSlot(node);
    }
    for (int w = 1; w <= 4; ++w) {
        // The binding must be in the table at once, while the picture may take a moment to start.
        QVERIFY2(!editor->left()->table()->bindingText(w).isEmpty(), qPrintable(QString::number(w)));
        QTRY_VERIFY_WITH_TIMEOUT(panel->windowAt(w)->isLivePlaying(), kWait);
    }
    // Exactly one entry under key 3: a missing key would give an empty list and fail, and so would
    // a second entry.
    QCOMPARE(ViewEditBindings::instance()->bindings().value(3).size(), 1);

    name->setText(QStringLiteral("Four gates"));
    QTest::mouseClick(editor->right()->saveButton(), Qt::LeftButton);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));

    // Stored, cached, shown as a ticked card; the editor is idle again.
    PlanViewDBInfo cached;
    QVERIFY(PlanViewCache::instance()->findByName(QStringLiteral("Four gates"), &cached));
    m_viewId = cached.planviewId;
    // The first plan saved in the fixture's new data gets id 1.
    QCOMPARE(m_viewId, 1);
    QCOMPARE(cached.wndNum, 4);
    QList<ChannelBindDBInfo> binds;
    {
        // Reads the stored rows directly, so that the cache checked above cannot hide a failed
        // write. The block closes this connection before the test goes on.
        PlanViewDatabase db;
        QVERIFY(db.open());
        db.getChannelBindList(m_viewId, binds);
        db.close();
    }
    QCOMPARE(binds.size(), 4);
    for (const ChannelBindDBInfo &b : binds) {
        // Channel n sits in window n, the order in which the nodes were double-clicked.
        QCOMPARE(b.waynum, b.wndIndex);
        // The test never sets a play time, so 20 is what the editor saves by itself.
        QCOMPARE(b.playTime, 20);
    }
    // first() needs a non-empty list, which the size check above ensures.
    m_stream = binds.first().frameType;
    QCOMPARE(m_config->stack()->currentWidget(), cards);
    QVERIFY(editor->isIdle());
    QVERIFY(!PageRegistry::instance().planEditing()->viewPlanEditing());
    QCOMPARE(cards->cards().size(), 1);
    QVERIFY(cards->cards().first()->checkBox()->isChecked());
}

void tst_ViewPlanEndToEnd::savedViewRunsOnMonitorOne()
{
    QVERIFY(m_viewId > 0);
    m_window->showReal();
    RealMonitorWidget *page = monitorOne();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), kWait);
    RealVideoWidget *tab = page->body()->videoTab();
    tab->viewRadio()->click();
    ViewWidget *views = tab->viewList();
    QTRY_VERIFY_WITH_TIMEOUT(views->isVisible(), kWait);
    QTreeWidgetItem *item = views->itemForView(m_viewId);
    QVERIFY2(item && !item->isHidden(), "the saved view is not listed");
    views->scrollToItem(item);
    // The list lays its rows out on a later turn once shown: the click waits
    // until the row stands where it will be drawn.
    QTRY_VERIFY_WITH_TIMEOUT(views->viewport()->rect().contains(views->visualItemRect(item).center()), kWait);
    // Measured only after the wait, since an earlier rectangle could belong to a layout not yet
    // done. visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to
    // the list widget.
    const QPoint at = views->visualItemRect(item).center();
    QTest::mouseClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE_WITH_TIMEOUT(page->currentViewId(), m_viewId, kWait);
    QVERIFY(page->isViewRunning());
    RealTimeMonitor *panel = page->body()->panel();
    QCOMPARE(panel->windowCount(), 4);
    // Window w must show channel w: window 3, for instance, needs camera 1, channel 3 and the
    // colour belonging to that pair and the saved stream.
    for (int w = 1; w <= 4; ++w)
        QTRY_VERIFY2_WITH_TIMEOUT(showsChannel(panel->windowAt(w), kCamera, w, m_stream),
                                  qPrintable(QStringLiteral("window %1").arg(w)), kWait);
}

void tst_ViewPlanEndToEnd::untickedViewLeavesTheListAndStops()
{
    QVERIFY(m_viewId > 0);
    RealMonitorWidget *page = monitorOne();
    QVERIFY(page);
    m_window->showPlanConfig();
    QTRY_VERIFY_WITH_TIMEOUT(m_config->isVisible(), kWait);
    PlanViewIcon *card = m_config->cardPage()->cardOf(m_viewId);
    QVERIFY(card);
    // A check box reacts only to clicks on its indicator and label, so the point is given near the
    // top left corner; the middle of a wide box could miss.
    QTest::mouseClick(card->checkBox(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
    QVERIFY(!card->checkBox()->isChecked());

    QTreeWidgetItem *item = page->body()->videoTab()->viewList()->itemForView(m_viewId);
    // The item may be gone or merely hidden. This is checked without waiting, whereas the running
    // view is given time to stop.
    QVERIFY(!item || item->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isViewRunning(), kWait);
    RealTimeMonitor *panel = page->body()->panel();
    for (int w = 1; w <= panel->windowCount(); ++w)
        QTRY_VERIFY_WITH_TIMEOUT(!panel->windowAt(w)->isLivePlaying(), kWait);
    PlanViewDBInfo stored;
    {
        PlanViewDatabase db;
        QVERIFY(db.open());
        QVERIFY(db.getPlanView(stored, m_viewId));
        db.close();
    }
    // The stored flag runs against the tick: 1 stands for an unticked card.
    QCOMPARE(stored.switchFlag, 1);
    // The message list is not cleared anywhere in these tests, so an empty list here means that no
    // step since the login raised a message.
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
}

QTEST_MAIN(tst_ViewPlanEndToEnd)
#include "tst_ViewPlanEndToEnd.moc"
