/*
 * Joins the video grid, control bar, progress slider and TV-wall page into one panel. Signals from
 * the bar and the grid are either handled here or passed on as the panel's own signals. The stack
 * shows the grid or the TV-wall page, and whether the grid is hidden tells play and polling
 * requests where to go. Full-screen and bar changes arrive as step lists from
 * FullScreenChoreography and are carried out in order by runSteps(). The TV-wall factory must be
 * set before setMonitorMode(1), and that mode must be set before the area can be switched.
 */
#include "RealTimeMonitor.h"

#include "CDevManager.h"
#include "CustomSplitWidget.h"
#include "LiveBridge.h"
#include "PanelRules.h"
#include "PanelViewStore.h"
#include "PlayControlSlider.h"
#include "PlayVideoWidget.h"
#include "RealCtrlBar.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "StoreCustomSplitStorage.h"
#include "ViewSaveBuilder.h"
#include "WidgetTools.h"
#include "AddViewWidget.h"
#include "LiveNoticeView.h"
#include "RecordNoticeView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

RealTimeMonitor::RealTimeMonitor(QWidget *parent)
    : VideoPanel(parent)
{
    resize(800, 600);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(0);
    m_stack = new QStackedWidget(this);
    m_screen = new RealTimeScreen(this);
    m_stack->addWidget(m_screen);
    m_stack->setCurrentWidget(m_screen);
    m_slider = new PlayControlSlider(this);
    m_slider->setRange(0, 100);
    m_slider->hide();
    m_bar = new RealCtrlBar(this);
    m_bar->setFixedHeight(40);
    // No window plays yet. setImageScal() and reciveDeviceNoticeSlot() enable the box later.
    m_bar->setImageRatioEnabled(false);
    // The TV wall's bind details live here once the TV-wall page exists.
    m_bindTable = new QWidget(this);
    // This empty widget holds the place below the bar, so that buildTvWallPage() can swap the real
    // table into the same layout position.
    m_bindTable->setFixedHeight(122);
    m_bindTable->hide();
    m_layout->addWidget(m_stack);
    m_layout->addWidget(m_slider);
    m_layout->addWidget(m_bar);
    m_layout->addWidget(m_bindTable);

    // The index is read once here, and applyImageRatio() later shows it in the bar's box.
    m_aspect = LiveBridge::instance()->aspect();

    connect(m_bar, &RealCtrlBar::signalCustomSplit, this, &RealTimeMonitor::onSlotCustomSplitScreenFunc);
    // The bar's split buttons go through resetSplitWnd() so that the selected window survives the
    // change where possible.
    connect(m_bar, &RealCtrlBar::splitScreenSignal, this, &RealTimeMonitor::resetSplitWnd);
    connect(m_screen, &RealTimeScreen::fullScreenSignal, this, &RealTimeMonitor::monitorFullScreeSet);
    connect(m_bar, &RealCtrlBar::fullScreenClicked, this, &RealTimeMonitor::monitorFullScreeSet);
    connect(m_screen, &RealTimeScreen::viewDropped, this, &RealTimeMonitor::viewDropped);
    connect(m_screen, &RealTimeScreen::escScreen, this, &RealTimeMonitor::escScreeSlot);
    connect(m_bar, &RealCtrlBar::addView, this, &RealTimeMonitor::addViewSlot);
    connect(m_screen, &RealTimeScreen::cancelBindSignal, this, &RealTimeMonitor::cancelBindSignal);
    connect(m_screen, &RealTimeScreen::dragPlaySignal, this, &RealTimeMonitor::dragPlaySignal);
    connect(m_screen, &RealTimeScreen::wasSelected, this, &RealTimeMonitor::wasSelected);
    connect(m_screen, &RealTimeScreen::isPlayingMsg, this, &RealTimeMonitor::isPlayingMsg);
    connect(m_screen, &RealTimeScreen::presetPointMsg, this, &RealTimeMonitor::presetPointMsg);
    connect(m_screen, &RealTimeScreen::closeWndVideo, this, &RealTimeMonitor::closeWndVideo);
    connect(m_screen, &RealTimeScreen::signalScreenNumChanged, this, &RealTimeMonitor::signalScreenNumChanged);
    // One selection feeds three receivers. Qt calls them in the order of connection, so the
    // panel's own wasSelected goes out before the bar and the ratio box are updated.
    connect(m_screen, &RealTimeScreen::wasSelected, m_bar, &RealCtrlBar::setSelectWnd);
    connect(m_screen, &RealTimeScreen::wasSelected, this, &RealTimeMonitor::setImageScal);
    connect(this, &RealTimeMonitor::play, this, &RealTimeMonitor::onSlotDoubleClickedTreeToPlayFunc);
    // The signal carries a map by reference for the slot to fill, so it works only as a direct
    // call within one thread; a queued connection could not return the answer.
    connect(this, &RealTimeMonitor::signalGetPlayState, this, &RealTimeMonitor::onSlotGetPlayState);
    connect(m_slider, &PlayControlSlider::sliderMoved, this, &RealTimeMonitor::progressSliderMoved);
    connect(m_bar, &RealCtrlBar::startPlayback, this, &RealTimeMonitor::startPlayback);
    connect(m_bar, &RealCtrlBar::stopPlayback, this, &RealTimeMonitor::stopPlayback);
    connect(m_bar, &RealCtrlBar::pausePlayback, this, &RealTimeMonitor::pausePlayback);
    connect(m_bar, &RealCtrlBar::playbackNormal, this, &RealTimeMonitor::playbackNormal);
    connect(m_bar, &RealCtrlBar::prevPlayback, this, &RealTimeMonitor::prevPlayback);
    connect(m_bar, &RealCtrlBar::backPlayback, this, &RealTimeMonitor::backPlayback);
    connect(m_bar, &RealCtrlBar::speedAdd, this, &RealTimeMonitor::speedAdd);
    connect(m_bar, &RealCtrlBar::speedSub, this, &RealTimeMonitor::speedSub);
    connect(m_bar, &RealCtrlBar::synchroPlayback, this, &RealTimeMonitor::synchroPlayback);
    connect(m_bar, &RealCtrlBar::stopAllPlayback, this, &RealTimeMonitor::stopAllPlayback);
    connect(this, &RealTimeMonitor::signalRateChanged, m_bar, &RealCtrlBar::onSlotRateChanged);
    connect(m_bar, &RealCtrlBar::changeImgScal, m_screen, &RealTimeScreen::changeImgScalSlot);
    connect(LiveBridge::instance(), &LiveBridge::answered, this, &RealTimeMonitor::reciveDeviceNoticeSlot);
    connect(this, &RealTimeMonitor::signalPvplay, m_screen, &RealTimeScreen::onSlotPlayAndRecord);
    connect(this, &RealTimeMonitor::rightKeyPlay, m_screen, &RealTimeScreen::rightKeyPlaySlot);
    connect(this, &RealTimeMonitor::showPTZ, m_screen, &RealTimeScreen::showPTZSlot);
    connect(this, &RealTimeMonitor::selectChannel, m_screen, &RealTimeScreen::selectChannelSlot);
    connect(m_bar, &RealCtrlBar::pollingClicked, this, &RealTimeMonitor::onSlotDealwithPollingSignalFunc);
    // When the grid changes polling by itself, the button is corrected first and the outside is
    // told after it.
    connect(m_screen, &RealTimeScreen::signalUpdatePollingStatus, m_bar, &RealCtrlBar::setPollingStatus);
    connect(m_screen, &RealTimeScreen::signalUpdatePollingStatus, this, &RealTimeMonitor::pollingSignal);
    connect(m_screen, &RealTimeScreen::showRealCtrlBar, this, &RealTimeMonitor::showRealCtrlBarSlot);
    connect(m_screen, &RealTimeScreen::hideRealCtrlBar, this, &RealTimeMonitor::hideRealCtrlBarSlot);
    connect(m_bar, &RealCtrlBar::signalAreaSwitch, this, &RealTimeMonitor::onSlotAreaSwitch);
}

