/*
 * Runs the grid of SingleScreen video windows: makes them on demand, places them in a fixed or
 * custom split, and opens, closes, selects, maximises and swaps them. m_windows keeps the windows
 * made so far, m_windowCount is how many the current split uses, and a window's place in the list
 * is its index minus one. Opening and closing go through playOnWindow and closeWindowVideo into
 * the LiveVideoFlow; the answers come back later in onSlotReciveDeviceNoticeFunc, matched by video
 * handle. m_hoverIndex (the window last entered) and m_selectedIndex are separate and often
 * differ, so each action must pick the right one. Bar and menu actions are handed on to
 * WindowActionController.
 */
#include "RealTimeScreen.h"

#include "CDevManager.h"
#include "DeviceGroupRecord.h"
#include "DragPayload.h"
#include "GroupDropPlan.h"
#include "LiveBridge.h"
#include "LiveVideoFlow.h"
#include "OpenStreamRule.h"
#include "SingleScreenLiveAdapter.h"
#include "LiveMetaTypes.h"
#include "PlayVideoWidget.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "SplitLayout.h"
#include "StreamRule.h"
#include "VolumeSlider.h"
#include "WindowActionController.h"
#include "LiveMenus.h"
#include "AlarmNoticeView.h"
#include "LiveNoticeView.h"
#include "RecordNoticeView.h"
#include "TalkNoticeView.h"

#include <QCursor>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {
QString buttonStyle(const QString &picture)
{
    // Without the skin's pictures the buttons stay plain.
    if (!QFile::exists(picture))
        return QString();
    // The single arg() call fills all three %1 markers, since Qt replaces every occurrence of the
    // lowest-numbered marker at once.
    return QStringLiteral("QPushButton{border-image:none;background-image:url(%1);"
                          "background-repeat:no-repeat;border:none;}"
                          "QPushButton:hover{background-image:url(%1);}"
                          "QPushButton:pressed{background-image:url(%1);}")
        .arg(picture);
}

QScreen *screenUnderCursor()
{
    // screenAt gives null when the pointer lies on no screen, for instance in a gap between
    // monitors of different heights; the primary screen then stands in.
    QScreen *s = QGuiApplication::screenAt(QCursor::pos());
    return s ? s : QGuiApplication::primaryScreen();
}
}

RealTimeScreen::RealTimeScreen(QWidget *parent) : QWidget(parent)
{
    LiveMetaTypes::registerAll();
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);

    m_fluxLabel = new QLabel(this);
    m_fluxLabel->setObjectName(QStringLiteral("m_fluxInfo_label"));
    m_fluxLabel->setFixedSize(185, 20);
    m_fluxLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    m_fluxLabel->setFont(font);
    m_fluxLabel->setStyleSheet(QStringLiteral("QLabel#m_fluxInfo_label{border-style:hidden;color:white;}"));
    m_fluxLabel->hide();

    // The controller is given the flux label, so the label is made first. The bar, the slider and
    // the menus connected below all come from the controller, so it must exist before any of these
    // connects.
    m_actions = new WindowActionController(this, m_fluxLabel);
    SingleCtrlBar *bar = m_actions->bar();
    connect(bar, &SingleCtrlBar::cloudTerraceSignal, this, &RealTimeScreen::cloudTerraceSlot);
    connect(bar, &SingleCtrlBar::recordSignal, this,
            QOverload<bool, int>::of(&RealTimeScreen::recordSlot));
    connect(bar, &SingleCtrlBar::screenShort, this, &RealTimeScreen::screenShortSlot);
    connect(bar, &SingleCtrlBar::playbackSignal, this,
            QOverload<bool, int>::of(&RealTimeScreen::playbackSlot));
    connect(bar, &SingleCtrlBar::magnifySignal, this, &RealTimeScreen::magnifySlot);
    connect(bar, &SingleCtrlBar::talkBackSignal, this, &RealTimeScreen::talkBackSlot);
    connect(bar, &SingleCtrlBar::volumeCtrlSignal, this, &RealTimeScreen::volumeCtrlSlot);
    connect(m_actions->slider(), &QSlider::valueChanged, this, &RealTimeScreen::sliderChangedSlot);

    // Several entries end in slots that also have a bar version with arguments, which is why
    // QOverload picks the form without arguments here and the bool, int form for the bar above.
    LiveMenus *menus = m_actions->menus();
    using E = LiveMenuModel::Entry;
    connect(menus->action(E::StopAll), &QAction::triggered, this, &RealTimeScreen::closeAllVideoSlot);
    connect(menus->action(E::StopCurrent), &QAction::triggered, this, &RealTimeScreen::stopCurVideoSlot);
    connect(menus->action(E::SwitchStream), &QAction::triggered, this, &RealTimeScreen::switchStreamSlot);
    connect(menus->action(E::Capture), &QAction::triggered, this, &RealTimeScreen::captureSlot);
    connect(menus->action(E::Record), &QAction::triggered, this, QOverload<>::of(&RealTimeScreen::recordSlot));
    connect(menus->action(E::InstantReplay), &QAction::triggered, this,
            QOverload<>::of(&RealTimeScreen::playbackSlot));
    connect(menus->action(E::Ptz), &QAction::triggered, this, &RealTimeScreen::cloudSlot);
    connect(menus->action(E::Zoom), &QAction::triggered, this, &RealTimeScreen::ditigalSlot);
    connect(menus->action(E::Talkback), &QAction::triggered, this, &RealTimeScreen::talkbackSlot);
    connect(menus->action(E::FullScreen), &QAction::triggered, this, &RealTimeScreen::fullScreenSlot);
    using B = LiveMenuModel::BindEntry;
    // The binding menu shares its stop and stream slots with the live menu; only the two cancel
    // entries lead to slots of their own.
    connect(menus->bindAction(B::BindStopCurrent), &QAction::triggered, this, &RealTimeScreen::stopCurVideoSlot);
    connect(menus->bindAction(B::BindStopAll), &QAction::triggered, this, &RealTimeScreen::closeAllVideoSlot);
    connect(menus->bindAction(B::BindCancel), &QAction::triggered, this, &RealTimeScreen::cancelCurWndBind);
    connect(menus->bindAction(B::BindCancelAll), &QAction::triggered, this, &RealTimeScreen::cancelAllWndBin);
    connect(menus->bindAction(B::BindChangeStream), &QAction::triggered, this,
            &RealTimeScreen::switchStreamSlot);
    // Emitted by mouseReleaseEvent for the right button; the menu opens from there.
    connect(this, &QWidget::customContextMenuRequested, this, &RealTimeScreen::customContextMenuRequestedSlot);

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("single_closeBt"));
    m_closeButton->setFixedSize(25, 20);
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setStyleSheet(buttonStyle(QStringLiteral(":/singleScreen/close")));
    m_closeButton->hide();
    // Acts on the hovered window, which need not be the selected one. A live window is closed
    // here. In playback mode the grid only announces the window's index and then its handle, and
    // whoever listens to closeWndVideo does the closing.
    connect(m_closeButton, &QPushButton::clicked, this, [this]() {
        hideCloseAndMaxButtonSlot();
        if (!isPlaybackMode()) {
            closeWindowVideo(m_hoverIndex, false);
        } else if (SingleScreen *w = windowAt(m_hoverIndex)) {
            emit wasSelected(m_hoverIndex);
            emit closeWndVideo(w->videoHandle());
        }
    });

    m_maxButton = new QPushButton(this);
    m_maxButton->setFixedSize(25, 20);
    m_maxButton->setToolTip(tr("Max"));
    m_maxButton->setStyleSheet(buttonStyle(QStringLiteral(":/singleScreen/max")));
    m_maxButton->hide();
    connect(m_maxButton, &QPushButton::clicked, this, &RealTimeScreen::showSingleMaxBnSlot);

    // Without tracking Qt sends move events only while a button is held, and mouseMoveEvent could
    // not show or hide the control bar in full screen as the pointer moves.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    resize(780, 570);
    // Read once, here. ensureWindowCount gives this value to each live window it makes, and
    // applyImageRatio puts it back on the existing ones.
    m_aspect = LiveBridge::instance()->aspect();
    connect(LiveBridge::instance(), &LiveBridge::answered, this, &RealTimeScreen::onSlotReciveDeviceNoticeFunc);
}

