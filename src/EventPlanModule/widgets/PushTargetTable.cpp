/*
 * Holds target rows whose numbers sit under Qt::UserRole behind the visible texts. addTarget()
 * refuses an id that rowOf() already finds, and the delete button leads back to removeTarget()
 * with the same id, so rows are addressed by id and not by position. ids() and columnData() read
 * the numbers back.
 */
#include "PushTargetTable.h"

#include "OperatorGroupButton.h"
#include "ZMessageBox.h"

#include <QHeaderView>

PushTargetTable::PushTargetTable(const QStringList &headers, QWidget *parent) : QTableWidget(parent)
{
    // One column more than the given headers, for the delete button: three headers make four
    // columns.
    setColumnCount(headers.size() + 1);
    setHorizontalHeaderLabels(headers + QStringList{tr("Operator")});
    setShowGrid(false);
    verticalHeader()->setVisible(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setFrameShape(QFrame::NoFrame);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:white;color: #3a6888;padding-left: 4px;border: 1px solid #6c6c6c;"
        "border-style:hidden; border-bottom-style:solid;border-bottom-width:1px;border-bottom-color:#c7d3df;"
        "border-top-style:hidden;height:35px;}"));
    setStyleSheet(QStringLiteral(
        "QTableView{background-color:#ffffff;border-style:solid;border-width:1px;border-color:lightgray;}"
        "QTableView::Item{alternate-background-color:#eeeff1;selection-background-color:#228833;}"));
}

int PushTargetTable::rowOf(int id) const
{
    for (int r = 0; r < rowCount(); ++r) {
        if (item(r, 0) && item(r, 0)->data(Qt::UserRole).toInt() == id)
            return r;
    }
    return -1;
}

bool PushTargetTable::addTarget(int id, const QStringList &texts, const QList<int> &values)
{
    if (rowOf(id) >= 0) {
        ZMessageBox::showMessage(tr("existed!"), ZMessageBox::Ok);
        return false;
    }
    const int row = rowCount();
    insertRow(row);
    // Surplus texts are dropped so that none lands in the button column.
    for (int c = 0; c < texts.size() && c < columnCount() - 1; ++c) {
        auto *cell = new QTableWidgetItem(texts.at(c));
        cell->setTextAlignment(Qt::AlignCenter);
        // Column 0 stores the id and the values start at column 1: with values {7, 9}, column 1
        // holds 7 and column 2 holds 9. A missing value is stored as 0.
        cell->setData(Qt::UserRole, c == 0 ? id : values.value(c - 1));
        setItem(row, c, cell);
    }
    auto *operate = new OperatorGroupButton(id, this);
    operate->removeModifyButton();
    operate->removeSettingButton();
    // Queued: the row (and its button) goes while the button is still signalling.
    connect(operate, &OperatorGroupButton::deleteClicked, this, &PushTargetTable::removeTarget, Qt::QueuedConnection);
    setCellWidget(row, columnCount() - 1, operate);
    return true;
}

void PushTargetTable::removeTarget(int id)
{
    // The row is looked up when the queued call arrives, since rows may have moved by then; a
    // second call for the same id finds -1 and does nothing.
    const int row = rowOf(id);
    if (row >= 0)
        removeRow(row);
}

QList<int> PushTargetTable::columnData(int column) const
{
    QList<int> out;
    // A cell without an item yields 0, so the result has one entry per row and lists of different
    // columns line up by index.
    for (int r = 0; r < rowCount(); ++r)
        out.append(item(r, column) ? item(r, column)->data(Qt::UserRole).toInt() : 0);
    return out;
}
