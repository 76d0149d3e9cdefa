// The operator's road through the live pages, headless, over the simulated
// back end the program loads: first run, login, the main window with its real
// pages, channels and a whole device dropped onto the monitor grids, the test
// picture of the right channel in the right window, split changes, the layout
// saved as a view and run again from the page's view list, the PTZ tab kept
// on the clicked window while the view steps another; then the playback
// page: a day's recordings searched on two channels, played, paused, stepped
// and stopped, the page detached and returned; its time line showing the
// recordings, playing from a double click, marking and cutting.
#include "LoginTestSupport.h"

#include "DropSupport.h"

#include "AddDevicePage.h"
#include "AddViewWidget.h"
#include "ChannelWindowWidget.h"
#include "CDevManager.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "DeviceManage.h"
#include "DeviceVideoWidget.h"
#include "DragText.h"
#include "Encoder.h"
#include "FirstRun.h"
#include "HasManageDeviceWidget.h"
#include "KQTimeLineWidget.h"
#include "LeftWindowWidget.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "MonitorWidget.h"
#include "OperatorToolwidget.h"
#include "PageSwitcher.h"
#include "PlanViewCache.h"
#include "PlaybackSearchSupport.h"
#include "PlanViewDatabase.h"
#include "PlayTimeAxisWidget.h"
#include "PlaybackWidget.h"
#include "PtzOperateWidget.h"
#include "QueryRecordWidget.h"
#include "RealCtrlBar.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "RealVideoWidget.h"
#include "ResourceManege.h"
#include "SimControl.h"
#include "SimRecordedHistory.h"
#include "SimVideoRenderer.h"
#include "SingleScreen.h"
#include "StartupSteps.h"
#include "SurfaceCorner.h"
#include "TimeScale.h"
#include "TitleTabButton.h"
#include "TitleWidget.h"
#include "VideoSurfaceRegistry.h"
#include "ViewWidget.h"
#include "WindowLogInfoWidget.h"
#include "VmsResources.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const int kWait = kBackEndWaitMs;

// The colour a corner of the window's video surface shows now (the test
// picture keeps its corners in the stream's colour).
QColor surfaceCorner(SingleScreen *w)
{
    return surfaceCornerColour(VideoSurfaceRegistry::instance().surface(w->videoHandle()));
}

// A day with recordings, and the day before too, some days back.
QDate recordedDay()
{
    QDate day = QDate::currentDate().addDays(-2);
    while (!SimRecordedHistory::dayRecords(day) || !SimRecordedHistory::dayRecords(day.addDays(-1)))
        day = day.addDays(-1);
    return day;
}

// Channels 1 and 2 of the first device searched over a day.
void searchTwoChannels(PlaybackWidget *page, const QDate &day)
{
    page->onSlotSearchRecord(channelDaysSearch(1, {1, 2}, day, day).toVariant());
}

// The time line zoomed to minutes with a time in view, and the point of
// that time in a row (on the time or within a pixel after it).
QPoint timeLinePoint(KQTimeLineWidget *line, const QTime &t, int row)
{
    while (line->ruler()->level() < 60)
        line->zoom_in();
    line->scrollBarToValue(QDateTime(QDate::currentDate(), t.addSecs(-600)));
    const double x = TimeScale::timeToX(line->rows()->width(), t);
    return QPoint(int(std::ceil(x)), (row - 1) * TimeScale::RowPitch + 15);
}

} // namespace

class tst_LiveEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstRunAndLoginOpenTheMainWindow();
    void channelDroppedOnEachMonitorShowsItsPicture();
    void splitChangeAndDeviceDropFillTheWindows();
    void layoutSavedAsViewRunsAgain();
    void ptzTabStaysOnTheClickedWindowWhileAViewStepsAnother();
    void ptzTabTakesTheWindowBackWhenItsDeviceReturns();
    void restoringAMaximisedWindowNeverMovesItsChannel();
    void failedOpenIsReportedOnTheWindow();
    void deviceDialogRefusesAnInvalidAddress();
    void recordingSearchedAndPlayedOnThePlaybackPage();
    void timeLinePlaysMarksAndCutsTheSearchedDay();
    void aViewSearchWithoutAnAnswerGivesUpAndFreesTheClient();
    void aViewWindowGivenUpAfterTheWaitLeavesThePageAsTheOperatorHasIt();

private:
    RealMonitorWidget *monitor(int n) const;
    RealMonitorWidget *openMonitor(int n);
    QTreeWidgetItem *channelItem(RealMonitorWidget *page, int device, int channel) const;
    QTreeWidgetItem *groupItem(RealMonitorWidget *page, int groupId) const;
    std::unique_ptr<QMimeData> dragFromTree(RealMonitorWidget *page, QTreeWidgetItem *item);
    bool dropOnWindow(RealMonitorWidget *page, int index, const QMimeData *mime);
    bool showsChannel(SingleScreen *w, int device, int channel, int stream);
    // The playback page shown, its playbacks stopped, and the view saved on
    // the first monitor chosen in its View Tree with a click.
    struct ChosenView
    {
        SimControl *sim = nullptr;
        QueryRecordWidget *frame = nullptr;
        DeviceVideoWidget *tab = nullptr;
        PlaybackWidget *page = nullptr;
    };
    void choosePlaybackView(ChosenView *chosen);
    static DeviceDBInfo siteDevice(int id, const char *name, const char *ip, int channels, const char *password);

    std::unique_ptr<LoginFixture> m_fx;
    QPointer<MainWindow> m_window;
    int m_group[3] = {0, 0, 0};
};

// A device of the test site as the resource page adds it, with a group of its own.
DeviceDBInfo tst_LiveEndToEnd::siteDevice(int id, const char *name, const char *ip, int channels,
                                          const char *password)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = QString::fromLatin1(name);
    d.ip = QString::fromLatin1(ip);
    d.port = 37777;
    d.user = QStringLiteral("admin");
    d.passwd = QString::fromLatin1(password);
    d.manufactory = 1;
    d.addingMode = 1;
    d.devclass = 1;
    d.videoInNum = channels;
    d.myGroup = CDevManager::existingInstance()->newGroupId();
    return d;
}

