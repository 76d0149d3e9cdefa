/*
 * Keeps one table row per channel, with the packed channel key in column 0's user data, the
 * editable name in column 1 and a delete button in column 2. Stored groups and drops both enter
 * through addChannel, which turns a record into a key; collectChannels splits the keys back into
 * records grouped by device. Records that addChannel refuses during a load wait in m_heldBack and
 * rejoin the result on collect. Setting or editing a name cell fires cellChanged, and
 * cellChangedSlot then makes the name unique. Call clearRows before loadGroup when replacing a
 * group, since loading only appends.
 */
#include "ChannelTableManageWidget.h"

#include "ChannelDeleteButton.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "DragText.h"
#include "GroupChannelRules.h"
#include "TreeNodeData.h"
#include "ZMessageBox.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

// Set while cellChangedSlot writes a name back, so the cellChanged signals caused by that write
// return at once. It is shared by all tables of this class.
bool ChannelTableManageWidget::s_renaming = false;

ChannelTableManageWidget::ChannelTableManageWidget(QWidget *parent) : QTableWidget(parent)
{
    setAcceptDrops(true);
    resize(300, 200);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Channel"), tr("Name"), tr("Operate")});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setVisible(false);
    setTextElideMode(Qt::ElideLeft);
    setFocusPolicy(Qt::NoFocus);
    // addChannel fills a new row cell by cell using its row number; with sorting on, the row could
    // move between two setItem calls.
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    setMouseTracking(true);
    connect(this, &QTableWidget::cellChanged, this, &ChannelTableManageWidget::cellChangedSlot);
}

// Duplicates in the stored data are kept, because addChannel is told not to skip them. The group
// id is taken over even when the map is empty.
void ChannelTableManageWidget::loadGroup(int groupId, const QMap<int, QList<GroupChannelRecord>> &channels)
{
    m_groupId = groupId;
    for (auto it = channels.constBegin(); it != channels.constEnd(); ++it) {
        for (const GroupChannelRecord &c : it.value()) {
            if (!addChannel(c, false))
                m_heldBack << c;
        }
    }
}