RealTimeMonitor::~RealTimeMonitor()
{
    // The split window was created without a parent, so Qt will not delete it. It goes before the
    // storage because it was given a pointer to it. A storage supplied from outside is not deleted
    // here.
    delete m_customSplit;
    delete m_ownStorage;
}

// A number outside 1 to 64 answers the first window, while a number inside the range that no
// window carries answers null. So 0 and 65 both give the first window; callers that must not hit
// it by accident test the number beforehand.
SingleScreen *RealTimeMonitor::windowAt(int n) const
{
    const QList<SingleScreen *> &list = m_screen->windows();
    if (n < 1 || n > 64)
        return list.isEmpty() ? nullptr : list.first();
    for (SingleScreen *w : list) {
        if (w->index() == n)
            return w;
    }
    return nullptr;
}

VideoPanelWindow *RealTimeMonitor::videoWindow(int n) const
{
    return windowAt(n);
}

// Zero or less means the selected window. If the selection is itself 0, windowAt() falls back to
// the first window.
SingleScreen *RealTimeMonitor::windowAtOrSelected(int n) const
{
    return windowAt(n <= 0 ? m_screen->selectedIndex() : n);
}

int RealTimeMonitor::selectedWindowIndex() const
{
    return m_screen->selectedIndex();
}

