#pragma once

#include "DeviceDBInfo.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVector>

// The rows of the managed device table of one kind (1 encoders, 2 decoders):
// one record and one tick a device, found by id in constant time. The first
// column shows the row's number with its tick, the last one is left to the
// operation buttons. A changed device keeps its row and its tick; the view
// hears of the changes of one burst (the login answers of a start-up) in one
// dataChanged on the next turn of the event loop.
class ManagedDeviceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role { DeviceIdRole = Qt::UserRole };

    explicit ManagedDeviceModel(QObject *parent = nullptr);

    // Empties the rows; the headers name the columns, the encoder text fills
    // the type column of encoders.
    void setDeviceType(int type, const QStringList &headers, const QString &encoderText);
    int deviceType() const { return m_type; }
    void setDevices(const QList<DeviceDBInfo> &devices);
    // A device of another kind is ignored; a new one is appended.
    void putDevice(const DeviceDBInfo &device);
    void removeDevice(int deviceId);

    int rowOfDevice(int deviceId) const { return m_rowOf.value(deviceId, -1); }
    int deviceIdAt(int row) const;
    DeviceDBInfo deviceAt(int row) const;
    int operationColumn() const { return m_type == 2 ? 6 : 8; }
    int statusColumn() const { return m_type == 2 ? 5 : 7; }
    // The columns whose texts a search looks at.
    bool isTextColumn(int column) const { return column > 0 && column < operationColumn(); }

    Qt::CheckState tick(int row) const;
    // Silent: only a tick set through the view is announced.
    void setTick(int row, Qt::CheckState state);
    void setAllTicks(Qt::CheckState state);
    QList<int> checkedDeviceIds() const;
    int checkedCount() const { return m_checked; }
    // Changes waiting for the next refresh of the view.
    bool refreshPending() const { return m_refresh.isActive(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The number column keeps the order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The operator ticked or unticked a row.
    void tickedByOperator(int row);

private:
    struct Row
    {
        DeviceDBInfo device;
        bool ticked = false;
    };
    QVariant cellValue(const Row &row, int column) const;
    void reindexFrom(int first);
    void refreshChanged();

    int m_type = 0;
    QStringList m_headers;
    QString m_encoderText;
    QVector<Row> m_rows;
    QHash<int, int> m_rowOf;
    int m_checked = 0;
    QSet<int> m_changed;   // device ids
    QTimer m_refresh;
};
