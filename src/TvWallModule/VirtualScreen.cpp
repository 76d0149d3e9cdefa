/*
 * Shows one screen of a TV wall as a grid of split windows with free windows drawn above it, and
 * turns drops, mouse gestures and menu choices into decoder requests. Requests go out through
 * TvWallBridge and their answers come back through onSlotReceiveNoticeFunc, which corrects or
 * completes what is on display. One decoder family is driven by whole scenes addressed by master
 * and screen id, the other by device id with a split read followed by a read per window. Window
 * numbers here start at 1, while scene ids and the device-id requests start at 0. The binding has
 * to be set before drops and plays are accepted.
 */
#include "VirtualScreen.h"

#include "CDevManager.h"
#include "ChannelBindCache.h"
#include "DecoderNoticeView.h"
#include "DeviceGroupRecord.h"
#include "DragText.h"
#include "FreeOpenWidget.h"
#include "LogicBlock.h"
#include "PlanViewCache.h"
#include "PlanViewCode.h"
#include "PlanViewDatabase.h"
#include "TvWallBridge.h"
#include "TvWallManage.h"
#include "TvWallPageLayout.h"
#include "TvWallPushLinks.h"
#include "TvWallWindowRules.h"
#include "TvWallWindowGrid.h"
#include "ZMessageBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Scene windows with an id below 1024 belong to the split grid and those from 1024 up are free
// windows; loadScene counts the first kind and loadFreeWindows builds the second. The two scene
// answers are the steps of a KQ_DCM_5514 read: first the number of windows, then the sources of
// one window.
enum { SceneSplitAnswer = 3, SceneWindowAnswer = 4, SplitByCount = 1, FreeWindowIds = 1024 };
enum WindowOperation { OpenWindow = 1, CloseWindow = 2, MoveWindow = 3 };
enum { WriteScene = 1, QueryPolling = 6, PollingStartAnswer = 6, ViewDropFlag = 1 };

// These are compared as prefixes of devstyle, so a style with a suffix still belongs to the
// family.
const char *const kDcm2207 = "DCM2207";
const char *const kKq5514 = "KQ_DCM_5514";

// The result can be null and has to be tested. The block goes back through LogicBlock::FreeBlock,
// unless it is handed on with a request.
TvWallScene *newScene()
{
    return static_cast<TvWallScene *>(LogicBlock::AllocBlock(sizeof(TvWallScene)));
}

} // namespace

// Blocks from LogicBlock must be released by the same allocator, so a smart pointer holding one
// needs this instead of the default delete.
void VirtualScreen::BlockDeleter::operator()(void *p) const
{
    LogicBlock::FreeBlock(p);
}

// The label and the grid share the layout and take turns: the grid stays hidden until
// setNoticeText finds windows to show.
VirtualScreen::VirtualScreen(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_label = new QLabel(this);
    m_label->setStyleSheet(QStringLiteral("color:rgb(180,178,179);"));
    m_label->setAlignment(Qt::AlignCenter);
    m_grid = new TvWallWindowGrid(this);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(1);
    layout->addWidget(m_label);
    layout->addWidget(m_grid);
    m_grid->hide();
    m_busyTimer.setSingleShot(true);
    m_busyTimer.setInterval(BusyTimeoutMs);
    connect(&m_busyTimer, &QTimer::timeout, this, &VirtualScreen::onBusyExpired);
    m_fetchTimer.setSingleShot(true);
    m_fetchTimer.setInterval(FetchTimeoutMs);
    // Without this timeout a lost answer would leave m_fetching set, and dropEvent would go on
    // refusing drops.
    connect(&m_fetchTimer, &QTimer::timeout, this, [this] {
        m_fetching = false;
        // The answers were lost: none is waited for.
        m_splitsInFlight = m_staleSplits = 0;
        setSplitting(false);
        setNoticeText(tr("timeout"));
    });
    // The bridge is shared, so this slot also receives answers meant for other screens and has to
    // filter them itself.
    connect(TvWallBridge::instance(), &TvWallBridge::decoderAnswered, this, &VirtualScreen::onSlotReceiveNoticeFunc);
    m_menu = new QMenu(this);
    m_menu->addAction(QIcon(QStringLiteral(":/contextMenu/stopall")), tr("Stop All Play"), this,
                      &VirtualScreen::onSlotMenuStopAllPlayingFunc);
    m_menu->addAction(QIcon(QStringLiteral(":/contextMenu/stopcur")), tr("Stop Current Play"), this,
                      &VirtualScreen::onSlotMenuStopCurrPlayingFunc);
    recoverNotice();
}

VirtualScreen::~VirtualScreen() = default;

// A style that matches neither prefix gives NoFamily; sendWindow and dropView then send nothing.
VirtualScreen::Family VirtualScreen::familyOf(const DeviceDBInfo &decoder)
{
    if (decoder.devstyle.startsWith(QLatin1String(kDcm2207)))
        return Dcm2207;
    if (decoder.devstyle.startsWith(QLatin1String(kKq5514)))
        return Kq5514;
    return NoFamily;
}

// Only stores the values. Call it before setDecodingRecord, which gives up waiting for a scene
// when the screen id is still empty, unless the decoder is a KQ_DCM_5514.
void VirtualScreen::setScreen(int wallId, const QString &screenId, const TvWallSceneRules::Screen &rect)
{
    m_wallId = wallId;
    m_screenId = screenId;
    m_rect = rect;
}

// Binds the decoder and starts the wait for its scene. A KQ_DCM_5514 is asked for its split at
// once; for other decoders no request leaves from here, and the fetch timer runs until loadScene
// stops it. A record without a positive device id unbinds the decoder and ends any wait.
void VirtualScreen::setDecodingRecord(const DecodingRecord &decoding)
{
    m_fetchTimer.stop();
    m_fetching = false;
    m_staleReads = 0;
    m_decoding = decoding;
    m_decoder = DeviceDBInfo();
    if (decoding.deviceid <= 0) {
        recoverNotice();
        return;
    }
    CDevManager::instance()->getDevice(decoding.deviceid, m_decoder);
    setNoticeText(tr("Geting information"));
    if (family() == Kq5514) {
        // Opening the page binds the decoder again with its first split read
        // still out: the count goes on while the decoder stays.
        if (decoding.deviceid != m_splitDecoder)
            m_splitsInFlight = m_staleSplits = 0;
        m_splitDecoder = decoding.deviceid;
        // Counted per request so that takeSplitAnswer can pair the answers with the reads that are
        // out.
        ++m_splitsInFlight;
        TvWallBridge::instance()->syncDecodeScene(1, 0, decoding.deviceid);
    } else if (m_screenId.isEmpty()) {
        return recoverNotice();
    }
    m_fetching = true;
    m_fetchTimer.start();
}

