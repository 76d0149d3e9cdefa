/*
 * Lists the devices of one type and deletes, modifies, configures, searches and sorts them.
 * setDeviceType loads the model from CDevManager; later changes arrive by signal in
 * slotDeviceChange and go to the model one device at a time. Icon clicks come from the delegate
 * into runOperation, which picks the slot for the operation. Deleting passes editingAllowed and a
 * question before removeDevice, and the row goes when the directory reports the change. The
 * header's tick is worked out from the model's counts and, when clicked, is written back to the
 * rows.
 */
#include "ManageDeviceTable.h"

#include "CDevManager.h"
#include "CheckStateRules.h"
#include "DeviceOperationDelegate.h"
#include "DeviceStateText.h"
#include "ManagedDeviceModel.h"
#include "PageRegistry.h"
#include "PlanEditingState.h"
#include "RemoteConfigDialog.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QResizeEvent>

// Shared by the tables of this class and by their columns: a first click on IP sorts upwards, and
// the next click sorts downwards even if it is on Name.
bool ManageDeviceTable::s_sortDescendingNext = false;

ManageDeviceTable::ManageDeviceTable(QWidget *parent) : QTableView(parent)
{
    m_model = new ManagedDeviceModel(this);
    setModel(m_model);
    m_operations = new DeviceOperationDelegate(this);
    m_header = new ZHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(m_header);
    m_header->setCheckable(0, true);
    m_header->setDefaultSectionSize(70);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setStretchLastSection(true);
    m_header->setHighlightSections(false);
    m_header->setSectionsClickable(true);
    verticalHeader()->setVisible(false);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // This bars cell editors only; a click on a tick box still reaches the model's setData through
    // the item delegate.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setTextElideMode(Qt::ElideLeft);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // change the cursor on plain hovering.
    setMouseTracking(true);
    m_header->setFixedHeight(35);
    m_header->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:white;color:#3a6888;padding-left:4px;"
        "border:none;border-bottom:1px solid #c7d3df;}"));
    setStyleSheet(QStringLiteral(
        "QTableView::Item{ alternate-background-color:#eeeff1;selection-background-color:#228833; }"));

    CDevManager *directory = CDevManager::instance();
    connect(directory, &CDevManager::signalDeviceChange, this, &ManageDeviceTable::slotDeviceChange);
    connect(directory, &CDevManager::signalAlarmRemovalProgress, this, &ManageDeviceTable::alarmRemovalProgress);
    // A removal stopped before its end (its alarms reported kept) leaves the
    // box too: the next start goes on with it.
    connect(directory, &CDevManager::signalDeleteAlarm, this, [this](int deviceId, bool) {
        if (m_removals.ended(deviceId))
            showAlarmRemoval();
    });
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &ManageDeviceTable::selectAllItemSlot);
    connect(m_header, &QHeaderView::sectionClicked, this, &ManageDeviceTable::slotSectionClicked);
    connect(m_model, &ManagedDeviceModel::tickedByOperator, this, &ManageDeviceTable::updateHeaderCheck);
    // Queued: the page hears of the click after the view's mouse handling,
    // which a removed row would otherwise pull away underneath it.
    connect(m_operations, &DeviceOperationDelegate::operationClicked, this, &ManageDeviceTable::runOperation,
            Qt::QueuedConnection);
}

QString ManageDeviceTable::statusText(int loginState)
{
    return DeviceStateText::statusText(loginState);
}

void ManageDeviceTable::setColumns()
{
    // Type 2 gets seven columns, other types nine. The order must match the column numbers in the
    // model's cellValue and the widths in resizeEvent.
    QStringList headers;
    if (m_type == 2)
        headers << tr("Index") << tr("IP") << tr("Name") << tr("Type") << tr("Channel") << tr("Status") << tr("Config");
    else
        headers << tr("Index") << tr("IP") << tr("Name") << tr("Style") << tr("Channel") << tr("Alarm")
                << tr("Port") << tr("Status") << tr("Operate");
    m_model->setDeviceType(m_type, headers, tr("encoder"));
    // A delegate stays on its column number when the model is reset. Column 6 is Config for type 2
    // but Port for type 1, so old assignments are cleared before the operation column gets its
    // delegate.
    for (int c = 0; c < headers.size(); ++c)
        setItemDelegateForColumn(c, nullptr);
    setItemDelegateForColumn(m_model->operationColumn(), m_operations);
}

void ManageDeviceTable::setDeviceType(int type)
{
    m_type = type;
    // The columns come first: they give the model its type, by which setDevices filters, and they
    // empty the rows, so the reverse order would leave the table blank.
    setColumns();
    m_model->setDevices(CDevManager::instance()->getAllDevices().values());
    updateHeaderCheck();
}

int ManageDeviceTable::rowOfDevice(int deviceId) const
{
    return m_model->rowOfDevice(deviceId);
}

int ManageDeviceTable::deviceIdAt(int row) const
{
    return m_model->deviceIdAt(row);
}

