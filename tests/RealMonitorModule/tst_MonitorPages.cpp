// The Video tab, the page body and the monitor page, headless.
#include "DeviceDBInfo.h"
#include "FakeLiveBridge.h"
#include "LiveSidePanel.h"
#include "MonitorWidget.h"
#include "PushButton.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "RealVideoWidget.h"
#include "RightToolWidget.h"
#include "CSearchTree.h"
#include "SearchButton.h"
#include "SingleScreen.h"
#include "ViewWidget.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

// Stands in for the PTZ panel, which lives in a module above this one.
class FakePtzTab : public LiveSidePanel
{
    Q_OBJECT
public:
    using LiveSidePanel::LiveSidePanel;
    // Only records the mode, so ptzTabInstalled can check that MonitorWidget passes its own mode
    // on through the LiveSidePanel interface.
    void setMonitorMode(int m) override { mode = m; }
    void presetPointMsgSlot(int key) override { keys.append(key); }
    // Keys are kept in order of arrival, so comparing the whole list also catches a key delivered
    // twice.
    QList<int> keys;
    int mode = 0;
};

// Each test builds its own FakeLiveBridge before the widgets. Locals are destroyed in reverse
// order, so the bridge outlives every widget of that test; keep that order in new tests.
class tst_MonitorPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void switchingTreeAndViews();
    void treeSignals();
    void contextMenuStream_data();
    void contextMenuStream();
    void contextMenuRemoteConfig();
    void searchKeyRefused();
    void bodyKeepsToolColumn();
    void bodyForwardsTabs();
    void pageDetachAndReturn();
    void pageMaximiseThenClose();
    void pageSkinPictures();
    void pageFullScreenHidesHolder();
    void ptzTabInstalled();

private:
    // Group, device and channel get three different numbers (4, 7, 3), so a field copied into the
    // wrong place shows up in the comparisons.
    static TreeNodeData channelNode()
    {
        TreeNodeData n;
        n.nodeType = TreeNodeData::VideoChannel;
        n.groupId = 4;
        n.deviceId = 7;
        n.channel = 3;
        return n;
    }
    QTemporaryDir m_dir;
};

void tst_MonitorPages::initTestCase()
{
    // A failure in initTestCase stops Qt Test from running the other tests, so none of them runs
    // without the scratch directory.
    QVERIFY(m_dir.isValid());
    // Relative paths now resolve inside the temporary directory, which goes away with the test
    // object, instead of the directory the test was started from.
    QDir::setCurrent(m_dir.path());
}

void tst_MonitorPages::switchingTreeAndViews()
{
    FakeLiveBridge bridge;
    RealVideoWidget tab;
    tab.show();
    QSignalSpy selected(&tab, &RealVideoWidget::currentSelectPlanviewId);
    QVERIFY(tab.tree()->isVisible());
    QVERIFY(!tab.viewList()->isVisible());
    tab.viewRadio()->click();
    QCOMPARE(tab.shownPage(), 1);
    QVERIFY(!tab.tree()->isVisible());
    QVERIFY(tab.viewList()->isVisible());
    QVERIFY(tab.searchEdit()->isVisible());
    // A second click on the checked radio button must not flip the page back.
    tab.viewRadio()->click();
    QCOMPARE(tab.shownPage(), 1);
    tab.pointRadio()->click();
    QCOMPARE(tab.shownPage(), 0);
    QVERIFY(tab.tree()->isVisible());
    QVERIFY(!tab.viewList()->isVisible());
    // One emission in total is allowed up to here, and it carries 0 as the plan view id. The
    // repeated click on the point button below must not add another.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 0);
    tab.pointRadio()->click();
    QCOMPARE(selected.count(), 1);
}

void tst_MonitorPages::treeSignals()
{
    FakeLiveBridge bridge;
    // This profile is expected back as the streamType of the played data below.
    bridge.profile = 1;
    RealVideoWidget tab;
    QSignalSpy play(&tab, &RealVideoWidget::play);
    QSignalSpy select(&tab, &RealVideoWidget::selectChannel);
    TreeNodeData group;
    group.nodeType = TreeNodeData::Group;
    group.groupId = 4;
    // Group nodes carry no channel to play, so neither the double click nor the selection may emit
    // anything.
    tab.slotTreeItemDBClicked(group);
    tab.slotTreeItemSeleted(group);
    QCOMPARE(play.count(), 0);
    QCOMPARE(select.count(), 0);
    tab.slotTreeItemDBClicked(channelNode());
    QCOMPARE(play.count(), 1);
    const PLAYDATA d = play.at(0).at(0).value<PLAYDATA>();
    QCOMPARE(d.streamType, 1);
    QCOMPARE(d.channel, 3);
    QCOMPARE(d.deviceId, 7);
    QCOMPARE(d.groupId, 4);
    // The tab names no target window: both window fields stay 0.
    QCOMPARE(d.hwnd, 0);
    QCOMPARE(d.windowIndex, 0);
    tab.slotTreeItemSeleted(channelNode());
    QCOMPARE(select.count(), 1);
}

