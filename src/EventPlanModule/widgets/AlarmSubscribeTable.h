#ifndef ALARMSUBSCRIBETABLE_H
#define ALARMSUBSCRIBETABLE_H

#include "TreeNodeData.h"

#include <QPointer>
#include <QTableWidget>

class AlarmSubscribeManage;
class AlarmSubscribeSet;
class RadioGroup;

// One row per channel ticked in the subscription tree: its group, device and
// name, "Subscribe" / "Undo" showing the stored state, "Delete" and "Modify".
class AlarmSubscribeTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { NumberColumn, GroupColumn, DeviceColumn, ChannelColumn, StateColumn, OperationColumn, ColumnCount };
    enum Choice { Subscribe, Undo };

    AlarmSubscribeTable(AlarmSubscribeManage *store, bool smartEnabled, QWidget *parent = nullptr);

    TreeNodeData findNodeByRowId(int id) const;
    RadioGroup *radioGroup(int row) const;
    // Rows whose channel has nothing stored: ticked, but never subscribed.
    int unsubscribedCount() const;
    // The parameter dialog open now, if any.
    AlarmSubscribeSet *openDialog() const;

signals:
    void signalDeleteChan(TreeNodeData stData);

public slots:
    void slotItemChecked(QList<TreeNodeData> ticked);

private slots:
    void radioGroupCliakSlot(int s, int id, int type);
    void modifySlot(int id);
    void deleteSlot(int id);
    void cancelSlot(int id);
    void saveSlot(int id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int storedState(const TreeNodeData &node) const;
    void showStored(RadioGroup *group, int state);
    void openParameters(int id, const TreeNodeData &node, bool withCancel);
    RadioGroup *groupOfRowId(int id) const;

    AlarmSubscribeManage *m_store;
    bool m_smart;
    QPointer<AlarmSubscribeSet> m_dialog;
};

#endif
