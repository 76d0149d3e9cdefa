#include "LocalTableWidget.h"

#include "WidgetStyles.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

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
    m_freer = new QTimer(this);
    m_freer->setInterval(0);
    connect(m_freer, &QTimer::timeout, this, &LocalTableWidget::freeBatch);
}

LocalTableWidget::~LocalTableWidget()
{
    qDeleteAll(m_discarded);
}

void LocalTableWidget::discardRows()
{
    // Removing rows deletes every item in one go; taking them out first
    // (no view listens: the rows go right after) leaves only empty rows.
    {
        const QSignalBlocker quiet(model());
        const int rows = rowCount();
        const int columns = columnCount();
        m_discarded.reserve(m_discarded.size() + size_t(rows) * size_t(columns));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                if (QTableWidgetItem *item = takeItem(row, column))
                    m_discarded.push_back(item);
    }
    setRowCount(0);
    if (!m_discarded.empty())
        m_freer->start();
}

void LocalTableWidget::freeBatch()
{
    const size_t n = qMin(m_discarded.size(), size_t(FreeBatch));
    for (size_t i = m_discarded.size() - n; i < m_discarded.size(); ++i)
        delete m_discarded[i];
    m_discarded.resize(m_discarded.size() - n);
    if (m_discarded.empty())
        m_freer->stop();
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
