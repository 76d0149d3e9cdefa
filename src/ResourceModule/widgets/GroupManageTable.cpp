/*
 * Lists a group's channels read-only, one row each, reading the group afresh from the device
 * manager on every showGroup call. Later changes to the group appear only after another call.
 */
#include "GroupManageTable.h"

#include "CDevManager.h"

#include <QHeaderView>

GroupManageTable::GroupManageTable(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Index"), tr("Belong to the device"), tr("Position Name")});
    setRowCount(0);
    resize(750, 210);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultSectionSize(100);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The old rows go before the lookup, so an unknown group id leaves the table empty instead of
// showing the previous group.
void GroupManageTable::showGroup(int groupId)
{
    clearContents();
    setRowCount(0);
    DeviceGroupRecord g;
    if (!CDevManager::instance()->getGroup(groupId, &g))
        return;
    for (auto it = g.channels.constBegin(); it != g.channels.constEnd(); ++it) {
        DeviceDBInfo d;
        // The map is keyed by device, so one lookup serves all its channels. A device that is not
        // found leaves the column blank.
        const QString deviceName = CDevManager::instance()->getDevice(it.key(), &d) ? d.name : QString();
        for (const GroupChannelRecord &c : it.value()) {
            const int row = rowCount();
            insertRow(row);
            // The index shown is the row number and starts at 0.
            const QStringList texts{QString::number(row), deviceName, c.name};
            for (int col = 0; col < 3; ++col) {
                auto *item = new QTableWidgetItem(texts.at(col));
                item->setTextAlignment(Qt::AlignCenter);
                setItem(row, col, item);
            }
        }
    }
}

void GroupManageTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // Splits the width 1:2:2, so 750 pixels become 150, 300 and 300. The stretched last section
    // takes up what integer division leaves over.
    const int w = width();
    setColumnWidth(0, w / 5);
    setColumnWidth(1, (2 * w) / 5);
    setColumnWidth(2, (2 * w) / 5);
}
