/*
 * Shows one wall as a grid of VirtualScreen pages and carries the control bar's commands to its
 * decoders. Switching walls rebuilds the pages for one of three cases: a sub-station, a wall whose
 * decoders are addressed one by one, or a wall whose master decoder holds a scene per screen.
 * Requests leave through TvWallBridge, and their answers return to onSlotReceiveNoticeFunc, which
 * updates the matching page. m_current picks the page that most commands act on, and a page marked
 * as splitting refuses many of them until an answer or a manual sync lifts the mark.
 */
#include "TvWallViewScreen.h"

#include "AddViewWidget.h"
#include "CDevManager.h"
#include "DecoderNoticeView.h"
#include "LogicBlock.h"
#include "NvdCacheEntry.h"
#include "NvdDataManager.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"
#include "PoorCtrBar.h"
#include "SubStationLookup.h"
#include "TvWallBridge.h"
#include "TvWallManage.h"
#include "TvWallPushLinks.h"
#include "TvWallSceneRules.h"
#include "TvWallSourceBindTable.h"
#include "TvWallStructureCheck.h"
#include "VirtualScreen.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Both operations travel through getWallScene and come back in a GetWallScene notice, where
// operation() tells them apart.
enum SceneOperation { WriteScene = 1, ReadScene = 2 };
// Operations for setWallScene; they carry no scene block, and of their answers just the one to
// QueryPolling is evaluated.
enum WallSceneControl { ClearScene = 3, PausePolling = 4, ResumePolling = 5, QueryPolling = 6 };
enum DeviceChange { DeviceRemoved = 2 };
enum { PollingStartOperation = 6, ViewIdDigits = 5 };

// Scenes come from LogicBlock because the bridge takes them over and hands them back as a payload,
// which is released with FreeBlock. The result may be null. onSlotClearSceneDataFunc uses a new
// block unchanged as an empty scene.
TvWallScene *newScene()
{
    return static_cast<TvWallScene *>(LogicBlock::AllocBlock(sizeof(TvWallScene)));
}

void message(const QString &text, int timeoutMs = 0)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok, QString(), timeoutMs);
}

} // namespace

TvWallViewScreen::TvWallViewScreen(QWidget *panel) : TvWallPanelPage(panel)
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(1);
    main->addLayout(m_grid, 1);
    m_bar = new PoorCtrBar(this);
    main->addWidget(m_bar);
    // The table is a child of the panel, not of this page, so it can be placed elsewhere through
    // bindTable.
    m_table = new TvWallSourceBindTable(panel);
    m_table->hide();
    setPageCount(4);
    placePages(TvWallPageLayout::forCount(1));

    connect(m_bar, &PoorCtrBar::signalChangeTvwall, this, &TvWallViewScreen::onSlotSwitchToTvwallFunc);
    connect(m_bar, &PoorCtrBar::signalSplitNum, this, &TvWallViewScreen::onSlotSplitWindowNumFunc);
    // A manual sync lifts the splitting mark first, so a split whose answer did not come no longer
    // blocks the page.
    connect(m_bar, &PoorCtrBar::signalSync, this, [this] {
        if (VirtualScreen *page = currentPage())
            page->setSplitting(false);
        onSlotRecyncSceneFunc();
    });
    connect(m_bar, &PoorCtrBar::signalOpen, this, &TvWallViewScreen::onSlotEnableFreeWindowFunc);
    connect(m_bar, &PoorCtrBar::signalSave, this, &TvWallViewScreen::openSaveViewDialog);
    connect(m_bar, &PoorCtrBar::signalPolling, this, &TvWallViewScreen::onSlotPollingActionFunc);
    connect(m_bar, &PoorCtrBar::signalBack, this, &TvWallViewScreen::signalBack);
    connect(m_bar, &PoorCtrBar::signalClear, this, &TvWallViewScreen::onSlotClearSceneDataFunc);
    connect(m_bar, &PoorCtrBar::signalStop, this, &TvWallViewScreen::onSlotSendToDeviceFunc);
    connect(m_bar, &PoorCtrBar::signalSwitchDetail, this, &TvWallViewScreen::signalSwitchDetail);
    connect(this, &TvWallViewScreen::signalSyncListTable, this, &TvWallViewScreen::refreshBindTable);
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this, &TvWallViewScreen::resetData);
    TvWallBridge *bridge = TvWallBridge::instance();
    connect(bridge, &TvWallBridge::decoderAnswered, this, &TvWallViewScreen::onSlotReceiveNoticeFunc);
    connect(bridge, &TvWallBridge::wallsChanged, this, &TvWallViewScreen::onSlotRefreshTvWallStatusFunc);
    connect(bridge, &TvWallBridge::scenesResync, this, [this] { resyncScenes(PushesMoved); });
    connect(bridge, &TvWallBridge::wallWindowClosed, this, &TvWallViewScreen::dropPushedWindow);
}