int RealTimeMonitor::windowCount() const
{
    // The answer is 4 as long as no grid has been created.
    return m_screen ? m_screen->windowCount() : 4;
}

// A number outside the current split means the selected window: with 4 windows and window 2
// selected, asking for 9 gives the handle of window 2. The result is 0 when there is no such
// window.
int RealTimeMonitor::windowHandle(int n) const
{
    if (n < 1 || n > windowCount())
        n = m_screen->selectedIndex();
    // Without this test a selection of 0 would reach windowAt() and come back as the first window.
    SingleScreen *w = n >= 1 ? windowAt(n) : nullptr;
    return w ? w->videoHandle() : 0;
}

// Only as many list entries as the split shows are searched, so a handle held by a window beyond
// the split is not found. Zero is refused at once because it stands for no window or video.
SingleScreen *RealTimeMonitor::windowByHandle(int handle) const
{
    if (handle <= 0)
        return nullptr;
    const QList<SingleScreen *> &list = m_screen->windows();
    for (int i = 0; i < list.size() && i < windowCount(); ++i) {
        if (list.at(i)->videoHandle() == handle)
            return list.at(i);
    }
    return nullptr;
}

int RealTimeMonitor::windowIndexByHandle(int handle) const
{
    SingleScreen *w = windowByHandle(handle);
    return w ? w->index() : 0;
}

void RealTimeMonitor::closeAllVideo()
{
    m_screen->closeAllVideoSlot();
    // The selection goes back to window 1 after everything is closed.
    m_screen->selectWindow(1);
}

void RealTimeMonitor::splitScreen(int n)
{
    m_screen->applySplitCount(n);
}

// The selection is read first because applying the split may change it. Going from 16 to 4
// windows, a selected window 3 is selected again, but a selected window 9 no longer exists and the
// grid's own choice stands.
void RealTimeMonitor::resetSplitWnd(int n)
{
    const int selected = m_screen->selectedIndex();
    m_screen->applySplitCount(n);
    if (selected >= 1 && selected <= m_screen->windowCount())
        m_screen->selectWindow(selected);
}

// The index doubles as the split count when the grid is too small: selecting 9 in a split of 4
// asks for 9 windows first. An index below 1 is ignored.
void RealTimeMonitor::setSelectedWnd(int index)
{
    if (index < 1)
        return;
    if (m_screen->windowCount() < index)
        m_screen->applySplitCount(index);
    m_screen->selectWindow(index);
}

void RealTimeMonitor::playVedio(PLAYDATA data)
{
    m_screen->doubleClickPlaySlot(data);
}

void RealTimeMonitor::onSlotApplyCustomWndSplitFunc(WndSplit split)
{
    m_screen->onSlotApplyCustomWndSplitFunc(split);
}

void RealTimeMonitor::onSlotSetPlayRate(int rate)
{
    m_bar->onSlotRateChanged(rate);
}

void RealTimeMonitor::onSlotPauseScreenShot(int index, bool capture)
{
    // The test on the index keeps 0 from falling through to the first window.
    if (SingleScreen *w = index >= 1 ? windowAt(index) : nullptr)
        w->onSlotPauseScreenShot(capture);
}

// Only mode 1 gets a TV-wall page, and it is built once; setting mode 1 again keeps the existing
// one.
void RealTimeMonitor::setMonitorMode(int mode)
{
    m_mode = mode;
    m_screen->setMonitorMode(mode);
    if (mode == 1) {
        if (!m_tvWall)
            buildTvWallPage();
    } else {
        m_bar->removeVideoWallArea();
    }
}

