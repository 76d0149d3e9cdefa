/*
 * Shows the stored plans in a table and lets the operator switch, delete or open them for editing.
 * loadPlans is the centre: it reads the records from the manager and builds new cell widgets,
 * whose signals lead back to the slots here. Switching goes straight to the manager, deleting goes
 * through the saver, and both delete paths end in another loadPlans. The header box and the row
 * boxes follow each other through onHeaderChecked and recount. Plan ids are kept in the cells, so
 * the store is addressed by id while row numbers just find widgets.
 */
#include "PlanConfigTable.h"

#include "CheckBox.h"
#include "EventPlanManage.h"
#include "OperatorGroupButton.h"
#include "SwitchButton.h"
#include "Utf8Text.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <QHeaderView>

namespace {

// Key under which loadPlans stores the plan id in a row box and deleteCheckedPlans reads it back.
const int PlanIdKey = 0;

// The item has no owner yet; passing it to setItem makes the table its owner.
QTableWidgetItem *centred(const QString &text = QString())
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

PlanConfigTable::PlanConfigTable(EventPlanManage *plans, QWidget *parent, PlanEventSaver::LogWriter log,
                                 PlanEventSaver::UserName user)
    : QTableWidget(parent), m_plans(plans),
      m_saver(std::make_unique<PlanEventSaver>(plans, std::move(log), std::move(user)))
{
    init();
}

PlanConfigTable::~PlanConfigTable() = default;

void PlanConfigTable::init()
{
    resize(750, 210);
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(12);
    setFont(f);
    setRowCount(0);
    setColumnCount(ColumnCount);
    setAlternatingRowColors(true);
    setTextElideMode(Qt::ElideLeft);
    // Must exist before loadPlans runs below, because that resets the header's check state.
    m_header = new ZHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(m_header);
    m_header->setCheckable(AllColumn, true);
    setHorizontalHeaderLabels({tr("All"), tr("Plan Name"), tr("Event Level"), tr("Off/On"), tr("Operate"), tr("Demo")});
    verticalHeader()->setDefaultSectionSize(40);
    m_header->setDefaultSectionSize(100);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setCascadingSectionResizes(true);
    m_header->setHighlightSections(false);
    m_header->setDefaultAlignment(Qt::AlignCenter);
    m_header->setStretchLastSection(true);
    setShowGrid(false);
    verticalHeader()->hide();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_header->setStyleSheet(QStringLiteral("QHeaderView::section{background-color:white;color:#3a6888;"
                                           "padding-left:4px;border:none;border-bottom:1px solid #c7d3df;"
                                           "height:35px;}"));
    setStyleSheet(QStringLiteral("QTableWidget{alternate-background-color:#edf0f7;selection-background-color:#228833;}"));
    loadPlans();
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &PlanConfigTable::onHeaderChecked);
}

// A level outside 0 to 3 gives the untranslated text NULL, so such a plan still gets a visible
// cell.
QString PlanConfigTable::levelText(int level)
{
    switch (level) {
    case 0: return tr("Alarm");
    case 1: return tr("Important");
    case 2: return tr("Normal");
    case 3: return tr("Notification");
    default: return QStringLiteral("NULL");
    }
}

void PlanConfigTable::loadPlans()
{
    m_list.clear();
    m_plans->getPlans(m_list);
    clearContents();
    // These lists point at the widgets of the old rows, so they are emptied together with the
    // contents. Entry i belongs to row i because the loop appends one box and one button group per
    // row.
    m_boxes.clear();
    m_buttons.clear();
    // Nothing has ticked the new boxes, so a header tick left from the previous rows has to go as
    // well.
    m_header->setCheckState(Qt::Unchecked, AllColumn);
    setRowCount(m_list.size());
    for (int row = 0; row < m_list.size(); ++row) {
        const EventPlanRecord &plan = m_list.at(row);
        // Every row starts unticked: a rebuild never ticks a plan the
        // operator did not tick.
        setItem(row, AllColumn, centred());
        auto *box = new CheckBox(QString::number(row + 1));
        box->setRow(row);
        box->setData(PlanIdKey, plan.ID);
        connect(box, &CheckBox::stateChanged, this, &PlanConfigTable::recount);
        setCellWidget(row, AllColumn, box);
        m_boxes.append(box);
        const QString name = Utf8Text::read(plan.Name);
        QTableWidgetItem *nameItem = centred(name);
        nameItem->setToolTip(name);
        // switchPlan reads the id back from this item, since its signal handler knows just the
        // row.
        nameItem->setData(Qt::UserRole, plan.ID);
        setItem(row, NameColumn, nameItem);
        setItem(row, LevelColumn, centred(levelText(plan.Level)));
        setItem(row, SwitchColumn, centred());
        auto *sw = new SwitchButton;
        // Set before the two connections below, so showing the stored state cannot call switchPlan
        // and write to the store.
        sw->setState(plan.Active == 1);
        connect(sw, &SwitchButton::signalturnOn, this, [this, row] { switchPlan(row, true); });
        connect(sw, &SwitchButton::signalturnOff, this, [this, row] { switchPlan(row, false); });
        setCellWidget(row, SwitchColumn, sw);
        setItem(row, OperateColumn, centred());
        auto *buttons = new OperatorGroupButton(plan.ID);
        buttons->hideSettingButton();
        connect(buttons, &OperatorGroupButton::deleteClicked, this, &PlanConfigTable::deleteSelectRow);
        connect(buttons, &OperatorGroupButton::modifyClicked, this, &PlanConfigTable::modifySelectRow);
        setCellWidget(row, OperateColumn, buttons);
        m_buttons.append(buttons);
        const QString demo = Utf8Text::read(plan.Description);
        QTableWidgetItem *demoItem = centred(demo);
        demoItem->setToolTip(demo);
        setItem(row, DemoColumn, demoItem);
    }
}

