/*
 * Lists the ticked channels and lets the operator subscribe, undo, modify or delete each one. The
 * store decides what a row shows: handlers read the state from it, write the change, and set the
 * radio buttons back if the write fails. Rows are addressed by an id given when the table is
 * filled, not by their position. A first subscription goes through the parameter dialog, whose
 * save and cancel signals lead back here to refresh the buttons. A deletion is announced by a
 * signal so that the tick can be removed elsewhere.
 */
#include "AlarmSubscribeTable.h"

#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeSet.h"
#include "ChannelPickRules.h"
#include "DeviceDirectorySource.h"
#include "OperatorGroupButton.h"
#include "RadioGroup.h"
#include "ZMessageBox.h"

#include <QHeaderView>

namespace {

// Undone still has a record in the store, whereas NothingStored means there is none. That
// difference decides whether "Subscribe" just flips the state or has to ask for parameters first.
const int NothingStored = -1;
const int Undone = 0;
const int Subscribed = 1;

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setToolTip(text);
    return item;
}

} // namespace

AlarmSubscribeTable::AlarmSubscribeTable(AlarmSubscribeManage *store, bool smartEnabled, QWidget *parent)
    : QTableWidget(parent), m_store(store), m_smart(smartEnabled)
{
    setColumnCount(ColumnCount);
    setAlternatingRowColors(true);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setStyleSheet(QStringLiteral("QTableWidget{background-color:#edf0f7;border:1px solid #cdcdcd;"
                                 "alternate-background-color:#eeeff1;selection-background-color:#228833;}"));
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section{background-color:#ecf5fb;color:#5e809b;"
                                                     "height:35px;border:none;border-bottom:1px solid #c7d3df;}"));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setHorizontalHeaderLabels({tr("NO."), tr("PGroup"), tr("PDevice"), tr("Channel"), tr("State"), tr("Operation")});
}

int AlarmSubscribeTable::storedState(const TreeNodeData &node) const
{
    return m_store->subscriptionState(node.groupId, node.deviceId, node.channel, node.nodeType);
}

// Stored values and button indexes run in opposite order: state 1 checks button 0 (Subscribe),
// state 0 checks button 1 (Undo). Other states pass -1, for no choice.
void AlarmSubscribeTable::showStored(RadioGroup *group, int state)
{
    group->setAutoExclusive(true);
    group->setCheckedIndex(state == Subscribed ? Subscribe : state == Undone ? Undo : -1);
}

// Rebuilds the whole table from the ticked channels, so row ids start again at 0 and earlier ids
// lose their meaning. Channels a key cannot name are left out and reported once, after the rows
// are in place.
void AlarmSubscribeTable::slotItemChecked(QList<TreeNodeData> ticked)
{
    int leftOut = 0;
    const QList<TreeNodeData> listData = ChannelPickRules::nameable(ticked, &leftOut);
    clearContents();
    setRowCount(listData.size());
    DeviceDirectorySource *directory = DeviceDirectorySource::instance();
    for (int i = 0; i < listData.size(); ++i) {
        const TreeNodeData &node = listData.at(i);
        DeviceTreeGroup group;
        DeviceTreeDevice device;
        const QString groupName = directory->group(node.groupId, &group) ? group.name : QString();
        const QString deviceName = directory->device(node.deviceId, &device) ? device.name : QString();
        QTableWidgetItem *number = centred(QString::number(i + 1));
        number->setToolTip(QString());
        // The number item carries the row's identity: its id in UserRole and the channel in
        // UserRole + 1. The id stays with the row when others go: after row 1 of 0, 1, 2 is
        // deleted, the row at position 1 still has id 2.
        number->setData(Qt::UserRole, i);
        number->setData(Qt::UserRole + 1, QVariant::fromValue(node));
        setItem(i, NumberColumn, number);
        setItem(i, GroupColumn, centred(groupName));
        setItem(i, DeviceColumn, centred(deviceName));
        setItem(i, ChannelColumn, centred(node.name));
        auto *radio = new RadioGroup;
        // The labels must stay in the order of the Choice enum, because the clicked index is
        // compared with it.
        radio->setButtons({tr("Subscribe"), tr("Undo")});
        radio->setRowData(i, 0);
        showStored(radio, storedState(node));
        connect(radio, &RadioGroup::signalClick, this, &AlarmSubscribeTable::radioGroupCliakSlot);
        setCellWidget(i, StateColumn, radio);
        auto *operate = new OperatorGroupButton(i);
        operate->removeSettingButton();
        connect(operate, &OperatorGroupButton::deleteClicked, this, &AlarmSubscribeTable::deleteSlot);
        connect(operate, &OperatorGroupButton::modifyClicked, this, &AlarmSubscribeTable::modifySlot);
        setCellWidget(i, OperationColumn, operate);
    }
    if (leftOut > 0)
        ZMessageBox::showMessage(ChannelPickRules::leftOutText(leftOut), ZMessageBox::Ok);
}

// An unknown id gives a default node rather than an error.
TreeNodeData AlarmSubscribeTable::findNodeByRowId(int id) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const QTableWidgetItem *number = item(r, NumberColumn);
        if (number && number->data(Qt::UserRole).toInt() == id)
            return number->data(Qt::UserRole + 1).value<TreeNodeData>();
    }
    return TreeNodeData();
}

RadioGroup *AlarmSubscribeTable::radioGroup(int row) const
{
    return qobject_cast<RadioGroup *>(cellWidget(row, StateColumn));
}

