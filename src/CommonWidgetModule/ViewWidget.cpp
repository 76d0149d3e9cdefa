/*
 * Lists the saved views as a flat tree, filled from the view source and kept current by the
 * ViewChanges signals. A row carries its name and view id; tick state and wall are read again from
 * the source whenever visibility is worked out. Adding, modifying or ticking a view reruns
 * filterViews() with the remembered search, so the search stays in force. A left press arms a drag
 * that the next move starts, while a double-click runs the view through a lock-out.
 */
#include "ViewWidget.h"

#include "PageRegistry.h"
#include "PlanViewCode.h"
#include "ViewChanges.h"
#include "ViewFilter.h"
#include "ViewSource.h"
#include "VmsResources.h"
#include "WidgetStyles.h"

#include <QDebug>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QScrollBar>

// The source is fetched once here, so it must be installed before the widget is built and must
// outlive it.
ViewWidget::ViewWidget(QWidget *parent)
    : QTreeWidget(parent)
    , m_source(ViewSource::instance())
{
    initResources();
    resize(200, 600);
    setColumnCount(1);
    setColumnWidth(0, 80);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral(
        "QTreeView::item{ width:80px }QTreeView::item:hover{ background-color:rgb(229,229,229);width:80px }"
        "QTreeView::item:selected{ background-color:rgb(225,255,225);width:80px }"
        "QScrollBar{ background:transparent; width: 15px; }"
        "QScrollBar::handle{ background:#cbcbcb; border:2px solid transparent; border-radius:2px; }"
        "QScrollBar::handle:hover{ background:#cbcbcb; }"));
    // A scroll bar's own style sheet takes precedence over the QScrollBar rules inherited from the
    // tree's sheet above.
    verticalScrollBar()->setStyleSheet(WidgetStyles::thinVerticalScrollBar());

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ViewWidget::timeoutSlot);
    // Queued, so both handlers run from the event loop after the tree's own mouse handling has
    // returned.
    connect(this, &QTreeWidget::itemDoubleClicked, this, &ViewWidget::itemDoubleClickedSlot, Qt::QueuedConnection);
    connect(this, &QTreeWidget::itemPressed, this, &ViewWidget::itemPressedSlot, Qt::QueuedConnection);
    ViewChanges *changes = PageRegistry::instance().viewChanges();
    connect(changes, &ViewChanges::wallsChanged, this, &ViewWidget::initViewTree);
    connect(changes, &ViewChanges::viewDeleted, this, &ViewWidget::delPlanViewSlot);
    connect(changes, &ViewChanges::viewAdded, this, &ViewWidget::addNewPlanViewSuccessSlot);
    connect(changes, &ViewChanges::viewModified, this, &ViewWidget::modifyPlanviewSlot);
    connect(changes, &ViewChanges::viewChecked, this, &ViewWidget::planviewCheckStateSlot);
    initViewTree();
}

ViewWidget::~ViewWidget() = default;

int ViewWidget::viewIdOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

// The new row belongs to nobody until addTopLevelItem() hands it to the tree. Its type is what
// itemPressedSlot() checks, and the id in UserRole is the only link back to the stored view.
QTreeWidgetItem *ViewWidget::makeItem(int planviewId, const QString &name) const
{
    auto *item = new QTreeWidgetItem(ViewItemType);
    item->setText(0, name);
    item->setToolTip(0, name);
    item->setData(0, Qt::UserRole, planviewId);
    return item;
}

QTreeWidgetItem *ViewWidget::itemForView(int planviewId) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (viewIdOf(topLevelItem(i)) == planviewId)
            return topLevelItem(i);
    return nullptr;
}

void ViewWidget::initViewTree()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        removeItemWidget(topLevelItem(i), 0);
    clear();
    // The rows are gone, so a press made before the rebuild must not start a drag.
    m_dragSourceId = -1;
    // The mutex is not recursive: nothing called while it is held may come back into a slot that
    // locks it.
    QMutexLocker locker(&m_mutex);
    const QList<ViewRecord> views = m_source->views();
    for (const ViewRecord &v : views) {
        QTreeWidgetItem *item = makeItem(v.planviewId, v.name);
        addTopLevelItem(item);
        if (ViewFilter::hiddenWhenListed(v))
            item->setHidden(true);
    }
}

void ViewWidget::addNewPlanViewSuccessSlot(int planviewId)
{
    ViewRecord v;
    m_source->view(planviewId, &v);
    QTreeWidgetItem *item = makeItem(planviewId, v.name);
    {
        // Locked for the insertion only; the source and the filter are called without the lock.
        QMutexLocker locker(&m_mutex);
        addTopLevelItem(item);
    }
    // Must come before the filter: for an unticked view decide() can answer Keep, which would
    // leave a new row visible.
    if (ViewFilter::hiddenWhenListed(v))
        item->setHidden(true);
    filterViews(m_searchMode, m_searchKey);
}

void ViewWidget::delPlanViewSlot(int planviewId)
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (viewIdOf(topLevelItem(i)) == planviewId) {
            // Forget the pressed view if it is the one being removed.
            if (m_dragSourceId == planviewId)
                m_dragSourceId = -1;
            // takeTopLevelItem() only detaches the row, so it has to be deleted here. Returning at
            // once also avoids walking on with shifted row numbers.
            delete takeTopLevelItem(i);
            return;
        }
    }
}