void tst_MonitorPages::contextMenuStream_data()
{
    QTest::addColumn<int>("windowStream");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("asked");
    // The menu offers the stream that is not showing: a window on stream 1 asks for 0, and one on
    // 0 asks for 1. With -1 nobody reports a stream, so the entry is disabled and no request may
    // follow.
    QTest::newRow("sub stream shown") << 1 << true << "Change to Main Stream" << 0;
    QTest::newRow("main stream shown") << 0 << true << "Change to Sub Stream" << 1;
    QTest::newRow("no window") << -1 << false << "Play by Sub Stream" << -1;
}

void tst_MonitorPages::contextMenuStream()
{
    QFETCH(int, windowStream);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(int, asked);
    FakeLiveBridge bridge;
    RealVideoWidget tab;
    // Plays the part of the video panel, answering through the pointer argument. Sender and
    // receiver share a thread, so the connection is direct and the value is written before the
    // emit returns. For -1 the pointer's target is left untouched.
    connect(&tab, &RealVideoWidget::selectChannel, this, [&](int, int, int, int *stream) {
        if (stream && windowStream >= 0)
            *stream = windowStream;
    });
    // With no device record found, the remote configuration entry has to be disabled, as checked
    // below.
    tab.setDeviceLookup([](int, DeviceDBInfo *) { return false; });
    bool wasEnabled = false;
    QString shownText;
    // Replaces the blocking popup. It reads the entry's state at the moment the user would see it,
    // then returns the stream entry as the choice, even in the row where it is disabled, so the
    // tab itself has to refuse that one.
    tab.setMenuRunner([&](QMenu *, const QPoint &) {
        wasEnabled = tab.streamAction()->isEnabled();
        shownText = tab.streamAction()->text();
        return tab.streamAction();
    });
    QSignalSpy right(&tab, &RealVideoWidget::rightKeyPlay);
    tab.slotTreeContextMenu(channelNode());
    QCOMPARE(wasEnabled, enabled);
    QCOMPARE(shownText, text);
    QVERIFY(!tab.remoteConfigAction()->isEnabled());
    QCOMPARE(right.count(), asked >= 0 ? 1 : 0);
    if (asked >= 0) {
        const PLAYDATA d = right.at(0).at(0).value<PLAYDATA>();
        QCOMPARE(d.streamType, asked);
        QCOMPARE(d.deviceId, 7);
        QCOMPARE(d.groupId, 4);
    }
}

void tst_MonitorPages::contextMenuRemoteConfig()
{
    FakeLiveBridge bridge;
    RealVideoWidget tab;
    // Captured by reference, so raising it to 1 later changes what the same lookup reports on the
    // next menu.
    int state = 0;
    tab.setDeviceLookup([&](int id, DeviceDBInfo *out) {
        out->deviceId = id;
        out->ip = QStringLiteral("10.0.0.5");
        out->port = 8000;
        out->loginState = state;
        return true;
    });
    QList<DeviceDBInfo> opened;
    RealVideoWidget::setRemoteConfigOpener([&](const DeviceDBInfo &d, QWidget *) { opened.append(d); });
    // The remote entry is always returned as the choice, so for the offline device it is the tab's
    // own check that keeps the dialog from opening.
    tab.setMenuRunner([&](QMenu *, const QPoint &) { return tab.remoteConfigAction(); });
    tab.slotTreeContextMenu(channelNode());
    QVERIFY(opened.isEmpty()); // offline device
    state = 1;
    tab.slotTreeContextMenu(channelNode());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].ip, QStringLiteral("10.0.0.5"));
    QCOMPARE(opened[0].port, 8000);
    // This node keeps its default values, and choosing the entry for it must open nothing: the
    // count stays at 1.
    TreeNodeData group;
    tab.slotTreeContextMenu(group);
    QCOMPARE(opened.size(), 1);
    // The opener is static, so it outlasts the tab, and it holds a reference to the local list. It
    // has to be cleared before that list goes out of scope.
    RealVideoWidget::setRemoteConfigOpener(nullptr);
}