RealMonitorWidget *tst_LiveEndToEnd::monitor(int n) const
{
    return m_window ? qobject_cast<RealMonitorWidget *>(m_window->page(PageStateModel::monitorPage(n))) : nullptr;
}

// As the operator does it: the live-view button opens the next closed
// monitor page, the title bar's tab brings an open one forward. Null when
// the page does not come forward.
RealMonitorWidget *tst_LiveEndToEnd::openMonitor(int n)
{
    if (m_window->pageSwitcher()->model().monitorOpen(n)) {
        TitleTabButton *tab = m_window->titleWidget()->tabButton(PageStateModel::monitorPage(n));
        if (!tab || !tab->isVisible())
            return nullptr;
        QTest::mousePress(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
        QTest::mouseRelease(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
    } else {
        m_window->showReal();
    }
    RealMonitorWidget *page = monitor(n);
    const bool shown = page && QTest::qWaitFor([&] { return page->isVisible(); }, kWait)
                       && m_window->pageStack()->currentWidget() == page;
    return shown ? page : nullptr;
}

QTreeWidgetItem *tst_LiveEndToEnd::channelItem(RealMonitorWidget *page, int device, int channel) const
{
    DeviceTree *tree = page->body()->videoTab()->tree()->tree();
    // As the operator opens the groups: a tree makes a group's channel nodes
    // when it is first opened.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        tree->buildChildren(tree->topLevelItem(i));
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const TreeNodeData node = (*it)->data(0, Qt::UserRole).value<TreeNodeData>();
        if (node.nodeType == TreeNodeData::VideoChannel && node.deviceId == device && node.channel == channel)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *tst_LiveEndToEnd::groupItem(RealMonitorWidget *page, int groupId) const
{
    DeviceTree *tree = page->body()->videoTab()->tree()->tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const TreeNodeData node = tree->topLevelItem(i)->data(0, Qt::UserRole).value<TreeNodeData>();
        if (node.nodeType == TreeNodeData::Group && node.groupId == groupId)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// What the page's device tree puts on the drag when the operator presses an
// item with the left button.
std::unique_ptr<QMimeData> tst_LiveEndToEnd::dragFromTree(RealMonitorWidget *page, QTreeWidgetItem *item)
{
    DeviceTree *tree = page->body()->videoTab()->tree()->tree();
    if (QTreeWidgetItem *parent = item->parent())
        tree->expandItem(parent);
    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    if (!r.isValid())
        return nullptr;
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    const QMimeData *pending = tree->pendingDragData();
    std::unique_ptr<QMimeData> copy;
    if (pending) {
        copy.reset(new QMimeData);
        for (const QString &format : pending->formats())
            copy->setData(format, pending->data(format));
    }
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    return copy;
}

bool tst_LiveEndToEnd::dropOnWindow(RealMonitorWidget *page, int index, const QMimeData *mime)
{
    SingleScreen *w = page->body()->panel()->windowAt(index);
    if (!w || !w->isVisible())
        return false;
    QWidget *top = w->window();
    return dropAt(top, w->mapTo(top, w->rect().center()), mime);
}

bool tst_LiveEndToEnd::showsChannel(SingleScreen *w, int device, int channel, int stream)
{
    return w->isLivePlaying() && w->playData().deviceId == device && w->playData().channel == channel
           && w->playData().streamType == stream && surfaceCorner(w) == SimVideoRenderer::colourFor(device, channel, stream);
}

void tst_LiveEndToEnd::initTestCase()
{
    initResources();
    PageModules::registerAll(PageRegistry::instance());
    m_fx.reset(new LoginFixture);
    QVERIFY(m_fx->dir.isValid());
    LoginFixture::useBackEndBesideTest();
    m_fx->writeSimulatedSite("option timeout=300ms\n"
                             "device gate encoder ip=192.168.10.21 port=37777 password=pw1 channels=4 latency=20ms\n"
                             "device yard encoder ip=192.168.10.22 port=37777 password=pw1 channels=6 latency=20ms\n");
}

void tst_LiveEndToEnd::cleanupTestCase()
{
    delete m_window.data();
    QVERIFY(!CCommon::existingInstance());
    m_fx.reset();
}

void tst_LiveEndToEnd::firstRunAndLoginOpenTheMainWindow()
{
    // A fresh data folder has no user: the first run makes the administrator.
    QCOMPARE(StartupSteps::userCount(SqlLogDatabase::instance()), 0);
    // Typed as the operator types it; Escape is no way out, Enter confirms.
    QPointer<FirstRun> first = new FirstRun;
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QTest::keyClicks(first->nameEdit(), QStringLiteral("admin"));
    QTest::keyClick(first->nameEdit(), Qt::Key_Escape);
    QVERIFY(first->isVisible());
    QCOMPARE(first->result(), int(QDialog::Rejected));  // not decided yet
    QTest::keyClicks(first->passwordEdit(), QStringLiteral("Adm1n-pass"));
    QTest::keyClicks(first->confirmEdit(), QStringLiteral("Adm1n-pass"));
    QTest::keyClick(first->confirmEdit(), Qt::Key_Return);
    QVERIFY2(first.isNull() || first->result() == QDialog::Accepted, qPrintable(m_fx->messages.join('|')));
    delete first.data();
    QCOMPARE(StartupSteps::userCount(SqlLogDatabase::instance()), 1);

    // As start-up does it: the main window first, then the login dialog.
    m_window = new MainWindow;
    QVERIFY(CCommon::instance()->hasBackEnd());
    QPointer<LoginWindow> login = new LoginWindow;
    login->setLoginPause(0);
    bool loggedIn = login->readLoginConfig() >= 1;
    if (!loggedIn) {
        login->show();
        QCOMPARE(login->userEdit()->text(), QStringLiteral("admin"));
        login->passwordEdit()->setText(QStringLiteral("Adm1n-pass"));
        QSignalSpy accepted(login.data(), &QDialog::accepted);
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        loggedIn = accepted.count() == 1;
    }
    QVERIFY2(loggedIn, qPrintable(m_fx->messages.join('|')));
    delete login.data();
    QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));

    m_window->showMainWidget();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    for (int n = 1; n <= 4; ++n)
        QVERIFY2(monitor(n), "a monitor page is still a placeholder");

    // The site's devices, added as the resource page adds them: each with a
    // group of its own that the live page's tree shows.
    CDevManager *devices = CDevManager::existingInstance();
    QVERIFY(devices);
    devices->setShutdownWaitMs(0);
    const struct { int id; const char *name; const char *ip; int channels; } site[] = {
        {1, "gate", "192.168.10.21", 4}, {2, "yard", "192.168.10.22", 6}};
    for (const auto &s : site) {
        DeviceDBInfo d = siteDevice(s.id, s.name, s.ip, s.channels, "pw1");
        m_group[s.id] = d.myGroup;
        QVERIFY(devices->addDevice(d, true));
    }
    QTRY_COMPARE_WITH_TIMEOUT(devices->getAllDevices().value(1).loginState, 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(devices->getAllDevices().value(2).loginState, 1, kWait);
}

void tst_LiveEndToEnd::channelDroppedOnEachMonitorShowsItsPicture()
{
    QVERIFY(m_window);
    for (int n = 1; n <= 4; ++n) {
        RealMonitorWidget *page = openMonitor(n);
        QVERIFY2(page, qPrintable(QStringLiteral("monitor %1 did not come forward").arg(n)));
        RealTimeMonitor *panel = page->body()->panel();
        // The video panel takes all the width the 210-pixel tool column leaves.
        QSplitter *splitter = page->body()->splitter();
        QCOMPARE(splitter->sizes().value(1), 210);
        QCOMPARE(panel->width() + splitter->handleWidth() + 210, splitter->width());
        QCOMPARE(panel->windowCount(), 4);

        // Channel n of the first device onto window n of page n.
        QTreeWidgetItem *item = channelItem(page, 1, n);
        QVERIFY2(item, "the page's tree does not list the channel");
        const std::unique_ptr<QMimeData> mime = dragFromTree(page, item);
        QVERIFY2(mime && mime->hasFormat(QLatin1String(DragText::mimeType())), "the tree made no channel drag");
        QVERIFY(dropOnWindow(page, n, mime.get()));

        SingleScreen *w = panel->windowAt(n);
        QTRY_VERIFY_WITH_TIMEOUT(showsChannel(w, 1, n, 0), kWait);
        for (int other = 1; other <= 4; ++other) {
            if (other != n)
                QVERIFY2(!panel->windowAt(other)->isLivePlaying(), qPrintable(QString::number(other)));
        }
    }

    // Back on page 1 its window still shows its channel.
    RealMonitorWidget *first = openMonitor(1);
    QVERIFY(first);
    RealTimeMonitor *panel = first->body()->panel();
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(panel->windowAt(1), 1, 1, 0), kWait);
}

void tst_LiveEndToEnd::splitChangeAndDeviceDropFillTheWindows()
{
    QVERIFY(m_window);
    RealMonitorWidget *page = openMonitor(1);
    QVERIFY(page);
    RealTimeMonitor *panel = page->body()->panel();
    RealCtrlBar *bar = panel->ctrlBar();

    // One window, then nine: the playing window keeps its channel.
    bar->splitButton(0)->click();
    QCOMPARE(panel->windowCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(panel->windowAt(1), 1, 1, 0), kWait);
    bar->splitButton(4)->click();
    QCOMPARE(panel->windowCount(), 9);
    for (int i = 1; i <= 9; ++i)
        QVERIFY(panel->windowAt(i)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(panel->windowAt(1), 1, 1, 0), kWait);

    // A whole device (its own group) dropped onto window 2 fills the windows
    // from there on with its channels.
    QTreeWidgetItem *group = groupItem(page, m_group[2]);
    QVERIFY2(group, "the page's tree does not list the device's group");
    const std::unique_ptr<QMimeData> mime = dragFromTree(page, group);
    QVERIFY(mime && mime->hasFormat(QLatin1String(DragText::mimeType())));
    QVERIFY(dropOnWindow(page, 2, mime.get()));
    for (int ch = 1; ch <= 6; ++ch) {
        SingleScreen *w = panel->windowAt(ch + 1);
        QTRY_VERIFY2_WITH_TIMEOUT(showsChannel(w, 2, ch, 1), qPrintable(QStringLiteral("window %1").arg(ch + 1)), kWait);
    }
    QVERIFY(!panel->windowAt(8)->isLivePlaying());
    QVERIFY(!panel->windowAt(9)->isLivePlaying());

    // Maximising one window shows it alone on the main stream; restoring
    // brings the nine windows back.
    SingleScreen *third = panel->windowAt(3);
    QTest::mouseDClick(third, Qt::LeftButton, Qt::NoModifier, third->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(third->isMaximised(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(third, 2, 2, 0), kWait);
    QVERIFY(!panel->windowAt(2)->isVisible());
    QTest::mouseDClick(third, Qt::LeftButton, Qt::NoModifier, third->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(!third->isMaximised(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(third, 2, 2, 1), kWait);
    QVERIFY(panel->windowAt(2)->isVisible());
}

void tst_LiveEndToEnd::layoutSavedAsViewRunsAgain()
{
    QVERIFY(m_window);
    RealMonitorWidget *page = openMonitor(1);
    QVERIFY(page);
    RealTimeMonitor *panel = page->body()->panel();
    QCOMPARE(panel->windowCount(), 9);
    QMap<int, QPair<int, int>> playing;  // window -> (device, channel)
    for (int i = 1; i <= panel->windowCount(); ++i) {
        SingleScreen *w = panel->windowAt(i);
        if (w->isLivePlaying())
            playing.insert(i, qMakePair(w->playData().deviceId, w->playData().channel));
    }
    QCOMPARE(playing.size(), 7);

    // The control bar's Save Viewer opens the add-view dialog with a proposed name.
    panel->ctrlBar()->saveButton()->click();
    AddViewWidget *dialog = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<AddViewWidget *>(top); d && d->isVisible())
            dialog = d;
    }
    QVERIFY2(dialog, "no add-view dialog opened");
    QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("View Plan_00001"));
    QVERIFY(QRect(panel->mapToGlobal(QPoint()), panel->size()).contains(dialog->geometry().center()));
    dialog->nameEdit()->setText(QStringLiteral("Gate and yard"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));

    // Stored with one binding per playing window, and in the view cache.
    PlanViewDBInfo cached;
    QVERIFY(PlanViewCache::instance()->findByName(QStringLiteral("Gate and yard"), &cached));
    const int viewId = cached.planviewId;
    QCOMPARE(viewId, 1);
    QList<ChannelBindDBInfo> binds;
    {
        PlanViewDatabase db;
        QVERIFY(db.open());
        PlanViewDBInfo stored;
        QVERIFY(db.getPlanView(stored, viewId));
        QCOMPARE(stored.name, QStringLiteral("Gate and yard"));
        QCOMPARE(stored.wndNum, 9);
        db.getChannelBindList(viewId, binds);
        db.close();
    }
    QCOMPARE(binds.size(), playing.size());
    for (const ChannelBindDBInfo &b : binds) {
        QVERIFY2(playing.contains(b.wndIndex), qPrintable(QString::number(b.wndIndex)));
        QCOMPARE(qMakePair(b.deviceId, b.waynum), playing.value(b.wndIndex));
    }

    // The page's view list shows it.
    RealVideoWidget *tab = page->body()->videoTab();
    tab->viewRadio()->click();
    QCOMPARE(tab->shownPage(), 1);
    QTreeWidgetItem *item = tab->viewList()->itemForView(viewId);
    QVERIFY2(item && !item->isHidden(), "the saved view is not listed");

    // Close all, then run the view by double-clicking it in the list.
    page->closeAllVideo();
    for (int i = 1; i <= panel->windowCount(); ++i)
        QTRY_VERIFY_WITH_TIMEOUT(!panel->windowAt(i)->isLivePlaying(), kWait);
    ViewWidget *views = tab->viewList();
    views->scrollToItem(item);
    const QPoint at = views->visualItemRect(item).center();
    QTest::mouseClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE_WITH_TIMEOUT(page->currentViewId(), viewId, kWait);
    QVERIFY(page->isViewRunning());
    QCOMPARE(panel->windowCount(), 9);
    for (auto it = playing.cbegin(); it != playing.cend(); ++it) {
        SingleScreen *w = panel->windowAt(it.key());
        QTRY_VERIFY2_WITH_TIMEOUT(showsChannel(w, it.value().first, it.value().second, 1),
                                  qPrintable(QStringLiteral("window %1").arg(it.key())), kWait);
    }
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
}

// The view saved above, with window 1 stepping between two cameras each
// second: the operator clicks window 5 to steer its camera, and the PTZ tab
// stays on window 5's channel while window 1 steps.
void tst_LiveEndToEnd::ptzTabStaysOnTheClickedWindowWhileAViewStepsAnother()
{
    QVERIFY(m_window);
    RealMonitorWidget *page = openMonitor(1);
    QVERIFY(page);
    RealTimeMonitor *panel = page->body()->panel();
    auto *ptz = qobject_cast<PtzOperateWidget *>(page->body()->ptzTab());
    QVERIFY(ptz);
    PlanViewDBInfo view;
    QVERIFY(PlanViewCache::instance()->findByName(QStringLiteral("Gate and yard"), &view));
    QList<ChannelBindDBInfo> binds;
    {
        PlanViewDatabase db;
        QVERIFY(db.open());
        db.getChannelBindList(view.planviewId, binds);
        auto bindingOf = [&binds](int window) {
            return std::find_if(binds.begin(), binds.end(), [window](const ChannelBindDBInfo &b) { return b.wndIndex == window; });
        };
        QVERIFY(bindingOf(1) != binds.end() && bindingOf(2) != binds.end() && bindingOf(5) != binds.end());
        ChannelBindDBInfo second = *bindingOf(2);  // window 2's camera, stepped to in window 1 too
        second.wndIndex = 1;
        bindingOf(1)->playTime = second.playTime = 1;
        binds << second;
        QVERIFY(db.savePlanView(view.planviewId, view, binds));
        db.close();
    }
    const ChannelBindDBInfo first = binds.first();
    const ChannelBindDBInfo stepped = binds.last();
    const ChannelBindDBInfo clicked =
        *std::find_if(binds.cbegin(), binds.cend(), [](const ChannelBindDBInfo &b) { return b.wndIndex == 5; });

    page->closeAllVideo();
    for (int i = 1; i <= panel->windowCount(); ++i)
        QTRY_VERIFY_WITH_TIMEOUT(!panel->windowAt(i)->isLivePlaying(), kWait);
    ViewWidget *views = page->body()->videoTab()->viewList();
    QTreeWidgetItem *item = views->itemForView(view.planviewId);
    QVERIFY(item);
    views->scrollToItem(item);
    const QPoint at = views->visualItemRect(item).center();
    QTest::mouseClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The list takes no double click for two seconds after the last one.
    QTRY_VERIFY_WITH_TIMEOUT(!views->lockout().isLocked(), kWait);
    QTest::mouseDClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY_WITH_TIMEOUT(page->isViewRunning(), kWait);
    SingleScreen *fifth = panel->windowAt(5);
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(fifth, clicked.deviceId, clicked.waynum, 1), kWait);
    QTest::mouseClick(fifth, Qt::LeftButton);
    auto onFifth = [&] { return ptz->device() == clicked.deviceId && ptz->channel() == clicked.waynum; };
    QVERIFY(onFifth());

    SingleScreen *firstWindow = panel->windowAt(1);
    for (const ChannelBindDBInfo &camera : {stepped, first, stepped}) {
        QTRY_VERIFY2_WITH_TIMEOUT(showsChannel(firstWindow, camera.deviceId, camera.waynum, 1),
                                  qPrintable(QStringLiteral("window 1 on channel %1").arg(camera.waynum)), kWait);
        QVERIFY2(onFifth(), qPrintable(QStringLiteral("the PTZ tab on %1/%2").arg(ptz->device()).arg(ptz->channel())));
    }
    page->closeAllVideo();
}

// With no view running, the clicked window's device drops out and comes
// back: the window plays again by itself and the PTZ tab, emptied when the
// window closed, steers its channel again (it stayed empty until another
// window was clicked and then this one).
void tst_LiveEndToEnd::ptzTabTakesTheWindowBackWhenItsDeviceReturns()
{
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    RealMonitorWidget *page = openMonitor(1);
    QVERIFY(page);
    RealTimeMonitor *panel = page->body()->panel();
    auto *ptz = qobject_cast<PtzOperateWidget *>(page->body()->ptzTab());
    QVERIFY(ptz);
    page->closeAllVideo();
    QVERIFY(!page->isViewRunning());
    page->splitScreen(4);  // main streams
    SingleScreen *w = panel->windowAt(2);
    std::unique_ptr<QMimeData> mime = dragFromTree(page, channelItem(page, 1, 3));
    QVERIFY(mime);
    QVERIFY(dropOnWindow(page, 2, mime.get()));
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(w, 1, 3, 0), kWait);
    QTest::mouseClick(w, Qt::LeftButton);
    QCOMPARE(ptz->device(), 1);
    QCOMPARE(ptz->channel(), 3);

    QVERIFY(sim->dropDevice(QStringLiteral("gate")));
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLivePlaying(), kWait);
    QCOMPARE(ptz->device(), 0);
    QVERIFY(sim->restoreDevice(QStringLiteral("gate")));
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(w, 1, 3, 0), kWait);
    QCOMPARE(panel->screen()->selectedIndex(), 2);
    QCOMPARE(ptz->device(), 1);
    QCOMPARE(ptz->channel(), 3);
    page->closeAllVideo();
}