QList<int> ManageDeviceTable::checkedDeviceIds() const
{
    return m_model->checkedDeviceIds();
}

void ManageDeviceTable::slotDeviceChange(int devId, int state)
{
    // Read before the model is touched, as putDevice may add the row and make a new device look
    // known.
    const bool known = m_model->rowOfDevice(devId) >= 0;
    DeviceDBInfo d;
    // The signal carries no record, so the current one is fetched. A device the directory no
    // longer finds is taken as removed.
    if (CDevManager::instance()->getDevice(devId, &d))
        m_model->putDevice(d);
    else
        m_model->removeDevice(devId);
    // A new row changes the total even though no tick changed: 3 ticked of 3 becomes 3 of 4, and
    // the header has to follow.
    if (state == 0 || state == 2 || !known)
        updateHeaderCheck();
}

void ManageDeviceTable::updateHeaderCheck()
{
    m_header->setCheckState(CheckStateRules::aggregate(m_model->checkedCount(), m_model->rowCount()), 0);
    m_header->viewport()->update();
}

void ManageDeviceTable::selectAllItemSlot(Qt::CheckState state, int)
{
    // setAllTicks does not emit tickedByOperator, so a click on the header's box does not come
    // back through updateHeaderCheck.
    m_model->setAllTicks(state);
}

void ManageDeviceTable::slotSectionClicked(int section)
{
    if (s_sortDescendingNext) {
        m_model->sort(section, Qt::DescendingOrder);
        s_sortDescendingNext = false;
    } else {
        m_model->sort(section, Qt::AscendingOrder);
        s_sortDescendingNext = true;
    }
}

void ManageDeviceTable::runOperation(int deviceId, int operation)
{
    switch (operation) {
    case DeviceOperationDelegate::Delete:
        slotBnClickedDelete(deviceId);
        break;
    case DeviceOperationDelegate::Modify:
        slotBnClickedModify(deviceId);
        break;
    case DeviceOperationDelegate::Configure:
        slotDeviceConfig(deviceId);
        break;
    default:
        break;
    }
}

void ManageDeviceTable::mouseMoveEvent(QMouseEvent *event)
{
    // Only the icons act: they alone show the hand.
    const QModelIndex at = indexAt(event->pos());
    // operationAt gives a negative number where no icon lies, so the gaps in the operation column
    // keep the normal cursor.
    const bool overIcon = at.isValid() && at.column() == m_model->operationColumn()
                          && m_operations->operationAt(visualRect(at), event->pos()) >= 0;
    if (overIcon)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    QTableView::mouseMoveEvent(event);
}

bool ManageDeviceTable::editingAllowed()
{
    // No registered plan state counts as no plan being edited. The view plan is asked first, so
    // with both open the operator gets one message at a time.
    const PlanEditingState *editing = PageRegistry::instance().planEditing();
    if (editing && editing->viewPlanEditing()) {
        ZMessageBox::showMessage(tr("Please close the Planview first!"), ZMessageBox::Ok);
        return false;
    }
    if (editing && editing->eventPlanEditing()) {
        ZMessageBox::showMessage(tr("Please close the Planevent first!"), ZMessageBox::Ok);
        return false;
    }
    return true;
}

void ManageDeviceTable::slotBnClickedDelete(int deviceId)
{
    if (!editingAllowed())
        return;
    // The answer is a set of bits, since the check box can be ticked along with Yes. It is
    // therefore tested with masks, and the box decides whether the stored alarms go too.
    const int answer = ZMessageBox::showMessage(tr("delete it,really?"),
                                                ZMessageBox::Yes | ZMessageBox::No | ZMessageBox::CheckBox);
    if (!(answer & ZMessageBox::Yes))
        return;
    removeDevice(deviceId, answer & ZMessageBox::CheckBox);
}

void ManageDeviceTable::removeDevice(int deviceId, bool withAlarms)
{
    // A removal of stored alarms reported during the call is this table's.
    m_removing = deviceId;
    CDevManager::instance()->deleteDevice(deviceId, withAlarms);
    m_removing = 0;
}

void ManageDeviceTable::alarmRemovalProgress(int deviceId, int removed, int total)
{
    // The directory's signal reaches each connected table, so a removal begun elsewhere must not
    // be entered as expected here.
    if (deviceId == m_removing)
        m_removals.expect(deviceId);
    if (m_removals.progress(deviceId, removed, total))
        showAlarmRemoval();
}

