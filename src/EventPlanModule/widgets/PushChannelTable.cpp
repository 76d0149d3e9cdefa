/*
 * Keeps a table of channels in step with the push targets stored in EventPlanManage. Rows come
 * from a chosen list through setChannels() or from stored records through loadFromEditState(), and
 * each row carries its channel key under Qt::UserRole in the channel column, where the other
 * methods look it up. One button of a row opens a target dialog, the other deletes the row;
 * m_target decides which of the two stores is read and cleared.
 */
#include "PushChannelTable.h"

#include "EventPlanManage.h"
#include "OperatorGroupButton.h"
#include "SlaveSelectWidget.h"
#include "TvWallSelectWidget.h"
#include "WizardChannels.h"

#include <QHeaderView>
#include <QSet>

namespace {

enum Column { ChannelColumn, LiveColumn, SettingColumn, DeleteColumn, ColumnCount };

} // namespace

PushChannelTable::PushChannelTable(Target target, EventPlanManage *plans, QWidget *parent)
    : QTableWidget(parent), m_target(target), m_plans(plans)
{
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("linkchannel"), tr("live"), tr("alarm push"), tr("operator")});
    setShowGrid(false);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

PushChannelTable::~PushChannelTable()
{
    closeDialogs();
}

void PushChannelTable::closeDialogs()
{
    // The dialogs delete themselves on close, so an entry may already be null; the QPointer shows
    // that and the entry is skipped.
    for (const QPointer<PushTargetDialog> &d : qAsConst(m_dialogs))
        if (d)
            d->close();
    m_dialogs.clear();
}

PushTargetDialog *PushChannelTable::openDialog() const
{
    // Searches from the newest dialog back and skips closed ones, whose entries stay in the list
    // as null until closeDialogs().
    for (int i = m_dialogs.size() - 1; i >= 0; --i)
        if (m_dialogs.at(i))
            return m_dialogs.at(i);
    return nullptr;
}

QList<int> PushChannelTable::keys() const
{
    QList<int> out;
    for (int r = 0; r < rowCount(); ++r)
        out.append(item(r, ChannelColumn)->data(Qt::UserRole).toInt());
    return out;
}

void PushChannelTable::appendRow(const QString &name, int key)
{
    const int row = rowCount();
    insertRow(row);
    auto *channel = new QTableWidgetItem(name);
    channel->setTextAlignment(Qt::AlignCenter);
    channel->setData(Qt::UserRole, key);
    setItem(row, ChannelColumn, channel);
    auto *live = new QTableWidgetItem(tr("Enable Live"));
    // Without the enabled and user-checkable flags the box is shown ticked but cannot be toggled.
    live->setFlags(Qt::ItemIsSelectable);
    live->setCheckState(Qt::Checked);
    live->setTextAlignment(Qt::AlignCenter);
    setItem(row, LiveColumn, live);
    auto *setting = new OperatorGroupButton(key);
    setting->removeDeleteButton();
    setting->removeModifyButton();
    connect(setting, &OperatorGroupButton::operatordevice, this, &PushChannelTable::optSlot);
    setCellWidget(row, SettingColumn, setting);
    auto *remove = new OperatorGroupButton(key);
    remove->removeModifyButton();
    remove->removeSettingButton();
    connect(remove, &OperatorGroupButton::deleteClicked, this, &PushChannelTable::deleteSlot);
    setCellWidget(row, DeleteColumn, remove);
}

void PushChannelTable::removeTargets(int key)
{
    if (m_target == SubStations)
        m_plans->removeEditSlave(key);
    else
        m_plans->removeEditTv(key);
}

void PushChannelTable::setChannels(const QList<TreeNodeData> &channels)
{
    QSet<int> listed;
    for (const TreeNodeData &n : channels)
        listed.insert(WizardChannels::keyOf(n));
    // This must run before the rows are cleared, because keys() reads the old rows. With rows 4
    // and 7 and a new list of 7 and 9, the targets of 4 are removed, those of 7 survive the
    // rebuild and 9 starts a new row.
    for (int key : keys())
        if (!listed.contains(key))
            removeTargets(key);
    clearContents();
    setRowCount(0);
    for (const TreeNodeData &n : channels)
        appendRow(n.name, WizardChannels::keyOf(n));
}

QList<int> PushChannelTable::loadFromEditState()
{
    // The keys are copied out first, so removeTargets() can change the edit state inside the later
    // loop. Rows are appended to those already present; nothing is cleared here.
    QList<int> stored;
    if (m_target == SubStations) {
        QList<EPLinkSlaveRecord> list;
        m_plans->getEditSlaveList(list);
        for (const EPLinkSlaveRecord &s : list)
            stored.append(s.ChannelId);
    } else {
        QList<EPLinkTvRecord> list;
        m_plans->getEditTvList(list);
        for (const EPLinkTvRecord &t : list)
            stored.append(t.ChannelId);
    }
    QList<int> found;
    for (int key : stored) {
        TreeNodeData n;
        if (WizardChannels::find(key, &n)) {
            appendRow(n.name, key);
            found.append(key);
        } else {
            // Its channel is gone: the push can never start.
            removeTargets(key);
        }
    }
    return found;
}

void PushChannelTable::optSlot(int key)
{
    PushTargetDialog *dialog = nullptr;
    if (m_target == SubStations)
        dialog = new SlaveSelectWidget(m_plans);
    else
        dialog = new TvWallSelectWidget(m_plans);
    // setChannel() also loads the saved targets, so the dialog is filled before it shows.
    dialog->setChannel(key);
    dialog->setHost(this);
    m_dialogs.append(dialog);
    dialog->show();
}

void PushChannelTable::deleteSlot(int key)
{
    // Listeners hear of the deletion while the row and its stored targets still exist.
    emit signalAddDelete(key, 0);
    for (int r = 0; r < rowCount(); ++r) {
        if (item(r, ChannelColumn)->data(Qt::UserRole).toInt() == key) {
            removeRow(r);
            break;
        }
    }
    removeTargets(key);
}

void PushChannelTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // The shares add up to the full width, 34 + 3 * 22 = 100: a table 500 wide gets 170 and three
    // times 110.
    setColumnWidth(ChannelColumn, w * 34 / 100);
    for (int c = LiveColumn; c < ColumnCount; ++c)
        setColumnWidth(c, w * 22 / 100);
}
