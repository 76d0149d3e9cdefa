/*
 * Holds the device rows of one type with their ticks and serves them to the table view. m_rows
 * gives the order, m_rowOf finds a device's row by id, and m_checked counts the ticks; whatever
 * adds, removes or reorders rows must keep the three in step. setDeviceType has to come before
 * setDevices, which filters by that type. Changes to known devices are gathered in m_changed and
 * announced together by a timer, while insertions and removals are announced at once.
 */
#include "ManagedDeviceModel.h"

#include "DeviceStateText.h"

#include <algorithm>

ManagedDeviceModel::ManagedDeviceModel(QObject *parent) : QAbstractTableModel(parent)
{
    // An interval of 0 fires once the event loop is reached again, so a burst of putDevice calls
    // ends in one dataChanged instead of one per device.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &ManagedDeviceModel::refreshChanged);
}

void ManagedDeviceModel::setDeviceType(int type, const QStringList &headers, const QString &encoderText)
{
    beginResetModel();
    m_type = type;
    m_headers = headers;
    m_encoderText = encoderText;
    m_rows.clear();
    m_rowOf.clear();
    m_checked = 0;
    m_changed.clear();
    // Changes still waiting belong to rows just dropped, so their refresh is called off with them.
    m_refresh.stop();
    endResetModel();
}

void ManagedDeviceModel::setDevices(const QList<DeviceDBInfo> &devices)
{
    beginResetModel();
    m_rows.clear();
    m_rowOf.clear();
    m_checked = 0;
    m_changed.clear();
    m_refresh.stop();
    m_rows.reserve(devices.size());
    for (const DeviceDBInfo &d : devices) {
        // Devices of another type are passed over. Of two records with the same id the first
        // stays, since m_rowOf can point to one row only.
        if (d.devclass != m_type || m_rowOf.contains(d.deviceId))
            continue;
        // The size before the append is the index the new row will get.
        m_rowOf.insert(d.deviceId, m_rows.size());
        m_rows.append(Row{d, false});
    }
    endResetModel();
}

void ManagedDeviceModel::putDevice(const DeviceDBInfo &device)
{
    const int row = rowOfDevice(device.deviceId);
    if (row >= 0) {
        // A device that has changed its type no longer belongs here, so its row is taken out and
        // not updated.
        if (device.devclass != m_type) {
            removeDevice(device.deviceId);
            return;
        }
        // Only the record is replaced; the row keeps its tick and its place.
        m_rows[row].device = device;
        m_changed.insert(device.deviceId);
        if (!m_refresh.isActive())
            m_refresh.start();
        return;
    }
    if (device.devclass != m_type)
        return;
    const int at = m_rows.size();
    beginInsertRows(QModelIndex(), at, at);
    m_rowOf.insert(device.deviceId, at);
    m_rows.append(Row{device, false});
    endInsertRows();
}

void ManagedDeviceModel::removeDevice(int deviceId)
{
    const int row = rowOfDevice(deviceId);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // The tick has to be read while the row still exists, or m_checked would go on counting it.
    if (m_rows.at(row).ticked)
        --m_checked;
    m_rows.remove(row);
    m_rowOf.remove(deviceId);
    m_changed.remove(deviceId);
    // With row 2 of 0 to 4 gone, rows 3 and 4 are now 2 and 3. The map is corrected before
    // endRemoveRows, when views may start asking again.
    reindexFrom(row);
    endRemoveRows();
    // The numbers of the rows below moved up.
    if (row < m_rows.size())
        emit dataChanged(index(row, 0), index(m_rows.size() - 1, 0), {Qt::DisplayRole});
}

void ManagedDeviceModel::reindexFrom(int first)
{
    for (int r = first; r < m_rows.size(); ++r)
        m_rowOf[m_rows.at(r).device.deviceId] = r;
}

void ManagedDeviceModel::refreshChanged()
{
    int first = m_rows.size();
    int last = -1;
    // Ids are kept instead of row numbers because a sort or removal may move rows before the timer
    // fires. Changes in rows 2 and 7 are announced as one range from 2 to 7, unchanged rows
    // included.
    for (int id : qAsConst(m_changed)) {
        const int row = rowOfDevice(id);
        if (row < 0)
            continue;
        first = qMin(first, row);
        last = qMax(last, row);
    }
    m_changed.clear();
    if (last >= 0)
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

int ManagedDeviceModel::deviceIdAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).device.deviceId : 0;
}

DeviceDBInfo ManagedDeviceModel::deviceAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).device : DeviceDBInfo();
}