// Binding the same record again repeats the read. The argument refers to m_decoding itself, so
// setDecodingRecord must not clear that member before it has copied the record.
void VirtualScreen::onSlotSyncDecodeSceneFunc()
{
    setDecodingRecord(m_decoding);
}

// Drops the binding but leaves m_windows and the scene in place; clearAll removes those. The old
// grid disappears from view because the notice text set at the end is not empty.
void VirtualScreen::resetBinding()
{
    m_decoding = DecodingRecord();
    m_decoder = DeviceDBInfo();
    m_master = 0;
    m_wallId = 0;
    m_screenId.clear();
    m_rect = TvWallSceneRules::Screen();
    m_fetchTimer.stop();
    m_fetching = false;
    m_freeMode = false;
    m_drawing = nullptr;
    setNoticeText(tr("Unbound Decoder"));
}

// Removes the windows and the scene but keeps the binding, so the closing notice reads differently
// for a bound and an unbound screen. The records are cleared before setWindowCount, which would
// otherwise carry them over.
void VirtualScreen::clearAll()
{
    deleteFreeWindows([](const FreeOpenWidget *) { return true; });
    m_windows.clear();
    setWindowCount(0);
    m_fetching = false;
    setSplitting(false);
    m_scene.reset();
    recoverNotice();
}

// While the flag is set, dropEvent refuses drops. Setting it again restarts the timer, so the full
// waiting time counts from the latest split.
void VirtualScreen::setSplitting(bool busy)
{
    m_busy = busy;
    if (busy)
        m_busyTimer.start();
    else
        m_busyTimer.stop();
}

// Lifts the busy state when no answer came, so that a silent decoder cannot block drops for good.
// The windows on display are left as they are.
void VirtualScreen::onBusyExpired()
{
    if (!m_busy)
        return;
    m_busy = false;
    ZMessageBox::showMessage(tr("The decoder did not answer; the window split was not confirmed."),
                             ZMessageBox::Ok, QString(), 3000);
}

// Derives the notice from the present state, which lets temporary texts be replaced at any time. A
// bound screen with windows gets an empty text, and that is what brings the grid back.
void VirtualScreen::recoverNotice()
{
    if (!m_screenId.isEmpty() || isBound())
        setNoticeText(m_windows.isEmpty() ? tr("No window in this scene!") : QString());
    else
        setNoticeText(tr("Unbound Decoder"));
}

// isVisible() is also false while a parent is hidden, so the grid's own hidden flag is tested too.
// The notice can thus be read from a screen on a page that is not showing.
QString VirtualScreen::noticeText() const
{
    return m_label->isVisible() || m_grid->isHidden() ? m_label->text() : QString();
}

// Label and grid exclude each other. The grid needs both an empty text and at least one window; an
// empty text without windows leaves a blank label.
void VirtualScreen::setNoticeText(const QString &text)
{
    m_label->setText(text);
    const bool showGrid = text.isEmpty() && !m_windows.isEmpty();
    m_label->setVisible(!showGrid);
    m_grid->setVisible(showGrid);
}

// Rebuilds the cells and resizes the records to layout.count, which is decided by forCount and not
// by the argument directly. Existing records survive by position: going from 4 to 9 windows keeps
// the first four and zeroes the other five. A caller that wants empty windows must clear m_windows
// first, as loadScene does.
void VirtualScreen::setWindowCount(int windows)
{
    const TvWallPageLayout::Layout layout = TvWallPageLayout::forCount(windows);
    for (QLabel *cell : qAsConst(m_cells))
        delete cell;
    m_cells.clear();
    m_fullCell = 0;
    QVector<TvWallWindowInfo> kept = m_windows;
    m_windows.resize(layout.count);
    for (int i = 0; i < m_windows.size(); ++i) {
        std::memset(&m_windows[i], 0, sizeof(TvWallWindowInfo));
        if (i < kept.size())
            m_windows[i] = kept[i];
        // The number is set again after the copy, so that record i always carries window i + 1.
        m_windows[i].window = i + 1;
    }
    for (const TvWallPageLayout::Cell &c : layout.cells) {
        auto *cell = new QLabel(m_grid);
        cell->setAlignment(Qt::AlignCenter);
        cell->setStyleSheet(QStringLiteral("background:rgb(88,88,88);color:white;"));
        m_gridLayout->addWidget(cell, c.row, c.column, c.rowSpan, c.columnSpan);
        m_cells.append(cell);
    }
    // After a shrink the selection falls back to window 1. With no windows at all it still says 1,
    // and windowRecord answers null for it.
    if (m_selected > m_windows.size())
        m_selected = 1;
    refreshCellTexts();
    // With windows the empty text reveals the new grid; without them the current notice stays.
    setNoticeText(m_windows.isEmpty() ? m_label->text() : QString());
}

// Only the product matters, since forCount picks the shape: 2 by 3 and 3 by 2 both ask for 6
// windows. A zero or negative side means no windows.
void VirtualScreen::setWindowGrid(int rows, int columns)
{
    setWindowCount(rows > 0 && columns > 0 ? rows * columns : 0);
}

void VirtualScreen::refreshCellTexts()
{
    for (int i = 0; i < m_cells.size(); ++i) {
        // value() yields a default record instead of failing should there be more cells than
        // records.
        const int n = m_windows.value(i).usedSources();
        m_cells[i]->setText(n > 0 ? tr("binded %n video sources", nullptr, n) : QString());
    }
    // An index outside the cells gives a null pointer, which leaves the grid without a marked
    // cell.
    m_grid->setSelectedCell(m_selectionVisible ? m_cells.value(m_selected - 1) : nullptr);
}

// Changes the record and the cell text only; nothing is sent to the decoder. A window number
// outside the split is ignored.
void VirtualScreen::addWindowSource(const TvWallWindowInfo &one)
{
    const int k = one.window - 1;
    if (k < 0 || k >= m_windows.size())
        return;
    TvWallWindowRules::addSource(m_windows[k], one);
    refreshCellTexts();
}

// The pointer leads into m_windows and is no longer valid once the vector is resized or cleared.
const TvWallWindowInfo *VirtualScreen::windowRecord(int window) const
{
    return window >= 1 && window <= m_windows.size() ? &m_windows[window - 1] : nullptr;
}

// An invalid number, such as the -1 that cellAt gives beside the cells, keeps the previous
// selection.
void VirtualScreen::selectWindow(int window)
{
    if (window >= 1 && window <= m_windows.size())
        m_selected = window;
    refreshCellTexts();
}