TvWallViewScreen::~TvWallViewScreen() = default;

QWidget *TvWallViewScreen::bindTable() const
{
    return m_table;
}

VirtualScreen *TvWallViewScreen::newPage()
{
    auto *page = new VirtualScreen(this);
    // The page is not in the list yet, so size + 1 is its 1-based position. Stored decoding
    // records refer to pages by this number.
    page->setPageNumber(m_pages.size() + 1);
    page->hide();
    // Queued, so the selection changes after the page's own event handler has returned. The page
    // may have been deleted by then; selectPage compares the pointer with the list before using
    // it.
    connect(page, &VirtualScreen::signalSelectedMe, this, [this, page] { selectPage(page); }, Qt::QueuedConnection);
    connect(page, &VirtualScreen::signalUpdateBindTable, this, &TvWallViewScreen::signalSyncListTable,
            Qt::QueuedConnection);
    connect(page, &VirtualScreen::signalPollingState, this, &TvWallViewScreen::setPollingState);
    connect(page, &VirtualScreen::signalSyncScene, this, &TvWallViewScreen::onSlotRecyncSceneFunc);
    return page;
}

// Pages are added and removed at the end, so the remaining ones keep their numbers. They end up
// hidden, and the caller has to place and show the ones it wants.
void TvWallViewScreen::setPageCount(int n)
{
    while (m_pages.size() < n)
        m_pages.append(newPage());
    while (m_pages.size() > n)
        delete m_pages.takeLast();
    for (VirtualScreen *p : qAsConst(m_pages))
        p->hide();
}

// Adds pages when the layout needs more but does not remove surplus ones; those stay hidden.
void TvWallViewScreen::placePages(const TvWallPageLayout::Layout &layout)
{
    if (m_pages.size() < layout.count)
        setPageCount(layout.count);
    // takeAt hands over the layout item, and deleting it leaves the page widget alive.
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    for (VirtualScreen *p : qAsConst(m_pages))
        p->hide();
    for (const TvWallPageLayout::Cell &c : layout.cells) {
        // Cells count pages from 1, the list from 0.
        VirtualScreen *p = m_pages.at(c.page - 1);
        m_grid->addWidget(p, c.row, c.column, c.rowSpan, c.columnSpan);
        p->show();
    }
}

// Null when m_current is outside the list, so callers test the result.
VirtualScreen *TvWallViewScreen::currentPage() const
{
    return m_current >= 1 && m_current <= m_pages.size() ? m_pages.at(m_current - 1) : nullptr;
}

void TvWallViewScreen::selectPage(VirtualScreen *page)
{
    const int k = m_pages.indexOf(page);
    if (k < 0)
        return;
    m_current = k + 1;
    for (VirtualScreen *p : qAsConst(m_pages))
        p->setSelectionVisible(p == page);
    update();
    emit signalSyncListTable();
}

void TvWallViewScreen::onSlotRefreshTvWallStatusFunc()
{
    m_bar->refreshTvWallList();
}

// Activating the page reloads the first wall of the bar's list, whichever wall was shown before.
void TvWallViewScreen::setPageActive(int active)
{
    m_pageActive = active;
    if (active == 1)
        onSlotSwitchToTvwallFunc(m_bar->tvWallIdAt(0));
}

// True tells the caller to stop, and the operator has then been informed. A null page is not busy,
// so callers that need a page test for null themselves.
bool TvWallViewScreen::refuseWhileBusy(VirtualScreen *page)
{
    if (!page || !page->isSplitting())
        return false;
    message(tr("window splitting..."), 3000);
    return true;
}

