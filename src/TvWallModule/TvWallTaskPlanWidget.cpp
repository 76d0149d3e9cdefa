/*
 * Lets the operator pick a wall and one of its virtual screens, edit that screen's week in a
 * table, and save it to the store and the wall's master decoder. Choosing a wall refills the
 * screen list, and choosing a screen loads its stored rows into the table. A save runs as a chain
 * of slots: the button requests the scene, the notice slot takes the answer and schedules the
 * sender, and the sender stores the rows and ships the block, whose answer returns to the notice
 * slot. m_state says which answer is awaited.
 */
#include "TvWallTaskPlanWidget.h"

#include "CDevManager.h"
#include "ChannelBindCache.h"
#include "DecoderNoticeView.h"
#include "LogicBlock.h"
#include "PageScrollArea.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"
#include "TvWallBridge.h"
#include "TvWallDrawVirtScreenWidget.h"
#include "TvWallManage.h"
#include "TvWallTaskBlock.h"
#include "TvWallTaskCopyWidget.h"
#include "TvWallTaskPlanFile.h"
#include "TvWallTaskTable.h"
#include "TvWallTaskTableModel.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// The label starts without text; translateLanguage sets it, so a language change reaches it too.
QLabel *sectionTitle(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFixedSize(100, 20);
    l->setStyleSheet(QStringLiteral("color:#373738;background-color:#c0e7ff;border-style:solid;"
                                    "border-left-width:3px;border-left-color:#0682ec;"));
    return l;
}

QPushButton *button(QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setFixedSize(76, 22);
    return b;
}

void message(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
}

// Sets just the wall and the screen; the other fields keep the record's defaults when the query
// uses it as a filter.
TaskPlanRecord screenFilter(int wallId, const QString &screenId)
{
    TaskPlanRecord filter;
    filter.tvSN = wallId;
    Utf8Text::copy(filter.screenID, screenId);
    return filter;
}

} // namespace

// The copy dialog gets no parent, so the unique_ptr owns it, while the other widgets belong to
// this page. m_scene may come back null; onSlotSaveFunc tests it before a save starts.
TvWallTaskPlanWidget::TvWallTaskPlanWidget(QWidget *parent)
    : QWidget(parent)
    , m_walls(new QComboBox(this))
    , m_screens(new QComboBox(this))
    , m_drawn(new TvWallDrawVirtScreenWidget(this))
    , m_table(new TvWallTaskTable(this))
    , m_copy(new TvWallTaskCopyWidget)
    , m_copyButton(button(this))
    , m_clearButton(button(this))
    , m_saveButton(button(this))
    , m_screenTitle(sectionTitle(this))
    , m_tableTitle(sectionTitle(this))
    , m_wallLabel(new QLabel(this))
    , m_screenLabel(new QLabel(this))
    , m_scene(static_cast<TvWallScene *>(LogicBlock::AllocBlock(sizeof(TvWallScene))))
{
    // Qt needs the type registered by name to carry such a list through a queued call.
    qRegisterMetaType<QList<QRect>>("QList<QRect>");
    m_walls->setFixedSize(110, 22);
    m_screens->setFixedSize(110, 22);
    m_drawn->setFixedSize(340, 200);
    m_table->setMinimumSize(1146, 316);
    m_table->setEnabled(false);
    m_copy->setHost(this);

    auto *lists = new QVBoxLayout;
    lists->setSpacing(40);
    for (const auto &row : {qMakePair(m_wallLabel, m_walls), qMakePair(m_screenLabel, m_screens)}) {
        auto *line = new QHBoxLayout;
        line->addWidget(row.first);
        line->addWidget(row.second);
        lists->addLayout(line);
    }
    auto *choose = new QHBoxLayout;
    choose->setContentsMargins(30, 0, 30, 0);
    choose->addLayout(lists);
    choose->addSpacing(200);
    choose->addWidget(m_drawn);
    choose->addStretch();
    auto *tableBar = new QHBoxLayout;
    tableBar->addWidget(m_tableTitle);
    tableBar->addStretch();
    tableBar->addWidget(m_copyButton);
    tableBar->addWidget(m_clearButton);
    tableBar->addWidget(m_saveButton);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(5, 5, 5, 5);
    main->addWidget(m_screenTitle);
    main->addLayout(choose);
    main->addLayout(tableBar);
    // The table keeps its minimum width; on a narrower page it scrolls.
    main->addWidget(new PageScrollArea(m_table), 1);

    // The timer is started once for the scene and again for the plan block, so the two waits have
    // 30 seconds each.
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(AnswerTimeoutMs);
    connect(&m_answerTimer, &QTimer::timeout, this, &TvWallTaskPlanWidget::onAnswerTimeout);
    connect(m_walls, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvWallTaskPlanWidget::onSlotChangedTvWallFunc);
    connect(m_screens, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvWallTaskPlanWidget::onSlotChangedVirtualScreenFunc);
    connect(m_drawn, &TvWallDrawVirtScreenWidget::signalCurrentScreen, this,
            &TvWallTaskPlanWidget::onSlotHotCurrentScreenFunc);
    connect(m_copyButton, &QPushButton::clicked, this, &TvWallTaskPlanWidget::onSlotCopyFunc);
    connect(m_clearButton, &QPushButton::clicked, this, &TvWallTaskPlanWidget::onSlotClearFunc);
    connect(m_saveButton, &QPushButton::clicked, this, &TvWallTaskPlanWidget::onSlotSaveFunc);
    connect(m_table, &TvWallTaskTable::signalUpdateCount, this, &TvWallTaskPlanWidget::onSlotUpdateScreenTaskCountFunc);
    // The bridge is shared: its answers reach other requesters too, so the notice slot tests
    // isFor(this) before it touches a payload.
    TvWallBridge *bridge = TvWallBridge::instance();
    connect(bridge, &TvWallBridge::decoderAnswered, this, &TvWallTaskPlanWidget::onSlotReceiveNoticeFunc);
    connect(bridge, &TvWallBridge::planViewDeleted, this, &TvWallTaskPlanWidget::onSlotDeletePlanViewFunc);
    connect(bridge, &TvWallBridge::wallsChanged, this, &TvWallTaskPlanWidget::refreshTvWallInfo);
    // Built at start-up with the plan window: the table starts empty, and
    // PLAN.xml keeps the week it holds until the page is shown.
    listStoredWalls();
    translateLanguage();
}