// A selected free window takes precedence over the selected cell. When false is returned, the
// output has not been touched.
bool VirtualScreen::getSelectedWindowInfo(TvWallWindowInfo *out) const
{
    const TvWallWindowInfo *w = m_selectedFree ? &m_selectedFree->windowInfo() : windowRecord(m_selected);
    if (!out || !w)
        return false;
    *out = *w;
    return true;
}

// Tells whether a split answer belongs to a read that has been overtaken. Stale answers are taken
// to arrive first: with 2 reads in flight and 1 stale, the first call returns true and leaves 1
// and 0, the second returns false.
bool VirtualScreen::takeSplitAnswer()
{
    if (m_splitsInFlight > 0)
        --m_splitsInFlight;
    if (m_staleSplits == 0)
        return false;
    --m_staleSplits;
    return true;
}

// Works like takeSplitAnswer but singles out the last stale answer. With 2 stale reads, three
// calls give Stale, StaleReadAgain and Current, so the caller can tell when the outdated answers
// are through.
VirtualScreen::SceneAnswer VirtualScreen::takeSceneAnswer()
{
    if (m_readsInFlight > 0)
        --m_readsInFlight;
    if (m_staleReads == 0)
        return SceneAnswer::Current;
    --m_staleReads;
    return m_staleReads == 0 ? SceneAnswer::StaleReadAgain : SceneAnswer::Stale;
}

// Replaces the windows by those of the scene. The scene is copied, so the caller keeps its block.
// For ids 0, 1, 2, 3 and 1024 the split count is 4: the first four fill the grid and the last
// becomes a free window.
void VirtualScreen::loadScene(const TvWallScene &scene)
{
    m_fetchTimer.stop();
    m_fetching = false;
    if (!m_scene)
        m_scene.reset(newScene());
    if (!m_scene)
        return;
    std::memcpy(m_scene.get(), &scene, sizeof scene);
    int split = 0;
    const int n = scene.usedWindows();
    for (int i = 0; i < n; ++i) {
        if (scene.windows[i].id < FreeWindowIds)
            ++split;
    }
    m_windows.clear();
    setWindowCount(split);
    for (int i = 0; i < n; ++i) {
        const TvWallSceneWindow &w = scene.windows[i];
        // The id is used directly as an index into the records. This skips the free windows, and
        // also a split id beyond the grid.
        if (w.id < 0 || w.id >= m_windows.size())
            continue;
        TvWallWindowRules::fromSceneWindow(w, m_windows[w.id]);
    }
    refreshCellTexts();
    setNoticeText(split > 0 ? QString() : tr("No window in this scene!"));
    loadFreeWindows();
    // The selected window may show other sources now, or be gone.
    emit signalUpdateBindTable();
}

// Keeps a copy of what is on screen, or drops it when keep is false. With a loaded scene a DCM2207
// copies it whole, free windows included; otherwise the snapshot is built from the split records,
// cut off at MaxWindows.
void VirtualScreen::saveSceneSnapshot(bool keep)
{
    if (!keep) {
        m_saved.reset();
        return;
    }
    if (!m_saved)
        m_saved.reset(newScene());
    if (!m_saved)
        return;
    if (family() == Dcm2207 && m_scene) {
        std::memcpy(m_saved.get(), m_scene.get(), sizeof(TvWallScene));
        return;
    }
    // Zeroed first so that the entries after the last copied window are empty.
    std::memset(m_saved.get(), 0, sizeof(TvWallScene));
    const int n = qMin(m_windows.size(), int(TvWallScene::MaxWindows));
    for (int i = 0; i < n; ++i)
        TvWallWindowRules::toSceneWindow(m_windows[i], m_saved->windows[i]);
    m_saved->windowCount = n;
}

// The signal goes out even when the state has not changed.
void VirtualScreen::setPollingState(bool polling)
{
    m_polling = polling;
    emit signalPollingState(polling);
}

// Switching the marks off does not deselect: m_selectedFree and m_selected stay, and
// getSelectedWindowInfo goes on answering from them.
void VirtualScreen::setSelectionVisible(bool on)
{
    m_selectionVisible = on;
    if (!on) {
        for (FreeOpenWidget *w : qAsConst(m_free))
            w->setSelected(false);
    }
    refreshCellTexts();
}

// Adds the channel to the sources the selected window already has. A device that cannot be turned
// into a source stops the whole action with a message.
void VirtualScreen::playVideo(int deviceId, int channel)
{
    if (!isBound()) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    playChannels(m_selected, {{deviceId, channel}}, false, TvWallWindowRules::Played);
}

// Puts channels into one window, shows the result at once and sends it. The sources are collected
// before any record changes, so returning false leaves the window and the decoder untouched.
// Entries past MaxGroupSources are cut off, and devices that are not found are skipped silently.
bool VirtualScreen::playChannels(int window, const QList<QPair<int, int>> &deviceChannels, bool replace,
                                 TvWallWindowRules::SourceRoad road)
{
    const int k = window - 1;
    if (m_windows.isEmpty()) {
        // A screen without a split has no window to take the video yet.
        ZMessageBox::showMessage(tr("Please split window first!"), ZMessageBox::Ok);
        return false;
    }
    if (k < 0 || k >= m_windows.size()) {
        ZMessageBox::showMessage(tr("Unable operate this window!"), ZMessageBox::Ok);
        return false;
    }
    QVector<TvWallWindowSource> sources;
    for (const auto &dc : deviceChannels.mid(0, MaxGroupSources)) {
        DeviceDBInfo device;
        if (!CDevManager::instance()->getDevice(dc.first, device))
            continue;
        TvWallWindowSource source;
        if (TvWallWindowRules::fillSource(device, dc.second, TvWallWindowRules::DroppedDwellSeconds, road, source)) {
            sources.append(source);
        } else if (road == TvWallWindowRules::Played) {
            // The window and the decoder stay as they are.
            ZMessageBox::showMessage(tr("Unknow device!"), ZMessageBox::Ok);
            return false;
        }
    }
    // A read of this window may still be under way. Once it is no longer due, its answer is
    // ignored and cannot overwrite the sources set here.
    m_windowsDue.remove(k);
    TvWallWindowInfo &target = m_windows[k];
    // A dropped group replaces the contents while a single channel is added to them. A group that
    // yields no source therefore empties the window.
    if (replace) {
        std::memset(&target, 0, sizeof target);
        target.window = window;
    }
    TvWallWindowInfo one;
    for (const TvWallWindowSource &source : qAsConst(sources)) {
        std::memset(&one, 0, sizeof one);
        one.window = window;
        one.sourceCount = 1;
        one.sources[0] = source;
        TvWallWindowRules::addSource(target, one);
    }
    m_selected = window;
    refreshCellTexts();
    sendWindow(window);
    emit signalUpdateBindTable();
    return true;
}

