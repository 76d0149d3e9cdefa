#include "ManageDeviceTable.h"

#include "CDevManager.h"
#include "CheckBox.h"
#include "CheckStateRules.h"
#include "DeviceStateText.h"
#include "OperatorGroupButton.h"
#include "PageRegistry.h"
#include "PlanEditingState.h"
#include "RemoteConfigDialog.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <QHeaderView>
#include <QProgressDialog>
#include <QResizeEvent>

bool ManageDeviceTable::s_sortDescendingNext = false;

namespace {
QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}
}

ManageDeviceTable::ManageDeviceTable(QWidget *parent) : QTableWidget(parent)
{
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
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setTextElideMode(Qt::ElideLeft);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_header->setFixedHeight(35);
    m_header->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:white;color:#3a6888;padding-left:4px;"
        "border:none;border-bottom:1px solid #c7d3df;}"));
    setStyleSheet(QStringLiteral(
        "QTableView::Item{ alternate-background-color:#eeeff1;selection-background-color:#228833; }"));

    CDevManager *directory = CDevManager::instance();
    connect(directory, &CDevManager::signalDeviceChange, this, &ManageDeviceTable::slotDeviceChange);
    connect(directory, &CDevManager::signalAlarmRemovalProgress, this, &ManageDeviceTable::alarmRemovalProgress);
    connect(directory, &CDevManager::signalDeleteAlarm, this, [this](int deviceId, bool removed) {
        if (removed && m_removals.ended(deviceId))
            showAlarmRemoval();
    });
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &ManageDeviceTable::selectAllItemSlot);
    connect(m_header, &QHeaderView::sectionClicked, this, &ManageDeviceTable::slotSectionClicked);
}

QString ManageDeviceTable::statusText(int loginState)
{
    return DeviceStateText::statusText(loginState);
}

void ManageDeviceTable::setColumns()
{
    QStringList headers;
    if (m_type == 2)
        headers << tr("Index") << tr("IP") << tr("Name") << tr("Type") << tr("Channel") << tr("Status") << tr("Config");
    else
        headers << tr("Index") << tr("IP") << tr("Name") << tr("Style") << tr("Channel") << tr("Alarm")
                << tr("Port") << tr("Status") << tr("Operate");
    setColumnCount(headers.size());
    setHorizontalHeaderLabels(headers);
}

void ManageDeviceTable::setDeviceType(int type)
{
    m_type = type;
    clearContents();
    setRowCount(0);
    setColumns();
    const QMap<int, DeviceDBInfo> devices = CDevManager::instance()->getAllDevices();
    for (const DeviceDBInfo &d : devices)
        addDeviceRow(-1, d);
    updateHeaderCheck();
}

void ManageDeviceTable::addDeviceRow(int position, const DeviceDBInfo &d)
{
    if (d.devclass != m_type)
        return;
    const int row = (position < 0 || position > rowCount()) ? rowCount() : position;
    insertRow(row);
    auto *index = centred(QString());
    index->setData(Qt::UserRole, d.deviceId);
    setItem(row, 0, index);
    auto *box = new CheckBox(QString::number(row + 1));
    setCellWidget(row, 0, box);
    auto *ip = centred(d.ip);
    ip->setToolTip(d.ip);
    setItem(row, 1, ip);
    auto *name = centred(d.name);
    name->setToolTip(d.name);
    setItem(row, 2, name);
    int opColumn;
    if (m_type == 2) {
        setItem(row, 3, centred(d.devstyle));
        setItem(row, 4, centred(QString::number(d.videoOutNum)));
        setItem(row, 5, centred(statusText(d.loginState)));
        opColumn = 6;
    } else {
        setItem(row, 3, centred(tr("encoder")));
        setItem(row, 4, centred(QString::number(d.videoInNum)));
        setItem(row, 5, centred(QString::number(d.alarmInNum)));
        setItem(row, 6, centred(QString::number(d.port)));
        setItem(row, 7, centred(statusText(d.loginState)));
        opColumn = 8;
    }
    setItem(row, opColumn, centred(QString()));
    auto *ops = new OperatorGroupButton(d.deviceId);
    setCellWidget(row, opColumn, ops);
    connect(box, &CheckBox::stateChanged, this, &ManageDeviceTable::selectItemListSlot);
    connect(ops, &OperatorGroupButton::deleteClicked, this, &ManageDeviceTable::slotBnClickedDelete);
    connect(ops, &OperatorGroupButton::modifyClicked, this, &ManageDeviceTable::slotBnClickedModify);
    connect(ops, &OperatorGroupButton::operatordevice, this, &ManageDeviceTable::slotDeviceConfig);
    renumberRows();
}

