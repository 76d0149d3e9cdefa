/*
 * Declares the editor's side column, which holds input and reports it through signals. For a
 * stored view the owner must set both the save mode and the view id before Save is pressed,
 * because the handler reads both.
 */
#pragma once

#include "E_CHANNEL_STATE.h"
#include "PlayData.h"
#include "TreeNodeData.h"

#include <QMap>
#include <QWidget>

class CSearchTree;
class Label;
class QLabel;
class QPushButton;
class QTextEdit;

// The editor's right column: the channel tree, the memo, Save and Cancel.
class PlanViewSetRight : public QWidget
{
    Q_OBJECT
public:
    explicit PlanViewSetRight(QWidget *parent = nullptr);

    QString memo() const;
    void setMemo(const QString &memo);
    void clearMemo();
    void setSaveMode(int mode) { m_saveMode = mode; }
    int saveMode() const { return m_saveMode; }
    void setViewId(int viewId) { m_viewId = viewId; }
    CSearchTree *tree() const { return m_tree; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    void translateLanguage();

    // Double-clicking a channel plays it in the monitor's selected window.
    void treeDBClickSlot(TreeNodeData data);

signals:
    void ClickSavePlanviewSignal();
    void ClickSavePlanviewSignalEx(int viewId);
    void cancel();
    void play(PLAYDATA data);
    // A receiver can answer by writing into mapState, which needs a direct connection.
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

private:
    void saveSlot();

    // 0 saves as a new view; any other value saves the view in m_viewId.
    int m_saveMode = 0;
    // -1 while no stored view is being edited.
    int m_viewId = -1;
    Label *m_title = nullptr;
    CSearchTree *m_tree = nullptr;
    QLabel *m_memoLabel = nullptr;
    QTextEdit *m_memo = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};