// Sends the present record of a window, so the record has to be updated first. Unknown numbers are
// ignored.
void VirtualScreen::sendWindow(int window)
{
    const TvWallWindowInfo *w = windowRecord(window);
    if (!w)
        return;
    TvWallBridge *common = TvWallBridge::instance();
    changedHere();
    if (family() == Dcm2207) {
        if (m_scene && window - 1 < m_scene->usedWindows())
            TvWallWindowRules::toSceneWindow(*w, m_scene->windows[window - 1]);
        auto *list = static_cast<TvWallSourceList *>(LogicBlock::AllocBlock(sizeof(TvWallSourceList)));
        if (!list)
            return;
        TvWallWindowRules::toSourceList(*w, *list);
        // The list is not freed here: it leaves with the request, and the payload that comes with
        // the answer is released in onSlotReceiveNoticeFunc. The pointer to this screen is passed
        // along so that the answer can be matched to it.
        common->playOnWallWindow(1, window, list, m_screenId, QString::number(m_master),
                                 reinterpret_cast<intptr_t>(this), 0);
    } else if (family() == Kq5514) {
        // A copy is sent because the decoder counts windows from 0: window 3 goes out as 2 while
        // the record here keeps its 3.
        void *block = LogicBlock::CopyBlock(w, sizeof(TvWallWindowInfo));
        if (!block)
            return;
        static_cast<TvWallWindowInfo *>(block)->window = window - 1;
        // The polling running in that window is stopped before the new one is set, so the order of
        // the two calls matters.
        common->stopDecodePolling(1, window - 1, m_decoding.deviceid);
        common->setDecodePolling(block, m_decoding.deviceid, 1, window - 1);
    }
}

// Wall answers are matched by the requesting screen, and their payload is taken and freed here.
// Decoder scene answers are matched by device id instead, and their payload is only read. An
// unbound screen ignores them all.
void VirtualScreen::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    if (!isBound())
        return;
    if (view.code() == LogicCode::PlayOnWallWindow && view.isFor(this)) {
        LogicBlock::FreeBlock(view.takePayload());
        // The window was already drawn as if the request had succeeded, so after a failure the
        // scenes are asked for again to show the real state.
        if (!view.succeeded())
            QTimer::singleShot(ModeNoticeMs, this, &VirtualScreen::signalSyncScene);
    } else if (view.code() == LogicCode::OperateWallWindow && view.isFor(this)) {
        // The handler reads the payload, so it must run before the block is freed.
        onFreeWindowAnswer(view);
        LogicBlock::FreeBlock(view.takePayload());
    } else if ((view.code() == LogicCode::GetWallScene || view.code() == LogicCode::SetWallScene) && view.isFor(this)) {
        // Scene writes also travel as GetWallScene, told apart from reads by the operation. Only a
        // failed write makes the display differ from the decoder and needs a new sync.
        if (view.code() == LogicCode::GetWallScene && view.operation() == WriteScene && !view.succeeded())
            QTimer::singleShot(ModeNoticeMs, this, &VirtualScreen::signalSyncScene);
        LogicBlock::FreeBlock(view.takePayload());
    } else if (view.code() == LogicCode::DecodeScene && view.deviceId() == m_decoding.deviceid && family() == Kq5514) {
        m_fetchTimer.stop();
        m_fetching = false;
        const bool split = view.sceneOperation() == SceneSplitAnswer;
        // Evaluated before the success test so that failed split answers are counted too. Window
        // answers never reach takeSplitAnswer, because the condition stops at the first operand.
        const bool staleSplit = split && takeSplitAnswer();
        if (!view.succeeded()) {
            // A stale answer is passed over only if it would give the same number of windows. With
            // 4 windows on screen, a stale answer that gives 9 goes on to the rebuild below.
            setNoticeText(tr("No window in this scene!"));
        } else if (staleSplit && TvWallPageLayout::forCount(view.sceneWindows()).count == m_windows.size()) {
            // The windows and the reads still due stand.
            recoverNotice();
        } else if (split) {
            m_windows.clear();
            setWindowCount(view.sceneWindows());
            // Indexes left from the previous split would let late answers fill windows of the new
            // one, so the set starts empty and then holds exactly the reads sent here.
            m_windowsDue.clear();
            for (int i = 0; i < m_windows.size(); ++i) {
                m_windowsDue.insert(i);
                TvWallBridge::instance()->getDecodeScene(1, i, m_decoding.deviceid);
            }
            if (m_windows.isEmpty())
                setNoticeText(tr("No window in this scene!"));
        } else if (view.sceneOperation() == SceneWindowAnswer && view.payload()) {
            const auto *w = static_cast<const TvWallWindowInfo *>(view.payload());
            const int k = w->window;
            // remove() succeeds once per requested window. A second answer, or one for a window
            // that was changed here in the meantime, therefore has no effect.
            if (k >= 0 && k < m_windows.size() && m_windowsDue.remove(k)) {
                TvWallWindowInfo &target = m_windows[k];
                std::memset(&target, 0, sizeof target);
                target.window = k + 1;
                TvWallWindowInfo one;
                for (int s = 0; s < w->usedSources(); ++s) {
                    std::memset(&one, 0, sizeof one);
                    one.window = k + 1;
                    one.sources[0] = w->sources[s];
                    TvWallWindowRules::addSource(target, one);
                }
                refreshCellTexts();
                if (k + 1 == m_selected)
                    emit signalUpdateBindTable();
            }
        }
    }
}

// Returns the window number counted from 1, or -1 beside the cells. Cell geometry is relative to
// the grid and is shifted by the grid's position to match points of this widget. Cells hidden by
// full screen are not hit.
int VirtualScreen::cellAt(const QPoint &pos) const
{
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i]->isVisible() && m_cells[i]->geometry().translated(m_grid->pos()).contains(pos))
            return i + 1;
    }
    return -1;
}

// Judges by the data format alone; whether the screen is bound, busy or fetching is decided at the
// drop.
void VirtualScreen::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(QLatin1String(DragText::mimeType())) || data->hasFormat(QLatin1String(PlanViewCode::mimeType())))
        event->acceptProposedAction();
}