// m_tvWall is set in both outcomes, but m_tvWallPage only for a page from the factory. Code that
// shows or hides the page tests the first; code that calls the page's own methods must test the
// second.
void RealTimeMonitor::buildTvWallPage()
{
    m_tvWallPage = m_tvWallFactory ? m_tvWallFactory(this) : nullptr;
    if (m_tvWallPage) {
        m_tvWall = m_tvWallPage;
        if (QWidget *table = m_tvWallPage->bindTable()) {
            // replaceWidget() hands back the old layout item, which the caller owns, and leaves
            // the old widget alive. Both therefore need their own delete.
            delete m_layout->replaceWidget(m_bindTable, table);
            delete m_bindTable;
            m_bindTable = table;
            m_bindTable->hide();
        }
        connect(m_tvWallPage, &TvWallPanelPage::signalBack, this, &RealTimeMonitor::returnToVideo);
        connect(m_tvWallPage, &TvWallPanelPage::pollingSignal, this,
                &RealTimeMonitor::onSlotDealwithPollingSignalFunc);
        // This must come after the swap above, since a connection made earlier would point at the
        // deleted placeholder.
        connect(m_tvWallPage, &TvWallPanelPage::signalSwitchDetail, m_bindTable, &QWidget::setVisible);
        m_tvWallPage->hide();
        return;
    }
    // Without the TV-wall module a plain page says so and leads back to the video.
    m_tvWall = new QWidget(this);
    auto *v = new QVBoxLayout(m_tvWall);
    auto *label = new QLabel(tr("Video-wall"), m_tvWall);
    label->setAlignment(Qt::AlignCenter);
    auto *back = new QPushButton(tr("Return"), m_tvWall);
    v->addWidget(label, 1);
    v->addWidget(back, 0, Qt::AlignHCenter);
    connect(back, &QPushButton::clicked, this, &RealTimeMonitor::returnToVideo);
    m_tvWall->hide();
}

void RealTimeMonitor::setMonitorNumber(int n)
{
    m_monitorNumber = n;
    m_screen->setMonitorNumber(n);
    for (SingleScreen *w : m_screen->windows())
        w->setMonitorNumber(n);
}

void RealTimeMonitor::setPlanEditMode()
{
    m_bar->setPlanEditMode();
    m_screen->setPlanEditMode(true);
}

void RealTimeMonitor::setPlaybackMode(bool on)
{
    if (on)
        m_bar->setPlaybackMode();
    m_screen->setPlaybackMode(on);
}

void RealTimeMonitor::setPlaybackSource(int source)
{
    // Only 1 means a local file; any other value gets the controls for device records.
    if (source == 1)
        m_bar->showLocalFileControls();
    else
        m_bar->showDeviceRecordControls();
}

void RealTimeMonitor::setPlaybackButtonState(bool playing, bool paused, bool stepping)
{
    m_bar->setPlaybackButtonState(playing, paused, stepping);
    m_bar->markOwnerState();
}

// The slider needs both values: show with withSlider at 0 brings up the buttons and hides the
// slider.
void RealTimeMonitor::showPlaybackControls(bool show, int withSlider)
{
    m_bar->setPlaybackControlsHidden(show ? 0 : 1);
    m_slider->setVisible(show && withSlider > 0);
}

void RealTimeMonitor::setProgressValue(int value)
{
    m_slider->setValue(value);
}

void RealTimeMonitor::setCurrentTimeText(int seconds)
{
    m_slider->setCurrentTimeText(PlayControlSlider::timeText(seconds));
}

void RealTimeMonitor::setTotalTimeText(int seconds)
{
    m_slider->setTotalTimeText(PlayControlSlider::timeText(seconds));
}

// Gives a window the record data of a replay without starting one here. An n of 0 is accepted and
// lands on the first window through windowAt(), with 0 stored as its index. A positive flag
// selects stream type 1, else 0.
void RealTimeMonitor::bindPlaybackWindow(int n, int device, int channel, int flag)
{
    if (n < 0 || n > windowCount())
        return;
    SingleScreen *w = windowAt(n);
    if (!w)
        return;
    PLAYDATA d;
    d.hwnd = 0;
    d.streamType = flag > 0 ? 1 : 0;
    d.channel = channel;
    d.deviceId = device;
    d.windowIndex = n;
    d.tvScreenId = 0;
    GroupChannelRecord rec;
    // The group is optional: without a device manager, or for a channel it does not know, groupId
    // keeps its default and the window is still bound.
    if (CDevManager *dm = CDevManager::existingInstance()) {
        if (dm->getChannel(device, channel, 1, &rec))
            d.groupId = rec.myGroup;
    }
    w->setPlayData(d);
    w->setReplaying(true);
}

// The index is compared directly and windowAt() is not used, so 0 does not turn into the first
// window here.
void RealTimeMonitor::setNoRecordHint(int n, int state, bool show)
{
    if (n < 0 || n > windowCount())
        return;
    for (SingleScreen *w : m_screen->windows()) {
        if (w->index() == n)
            w->showNoRecordCaption(state, show);
    }
}