Qt::CheckState ManagedDeviceModel::tick(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).ticked ? Qt::Checked : Qt::Unchecked;
}

void ManagedDeviceModel::setTick(int row, Qt::CheckState state)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // A partial state counts as unticked.
    const bool ticked = state == Qt::Checked;
    // Leaving early on an equal state keeps m_checked from being counted up or down twice for one
    // row.
    if (m_rows.at(row).ticked == ticked)
        return;
    m_rows[row].ticked = ticked;
    m_checked += ticked ? 1 : -1;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void ManagedDeviceModel::setAllTicks(Qt::CheckState state)
{
    const bool ticked = state == Qt::Checked;
    for (Row &r : m_rows)
        r.ticked = ticked;
    m_checked = ticked ? m_rows.size() : 0;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0), {Qt::CheckStateRole});
}

QList<int> ManagedDeviceModel::checkedDeviceIds() const
{
    QList<int> ids;
    // The ids come in the order shown, so after a sort they follow the sorted rows.
    for (const Row &r : m_rows) {
        if (r.ticked)
            ids << r.device.deviceId;
    }
    return ids;
}

int ManagedDeviceModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : m_rows.size();
}

int ManagedDeviceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

QVariant ManagedDeviceModel::cellValue(const Row &row, int column) const
{
    const DeviceDBInfo &d = row.device;
    // Columns 1 and 2 and the status are the same for both types and are settled first; the
    // remaining numbers mean different things for type 2 and are split below.
    switch (column) {
    case 1:
        return d.ip;
    case 2:
        return d.name;
    default:
        break;
    }
    if (column == statusColumn())
        return DeviceStateText::statusText(d.loginState);
    if (m_type == 2) {
        switch (column) {
        case 3:
            return d.devstyle;
        case 4:
            return d.videoOutNum;
        default:
            return QVariant();
        }
    }
    switch (column) {
    case 3:
        return m_encoderText;
    case 4:
        return d.videoInNum;
    case 5:
        return d.alarmInNum;
    case 6:
        return d.port;
    default:
        return QVariant();
    }
}

QVariant ManagedDeviceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= columnCount())
        return QVariant();
    const Row &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The number is the row's position, not part of the device, so row 0 shows 1 whichever
        // device a sort puts there.
        if (column == 0)
            return QString::number(index.row() + 1);
        if (column == operationColumn())
            return QString();
        return cellValue(row, column).toString();
    case Qt::ToolTipRole:
        return column == 1 || column == 2 ? cellValue(row, column) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::CheckStateRole:
        return column == 0 ? QVariant(row.ticked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case DeviceIdRole:
        return row.device.deviceId;
    default:
        return QVariant();
    }
}

bool ManagedDeviceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || index.row() >= m_rows.size())
        return false;
    // setTick is silent towards the header, so the signal after it tells the table to work out the
    // header's tick again. Ticks set from code do not raise that signal.
    setTick(index.row(), Qt::CheckState(value.toInt()));
    emit tickedByOperator(index.row());
    return true;
}

QVariant ManagedDeviceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ManagedDeviceModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void ManagedDeviceModel::sort(int column, Qt::SortOrder order)
{
    // Column 0 shows positions, which a sort cannot order, and the operation column has no value
    // to compare.
    if (column <= 0 || column >= operationColumn() || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QVector<int> ids;
    ids.reserve(before.size());
    // Row numbers lose their meaning in the sort, so the device behind each persistent index is
    // remembered by id.
    for (const QModelIndex &i : before)
        ids << deviceIdAt(i.row());

    // Numbers by value, texts as the operator reads them.
    auto less = [this, column](const Row &a, const Row &b) {
        const QVariant x = cellValue(a, column);
        const QVariant y = cellValue(b, column);
        // Compared as numbers 9 comes before 16; as texts 16 would come first.
        if (x.type() == QVariant::Int)
            return x.toInt() < y.toInt();
        return x.toString() < y.toString();
    };
    // Descending swaps the arguments instead of negating the result. Equal rows thus still compare
    // as equal, and the stable sort leaves them in their former order.
    if (order == Qt::AscendingOrder)
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), [&less](const Row &a, const Row &b) { return less(b, a); });
    // rowOfDevice reads the map, so it must be rebuilt before the new indexes are made below.
    reindexFrom(0);

    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i)
        after << index(rowOfDevice(ids.at(i)), before.at(i).column());
    // Selection and current cell are held by persistent indexes, and this lets them follow their
    // devices to the new rows.
    changePersistentIndexList(before, after);
    emit layoutChanged();
}