// Accepts either a stored view, which replaces the whole screen, or a tree node, which goes into
// the window under the pointer. The busy test comes first, so a refused drop during a split leaves
// the selection alone.
void VirtualScreen::dropEvent(QDropEvent *event)
{
    if (m_busy) {
        ZMessageBox::showMessage(tr("window splitting..."), ZMessageBox::Ok, QString(), 3000);
        return;
    }
    const int cell = cellAt(event->pos());
    selectWindow(cell);
    if (m_fetching) {
        ZMessageBox::showMessage(tr("Fetching information,please wait operation."), ZMessageBox::Ok);
        return;
    }
    int viewId = 0;
    if (PlanViewCode::fromMimeData(event->mimeData(), &viewId)) {
        if (viewId < 1)
            return;
        event->acceptProposedAction();
        dropView(viewId);
        return;
    }
    TreeNodeData node;
    if (!DragText::fromMimeData(event->mimeData(), &node))
        return;
    // DCM2207 requests are addressed by master and screen id, so a bound decoder without these is
    // refused as well.
    if (!isBound() || (family() == Dcm2207 && (m_master <= 0 || m_screenId.isEmpty()))) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    event->acceptProposedAction();
    QList<QPair<int, int>> channels;
    const bool group = node.nodeType == 0;
    if (group) {
        DeviceGroupRecord record;
        QList<GroupChannelRecord> entries;
        if (CDevManager::instance()->getGroup(node.groupId, record))
            record.appendChannels(0, 1, entries); // video inputs only
        for (const GroupChannelRecord &e : qAsConst(entries))
            channels.append({e.myDevice, e.waynum});
    } else {
        channels.append({node.deviceId, node.channel});
    }
    // A drop beside the cells arrives as -1, and playChannels rejects it with a message. The
    // screen becomes the selected one only after success.
    if (playChannels(cell, channels, group))
        emit signalSelectedMe();
}

void VirtualScreen::mousePressEvent(QMouseEvent *event)
{
    // The new window has id 0 until the decoder has opened it, and stays hidden until the mouse
    // moves, so a plain click never shows it.
    if (m_freeMode && event->button() == Qt::LeftButton) {
        m_pressPoint = event->pos();
        m_drawing = newFreeWindow(0);
        // Drawing a window on a screen selects it as any press does, so
        // the bar's commands act on it.
        emit signalSelectedMe();
        return;
    }
    // A press on the grid takes the selection away from the free windows, which would otherwise
    // win in getSelectedWindowInfo.
    resetFreeWindowSelStatus();
    const int cell = cellAt(event->pos());
    if (cell > 0)
        selectWindow(cell);
    emit signalSelectedMe();
    emit signalUpdateBindTable();
    QWidget::mousePressEvent(event);
}

void VirtualScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(QStringLiteral("#585858")));
}

void VirtualScreen::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
}

// Removes the sources but keeps the windows. The display is cleared without waiting for an answer,
// and a delayed sync then reads back what the decoder really shows.
void VirtualScreen::onSlotMenuStopAllPlayingFunc()
{
    TvWallBridge *common = TvWallBridge::instance();
    const Family f = family();
    if (f == Dcm2207 && m_scene) {
        TvWallScene *scene = newScene();
        if (scene) {
            // The request carries its own copy, because the block leaves with it while m_scene
            // stays owned by this screen.
            std::memcpy(scene, m_scene.get(), sizeof(TvWallScene));
            for (TvWallSceneWindow &w : scene->windows)
                std::memset(&w.sources, 0, sizeof w.sources);
            common->getWallScene(WriteScene, scene, m_screenId, masterText(), reinterpret_cast<intptr_t>(this), 0);
        }
        QTimer::singleShot(ModeNoticeMs, this, &VirtualScreen::signalSyncScene);
    } else if (f == Kq5514 && isBound()) {
        common->stopAllDecodePolling(m_decoding.deviceid);
        QTimer::singleShot(ModeNoticeMs, this, &VirtualScreen::signalSyncScene);
    }
    emit signalUpdateBindTable();
    for (int k = 0; k < m_windows.size(); ++k) {
        std::memset(&m_windows[k], 0, sizeof(TvWallWindowInfo));
        m_windows[k].window = k + 1;
    }
    for (FreeOpenWidget *w : qAsConst(m_free))
        w->clearSources();
    refreshCellTexts();
    setPollingState(false);
}

// Empties the selected window, preferring a free one over a cell, and leaves the others playing.
// With nothing valid selected no request is sent.
void VirtualScreen::onSlotMenuStopCurrPlayingFunc()
{
    int window = 0;
    if (m_selectedFree) {
        // Requests number windows from 1 while ids start at 0, so the free window with id 1024 is
        // addressed as 1025.
        window = m_selectedFree->windowId() + 1;
        m_selectedFree->clearSources();
    } else if (m_selected >= 1 && m_selected <= m_windows.size()) {
        window = m_selected;
        // As in playChannels, a read still on its way must not bring the removed sources back.
        m_windowsDue.remove(window - 1);
        std::memset(&m_windows[window - 1], 0, sizeof(TvWallWindowInfo));
        m_windows[window - 1].window = window;
        refreshCellTexts();
    }
    if (window < 1)
        return;
    TvWallBridge *common = TvWallBridge::instance();
    if (family() == Dcm2207) {
        if (auto *list = static_cast<TvWallSourceList *>(LogicBlock::AllocBlock(sizeof(TvWallSourceList))))
            common->playOnWallWindow(1, window, list, m_screenId, masterText(), reinterpret_cast<intptr_t>(this), 0);
    } else if (family() == Kq5514 && isBound()) {
        common->stopDecodePolling(1, window - 1, m_decoding.deviceid);
    }
    emit signalUpdateBindTable();
}

void VirtualScreen::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_freeMode || !m_drawing || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->pos();
    if (at.x() > width() || at.y() > height())
        return;
    // normalized() allows dragging in any direction from the press point, since a rectangle drawn
    // up or to the left would have a negative size.
    m_drawing->setGeometry(QRect(m_pressPoint, at).normalized());
    m_drawing->raise();
    m_drawing->show();
}

void VirtualScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_freeMode || !m_drawing || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    FreeOpenWidget *w = m_drawing;
    m_drawing = nullptr;
    // Still hidden means that the mouse never moved after the press.
    if (w->isHidden() || w->width() < MinFreeWindowSide || w->height() < MinFreeWindowSide) {
        // Too small to be meant: dropped without asking the decoder.
        deleteFreeWindows([w](const FreeOpenWidget *x) { return x == w; });
        return;
    }
    auto *rect = static_cast<TvWallWindowRect *>(LogicBlock::AllocBlock(sizeof(TvWallWindowRect)));
    if (!rect)
        return;
    *rect = wallRectOf(w->geometry());
    // The window has no id yet, so this counter value travels with the request and lets
    // onFreeWindowAnswer find the widget again.
    w->setNumber(++m_freeCounter);
    changedHere();
    TvWallBridge::instance()->operateWallWindow(OpenWindow, rect, w->number(), 0, m_screenId, masterText(),
                                                reinterpret_cast<intptr_t>(this), 0);
}

