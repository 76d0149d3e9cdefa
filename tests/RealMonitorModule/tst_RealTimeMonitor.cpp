// The video panel over a real grid, with a fake bridge and view store.
#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"
#include "FakeLiveBridge.h"
#include "PanelViewStore.h"
#include "RealCtrlBar.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include "PlayControlSlider.h"
#include <QTemporaryDir>
#include <QtTest>

namespace {
// An in-memory view store whose answers a test sets beforehand: maxId fixes the highest id in use,
// names holds the names already taken, and accept decides whether a save succeeds. The last
// accepted view and its bindings stay in saved and binds for checking.
class FakeStore : public PanelViewStore
{
public:
    int maxViewId() override { return maxId; }
    bool nameExists(const QString &name) override { return names.contains(name); }
    bool saveView(const PlanViewDBInfo &v, const QList<ChannelBindDBInfo> &b) override
    {
        // Counted before the accept check, so a refused save still counts as an attempt. A count
        // of zero therefore proves that the panel never asked the store.
        ++saveCalls;
        if (!accept)
            return false;
        saved = v;
        binds = b;
        return true;
    }
    int maxId = 12;
    QStringList names;
    bool accept = true;
    int saveCalls = 0;
    PlanViewDBInfo saved;
    QList<ChannelBindDBInfo> binds;
};

// Puts a channel into a window directly, without an open going over the bridge. The live flag is
// set only for Playing, so a window given OpenRequested looks like one that still waits for its
// answer.
void showChannel(SingleScreen *w, int device, int channel, int group, int state)
{
    PLAYDATA d;
    d.deviceId = device;
    d.channel = channel;
    d.groupId = group;
    // Index and handle come from the window itself, so the play data always agree with the window
    // that carries them.
    d.windowIndex = w->index();
    d.hwnd = w->videoHandle();
    w->setPlayData(d);
    w->setVideoState(state);
    if (state == SingleScreen::Playing)
        w->setLivePlaying(true);
}
} // namespace

class tst_RealTimeMonitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowLookup();
    void channelStatesReported();
    void savingAView();
    void savingRefusals_data();
    void savingRefusals();
    void monitorModesAndArea();
    void fullScreenAndEscape();
    void ratioFollowsSelection();
    void ratioBoxNotices();
    void pollingFromTheBar();
    void playbackForm();

private:
    QTemporaryDir m_dir;
};

void tst_RealTimeMonitor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Files that the code under test opens by relative path now land in the temporary folder
    // instead of where the test was started.
    QDir::setCurrent(m_dir.path());
}

void tst_RealTimeMonitor::windowLookup()
{
    // Declared before the panel, and so destroyed after it: the panel still has a bridge while it
    // shuts down.
    FakeLiveBridge bridge;
    RealTimeMonitor panel;
    panel.show();
    panel.splitScreen(4);
    panel.setSelectedWnd(2);
    QCOMPARE(panel.windowCount(), 4);
    QCOMPARE(panel.selectedWindowIndex(), 2);
    const int h2 = panel.windowAt(2)->videoHandle();
    QVERIFY(h2 > 0);
    // windowHandle falls back to the selected window, both for 0 and for a number beyond the
    // split. With window 2 selected out of four, 0 and 9 give the handle of window 2.
    QCOMPARE(panel.windowHandle(0), h2);
    QCOMPARE(panel.windowHandle(9), h2);
    QCOMPARE(panel.windowHandle(3), panel.windowAt(3)->videoHandle());
    // windowAt has a different fallback from windowHandle: 0 and 65 give the first window,
    // whatever is selected. A number such as 30, for which no window has been made yet, gives
    // null, so callers have to check.
    QCOMPARE(panel.windowAt(0), panel.screen()->windows().first());
    QCOMPARE(panel.windowAt(65), panel.screen()->windows().first());
    QCOMPARE(panel.windowAt(30), nullptr);
    QCOMPARE(panel.windowIndexByHandle(h2), 2);
    // Zero and negative handles belong to no window and give index 0, which is free for this
    // because windows count from 1.
    QCOMPARE(panel.windowIndexByHandle(0), 0);
    QCOMPARE(panel.windowIndexByHandle(-5), 0);
    // Selecting beyond the split grows it.
    panel.setSelectedWnd(7);
    QVERIFY(panel.windowCount() >= 7);
    QCOMPARE(panel.selectedWindowIndex(), 7);

    // Binding a playback window beyond the count changes nothing.
    panel.splitScreen(4);
    // A copy taken before binding, so the last check can show that device 7 came from
    // bindPlaybackWindow and was not there already.
    const PLAYDATA before = panel.windowAt(3)->playData();
    panel.bindPlaybackWindow(5, 7, 3, 1);
    // Window 5 may still exist, hidden, from the larger split above. Both outcomes are accepted as
    // long as it does not replay.
    QCOMPARE(panel.windowAt(5) ? panel.windowAt(5)->isReplaying() : false, false);
    panel.bindPlaybackWindow(3, 7, 3, 1);
    QCOMPARE(panel.windowAt(3)->playData().deviceId, 7);
    QCOMPARE(panel.windowAt(3)->playData().streamType, 1);
    QVERIFY(panel.windowAt(3)->isReplaying());
    QVERIFY(before.deviceId != 7);
}

