/*
 * Keeps the related channels in the table itself: the name cell of each row carries the channel
 * key, and the keys are read back from there. There is no second list to keep in step. Rows leave
 * either by selection or all at once, and both ways announce the keys that left so that a listener
 * can offer those channels again.
 */
#include "SlaveSetChannelTable.h"
#include "SlaveWizardStyle.h"
#include "WidgetTools.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

SlaveSetChannelTable::SlaveSetChannelTable(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    auto *title = new QLabel(tr("Related Channel"), this);
    title->setFixedSize(221, 25);
    title->setStyleSheet(QStringLiteral("background-color:#ECF5FB"));
    title->setAlignment(Qt::AlignCenter);
    m_table = new QTableWidget(0, 2, this);
    m_table->setFixedSize(221, 238);
    m_table->setHorizontalHeaderLabels({tr("Number"), tr("Name")});
    m_table->setColumnWidth(0, 60);
    m_table->setColumnWidth(1, 148);
    m_table->horizontalHeader()->setStyleSheet(SlaveWizardStyle::tableHeader());
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    WidgetTools::SetStyleSheet(m_table, SlaveWizardStyle::listTable());
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_remove = new QPushButton(tr("Remove"), this);
    m_remove->setFixedSize(72, 24);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(18);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    column->addWidget(title);
    column->addWidget(m_table);
    column->addStretch(2);
    column->addLayout(buttons);
    column->addStretch(1);
    connect(m_remove, &QPushButton::clicked, this, &SlaveSetChannelTable::onSlotRemoveChannel);
}

// The number is only text made from the position, 1 for row 0. The key sits in the name cell, so
// code that reads keys has to look at column 1.
void SlaveSetChannelTable::setChannels(const QList<Entry> &entries)
{
    m_table->clearContents();
    m_table->setRowCount(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        auto *number = new QTableWidgetItem(QString::number(i + 1));
        number->setTextAlignment(Qt::AlignCenter);
        auto *name = new QTableWidgetItem(entries[i].second);
        name->setTextAlignment(Qt::AlignCenter);
        name->setData(Qt::UserRole, entries[i].first);
        m_table->setItem(i, 0, number);
        m_table->setItem(i, 1, name);
    }
}

// Appends to the list without clearing it, so callers pass an empty one.
void SlaveSetChannelTable::channelKeys(QList<int> &out) const
{
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (const QTableWidgetItem *name = m_table->item(r, 1))
            out.append(name->data(Qt::UserRole).toInt());
    }
}

void SlaveSetChannelTable::removeSelectedChannels()
{
    // Selecting a row selects both its cells, so each row turns up twice; the set keeps it once.
    QSet<int> rows;
    for (const QTableWidgetItem *item : m_table->selectedItems())
        rows.insert(item->row());
    if (rows.isEmpty())
        return;
    QList<int> sorted = rows.values();
    std::sort(sorted.begin(), sorted.end());
    QList<int> keys;
    for (int r : sorted) {
        if (const QTableWidgetItem *name = m_table->item(r, 1))
            keys.append(name->data(Qt::UserRole).toInt());
    }
    // The keys are collected before any row goes. Directly connected listeners run while the rows
    // are still there and must not change the table, since the row numbers gathered above are used
    // afterwards.
    emit signalResetChannel(keys);
    // From the last row up, because removing a row moves those below it: with rows 1 and 3
    // selected, taking 1 first would turn 3 into 2.
    for (int i = sorted.size() - 1; i >= 0; --i)
        m_table->removeRow(sorted[i]);
}

void SlaveSetChannelTable::onSlotRemoveChannel()
{
    QList<int> keys;
    channelKeys(keys);
    // An already empty table sends no signal.
    if (!keys.isEmpty())
        emit signalResetChannel(keys);
    m_table->clearContents();
    m_table->setRowCount(0);
}

void SlaveSetChannelTable::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(200, 201, 204));
    // The outline is drawn one pixel beyond the rectangle's size, hence the shrinking; the layout
    // margin of 1 keeps the children off the line.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
