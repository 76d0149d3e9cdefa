/*
 * Sets up a table whose columns the user cannot drag, and works their widths out again from the
 * percents at each resize. Cells are filled with putLabel, which places a label widget instead of
 * a table item.
 */
#include "DownloadListTable.h"

#include <QHeaderView>
#include <QLabel>

DownloadListTable::DownloadListTable(const QList<int> &columnPercents, QWidget *parent)
    : QTableWidget(0, columnPercents.size(), parent), m_percents(columnPercents)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The percent widths are rounded down, so a few pixels can be left over; the last column takes
    // them.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(42);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFocusPolicy(Qt::NoFocus);
    setAlternatingRowColors(true);
}

void DownloadListTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // The viewport is measured, not the table, because the frame and a vertical scroll bar take
    // part of the table's width.
    const int w = viewport()->width();
    for (int c = 0; c < m_percents.size(); ++c)
        setColumnWidth(c, w * m_percents.at(c) / 100);
}

QLabel *DownloadListTable::putLabel(int row, int column, const QString &text, const QString &picture)
{
    auto *label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    if (!picture.isEmpty())
        label->setPixmap(QPixmap(picture));
    // The table takes ownership of the label and deletes a widget set earlier in that cell, so the
    // row must exist by now.
    setCellWidget(row, column, label);
    return label;
}
