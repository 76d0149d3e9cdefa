/*
 * Lists a plan's linked channels as rows with a live and a record check box, and turns them into
 * link bits for the edit state. The table itself is the store: setChannels rebuilds it from the
 * ticked channels and carries flags over by key, and commitLinkChannels reads it out. m_missing
 * remembers stored channels that could not be found, so that a rebuild lists them again although
 * no tick stands for them.
 */
#include "LinkageSetTableWidget.h"

#include "ChannelKey.h"
#include "EventPlanManage.h"
#include "LinkageSetTable.h"
#include "OperatorGroupButton.h"
#include "WizardChannels.h"

#include <QHash>
#include <QVBoxLayout>

namespace {

enum Column { ChannelColumn, LiveColumn, RecordColumn, OperationColumn };
enum Role { KeyRole = Qt::UserRole, DeviceRole, ChannelRole };
// Link bits: live video, recording.
const int LinkLive = 1;
// The values are separate bits and can be combined: live and record together give 1 | 2 = 3.
const int LinkRecord = 2;

} // namespace

LinkageSetTableWidget::LinkageSetTableWidget(EventPlanManage *plans, QWidget *parent)
    : QWidget(parent), m_plans(plans), m_table(new LinkageSetTable(this))
{
    auto *box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_table);
}

void LinkageSetTableWidget::appendRow(const QString &name, int key, bool record)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    int device = 0, channel = 0, kind = 0;
    ChannelKey::SplitChannelKey(key, &device, &channel, &kind);
    auto *item = new QTableWidgetItem(name);
    item->setTextAlignment(Qt::AlignCenter);
    item->setToolTip(name);
    item->setData(KeyRole, key);
    item->setData(DeviceRole, device);
    item->setData(ChannelRole, channel);
    m_table->setItem(row, ChannelColumn, item);
    auto *live = new QTableWidgetItem(tr("Enable Live"));
    // Neither enabled nor user-checkable, so the operator cannot clear it and a commit sets
    // LinkLive for the row.
    live->setFlags(Qt::ItemIsSelectable);
    live->setCheckState(Qt::Checked);
    live->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setItem(row, LiveColumn, live);
    auto *rec = new QTableWidgetItem(tr("Enable Record"));
    rec->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    rec->setCheckState(record ? Qt::Checked : Qt::Unchecked);
    rec->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setItem(row, RecordColumn, rec);
    auto *operate = new OperatorGroupButton(key);
    operate->removeModifyButton();
    operate->removeSettingButton();
    // The signal goes out before the row is removed. If its receiver has already rebuilt the table
    // without this key, removeRowByKey finds no row and simply returns.
    connect(operate, &OperatorGroupButton::deleteClicked, this, [this](int k) {
        emit signalAddDelete(k, 0);
        removeRowByKey(k);
    });
    m_table->setCellWidget(row, OperationColumn, operate);
}

void LinkageSetTableWidget::removeRowByKey(int key)
{
    // Otherwise the next setChannels would add a deleted missing channel again.
    m_missing.removeAll(key);
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (m_table->item(r, ChannelColumn)->data(KeyRole).toInt() == key) {
            m_table->removeRow(r);
            return;
        }
    }
}

void LinkageSetTableWidget::setChannels(const QList<TreeNodeData> &channels)
{
    // Flags and names must be read before the rows are cleared. The names matter for missing
    // channels, whose text is kept in the table alone; a channel new to the list has no entry in
    // recorded and starts unticked.
    QHash<int, bool> recorded;
    QHash<int, QString> names;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const int key = m_table->item(r, ChannelColumn)->data(KeyRole).toInt();
        recorded.insert(key, m_table->item(r, RecordColumn)->checkState() == Qt::Checked);
        names.insert(key, m_table->item(r, ChannelColumn)->text());
    }
    m_table->clearContents();
    m_table->setRowCount(0);
    for (int key : qAsConst(m_missing))
        appendRow(names.value(key), key, recorded.value(key));
    for (const TreeNodeData &n : channels) {
        const int key = WizardChannels::keyOf(n);
        appendRow(n.name, key, recorded.value(key));
    }
}

// Rows are appended without clearing the table or m_missing first, so it expects both to be empty.
// Missing channels get a row but no returned key, as there is nothing to tick for them.
QList<int> LinkageSetTableWidget::loadFromEditState()
{
    QList<EPLinkChannelRecord> links;
    m_plans->getEditLinkChannels(links);
    QList<int> keys;
    for (const EPLinkChannelRecord &l : links) {
        TreeNodeData n;
        const bool found = WizardChannels::find(l.ChannelId, &n);
        const QString name = found ? n.name : tr("Missing channel %1-%2").arg(l.DeviceId).arg(l.Num);
        // LinkRecord is the one bit read back; appendRow ticks live in any case.
        appendRow(name, l.ChannelId, (l.Link & LinkRecord) != 0);
        if (found)
            keys.append(l.ChannelId);
        else
            m_missing.append(l.ChannelId);
    }
    return keys;
}

void LinkageSetTableWidget::commitLinkChannels()
{
    const int planId = m_plans->getEditPlanId();
    QList<EPLinkChannelRecord> links;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QTableWidgetItem *item = m_table->item(r, ChannelColumn);
        EPLinkChannelRecord l;
        l.parentSN = planId;
        l.ChannelId = item->data(KeyRole).toInt();
        l.DeviceId = item->data(DeviceRole).toInt();
        l.Num = item->data(ChannelRole).toInt();
        l.Link = (m_table->item(r, LiveColumn)->checkState() == Qt::Checked ? LinkLive : 0)
                 | (m_table->item(r, RecordColumn)->checkState() == Qt::Checked ? LinkRecord : 0);
        links.append(l);
    }
    m_plans->setEditLinkChannels(links);
}