// Stores the new state first and touches the switch again only on failure, when it is put back to
// the opposite of the request: a failed switch-on returns to off.
void PlanConfigTable::switchPlan(int row, bool on)
{
    const int id = item(row, NameColumn)->data(Qt::UserRole).toInt();
    if (m_plans->setPlanActive(id, on))
        return;
    // The switch shows what the store holds.
    if (auto *sw = qobject_cast<SwitchButton *>(cellWidget(row, SwitchColumn)))
        sw->setState(!on);
    ZMessageBox::showMessage(tr("The plan could not be switched, it stays as it was!"), ZMessageBox::Ok);
}

void PlanConfigTable::uncheckHeader()
{
    m_header->setCheckState(Qt::Unchecked, AllColumn);
}

void PlanConfigTable::abandonEdit()
{
    m_plans->resetEditState();
    m_plans->setEditMode(EventPlanManage::EditSaved);
    uncheckHeader();
}

// Unchecked clears the rows and either other state ticks them. Changes in other header sections,
// or with no rows present, are ignored.
void PlanConfigTable::onHeaderChecked(Qt::CheckState state, int section)
{
    if (section != AllColumn || rowCount() == 0)
        return;
    for (CheckBox *box : qAsConst(m_boxes))
        box->setCheckState(state == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
}

void PlanConfigTable::recount()
{
    int ticked = 0;
    for (CheckBox *box : qAsConst(m_boxes))
        ticked += box->checkState() == Qt::Checked ? 1 : 0;
    // Zero is tested first, so an empty table, where 0 also equals the list size, shows an
    // unticked header. With 3 rows, 2 ticks give PartiallyChecked and 3 give Checked.
    m_header->setCheckState(ticked == 0                  ? Qt::Unchecked
                            : ticked == m_boxes.size()   ? Qt::Checked
                                                         : Qt::PartiallyChecked,
                            AllColumn);
}

// epSN is the plan id, not a row number. The table is reloaded after a failed delete too, so it
// shows what the store holds.
void PlanConfigTable::deleteSelectRow(int epSN)
{
    if (ZMessageBox::showMessage(tr("OK to delete this item?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    if (!m_saver->deletePlan(epSN))
        ZMessageBox::showMessage(tr("The plan could not be deleted, it is kept!"), ZMessageBox::Ok);
    loadPlans();
}

void PlanConfigTable::deleteCheckedPlans()
{
    // The ids are copied out first, so the deletions below do not depend on the row boxes.
    QList<int> ticked;
    for (CheckBox *box : qAsConst(m_boxes))
        if (box->checkState() == Qt::Checked)
            ticked.append(box->data(PlanIdKey).toInt());
    if (ticked.isEmpty()) {
        ZMessageBox::showMessage(tr("Please select an event plan first!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("Are you sure to delete the selected plan?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    // One refusal does not stop the rest: with 3 ticked and 1 refused, 2 are deleted, failed is 1,
    // and the kept plan comes back unticked after the reload.
    int failed = 0;
    for (int id : qAsConst(ticked))
        failed += m_saver->deletePlan(id) ? 0 : 1;
    if (failed > 0)
        ZMessageBox::showMessage(tr("%n plan(s) could not be deleted and are kept!", nullptr, failed), ZMessageBox::Ok);
    loadPlans();
}

// The manager is told before the signal goes out, because an editor built in response reads the
// edit mode and the plan in its constructor.
void PlanConfigTable::modifySelectRow(int planId)
{
    m_plans->startModify(planId);
    emit signalModify(planId);
}

// Reloading on each show picks up plans stored while the table was hidden.
void PlanConfigTable::showEvent(QShowEvent *event)
{
    loadPlans();
    QTableWidget::showEvent(event);
}

void PlanConfigTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // The shares add up to nine ninths, but integer division rounds down: at width 750 they are
    // 83, 83, 166, 83, 166 and 166, together 747. The stretched last section takes the remaining 3
    // pixels.
    const int widths[ColumnCount] = {w / 9, w / 9, 2 * w / 9, w / 9, 2 * w / 9, 2 * w / 9};
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, widths[c]);
}