// A refused switch leaves the shown wall as it was. Otherwise the pages are unbound before
// anything is loaded, because the binding loops below skip pages that are already bound.
void TvWallViewScreen::onSlotSwitchToTvwallFunc(int id)
{
    m_bar->setEnabled(true);
    if (refuseWhileBusy(currentPage()))
        return;
    for (VirtualScreen *p : qAsConst(m_pages)) {
        p->clearAll();
        p->resetBinding();
        p->setPollingState(false);
    }
    m_current = 1;
    m_subStation = 0;
    m_mismatchReported = false;
    if (id >= SubStationIdBase) {
        // A sub-station is shown as one screen of a wall without master.
        SlaveDBInfo slave;
        SubStationLookup::instance()->getSlaveInfo(id, slave);
        m_subStation = id;
        placePages(TvWallPageLayout::forCount(1));
        // The sub-station id stands in as device id, which makes the single page bound like one
        // with a decoder.
        DecodingRecord d;
        d.deviceid = id;
        d.screen = 1;
        m_pages.first()->setDecodingRecord(d);
        update();
        return;
    }
    TvWallRecord wall;
    TvWallManage *store = TvWallManage::instance();
    // A record without a positive row, column or size cannot give a grid; one unbound page is
    // shown instead, and m_wall keeps its previous value.
    const bool valid = id > 0 && store && store->getTvWall(id, wall) && wall.id > 0 && wall.row > 0 &&
                       wall.col > 0 && wall.tvsize > 0;
    if (!valid) {
        m_grid->setContentsMargins(1, 1, 1, 1);
        placePages(TvWallPageLayout::forCount(1));
        update();
        return;
    }
    m_wall = wall;
    // Larger grids are cut to MaxSide in either direction. Pages are made for the cut grid, so
    // records for screens beyond it find no page.
    const TvWallPageLayout::Layout grid = TvWallPageLayout::forGrid(qMin(int(wall.row), int(TvWallPageLayout::MaxSide)),
                                                                     qMin(int(wall.col), int(TvWallPageLayout::MaxSide)));
    setPageCount(grid.count);
    QList<DecodingRecord> decodings;
    store->getDecodingsOfWall(wall.id, decodings);
    for (VirtualScreen *p : qAsConst(m_pages))
        p->setMasterDecoder(wall.master);
    // Without a master the position is computed and record d.screen binds page d.screen; when two
    // records name the same screen, the first one wins.
    if (wall.master <= 0) {
        placePages(grid);
        for (const DecodingRecord &d : qAsConst(decodings)) {
            if (d.screen >= 1 && d.screen <= m_pages.size() && !m_pages.at(d.screen - 1)->isBound())
                m_pages.at(d.screen - 1)->setDecodingRecord(d);
        }
        update();
        return;
    }
    QList<VirtualScreenRecord> screens;
    store->getVirtualScreensOfWall(wall.id, screens);
    GridItemRecord *items = nullptr;
    int count = 0;
    store->queryGridItems(wall.id, &items, &count);
    // With a master the cells stored for the wall decide position, span and visibility, so the
    // computed layout supplies just the number of pages.
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    for (int i = 0; i < count; ++i) {
        const GridItemRecord &cell = items[i];
        // indxx counts from 0, unlike the screen number of a decoding record. Cells pointing
        // outside the list are skipped.
        if (cell.indxx < 0 || cell.indxx >= m_pages.size())
            continue;
        VirtualScreen *p = m_pages.at(cell.indxx);
        // Stored spans below 1 become 1: an item must cover a cell, and QGridLayout reads -1 as
        // reaching to the edge.
        m_grid->addWidget(p, cell.row, cell.col, qMax(1, cell.rowSpan), qMax(1, cell.colSpan));
        p->setVisible(cell.show > 0);
        for (const VirtualScreenRecord &v : qAsConst(screens)) {
            if (qstrncmp(v.screenID, cell.screenID, sizeof v.screenID) == 0 && v.tvSN == cell.tvSN)
                p->setScreen(wall.id, QString::fromUtf8(v.screenID), {v.left, v.top, v.right, v.bottom});
        }
    }
    TvWallManage::freeRowArray(items, count);
    // Matched by page number; a page that is already bound keeps its binding.
    for (const DecodingRecord &d : qAsConst(decodings)) {
        for (VirtualScreen *p : qAsConst(m_pages)) {
            if (p->pageNumber() == d.screen && !p->isBound()) {
                p->setDecodingRecord(d);
                break;
            }
        }
    }
    m_grid->setContentsMargins(1, 1, 1, 1);
    update();
    // The scenes are read later from the event loop, for whatever pages and wall are current at
    // that moment.
    QTimer::singleShot(DelayedSceneReadMs, this, &TvWallViewScreen::onSlotDelayRecyncSceneFunc);
}

// The bridge takes the buffer, and the notice slot frees it. sceneReadAsked is called after the
// allocation succeeded, so the page does not expect an answer to a read that was not sent;
// takeSceneAnswer is its counterpart.
void TvWallViewScreen::readScene(VirtualScreen *page)
{
    TvWallScene *buffer = newScene();
    if (!buffer)
        return;
    page->sceneReadAsked();
    TvWallBridge::instance()->getWallScene(ReadScene, buffer, page->screenId(), QString::number(master()),
                                           reinterpret_cast<intptr_t>(this), 0);
}

