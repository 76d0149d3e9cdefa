/*
 * Shows the week's task plan and ties its parts together: the model holds the tasks, and this view
 * adds headers, in-cell editors, notices and a button that clears a day. Copying, reloading,
 * saving and counting are passed to the model. Count changes return as a model signal, go to the
 * header and are sent on as signalUpdateCount. The one clear button follows the mouse and shows
 * only over the first column of the selected row.
 */
#include "TvWallTaskTable.h"

#include "HHeaderView.h"
#include "TvWallTaskPlanFile.h"
#include "TvWallTaskTableDelegate.h"
#include "TvWallTaskTableModel.h"
#include "VHeaderView.h"
#include "WidgetStyles.h"
#include "ZMessageBox.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>

namespace {

enum { DeleteButtonSize = 12 };

} // namespace

TvWallTaskTable::TvWallTaskTable(QWidget *parent)
    : QTableView(parent)
    , m_model(new TvWallTaskTableModel(this))
    , m_header(new HHeaderView(this))
    , m_rows(new VHeaderView(this))
    , m_delete(new QPushButton(this))
{
    setHorizontalHeader(m_header);
    setVerticalHeader(m_rows);
    setItemDelegate(new TvWallTaskTableDelegate(this));
    setModel(m_model);
    setFocusPolicy(Qt::NoFocus);
    // Whole rows and one at a time, so selectedRows(0) in mouseMoveEvent yields at most one index.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, move events come only while a button is held, and the clear button would
    // not appear on hover.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QTableView{background:white;gridline-color:#c7d5e0;}"
                                 "QHeaderView::section{background:#edf1f7;border:1px solid #d8dde6;}")
                  + WidgetStyles::thinVerticalScrollBar() + WidgetStyles::thinHorizontalScrollBar());
    m_delete->setFixedSize(DeleteButtonSize, DeleteButtonSize);
    m_delete->setIcon(QIcon(QStringLiteral(":/sysButton/exit-pressed")));
    m_delete->hide();
    translateLanguage();
    connect(m_model, &TvWallTaskTableModel::signalTaskCountChanged, this, &TvWallTaskTable::onSlotUpdateTaskCountFunc);
    connect(m_model, &TvWallTaskTableModel::signalTaskInvalidTime, this,
            &TvWallTaskTable::onSlotPopNoticeInvalidTimeFunc);
    connect(m_delete, &QPushButton::clicked, this, &TvWallTaskTable::onSlotDeleteSelectRowFunc);
}

// The table is emptied even when the write fails; the result speaks only for the file.
bool TvWallTaskTable::clearTableContent()
{
    const bool written = TvWallTaskPlanFile::writeEmpty();
    m_model->loadRows({});
    viewport()->update();
    return written;
}

void TvWallTaskTable::onSlotCopyPlanTask(int srcday, int srcplan, QList<int> dstdays, QList<int> dstplan)
{
    m_model->copyPlanTask(srcday, srcplan, dstdays, dstplan);
    viewport()->update();
}

// Asks the model for the total afresh, so the header and the outside listeners get the same
// number.
void TvWallTaskTable::onSlotUpdateTaskCountFunc()
{
    const int total = m_model->totalTasks();
    m_header->setTaskCount(total);
    emit signalUpdateCount(total);
    viewport()->update();
}

bool TvWallTaskTable::onSlotReloadTaskListFunc()
{
    const bool read = m_model->reloadFromPlanFile();
    viewport()->update();
    return read;
}

bool TvWallTaskTable::onSlotSaveTaskPlanToDatabase(int tvSN, QString screenID)
{
    return m_model->saveToDatabase(tvSN, screenID);
}

// The number comes from countDaysWithTasks, unlike the total of tasks shown in the header.
int TvWallTaskTable::getPlanTaskListNum()
{
    return m_model->countDaysWithTasks();
}

void TvWallTaskTable::onSlotPopNoticeInvalidTimeFunc()
{
    ZMessageBox::showMessage(tr("stop time must greater than start time!"), ZMessageBox::Ok);
}

// Acts on the current index and not on the button's position. The button is a widget of its own,
// so clicking it does not move that index; with none set, nothing is cleared.
void TvWallTaskTable::onSlotDeleteSelectRowFunc()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    m_model->clearRow(current);
    viewport()->update();
}

void TvWallTaskTable::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->pos());
    bool over = false;
    if (selectionModel()) {
        for (const QModelIndex &row : selectionModel()->selectedRows(0))
            over = over || (at.isValid() && at == row);
    }
    if (!over) {
        m_delete->hide();
        return;
    }
    const QRect cell = visualRect(at);
    // visualRect is relative to the viewport but the button is a child of the table, so the header
    // sizes are added. With a cell's right edge at 99, row headers 60 wide and the 12 pixel
    // button, x is 147.
    m_delete->move(cell.right() + m_rows->width() - m_delete->width(), cell.top() + m_header->height());
    m_delete->show();
    // The viewport and headers are siblings of the button and could otherwise cover it.
    m_delete->raise();
}

void TvWallTaskTable::translateLanguage()
{
    m_delete->setToolTip(tr("clear the day"));
}

void TvWallTaskTable::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        translateLanguage();
    QTableView::changeEvent(event);
}
