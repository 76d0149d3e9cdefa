/*
 * Shows one cruise path as table rows and passes edits on to CruisePathEditor. loadPath() asks the
 * editor for the points and setPoints() rebuilds the rows; the last row always holds the add
 * button, so loops over points stop at rowCount() - 1. Column 0 of each row carries the point and
 * preset numbers as item data under a DeleteButton, and later lookups go by those numbers, not by
 * row. Adding runs through the AddCruisePointWidget dialog, whose signal appends a row; deleting
 * asks the editor first and touches the table only if it agrees. The editor must know the path and
 * channel before loadPath() is called.
 */
#include "CruiseRouteTable.h"

#include "AddCruisePointWidget.h"
#include "CruisePathEditor.h"
#include "DeleteButton.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

QTableWidgetItem *centred(const QString &text)
{
    QTableWidgetItem *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

CruiseRouteTable::CruiseRouteTable(CruisePathEditor *editor, QWidget *parent)
    : QTableWidget(parent), m_addDialog(new AddCruisePointWidget(editor)), m_editor(editor)
{
    m_addDialog->hide();
    // The dialog is told which widget it is opened from.
    m_addDialog->setHost(this);
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Index"), tr("Name"), tr("Time(S)")});
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setAutoScroll(false);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    horizontalHeader()->setFont(f);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setStyleSheet(QStringLiteral(
        "QTableView::Item{alternate-background-color:#228833;selection-background-color:#228833;}"
        "QTableView{border-style:hidden;}"));
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background:#ffffff;color:#3a6888;border:none;"
        "border-bottom:1px solid #c7d3df;height:22px;}"));
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:10px;background:rgba(0,0,0,0%);}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;}"));
    // Even an empty table has one row, the add row. pointCount() and the loops over points rely on
    // this.
    setRowCount(1);
    fillAddRow(0);

    connect(m_addDialog, &AddCruisePointWidget::addPresetPointBind, this,
            &CruiseRouteTable::addPresetPointBindSLlot);
    connect(this, &QTableWidget::cellClicked, this, &CruiseRouteTable::cellClickedSlot);
    connect(this, &QTableWidget::itemPressed, this, &CruiseRouteTable::itemPressedSlot);
}

// The table owns the add dialog and deletes it here; the editor is only borrowed and stays.
CruiseRouteTable::~CruiseRouteTable()
{
    delete m_addDialog;
}

void CruiseRouteTable::setShownPath(int path)
{
    m_editor->setShownPath(path);
}

void CruiseRouteTable::setPathName(const QString &name)
{
    m_addDialog->setPathName(name);
}

// Both the editor and the add dialog need the channel. The rows are not reloaded here, so the
// caller follows up with loadPath().
void CruiseRouteTable::setChannel(int device, int channel, int key)
{
    m_editor->setChannel(device, channel, key);
    m_addDialog->setChannel(device, channel, key);
}

// Returns 0 for the add row and for a row without an item in column 0, so 0 means "no point" to
// the callers.
int CruiseRouteTable::pointAt(int row) const
{
    QTableWidgetItem *it = item(row, 0);
    return it ? it->data(PointRole).toInt() : 0;
}

// The label is the position shown to the user, counted from 1, while the button's id is the point
// number. The two can differ once a point has been deleted.
void CruiseRouteTable::fillPointRow(int row, const PRESETPOINTBIND &point, int label)
{
    QTableWidgetItem *index = centred(QString());
    index->setData(PointRole, point.presetPointId);
    index->setData(PresetRole, point.myPresetPointId);
    setItem(row, 0, index);
    setItem(row, 1, centred(point.name));
    setItem(row, 2, centred(QString::number(point.myTime)));
    DeleteButton *del = new DeleteButton;
    del->setDeleteMode(true);
    del->setId(point.presetPointId);
    del->setText(QString::number(label));
    del->setIconImage(QStringLiteral(":/resourceManage/delete"));
    // Queued because the slot may remove the row that holds the emitting button; the click is
    // handled to its end before the row goes.
    connect(del, &DeleteButton::delBindData, this, &CruiseRouteTable::delBindPrepointSlot,
            Qt::QueuedConnection);
    setCellWidget(row, 0, del);
}