RealTimeScreen::~RealTimeScreen()
{
    // The flow goes first because its window callback reads m_windows and m_adapters, which are
    // emptied below.
    delete m_flow;
    m_flow = nullptr;
    // A window deleted while the pointer rests on the grid makes Qt send an
    // enter event to the window now under the pointer: the grid stops hearing
    // its windows before the first goes, and its list never names a deleted one.
    for (SingleScreen *w : qAsConst(m_windows))
        disconnect(w, nullptr, this, nullptr);
    m_adapters.clear();
    while (!m_windows.isEmpty())
        delete m_windows.takeLast();
    // Sends the releases of direction buttons still held.
    delete m_actions;
    m_actions = nullptr;
}

// Hands out the one LiveVideoFlow, made on first use. The view, plan-edit and monitor-mode flags
// are copied into it on every call, so code here must reach the flow through this method and not
// through m_flow, or it would work with old flags.
LiveVideoFlow *RealTimeScreen::flow()
{
    if (!m_flow) {
        // The flow asks for the windows each time it needs them, so windows added later are seen
        // without telling it. The list covers all windows made, including those the current split
        // hides.
        m_flow = new LiveVideoFlow(nullptr, [this] {
            QList<ILiveFlowWindow *> list;
            for (SingleScreen *w : qAsConst(m_windows))
                list.append(m_adapters.value(w));
            return list;
        });
    }
    m_flow->setViewRunning(m_viewRunning);
    m_flow->setPlanEdit(m_planEdit);
    m_flow->setMonitorMode(m_monitorMode);
    return m_flow;
}

// Null for a window that has no adapter, because value() returns a default for an unknown key.
SingleScreenLiveAdapter *RealTimeScreen::adapterOf(SingleScreen *w) const
{
    return m_adapters.value(w);
}

// Maps the aspect setting 0 to 3 to a ratio and its label; any other value leaves the window as it
// was. The labels keep two digits on each side, the same form changeImgScalSlot parses.
void RealTimeScreen::applyAspectTo(SingleScreen *w, int aspect)
{
    switch (aspect) {
    case 0: w->applyAspect(1, 1); w->setAspectText(QStringLiteral("01:01")); break;
    case 1: w->applyAspect(0, 0); w->setAspectText(QStringLiteral("00:00")); break;
    case 2: w->applyAspect(16, 9); w->setAspectText(QStringLiteral("16:09")); break;
    case 3: w->applyAspect(4, 3); w->setAspectText(QStringLiteral("04:03")); break;
    default: break;
    }
}

// Sets the split's window count and makes the windows still lacking. The list only grows: going
// from 9 to 4 sets m_windowCount to 4 and keeps nine windows, and the layout code hides the other
// five. Going from 4 to 9 makes windows with the indexes 5 to 9.
void RealTimeScreen::ensureWindowCount(int n)
{
    n = qBound(0, n, int(SplitLayout::MaxWindows));
    m_windowCount = n;
    while (m_windows.size() < n) {
        auto *w = new SingleScreen(this);
        w->setMonitorNumber(m_monitorNumber);
        // The window is not in the list yet, so size() + 1 is its index from one. This keeps the
        // rule that m_windows.at(k) has index k + 1.
        w->setIndex(m_windows.size() + 1);
        w->hide();
        // Windows made after a mode change must start in that mode: playback windows get no ratio
        // here, plan-edit windows get the fixed 1:1 setting, and live ones get the current aspect
        // setting.
        if (m_playbackMode) {
            w->setPlaybackWindow(1);
        } else if (m_planEdit) {
            w->applyAspect(1, 1);
            w->setAspectText(QStringLiteral("01:01"));
        } else {
            applyAspectTo(w, m_aspect);
        }
        connect(w, &SingleScreen::wasSelected, this, &RealTimeScreen::wasSelectSlot);
        connect(w, &SingleScreen::singleScreenDoubleClicked, this, &RealTimeScreen::showSingleMaxSlot);
        connect(w, &SingleScreen::mouseEnterSignal, this, &RealTimeScreen::BindScreenCtrlBar);
        connect(w, &SingleScreen::showCloseAndMaxButtonSignal, this,
                &RealTimeScreen::showCloseAndMaxButtonSlot);
        connect(w, &SingleScreen::hideCloseAndMaxButtonSignal, this,
                &RealTimeScreen::hideCloseAndMaxButtonSlot);
        connect(w, &SingleScreen::presetPointMsg, this, &RealTimeScreen::presetPointMsg);
        connect(w, &SingleScreen::isPlayingMsg, this, &RealTimeScreen::isPlayingMsg);
        connect(w, &SingleScreen::playdataSignal, this, &RealTimeScreen::onSlotPlaydata);
        connect(w, &SingleScreen::playGroupVideo, this, &RealTimeScreen::dragGroupPlaySlot);
        connect(w, &SingleScreen::closePlaybackSignal, this, &RealTimeScreen::closePlaybackTimeSlot);
        connect(w, &SingleScreen::showSingleCtrlBar, this, &RealTimeScreen::showBarSet);
        connect(w, &SingleScreen::hideSingleCtrlBar, this, &RealTimeScreen::hideBarSet);
        connect(w, &SingleScreen::signalShowFlux, this, &RealTimeScreen::onSlotShowFlux);
        // Only the view text is passed on; the window's number is dropped, as a view concerns the
        // grid as a whole.
        connect(w, &SingleScreen::signalDragPlayPlanView, this,
                [this](int, const QString &viewText) { emit viewDropped(viewText); });
        // A window that reports no data is closed like any other, so the buttons, the flux label
        // and the PTZ tab follow.
        connect(w, &SingleScreen::noDataTimeout, this, [this](int index) { closeWindowVideo(index, false); });
        connect(w, &SingleScreen::liveReopening, this, [this, w](const PLAYDATA &data) { afterReopen(w, data); });
        // The adapter is stored before the window joins m_windows, because the flow's callback
        // looks up an adapter for each window in the list and would otherwise hand out a null.
        m_adapters.insert(w, new SingleScreenLiveAdapter(w));
        m_windows.append(w);
        LiveBridge::instance()->addLiveWindow(m_monitorNumber, w);
    }
}

