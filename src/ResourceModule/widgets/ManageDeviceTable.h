#pragma once

#include "AlarmRemovalTally.h"

#include <QList>
#include <QTableView>

class DeviceOperationDelegate;
class ManagedDeviceModel;
class QProgressDialog;
class ZHeaderView;

// The table of managed devices of one kind (1 encoders, 2 decoders), a view
// over ManagedDeviceModel whose operation column is painted and clicked
// through DeviceOperationDelegate, so a row costs no widget. It follows the
// device directory's announcements: a changed device keeps its position and
// its tick. While the stored alarms of devices it removed are being deleted,
// a progress box says how far that has got.
class ManageDeviceTable : public QTableView
{
    Q_OBJECT
public:
    explicit ManageDeviceTable(QWidget *parent = nullptr);

    void setDeviceType(int type);
    int deviceType() const { return m_type; }
    void deleteSelected();
    int selectMatches(const QString &key);

    ManagedDeviceModel *devices() const { return m_model; }
    DeviceOperationDelegate *operations() const { return m_operations; }
    int rowOfDevice(int deviceId) const;
    int deviceIdAt(int row) const;
    QList<int> checkedDeviceIds() const;
    ZHeaderView *checkHeader() const { return m_header; }
    // Null until a removal of stored alarms was reported.
    QProgressDialog *alarmRemovalBox() const { return m_removalBox; }

    static QString statusText(int loginState);
    // True when device changes are allowed now; otherwise says why.
    static bool editingAllowed();

signals:
    void modify(int deviceId);

private slots:
    void slotBnClickedDelete(int deviceId);
    void slotBnClickedModify(int deviceId);
    void selectAllItemSlot(Qt::CheckState state, int section);
    void slotDeviceConfig(int deviceId);
    void slotDeviceChange(int devId, int state);
    void slotSectionClicked(int section);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setColumns();
    void updateHeaderCheck();
    void runOperation(int deviceId, int operation);
    void removeDevice(int deviceId, bool withAlarms);
    void alarmRemovalProgress(int deviceId, int removed, int total);
    void showAlarmRemoval();

    int m_type = 0;
    ManagedDeviceModel *m_model = nullptr;
    DeviceOperationDelegate *m_operations = nullptr;
    ZHeaderView *m_header = nullptr;
    AlarmRemovalTally m_removals;
    int m_removing = 0;  // the device being removed now
    QProgressDialog *m_removalBox = nullptr;
    static bool s_sortDescendingNext;
};