void RealTimeMonitor::clearWindowBackgrounds()
{
    for (SingleScreen *w : m_screen->windows())
        w->setBackgroundImage(QString());
}

// One window still waiting to open is enough for false, even one outside the current split. A grid
// without windows counts as finished.
bool RealTimeMonitor::isOpeningFinished() const
{
    for (SingleScreen *w : m_screen->windows()) {
        if (w->videoState() == SingleScreen::OpenRequested)
            return false;
    }
    return true;
}

bool RealTimeMonitor::isTalkbackOpen() const
{
    return m_screen->isTalkbackOpen();
}

bool RealTimeMonitor::isTvWallPageVisible() const
{
    // isVisible() is also false when a parent is hidden, so a page inside a hidden panel does not
    // count.
    return m_tvWall && m_tvWall->isVisible();
}

void RealTimeMonitor::setWindowBarEnabled(bool on)
{
    // Either value sets the lock, which showRealCtrlBarSlot() passes on when the grid asks for the
    // bar.
    m_barLock = true;
    m_screen->setHoverBarEnabled(on);
}

void RealTimeMonitor::hideMenuAndControlBar()
{
    m_screen->setContextMenuEnabled(false);
    m_bar->hide();
}

// The whole map is kept so that showScreenBindings() can filter it later. Windows that are not in
// the map keep the list they had.
void RealTimeMonitor::setWindowBindings(const QMap<int, QList<PLAYDATA>> &map)
{
    m_bindings = map;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Keys are checked first because windowAt() would turn a bad key into the first window and
        // overwrite its list.
        SingleScreen *w = it.key() >= 1 && it.key() <= 64 ? windowAt(it.key()) : nullptr;
        if (!w)
            continue;
        w->clearBindList();
        w->setBindList(it.value());
    }
}

// Filters the stored map without changing it, so another screen can be shown next. If window 2 is
// bound to screens 5, 5 and 7, asking for 5 leaves it two entries; a window without a match gets
// an empty list.
void RealTimeMonitor::showScreenBindings(int tvScreenId)
{
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it) {
        SingleScreen *w = it.key() >= 1 && it.key() <= 64 ? windowAt(it.key()) : nullptr;
        if (!w)
            continue;
        QList<PLAYDATA> list;
        for (const PLAYDATA &d : it.value()) {
            if (d.tvScreenId == tvScreenId)
                list.append(d);
        }
        w->clearBindList();
        w->setBindList(list);
    }
}

int RealTimeMonitor::currentViewId() const
{
    return m_screen->currentViewId();
}

void RealTimeMonitor::setCurrentViewId(int id)
{
    m_screen->setCurrentViewId(id);
}

bool RealTimeMonitor::isViewRunning() const
{
    return m_screen->isViewRunning();
}

void RealTimeMonitor::setViewRunning(bool running)
{
    m_screen->setViewRunning(running);
}

void RealTimeMonitor::setCurrentSelectPlanviewId(int id)
{
    // The id is kept even without a TV-wall page, because tvWallPollingView() reads it when
    // polling starts.
    m_selectedViewId = id;
    if (m_tvWallPage)
        m_tvWallPage->setCurrentSelectPlanviewId(id);
}

void RealTimeMonitor::dropTextAt(const QString &text, const QPoint &globalPos)
{
    m_screen->playDragTextAt(text, globalPos);
}

void RealTimeMonitor::applyImageRatio()
{
    // Modes outside 1 to 4 leave the grid's picture alone, but the bar's box is set in every mode.
    if (m_mode >= 1 && m_mode <= 4)
        m_screen->applyImageRatio();
    m_bar->setImageRatioIndex(m_aspect);
}

void RealTimeMonitor::setPollingStatus(bool on)
{
    m_bar->setPollingStatus(on);
}

int RealTimeMonitor::customSplitId() const
{
    return m_screen->getCustomSplitId();
}

void RealTimeMonitor::clearBindLists()
{
    for (SingleScreen *w : m_screen->windows())
        w->clearBindList();
}

// Entries are keyed by window number, not list position, and only windows in the current split are
// taken. Keys already in the map are overwritten and others are left there.
void RealTimeMonitor::collectBindings(QMap<int, QList<PLAYDATA>> &out) const
{
    const QList<SingleScreen *> &list = m_screen->windows();
    for (int i = 0; i < list.size() && i < windowCount(); ++i) {
        QList<PLAYDATA> binds;
        list.at(i)->bindList(binds);
        out[list.at(i)->index()] = binds;
    }
}