// Without a screen id there is nothing to open a window on, and the mode is forced off. The on or
// off text covers the grid briefly, until recoverNotice brings it back.
void VirtualScreen::toggleFreeWindowMode()
{
    if (m_screenId.isEmpty()) {
        m_freeMode = false;
        return;
    }
    m_freeMode = !m_freeMode;
    if (m_freeMode)
        m_drawing = nullptr;
    setNoticeText(m_freeMode ? tr("open window ON!") : tr("open window OFF!"));
    QTimer::singleShot(ModeNoticeMs, this, &VirtualScreen::recoverNotice);
}

// Creates the widget hidden and enters it in m_free; callers set its place and show it. An id of 0
// marks a window the decoder has not opened yet.
FreeOpenWidget *VirtualScreen::newFreeWindow(int windowId)
{
    auto *w = new FreeOpenWidget(this);
    w->hide();
    w->setScreen(m_master, m_wallId, m_screenId);
    w->setWindowId(windowId);
    connect(w, &FreeOpenWidget::signalSelected, this, [this, w] { onFreeWindowSelected(w); });
    connect(w, &FreeOpenWidget::signalDeleteWind, this, [this, w] { onFreeWindowDelete(w); });
    // Moves are not sent while the window has no id from the decoder, since the request could not
    // name it.
    connect(w, &FreeOpenWidget::signalMoveWindow, this, [this, w] {
        if (w->windowId() >= FreeWindowIds)
            sendFreeWindowRect(w);
    });
    connect(w, &FreeOpenWidget::signalFullScreen, this, [this, w] { onFreeWindowFullScreen(w, true); });
    connect(w, &FreeOpenWidget::signalNormalScreen, this, [this, w] { onFreeWindowFullScreen(w, false); });
    connect(w, &FreeOpenWidget::signalUpdateScene, this, [this, w] { onFreeWindowSources(w); });
    m_free.append(w);
    return w;
}

// Runs backwards so that removing an entry does not shift those still to be tested. Pointers to
// the window being drawn or selected are cleared along with it, and deletion is deferred so that a
// handler of the widget that is still running can finish.
void VirtualScreen::deleteFreeWindows(const std::function<bool(const FreeOpenWidget *)> &which)
{
    for (int i = m_free.size() - 1; i >= 0; --i) {
        FreeOpenWidget *w = m_free.at(i);
        if (!which(w))
            continue;
        m_free.removeAt(i);
        if (w == m_drawing)
            m_drawing = nullptr;
        if (w == m_selectedFree)
            m_selectedFree = nullptr;
        w->hide();
        w->deleteLater();
    }
}

void VirtualScreen::forgetFreeWindow(int windowId)
{
    // Windows still waiting for the decoder have id 0, so without this limit a call with 0 would
    // delete all of them.
    if (windowId < FreeWindowIds)
        return;
    deleteFreeWindows([windowId](const FreeOpenWidget *w) { return w->windowId() == windowId; });
    if (m_scene)
        TvWallSceneRules::removeWindow(*m_scene, windowId);
    emit signalUpdateBindTable();
}

// Builds the free windows anew from the scene. Windows still being drawn or waiting for an answer
// are removed as well. Later scene entries end up on top, because each one is raised in turn.
void VirtualScreen::loadFreeWindows()
{
    deleteFreeWindows([](const FreeOpenWidget *) { return true; });
    if (!m_scene)
        return;
    const int n = m_scene->usedWindows();
    for (int i = 0; i < n; ++i) {
        const TvWallSceneWindow &sw = m_scene->windows[i];
        if (sw.id < FreeWindowIds)
            continue;
        FreeOpenWidget *w = newFreeWindow(sw.id);
        w->loadFromScene(*m_scene);
        w->setGeometry(pixelRectOf(sw));
        w->show();
        w->raise();
    }
}

// Turns widget pixels into wall coordinates. The edges of the screen rectangle are inclusive,
// hence the + 1: left 1920 and right 3839 span 1920 units.
TvWallWindowRect VirtualScreen::wallRectOf(const QRect &pixels) const
{
    const int spanX = m_rect.right - m_rect.left + 1;
    const int spanY = m_rect.bottom - m_rect.top + 1;
    return {TvWallPageLayout::toWallUnits(pixels.left(), m_rect.left, spanX, width()),
            TvWallPageLayout::toWallUnits(pixels.top(), m_rect.top, spanY, height()),
            TvWallPageLayout::toWallUnits(pixels.right(), m_rect.left, spanX, width()),
            TvWallPageLayout::toWallUnits(pixels.bottom(), m_rect.top, spanY, height())};
}

// The reverse of wallRectOf. Building the QRect from two corner points keeps right and bottom
// inclusive, as they are in the scene.
QRect VirtualScreen::pixelRectOf(const TvWallSceneWindow &w) const
{
    const int spanX = m_rect.right - m_rect.left + 1;
    const int spanY = m_rect.bottom - m_rect.top + 1;
    return QRect(QPoint(TvWallPageLayout::toPixels(w.left, m_rect.left, spanX, width()),
                        TvWallPageLayout::toPixels(w.top, m_rect.top, spanY, height())),
                 QPoint(TvWallPageLayout::toPixels(w.right, m_rect.left, spanX, width()),
                        TvWallPageLayout::toPixels(w.bottom, m_rect.top, spanY, height())));
}

// Sends the widget's current geometry, so it must already be in place. An existing window is named
// by its id with the number 0, the reverse of opening one.
void VirtualScreen::sendFreeWindowRect(FreeOpenWidget *w)
{
    auto *rect = static_cast<TvWallWindowRect *>(LogicBlock::AllocBlock(sizeof(TvWallWindowRect)));
    if (!rect)
        return;
    *rect = wallRectOf(w->geometry());
    TvWallBridge *common = TvWallBridge::instance();
    common->selectWallWindow(w->windowId(), m_screenId, masterText(), reinterpret_cast<intptr_t>(this), 0);
    common->operateWallWindow(MoveWindow, rect, 0, w->windowId(), m_screenId, masterText(),
                              reinterpret_cast<intptr_t>(this), 0);
}

void VirtualScreen::resetFreeWindowSelStatus()
{
    for (FreeOpenWidget *w : qAsConst(m_free))
        w->setSelected(false);
    m_selectedFree = nullptr;
}

// One window is marked at a time: the cell mark is switched off before the free window gets its
// own.
void VirtualScreen::onFreeWindowSelected(FreeOpenWidget *w)
{
    emit signalSelectedMe();
    m_selectionVisible = false;
    refreshCellTexts();
    // Has to come before the assignment below, because it sets m_selectedFree to null.
    resetFreeWindowSelStatus();
    w->setSelected(true);
    m_selectedFree = w;
    TvWallBridge::instance()->selectWallWindow(w->windowId(), m_screenId, masterText(),
                                               reinterpret_cast<intptr_t>(this), 0);
    emit signalUpdateBindTable();
}