void ManageDeviceTable::showAlarmRemoval()
{
    if (!m_removals.isRunning()) {
        // With auto close switched off, reset alone does not hide the box. It is kept for the next
        // removal, not deleted.
        if (m_removalBox) {
            m_removalBox->reset();
            m_removalBox->hide();
        }
        return;
    }
    if (!m_removalBox) {
        // No cancel: a removed device's alarms go whole.
        m_removalBox = new QProgressDialog(tr("Deleting the stored alarms of the removed devices..."), QString(), 0,
                                           0, this);
        m_removalBox->setWindowModality(Qt::NonModal);
        m_removalBox->setAutoClose(false);
        m_removalBox->setAutoReset(false);
        // A small removal ends before the box would show.
        m_removalBox->setMinimumDuration(500);
    }
    // A maximum of 0 would turn the bar into a busy indicator, so a total of 0 becomes 1. The
    // maximum is set before the value because a value beyond the old range would not be taken:
    // after a run of 100, a value of 300 needs the new total first.
    m_removalBox->setMaximum(qMax(1, m_removals.total()));
    m_removalBox->setValue(m_removals.removed());
}

void ManageDeviceTable::deleteSelected()
{
    if (!editingAllowed())
        return;
    // The ids are copied out before any removal, because the rows they come from can vanish while
    // the loop runs. One question then covers the whole list.
    const QList<int> ids = checkedDeviceIds();
    if (ids.isEmpty()) {
        ZMessageBox::showMessage(tr("No device is selected,please select again !"), ZMessageBox::Ok);
        return;
    }
    const int answer = ZMessageBox::showMessage(tr("Delete Selected Devices?"),
                                                ZMessageBox::Yes | ZMessageBox::No | ZMessageBox::CheckBox);
    if (answer & ZMessageBox::Yes) {
        for (int id : ids)
            removeDevice(id, answer & ZMessageBox::CheckBox);
        return;
    }
    // Any answer without Yes drops the ticks as well. The header is set by hand because clearing
    // the rows through setAllTicks does not update it.
    m_header->setCheckState(Qt::Unchecked, 0);
    selectAllItemSlot(Qt::Unchecked, 0);
    m_header->viewport()->update();
}

void ManageDeviceTable::slotBnClickedModify(int deviceId)
{
    if (!editingAllowed())
        return;
    // The table opens no dialog itself; HasManageDeviceWidget receives this and shows its page in
    // modify mode.
    emit modify(deviceId);
}

void ManageDeviceTable::slotDeviceConfig(int deviceId)
{
    DeviceDBInfo d;
    // A device that cannot be found is reported like one that is offline. Only login state 1 goes
    // on to configuration.
    if (!CDevManager::instance()->getDevice(deviceId, &d) || d.loginState != 1) {
        ZMessageBox::showMessage(tr("device is offline!"), ZMessageBox::Ok);
        return;
    }
    // Encoders get a dialog that lives in this block, so it is destroyed as soon as Init returns.
    if (m_type == 1) {
        RemoteConfigDialog config;
        config.Init(d.ip, d.port, d.user, d.passwd, this);
        return;
    }
    // The style is matched by its beginning, so a longer name such as DCM2207-A takes this branch
    // too.
    if (d.devstyle.startsWith(QLatin1String("DCM2207"))) {
        // The TV-wall module offers the node dialog of a master decoder.
        if (const PageRegistry::DeviceDialog &dialog = PageRegistry::instance().decoderConfigDialog())
            dialog(deviceId, this);
        else
            ZMessageBox::showMessage(tr("Decoder configuration is not available in this version yet."), ZMessageBox::Ok);
    }
    else if (d.devstyle.startsWith(QLatin1String("KQ_DCM_5514")))
        ZMessageBox::showMessage(tr("No support!"), ZMessageBox::Ok);
}

int ManageDeviceTable::selectMatches(const QString &key)
{
    // Hits of the previous search would otherwise stay selected beside the new ones.
    clearSelection();
    QItemSelection found;
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!m_model->isTextColumn(c))
                continue;
            const QModelIndex cell = m_model->index(r, c);
            const QString text = cell.data().toString();
            if (!text.isEmpty() && text.contains(key, Qt::CaseInsensitive))
                found.select(cell, cell);
        }
    }
    // The matching cells, not their rows.
    selectionModel()->select(found, QItemSelectionModel::Select);
    // Each hit was added as a range of one cell, so the size counts cells, not devices: a row
    // matching in both IP and name adds 2.
    return found.size();
}

void ManageDeviceTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Column 0 keeps 90 pixels and the rest is shared out in sixteenths. At a width of 890, r is
    // 800: type 1 gets five columns of 100, two of 50 and one of 200, type 2 four of 100, then 150
    // and 250, both adding up to 800. What integer division loses goes to the stretched last
    // section.
    const int r = width() - 90;
    if (m_type == 1) {
        setColumnWidth(0, 90);
        for (int c : {1, 2, 3, 5, 7})
            setColumnWidth(c, r / 8);
        setColumnWidth(4, r / 16);
        setColumnWidth(6, r / 16);
        setColumnWidth(8, r / 4);
    } else if (m_type == 2) {
        setColumnWidth(0, 90);
        for (int c = 1; c <= 4; ++c)
            setColumnWidth(c, r / 8);
        setColumnWidth(5, r * 3 / 16);
        setColumnWidth(6, r * 5 / 16);
    }
}