// The route depends on sender(), which is set only while a signal is being delivered. Called
// directly, this slot would recognise neither the bar nor the TV-wall page.
void RealTimeMonitor::onSlotDealwithPollingSignalFunc(bool on)
{
    QObject *s = sender();
    // isHidden() tells whether a widget itself was hidden, so the route does not change because
    // the whole panel is out of sight.
    const PanelRules::PollingRoute route = PanelRules::pollingRoute(
        s == m_bar, !m_screen->isHidden(), m_tvWall != nullptr, m_tvWall && s == m_tvWall,
        !m_tvWall || m_tvWall->isHidden());
    // Polling of the grid is only announced for others to act on, while TV-wall polling is handed
    // to the page. Any other route does nothing.
    if (route == PanelRules::PollingGrid)
        emit pollingSignal(on);
    else if (route == PanelRules::PollingTvWall && m_tvWallPage)
        m_tvWallPage->setViewPolling(tvWallPollingView(on), on);
}

PlanViewDBInfo RealTimeMonitor::tvWallPollingView(bool start) const
{
    // Stopping always goes without a view; starting takes the view selected
    // in the view list, when there is one.
    PlanViewDBInfo view;
    if (start && m_selectedViewId > 0)
        LiveBridge::instance()->planView(m_selectedViewId, &view);
    return view;
}

// Only asks for the name; the saving happens in addNewPlanViewSlot() once the dialog sends it. The
// dialog is application modal, so the user cannot change the panel in the meantime.
void RealTimeMonitor::addViewSlot()
{
    PanelViewStore *store = m_store ? m_store : PanelViewStore::defaultStore();
    auto *dlg = new AddViewWidget;
    dlg->setWindowModality(Qt::ApplicationModal);
    connect(dlg, &AddViewWidget::addNewPlanViewSignal, this, &RealTimeMonitor::addNewPlanViewSlot);
    dlg->setViewName(ViewSaveBuilder::proposedName(tr("View Plan_"), store->maxViewId()));
    dlg->focusName(windowCount());
    // Over the page it saves, not wherever the window system puts a new window.
    WidgetTools::MoveOnScreen(dlg, mapToGlobal(rect().center()) - dlg->rect().center(), this);
    dlg->show();
}

// Takes a snapshot of all windows, checks the name, then saves. A refused name or a failed save
// ends with a message, and the success signal is not sent.
void RealTimeMonitor::addNewPlanViewSlot(const QString &name)
{
    PanelViewStore *store = m_store ? m_store : PanelViewStore::defaultStore();
    QList<ViewSaveBuilder::WindowEntry> entries;
    for (SingleScreen *w : m_screen->windows()) {
        ViewSaveBuilder::WindowEntry e;
        e.index = w->index();
        e.playing = w->isPlaying();
        e.data = w->playData();
        entries.append(e);
    }
    const int count = windowCount();
    // An empty name skips the store lookup and is left to checkName() to judge.
    const ViewSaveBuilder::NameCheck check = ViewSaveBuilder::checkName(
        name, !name.isEmpty() && store->nameExists(name), ViewSaveBuilder::anyPlaying(entries, count));
    if (check != ViewSaveBuilder::NameOk) {
        LiveBridge::instance()->showMessage(tr(ViewSaveBuilder::refusalText(check)), LiveBridge::Ok);
        return;
    }
    // The new id is one above the highest, so 7 leads to 8. It is worked out once because the view
    // and its bindings must carry the same id.
    const int viewId = store->maxViewId() + 1;
    const PlanViewDBInfo view = ViewSaveBuilder::buildView(name, viewId, count, customSplitId());
    if (!store->saveView(view, ViewSaveBuilder::buildBindings(viewId, entries, count))) {
        LiveBridge::instance()->showMessage(tr("The view could not be saved."), LiveBridge::Ok);
        return;
    }
    // The signal belongs to the grid and is emitted for it here, only after the store has accepted
    // the view.
    emit m_screen->addNewViewSuccessSignal(viewId);
}

// Creates a storage only when none was supplied, and notes it in m_ownStorage so that the
// destructor deletes that one alone.
CustomSplitStorage *RealTimeMonitor::splitStorage()
{
    if (!m_splitStorage) {
        m_ownStorage = new StoreCustomSplitStorage;
        m_splitStorage = m_ownStorage;
    }
    return m_splitStorage;
}