// Only asks for the close. The widget stays until the decoder confirms and forgetFreeWindow
// removes it, so a refused close leaves it on screen.
void VirtualScreen::onFreeWindowDelete(FreeOpenWidget *w)
{
    TvWallPushLinks::instance()->notifyTvWallWindow(m_master, m_screenId, w->windowId());
    changedHere();
    TvWallBridge::instance()->operateWallWindow(CloseWindow, nullptr, 0, w->windowId(), m_screenId, masterText(),
                                                reinterpret_cast<intptr_t>(this), 0);
    m_selectedFree = nullptr;
    emit signalUpdateBindTable();
}

void VirtualScreen::onFreeWindowFullScreen(FreeOpenWidget *w, bool full)
{
    if (full) {
        // Saved before the resize, as it is needed twice: to return from full screen, and to put
        // the window back when the decoder refuses the move.
        w->saveNormalGeometry(w->geometry());
        w->setGeometry(rect());
    } else {
        w->setGeometry(w->normalGeometry());
    }
    w->raise();
    w->show();
    sendFreeWindowRect(w);
    emit signalSelectedMe();
}

void VirtualScreen::onFreeWindowSources(FreeOpenWidget *w)
{
    if (!m_scene)
        return;
    const int n = m_scene->usedWindows();
    for (int i = 0; i < n; ++i) {
        if (m_scene->windows[i].id == w->windowId()) {
            TvWallWindowRules::toSceneWindow(w->windowInfo(), m_scene->windows[i]);
            // Set again after the conversion, because later move and close answers find the scene
            // entry by this id.
            m_scene->windows[i].id = w->windowId();
        }
    }
    emit signalUpdateBindTable();
}

// The delay lets the answer handler return and free its payload before the message opens. With
// this screen as context, the report is dropped if the screen is destroyed first.
void VirtualScreen::reportLater(const QString &text)
{
    QTimer::singleShot(FailureReportDelayMs, this, [text] { ZMessageBox::showMessage(text, ZMessageBox::Ok); });
}

// 1012 answers to this screen.
void VirtualScreen::onFreeWindowAnswer(const DecoderNoticeView &view)
{
    const int id = view.wallWindowId();
    switch (view.operation()) {
    case OpenWindow: {
        const int number = view.wallWindowNumber();
        // An answer with an id below 1024 does not name a free window and is treated as a failure,
        // even when marked as succeeded.
        if (!view.succeeded() || id < FreeWindowIds) {
            deleteFreeWindows([number](const FreeOpenWidget *w) { return w->number() == number; });
            emit signalSyncScene();
            reportLater(tr("open window failed!"));
            return;
        }
        FreeOpenWidget *opened = nullptr;
        for (FreeOpenWidget *w : qAsConst(m_free)) {
            // Testing for id 0 as well limits the match to a window that is still waiting to be
            // opened.
            if (w->number() == number && w->windowId() == 0) {
                w->setWindowId(id);
                opened = w;
                break;
            }
        }
        // A free window can be opened before a scene was loaded. An empty scene is then created to
        // record it, and zeroed so that it starts without windows.
        if (!m_scene) {
            m_scene.reset(newScene());
            if (m_scene)
                std::memset(m_scene.get(), 0, sizeof(TvWallScene));
        }
        if (m_scene && view.payload()) {
            const auto *r = static_cast<const TvWallWindowRect *>(view.payload());
            TvWallSceneWindow w;
            std::memset(&w, 0, sizeof w);
            w.id = id;
            w.freeWindow = 1;
            w.left = r->left;
            w.top = r->top;
            w.right = r->right;
            w.bottom = r->bottom;
            // Only while the scene has room; the window stays drawn either way.
            if (TvWallSceneRules::appendWindow(*m_scene, w))
                m_scene->format = 20;
        }
        // The widget may be gone by now, for instance after a reload of the scene while the
        // request was out; then there is nothing to select.
        if (opened)
            TvWallBridge::instance()->selectWallWindow(id, view.text(), view.deviceText(),
                                                       reinterpret_cast<intptr_t>(this), 0);
        return;
    }
    case CloseWindow:
        if (!view.succeeded()) {
            reportLater(tr("close window failed!"));
            return;
        }
        forgetFreeWindow(id);
        return;
    case MoveWindow:
        if (!view.succeeded()) {
            // The widget was moved before the decoder agreed, so it goes back to its saved
            // geometry, provided it has one.
            for (FreeOpenWidget *w : qAsConst(m_free)) {
                if (w->windowId() == id && w->normalGeometry().isValid())
                    w->setGeometry(w->normalGeometry());
            }
            reportLater(tr("move window failed!"));
            return;
        }
        // The scene takes the new place only now that the decoder has confirmed it; until then it
        // keeps the old one.
        if (m_scene && view.payload()) {
            const auto *r = static_cast<const TvWallWindowRect *>(view.payload());
            const int count = m_scene->usedWindows();
            for (int i = 0; i < count; ++i) {
                TvWallSceneWindow &w = m_scene->windows[i];
                if (w.id != id)
                    continue;
                w.left = r->left;
                w.top = r->top;
                w.right = r->right;
                w.bottom = r->bottom;
            }
        }
        return;
    default:
        return;
    }
}

// The layout resizes the cells, but free windows lie outside it and are scaled by hand. When the
// width goes from 400 to 800, a window at x 100 moves to 800 * 100 / 400 = 200.
void VirtualScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize old = event->oldSize();
    // The first resize of a widget has no valid old size, and dividing by it would fail or give
    // nonsense.
    if (old.width() <= 0 || old.height() <= 0)
        return;
    for (FreeOpenWidget *w : qAsConst(m_free)) {
        const QRect g = w->geometry();
        w->setGeometry(int(qint64(width()) * g.x() / old.width()), int(qint64(height()) * g.y() / old.height()),
                       int(qint64(width()) * g.width() / old.width()),
                       int(qint64(height()) * g.height() / old.height()));
        w->raise();
    }
}

void VirtualScreen::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int cell = cellAt(event->pos());
    if (cell > 0)
        toggleFullScreenWindow(cell);
}

// Shows one cell alone or returns to the split, for KQ_DCM_5514 decoders only. m_fullCell holds
// the enlarged window, or 0 for none; the way back is to ask the decoder for the same split again.
void VirtualScreen::toggleFullScreenWindow(int window)
{
    if (window < 1 || window > m_cells.size() || family() != Kq5514)
        return;
    TvWallBridge *common = TvWallBridge::instance();
    if (m_fullCell == window) {
        for (QLabel *c : qAsConst(m_cells))
            c->show();
        m_fullCell = 0;
        common->setDecoderSplit(1, m_windows.size(), m_decoding.deviceid, false);
    } else {
        for (int i = 0; i < m_cells.size(); ++i)
            m_cells[i]->setVisible(i + 1 == window);
        m_fullCell = window;
        common->setDecoderFullScreen(1, window - 1, m_decoding.deviceid);
    }
    m_selected = window;
    refreshCellTexts();
}