TvWallTaskPlanWidget::~TvWallTaskPlanWidget()
{
    // Blocks still out with the back end stay its own until their answer.
    LogicBlock::FreeBlock(m_scene);
}

// A spontaneous show comes from the window system, for instance when a minimised window is
// restored; a refresh then would throw away unsaved edits. During a save the refresh is skipped as
// well, because it would drop the screen the save is about.
void TvWallTaskPlanWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The plan window shows the page: it starts from the stored walls.
    if (!event->spontaneous() && !isSaving())
        refreshTvWallInfo();
}

void TvWallTaskPlanWidget::translateLanguage()
{
    m_screenTitle->setText(tr("select screen"));
    m_tableTitle->setText(tr("task table"));
    m_wallLabel->setText(tr("select tvwall:"));
    m_screenLabel->setText(tr("select screen:"));
    m_copyButton->setText(tr("copy"));
    m_clearButton->setText(tr("clear all"));
    m_saveButton->setText(tr("save"));
    // The first entry of both lists is the choice of none.
    for (QComboBox *list : {m_walls, m_screens}) {
        if (list->count() > 0)
            list->setItemText(0, tr("Select"));
    }
}

void TvWallTaskPlanWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        translateLanguage();
    QWidget::changeEvent(event);
}

// The "Select" entry carries no data, so it gives an empty string, as does an empty list. Callers
// read an empty id as no screen chosen.
QString TvWallTaskPlanWidget::currentScreenId() const
{
    return m_screens->currentData().toString();
}

// The lists are reset first: the screen list then stands on "Select", and a count reported while
// the table is cleared is not drawn on a screen.
void TvWallTaskPlanWidget::refreshTvWallInfo()
{
    listStoredWalls();
    m_table->clearTableContent();
}

void TvWallTaskPlanWidget::listStoredWalls()
{
    QList<TvWallRecord> walls;
    TvWallManage::instance()->getAllTvWalls(walls);
    {
        // Clearing and refilling a combo box changes its current index; without the blocker the
        // change slots would run on a half-filled list.
        const QSignalBlocker quiet(m_walls);
        m_walls->clear();
        m_walls->addItem(tr("Select"));
        for (const TvWallRecord &w : qAsConst(walls)) {
            // Walls without a master are left out, since the scene request and the plan block are
            // both addressed to the master. strnlen bounds the read, so a name that fills its
            // field without a terminating zero is still read correctly.
            if (w.master > 0)
                m_walls->addItem(QString::fromUtf8(w.name, int(strnlen(w.name, sizeof w.name))), w.id);
        }
    }
    m_wall = TvWallRecord();
    m_drawn->clearTvWall();
    {
        const QSignalBlocker quiet(m_screens);
        m_screens->clear();
        m_screens->addItem(tr("Select"));
    }
    m_table->clearSelection();
    m_table->setEnabled(false);
}