void RealTimeMonitor::applyCustomSplit(int customSplitId)
{
    const std::optional<WndSplit> split = splitStorage()->loadSplit(customSplitId);
    // An id that cannot be loaded applies a default WndSplit; the request is not dropped.
    onSlotApplyCustomWndSplitFunc(split ? *split : WndSplit());
}

void RealTimeMonitor::onSlotCustomSplitScreenFunc()
{
    // The window is built on first use and then reused. Its storage must stay alive as long as it
    // does.
    if (!m_customSplit) {
        m_customSplit = new CustomSplitWidget(splitStorage());
        m_customSplit->setFixedSize(580, 420);
        connect(m_customSplit, &CustomSplitWidget::signalApplyWndSplit, this,
                &RealTimeMonitor::onSlotApplyCustomWndSplitFunc);
    }
    m_customSplit->show();
    m_customSplit->raise();
}

// A fixed holder wins over the resolver, and the resolver over the search. The search starts at
// the parent and climbs three more levels, to the fourth ancestor, and gives null if the chain is
// shorter.
QWidget *RealTimeMonitor::holder() const
{
    if (m_holder)
        return m_holder;
    if (m_holderResolver)
        return m_holderResolver();
    QWidget *w = parentWidget();
    for (int i = 1; i < 4 && w; ++i)
        w = w->parentWidget();
    return w;
}

// The order of the steps belongs to FullScreenChoreography; this only carries them out, so a new
// step needs a case here. Hiding or showing the holder is skipped when there is none.
void RealTimeMonitor::runSteps(const QList<FullScreenChoreography::Step> &steps)
{
    using FS = FullScreenChoreography;
    for (FS::Step s : steps) {
        switch (s) {
        case FS::HideHolder:
            if (QWidget *h = holder())
                h->hide();
            break;
        case FS::ShowHolder:
            if (QWidget *h = holder())
                h->show();
            break;
        case FS::TakeGridOutOfStack:
            // removeWidget() leaves the grid a child of the stack, so it also needs a new parent.
            // setParent() hides a widget, so the grid has to be shown again afterwards.
            m_stack->removeWidget(m_screen);
            m_screen->setParent(this);
            break;
        case FS::PutGridIntoStack:
            // The test avoids inserting the grid twice. Inserting makes it a child of the stack
            // again, which undoes the step that took it out.
            if (m_stack->indexOf(m_screen) < 0)
                m_stack->insertWidget(0, m_screen);
            m_stack->setCurrentWidget(m_screen);
            break;
        case FS::GridEnterFullScreen:
            m_screen->enterFullScreen();
            // Esc must reach the full-screen grid even where no window
            // manager hands the new window the focus.
            m_screen->activateWindow();
            break;
        case FS::GridLeaveFullScreen: m_screen->leaveFullScreen(); break;
        case FS::BarEnterFullScreen: m_bar->enterFullScreen(); break;
        case FS::BarLeaveFullScreen: m_bar->leaveFullScreen(); break;
        case FS::GridReleaseKeyboard: m_screen->releaseKeyboard(); break;
        // A grab sends all key input of the application to the grid until the release step, so the
        // two must stay balanced.
        case FS::GridGrabKeyboard: m_screen->grabKeyboard(); break;
        case FS::ShowBar: m_bar->show(); break;
        case FS::HideBar: m_bar->hide(); break;
        }
    }
}

void RealTimeMonitor::monitorFullScreeSet()
{
    // The grid alone holds the full-screen state; the same slot serves the bar's button and the
    // grid's own request, for entering and leaving.
    runSteps(FullScreenChoreography::toggle(m_screen->isFullScreen()));
}

void RealTimeMonitor::escScreeSlot()
{
    runSteps(FullScreenChoreography::leave(m_screen->isFullScreen()));
}

void RealTimeMonitor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape is used up here whether or not the grid is in full screen; other keys take the
        // normal path.
        escScreeSlot();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RealTimeMonitor::showRealCtrlBarSlot()
{
    runSteps(FullScreenChoreography::showBar(m_barLock, m_bar->isVisible()));
}

void RealTimeMonitor::hideRealCtrlBarSlot()
{
    runSteps(FullScreenChoreography::hideBar(m_bar->isVisible()));
}

