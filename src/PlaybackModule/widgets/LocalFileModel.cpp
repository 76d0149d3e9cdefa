#include "LocalFileModel.h"

#include <QTimer>

LocalFileModel::LocalFileModel(int columns, QObject *parent) : QAbstractTableModel(parent), m_columns(columns)
{
    m_freer = new QTimer(this);
    m_freer->setInterval(0);
    connect(m_freer, &QTimer::timeout, this, &LocalFileModel::freeBatch);
}

LocalFileModel::~LocalFileModel() = default;

void LocalFileModel::setHeaders(const QStringList &headers)
{
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void LocalFileModel::append(QVector<Row> rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + rows.size() - 1);
    if (m_rows.isEmpty())
        m_rows = std::move(rows);
    else
        m_rows += rows;
    endInsertRows();
}

void LocalFileModel::clear()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_discarded.push_back(std::move(m_rows));
    m_rows = QVector<Row>();
    endResetModel();
    m_freer->start();
}

void LocalFileModel::freeBatch()
{
    // Shrinking from the end frees the strings of the rows cut off.
    QVector<Row> &rows = m_discarded.back();
    rows.resize(qMax(0, rows.size() - int(FreeBatch)));
    if (rows.isEmpty())
        m_discarded.pop_back();
    if (m_discarded.empty())
        m_freer->stop();
}

QString LocalFileModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).cells.size())
        return QString();
    return m_rows.at(row).cells.at(column);
}

QString LocalFileModel::path(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).path : QString();
}

int LocalFileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int LocalFileModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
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
        return m_rows.at(index.row()).path;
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
