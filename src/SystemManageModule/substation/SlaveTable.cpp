/*
 * Fills a table from the manager's list of sub-stations and keeps it current. A full rebuild reads
 * the list afresh, while a login report rewrites one state cell in place. The record id, kept on
 * each row's name item, ties the parts together: row numbers shift as rows go, so buttons, marks
 * and reports work by id. Check boxes and buttons are made on demand through a callback, so they
 * can be thrown away and made again.
 */
#include "SlaveTable.h"

#include "CheckBox.h"
#include "OperatorGroupButton.h"
#include "SlaveManage.h"
#include "SlaveSet.h"
#include "SlaveStateText.h"
#include "SlaveWizardStyle.h"
#include "ShownRowWidgets.h"
#include "Utf8Text.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <QCheckBox>

SlaveTable::SlaveTable(SlaveManage *manager, QWidget *parent)
    : QTableWidget(parent)
    , m_manager(manager)
    , m_shown(new ShownRowWidgets(this, {CheckColumn, OperateColumn}, [this](int row) { makeRowWidgets(row); }))
{
    auto *header = new ZHeaderView(Qt::Horizontal, this);
    header->setCheckable(CheckColumn, true);
    setHorizontalHeader(header);
    setColumnCount(ColumnCount);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns share the whole width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral(
        "QTableView::Item{alternate-background-color:#eeeff1;selection-background-color:#228833;}"));
    header->setStyleSheet(SlaveWizardStyle::tableHeader());
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    // The rebuild needs m_shown and the header in place. The signals are connected before the
    // login timer starts, so that no state it brings is missed.
    refresh();
    connect(m_manager, &SlaveManage::signalSlaveInfo, this, &SlaveTable::onSlaveInfo);
    connect(m_manager, &SlaveManage::signalSlaveListChanged, this, &SlaveTable::refresh);
    m_manager->startLoginTimer();
}

// Also runs when the manager reports a changed list. It drops all marks and looks up headers and
// state texts again, which picks up a language change too.
void SlaveTable::refresh()
{
    // Painting is held until the rows are complete, so the half-built table is not drawn.
    setUpdatesEnabled(false);
    setHorizontalHeaderLabels({tr("ALL"), tr("Sub-station Name"), tr("IP"), tr("State"), tr("Remark"), tr("Operate")});
    clearContents();
    setRowCount(0);
    m_checked.clear();
    QList<SlaveDBInfo> list;
    m_manager->getSlaveList(list);
    setRowCount(list.size());
    for (int row = 0; row < list.size(); ++row) {
        const SlaveDBInfo &s = list[row];
        const QString texts[] = {Utf8Text::read(s.Name), Utf8Text::read(s.IP), SlaveStateText::tableText(s.State),
                                 Utf8Text::read(s.Remark)};
        // The texts stand in column order from NameColumn on: c = 0 fills column 1 (name) and c =
        // 3 fills column 4 (remark).
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            setItem(row, NameColumn + c, item);
        }
        item(row, NameColumn)->setData(Qt::UserRole, int(s.ID));
    }
    m_shown->follow();
    setUpdatesEnabled(true);
}

void SlaveTable::makeRowWidgets(int row)
{
    const int id = idOfRow(row);
    auto *check = new CheckBox(QString::number(row + 1), viewport());
    // Set before the connection below, so restoring a mark does not write to m_checked. The lambda
    // keeps the id and not the row, which changes when a row above is deleted.
    check->setCheckState(m_checked.contains(id) ? Qt::Checked : Qt::Unchecked);
    // Marked by a click or by code: the mark outlives the widget.
    connect(check->box(), &QCheckBox::stateChanged, this, [this, id](int state) {
        if (state == Qt::Checked)
            m_checked.insert(id);
        else
            m_checked.remove(id);
    });
    setCellWidget(row, CheckColumn, check);
    auto *operate = new OperatorGroupButton(id, viewport());
    operate->removeSettingButton();
    connect(operate, &OperatorGroupButton::modifyClicked, this, &SlaveTable::onModifySlave);
    connect(operate, &OperatorGroupButton::deleteClicked, this, &SlaveTable::onDeleteSlave);
    setCellWidget(row, OperateColumn, operate);
}

int SlaveTable::idOfRow(int row) const
{
    // 0 stands for a row that has no name item.
    const QTableWidgetItem *name = item(row, NameColumn);
    return name ? name->data(Qt::UserRole).toInt() : 0;
}

int SlaveTable::firstShownRow() const
{
    return m_shown->firstShown();
}

int SlaveTable::lastShownRow() const
{
    return m_shown->lastShown();
}

bool SlaveTable::shownRowsReady() const
{
    return m_shown->settled();
}

int SlaveTable::rowOf(int id) const
{
    for (int r = 0; r < rowCount(); ++r) {
        if (idOfRow(r) == id)
            return r;
    }
    return -1;
}

// A report for an id without a row, such as a sub-station deleted in the meantime, is ignored.
void SlaveTable::onSlaveInfo(int deviceid, int info)
{
    const int r = rowOf(deviceid);
    if (r >= 0)
        item(r, StateColumn)->setText(SlaveStateText::tableText(info));
}

void SlaveTable::onDeleteSlave(int id)
{
    const SlaveManage::Outcome out = m_manager->deleteSlave(id);
    if (!out.stored) {
        ZMessageBox::showMessage(tr("The sub-station could not be deleted."), ZMessageBox::Ok);
        return;
    }
    // Looked up only now: the delete may have led to a rebuild, which moves the row or has already
    // taken it away.
    const int r = rowOf(id);
    if (r >= 0) {
        removeRow(r);
        m_shown->follow();   // a row below comes into view
    }
    // Failures can come along with a stored delete. They are shown one to a line, after the row is
    // gone.
    if (!out.failures.isEmpty())
        ZMessageBox::showMessage(out.failures.join(QLatin1Char('\n')), ZMessageBox::Ok);
}

void SlaveTable::onModifySlave(int id)
{
    startWizard(SlaveManage::ModifyMode, id);
}

void SlaveTable::startWizard(int mode, int id)
{
    // The edit state is prepared before the wizard is made. Any mode other than ModifyMode starts
    // from an empty state and ignores id.
    m_manager->setEditMode(mode);
    if (mode == SlaveManage::ModifyMode)
        m_manager->loadEdit(id);
    else
        m_manager->resetEdit();
    m_wizard = new SlaveSet(m_manager);
    m_wizard->setHost(this);
    m_wizard->setTitleText(tr("Sub-station Config"));
    m_wizard->show();
}

QList<int> SlaveTable::checkedIds() const
{
    // Walks the rows rather than the set: the ids come in table order, and one left in the set
    // after its row was deleted is passed over.
    QList<int> ids;
    for (int r = 0; r < rowCount(); ++r) {
        const int id = idOfRow(r);
        if (m_checked.contains(id))
            ids.append(id);
    }
    return ids;
}

void SlaveTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // The shares add up to 100. Integer division rounds down, so at a width of 1005 the columns
    // get 100, 201, 201, 100, 201 and 201, one pixel short of the full width.
    const int percent[ColumnCount] = {10, 20, 20, 10, 20, 20};
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, w * percent[c] / 100);
}

SlaveSet *SlaveTable::wizard() const
{
    return m_wizard;
}
