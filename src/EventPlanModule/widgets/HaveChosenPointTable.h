#ifndef HAVECHOSENPOINTTABLE_H
#define HAVECHOSENPOINTTABLE_H

#include "TreeNodeData.h"

#include <QWidget>

class EventPlanManage;
class PointTable;
class QLabel;

// The alarm sources chosen on the wizard's first page: at most 12 channels,
// each refused when another stored plan uses it with the same alarm type.
// A stored source whose channel is gone stays listed as missing until the
// operator deletes it or changes the type.
class HaveChosenPointTable : public QWidget
{
    Q_OBJECT
public:
    enum { MaxSources = 12 };

    HaveChosenPointTable(EventPlanManage *plans, QWidget *parent = nullptr);

    void setEventType(int code, const QString &name);
    int eventType() const { return m_code; }
    void setCheckedChannels(const QList<TreeNodeData> &channels);
    void loadFromEditState();
    // 0 written into the edit state, -1 refused (with a message).
    int commitSources();
    void removeRowByKey(int key);
    PointTable *table() const { return m_table; }
    // The keys of the rows, in row order.
    QList<int> keys() const;

signals:
    // (key, 1) tick that channel in the tree, (key, 0) clear it, (0, 0) clear all.
    void signalAddDelete(int key, int state);

private:
    void clearRows();
    void appendRow(const TreeNodeData &node, int key, bool missing);

    EventPlanManage *m_plans;
    int m_code = 0;
    QString m_name;
    QLabel *m_label;
    PointTable *m_table;
    QList<int> m_missing;   // keys of stored sources whose channel is gone
};

#endif
