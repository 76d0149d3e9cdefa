#ifndef ALARMSUBSCRIBEUI_H
#define ALARMSUBSCRIBEUI_H

#include "TreeNodeData.h"

#include <QWidget>

class AlarmSubscribeManage;
class AlarmSubscribeTable;
class CSearchTree;
class QHBoxLayout;

// The subscription page: the group tree of video channels and alarm inputs
// and the table of the ticked ones. The first time it is shown with the
// channels in its tree, the stored subscriptions' channels are ticked and
// listed, so that what is stored is what the operator sees.
class AlarmSubscribeUI : public QWidget
{
    Q_OBJECT
public:
    AlarmSubscribeUI(AlarmSubscribeManage *store, bool smartEnabled, QWidget *parent = nullptr);

    CSearchTree *tree() const { return m_tree; }
    AlarmSubscribeTable *table() const { return m_table; }
    // The operator leaves the page: ticked channels never subscribed are
    // not kept over a restart, so that is said first. False stays.
    bool mayLeave();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotChanUnCheck(TreeNodeData data);

private:
    void showStoredSubscriptions();

    AlarmSubscribeManage *m_store;
    bool m_storedShown = false;
    QHBoxLayout *m_layout;
    CSearchTree *m_tree;
    AlarmSubscribeTable *m_table;
};

#endif