// Sends no block. The answer arrives as a SetWallScene notice and sets the bar's polling button.
void TvWallViewScreen::askPollingState(VirtualScreen *page, int flag)
{
    TvWallBridge::instance()->setWallScene(QueryPolling, 0, nullptr, nullptr, page->screenId(),
                                           QString::number(master()), reinterpret_cast<intptr_t>(this), flag);
}

void TvWallViewScreen::onSlotDelayRecyncSceneFunc()
{
    for (VirtualScreen *p : qAsConst(m_pages)) {
        if (p->screenId().isEmpty() || master() <= 0)
            continue;
        readScene(p);
        // The bar has one polling button, so the state is asked for the current page alone.
        if (p == currentPage())
            askPollingState(p, 0);
    }
}

void TvWallViewScreen::onSlotRecyncSceneFunc()
{
    resyncScenes(OperatorAsked);
}

// Without a master, the bound pages sync with their own decoders. With one, the structure it
// reports is compared with the stored one first, and scenes are not read while the two differ.
void TvWallViewScreen::resyncScenes(ResyncCause cause)
{
    if (!isVisible())
        return;
    if (master() <= 0) {
        for (VirtualScreen *p : qAsConst(m_pages))
            if (p->isBound())
                p->onSlotSyncDecodeSceneFunc();
        return;
    }
    TvWallManage *store = TvWallManage::instance();
    QList<DecodingRecord> decodings;
    store->getDecodingsOfWall(m_wall.id, decodings);
    // The matrices below are pointers obtained from these entries, so the list has to live until
    // the verdict is reached.
    QList<NvdDataManager::Entry> entries;
    NvdDataManager::instance()->getVirtualInfo(entries, master());
    QList<const VirtualMatrixRecord *> matrices;
    for (const NvdDataManager::Entry &e : qAsConst(entries))
        if (e && e->matrix())
            matrices.append(e->matrix());
    QList<VirtualScreenRecord> screens;
    store->getVirtualScreensOfWall(m_wall.id, screens);
    switch (TvWallStructureCheck::verdict(matrices, screens, decodings)) {
    case TvWallStructureCheck::Differs:
        reportMismatch(cause);
        return;
    case TvWallStructureCheck::Matches:
        // A match rearms the report, so a mismatch that appears later is told again.
        m_mismatchReported = false;
        break;
    case TvWallStructureCheck::Unknown:
        // The master is offline or its matrix is still to come: what it
        // reports is read as it stands.
        break;
    }
    // Reads go out per stored screen, even if no page shows it; its answer then just has its
    // buffer freed. Pages that do show the screen are told that a read is under way.
    for (const VirtualScreenRecord &v : qAsConst(screens)) {
        TvWallScene *buffer = newScene();
        if (!buffer)
            return;
        for (VirtualScreen *p : qAsConst(m_pages)) {
            if (!p->screenId().isEmpty() && p->screenId() == QString::fromUtf8(v.screenID))
                p->sceneReadAsked();
        }
        TvWallBridge::instance()->getWallScene(ReadScene, buffer, QString::fromUtf8(v.screenID),
                                               QString::number(master()), reinterpret_cast<intptr_t>(this), 0);
    }
}

// With two pushes in a row, the first shows the box and the second returns because
// m_mismatchReported is set. A sync by the operator gets past that flag, but not past an open box.
void TvWallViewScreen::reportMismatch(ResyncCause cause)
{
    // Pushes move windows in bursts: a mismatch is told once, and again
    // when the operator asks; never a second box over the first.
    if (m_mismatchShowing || (cause == PushesMoved && m_mismatchReported))
        return;
    // Both flags are set before the box opens, since further pushes can arrive while it is shown.
    m_mismatchReported = true;
    m_mismatchShowing = true;
    // The page may be destroyed while the box is open; the guarded pointer keeps the flag from
    // being written to freed memory.
    const QPointer<TvWallViewScreen> self(this);
    message(tr("Unmatch TvWall structure, reconfig please!"));
    if (self)
        m_mismatchShowing = false;
}

// A wall without a master can have a master value of 0 too, so the first test keeps a decoder id
// of 0 from matching it.
void TvWallViewScreen::dropPushedWindow(int decoder, const QString &screenId, int window)
{
    if (decoder <= 0 || decoder != master())
        return;
    for (VirtualScreen *p : qAsConst(m_pages)) {
        if (!p->screenId().isEmpty() && p->screenId() == screenId)
            p->forgetFreeWindow(window);
    }
}

