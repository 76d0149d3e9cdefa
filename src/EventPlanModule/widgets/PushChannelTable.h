#ifndef PUSHCHANNELTABLE_H
#define PUSHCHANNELTABLE_H

#include "TreeNodeData.h"

#include <QPointer>
#include <QTableWidget>

class EventPlanManage;
class PushTargetDialog;

// The channels pushed to sub-stations or to TV walls when the plan fires.
// Their targets live in the edit state; a channel that leaves the table
// (unticked or deleted) loses its targets there. The target dialogs it opens
// close with it, so none writes into a later plan.
class PushChannelTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Target { SubStations, TvWalls };

    PushChannelTable(Target target, EventPlanManage *plans, QWidget *parent = nullptr);
    ~PushChannelTable() override;

    void setChannels(const QList<TreeNodeData> &channels);
    // The stored pushes of the plan being modified; returns their keys.
    QList<int> loadFromEditState();
    void closeDialogs();
    QList<int> keys() const;
    PushTargetDialog *openDialog() const;

signals:
    void signalAddDelete(int key, int state);

public slots:
    void optSlot(int key);
    void deleteSlot(int key);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void appendRow(const QString &name, int key);
    void removeTargets(int key);

    Target m_target;
    EventPlanManage *m_plans;
    QList<QPointer<PushTargetDialog>> m_dialogs;
};

#endif
