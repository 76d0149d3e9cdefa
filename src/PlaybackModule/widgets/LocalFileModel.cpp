/*
 * Serves a LocalFileList to table views and makes each cell's text when asked, storing only the
 * channel names it has looked up. Rows arrive in batches through append. clear() sets the old list
 * aside, and a timer frees it piece by piece between other events, so that dropping a long list
 * does not hold up the window. takeDiscarded hands such lists to the caller instead.
 */
#include "LocalFileModel.h"

#include <QTimer>

LocalFileModel::LocalFileModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_freer = new QTimer(this);
    // With an interval of 0 the timer fires whenever the event loop has dealt with its waiting
    // events. Only clear() starts it.
    m_freer->setInterval(0);
    connect(m_freer, &QTimer::timeout, this, &LocalFileModel::freeBlocks);
}

LocalFileModel::~LocalFileModel() = default;

void LocalFileModel::setHeaders(const QStringList &headers)
{
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void LocalFileModel::setTypeNames(const QString &video, const QString &picture)
{
    m_video = video;
    m_picture = picture;
    // Without rows the last index would be row -1, which is no valid index.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, TypeColumn), index(m_rows.size() - 1, TypeColumn), {Qt::DisplayRole});
}

void LocalFileModel::setChannelName(ChannelName name)
{
    m_channelName = std::move(name);
    // Names found by the former function must not answer for the new one.
    m_channelNames.clear();
}

void LocalFileModel::append(const LocalFileList &rows)
{
    // An empty batch would give a last row before the first, which beginInsertRows does not
    // accept. With 10 rows held and 5 added, the range is 10 to 14.
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + rows.size() - 1);
    m_rows.append(rows);
    endInsertRows();
}

void LocalFileModel::clear()
{
    // Done even when there are no rows, so names are looked up afresh afterwards.
    m_channelNames.clear();
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    // The swap happens inside the reset, so views do not read rows that are moving away. A fresh
    // list is then assigned instead of relying on the moved-from one.
    m_discarded.push_back(std::move(m_rows));
    m_rows = LocalFileList();
    endResetModel();
    m_freer->start();
}

std::vector<LocalFileList> LocalFileModel::takeDiscarded()
{
    // Nothing is left to free here: the caller owns the lists from now on.
    m_freer->stop();
    std::vector<LocalFileList> out;
    out.swap(m_discarded);
    return out;
}

void LocalFileModel::freeBlocks()
{
    // At most FreeBlocks steps per tick, taken from the last list. A false from releaseBlock is
    // taken to mean that list is used up; dropping it counts as a step as well.
    for (int i = 0; i < FreeBlocks && !m_discarded.empty(); ++i)
        if (!m_discarded.back().releaseBlock())
            m_discarded.pop_back();
    if (m_discarded.empty())
        m_freer->stop();
}

QString LocalFileModel::channelText(int row) const
{
    int deviceId = 0, channel = 0;
    if (!m_channelName || !m_rows.channel(row, &deviceId, &channel))
        return QString();
    // Device in the upper 32 bits, channel in the lower: device 2, channel 3 gives 2 * 4294967296
    // + 3 = 8589934595. The cast to quint32 keeps a negative channel from spilling into the device
    // half.
    const qint64 key = (qint64(deviceId) << 32) | quint32(channel);
    auto it = m_channelNames.constFind(key);
    if (it == m_channelNames.constEnd())
        it = m_channelNames.insert(key, m_channelName(deviceId, channel));
    return it.value();
}

QString LocalFileModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    switch (column) {
    case IndexColumn:
        return QString::number(row + 1);
    case TimeColumn:
        return LocalFileList::timeText(m_rows.nameTime(row));
    case TypeColumn:
        return m_rows.isVideo(row) ? m_video : m_picture;
    case ChannelColumn:
        return channelText(row);
    case NameColumn:
        return m_rows.baseName(row);
    case SizeColumn:
        return QString::number(m_rows.bytes(row) / 1024);
    default:
        return QString();
    }
}

QString LocalFileModel::path(int row) const
{
    return m_rows.path(row);
}

int LocalFileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int LocalFileModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant LocalFileModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::UserRole:
        return m_rows.path(index.row());
    default:
        return QVariant();
    }
}

QVariant LocalFileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