// The strict lookup: an index outside 1 to MaxWindows gives null, where windowAt would fall back
// to the first window. Use this one when acting on the wrong window would do harm, such as closing
// or playing.
SingleScreen *RealTimeScreen::windowWithIndex(int n) const
{
    return (n >= 1 && n <= SplitLayout::MaxWindows) ? windowAt(n) : nullptr;
}

// The lenient lookup. A number out of range, 0 included, gives the first window, or null when none
// exist. A number in range whose window has not been made gives null, so callers still have to
// check.
SingleScreen *RealTimeScreen::windowAt(int n) const
{
    if (n <= 0 || n > SplitLayout::MaxWindows)
        return m_windows.isEmpty() ? nullptr : m_windows.first();
    // Searches by the window's own index and covers every window made, so it can return one that
    // the current split hides.
    for (SingleScreen *w : m_windows) {
        if (w->index() == n)
            return w;
    }
    return nullptr;
}

// A number outside the current split means the selected window, and with nothing selected (index
// 0) windowAt falls back to the first. 0 is returned only when no window is found or the window's
// own handle is 0.
int RealTimeScreen::windowHandle(int n) const
{
    SingleScreen *w = (n >= 1 && n <= m_windowCount) ? windowAt(n) : windowAt(m_selectedIndex);
    return w ? w->videoHandle() : 0;
}

// Switches to a fixed split. The number asked for is turned by splitCountFor into a count the
// layout supports, and that count decides how many windows are made and placed. Numbers outside 1
// to MaxWindows are ignored.
void RealTimeScreen::applySplitCount(int n)
{
    if (n < 1 || n > SplitLayout::MaxWindows)
        return;
    // A maximised window is restored first, through the same toggle the user works, so that its
    // stream, its flag and the button's picture are back to normal before the new split is laid
    // out.
    for (int i = 0; i < m_windowCount && i < m_windows.size(); ++i) {
        if (m_windows.at(i)->isMaximised())
            showSingleMaxSlot(m_windows.at(i)->index());
    }
    if (n == m_windowCount)
        return;
    const int c = SplitLayout::splitCountFor(n);
    ensureWindowCount(c);
    // Must be cleared before the layout: relayout chooses between the fixed and the custom split
    // by this flag, on every later restore, swap or full-screen change.
    m_customActive = false;
    m_customSplit = WndSplit();
    layoutSplitWindows();
    emit signalScreenNumChanged(n);
}

// Deletes the layout items only. The windows are children of the grid, not of the layout, so they
// live on and can be placed again.
void RealTimeScreen::clearLayout()
{
    while (QLayoutItem *item = m_grid->takeAt(0))
        delete item;
}

// Places the first m_windowCount windows in the fixed cells, in list order. If the count does not
// fit the windows made, or no cells come back for it, the present layout stays untouched.
void RealTimeScreen::layoutSplitWindows()
{
    if (m_windowCount < 1 || m_windowCount > SplitLayout::MaxWindows
        || m_windowCount > m_windows.size() || m_windows.isEmpty())
        return;
    const QVector<GridPlacement> cells = SplitLayout::fixedPlacements(m_windowCount);
    if (cells.isEmpty())
        return;
    // All windows are hidden, not just those of the split, because a larger split before this one
    // may have left more of them showing.
    for (SingleScreen *w : m_windows)
        w->hide();
    clearLayout();
    for (int k = 0; k < cells.size(); ++k) {
        const GridPlacement &p = cells.at(k);
        m_grid->addWidget(m_windows.at(k), p.row, p.col, p.rowSpan, p.colSpan);
    }
    for (int k = 0; k < m_windowCount; ++k)
        m_windows.at(k)->show();
    correctSelection();
}

// Keeps the selection on a window that can be seen. After a change of layout the selected window
// may be hidden; selectionAfterLayout then returns something other than 0 and the first window
// takes over, with wasSelected telling the listeners. A result of 0 means the selection stands.
void RealTimeScreen::correctSelection()
{
    if (m_windows.isEmpty())
        return;
    SingleScreen *selected = windowAt(m_selectedIndex);
    const bool visible = selected && !selected->isHidden();
    SingleScreen *head = m_windows.first();
    const int next = SplitLayout::selectionAfterLayout(m_selectedIndex, visible, head->index(),
                                                       m_windowCount);
    if (next == 0)
        return;
    if (selected)
        selected->unselect();
    head->select();
    m_selectedIndex = head->index();
    emit wasSelected(m_selectedIndex);
}

// Lays out a custom split: block k goes to the window with index k, counted from one. The windows
// are made before the loops so that every index up to the count can be found.
void RealTimeScreen::customSplitWndFunc(const WndSplit &split)
{
    const QVector<GridPlacement> blocks = SplitLayout::customPlacements(split);
    const int count = qBound(1, split.count, int(SplitLayout::MaxWindows));
    ensureWindowCount(count);
    clearLayout();
    for (SingleScreen *w : m_windows) {
        // The flag is cleared directly. Going through showSingleMaxSlot would call relayout, which
        // comes back to this function while a custom split is active.
        if (w->isMaximised())
            w->setMaximised(false);
        // Windows beyond the split's count lose their video, since the user could no longer see or
        // reach them.
        if (w->index() > count)
            closeWindowVideo(w->index(), false);
        w->hide();
    }
    int index = 1;
    for (const GridPlacement &p : blocks) {
        if (SingleScreen *w = windowWithIndex(index)) {
            m_grid->addWidget(w, p.row, p.col, p.rowSpan, p.colSpan);
            w->show();
        }
        ++index;
    }
    // Shows the windows of the split by count as well, so a window is visible even when no block
    // was listed for it.
    for (int k = 0; k < count && k < m_windows.size(); ++k)
        m_windows.at(k)->setVisible(true);
    correctSelection();
}

void RealTimeScreen::onSlotApplyCustomWndSplitFunc(WndSplit split)
{
    // Stored before the layout runs so that relayout can rebuild the same split later, after a
    // restore, a swap or a switch to full screen.
    m_customActive = true;
    m_customSplit = split;
    customSplitWndFunc(split);
    resize(width() - 1, height() - 1);
    emit signalScreenNumChanged(m_windowCount);
}

// Returns 0 while a fixed split is shown.
int RealTimeScreen::getCustomSplitId() const
{
    return m_customActive ? m_customSplit.pid : 0;
}

// Rebuilds the split in force from the stored state. Used after anything that took the layout
// apart or reordered the windows without changing the split itself.
void RealTimeScreen::relayout()
{
    if (m_customActive)
        customSplitWndFunc(m_customSplit);
    else
        layoutSplitWindows();
}