// Asks the store again for each row, so the count reflects saves and deletions made since the
// table was filled.
int AlarmSubscribeTable::unsubscribedCount() const
{
    int count = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (const QTableWidgetItem *number = item(r, NumberColumn))
            if (storedState(number->data(Qt::UserRole + 1).value<TreeNodeData>()) == NothingStored)
                ++count;
    return count;
}

RadioGroup *AlarmSubscribeTable::groupOfRowId(int id) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (RadioGroup *g = radioGroup(r))
            if (g->rowId() == id)
                return g;
    return nullptr;
}

// m_dialog is a QPointer and becomes null by itself once the dialog has deleted itself. The dialog
// is shown without blocking, so results arrive later through the connected signals.
void AlarmSubscribeTable::openParameters(int id, const TreeNodeData &node, bool withCancel)
{
    auto *dialog = new AlarmSubscribeSet(m_store, m_smart);
    dialog->setHost(this);
    dialog->setTitleText(tr("Set the parameter area"));
    dialog->setChannel(id, node);
    // Needed only when a radio click opened the dialog, as that click left "Subscribe" checked
    // with nothing stored yet. "Modify" leaves the buttons alone, so there is nothing to take
    // back.
    if (withCancel)
        connect(dialog, &AlarmSubscribeSet::signalCancel, this, &AlarmSubscribeTable::cancelSlot);
    connect(dialog, &AlarmSubscribeSet::signalSave, this, &AlarmSubscribeTable::saveSlot);
    m_dialog = dialog;
    dialog->show();
}

// Acts on the pair of clicked choice and stored state. A click that matches the stored state falls
// through all branches and changes nothing.
void AlarmSubscribeTable::radioGroupCliakSlot(int s, int id, int)
{
    const TreeNodeData node = findNodeByRowId(id);
    const int state = storedState(node);
    if (s == Subscribe && state == Undone) {
        if (!m_store->setSubscriptionState(node.groupId, node.deviceId, node.channel, node.nodeType, Subscribed)) {
            // The click has already moved the button, so it is set back from the store before the
            // message appears.
            showStored(groupOfRowId(id), storedState(node));
            ZMessageBox::showMessage(tr("The subscription could not be stored, it stays as it was!"), ZMessageBox::Ok);
        }
    } else if (s == Subscribe && state == NothingStored) {
        openParameters(id, node, true);
    } else if (s == Undo && state == Subscribed) {
        if (!m_store->setSubscriptionState(node.groupId, node.deviceId, node.channel, node.nodeType, Undone)) {
            showStored(groupOfRowId(id), storedState(node));
            ZMessageBox::showMessage(tr("The subscription could not be stored, it stays as it was!"), ZMessageBox::Ok);
        }
    } else if (s == Undo && state == NothingStored) {
        // Nothing is stored, so this clears the choice; doing it first keeps a wrong "Undo" from
        // showing behind the message.
        cancelSlot(id);
        ZMessageBox::showMessage(tr("Please subscribe first!"), ZMessageBox::Ok);
    }
}

// An undone subscription may be modified too, since its record still exists; only a channel with
// nothing stored is turned away.
void AlarmSubscribeTable::modifySlot(int id)
{
    const TreeNodeData node = findNodeByRowId(id);
    if (storedState(node) == NothingStored) {
        ZMessageBox::showMessage(tr("Please subscribe first!"), ZMessageBox::Ok);
        return;
    }
    openParameters(id, node, false);
}

void AlarmSubscribeTable::deleteSlot(int id)
{
    if (ZMessageBox::showMessage(tr("Delete?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    // Copied before the row goes, because removing the row destroys the item that holds the node,
    // and the signal below still needs it.
    const TreeNodeData node = findNodeByRowId(id);
    if (!m_store->deleteSubscription(node.groupId, node.deviceId, node.channel, node.nodeType)) {
        ZMessageBox::showMessage(tr("The subscription could not be deleted, it is kept!"), ZMessageBox::Ok);
        return;
    }
    for (int r = 0; r < rowCount(); ++r) {
        if (item(r, NumberColumn)->data(Qt::UserRole).toInt() == id) {
            removeRow(r);
            break;
        }
    }
    viewport()->update();
    emit signalDeleteChan(node);
}

// Runs after a dialog was left without saving. If a record exists after all, for instance from a
// save that failed for only some channels, the buttons keep showing it.
void AlarmSubscribeTable::cancelSlot(int id)
{
    if (storedState(findNodeByRowId(id)) != NothingStored)
        return;
    if (RadioGroup *g = groupOfRowId(id))
        g->clearChecks();
}

// The id is ignored because one save may cover a whole group or device, so each listed row is
// compared with the store. Rows with nothing stored are skipped, which leaves their buttons
// untouched.
void AlarmSubscribeTable::saveSlot(int)
{
    for (int r = 0; r < rowCount(); ++r) {
        RadioGroup *g = radioGroup(r);
        if (!g)
            continue;
        const int state = storedState(findNodeByRowId(g->rowId()));
        if (state != NothingStored)
            showStored(g, state);
    }
}

void AlarmSubscribeTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // The shares add up to 100. Integer division rounds down, so the columns together never exceed
    // the width: at 1005 pixels the first gets 40.
    const int percent[ColumnCount] = {4, 17, 17, 20, 16, 26};
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, w * percent[c] / 100);
}

AlarmSubscribeSet *AlarmSubscribeTable::openDialog() const
{
    return m_dialog;
}
