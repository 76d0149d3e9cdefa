#ifndef ALARMSUBSCRIBESET_H
#define ALARMSUBSCRIBESET_H

#include "ShadowPop.h"
#include "TreeNodeData.h"

class AlarmParameterList;
class AlarmSubscribeManage;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// The parameters of one channel's subscription: alarm types with their
// weekly times, saved for the channel, its group or its device. "Save"
// refuses rows without a type and rows of the same type; a failed store
// write is reported and the dialog stays open.
class AlarmSubscribeSet : public ShadowPop
{
    Q_OBJECT
public:
    enum Scope { ThisChannel, SameGroup, SameDevice };

    AlarmSubscribeSet(AlarmSubscribeManage *store, bool smartEnabled, QWidget *parent = nullptr);

    void setChannel(int rowId, const TreeNodeData &node);
    void loadParameters();
    void save();

    AlarmParameterList *list() const { return m_list; }
    QComboBox *scopeBox() const { return m_scope; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void signalCancel(int rowId);
    void signalSave(int rowId);

private:
    AlarmSubscribeManage *m_store;
    AlarmParameterList *m_list;
    QLabel *m_apply;
    QComboBox *m_scope;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QScrollArea *m_scroll;
    TreeNodeData m_node;
    int m_rowId = -1;
};

#endif