// The screen list is refilled with its signals on, unlike in listStoredWalls: adding "Select" to
// the emptied list makes it current, and onSlotChangedVirtualScreenFunc then empties and disables
// the table. m_wall is set before that.
void TvWallTaskPlanWidget::onSlotChangedTvWallFunc(int index)
{
    if (index <= 0) {
        m_drawn->clearTvWall();
        m_wall = TvWallRecord();
        m_screens->clear();
        m_screens->addItem(tr("Select"));
        return;
    }
    TvWallRecord wall;
    // If the read fills nothing in, the id stays -1 and the screen query below runs for that id.
    wall.id = -1;
    TvWallManage *store = TvWallManage::instance();
    store->getTvWall(m_walls->itemData(index).toInt(), wall);
    m_drawn->showTvWall(wall);
    m_wall = wall;
    m_screens->clear();
    m_screens->addItem(tr("Select"));
    VirtualScreenRecord *screens = nullptr;
    int count = 0;
    store->loadVirtualScreensOfWall(wall.id, &screens, &count);
    for (int i = 0; i < count; ++i) {
        m_screens->addItem(Utf8Text::read(screens[i].name), Utf8Text::read(screens[i].screenID));
    }
    TvWallManage::freeRowArray(screens, count);
}

// The index is ignored, as the id comes from the list's data. Stored rows are written to the
// working file and the table reloads from it; if the write fails, the reload is not tried and the
// rows go straight into the model.
void TvWallTaskPlanWidget::onSlotChangedVirtualScreenFunc(int)
{
    const QString screenId = currentScreenId();
    m_drawn->setCurrentScreen(screenId);
    if (screenId.isEmpty()) {
        m_table->clearSelection();
        m_table->setEnabled(false);
        m_table->taskModel()->loadRows({});
        return;
    }
    TaskPlanRecord *rows = nullptr;
    int count = 0;
    TvWallManage::instance()->queryTaskPlans(screenFilter(m_wall.id, screenId), &rows, &count);
    QList<TaskPlanRecord> stored;
    for (int i = 0; i < count; ++i)
        stored.append(rows[i]);
    // The rows were copied into the list above, so the array can be freed before the table uses
    // them.
    TvWallManage::freeRowArray(rows, count);
    m_table->setEnabled(true);
    // The table shows this screen's rows even when the working file fails.
    if (!TvWallTaskPlanFile::write(stored) || !m_table->onSlotReloadTaskListFunc()) {
        m_table->taskModel()->loadRows(stored);
        message(tr("The task file PLAN.xml could not be written or read; the table shows the stored tasks."));
    }
}

// Setting the index runs onSlotChangedVirtualScreenFunc, which loads the rows; picking the screen
// already chosen changes no index and so reloads nothing. An empty id matches entry 0, "Select",
// and an unknown id leaves the choice as it is.
void TvWallTaskPlanWidget::onSlotHotCurrentScreenFunc(QString screenId)
{
    for (int i = 0; i < m_screens->count(); ++i) {
        if (m_screens->itemData(i).toString() == screenId) {
            m_screens->setCurrentIndex(i);
            return;
        }
    }
}

void TvWallTaskPlanWidget::onSlotCopyFunc()
{
    qDebug() << "TvWallTaskPlanWidget::onSlotCopyFunc----";
    if (m_copy->exec() != QDialog::Accepted)
        return;
    int day = 0;
    int task = 0;
    QList<int> days;
    QList<int> tasks;
    m_copy->getCopyTask(day, task, days, tasks);
    qDebug() << "TvWallTaskPlanWidget::onSlotCopyFunc----" << day << task << days << tasks;
    m_table->onSlotCopyPlanTask(day, task, days, tasks);
}

// Nothing goes to the decoder here. Saving the emptied table is what sends the clearing block.
void TvWallTaskPlanWidget::onSlotClearFunc()
{
    qDebug() << "TvWallTaskPlanWidget::onSlotClearFunc----";
    m_table->clearTableContent();
}

void TvWallTaskPlanWidget::onSlotSaveFunc()
{
    const QString screenId = currentScreenId();
    if (screenId.isEmpty()) {
        message(tr("VirtualScreen are empty!"));
        return;
    }
    if (isSaving()) {
        message(tr("The task plans are still being saved; wait for the decoder's answer."));
        return;
    }
    // The answer is copied into m_scene, so without it no request buffer is allocated, and the one
    // null test below covers both cases.
    void *buffer = m_scene ? LogicBlock::AllocBlock(sizeof(TvWallScene)) : nullptr;
    if (!buffer) {
        message(tr("Not enough memory to read the screen's scene."));
        return;
    }
    // State, screen and buffer are recorded before the request goes out, so an answer that arrives
    // during the call is already recognised.
    m_state = WaitingScene;
    m_saveScreen = screenId;
    m_sceneRequests.append(buffer);
    m_answerTimer.start();
    TvWallBridge::instance()->getWallScene(ReadScene, buffer, screenId, QString::number(m_wall.master),
                                           reinterpret_cast<intptr_t>(this), 0);
}