// The double click that restores a maximised window lands where the windows
// of the split meet; the hand slips a little before the button comes up.
void tst_LiveEndToEnd::restoringAMaximisedWindowNeverMovesItsChannel()
{
    QVERIFY(m_window);
    RealMonitorWidget *page = openMonitor(2);
    QVERIFY(page);
    RealTimeMonitor *panel = page->body()->panel();
    QCOMPARE(panel->windowCount(), 4);
    RealTimeScreen *grid = panel->screen();
    SingleScreen *second = panel->windowAt(2);
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(second, 1, 2, 0), kWait);

    QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, second->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(second->isMaximised(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(second->width() > grid->width() * 3 / 4, kWait);

    // A real double click as the application delivers it: press, release,
    // press, double click, release, all to the widget under the first press
    // (it holds the mouse), passed on to the windows and the grid.
    const QPoint middle = grid->mapToGlobal(grid->rect().center());
    QWidget *under = second->childAt(second->mapFromGlobal(middle));
    if (!under)
        under = second;
    auto send = [under](QEvent::Type type, const QPoint &global) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, under->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(under, &e);
    };
    send(QEvent::MouseButtonPress, middle);
    send(QEvent::MouseButtonRelease, middle);
    send(QEvent::MouseButtonPress, middle);
    send(QEvent::MouseButtonDblClick, middle);
    QTRY_VERIFY_WITH_TIMEOUT(!second->isMaximised(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(second->width() < grid->width() * 3 / 4, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(panel->windowAt(4)->isVisible(), kWait);
    // The hand slipped onto the window at the lower right.
    send(QEvent::MouseButtonRelease, middle + QPoint(6, 6));

    QCOMPARE(panel->windowAt(2), second);
    QCOMPARE(second->index(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(second, 1, 2, 0), kWait);
    for (int i = 1; i <= 4; ++i) {
        if (i != 2)
            QVERIFY2(!panel->windowAt(i)->isLivePlaying(), qPrintable(QString::number(i)));
    }
}

// A channel of a device that is not logged in, dropped on a window: the
// window says why it stays dark; the next open clears it.
void tst_LiveEndToEnd::failedOpenIsReportedOnTheWindow()
{
    QVERIFY(m_window);
    CDevManager *devices = CDevManager::existingInstance();
    DeviceDBInfo shed = siteDevice(3, "shed", "192.168.10.23", 2, "not-the-password");
    QVERIFY(devices->addDevice(shed, true));
    QTRY_VERIFY_WITH_TIMEOUT(devices->getAllDevices().value(3).loginState < 0, kWait);

    RealMonitorWidget *page = openMonitor(2);
    QVERIFY(page);
    RealTimeMonitor *panel = page->body()->panel();
    SingleScreen *w = panel->windowAt(3);
    auto *caption = w->findChild<QLabel *>(QStringLiteral("noticeLabel"));
    QVERIFY(caption);
    QVERIFY(!caption->isVisible());
    QTreeWidgetItem *item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((item = channelItem(page, 3, 1)) != nullptr, kWait);
    std::unique_ptr<QMimeData> mime = dragFromTree(page, item);
    QVERIFY2(mime, "the tree made no drag for the channel");
    QVERIFY(dropOnWindow(page, 3, mime.get()));
    QVERIFY(!w->isLivePlaying());
    QVERIFY(caption->isVisible());
    QCOMPARE(w->captionText(), QStringLiteral("The device is not online; the video cannot be opened."));

    // A channel that opens takes the notice away.
    mime = dragFromTree(page, channelItem(page, 1, 3));
    QVERIFY(mime);
    QVERIFY(dropOnWindow(page, 3, mime.get()));
    QTRY_VERIFY_WITH_TIMEOUT(showsChannel(w, 1, 3, 0), kWait);
    QVERIFY(!caption->isVisible());
}

// The add dialog of the resource page refuses what is neither an IPv4
// address nor a host name, before anything is stored or sent.
void tst_LiveEndToEnd::deviceDialogRefusesAnInvalidAddress()
{
    QVERIFY(m_window);
    m_window->showResourceManage();
    auto *resources = qobject_cast<ResourceManege *>(m_window->page(PageStateModel::ResManage));
    QVERIFY(resources);
    HasManageDeviceWidget *managed = resources->deviceManage()->encoderPage()->managedPane();
    managed->addDeviceSlot();
    AddDevicePage *dialog = managed->addPage();
    QVERIFY(dialog->isVisible());
    CDevManager *devices = CDevManager::existingInstance();
    const int before = devices->getAllDevices().size();

    DeviceForm form = dialog->form();
    form.name = QStringLiteral("typo");
    form.address = QStringLiteral("999.1.1");
    form.password = QStringLiteral("pw1");
    dialog->setForm(form);
    m_fx->messages.clear();
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(m_fx->messages, QStringList{QStringLiteral("The IP address or domain name is invalid !")});
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->pendingOperation(), 0);
    QCOMPARE(dialog->form().address, QStringLiteral("999.1.1"));
    QCOMPARE(devices->getAllDevices().size(), before);

    // A host name passes the check.
    form.address = QStringLiteral("cam-4.site.example");
    dialog->setForm(form);
    m_fx->messages.clear();
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
    // The dialog holds the client while it is open; while its save waits
    // for the device it refuses a close, as its Cancel does (the login's
    // answer comes through the event loop, which nothing here has run).
    QCOMPARE(dialog->pendingOperation(), 2);
    QVERIFY(!dialog->close());
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(devices->getAllDevices().size(), before + 1, kWait);
    // No such host answers: the login times out and the save closes it.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->pendingOperation(), 0, kWait);
    dialog->close();
    QVERIFY(!dialog->isVisible());
}

void tst_LiveEndToEnd::recordingSearchedAndPlayedOnThePlaybackPage()
{
    QVERIFY(m_window);
    // Opened as the home page does, brought forward from the title bar.
    m_window->showPlayback();
    auto *frame = qobject_cast<QueryRecordWidget *>(m_window->page(PageStateModel::PlayBack));
    QVERIFY2(frame, "the playback page is still a placeholder");
    TitleTabButton *tab = m_window->titleWidget()->tabButton(PageStateModel::PlayBack);
    QVERIFY(tab && tab->isVisible());
    QTest::mousePress(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
    QTest::mouseRelease(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(frame->isVisible() && m_window->pageStack()->currentWidget() == frame, kWait);
    PlaybackWidget *page = frame->page();

    // A recorded day on channels 1 and 2 of the first device, sent as the
    // device tab sends it.
    const QDate day = recordedDay();
    const qint64 from = QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
    const qint64 to = QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    searchTwoChannels(page, day);
    QVERIFY(page->isBusy());
    // Its wait holds the client: a click on another page's tab, as the
    // window system delivers it, is refused until the search ends.
    TitleTabButton *other = nullptr;
    for (TitleTabButton *b : m_window->titleWidget()->findChildren<TitleTabButton *>())
        other = b != tab && b->isVisible() ? b : other;
    QVERIFY(other);
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      other->mapTo(m_window.data(), other->rect().center()));
    QCOMPARE(m_window->pageStack()->currentWidget(), frame);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kWait);
    for (int window : {1, 2})
        QCOMPARE(page->session().segmentCount(window),
                 SimRecordedHistory::segments(4, window - 1, from, to, 0).size());
    QCOMPARE(page->currentDay(), day);

    // Window 1 from 10:30: the first device's first channel, from that time.
    auto *timeLine = dynamic_cast<KQTimeLineWidget *>(page->timeLine());
    QVERIFY(timeLine);
    page->panel()->setSelectedWnd(1);
    QTest::mouseDClick(timeLine->rows(), Qt::LeftButton, Qt::NoModifier,
                       timeLinePoint(timeLine, QTime(10, 30), 1));
    const qint64 picked = timeLine->pickedTime().toSecsSinceEpoch();
    QVERIFY(picked >= QDateTime(day, QTime(10, 30)).toSecsSinceEpoch());
    QVERIFY(picked < QDateTime(day, QTime(10, 31)).toSecsSinceEpoch());
    page->onSlotStartPlaybackByPos(1);
    SingleScreen *w = static_cast<RealTimeMonitor *>(page->panel())->windowAt(1);
    const int handle = w->videoHandle();
    QTRY_VERIFY_WITH_TIMEOUT(w->isReplaying(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(surfaceCorner(w), SimVideoRenderer::colourFor(1, 1, 0), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(CCommon::instance()->GetPlayTimeOf(handle) > picked, kWait);
    QVERIFY(CCommon::instance()->GetPlayTimeOf(handle) < picked + 60);

    // Pause, one step forward, stop.
    int playing = 0, paused = 0, stepped = 0;
    page->onSlotPausePlayback();
    QTRY_VERIFY_WITH_TIMEOUT((CCommon::instance()->GetPlayInfo(1, handle, &playing, &paused, &stepped, nullptr,
                                                               nullptr, nullptr),
                              paused == 1 && playing == 0),
                             kWait);
    const qint64 pausedAt = CCommon::instance()->GetPlayInfo(1, handle, nullptr, nullptr, nullptr, nullptr,
                                                             nullptr, nullptr);
    page->onSlotNextPlayback();
    QCOMPARE(CCommon::instance()->GetPlayInfo(1, handle, &playing, &paused, &stepped, nullptr, nullptr, nullptr),
             pausedAt + 1);
    QCOMPARE(stepped, 1);
    page->onSlotStopPlayback();
    QTRY_COMPARE_WITH_TIMEOUT(CCommon::instance()->GetPlayInfo(1, handle, nullptr, nullptr, nullptr, nullptr,
                                                               nullptr, nullptr),
                              qint64(0), kWait);
    QVERIFY(!w->isReplaying());

    // Detached into a window of its own with its alarm bar, and returned.
    emit tab->dragOut();
    QVERIFY(frame->isWindow());
    QVERIFY(frame->isDetached());
    QVERIFY(frame->alarmBar() && frame->alarmBar()->isVisible());
    frame->returnToParentSlot();
    QTRY_VERIFY_WITH_TIMEOUT(!frame->isWindow() && !frame->isDetached(), kWait);
    QVERIFY(!frame->alarmBar()->isVisible());
    QCOMPARE(m_window->pageStack()->currentWidget(), frame);
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
}

void tst_LiveEndToEnd::timeLinePlaysMarksAndCutsTheSearchedDay()
{
    QVERIFY(m_window);
    m_window->showPlayback();
    auto *frame = qobject_cast<QueryRecordWidget *>(m_window->page(PageStateModel::PlayBack));
    QVERIFY(frame);
    QTRY_VERIFY_WITH_TIMEOUT(frame->isVisible(), kWait);
    PlaybackWidget *page = frame->page();
    auto *line = dynamic_cast<KQTimeLineWidget *>(page->timeLine());
    QVERIFY(line);
    auto *deviceTab = dynamic_cast<DeviceVideoWidget *>(page->deviceTab());
    QVERIFY(deviceTab);
    const auto queuedTasks = [deviceTab] {
        QList<TaskDownInfo> tasks;
        deviceTab->getDownloadTasks(tasks);
        return tasks;
    };
    page->onSlotStopAllPlayback();
    const int queuedBefore = queuedTasks().size();

    // Rows 1 and 2 show bars where the stand-in records, hour by hour.
    const QDate day = recordedDay().addDays(-1);
    searchTwoChannels(page, day);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kWait);
    QCOMPARE(line->currentDate(), day);
    ChannelWindowWidget *rows = line->rows();
    const qint64 dayStart = QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
    for (int window : {1, 2}) {
        const auto recorded = SimRecordedHistory::segments(4, window - 1, dayStart, dayStart + 86399, 0);
        QVERIFY(!recorded.isEmpty());
        for (int hour = 0; hour < 24; ++hour) {
            const QDateTime t(day, QTime(hour, 30));
            const qint64 secs = t.toSecsSinceEpoch();
            const bool expected = std::any_of(recorded.begin(), recorded.end(), [secs](const auto &s) {
                return s.begin <= secs && s.end >= secs;
            });
            QVERIFY2(line->hasRecords(window, t, t) == expected,
                     qPrintable(QStringLiteral("window %1 at %2:30").arg(window).arg(hour)));
        }
    }

    // Window 2 picked in the label column, played by a double click on its bar.
    QTest::mouseClick(line->block()->labels(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 31 + 15));
    QCOMPARE(page->panel()->selectedWindowIndex(), 2);
    const QPoint at = timeLinePoint(line, QTime(10, 30), 2);
    QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, at);
    const QDateTime picked(day, TimeScale::timeAt(rows->width(), at.x()));
    SingleScreen *w = static_cast<RealTimeMonitor *>(page->panel())->windowAt(2);
    QTRY_VERIFY_WITH_TIMEOUT(w->isReplaying(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(surfaceCorner(w), SimVideoRenderer::colourFor(1, 2, 0), kWait);
    // The play line follows the play time the back end reports.
    QTRY_VERIFY_WITH_TIMEOUT(rows->playTime() > picked && rows->playTime() < picked.addSecs(120), kWait);

    // A mark added on the bar and removed again.
    line->setMarkMode(true);
    const QPoint markAt = timeLinePoint(line, QTime(10, 40), 2);
    for (int wanted : {1, 0}) {
        QTest::mouseClick(rows, Qt::RightButton, Qt::NoModifier, markAt);
        QVERIFY(rows->markMenu()->isVisible());
        rows->markMenu()->hide();
        if (wanted)
            rows->onSlotMenuNewFlag();
        else
            rows->onSlotMenuDeleteFlag();
        QCOMPARE(rows->rows().marks(2).size(), wanted);
    }
    line->setMarkMode(false);

    // A cut from the played time to 10:50 goes to the device tab as a download.
    page->onSlotCutRecord(true);
    QVERIFY(rows->cutMode());
    const QTime start = rows->cutRange().start();
    const QPoint to = timeLinePoint(line, QTime(10, 50), 2);
    QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, to);
    QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, to);
    page->onSlotCutRecord(false);
    QCOMPARE(queuedTasks().size(), queuedBefore + 1);
    const TaskDownInfo task = queuedTasks().last();
    QCOMPARE(task.devId, 1);
    QCOMPARE(task.channel, 2);
    QCOMPARE(task.start, QDateTime(day, start));
    QCOMPARE(task.stop, QDateTime(day, TimeScale::timeAt(rows->width(), to.x())));
    QVERIFY(task.start.time() >= QTime(10, 0) && task.start < task.stop);
    page->onSlotStopAllPlayback();
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
}

void tst_LiveEndToEnd::choosePlaybackView(ChosenView *chosen)
{
    QVERIFY(m_window);
    SimControl *sim = SimControl::latest();
    QVERIFY(sim);
    m_window->showPlayback();
    auto *shown = qobject_cast<QueryRecordWidget *>(m_window->page(PageStateModel::PlayBack));
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible() && m_window->pageStack()->currentWidget() == shown, kWait);
    shown->page()->onSlotStopAllPlayback();
    auto *deviceTab = dynamic_cast<DeviceVideoWidget *>(shown->page()->deviceTab());
    QVERIFY(deviceTab);
    deviceTab->ExpandViewList();
    ViewWidget *views = deviceTab->viewTree();
    PlanViewDBInfo saved;
    QVERIFY(PlanViewCache::instance()->findByName(QStringLiteral("Gate and yard"), &saved));
    QTreeWidgetItem *item = views->itemForView(saved.planviewId);
    QVERIFY(item);
    views->scrollToItem(item);
    QTest::mouseClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, views->visualItemRect(item).center());
    QCOMPARE(views->currentItem(), item);
    *chosen = ChosenView{sim, shown, deviceTab, shown->page()};
}

// "Search" with a view chosen in the device tab's View Tree while the site's
// devices answer ten minutes late: the wait holds the client, then a minute
// on the page's clock gives the search up with its message, and the client
// takes a click again.
void tst_LiveEndToEnd::aViewSearchWithoutAnAnswerGivesUpAndFreesTheClient()
{
    ChosenView chosen;
    choosePlaybackView(&chosen);
    if (QTest::currentTestFailed())
        return;
    auto [sim, frame, tab, page] = chosen;
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    const QStringList devices = sim->deviceKeys();
    for (const QString &key : devices)
        QVERIFY(sim->setLatency(key, 10 * 60 * 1000));
    // Kept by the clock: the page may outlive this row when it fails.
    const auto ahead = std::make_shared<qint64>(0);
    page->setClock([ahead] { return QDateTime::currentMSecsSinceEpoch() + *ahead; });
    m_fx->messages.clear();
    QTest::mouseClick(tab->searchButton(), Qt::LeftButton);
    QVERIFY(page->isBusy());
    TitleTabButton *own = m_window->titleWidget()->tabButton(PageStateModel::PlayBack);
    TitleTabButton *other = nullptr;
    for (TitleTabButton *b : m_window->titleWidget()->findChildren<TitleTabButton *>())
        other = b != own && b->isVisible() ? b : other;
    QVERIFY(other);
    const QPoint otherAt = other->mapTo(m_window.data(), other->rect().center());
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, otherAt);
    QCOMPARE(m_window->pageStack()->currentWidget(), frame);

    // The watch ticks each second on its own timer.
    *ahead = RecordSearchSession::SearchTimeoutMs;
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kWait);
    page->setClock(nullptr);
    for (const QString &key : devices)
        QVERIFY(sim->setLatency(key, 100));
    QCOMPARE(m_fx->messages, QStringList{QStringLiteral("The search got no answer for a minute and was ended.")});
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, otherAt);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->pageStack()->currentWidget() != frame, kWait);
    tab->ExpandOrgTree();
}