// Changes just the bar and the page. Callers that want the decoder to stop send that request
// themselves.
void TvWallViewScreen::stopPolling(VirtualScreen *page)
{
    m_polling = false;
    m_bar->setPollingButtonState(false);
    if (page)
        page->setPollingState(false);
}

void TvWallViewScreen::onSlotClearSceneDataFunc()
{
    if (m_pageActive != 1 || refuseWhileBusy(currentPage()))
        return;
    stopPolling(currentPage());
    // Works on the visible pages, not just the current one. Pages without a screen id stop their
    // own decoder's polling; the others get an empty scene written through the master.
    for (VirtualScreen *p : qAsConst(m_pages)) {
        if (!p->isVisible())
            continue;
        p->clearAll();
        if (p->screenId().isEmpty()) {
            if (p->isBound() && !showsSubStation()) {
                TvWallBridge::instance()->stopAllDecodePolling(p->getDecodingRecord().deviceid);
                p->onSlotSyncDecodeSceneFunc();
            }
        } else if (master() > 0) {
            TvWallPushLinks::instance()->notifyTvWallWindow(master(), p->screenId(), 0);
            TvWallScene *empty = newScene();
            if (!empty)
                continue;
            // The empty scene is shown before the block goes to the bridge, because it must not be
            // used once handed over.
            p->loadScene(*empty);
            p->changedHere();
            // The answer to this write makes the notice slot read the scene back, so the page ends
            // up with what the decoder holds.
            TvWallBridge::instance()->getWallScene(WriteScene, empty, p->screenId(), QString::number(master()),
                                                   reinterpret_cast<intptr_t>(this), 0);
            if (p == currentPage())
                askPollingState(p, 1);
        }
    }
    emit signalSyncListTable();
}

// Acts on the decoder of the current page by family; for a family not named here, just the polling
// display is reset.
void TvWallViewScreen::onSlotSendToDeviceFunc()
{
    VirtualScreen *page = currentPage();
    if (!page || !page->isBound() || showsSubStation())
        return;
    if (refuseWhileBusy(page))
        return;
    stopPolling(page);
    const int decoder = page->getDecodingRecord().deviceid;
    if (page->family() == VirtualScreen::Dcm2207) {
        page->changedHere();
        TvWallBridge::instance()->setWallScene(ClearScene, 0, nullptr, nullptr, page->screenId(),
                                               QString::number(decoder), reinterpret_cast<intptr_t>(this), 0);
        askPollingState(page, 1);
        // The answer to ClearScene does not trigger a read the way a scene write does, so the read
        // is requested here.
        onSlotRecyncSceneFunc();
    } else if (page->family() == VirtualScreen::Kq5514) {
        TvWallBridge::instance()->stopAllDecodePolling(decoder);
        page->onSlotSyncDecodeSceneFunc();
    }
}

void TvWallViewScreen::onSlotSplitWindowNumFunc(int rows, int columns)
{
    VirtualScreen *page = currentPage();
    if (!page || refuseWhileBusy(page) || m_pageActive != 1)
        return;
    if (showsSubStation()) {
        message(tr("not support opening window!"));
        return;
    }
    page->setPollingState(false);
    if (!page->isBound()) {
        message(tr("Unbound Decoder"));
        return;
    }
    // Without a master the decoder splits its own output, limited by the product of rows and
    // columns. The mark is lifted by that decoder's DecoderWindows notice.
    if (master() <= 0) {
        if (rows * columns > MaxDecoderSplit) {
            message(tr("window split failed!!!"));
            return;
        }
        page->setSplitting(true);
        TvWallBridge::instance()->setDecoderSplit(1, rows * columns, page->getDecodingRecord().deviceid, false);
        page->onSlotSyncDecodeSceneFunc();
        return;
    }
    page->setWindowGrid(rows, columns);
    if (page->screenId().isEmpty())
        return;
    TvWallScene *out = newScene();
    TvWallScene *old = newScene();
    // Both blocks are needed. If the page has no grid scene yet, old is passed on as it was
    // allocated.
    if (out && old) {
        if (page->gridScene())
            std::memcpy(old, page->gridScene(), sizeof(TvWallScene));
        TvWallSceneRules::splitScene(*old, page->screenRect(), rows, columns, *out);
        page->setSplitting(true);
        page->changedHere();
        TvWallBridge::instance()->getWallScene(WriteScene, out, page->screenId(), QString::number(master()),
                                               reinterpret_cast<intptr_t>(this), 0);
        // The bridge owns the block now, so it must not be freed below. The two frees then release
        // old, or whichever block was allocated when the other allocation failed.
        out = nullptr;
    }
    LogicBlock::FreeBlock(out);
    LogicBlock::FreeBlock(old);
}