// The state is reset before the message is shown, so whatever is handled while the box is open
// finds no save in progress. The block lists stay untouched, because answers may still be due for
// them.
void TvWallTaskPlanWidget::endSave(const QString &text)
{
    m_state = Idle;
    m_answerTimer.stop();
    message(text);
}

void TvWallTaskPlanWidget::onAnswerTimeout()
{
    if (!isSaving())
        return;
    // The block stays with the back end: a late answer still brings it back.
    endSave(tr("The decoder did not answer within 30 seconds: the task plans were not saved on it."));
}

// Blocks are recognised by their address and released whatever the state is, so an answer after a
// timeout still frees its memory. The state then decides whether the answer also moves the save
// on.
void TvWallTaskPlanWidget::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    if (view.code() == LogicCode::SetWallScene && view.isFor(this)) {
        void *block = view.payload();
        const bool ours = block && m_planBlocks.contains(block);
        if (ours)
            TvWallTaskBlock::release(view.takePayload(), m_planBlocks.take(block));
        // A block without a scene in its first entry is freed on the way back.
        if (!block && m_state == WaitingPlan)
            m_planBlocks.remove(m_pendingPlan);
        // An answer without a payload ends the wait too, since its block was freed on the way
        // back; the hash entry was dropped above without a second release. An answer for some
        // other block does not count.
        if (m_state == WaitingPlan && view.operation() == WeeklyPlan && (ours || !block)) {
            m_pendingPlan = nullptr;
            m_state = Idle;
            m_answerTimer.stop();
            m_saveResult = view.succeeded();
            // The message waits for a timer, so this slot returns to the bridge before a box
            // opens.
            QTimer::singleShot(FollowUpDelayMs, this, &TvWallTaskPlanWidget::onSlotPopNoticeMessageBoxFunc);
        }
    } else if (view.code() == LogicCode::GetWallScene && view.isFor(this)) {
        void *buffer = view.payload();
        const bool ours = buffer && m_sceneRequests.removeOne(buffer);
        if (ours) {
            if (m_scene)
                std::memcpy(m_scene, buffer, sizeof(TvWallScene));
            LogicBlock::FreeBlock(view.takePayload());
        }
        // The state stays WaitingScene and the timer keeps running until the sender slot starts; a
        // timeout in between makes that slot return at once.
        if (m_state == WaitingScene && (ours || !buffer)) {
            if (view.succeeded())
                QTimer::singleShot(FollowUpDelayMs, this, &TvWallTaskPlanWidget::onSlotSendTvwallPlanTaskFunc);
            else
                endSave(tr("The decoder did not report the screen's scene: the task plans were not saved."));
        }
    }
}

void TvWallTaskPlanWidget::onSlotPopNoticeMessageBoxFunc()
{
    if (!m_saveResult)
        message(tr("save tvwall task plans failed!"));
    else if (m_clearingSent)
        message(tr("The week has no task: the decoder's task plan was cleared."));
    else
        message(tr("save tvwall task plans successfully!"));
}

void TvWallTaskPlanWidget::onSlotDeletePlanViewFunc(int viewId)
{
    // The decoders keep running the view until the next save.
    TvWallManage::instance()->clearViewFromTaskPlans(viewId);
    // This drops the chosen screen even while a save awaits its scene. The sender slot then finds
    // an empty id instead of m_saveScreen and ends the save.
    refreshTvWallInfo();
}