void tst_MonitorPages::searchKeyRefused()
{
    FakeLiveBridge bridge;
    RealVideoWidget tab;
    tab.viewRadio()->click();
    // An empty key and the bare word for search, in English or Chinese, all count as no key. Each
    // attempt adds one message, three in total.
    for (const QString &key : {QString(), QStringLiteral("Search"), QStringLiteral("搜索")}) {
        tab.searchEdit()->setText(key);
        tab.viewSearchSlot(true);
    }
    QCOMPARE(bridge.messages.size(), 3);
    QCOMPARE(bridge.messages.at(1), QStringLiteral("The key can't be NULL!"));
    // A real key passes the check, so the message count stays at 3.
    tab.searchEdit()->setText(QStringLiteral("lobby"));
    tab.viewSearchSlot(true);
    QCOMPARE(bridge.messages.size(), 3);
    // Passing false ends the search and empties the edit.
    tab.viewSearchSlot(false);
    QVERIFY(tab.searchEdit()->text().isEmpty());
}

void tst_MonitorPages::bodyKeepsToolColumn()
{
    FakeLiveBridge bridge;
    MonitorWidget body;
    // The sizes grow and then shrink, so the column must neither take a share of extra space nor
    // give way when space is short.
    for (const QSize &s : {QSize(800, 600), QSize(1400, 900), QSize(500, 400)}) {
        body.resize(s);
        body.show();
        // Lets pending resize and layout events run before the width is read.
        QCoreApplication::processEvents();
        QCOMPARE(body.toolColumn()->width(), 210);
    }
    // Disabled handles keep the user from dragging the column away from its fixed width.
    for (int i = 0; i < body.splitter()->count(); ++i)
        QVERIFY(!body.splitter()->handle(i)->isEnabled());
    QVERIFY(qobject_cast<QLabel *>(body.ptzTab())); // stands in for the PTZ panel
}

void tst_MonitorPages::bodyForwardsTabs()
{
    FakeLiveBridge bridge;
    MonitorWidget body;
    body.panel()->splitScreen(4);
    body.setMonitorNumber(3);
    body.setMonitorMode(3);
    QCOMPARE(body.videoTab()->monitorIndex(), 3);
    QCOMPARE(body.panel()->monitorNumber(), 3);
    QSignalSpy play(body.panel(), &RealTimeMonitor::play);
    body.videoTab()->slotTreeItemDBClicked(channelNode());
    QCOMPARE(play.count(), 1);
    QSignalSpy polling(&body, &MonitorWidget::pollingSignal);
    body.show();
    // Running a view both remembers its id and emits pollingSignal once.
    body.onSlotDoubleClickedRunPlanviewFunc(5);
    QCOMPARE(body.selectedPlanViewId(), 5);
    QCOMPARE(polling.count(), 1);
    // Emitted by hand in place of a user's selection; the remembered id must follow it from 5 to
    // 9.
    emit body.videoTab()->currentSelectPlanviewId(9);
    QCOMPARE(body.selectedPlanViewId(), 9);
    QSignalSpy views(&body, &MonitorWidget::planviewDoubleClicked);
    emit body.videoTab()->planviewDoubleClicked(QStringLiteral("0000093"));
    QCOMPARE(views.count(), 1);
    // A view dropped on a window plays on this page as a double-clicked one does.
    emit body.panel()->windowAt(2)->signalDragPlayPlanView(3, QStringLiteral("0000073"));
    QCOMPARE(views.count(), 2);
    // Entry 1 is the second emission. The view id, second argument of the drop signal, arrives as
    // the first argument here.
    QCOMPARE(views.at(1).at(0).toString(), QStringLiteral("0000073"));
    QCOMPARE(body.windowCount(), 4);
}

void tst_MonitorPages::pageDetachAndReturn()
{
    FakeLiveBridge bridge;
    RealMonitorWidget page;
    page.resize(900, 700);
    page.show();
    QVERIFY(page.isClosed());
    QVERIFY(!page.closeButton()->isVisible());
    QCOMPARE(page.layout()->contentsMargins().top(), 0);
    page.setTitle(QStringLiteral("Monitor 2"));
    page.showTitleBar();
    QVERIFY(page.isDetached());
    QCOMPARE(page.layout()->contentsMargins().top(), 40);
    for (QWidget *w : std::initializer_list<QWidget *>{page.closeButton(), page.maxButton(), page.returnButton(),
                                                       page.titleIcon(), page.titleLabel()})
        QVERIFY(w->isVisible());
    // QRect::right() is x + width - 1, so a button flush with the edge of a 900 pixel page ends at
    // 899. The + 1 below turns it into the x of the neighbour to the right.
    QCOMPARE(page.closeButton()->geometry().right(), page.width() - 1);
    QCOMPARE(page.maxButton()->geometry().right() + 1, page.closeButton()->x());
    QCOMPARE(page.returnButton()->geometry().right() + 1, page.maxButton()->x());
    QCOMPARE(page.closeButton()->y(), 0);
    QSignalSpy back(&page, &RealMonitorWidget::returnToWidget);
    page.returnButton()->click();
    QCOMPARE(back.count(), 1);
    page.hideTitleBar();
    QCOMPARE(page.layout()->contentsMargins().top(), 0);
    QVERIFY(!page.closeButton()->isVisible());
    // Hiding the bar must not lose the title.
    QCOMPARE(page.titleLabel()->text(), QStringLiteral("Monitor 2"));
}