// Checks whether polling is possible and passes the wish on; the commands themselves are sent by
// setViewPolling, which needs the view. On refusal the bar's button is put back.
void TvWallViewScreen::onSlotPollingActionFunc(bool start)
{
    VirtualScreen *page = currentPage();
    if (!page)
        return;
    if (!page->isBound()) {
        stopPolling(page);
        message(tr("None Decode Binded!"));
        return;
    }
    if (page->windowCount() < 1) {
        stopPolling(page);
        return;
    }
    if (page->isSplitting()) {
        m_bar->setPollingButtonState(false);
        message(tr("window splitting..."), 3000);
        return;
    }
    emit pollingSignal(start);
}

// For a Dcm2207 page this pauses or resumes what the screen already polls, and the view is not
// used. For a Kq5514 page a start turns the view into polling windows, and a stop brings back the
// scene kept at the start.
void TvWallViewScreen::setViewPolling(const PlanViewDBInfo &view, bool start)
{
    VirtualScreen *page = currentPage();
    if (!page || !page->isBound() || showsSubStation()) {
        m_bar->setPollingButtonState(false);
        if (page && !page->isBound())
            message(tr("None Decode Binded!"));
        return;
    }
    if (refuseWhileBusy(page)) {
        m_bar->setPollingButtonState(false);
        return;
    }
    const int decoder = page->getDecodingRecord().deviceid;
    TvWallBridge *common = TvWallBridge::instance();
    if (page->family() == VirtualScreen::Dcm2207) {
        if (page->screenId().isEmpty()) {
            m_bar->setPollingButtonState(false);
            message(tr("None VirtualScreen Selected!"));
            return;
        }
        common->setWallScene(start ? ResumePolling : PausePolling, 0, nullptr, nullptr, page->screenId(),
                             QString::number(master()), reinterpret_cast<intptr_t>(this), 0);
        page->setPollingState(start);
        return;
    }
    if (page->family() != VirtualScreen::Kq5514)
        return;
    if (start && view.planviewId <= 0) {
        m_bar->setPollingButtonState(false);
        ZMessageBox::showMessage(tr("Please select a planview!"), ZMessageBox::Ok, tr("No selected view!"));
        return;
    }
    if (start) {
        // Taken before the windows are replaced; the stop branch restores from it.
        page->saveSceneSnapshot(true);
        QList<ChannelBindDBInfo> bindings;
        PlanViewDatabase db;
        if (db.open()) {
            db.getChannelBindList(view.planviewId, bindings);
            db.close();
        }
        auto *data = static_cast<DecodePollingData *>(LogicBlock::AllocBlock(sizeof(DecodePollingData)));
        if (!data)
            return;
        const int count = TvWallSceneRules::viewPollingData(view.wndNum, bindings, [](int id) {
            DeviceDBInfo d;
            CDevManager::instance()->getDevice(id, d);
            return d;
        }, *data);
        page->setWindowCount(count);
        TvWallWindowInfo one;
        // Sources are added one per record, with windows counted from 1: three sources in the
        // first window give three records for window 1, each with sourceCount 1.
        for (int w = 0; w < count; ++w) {
            for (int s = 0; s < data->windows[w].usedSources(); ++s) {
                std::memset(&one, 0, sizeof one);
                one.window = w + 1;
                one.sourceCount = 1;
                one.sources[0] = data->windows[w].sources[s];
                page->addWindowSource(one);
            }
        }
        // The old polling stops before the split changes, and the new one starts once the split is
        // set.
        common->stopAllDecodePolling(decoder);
        // A count without a split of its own gets the next larger one.
        common->setDecoderSplit(1, count, decoder, true);
        // The block is handed over here, after the loop above has read its sources.
        common->startDecodePolling(data, decoder);
        page->setPollingState(true);
        return;
    }
    if (const TvWallScene *kept = page->savedScene()) {
        common->stopAllDecodePolling(decoder);
        common->setDecoderSplit(1, kept->usedWindows(), decoder, true);
        // The restored windows live in a temporary list, so each one is copied into a block of its
        // own for the bridge.
        for (const TvWallWindowInfo &w : TvWallSceneRules::windowsToRestore(*kept)) {
            if (void *block = LogicBlock::CopyBlock(&w, sizeof w))
                common->setDecodePolling(block, decoder, 1, w.window);
        }
    }
    // kept may point into the page's snapshot, so this call has to stay behind the restore.
    page->saveSceneSnapshot(false);
    page->setPollingState(false);
}

