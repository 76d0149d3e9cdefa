#include "LocalTableWidget.h"

#include "WidgetStyles.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>

LocalTableWidget::LocalTableWidget(QWidget *parent) : QTableWidget(0, ColumnCount, parent)
{
    verticalHeader()->hide();
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalScrollBar()->setStyleSheet(WidgetStyles::thinVerticalScrollBar());
    translateLanguage();
}

void LocalTableWidget::translateLanguage()
{
    setHorizontalHeaderLabels({tr("Index"), tr("time"), tr("Type"), tr("Channel"), tr("Name"), tr("Size(KB)")});
}

QList<int> LocalTableWidget::columnWidths(int width)
{
    const int narrow = width / 10;
    const int wide = width / 5;
    return {narrow, wide, wide, wide, wide, narrow};
}

void LocalTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const QList<int> widths = columnWidths(event->size().width());
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(i, widths.at(i));
}

void LocalTableWidget::onClickedButton()
{
    viewport()->update();
}

void LocalTableWidget::onSelectTypeButton(int index)
{
    if (index == 1)
        emit signalQueryRecordVideo();
    else if (index == 2)
        emit signalQueryDownloadVideo();
    else
        emit signalQueryChannelAllVideo();
}