void ViewWidget::modifyPlanviewSlot(int planviewId)
{
    if (QTreeWidgetItem *item = itemForView(planviewId)) {
        ViewRecord v;
        if (m_source->view(planviewId, &v)) {
            item->setText(0, v.name);
            item->setToolTip(0, v.name);
        }
    }
    filterViews(m_searchMode, m_searchKey);
}

// Stores the new tick state, refilters, then makes the first visible row the current one and
// announces its id. With rows present but all hidden, nothing is announced and every row is
// deselected; an empty tree announces 0.
void ViewWidget::planviewCheckStateSlot(int planviewId, int state)
{
    // Any non-zero state counts as ticked, a partial tick (1) included, and is stored as 0;
    // unticked is stored as 1.
    const int viewSwitch = state != 0 ? 0 : 1;
    if (QTreeWidgetItem *item = itemForView(planviewId)) {
        ViewRecord v;
        m_source->view(planviewId, &v);
        item->setHidden(viewSwitch == 1 || v.tvSN > 0);
        // Has to precede filterViews(), which reads the tick state back from the source. A ticked
        // view shown just above is hidden again there if its name lacks the search key.
        m_source->storeViewSwitch(planviewId, viewSwitch);
    }
    filterViews(m_searchMode, m_searchKey);
    if (topLevelItemCount() == 0)
        emit currentSelectPlanviewId(0);

    bool selected = false;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (!selected && !item->isHidden()) {
            selected = true;
            item->setSelected(true);
            setCurrentItem(item);
            emit currentSelectPlanviewId(viewIdOf(item));
        } else {
            item->setSelected(false);
        }
    }
}

// Only remembers the search for later refiltering; the rows change when filterViews() is called,
// which in turn does not store its arguments. A caller starting a search needs both.
void ViewWidget::setSearchKey(bool searchMode, const QString &key)
{
    m_searchMode = searchMode;
    m_searchKey = key;
}

void ViewWidget::filterViews(bool searchMode, const QString &key)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        ViewRecord v;
        const bool known = m_source->view(viewIdOf(item), &v);
        switch (ViewFilter::decide(searchMode, key, item->text(0), known, v)) {
        case ViewFilter::Show:
            item->setHidden(false);
            break;
        case ViewFilter::Hide:
            item->setHidden(true);
            break;
        // Neither hidden nor shown by the rules, for example an unticked view whose name matches:
        // the row stays as it was.
        case ViewFilter::Keep:
            break;
        }
    }
}

// Leaves code untouched when there is no current row or its id gives no code, so the caller's
// initial value serves as the fallback.
void ViewWidget::currentViewCode(QString &code) const
{
    if (QTreeWidgetItem *item = currentItem()) {
        const QString c = PlanViewCode::format(viewIdOf(item));
        if (!c.isEmpty())
            code = c;
    }
}

// Hides the non-virtual Qt function of the same name and also drops the current item, so
// currentViewCode() finds nothing afterwards.
void ViewWidget::clearSelection()
{
    for (QTreeWidgetItem *item : selectedItems())
        item->setSelected(false);
    setCurrentItem(nullptr);
    collapseAll();
}

void ViewWidget::itemPressedSlot(QTreeWidgetItem *item, int)
{
    if (!item || item->type() != ViewItemType)
        return;
    emit currentSelectPlanviewId(viewIdOf(item));
}

void ViewWidget::itemDoubleClickedSlot(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    const QString code = PlanViewCode::format(viewIdOf(item));
    // The code is tested first, so a row without a usable code does not use up the lock-out.
    if (code.isEmpty() || !m_lockout.tryAccept())
        return;
    // Replaces the one-second interval from the constructor; timeoutSlot() ticks the lock-out
    // until it reports its end.
    m_timer.start(100);
    emit planviewDoubleClicked(code);
}

void ViewWidget::timeoutSlot()
{
    if (m_lockout.tick())
        m_timer.stop();
}

void ViewWidget::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    // A press on empty space finds no item and stores -1, which disarms the drag.
    if (event->button() == Qt::LeftButton)
        m_dragSourceId = viewIdOf(itemAt(event->pos()));
}

// The base class is not called, so the tree's own handling of moves does not run.
void ViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_dragSourceId < 0)
        return;
    // Look the item up again: it may have been removed since the press.
    QTreeWidgetItem *item = itemForView(m_dragSourceId);
    // Cleared before the drag runs, so one press starts at most one drag.
    m_dragSourceId = -1;
    if (!item)
        return;
    const int id = viewIdOf(item);
    QMimeData *data = PlanViewCode::makeMimeData(id);
    if (!data) {
        qDebug() << "ViewWidget: view cannot be dragged, id out of range" << id;
        return;
    }
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(WidgetStyles::dragPixmap(item->icon(0), item->text(0)));
    // Qt disposes of the drag once it has run.
    drag->exec(Qt::MoveAction);
}

void ViewWidget::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
}