void TvWallViewScreen::playOnSelectedWindow(int deviceId, int channel)
{
    if (VirtualScreen *page = currentPage())
        page->playVideo(deviceId, channel);
}

void TvWallViewScreen::setPollingState(bool polling)
{
    m_polling = polling;
    m_bar->setPollingButtonState(polling);
}

// Finds pages by their bound device, so one change can touch several. A removed device unbinds its
// pages even when the wall is hidden; any other change is synced just while it is visible.
void TvWallViewScreen::resetData(int deviceId, int change)
{
    for (VirtualScreen *p : qAsConst(m_pages)) {
        if (p->getDecodingRecord().deviceid != deviceId)
            continue;
        if (change == DeviceRemoved) {
            p->clearAll();
            p->resetBinding();
        } else if (isVisible()) {
            p->onSlotSyncDecodeSceneFunc();
            if (!p->screenId().isEmpty() && master() > 0)
                readScene(p);
        }
    }
}

bool TvWallViewScreen::getSelectedWindowBindInfo(TvWallWindowInfo *out) const
{
    VirtualScreen *page = currentPage();
    return out && page && page->getSelectedWindowInfo(out);
}

// The record is zeroed first, so the table gets an empty one when no window is selected.
void TvWallViewScreen::refreshBindTable()
{
    TvWallWindowInfo info;
    std::memset(&info, 0, sizeof info);
    getSelectedWindowBindInfo(&info);
    m_table->setBindInfo(&info);
}

// DecoderWindows and DecodePolling notices are matched by device, as they belong to a decoder.
// Scene notices are matched by requester and then by screen id.
void TvWallViewScreen::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    const int device = view.deviceId();
    if (view.code() == LogicCode::DecoderWindows) {
        // The busy state belongs to the screens of the decoder that answered.
        for (VirtualScreen *p : qAsConst(m_pages)) {
            if (p->getDecodingRecord().deviceid != device)
                continue;
            // A window shown alone keeps the grid the screen has.
            if (view.succeeded() && p->fullScreenWindow() == 0)
                p->onSlotSyncDecodeSceneFunc();
            // Lifted after a failure too, otherwise the page would go on refusing commands.
            p->setSplitting(false);
        }
    } else if (view.code() == LogicCode::DecodePolling) {
        bool bound = false;
        for (VirtualScreen *p : qAsConst(m_pages)) {
            if (p->getDecodingRecord().deviceid != device)
                continue;
            bound = true;
            if (!view.succeeded() && p == currentPage())
                stopPolling(p);
        }
        // One report per failed start, and only for a decoder this page drives.
        if (bound && !view.succeeded() && view.pollingOperation() == PollingStartOperation)
            QTimer::singleShot(PollingFailureDelayMs, this, [] { message(tr("5514 start plan failed!")); });
    } else if (view.code() == LogicCode::GetWallScene && view.isFor(this)) {
        m_bar->setEnabled(true);
        // Stays null if the wall was switched after the request; the payload is still freed at the
        // end of this branch.
        VirtualScreen *page = nullptr;
        for (VirtualScreen *p : qAsConst(m_pages)) {
            if (!p->screenId().isEmpty() && p->screenId() == view.text()) {
                page = p;
                break;
            }
        }
        if (view.operation() == WriteScene) {
            if (page)
                page->setSplitting(false);
            if (!view.succeeded())
                QTimer::singleShot(SplitErrorDelayMs, this, [] { message(tr("Window split error"), 3000); });
            // Read back after a failed write as well, so the page shows the decoder's actual scene
            // and not the one that was sent.
            if (page)
                readScene(page);
        } else if (view.operation() == ReadScene && page) {
            // Taken for failed reads too, to match the sceneReadAsked made with the request.
            const VirtualScreen::SceneAnswer answer = page->takeSceneAnswer();
            if (answer == VirtualScreen::SceneAnswer::StaleReadAgain) {
                // A stale answer is not loaded, as it would overwrite a newer change; a fresh read
                // replaces it. Comparing the device with master() keeps out an answer from a
                // previous wall's decoder.
                readScene(page);
            } else if (answer == VirtualScreen::SceneAnswer::Current && view.succeeded() && device == master()
                       && view.payload()) {
                const auto *scene = static_cast<const TvWallScene *>(view.payload());
                page->loadScene(*scene);
                if (scene->usedWindows() > 0 && page == currentPage())
                    askPollingState(page, 0);
            }
        }
        // Comes after loadScene, which reads from this block, and covers reads and writes alike.
        LogicBlock::FreeBlock(view.takePayload());
    } else if (view.code() == LogicCode::SetWallScene && view.isFor(this)) {
        if (view.operation() == QueryPolling) {
            VirtualScreen *page = currentPage();
            // A reported state of 0 means polling is running. The button is set only if the answer
            // succeeded and the current page has windows in its scene.
            m_bar->setPollingButtonState(page && page->sceneWindowCount() > 0 && view.scenePollingState() == 0
                                         && view.succeeded());
        }
        m_bar->setEnabled(true);
    }
}