void RealTimeScreen::reopen(SingleScreen *w, int stream)
{
    // Only the video changes: recording, talk-back and sound stay with the window.
    flow()->changeStream(adapterOf(w), stream);
}

// Toggles one window between filling the grid and its place in the split; index 0 is taken as
// window 1. m_windowCount does not change while a window is maximised, which is how the restore
// knows the split to go back to.
void RealTimeScreen::showSingleMaxSlot(int index)
{
    if (index == 0)
        index = 1;
    SingleScreen *w = windowWithIndex(index);
    if (!w)
        return;
    const PLAYDATA pd = w->playData();
    const int profile = LiveBridge::instance()->playProfile();
    // A press made before the layout changed never swaps after it.
    m_swapPressValid = false;
    if (w->isMaximised()) {
        // StreamRule answers with the stream to change to, or a negative number to keep the
        // present one. On restore the rule also weighs the window count and the play profile, as
        // the picture becomes one of several again.
        const int stream = StreamRule::onRestore(w->isLivePlaying(), m_viewRunning, isPlaybackMode(),
                                                 m_windowCount, pd.streamType, profile);
        if (stream >= 0)
            reopen(w, stream);
        // The flag has to be down before relayout, which puts every window of the split back in
        // its cell.
        w->setMaximised(false);
        relayout();
        m_maxButton->setToolTip(tr("Max"));
        m_maxButton->setStyleSheet(buttonStyle(QStringLiteral(":/singleScreen/max")));
    } else {
        for (SingleScreen *o : m_windows)
            o->hide();
        // The old cells must go first, or the empty rows and columns' items would still belong to
        // the layout while the single window is placed in the first cell.
        clearLayout();
        m_grid->addWidget(w, 0, 0);
        const int stream = StreamRule::onMaximise(w->isLivePlaying(), m_viewRunning, isPlaybackMode(),
                                                  pd.streamType);
        if (stream >= 0)
            reopen(w, stream);
        w->setMaximised(true);
        w->show();
        m_maxButton->setToolTip(tr("Min"));
        m_maxButton->setStyleSheet(buttonStyle(QStringLiteral(":/singleScreen/returnmax")));
    }
    m_actions->afterMaximise(index);
}

void RealTimeScreen::showSingleMaxBnSlot()
{
    showSingleMaxSlot(m_hoverIndex);
    hideCloseAndMaxButtonSlot();
}

// Puts the two buttons in the top right corner of a window that is playing; over any other window
// they are hidden, and in plan editing they never appear.
void RealTimeScreen::showCloseAndMaxButtonSlot(int index)
{
    if (m_planEdit)
        return;
    SingleScreen *w = windowWithIndex(index);
    if (!w)
        return;
    if (!w->isPlaying()) {
        hideCloseAndMaxButtonSlot();
        return;
    }
    const QPoint pos = w->pos();
    // Both buttons are 25 wide, so the offsets 52 and 27 leave 2 pixels at the right edge and none
    // between them: in a window 400 wide they start at x 348 and 373.
    m_maxButton->move(pos.x() + w->width() - 52, pos.y() + 3);
    m_closeButton->move(pos.x() + w->width() - 27, pos.y() + 3);
    // The video windows are siblings of the buttons, so without raise() a window could cover them.
    m_maxButton->raise();
    m_closeButton->raise();
    m_maxButton->show();
    m_closeButton->show();
}

void RealTimeScreen::hideCloseAndMaxButtonSlot()
{
    m_maxButton->hide();
    m_closeButton->hide();
}

// Runs when the pointer enters a window. m_hoverIndex set here is what the close and max buttons,
// the menu's stop and capture entries and the cancelling of a binding work on.
void RealTimeScreen::BindScreenCtrlBar(int index)
{
    m_hoverIndex = index;
    for (SingleScreen *w : m_windows) {
        if (w->index() != index)
            w->setBarState(0);
    }
    m_actions->bindBar(index);
}

// Moves the selection and tells the listeners. Selecting the window already selected, or one
// beyond the split, does nothing and sends no signal, so listeners may call back without causing a
// loop.
void RealTimeScreen::selectWindow(int n)
{
    if (n < 0 || n > m_windowCount || n == m_selectedIndex)
        return;
    if (SingleScreen *old = (m_selectedIndex >= 1 ? windowAt(m_selectedIndex) : nullptr))
        old->unselect();
    if (SingleScreen *w = (n >= 1 ? windowAt(n) : nullptr)) {
        w->select();
        m_selectedIndex = n;
    }
    emit wasSelected(n);
}

void RealTimeScreen::wasSelectSlot(int index)
{
    selectWindow(index);
    m_actions->windowSelected(index);
}

// Selects the window showing a given channel. The selected window is tried first, so it keeps the
// selection when several show the same channel; then the playing windows of the split are tried in
// order. The stream type is written only on a match, so a caller should set a default beforehand.
// wasSelected is not sent from here.
void RealTimeScreen::selectChannelSlot(int group, int device, int channel, int *stream)
{
    auto matches = [&](SingleScreen *w) {
        const PLAYDATA pd = w->playData();
        return pd.deviceId == device && pd.channel == channel && pd.groupId == group;
    };
    if (m_selectedIndex >= 1) {
        SingleScreen *sel = windowAt(m_selectedIndex);
        if (sel && matches(sel)) {
            if (stream)
                *stream = sel->playData().streamType;
            return;
        }
    }
    for (int i = 0; i < m_windowCount && i < m_windows.size(); ++i) {
        SingleScreen *w = m_windows.at(i);
        if (!w->isPlaying() || !matches(w))
            continue;
        if (SingleScreen *old = (m_selectedIndex >= 1 ? windowAt(m_selectedIndex) : nullptr))
            old->unselect();
        w->select();
        m_selectedIndex = w->index();
        if (stream)
            *stream = w->playData().streamType;
        return;
    }
}

// Every open in this class ends here. A negative result means the open was not started, and -1 is
// given for a null window; any other result only means that it was requested, as the outcome
// arrives later as a notice.
int RealTimeScreen::playOnWindow(SingleScreen *w, const PLAYDATA &data)
{
    if (!w)
        return -1;
    return flow()->playOnWindow(adapterOf(w), data);
}

// The common close, with no effect on an unknown or already closed window. The flow closes the
// video first, then 3D positioning is switched off, PTZ control is released and afterClose tidies
// the grid. The keep flag goes to the flow unchanged.
void RealTimeScreen::closeWindowVideo(int index, bool keep)
{
    SingleScreen *w = windowWithIndex(index);
    if (!w || w->videoState() == SingleScreen::Closed)
        return;
    // Copied before the close, because releasing PTZ below needs the device and channel the window
    // was showing.
    const PLAYDATA shown = w->playData();
    flow()->closeWindow(adapterOf(w), keep);
    w->onSlotEnablePtz3dSit(false);
    m_actions->releasePtzOf(shown.deviceId, shown.channel);
    afterClose(index);
}