// Replaces the contents of the screen by a stored view. A DCM2207 gets one scene written as a
// whole, a KQ_DCM_5514 a split followed by polling data. A view without windows, or a decoder of
// neither family, ends here without a request.
void VirtualScreen::dropView(int viewId)
{
    if (!isBound()) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    TvWallBridge *common = TvWallBridge::instance();
    ChannelBindCache::instance()->load();
    PlanViewDBInfo view;
    PlanViewCache::instance()->get(viewId, &view);
    if (view.cuspid > 0) {
        ZMessageBox::showMessage(tr("No support custom split planView!"), ZMessageBox::Ok);
        return;
    }
    QList<ChannelBindDBInfo> bindings;
    ChannelBindCache::instance()->ofView(viewId, &bindings);
    const int count = PlanViewCache::instance()->split(viewId);
    const Family f = family();
    if (f == Dcm2207 && (m_master <= 0 || m_screenId.isEmpty())) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    if (f == NoFamily || count < 1)
        return;
    // Taken before anything is replaced, while the old windows are still there to copy.
    saveSceneSnapshot(true);
    auto lookup = [](int id) {
        DeviceDBInfo d;
        CDevManager::instance()->getDevice(id, d);
        return d;
    };
    if (f == Dcm2207) {
        VirtualScreenRecord screen;
        TvWallManage *store = TvWallManage::instance();
        // If the stored screen cannot be loaded, a default record supplies the rectangle.
        if (!store || !store->loadVirtualScreen(m_wallId, m_screenId, screen))
            screen = VirtualScreenRecord();
        TvWallScene *scene = newScene();
        if (!scene)
            return;
        if (!TvWallSceneRules::viewScene(count, bindings, {screen.left, screen.top, screen.right, screen.bottom},
                                         lookup, *scene)) {
            // No request has taken the block yet, so it has to be freed on this path.
            LogicBlock::FreeBlock(scene);
            return;
        }
        // loadScene copies the scene, so the same block can go out with the write request below.
        // It must not be used after that.
        loadScene(*scene);
        common->setWallScene(QueryPolling, 0, nullptr, nullptr, m_screenId, masterText(),
                             reinterpret_cast<intptr_t>(this), ViewDropFlag);
        common->getWallScene(WriteScene, scene, m_screenId, masterText(), reinterpret_cast<intptr_t>(this), 0);
        emit signalUpdateBindTable();
        return;
    }
    // A KQ_DCM_5514-family decoder polls at most 36 windows, bound up to the 32nd.
    auto *data = static_cast<DecodePollingData *>(LogicBlock::AllocBlock(sizeof(DecodePollingData)));
    if (!data)
        return;
    const int windows = TvWallSceneRules::viewPollingData(qMin(count, int(MaxViewSplit)),
                                                         TvWallSceneRules::polledViewBindings(bindings), lookup, *data);
    // setWindowCount keeps old records, and addWindowSource would then add the view's sources to
    // the previous ones.
    m_windows.clear();
    setWindowCount(windows);
    TvWallWindowInfo one;
    for (int w = 0; w < windows; ++w) {
        for (int s = 0; s < data->windows[w].usedSources(); ++s) {
            std::memset(&one, 0, sizeof one);
            one.window = w + 1;
            one.sourceCount = 1;
            one.sources[0] = data->windows[w].sources[s];
            addWindowSource(one);
        }
    }
    setNoticeText(QString());
    // The old polling ends before the split changes, and the new one starts once its windows
    // exist. The data block leaves with the last call, which is why the loop above reads it first.
    common->stopAllDecodePolling(m_decoding.deviceid);
    common->setDecoderSplit(1, windows, m_decoding.deviceid, false);
    common->startDecodePolling(data, m_decoding.deviceid);
    setPollingState(true);
    emit signalUpdateBindTable();
}

// Stores the split windows as a new view. Returning true also covers having nothing to save, as
// with an unknown family or no windows, so a caller going through several screens can continue;
// false means that storing failed.
bool VirtualScreen::addNewPlanViewSlot(const QString &name)
{
    int wallId = 0;
    int screenKey = 0;
    if (family() == Dcm2207 && !m_screenId.isEmpty()) {
        TvWallManage *store = TvWallManage::instance();
        const VirtualScreenRecord screen = store ? store->getVirtualScreen(m_wallId, m_screenId) : VirtualScreenRecord();
        wallId = screen.tvSN;
        screenKey = screen.id;
    } else if (family() == Kq5514) {
        wallId = m_decoding.tvSN;
        screenKey = m_page;
    } else {
        return true;
    }
    if (m_windows.isEmpty())
        return true;
    // The next id comes from the cache, so a stored view must be added there before another is
    // saved, or both would get the same id.
    const int viewId = PlanViewCache::instance()->maxId() + 1;
    PlanViewDBInfo view;
    view.id = 0;
    view.planviewId = viewId;
    view.name = name;
    view.wndNum = m_windows.size();
    view.switchFlag = 0;
    view.cuspid = 0;
    view.tvSN = wallId;
    const TvWallPageLayout::Layout layout = TvWallPageLayout::forCount(m_windows.size());
    PlanViewScreenDBInfo onScreen;
    onScreen.planViewId = viewId;
    onScreen.tvSN = wallId;
    onScreen.vscreenId = screenKey;
    onScreen.wndNum = m_windows.size();
    onScreen.row = layout.rows;
    onScreen.col = layout.columns;
    // The windows hold the address and port of their sources, and the lookup finds the matching
    // stored device for each binding.
    const QList<ChannelBindDBInfo> bindings = TvWallSceneRules::viewBindings(
        m_windows, viewId, wallId, screenKey, [](const QString &address, int port, DeviceDBInfo *d) {
            return CDevManager::instance()->findDeviceByAddress(address, port, d);
        });
    // The view is listed only once its rows are stored, all or none.
    PlanViewDatabase db;
    const bool stored = db.open() && db.saveWallScreenView(view, onScreen, bindings);
    db.close();
    if (!stored) {
        ZMessageBox::showMessage(tr("The view could not be saved."), ZMessageBox::Ok);
        return false;
    }
    // Both caches are brought up to date before the announcement, so that receivers can already
    // find the view and its bindings.
    PlanViewCache::instance()->add(view);
    ChannelBindCache::instance()->load();
    TvWallBridge::instance()->announceViewAdded(viewId);
    return true;
}