void tst_MonitorPages::pageMaximiseThenClose()
{
    FakeLiveBridge bridge;
    RealMonitorWidget page;
    page.resize(600, 500);
    page.showTitleBar();
    page.show();
    page.minAndMaxClicked();
    QVERIFY(page.isMaximised());
    // The tooltip names what the next click will do, not the present state.
    QCOMPARE(page.maxButton()->toolTip(), QStringLiteral("Restore"));
    QSignalSpy closed(&page, &RealMonitorWidget::closeWindow);
    page.closeButton()->click();
    QCOMPARE(closed.count(), 1);
    // Closing also undoes the maximised state, so a page shown again starts from the normal size
    // with a matching tooltip.
    QVERIFY(!page.isMaximised());
    QCOMPARE(page.maxButton()->toolTip(), QStringLiteral("Max"));
    QVERIFY(!page.isVisible());
    page.show();
    page.minAndMaxClicked();
    page.minAndMaxClicked();
    QVERIFY(!page.isMaximised());
    QCOMPARE(page.maxButton()->toolTip(), QStringLiteral("Max"));
}

void tst_MonitorPages::pageSkinPictures()
{
    FakeLiveBridge bridge;
    RealMonitorWidget page;
    // The two skins differ in more than the resource folder: the return button's picture also
    // changes its file name, so swapping the prefix alone would not do.
    page.onSlotChangedSkin(false);
    QCOMPARE(page.maxButton()->picName(), QStringLiteral(":/skin_sysButton/max"));
    QCOMPARE(page.returnButton()->picName(), QStringLiteral(":/skin_sysButton/dragreturn"));
    page.onSlotChangedSkin(true);
    QCOMPARE(page.maxButton()->picName(), QStringLiteral(":/sysButton/max"));
    QCOMPARE(page.returnButton()->picName(), QStringLiteral(":/sysButton/returntowidget"));
}

void tst_MonitorPages::pageFullScreenHidesHolder()
{
    FakeLiveBridge bridge;
    // Serves as the page's holder, which the panel has to hide and show again. It owns the page,
    // so deleting the page separately is not needed.
    QWidget stack;
    auto *page = new RealMonitorWidget(&stack);
    stack.resize(1000, 700);
    page->resize(1000, 700);
    stack.show();
    RealTimeMonitor *panel = page->body()->panel();
    panel->splitScreen(4);
    panel->monitorFullScreeSet();
    QVERIFY(panel->screen()->isFullScreen());
    QVERIFY(!stack.isVisible());
    // A child of a hidden widget is never visible, so this also proves that the screen was taken
    // out of the holder.
    QVERIFY(panel->screen()->isVisible());
    panel->escScreeSlot();
    QVERIFY(stack.isVisible());
    QVERIFY(!panel->screen()->isFullScreen());
}

void tst_MonitorPages::ptzTabInstalled()
{
    FakeLiveBridge bridge;
    {
        // Passing a factory lets the PTZ panel be built without this module knowing its class. The
        // fake gets the parent it is handed, which then owns it.
        MonitorWidget body(nullptr, [](QWidget *parent) -> LiveSidePanel * { return new FakePtzTab(parent); });
        auto *ptz = qobject_cast<FakePtzTab *>(body.ptzTab());
        QVERIFY(ptz);
        body.setMonitorMode(2);
        QCOMPARE(ptz->mode, 2);
        // From here both directions are checked: a preset key from the panel reaches the tab
        // unchanged, and the tab's showPTZ reaches the panel's signal.
        emit body.panel()->presetPointMsg(70031);
        QCOMPARE(ptz->keys, QList<int>{70031});
        QSignalSpy show(body.panel(), &RealTimeMonitor::showPTZ);
        emit ptz->showPTZ(true);
        QCOMPARE(show.count(), 1);
    }
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(tst_MonitorPages)
#include "tst_MonitorPages.moc"