// The same view over two days while only the first device answers: window
// 1's answer ends the wait, the operator pages the day and turns to the home
// page. A minute later the other device's windows are given up without a
// message over the home page and without moving the day paged to; they say
// that their device did not answer.
void tst_LiveEndToEnd::aViewWindowGivenUpAfterTheWaitLeavesThePageAsTheOperatorHasIt()
{
    ChosenView chosen;
    choosePlaybackView(&chosen);
    if (QTest::currentTestFailed())
        return;
    auto [sim, frame, tab, page] = chosen;
    auto *line = dynamic_cast<KQTimeLineWidget *>(page->timeLine());
    QVERIFY(line);

    const QDate last = recordedDay();
    const QDate first = last.addDays(-1);
    tab->startEdit()->setDateTime(QDateTime(first, QTime(0, 0)));
    tab->endEdit()->setDateTime(QDateTime(last, QTime(23, 59, 59)));

    // Device 1 answers; every other device answers ten minutes late.
    const QStringList devices = sim->deviceKeys();
    for (const QString &key : devices)
        QVERIFY(sim->setLatency(key, sim->loginsOf(key).contains(QStringLiteral("1")) ? 100 : 10 * 60 * 1000));
    const auto ahead = std::make_shared<qint64>(0);
    page->setClock([ahead] { return QDateTime::currentMSecsSinceEpoch() + *ahead; });
    m_fx->messages.clear();
    QTest::mouseClick(tab->searchButton(), Qt::LeftButton);
    QVERIFY(page->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kWait);
    // Device 1's answer ended the wait; the windows of device 2 (window 1
    // among them: the view's later channel there) wait on.
    QVector<int> silent;
    for (int w : page->session().boundWindows())
        if (page->session().binding(w).deviceId != 1)
            silent << w;
    QVERIFY(!silent.isEmpty());
    for (int w : qAsConst(silent))
        QVERIFY(!page->session().binding(w).answered);

    // The operator pages to the other searched day, then clicks Home.
    const QDate shownFirst = line->currentDate();
    if (shownFirst == first)
        line->toolBar()->nextDayButton()->click();
    else
        line->toolBar()->prevDayButton()->click();
    const QDate paged = line->currentDate();
    QVERIFY(paged != shownFirst);
    TitleTabButton *home = m_window->titleWidget()->tabButton(PageStateModel::Home);
    QVERIFY(home && home->isVisible());
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      home->mapTo(m_window.data(), home->rect().center()));
    QWidget *homePage = m_window->page(PageStateModel::Home);
    QVERIFY(homePage);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->pageStack()->currentWidget(), homePage, kWait);

    // The watch ticks each second on its own timer.
    *ahead = RecordSearchSession::SearchTimeoutMs;
    QTRY_VERIFY_WITH_TIMEOUT(page->session().binding(silent.first()).givenUp, kWait);
    page->setClock(nullptr);
    for (const QString &key : devices)
        QVERIFY(sim->setLatency(key, 100));
    QVERIFY2(m_fx->messages.isEmpty(), qPrintable(m_fx->messages.join('|')));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(m_window->pageStack()->currentWidget(), homePage);
    QCOMPARE(line->currentDate(), paged);
    QCOMPARE(page->currentDay(), paged);
    auto *panel = static_cast<RealTimeMonitor *>(page->panel());
    for (int w : qAsConst(silent)) {
        QVERIFY(page->session().binding(w).givenUp);
        QCOMPARE(panel->windowAt(w)->captionText(), QStringLiteral("No answer from the device!"));
        QCOMPARE(line->rows()->rowNoteText(w), QStringLiteral("No answer from the device!"));
    }
    tab->ExpandOrgTree();
}

QTEST_MAIN(tst_LiveEndToEnd)
#include "tst_LiveEndToEnd.moc"