void ManageDeviceTable::renumberRows()
{
    for (int r = 0; r < rowCount(); ++r) {
        if (CheckBox *box = rowCheckBox(r)) {
            box->setRow(r + 1);
            box->setText(QString::number(r + 1));
        }
    }
}

int ManageDeviceTable::rowOfDevice(int deviceId) const
{
    for (int r = 0; r < rowCount(); ++r) {
        if (deviceIdAt(r) == deviceId)
            return r;
    }
    return -1;
}

int ManageDeviceTable::deviceIdAt(int row) const
{
    const QTableWidgetItem *it = item(row, 0);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

CheckBox *ManageDeviceTable::rowCheckBox(int row) const
{
    return qobject_cast<CheckBox *>(cellWidget(row, 0));
}

QList<int> ManageDeviceTable::checkedDeviceIds() const
{
    QList<int> ids;
    for (int r = 0; r < rowCount(); ++r) {
        CheckBox *box = rowCheckBox(r);
        if (box && box->checkState() == Qt::Checked)
            ids << deviceIdAt(r);
    }
    return ids;
}

void ManageDeviceTable::slotDeviceChange(int devId, int state)
{
    const int row = rowOfDevice(devId);
    Qt::CheckState tick = Qt::Unchecked;
    if (row >= 0) {
        if (CheckBox *box = rowCheckBox(row))
            tick = box->checkState();
        removeRow(row);
        renumberRows();
    }
    DeviceDBInfo d;
    if (CDevManager::instance()->getDevice(devId, &d)) {
        addDeviceRow(row, d);
        if (row >= 0) {
            const int now = rowOfDevice(devId);
            if (CheckBox *box = now >= 0 ? rowCheckBox(now) : nullptr)
                box->setCheckState(tick);
        }
    }
    if (state == 0 || state == 2 || row < 0)
        updateHeaderCheck();
}

void ManageDeviceTable::updateHeaderCheck()
{
    m_header->setCheckState(CheckStateRules::aggregate(checkedDeviceIds().size(), rowCount()), 0);
    m_header->viewport()->update();
}

void ManageDeviceTable::selectItemListSlot(int, bool)
{
    updateHeaderCheck();
}

void ManageDeviceTable::selectAllItemSlot(Qt::CheckState state, int)
{
    for (int r = 0; r < rowCount(); ++r) {
        if (CheckBox *box = rowCheckBox(r))
            box->setCheckState(state);
    }
}

void ManageDeviceTable::slotSectionClicked(int section)
{
    if (s_sortDescendingNext) {
        sortItems(section, Qt::DescendingOrder);
        s_sortDescendingNext = false;
    } else {
        sortItems(section, Qt::AscendingOrder);
        s_sortDescendingNext = true;
    }
}

bool ManageDeviceTable::editingAllowed()
{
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
    if (deviceId == m_removing)
        m_removals.expect(deviceId);
    if (m_removals.progress(deviceId, removed, total))
        showAlarmRemoval();
}

void ManageDeviceTable::showAlarmRemoval()
{
    if (!m_removals.isRunning()) {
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
    m_removalBox->setMaximum(qMax(1, m_removals.total()));
    m_removalBox->setValue(m_removals.removed());
}

void ManageDeviceTable::deleteSelected()
{
    if (!editingAllowed())
        return;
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
    m_header->setCheckState(Qt::Unchecked, 0);
    selectAllItemSlot(Qt::Unchecked, 0);
    m_header->viewport()->update();
}

void ManageDeviceTable::slotBnClickedModify(int deviceId)
{
    if (!editingAllowed())
        return;
    emit modify(deviceId);
}

void ManageDeviceTable::slotDeviceConfig(int deviceId)
{
    DeviceDBInfo d;
    if (!CDevManager::instance()->getDevice(deviceId, &d) || d.loginState != 1) {
        ZMessageBox::showMessage(tr("device is offline!"), ZMessageBox::Ok);
        return;
    }
    if (m_type == 1) {
        RemoteConfigDialog config;
        config.Init(d.ip, d.port, d.user, d.passwd, this);
        return;
    }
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
    clearSelection();
    const QList<QTableWidgetItem *> found = findItems(key, Qt::MatchContains);
    int count = 0;
    for (QTableWidgetItem *it : found) {
        if (it->text().isEmpty())
            continue;
        it->setSelected(true);
        ++count;
    }
    return count;
}

void ManageDeviceTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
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