// What the grid does after any close, including an open the device refused. The buttons and the
// flux label are hidden only if they belonged to this window, so closing one window does not
// disturb another under the pointer.
void RealTimeScreen::afterClose(int index)
{
    if (index == m_hoverIndex || index == m_actions->bar()->windowIndex()) {
        hideCloseAndMaxButtonSlot();
        m_fluxLabel->clear();
        m_fluxLabel->hide();
    }
    m_actions->windowClosed(index);
    // A key of 0 empties the PTZ tab. It is sent only for the selected window in live view, since
    // the tab follows the selection.
    if (index == m_selectedIndex && !m_planEdit && !isPlaybackMode())
        emit presetPointMsg(0);
}

void RealTimeScreen::afterReopen(SingleScreen *w, const PLAYDATA &data)
{
    // Its close emptied the PTZ tab; playing again, the selected window hands
    // the tab its channel, as any play on it does.
    if (w->index() == m_selectedIndex && !m_planEdit && !isPlaybackMode())
        emit presetPointMsg(SingleScreen::ptzKeyOf(data));
}

// Goes through all windows made and not just the current split, so a hidden window does not stay
// tied to a device that has gone.
void RealTimeScreen::closeWindowsOfDevice(int deviceId, bool keep)
{
    for (SingleScreen *w : qAsConst(m_windows))
        if (w->playData().deviceId == deviceId)
            closeWindowVideo(w->index(), keep);
}

// Only the windows of the current split count; one left playing beyond it is not considered.
bool RealTimeScreen::hasPlayingWindow() const
{
    for (int i = 0; i < m_windowCount && i < m_windows.size(); ++i)
        if (m_windows.at(i)->isPlaying())
            return true;
    return false;
}

// Plays a channel on the window named in the data. With advance set it is an operator's choice:
// the selection moves on, and in plan editing the channel is bound to the window. Without advance
// it is a step of a running view, which leaves selection and bindings alone.
void RealTimeScreen::onSlotPlaydata(PLAYDATA data, bool advance)
{
    SingleScreen *w = windowWithIndex(data.windowIndex);
    if (!w)
        return;
    data.hwnd = w->videoHandle();
    // Decided before the comparison below, because the window holds the stream it was really
    // opened with and not the one first asked for.
    data.streamType = OpenStreamRule::streamFor(OpenStreamRule::Drop, m_windowCount, w->isMaximised(),
                                                data.streamType, LiveBridge::instance()->playProfile());
    // A window waiting for its open answer takes no new channel.
    if (w->videoState() == SingleScreen::OpenRequested)
        return;
    // A rotation step for what the window already shows leaves it alone: the
    // split may have turned the binding's main stream into the sub stream.
    if (!advance && w->isPlaying()) {
        const PLAYDATA shown = w->playData();
        if (shown.deviceId == data.deviceId && shown.channel == data.channel
            && shown.streamType == data.streamType
            && LiveBridge::instance()->channelState(data.deviceId, data.channel, data.streamType).live)
            return;
    }
    // The index is noted and the old video closed before the new one opens; closing resets the
    // buttons and may empty the PTZ tab, so it must not come after the play.
    const int index = w->index();
    closeWindowVideo(index, false);
    bool advanced = false;
    if (advance) {
        // In a split of 4, a drop on window 2 selects window 3 and empties the PTZ tab. A drop on
        // window 4 moves nothing, as 4 < 4 fails, so if window 4 is the selected one the tab gets
        // the new channel. A maximised window does not advance either, since its neighbour is
        // hidden.
        if (index < m_windowCount && !w->isMaximised()) {
            selectWindow(index + 1);
            emit presetPointMsg(0);
            advanced = true;
        }
        // addBinding decides whether the channel is taken into the window's list; dragPlaySignal
        // goes out only when it is. This does not depend on whether the play below succeeds.
        if (m_planEdit && w->addBinding(data))
            emit dragPlaySignal(data);
    }
    // The PTZ tab works on the window the operator clicked: a view stepping
    // another window does not hand it that window's channel.
    if (playOnWindow(w, data) >= 0 && !advanced && index == m_selectedIndex)
        emit presetPointMsg(SingleScreen::ptzKeyOf(data));
}

// Plays on the selected window and advances, so double clicking one channel after another fills
// the split in order. With nothing selected the index is 0, which the strict lookup rejects.
void RealTimeScreen::doubleClickPlaySlot(PLAYDATA data)
{
    data.windowIndex = m_selectedIndex;
    onSlotPlaydata(data, true);
}

// Replaces the video of the selected window. Unlike a double click it opens the stream exactly as
// given, without the stream rule, and the selection stays where it is.
void RealTimeScreen::rightKeyPlaySlot(PLAYDATA data)
{
    SingleScreen *w = (m_selectedIndex >= 1) ? windowAt(m_selectedIndex) : nullptr;
    if (!w)
        return;
    closeWindowVideo(m_selectedIndex, false);
    data.hwnd = w->videoHandle();
    data.windowIndex = m_selectedIndex;
    playOnWindow(w, data);
}

// Stamps the target's handle and index into the data before playing. The caller must pass a real
// window, as it is used unchecked; anything playing there is not closed here.
void RealTimeScreen::openOnWindow(SingleScreen *w, PLAYDATA data)
{
    data.hwnd = w->videoHandle();
    data.windowIndex = w->index();
    playOnWindow(w, data);
}

// Plays a whole device group dropped on a window. Nothing happens if the device manager does not
// exist, the group is unknown or none of its channels has style 1.
void RealTimeScreen::dragGroupPlaySlot(int index, int groupId)
{
    CDevManager *dm = CDevManager::existingInstance();
    DeviceGroupRecord group;
    if (!dm || !dm->getGroup(groupId, &group))
        return;
    QList<PLAYDATA> channels;
    for (auto it = group.channels.constBegin(); it != group.channels.constEnd(); ++it) {
        for (const GroupChannelRecord &c : it.value()) {
            if (c.style != 1)
                continue;
            PLAYDATA d;
            d.deviceId = it.key();
            d.channel = c.waynum;
            d.groupId = groupId;
            channels.append(d);
        }
    }
    if (channels.isEmpty())
        return;
    const int profile = LiveBridge::instance()->playProfile();
    // In plan editing the whole group is bound to the one window it was dropped on, instead of
    // being spread over the split.
    if (m_planEdit) {
        SingleScreen *w = windowWithIndex(index);
        if (!w)
            return;
        for (PLAYDATA d : qAsConst(channels)) {
            d.hwnd = w->videoHandle();
            d.windowIndex = index;
            d.streamType = OpenStreamRule::streamFor(OpenStreamRule::GroupDrop, m_windowCount,
                                                     w->isMaximised(), 0, profile);
            if (!w->isPlaying())
                playOnWindow(w, d);
            w->addBinding(d);
            emit dragPlaySignal(d);
        }
        return;
    }
    // The plan is worked out first from the state of each window, and only then carried out. It
    // may ask for a larger split, and it pairs window indexes with positions in the channel list.
    const GroupDropPlan plan = GroupDropPlan::make(index, m_windowCount, channels.size(), [this](int i) {
        SingleScreen *w = windowWithIndex(i);
        return w ? GroupDropPlan::windowState(w->videoState(), w->isPlaying()) : 0;
    });
    // Has to come before the plays: the new split makes the windows the plan refers to, and the
    // stream rule below must see the new window count.
    if (plan.splitRequest > 0)
        applySplitCount(plan.splitRequest);
    emit signalScreenNumChanged(m_windowCount);
    for (const auto &a : plan.assignments) {
        SingleScreen *w = windowAt(a.first);
        if (!w)
            continue;
        PLAYDATA d = channels.at(a.second);
        d.streamType = OpenStreamRule::streamFor(OpenStreamRule::GroupDrop, m_windowCount,
                                                 w->isMaximised(), 0, profile);
        openOnWindow(w, d);
    }
}