// The panel answers signalGetPlayState by writing into the caller's map, which works only while
// the signal is delivered directly and by reference. The map is keyed by group, and only windows
// showing the asked device and channel add to it.
void tst_RealTimeMonitor::channelStatesReported()
{
    FakeLiveBridge bridge;
    RealTimeMonitor panel;
    panel.splitScreen(4);
    showChannel(panel.windowAt(1), 7, 3, 2, SingleScreen::Playing);
    panel.windowAt(1)->setRecording(true);
    showChannel(panel.windowAt(2), 7, 3, 5, SingleScreen::OpenRequested);
    showChannel(panel.windowAt(3), 7, 4, 6, SingleScreen::Playing);
    QMap<int, E_CHANNEL_STATE> map;
    // An entry put in beforehand for a group that no window has; the answer must add to the map
    // and not clear it.
    map[8] = CHANNEL_STATE_OFFLINE;
    emit panel.signalGetPlayState(7, 3, map);
    // Window 1 plays and records, and recording wins over plain online. Window 2 has only asked
    // for its open and already counts as online, while window 3 shows channel 4 and so leaves
    // group 6 out.
    QCOMPARE(map.value(2), CHANNEL_STATE_RECORD);
    QCOMPARE(map.value(5), CHANNEL_STATE_ONLINE);
    QVERIFY(!map.contains(6));
    QCOMPARE(map.value(8), CHANNEL_STATE_OFFLINE);
    // Window 2 still stands at OpenRequested, and one such window is enough to keep the opening
    // unfinished.
    QVERIFY(!panel.isOpeningFinished());
}

void tst_RealTimeMonitor::savingAView()
{
    FakeLiveBridge bridge;
    FakeStore store;
    RealTimeMonitor panel;
    panel.setViewStore(&store);
    panel.splitScreen(4);
    showChannel(panel.windowAt(2), 7, 3, 2, SingleScreen::Playing);
    showChannel(panel.windowAt(4), 9, 1, 4, SingleScreen::Playing);
    QSignalSpy saved(panel.screen(), &RealTimeScreen::addNewViewSuccessSignal);
    // A name of blanks is accepted and stored unchanged. Only a name without any characters is
    // refused, as the "empty" row of savingRefusals shows.
    panel.addNewPlanViewSlot(QStringLiteral("   "));
    QVERIFY(bridge.messages.isEmpty());
    QCOMPARE(store.saveCalls, 1);
    // The new id is the store's highest id plus one: 12 + 1 = 13. The same number is sent with
    // addNewViewSuccessSignal.
    QCOMPARE(store.saved.planviewId, 13);
    QCOMPARE(store.saved.wndNum, 4);
    QCOMPARE(store.saved.name, QStringLiteral("   "));
    // Only the two windows that show a channel are saved, in window order, while wndNum still
    // records the full split of four.
    QCOMPARE(store.binds.size(), 2);
    QCOMPARE(store.binds[0].wndIndex, 2);
    QCOMPARE(store.binds[1].deviceId, 9);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toInt(), 13);

    // A store that fails is reported, not announced.
    store.accept = false;
    panel.addNewPlanViewSlot(QStringLiteral("other"));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(bridge.messages.size(), 1);
}

void tst_RealTimeMonitor::savingRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<QString>("message");
    // Each row breaks one rule only. The first two rows have a playing window, so the missing
    // binding cannot be what refuses them.
    QTest::newRow("empty") << QString() << true << "The view name can't be empty,\n please input again!";
    QTest::newRow("repeated") << "taken" << true << "The view name is repeated,\n please input again!";
    QTest::newRow("unbound") << "fresh" << false << "The planview does not bind any data !";
}

