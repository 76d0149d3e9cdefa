/*
 * Lists the sources of one decoder window in a read-only table. The table works from its own copy
 * of the window record: setBindInfo replaces the copy, a wallsChanged signal clears it, and both
 * then call refill, which rebuilds the rows from it. Column widths follow the table's width in
 * resizeEvent.
 */
#include "TvWallSourceBindTable.h"

#include "TvWallBridge.h"
#include "WidgetStyles.h"
#include "ZHeaderView.h"

#include <QHeaderView>

#include <cstring>

TvWallSourceBindTable::TvWallSourceBindTable(QWidget *parent) : QTableWidget(parent)
{
    // A plain record has no initial values of its own; zeroing it keeps stray memory from being
    // read as sources if refill runs before a window is set.
    std::memset(&m_window, 0, sizeof m_window);
    setColumnCount(ColumnCount);
    auto *header = new ZHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(header);
    setHorizontalHeaderLabels({tr("Index"), tr("Window"), tr("Name"), tr("Time(S)"), tr("Stream Type"),
                               tr("Operate")});
    header->setFixedHeight(25);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setTextElideMode(Qt::ElideLeft);
    setShowGrid(false);
    // The user cannot drag the columns; resizeEvent sets their widths.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    header->setCascadingSectionResizes(true);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(25);
    header->setDefaultSectionSize(70);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section {background-color:#333333;color:#b5b6b8;border:none;}"));
    // An item's own background would hide the selection, so the selected
    // item names its colours again.
    setStyleSheet(QStringLiteral("QTableWidget{background-color:#454545;color:#b5b6b8;selection-color:#b5b6b8;"
                                 "selection-background-color:#636363;}"
                                 "QTableWidget::item{border:none;border-top:1px solid #5a5859;color:#b5b6b8;"
                                 "background-color:#6e6c6d;}"
                                 "QTableWidget::item:selected{color:#b5b6b8;background-color:#636363;}")
                  + WidgetStyles::thinVerticalScrollBar()
                  + QStringLiteral("QScrollBar:horizontal{height:15px;background:transparent;}"
                                   "QScrollBar::handle:horizontal{background:#cbcbcb;"
                                   "border:1px solid transparent;border-radius:2px;}"
                                   "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal"
                                   "{background:transparent;}"));
    setFixedHeight(122);
    // After a change of walls the copied window may no longer exist, so the rows are emptied until
    // setBindInfo brings a new record. Passing this as context ends the connection with the table.
    connect(TvWallBridge::instance(), &TvWallBridge::wallsChanged, this, [this] {
        std::memset(&m_window, 0, sizeof m_window);
        refill();
    });
}

// A null record does not clear the table: the rows are rebuilt from the copy already held.
void TvWallSourceBindTable::setBindInfo(const TvWallWindowInfo *info)
{
    if (info)
        m_window = *info;
    refill();
}

void TvWallSourceBindTable::refill()
{
    // Dropping the rows deletes their items, so the loop starts from an empty table and row i
    // always matches source i.
    setRowCount(0);
    const int n = m_window.usedSources();
    for (int i = 0; i < n; ++i) {
        const TvWallWindowSource &s = m_window.sources[i];
        // The length is bounded by the field, so an address that fills it without a terminator is
        // not read past its end.
        const QString address = QString::fromUtf8(s.address, int(qstrnlen(s.address, sizeof s.address)));
        // One text per column in the order of the Column enum. Channel 0 is shown as 1, and a
        // stream type other than 0 counts as Sub.
        const QStringList texts{QString::number(i + 1), QString::number(m_window.window),
                                QStringLiteral("%1:%2").arg(address).arg(s.channel + 1),
                                QString::number(s.dwellSeconds), s.streamType == 0 ? tr("Main") : tr("Sub"),
                                QString()};
        insertRow(i);
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item.
            setItem(i, c, item);
        }
    }
}

void TvWallSourceBindTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width() - 20;
    // The shares add up to 5 of 6 parts. At a width of 620, w is 600 and the columns get 50, 50,
    // 100, 50, 50 and 200; the stretched last section takes up what is left.
    const double shares[] = {0.5, 0.5, 1, 0.5, 0.5, 2};
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, int(w * shares[c] / 6));
}
