#ifndef ALARMSUBSCRIBEUI_H
#define ALARMSUBSCRIBEUI_H

#include "TreeNodeData.h"

#include <QWidget>

class AlarmSubscribeManage;
class AlarmSubscribeTable;
class CSearchTree;
class QHBoxLayout;

// The subscription page: the group tree of video channels and alarm inputs
// and the table of the ticked ones. It starts with nothing ticked.
class AlarmSubscribeUI : public QWidget
{
    Q_OBJECT
public:
    AlarmSubscribeUI(AlarmSubscribeManage *store, bool smartEnabled, QWidget *parent = nullptr);

    CSearchTree *tree() const { return m_tree; }
    AlarmSubscribeTable *table() const { return m_table; }

private slots:
    void slotChanUnCheck(TreeNodeData data);

private:
    QHBoxLayout *m_layout;
    CSearchTree *m_tree;
    AlarmSubscribeTable *m_table;
};

#endif