int ChannelTableManageWidget::keyAt(int row) const
{
    const QTableWidgetItem *it = item(row, 0);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

QString ChannelTableManageWidget::nameAt(int row) const
{
    const QTableWidgetItem *it = item(row, 1);
    return it ? it->text() : QString();
}

// Rows without a column 0 item are passed over; otherwise keyAt's fallback of 0 would let them
// match key 0.
int ChannelTableManageWidget::rowOfKey(int key) const
{
    for (int r = 0; r < rowCount(); ++r) {
        if (item(r, 0) && keyAt(r) == key)
            return r;
    }
    return -1;
}

// A duplicate that is skipped still returns true, so false means only that the record does not fit
// a key. That lets loadGroup hold back exactly the records without a row, and dropMime count only
// those.
bool ChannelTableManageWidget::addChannel(const GroupChannelRecord &entry, bool skipDuplicate)
{
    if (!GroupChannelRules::keyHolds(entry))
        return false;
    const int key = ChannelKey::MakeChannelKey(entry.myDevice, entry.waynum, entry.style);
    if (skipDuplicate && rowOfKey(key) >= 0)
        return true;
    const int row = rowCount();
    insertRow(row);
    DeviceDBInfo d;
    // A device the manager does not know still gets a row, with an empty device name passed to
    // channelText.
    const QString deviceName = CDevManager::instance()->getDevice(entry.myDevice, &d) ? d.name : QString();
    const QString text = GroupChannelRules::channelText(deviceName, entry.style, entry.waynum);
    auto *channel = new QTableWidgetItem(text);
    channel->setToolTip(text);
    channel->setTextAlignment(Qt::AlignCenter);
    channel->setFlags(channel->flags() & ~Qt::ItemIsEditable);
    channel->setData(Qt::UserRole, key);
    setItem(row, 0, channel);
    auto *name = new QTableWidgetItem(entry.name);
    name->setToolTip(entry.name);
    name->setTextAlignment(Qt::AlignCenter);
    name->setFlags(name->flags() | Qt::ItemIsEditable);
    // Placing the item emits cellChanged for column 1, so loaded and dropped names go through the
    // uniqueness check just as typed ones do.
    setItem(row, 1, name);
    auto *op = new QTableWidgetItem;
    op->setFlags(op->flags() & ~Qt::ItemIsEditable);
    setItem(row, 2, op);
    // The button carries the key and not the row number, because row numbers shift when an earlier
    // row is removed.
    auto *del = new ChannelDeleteButton(key);
    setCellWidget(row, 2, del);
    connect(del, &ChannelDeleteButton::delBindData, this, &ChannelTableManageWidget::delChannelSlot);
    return true;
}

void ChannelTableManageWidget::collectChannels(QMap<int, QList<GroupChannelRecord>> &out) const
{
    out.clear();
    for (int r = 0; r < rowCount(); ++r) {
        if (!item(r, 0))
            continue;
        GroupChannelRecord c;
        ChannelKey::SplitChannelKey(keyAt(r), &c.myDevice, &c.waynum, &c.style);
        // Every record is stamped with the group loaded last, whatever group it came from; the
        // held-back ones below are treated alike.
        c.myGroup = m_groupId;
        c.name = nameAt(r);
        out[c.myDevice].append(c);
    }
    for (GroupChannelRecord c : m_heldBack) {
        c.myGroup = m_groupId;
        out[c.myDevice].append(c);
    }
    GroupChannelRules::sortChannels(out);
}

void ChannelTableManageWidget::clearRows()
{
    clearContents();
    setRowCount(0);
    m_heldBack.clear();
}

void ChannelTableManageWidget::cellChangedSlot(int row, int column)
{
    if (column != 1 || s_renaming)
        return;
    s_renaming = true;
    const QString name = nameAt(row);
    QStringList others, all;
    // The edited row is left out of others, so that a name does not clash with itself.
    for (int r = 0; r < rowCount(); ++r) {
        all << nameAt(r);
        if (r != row)
            others << nameAt(r);
    }
    const QString unique = GroupChannelRules::uniqueName(name, others, all);
    if (unique != name && item(row, 1)) {
        item(row, 1)->setText(unique);
        item(row, 1)->setToolTip(unique);
    }
    s_renaming = false;
}

void ChannelTableManageWidget::delChannelSlot(int nChannelID)
{
    const int row = rowOfKey(nChannelID);
    if (row < 0)
        return;
    removeRow(row);
    // After the removal the same number points at the following row, which gets selected. Deleting
    // row 1 of 4 selects the new row 1; deleting row 3 leaves 3 rows, so row 2 is selected
    // instead.
    if (rowCount() > 0)
        selectRow(row < rowCount() ? row : row - 1);
}

bool ChannelTableManageWidget::dropMime(const QMimeData *data)
{
    TreeNodeData node;
    if (!data || !DragText::fromMimeData(data, &node))
        return false;
    // The device lookup is passed in as a function, so the rules can query devices without calling
    // the manager themselves.
    const QList<GroupChannelRecord> entries = GroupChannelRules::entriesForDrop(
        node, data->text(), m_groupId,
        [](int id, DeviceDBInfo *out) { return CDevManager::instance()->getDevice(id, out); });
    int leftOut = 0;
    for (const GroupChannelRecord &c : entries) {
        if (!addChannel(c, true))
            ++leftOut;
    }
    // One message covers the whole drop. Channels already in the table are not counted, and the
    // drop still returns true.
    if (leftOut > 0)
        ZMessageBox::showMessage(GroupChannelRules::leftOutText(leftOut), ZMessageBox::Ok);
    return true;
}

void ChannelTableManageWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void ChannelTableManageWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(DragText::mimeType())))
        event->acceptProposedAction();
    else
        QTableWidget::dragMoveEvent(event);
}

void ChannelTableManageWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(DragText::mimeType())))
        return;
    // The base class is not called, so the table's own drop handling adds no cells of its own.
    event->acceptProposedAction();
    dropMime(event->mimeData());
}

void ChannelTableManageWidget::resizeEvent(QResizeEvent *event)
{
    setColumnWidth(0, 220);
    setColumnWidth(1, 140);
    setColumnWidth(2, 80);
    QTableWidget::resizeEvent(event);
}