// Finds the window under a global point and lets it handle the dropped text as if it had been
// dropped there directly. A point outside all visible windows does nothing.
void RealTimeScreen::playDragTextAt(const QString &text, const QPoint &globalPos)
{
    const QPoint p = mapFromGlobal(globalPos);
    for (int i = 1; i <= m_windowCount; ++i) {
        SingleScreen *w = windowAt(i);
        // Windows hidden behind a maximised one keep their old rectangles.
        if (w && !w->isHidden() && w->geometry().contains(p)) {
            w->playDraggedText(text);
            return;
        }
    }
}

// Opens a channel on the window named in the data and, if asked, starts a local recording of it. A
// window already live with the same device, channel and stream is left playing without a restart.
void RealTimeScreen::playAndRecord(const PLAYDATA &in, bool record)
{
    SingleScreen *w = windowWithIndex(in.windowIndex);
    if (!w)
        return;
    PLAYDATA d = in;
    d.hwnd = w->videoHandle();
    d.streamType = OpenStreamRule::streamFor(OpenStreamRule::AlarmPopup, m_windowCount,
                                             w->isMaximised(), d.streamType, 0);
    const PLAYDATA shown = w->playData();
    if (w->isLivePlaying() && shown.deviceId == d.deviceId && shown.channel == d.channel
        && shown.streamType == d.streamType)
        return;
    closeWindowVideo(w->index(), false);
    if (playOnWindow(w, d) < 0 || !record)
        return;
    // A channel that is already being recorded is not started a second time. Mind the argument
    // order: channelState takes the device first, startLocalRecord takes the channel first and the
    // device last.
    if (LiveBridge::instance()->channelState(d.deviceId, d.channel, 0).recording)
        return;
    LiveBridge::instance()->startLocalRecord(d.channel, d.streamType, d.deviceId);
}

// Closes every window made, hidden ones included, and reports that polling is off.
void RealTimeScreen::closeAllVideoSlot()
{
    m_actions->bar()->reset();
    // Done before the closes, because flow() copies the running flag each time it is called and
    // the closes should already see the new value. While a view is set as current the flag stays
    // as it is.
    if (m_currentViewId == 0)
        m_viewRunning = false;
    for (SingleScreen *w : qAsConst(m_windows))
        closeWindowVideo(w->index(), false);
    emit signalUpdatePollingStatus(false);
}

void RealTimeScreen::stopCurVideoSlot()
{
    SingleScreen *w = windowWithIndex(m_hoverIndex);
    if (!w)
        return;
    hideCloseAndMaxButtonSlot();
    if (!isPlaybackMode()) {
        closeWindowVideo(m_hoverIndex, false);
        return;
    }
    // In playback mode the video is not closed here. The bar is reset, sound is switched off if it
    // comes from this window, and then closeWndVideo passes the handle on; the index goes out
    // first so that the listeners know the window by then.
    m_actions->bar()->reset();
    const LiveBridge::SoundState s = LiveBridge::instance()->soundState();
    if (s.open && s.hwnd == w->videoHandle())
        LiveBridge::instance()->closeSound();
    emit wasSelected(m_hoverIndex);
    emit closeWndVideo(w->videoHandle());
}

// Returns a window from instant replay to what it was playing: the replay is closed and the data
// the window held is played again. It serves both the end of a replay and one that failed to
// start.
void RealTimeScreen::closePlaybackTimeSlot(int index)
{
    SingleScreen *w = windowWithIndex(index);
    if (!w)
        return;
    // Copied first so that the close cannot change what is played again afterwards.
    const PLAYDATA kept = w->playData();
    closeWindowVideo(index, false);
    // While a view runs, the window must take part in rotation again, both in its adapter and in
    // the bridge's polling.
    if (m_viewRunning) {
        if (SingleScreenLiveAdapter *a = adapterOf(w))
            a->setRotationEnabled(true);
        LiveBridge::instance()->setWindowPolling(m_monitorMode, index, 0);
    }
    playOnWindow(w, kept);
}

// Receives every notice from the bridge and takes those that concern the grid. Play answers are
// matched by window handle, device and recording notices by device id; the latter are dropped when
// the id could not be read, as device would then mean nothing.
void RealTimeScreen::onSlotReciveDeviceNoticeFunc(const NoticeView &view)
{
    bool ok = false;
    const int device = view.deviceId(&ok);
    switch (view.code()) {
    case LogicCode::StartRealPlay: {
        const LiveNoticeView live = view.as<LiveNoticeView>();
        const LiveVideoFlow::AnswerEffect e = flow()->onOpenAnswer(
            LogicCode::StartRealPlay, live.windowHandle(), device, live.channel(), live.result());
        // The flow has already judged the answer; this loop does only the visible part. The ratio
        // is set once the picture runs, and a refused open gets the same tidying as a close
        // without closing again.
        for (SingleScreen *w : qAsConst(m_windows)) {
            if (w->videoHandle() != live.windowHandle())
                continue;
            if (e == LiveVideoFlow::BecamePlaying && m_aspect == 1 && !isPlaybackMode() && !m_planEdit) {
                w->applyAspect(0, 0);
            } else if (e == LiveVideoFlow::OpenFailed) {
                // The same local close as any other: buttons, selection key.
                w->onSlotEnablePtz3dSit(false);
                afterClose(w->index());
            }
        }
        break;
    }
    case LogicCode::StartPlayback: {
        // Here this answer belongs to an instant replay in a live window. A grid in playback mode
        // does not deal with it.
        if (isPlaybackMode())
            break;
        const RecordNoticeView replay = view.as<RecordNoticeView>();
        const LiveVideoFlow::AnswerEffect e =
            flow()->onOpenAnswer(LogicCode::StartPlayback, replay.playHandle(), device,
                                 replay.channelFromOne(), replay.result());
        // The cast holds because the flow's windows come only from m_adapters, whose values are
        // SingleScreenLiveAdapter. A handle with no window gives null, which is checked next.
        auto *a = static_cast<SingleScreenLiveAdapter *>(flow()->windowByHandle(replay.playHandle()));
        SingleScreen *w = a ? a->window() : nullptr;
        if (!w)
            break;
        if (e == LiveVideoFlow::BecamePlaying) {
            if (m_aspect == 1)
                w->applyAspect(0, 0);
            m_actions->onReplayStarted(w->index());
        } else if (e == LiveVideoFlow::OpenFailed) {
            closePlaybackTimeSlot(w->index());
        }
        break;
    }
    case LogicCode::StopRealPlay:
    case LogicCode::StopPlayback: {
        // Both answers name the window by its handle.
        const int handle = view.code() == LogicCode::StopRealPlay ? view.as<LiveNoticeView>().windowHandle()
                                                                  : view.as<RecordNoticeView>().playHandle();
        // The stop answer changes no state here; it only repaints the window.
        for (SingleScreen *w : qAsConst(m_windows))
            if (w->videoHandle() == handle)
                w->update();
        break;
    }
    // An offline device closes its windows with keep set, a released one with keep off; that flag
    // is the only difference between the two closes.
    case LogicCode::DeviceAlarm:
        if (view.as<AlarmNoticeView>().isDeviceOffline() && ok)
            closeWindowsOfDevice(device, true);
        break;
    case LogicCode::ReleaseDevice:
        if (view.succeeded() && ok)
            closeWindowsOfDevice(device, false);
        break;
    case LogicCode::StartLocalRecord:
    case LogicCode::StopLocalRecord:
        if (ok)
            m_actions->onNotice(view.code(), device, view.as<LiveNoticeView>().channel(), view.result());
        break;
    case LogicCode::StartTalk:
    case LogicCode::StopTalk:
        if (ok)
            m_actions->onNotice(view.code(), device, view.as<TalkNoticeView>().channel(), view.result());
        break;
    default:
        break;
    }
}