void tst_RealTimeMonitor::savingRefusals()
{
    QFETCH(QString, name);
    QFETCH(bool, plays);
    QFETCH(QString, message);
    FakeLiveBridge bridge;
    FakeStore store;
    store.names << QStringLiteral("taken");
    RealTimeMonitor panel;
    panel.setViewStore(&store);
    panel.splitScreen(4);
    if (plays)
        showChannel(panel.windowAt(1), 7, 3, 2, SingleScreen::Playing);
    panel.addNewPlanViewSlot(name);
    // Comparing the whole list also checks that a refusal gives exactly one message.
    QCOMPARE(bridge.messages, QStringList{message});
    QCOMPARE(store.saveCalls, 0);
}

void tst_RealTimeMonitor::monitorModesAndArea()
{
    FakeLiveBridge bridge;
    RealTimeMonitor two;
    two.setMonitorMode(2);
    // In mode 2 the area box has a single entry and no TV wall page is made; mode 1 below adds the
    // second entry and the page.
    QCOMPARE(two.ctrlBar()->areaCombo()->count(), 1);
    QCOMPARE(two.tvWallPage(), nullptr);

    RealTimeMonitor one;
    one.resize(800, 600);
    // Shown because isVisible() is true only when the parents are visible too; without this the
    // visibility checks on grid and bar would fail.
    one.show();
    one.setMonitorMode(1);
    one.setMonitorNumber(1);
    one.splitScreen(4);
    QCOMPARE(one.ctrlBar()->areaCombo()->count(), 2);
    QVERIFY(one.tvWallPage());
    QVERIFY(!one.isTvWallPageVisible());
    // Emitted by hand in place of a choice in the area box. The TV wall page then takes the place
    // of both grid and bar until returnToVideo.
    emit one.ctrlBar()->signalAreaSwitch(1);
    QVERIFY(one.isTvWallPageVisible());
    QVERIFY(!one.screen()->isVisible());
    QVERIFY(!one.ctrlBar()->isVisible());
    one.returnToVideo();
    QVERIFY(!one.isTvWallPageVisible());
    QVERIFY(one.screen()->isVisible());
    QVERIFY(one.ctrlBar()->isVisible());
    // The number was set before the split, so windows made by the split have to take it over as
    // well.
    for (SingleScreen *w : one.screen()->windows())
        QCOMPARE(w->monitorNumber(), 1);
}

void tst_RealTimeMonitor::fullScreenAndEscape()
{
    FakeLiveBridge bridge;
    QWidget holder;
    // The holder owns the panel as its child and deletes it, so there is no delete here.
    auto *panel = new RealTimeMonitor(&holder);
    panel->setFullScreenHolder(&holder);
    holder.resize(800, 600);
    holder.show();
    panel->splitScreen(4);
    // Outside full screen Escape must leave the holder alone and must not start full screen
    // either.
    QTest::keyClick(panel, Qt::Key_Escape);
    QVERIFY(holder.isVisible());
    QVERIFY(!panel->screen()->isFullScreen());

    panel->ctrlBar()->fullScreenButton()->click();
    QVERIFY(panel->screen()->isFullScreen());
    QVERIFY(panel->ctrlBar()->isFullScreen());
    QVERIFY(!holder.isVisible());
    // The grid is visible while its holder is hidden, which is possible only because it has become
    // a window of its own for full screen.
    QVERIFY(panel->screen()->isVisible());
    panel->escScreeSlot();
    QVERIFY(!panel->screen()->isFullScreen());
    QVERIFY(!panel->ctrlBar()->isFullScreen());
    QVERIFY(holder.isVisible());
    QVERIFY(panel->screen()->isVisible());

    // With the bar locked the grid cannot bring the bar back in full screen.
    panel->monitorFullScreeSet();
    panel->setWindowBarEnabled(false);
    emit panel->screen()->showRealCtrlBar();
    QVERIFY(!panel->ctrlBar()->isVisible());
    panel->monitorFullScreeSet();
    QVERIFY(holder.isVisible());
}

void tst_RealTimeMonitor::ratioFollowsSelection()
{
    FakeLiveBridge bridge;
    RealTimeMonitor panel;
    panel.splitScreen(4);
    QSignalSpy ratio(panel.ctrlBar(), &RealCtrlBar::changeImgScal);
    showChannel(panel.windowAt(2), 7, 3, 2, SingleScreen::Playing);
    panel.windowAt(2)->setAspectText(QStringLiteral("16:09"));
    // The box takes over the ratio of the window asked about: window 2 plays with "16:09", which
    // is entry 2. Window 3 plays nothing, so the box goes back to entry 0 and is disabled.
    panel.setImageScal(2);
    QVERIFY(panel.ctrlBar()->ratioCombo()->isEnabled());
    QCOMPARE(panel.ctrlBar()->ratioCombo()->currentIndex(), 2);
    QCOMPARE(ratio.count(), 0); // showing is not choosing
    panel.setImageScal(3);
    QVERIFY(!panel.ctrlBar()->ratioCombo()->isEnabled());
    QCOMPARE(panel.ctrlBar()->ratioCombo()->currentIndex(), 0); // "01:01"
}