void TvWallViewScreen::mousePressEvent(QMouseEvent *event)
{
    for (VirtualScreen *p : qAsConst(m_pages)) {
        if (p->isVisible() && p->geometry().contains(event->pos())) {
            selectPage(p);
            if (!p->screenId().isEmpty() && master() > 0)
                askPollingState(p, 0);
            return;
        }
    }
    // A click outside the pages removes the selection marks but leaves m_current alone, so the bar
    // still acts on the last selected page.
    for (VirtualScreen *p : qAsConst(m_pages))
        p->setSelectionVisible(false);
    update();
}

void TvWallViewScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(107, 107, 107));
    if (m_bar->isVisible())
        p.fillRect(QRect(0, height() - m_bar->height(), m_bar->width(), m_bar->height()), QColor(67, 67, 67));
    if (VirtualScreen *page = currentPage()) {
        if (page->isVisible()) {
            p.setPen(QColor(38, 196, 234));
            // Child widgets cover what is painted beneath them, so the frame runs in the gap
            // around the page. For a page at (1,1) sized 100x50, the rectangle is (0,0) sized
            // 101x51, and its lines fall on x 0 and 101 and y 0 and 51, just outside.
            p.drawRect(page->geometry().adjusted(-1, -1, 0, 0));
        }
    }
}

void TvWallViewScreen::onSlotEnableFreeWindowFunc()
{
    if (master() <= 0) {
        message(tr("not support opening window!"));
        return;
    }
    VirtualScreen *page = currentPage();
    if (!page)
        return;
    if (!page->isBound()) {
        message(tr("Unbound Decoder!"));
        return;
    }
    if (refuseWhileBusy(page))
        return;
    page->toggleFreeWindowMode();
}

// The dialog is shown without waiting for it; the name arrives later in onSlotAddPlanViewFunc.
void TvWallViewScreen::openSaveViewDialog()
{
    if (refuseWhileBusy(currentPage()))
        return;
    auto *dlg = new AddViewWidget;
    dlg->setWindowModality(Qt::ApplicationModal);
    connect(dlg, &AddViewWidget::addNewPlanViewSignal, this, &TvWallViewScreen::onSlotAddPlanViewFunc);
    // The proposed number is the highest id plus one, padded to five digits: after id 41 the name
    // ends in 00042.
    dlg->setViewName(tr("View Plan_") +
                     QStringLiteral("%1").arg(PlanViewCache::instance()->maxId() + 1, ViewIdDigits, 10,
                                              QLatin1Char('0')));
    WidgetTools::MoveOnScreen(dlg, mapToGlobal(rect().center()) - dlg->rect().center(), this);
    dlg->show();
}

// Adds one view per bound page, numbered in grid order without gaps: with three pages and the
// middle one unbound, the name Hall gives Hall_1 and Hall_2. The first page that fails ends the
// loop, and the views added before it remain.
void TvWallViewScreen::onSlotAddPlanViewFunc(const QString &name)
{
    if (name.isEmpty()) {
        message(tr("The view name can't be empty,\n please input again!"));
        return;
    }
    PlanViewDBInfo same;
    if (PlanViewCache::instance()->findByName(name, &same)) {
        message(tr("The view name is repeated,\n please input again!"));
        return;
    }
    int n = 1;
    for (int i = 0; i < m_grid->count(); ++i) {
        auto *page = qobject_cast<VirtualScreen *>(m_grid->itemAt(i)->widget());
        if (!page || !page->isBound())
            continue;
        if (!page->addNewPlanViewSlot(QStringLiteral("%1_%2").arg(name).arg(n)))
            return;
        ++n;
    }
}