void RealTimeScreen::enterFullScreen()
{
    // Taken before the flags change, while position and size are still those inside the parent;
    // leaveFullScreen puts them back.
    m_savedGeometry = QRect(pos(), size());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const QRect g = screenUnderCursor()->geometry();
    resize(g.size());
    move(g.topLeft());
    // setWindowFlags hides a widget, so it has to be shown again, here and in leaveFullScreen.
    show();
    relayout();
    m_fullScreen = true;
}

// Needs an earlier enterFullScreen, as it restores the geometry saved there.
void RealTimeScreen::leaveFullScreen()
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    resize(m_savedGeometry.size());
    move(m_savedGeometry.topLeft());
    show();
    update();
    m_fullScreen = false;
}

void RealTimeScreen::fullScreenSlot()
{
    emit fullScreenSignal();
}

// Takes a ratio as two digits, a colon and two digits: "16:09" gives 16 and 9, while "4:3" is too
// short and is ignored. It applies to the selected window only, and only while it plays.
void RealTimeScreen::changeImgScalSlot(QString ratio)
{
    if (ratio.size() != 5 || ratio.at(2) != QLatin1Char(':'))
        return;
    bool okW = false;
    bool okH = false;
    const int rw = ratio.left(2).toInt(&okW);
    const int rh = ratio.right(2).toInt(&okH);
    if (!okW || !okH)
        return;
    SingleScreen *w = m_selectedIndex >= 1 ? windowAt(m_selectedIndex) : nullptr;
    if (w && w->isPlaying()) {
        w->applyAspect(rw, rh);
        w->setAspectText(ratio);
    }
}

// Puts the aspect setting back on all windows, replacing ratios chosen one by one. Monitor modes
// outside 1 to 4 are left alone.
void RealTimeScreen::applyImageRatio()
{
    if (m_monitorMode < 1 || m_monitorMode > 4)
        return;
    for (SingleScreen *w : m_windows)
        applyAspectTo(w, m_aspect);
}

// The number is also kept in the grid, because windows made later get it from ensureWindowCount.
void RealTimeScreen::setMonitorNumber(int number)
{
    m_monitorNumber = number;
    for (SingleScreen *w : m_windows)
        w->setMonitorNumber(number);
}

void RealTimeScreen::setPlaybackMode(bool on)
{
    m_playbackMode = 1;
    for (SingleScreen *w : m_windows)
        w->setPlaybackWindow(on ? 1 : 0);
}

void RealTimeScreen::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Only a plain press on this layout can start a swap; the press of a
    // double click (Qt passes it on here) maximises or restores instead.
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        m_swapPressValid = event->type() == QEvent::MouseButtonPress;
    }
}

void RealTimeScreen::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Clearing the flag keeps the release that ends a double click from being taken for a drag.
    // ignore() lets the event travel on to the parent.
    m_swapPressValid = false;
    event->ignore();
}

// Right button: asks for the context menu. Left button: ends a drag that swaps the selected window
// with the one under the pointer. Swapping is refused during digital zoom, playback, plan editing,
// a running view or while a window is maximised, and a release on the very point of the press
// counts as a click.
void RealTimeScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        emit customContextMenuRequested(event->pos());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A release pairs with the press this grid saw last, in the same layout.
    const bool pressValid = m_swapPressValid;
    // Cleared before any of the early returns, so one press can lead to one swap at most.
    m_swapPressValid = false;
    const QPoint release = event->pos();
    if (!pressValid)
        return;
    SingleScreen *selected = m_selectedIndex >= 1 ? windowAt(m_selectedIndex) : nullptr;
    if ((selected && selected->isDigitalZoom()) || isPlaybackMode() || m_planEdit || m_viewRunning
        || release == m_pressPos)
        return;
    for (int i = 0; i < m_windowCount && i < m_windows.size(); ++i) {
        if (m_windows.at(i)->isMaximised())
            return;
    }
    SingleScreen *target = nullptr;
    for (int i = 0; i < m_windowCount && i < m_windows.size(); ++i) {
        const QRect r = m_windows.at(i)->geometry();
        // The target must hold the release point but not the press point, so a drag that stays
        // inside one window finds no target.
        if (r.contains(release) && !r.contains(m_pressPos))
            target = m_windows.at(i);
    }
    SingleScreen *source = selected;
    // The drag starts on the window it moves, as laid out now.
    if (!target || target->isHidden() || !source || source == target || !source->geometry().contains(m_pressPos))
        return;
    const QSize sourceSize = source->size();
    source->resize(target->size());
    target->resize(sourceSize);
    // Index and list place are swapped together, so m_windows.at(k) still has index k + 1.
    // Dragging window 1 onto window 3 gives the source index 3 and list place 2, the target index
    // 1 and place 0; relayout then moves each to its new cell, with its video.
    const int sourceIndex = source->index();
    source->setIndex(target->index());
    target->setIndex(sourceIndex);
    const int si = m_windows.indexOf(source);
    const int ti = m_windows.indexOf(target);
    m_windows.swapItemsAt(si, ti);
    // The selection follows the dragged window to its new index, so no unselect or select is
    // needed.
    m_selectedIndex = source->index();
    relayout();
}