void tst_RealTimeMonitor::ratioBoxNotices()
{
    FakeLiveBridge bridge;
    RealTimeMonitor panel;
    panel.splitScreen(4);
    panel.setSelectedWnd(1);
    auto *n = new DEVICENOTICE;
    // Held until the Release at the end, so the same notice can be altered and sent again for each
    // answer.
    n->AddRef(); // the creator's reference
    n->code = LogicCode::StartRealPlay;
    n->result = 1;
    // param3 carries the window handle, by which the panel tells whether an answer concerns the
    // selected window.
    n->param3 = panel.windowHandle(1);
    bridge.answer(*n);
    QVERIFY(panel.ctrlBar()->ratioCombo()->isEnabled());
    // The same open answered with result 0 counts as failed and disables the box again.
    n->result = 0;
    bridge.answer(*n);
    QVERIFY(!panel.ctrlBar()->ratioCombo()->isEnabled());
    n->code = LogicCode::StopPlayback;
    bridge.answer(*n);
    QVERIFY(!panel.ctrlBar()->ratioCombo()->isEnabled());
    n->code = LogicCode::StopRealPlay;
    n->result = 1;
    // This stop names window 2 while window 1 is selected, so the box must stay as it was.
    n->param3 = panel.windowHandle(2);
    bridge.answer(*n);
    QVERIFY(!panel.ctrlBar()->ratioCombo()->isEnabled());
    n->Release();
}

void tst_RealTimeMonitor::pollingFromTheBar()
{
    FakeLiveBridge bridge;
    RealTimeMonitor panel;
    QSignalSpy polling(&panel, &RealTimeMonitor::pollingSignal);
    panel.ctrlBar()->pollingButton()->click();
    QCOMPARE(polling.count(), 1);
    QCOMPARE(polling.at(0).at(0).toBool(), true);
    // Not from the bar, grid hidden, no TV wall: nothing.
    panel.screen()->hide();
    panel.onSlotDealwithPollingSignalFunc(true);
    QCOMPARE(polling.count(), 1);
    panel.screen()->show();
    panel.onSlotDealwithPollingSignalFunc(false);
    QCOMPARE(polling.count(), 2);

    // A double click from the tree plays only into a shown grid.
    panel.splitScreen(4);
    panel.setSelectedWnd(1);
    PLAYDATA d;
    d.deviceId = 7;
    d.channel = 2;
    panel.screen()->hide();
    // The play data name no window, so the selected one is used. With the grid hidden no open
    // reaches the bridge.
    emit panel.play(d);
    QCOMPARE(bridge.starts.size(), 0);
    panel.screen()->show();
    emit panel.play(d);
    QCOMPARE(panel.selectedWindowIndex(), 2); // the next double click fills window 2
    panel.setPollingStatus(true);
    QVERIFY(panel.ctrlBar()->isPolling());
}

void tst_RealTimeMonitor::playbackForm()
{
    FakeLiveBridge bridge;
    RealTimeMonitor panel;
    panel.resize(900, 600);
    panel.show();
    panel.setPlaybackMode(true);
    panel.setPlaybackSource(1);
    QCOMPARE(panel.ctrlBar()->localFile(), 1);
    panel.showPlaybackControls(true, 1);
    QVERIFY(panel.progressSlider()->isVisible());
    panel.showPlaybackControls(false, 1);
    QVERIFY(!panel.progressSlider()->isVisible());
    // 3725 seconds are 1 x 3600 + 2 x 60 + 5, shown as 01:02:05.
    panel.setCurrentTimeText(3725);
    QCOMPARE(panel.progressSlider()->currentTimeText(), QStringLiteral("01:02:05"));
    panel.setPlaybackButtonState(false, true, false);
    QVERIFY(panel.ctrlBar()->playState().ownerState());
    QSignalSpy rate(&panel, &RealTimeMonitor::signalRateChanged);
    // Emitting the signal by hand shows that the panel passes it on to the bar. The label shows a
    // converted rate, not the raw 75.
    emit panel.signalRateChanged(75);
    QCOMPARE(panel.ctrlBar()->rateLabel()->text(), QStringLiteral("2"));
}

// The moc include below is needed because a class with Q_OBJECT is defined in a .cpp file; without
// it the class has no meta-object code and does not link.
QTEST_MAIN(tst_RealTimeMonitor)
#include "tst_RealTimeMonitor.moc"