void RealTimeMonitor::setImageScal(int index)
{
    SingleScreen *w = windowAtOrSelected(index);
    // A number above 64 comes back as the first window, so the index is compared again: 65 finds
    // window 1 and stops here. An index of 0 means the selected window and passes.
    if (!w || (index > 0 && w->index() != index))
        return;
    m_bar->setImageRatioEnabled(w->isPlaying());
    const int current = m_bar->ratioCombo()->currentIndex();
    const int entry = PanelRules::ratioEntry(w->aspectText(), current);
    if (entry != current) {
        // Showing the window's ratio must not re-apply it to the window.
        const QSignalBlocker block(m_bar->ratioCombo());
        m_bar->ratioCombo()->setCurrentIndex(entry);
    }
}

// The window states are copied into plain records so that PanelRules can work without widgets; the
// result goes back through the map.
void RealTimeMonitor::onSlotGetPlayState(int device, int channel, QMap<int, E_CHANNEL_STATE> &map)
{
    QList<PanelRules::WindowState> states;
    for (SingleScreen *w : m_screen->windows()) {
        PanelRules::WindowState s;
        s.videoState = w->videoState();
        s.data = w->playData();
        s.recording = w->isRecording();
        s.talkback = w->isTalkback();
        s.playing = w->isPlaying();
        states.append(s);
    }
    PanelRules::channelStates(states, device, channel, map);
}

// With the plain TV-wall page in place there is no m_tvWallPage, and the request is dropped.
void RealTimeMonitor::onSlotDoubleClickedTreeToPlayFunc(PLAYDATA data)
{
    // The grid is hidden only while the TV-wall page stands in its place.
    if (!m_screen->isHidden())
        playVedio(data);
    else if (m_tvWallPage && m_tvWallPage->isVisible())
        m_tvWallPage->playOnSelectedWindow(data.deviceId, data.channel);
}

void RealTimeMonitor::reciveDeviceNoticeSlot(const NoticeView &view)
{
    const int selected = windowHandle(m_screen->selectedIndex());
    // Live and replay answers both name the window by its handle.
    const int handle = LogicCode::familyOf(view.code()) == LogicCode::RecordFamily
                           ? view.as<RecordNoticeView>().playHandle()
                           : view.as<LiveNoticeView>().windowHandle();
    const int change = PanelRules::ratioBoxAfterNotice(view.code(), view.result(), handle, selected);
    // A negative change leaves the box alone, 1 enables it and other values disable it. The test
    // on the selected handle keeps notices from acting when the selected window has no video.
    if (change >= 0 && selected > 0)
        m_bar->setImageRatioEnabled(change == 1);
}

// The grid must be in the stack before it can be made current. The explicit show() undoes the
// hide() from the switch to the TV wall.
void RealTimeMonitor::showGridPage()
{
    if (m_stack->indexOf(m_screen) < 0)
        m_stack->insertWidget(0, m_screen);
    m_stack->setCurrentWidget(m_screen);
    m_screen->show();
}

// Full screen is left first so that the grid is back in the stack before pages are exchanged.
// Switching to area 1 needs mode 1 and a built page; otherwise the grid stays.
void RealTimeMonitor::onSlotAreaSwitch(int area)
{
    if (area != 0 && area != 1)
        return;
    if (m_screen->isFullScreen())
        escScreeSlot();
    if (area == 1) {
        if (m_mode != 1 || !m_tvWall)
            return;
        m_bar->hide();
        if (m_stack->indexOf(m_tvWall) < 0)
            m_stack->addWidget(m_tvWall);
        // The TV wall becomes current before the grid is taken out, so the stack does not pass
        // through an empty state.
        m_stack->setCurrentWidget(m_tvWall);
        m_tvWall->show();
        m_stack->removeWidget(m_screen);
        // Play and polling requests test the grid with isHidden(), so this hide() is what sends
        // them to the TV-wall page.
        m_screen->hide();
        // Refreshing and activating exist only on a page from the factory; the plain page is just
        // shown.
        if (m_tvWallPage) {
            m_tvWallPage->onSlotRefreshTvWallStatusFunc();
            m_tvWallPage->setPageActive(1);
        }
    } else {
        showGridPage();
        if (m_tvWall) {
            m_stack->removeWidget(m_tvWall);
            m_tvWall->hide();
        }
        if (m_tvWallPage)
            m_tvWallPage->setPageActive(0);
    }
}

// Shows the bar as well, because the switch to the TV wall hid it. It also works when no TV-wall
// page was built.
void RealTimeMonitor::returnToVideo()
{
    if (m_tvWall) {
        m_stack->removeWidget(m_tvWall);
        m_tvWall->hide();
    }
    showGridPage();
    m_bar->show();
}