void RealTimeScreen::mouseMoveEvent(QMouseEvent *event)
{
    if (m_fullScreen) {
        // bottom() is the last row of pixels, 1079 on a screen 1080 high that starts at 0. The
        // control bar is then asked for with the pointer at y 1020 to 1059 and hidden anywhere
        // else, the last 20 rows included.
        const int bottom = screenUnderCursor()->geometry().bottom();
        const int y = event->globalPos().y();
        if (y > bottom - 60 && y <= bottom - 20)
            emit showRealCtrlBar();
        else
            emit hideRealCtrlBar();
    }
    QWidget::mouseMoveEvent(event);
}

void RealTimeScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape is taken only in full screen; at other times it goes on to the default handling like
    // any other key.
    if (event->key() == Qt::Key_Escape && m_fullScreen) {
        emit escScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Clears what follows the pointer. m_hoverIndex is kept, so an action started from the menu still
// knows its window.
void RealTimeScreen::leaveEvent(QEvent *event)
{
    m_fluxLabel->hide();
    hideCloseAndMaxButtonSlot();
    m_actions->pointerLeft();
    QWidget::leaveEvent(event);
}

// ---- Window actions (the logic lives in WindowActionController) --------------

bool RealTimeScreen::isTalkbackOpen() const { return m_actions->isTalkbackOpen(); }
SingleCtrlBar *RealTimeScreen::ctrlBar() const { return m_actions->bar(); }
VolumeSlider *RealTimeScreen::volumeSlider() const { return m_actions->slider(); }

// Null is accepted here and in the next three methods; the ones with a result then return -1.
void RealTimeScreen::pauseRotation(SingleScreen *w)
{
    if (w)
        flow()->pauseRotation(adapterOf(w));
}

void RealTimeScreen::resumeRotationIfFree(SingleScreen *w)
{
    if (w)
        flow()->resumeRotationIfFree(adapterOf(w));
}

int RealTimeScreen::changeStream(SingleScreen *w, int stream)
{
    return w ? flow()->changeStream(adapterOf(w), stream) : -1;
}

int RealTimeScreen::startInstantReplay(SingleScreen *w, qint64 nowSeconds)
{
    return w ? flow()->startInstantReplay(adapterOf(w), nowSeconds) : -1;
}

void RealTimeScreen::setPlaybackBarLayout(bool on)
{
    m_actions->bar()->setPlaybackLayout(!on);
}

QMenu *RealTimeScreen::prepareContextMenu()
{
    return m_actions->prepareContextMenu();
}

void RealTimeScreen::customContextMenuRequestedSlot(QPoint)
{
    // A null menu means there is nothing to offer, and none opens. The menu appears at the
    // pointer; the position carried by the signal is not used.
    if (QMenu *menu = prepareContextMenu())
        menu->exec(QCursor::pos());
}

// Works on the hovered window: its video stops, its list of bound channels is emptied and the
// signal carries its index. cancelAllWndBin does the same for all windows and sends 0 in place of
// an index.
void RealTimeScreen::cancelCurWndBind()
{
    SingleScreen *w = windowWithIndex(m_hoverIndex);
    if (!w)
        return;
    closeWindowVideo(w->index(), false);
    w->clearBindList();
    emit cancelBindSignal(w->index());
}

void RealTimeScreen::cancelAllWndBin()
{
    for (SingleScreen *w : qAsConst(m_windows)) {
        closeWindowVideo(w->index(), false);
        w->clearBindList();
    }
    emit cancelBindSignal(0);
}

void RealTimeScreen::switchStreamSlot() { m_actions->switchStream(); }
void RealTimeScreen::onSlotShowFlux(int flag) { m_actions->showFlux(flag); }
// The menu entry captures the hovered window, while screenShortSlot takes the index that the bar
// sends.
void RealTimeScreen::captureSlot() { m_actions->capture(m_hoverIndex); }

void RealTimeScreen::screenShortSlot(int index)
{
    m_actions->capture(index);
}

// The slots from here on only translate signals into controller calls. Where a pair exists, the
// form without arguments serves the menu and the other the bar; the window index is mostly
// dropped, as the controller finds the window itself.
void RealTimeScreen::recordSlot() { m_actions->recordFromMenu(); }
void RealTimeScreen::recordSlot(bool on, int) { m_actions->recordFromBar(on); }
void RealTimeScreen::playbackSlot() { m_actions->instantReplay(); }
void RealTimeScreen::playbackSlot(bool, int) { m_actions->instantReplay(); }
void RealTimeScreen::ditigalSlot() { m_actions->digitalFromMenu(); }
void RealTimeScreen::magnifySlot(bool on, int) { m_actions->magnify(on); }
void RealTimeScreen::cloudSlot() { m_actions->cloudFromMenu(); }
void RealTimeScreen::cloudTerraceSlot(bool, int) { m_actions->cloudFromBar(); }
void RealTimeScreen::showPTZSlot(bool) { m_actions->showPtz(); }
void RealTimeScreen::PTZCtrlButtonSet(int) { m_actions->ptzButtonSet(); }
void RealTimeScreen::showPTZCtrlButtonTimeSlot() { m_actions->showPtzButtonsNow(); }
// The eight direction slots differ only in the direction they name. The argument is passed on
// unchanged, so press and release both reach the controller, and a new direction must forward both
// as well.
void RealTimeScreen::upCtrlSlot(int on) { m_actions->direction(PtzButtonPlacement::Up, on); }
void RealTimeScreen::downCtrlSlot(int on) { m_actions->direction(PtzButtonPlacement::Down, on); }
void RealTimeScreen::leftCtrlSlot(int on) { m_actions->direction(PtzButtonPlacement::Left, on); }
void RealTimeScreen::rightCtrlSlot(int on) { m_actions->direction(PtzButtonPlacement::Right, on); }
void RealTimeScreen::leftupCtrlSlot(int on) { m_actions->direction(PtzButtonPlacement::LeftUp, on); }
void RealTimeScreen::leftdownCtrlSlot(int on) { m_actions->direction(PtzButtonPlacement::LeftDown, on); }
void RealTimeScreen::rightupCtrlSlot(int on) { m_actions->direction(PtzButtonPlacement::RightUp, on); }
void RealTimeScreen::rightdownCtrlSlot(int on) { m_actions->direction(PtzButtonPlacement::RightDown, on); }
void RealTimeScreen::talkbackSlot() { m_actions->talkFromMenu(); }
void RealTimeScreen::talkBackSlot(bool on, int) { m_actions->talkFromBar(on); }
void RealTimeScreen::volumeCtrlSlot(bool, int index) { m_actions->volumeCtrl(index); }
void RealTimeScreen::sliderChangedSlot(int value) { m_actions->sliderChanged(value); }
void RealTimeScreen::showBarSet(int index) { m_actions->showBar(index); }
void RealTimeScreen::hideBarSet() { m_actions->hideBar(); }

// An index without a window is ignored, as the strict lookup does not fall back to the first one.
void RealTimeScreen::onSlotPauseScreenShot(int index, bool capture)
{
    SingleScreen *w = windowWithIndex(index);
    if (w)
        w->onSlotPauseScreenShot(capture);
}