// Both numbers are stored as 0, so that a press or click on this row reports no point.
void CruiseRouteTable::fillAddRow(int row)
{
    QTableWidgetItem *index = centred(QString());
    index->setData(PointRole, 0);
    index->setData(PresetRole, 0);
    setItem(row, 0, index);
    DeleteButton *add = new DeleteButton;
    add->setDeleteMode(false);
    add->setText(QString());
    add->setFixedWidth(20);
    connect(add, &DeleteButton::addClicked, this, &CruiseRouteTable::add_buttonSlot);
    setCellWidget(row, 0, add);
}

// Forgets the selection first, since the old point number may not exist in the new list. Three
// points give four rows: rows 0 to 2 labelled 1 to 3, and the add row at 3.
void CruiseRouteTable::setPoints(const QList<PRESETPOINTBIND> &points)
{
    m_selectedPoint = 0;
    clearContents();
    setRowCount(points.size() + 1);
    for (int i = 0; i < points.size(); ++i)
        fillPointRow(i, points[i], i + 1);
    fillAddRow(points.size());
}

void CruiseRouteTable::loadPath()
{
    setPoints(m_editor->loadPath());
}

void CruiseRouteTable::add_buttonSlot()
{
    if (m_editor->refuseWhileCruising())
        return;
    // Set before show(), because Qt ignores a change of modality while a window is visible.
    m_addDialog->setWindowModality(Qt::ApplicationModal);
    m_addDialog->show();
    m_addDialog->reloadPresets();
    m_addDialog->setPathName(m_editor->pathName());
}

// Turns the old add row into the new point and puts a fresh add row below it. With three points c
// is 4: row 3 loses its add button, the table grows to five rows, row 3 gets label 4 and row 4
// becomes the add row.
void CruiseRouteTable::addPresetPointBindSLlot(PRESETPOINTBIND point)
{
    const int c = rowCount();
    removeCellWidget(c - 1, 0);
    setRowCount(c + 1);
    fillPointRow(c - 1, point, c);
    fillAddRow(c);
}

// The press arrives before the click, so m_selectedPoint is already up to date when
// cellClickedSlot() emits presetPointBind.
void CruiseRouteTable::itemPressedSlot(QTableWidgetItem *pressed)
{
    if (!pressed)
        return;
    m_selectedPoint = pointAt(pressed->row());
}

void CruiseRouteTable::cellClickedSlot(int row, int)
{
    emit presetPointBind(pointAt(row));
}

void CruiseRouteTable::delBindPrepointSlot(int pointNumber)
{
    // If the editor refuses, the rows stay as they are and still match the stored path.
    if (!m_editor->deletePoint(pointNumber))
        return;
    for (int row = 0; row < rowCount() - 1; ++row) {
        if (pointAt(row) == pointNumber) {
            removeRow(row);
            break;
        }
    }
    // Clears a selection that names the deleted point, or any selection once only the add row is
    // left.
    if (rowCount() <= 1 || m_selectedPoint == pointNumber)
        m_selectedPoint = 0;
    renumber();
}

// Rewrites only the visible labels; ids and item data keep their point numbers. After point 2 of
// 1, 2, 3 is deleted, the rows read 1 and 2 but still stand for points 1 and 3.
void CruiseRouteTable::renumber()
{
    for (int row = 0; row < rowCount() - 1; ++row)
        if (DeleteButton *b = qobject_cast<DeleteButton *>(cellWidget(row, 0)))
            b->setText(QString::number(row + 1));
}

// Drops a preset from the add dialog's choice and from the rows; the editor is not called here.
void CruiseRouteTable::delPrepointSlot(int presetNumber)
{
    m_addDialog->removePreset(presetNumber);
    m_selectedPoint = 0;
    // Several points may use the same preset, so the search does not stop at the first. It runs
    // upwards because removeRow() shifts the rows below: going down, a match right after a removed
    // row would be skipped.
    for (int row = rowCount() - 2; row >= 0; --row) {
        QTableWidgetItem *it = item(row, 0);
        if (it && it->data(PresetRole).toInt() == presetNumber)
            removeRow(row);
    }
}

void CruiseRouteTable::updateTime(int pointNumber, int seconds)
{
    for (int row = 0; row < rowCount() - 1; ++row)
        if (pointAt(row) == pointNumber)
            setItem(row, 2, centred(QString::number(seconds)));
}

void CruiseRouteTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // Whole-number division: a viewport 200 pixels wide gives 66 per column and leaves 2 over.
    const int w = viewport()->width() / 3;
    for (int c = 0; c < 3; ++c)
        setColumnWidth(c, w);
}