void TvWallTaskPlanWidget::onSlotSendTvwallPlanTaskFunc()
{
    // Catches a save that timed out during the delay, and a repeated call after the block was
    // sent, when the state is WaitingPlan.
    if (m_state != WaitingScene)
        return;
    const QString screenId = m_saveScreen;
    // The operator may have chosen another screen during the wait, and the table would then hold
    // that screen's rows.
    if (screenId.isEmpty() || screenId != currentScreenId()) {
        endSave(tr("VirtualScreen are empty!"));
        return;
    }
    TvWallManage *store = TvWallManage::instance();
    const QList<TaskPlanRecord> rows = m_table->taskModel()->storedRows(m_wall.id, screenId);
    const QList<TvWallTaskBlock::Item> items = TvWallTaskBlock::itemsOf(rows);
    TvWallTaskBlock::Built built;
    // An empty week needs neither scene nor views, so the sources are set up only for a week with
    // tasks.
    if (items.isEmpty()) {
        built = TvWallTaskBlock::clearing();
    } else {
        TvWallTaskBlock::Sources sources;
        VirtualScreenRecord screen;
        store->loadVirtualScreen(m_wall.id, screenId, screen);
        sources.screen = {screen.left, screen.top, screen.right, screen.bottom};
        sources.view = [](int viewId) {
            // The views as stored at this moment.
            PlanViewCache::instance()->load();
            ChannelBindCache::instance()->load();
            PlanViewDBInfo view;
            PlanViewCache::instance()->get(viewId, &view);
            return view;
        };
        // Reads the cache as it stands; the view callback above is the one that reloads the
        // bindings.
        sources.bindings = [](int viewId) {
            QList<ChannelBindDBInfo> bindings;
            ChannelBindCache::instance()->ofView(viewId, &bindings);
            return bindings;
        };
        sources.wallLayouts = [](const PlanViewDBInfo &view) {
            QList<PlanViewScreenDBInfo> layouts;
            PlanViewDatabase db;
            if (!db.open())
                return layouts;
            PlanViewScreenDBInfo filter;
            filter.planViewId = view.planviewId;
            filter.tvSN = view.tvSN;
            PlanViewScreenDBInfo *list = nullptr;
            int count = 0;
            db.getPlanViewTvScreen(filter, &list, &count);
            for (int i = 0; i < count; ++i)
                layouts.append(list[i]);
            if (count > 0)
                delete[] list;
            return layouts;
        };
        // An unknown device yields a cleared record instead of whatever the failed lookup left in
        // it.
        sources.device = [](int deviceId) {
            DeviceDBInfo d;
            if (!CDevManager::instance()->getDevice(deviceId, d))
                d.clear();
            return d;
        };
        built = TvWallTaskBlock::build(items, sources, *m_scene);
    }
    if (!built.block) {
        endSave(built.error + QLatin1Char('\n') + tr("The task plans were not saved."));
        return;
    }
    // Store and decoder agree: the rows go only with a block ready to send.
    if (!m_table->onSlotSaveTaskPlanToDatabase(m_wall.id, screenId)) {
        // The block has not reached the bridge or m_planBlocks yet, so no answer would free it.
        TvWallTaskBlock::release(built.block, built.entries);
        endSave(tr("The task plans could not be stored."));
        return;
    }
    m_clearingSent = items.isEmpty();
    m_state = WaitingPlan;
    // Registered before sending, so the answer finds the block and the entry count its release
    // needs.
    m_planBlocks.insert(built.block, built.entries);
    m_pendingPlan = built.block;
    m_answerTimer.start();
    const int entries = built.entries;
    TvWallBridge::instance()->setWallScene(WeeklyPlan, 0, &entries, built.block, screenId,
                                           QString::number(m_wall.master), reinterpret_cast<intptr_t>(this), 0);
}

void TvWallTaskPlanWidget::onSlotUpdateScreenTaskCountFunc(int total)
{
    if (m_screens->currentIndex() != 0)
        m_drawn->setScreenTaskCount(currentScreenId(), total);
}

// Turns pixel rectangles into grid cells, with the smallest width and height as the unit. Take
// 200x100 at (0,0) and 100x100 at (200,0): the unit is 100x100, the first spans columns 0 to 1,
// and the second sits in column 2. Results are appended to whatever spanList holds.
void TvWallTaskPlanWidget::convertRectangleToLayout(QList<QRect> rc, QList<QRect> &spanList)
{
    if (rc.isEmpty())
        return;
    QList<int> widths;
    QList<int> heights;
    for (const QRect &r : qAsConst(rc)) {
        // One empty rectangle cancels the conversion before anything is appended; it would
        // otherwise make the unit zero and the divisions below fail.
        if (r.width() <= 0 || r.height() <= 0)
            return;
        widths.append(r.width());
        heights.append(r.height());
    }
    const int unitWidth = *std::min_element(widths.cbegin(), widths.cend());
    const int unitHeight = *std::min_element(heights.cbegin(), heights.cend());
    for (const QRect &r : qAsConst(rc)) {
        const int left = r.x() / unitWidth;
        const int top = r.y() / unitHeight;
        // A QRect built from two points includes both corners, hence the -1: two units from column
        // 0 end at column 1.
        spanList.append(QRect(QPoint(left, top),
                              QPoint(left + r.width() / unitWidth - 1, top + r.height() / unitHeight - 1)));
    }
}
