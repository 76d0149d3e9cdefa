/*
 * Keeps the table of a plan's alarm sources in step with the ticks of a channel tree, which it
 * reaches through signalAddDelete. Ticked channels come in through setCheckedChannels, which sorts
 * them into kept, refused and surplus, rebuilds the rows and unticks the rest. loadFromEditState
 * feeds stored sources through the same path, and commitSources reads the rows back into the edit
 * state. m_code, the event type, must be set before channels can be listed.
 */
#include "HaveChosenPointTable.h"

#include "AlarmTypeCatalogue.h"
#include "ChannelKey.h"
#include "ChannelPickRules.h"
#include "EventPlanManage.h"
#include "OperatorGroupButton.h"
#include "PointTable.h"
#include "WizardChannels.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

enum Column { NumberColumn, ChannelColumn, TypeColumn, OperationColumn };
// These live on the item in ChannelColumn; keys(), commitSources and removeRowByKey read them from
// there.
enum Role { KeyRole = Qt::UserRole, DeviceRole, ChannelRole };

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

HaveChosenPointTable::HaveChosenPointTable(EventPlanManage *plans, QWidget *parent)
    : QWidget(parent), m_plans(plans), m_label(new QLabel(tr("Selected"), this)), m_table(new PointTable(this))
{
    m_label->setFixedSize(60, 20);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label);
    row->addStretch();
    auto *main = new QVBoxLayout(this);
    main->setSpacing(5);
    main->setContentsMargins(0, 0, 0, 0);
    main->addLayout(row);
    main->addWidget(m_table);
}

void HaveChosenPointTable::setEventType(int code, const QString &name)
{
    const bool changed = code != m_code;
    m_code = code;
    m_name = name;
    if (changed) {
        // Missing sources belong to the old type. Left in m_missing, they would return as rows
        // under the new one at the next rebuild.
        m_missing.clear();
        clearRows();
        emit signalAddDelete(0, 0);
    }
}

QList<int> HaveChosenPointTable::keys() const
{
    QList<int> out;
    for (int r = 0; r < m_table->rowCount(); ++r)
        out.append(m_table->item(r, ChannelColumn)->data(KeyRole).toInt());
    return out;
}

void HaveChosenPointTable::clearRows()
{
    m_table->clearContents();
    m_table->setRowCount(0);
}

void HaveChosenPointTable::appendRow(const TreeNodeData &node, int key, bool missing)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, NumberColumn, centred(QString::number(row + 1)));
    int device = 0, channel = 0, kind = 0;
    ChannelKey::SplitChannelKey(key, &device, &channel, &kind);
    // A missing source comes with an empty node, so its name is built from the numbers in the key.
    const QString name = missing ? tr("Missing channel %1-%2").arg(device).arg(channel) : node.name;
    QTableWidgetItem *item = centred(name);
    item->setToolTip(name);
    item->setData(KeyRole, key);
    item->setData(DeviceRole, device);
    item->setData(ChannelRole, channel);
    m_table->setItem(row, ChannelColumn, item);
    m_table->setItem(row, TypeColumn, centred(m_name));
    auto *operate = new OperatorGroupButton(key);
    operate->removeModifyButton();
    operate->removeSettingButton();
    connect(operate, &OperatorGroupButton::deleteClicked, this, [this, operate](int k) {
        emit signalAddDelete(k, 0);
        removeRowByKey(k);
        // The button is still emitting its own signal here, so it is deleted later from the event
        // loop.
        operate->deleteLater();
    });
    m_table->setCellWidget(row, OperationColumn, operate);
}

// Missing sources take places first: with 2 of them the limit passed for ticked channels is 12 - 2
// = 10. The old rows go before any check, so a call without an event type leaves an empty table.
void HaveChosenPointTable::setCheckedChannels(const QList<TreeNodeData> &channels)
{
    clearRows();
    const int editing = m_plans->editMode() == EventPlanManage::EditModifying ? m_plans->currentEditPlanId() : 0;
    const int code = m_code;
    // The plan's own sources never count against it; another plan's do.
    const ChannelPickRules::Pick pick = ChannelPickRules::pick(
        channels, MaxSources - m_missing.size(), [this, code, editing](const TreeNodeData &n) {
            return m_plans->isSourceUsed(WizardChannels::keyOf(n), code, editing);
        });
    if (!pick.overflow.isEmpty()) {
        ZMessageBox::showMessage(tr("More than 12!"), ZMessageBox::Ok);
        for (int i = pick.overflow.size() - 1; i >= 0; --i)
            emit signalAddDelete(WizardChannels::keyOf(pick.overflow.at(i)), 0);
    }
    if (code == 0) {
        ZMessageBox::showMessage(tr("Please select an event type!"), ZMessageBox::Ok);
        return;
    }
    for (int key : qAsConst(m_missing))
        appendRow(TreeNodeData(), key, true);
    for (const TreeNodeData &n : pick.kept) {
        const int key = WizardChannels::keyOf(n);
        appendRow(n, key, false);
        // Ticks from the tree are set already; stored channels from loadFromEditState get theirs
        // here.
        emit signalAddDelete(key, 1);
    }
    if (!pick.refused.isEmpty()) {
        ZMessageBox::showMessage(tr("Channel already exists!"), ZMessageBox::Ok);
        for (const TreeNodeData &n : pick.refused)
            emit signalAddDelete(WizardChannels::keyOf(n), 0);
    }
}

void HaveChosenPointTable::loadFromEditState()
{
    const int code = m_plans->getEditAlarmType();
    // Set directly, not through setEventType, which would emit the signal that clears the ticks.
    // Both m_code and m_missing must be ready before setCheckedChannels, which uses them for the
    // rows and the limit.
    m_code = code;
    m_name = AlarmTypeCatalogue::name(code);
    QList<EPChannelRecord> sources;
    m_plans->getEditSources(sources);
    QList<TreeNodeData> found;
    m_missing.clear();
    for (const EPChannelRecord &s : sources) {
        TreeNodeData n;
        if (WizardChannels::find(s.ChannelId, &n))
            found.append(n);
        else
            m_missing.append(s.ChannelId);
    }
    setCheckedChannels(found);
}

int HaveChosenPointTable::commitSources()
{
    // Both checks come before the first write, so a refusal leaves the edit state untouched.
    if (m_code == 0) {
        ZMessageBox::showMessage(tr("Please set an event type first!"), ZMessageBox::Ok);
        return -1;
    }
    if (m_table->rowCount() == 0) {
        ZMessageBox::showMessage(tr("Please select some channel!"), ZMessageBox::Ok);
        return -1;
    }
    const int planId = m_plans->getEditPlanId();
    QList<EPChannelRecord> sources;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QTableWidgetItem *item = m_table->item(r, ChannelColumn);
        EPChannelRecord s;
        s.parentSN = planId;
        // Rows of missing channels are written too, with numbers taken from the key, so a commit
        // does not drop an unavailable channel from the plan.
        s.ChannelId = item->data(KeyRole).toInt();
        s.DeviceId = item->data(DeviceRole).toInt();
        s.Num = item->data(ChannelRole).toInt();
        s.AlarmType = m_code;
        sources.append(s);
    }
    m_plans->setEditSources(sources);
    m_plans->setEditAlarmType(m_code);
    return 0;
}

void HaveChosenPointTable::removeRowByKey(int key)
{
    // Without this a deleted missing source would come back at the next setCheckedChannels.
    m_missing.removeAll(key);
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (m_table->item(r, ChannelColumn)->data(KeyRole).toInt() == key) {
            m_table->removeRow(r);
            return;
        }
    }
}
