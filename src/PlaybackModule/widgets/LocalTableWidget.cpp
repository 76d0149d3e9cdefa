/*
 * Shows the rows of a LocalFileModel, which the table creates and owns, and passes row calls
 * straight on to it. Around that it fixes the look, a selection of one whole row at a time, and
 * column widths that follow the table's width.
 */
#include "LocalTableWidget.h"

#include "WidgetStyles.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>

LocalTableWidget::LocalTableWidget(QWidget *parent) : QTableView(parent)
{
    m_rows = new LocalFileModel(this);
    setModel(m_rows);
    verticalHeader()->hide();
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    // No horizontal bar is needed, as resizeEvent() fits the columns to the width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalScrollBar()->setStyleSheet(WidgetStyles::thinVerticalScrollBar());
    translateLanguage();
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked(index.row(), index.column()); });
}

LocalTableWidget::~LocalTableWidget() = default;

void LocalTableWidget::discardRows()
{
    m_rows->clear();
}

void LocalTableWidget::appendRows(const LocalFileList &rows)
{
    m_rows->append(rows);
}

int LocalTableWidget::rowCount() const
{
    return m_rows->rowCount();
}

QString LocalTableWidget::text(int row, int column) const
{
    return m_rows->text(row, column);
}

QString LocalTableWidget::filePath(int row) const
{
    return m_rows->path(row);
}

// Gives -1 while no cell is current, for instance before the first click.
int LocalTableWidget::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

// A row or column outside the table yields an invalid index.
void LocalTableWidget::setCurrentCell(int row, int column)
{
    setCurrentIndex(m_rows->index(row, column));
}

void LocalTableWidget::translateLanguage()
{
    m_rows->setHeaders({tr("Index"), tr("time"), tr("Type"), tr("Channel"), tr("Name"), tr("Size(KB)")});
}

// The order follows the Column enum. A width of 1005 gives 100 and 201, in sum 1004; the pixel
// lost to rounding goes to the last column, which stretches.
QList<int> LocalTableWidget::columnWidths(int width)
{
    const int narrow = width / 10;
    const int wide = width / 5;
    return {narrow, wide, wide, wide, wide, narrow};
}

void LocalTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The event carries the viewport's size, so a visible vertical scroll bar is already taken
    // off. Widths the user dragged are replaced at each resize.
    const QList<int> widths = columnWidths(event->size().width());
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(i, widths.at(i));
}

void LocalTableWidget::onClickedButton()
{
    viewport()->update();
}

// 1 and 2 have their own signals; any other index, 0 and negative ones included, asks for all
// videos of the channel.
void LocalTableWidget::onSelectTypeButton(int index)
{
    if (index == 1)
        emit signalQueryRecordVideo();
    else if (index == 2)
        emit signalQueryDownloadVideo();
    else
        emit signalQueryChannelAllVideo();
}
