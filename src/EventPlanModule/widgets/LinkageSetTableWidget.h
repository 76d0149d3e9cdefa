#ifndef LINKAGESETTABLEWIDGET_H
#define LINKAGESETTABLEWIDGET_H

#include "TreeNodeData.h"

#include <QWidget>

class EventPlanManage;
class LinkageSetTable;

// The channels whose live video pops up when the plan fires, each with its
// recording flag. A rebuild from the tree keeps the flag of a channel that
// stays listed.
class LinkageSetTableWidget : public QWidget
{
    Q_OBJECT
public:
    LinkageSetTableWidget(EventPlanManage *plans, QWidget *parent = nullptr);

    void setChannels(const QList<TreeNodeData> &channels);
    // The stored linked channels of the plan being modified; returns the keys
    // to tick in the tree.
    QList<int> loadFromEditState();
    void commitLinkChannels();
    LinkageSetTable *table() const { return m_table; }

signals:
    void signalAddDelete(int key, int state);

private:
    void appendRow(const QString &name, int key, bool record);
    void removeRowByKey(int key);

    EventPlanManage *m_plans;
    LinkageSetTable *m_table;
    QList<int> m_missing;   // stored channels that are gone: kept until deleted
};

#endif
