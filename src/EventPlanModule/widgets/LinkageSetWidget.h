#ifndef LINKAGESETWIDGET_H
#define LINKAGESETWIDGET_H

#include "TreeNodeData.h"

#include <QWidget>

class CSearchTree;
class EventPlanManage;
class LinkageSetTableWidget;
class PushChannelTable;
class QPushButton;
class QStackedWidget;
class TopStep;

// The wizard's second page: the linked channels (live, recording) and the
// channels pushed to sub-stations and TV walls, at most 16 on each sub-page.
// In modify mode the stored channels are ticked in their trees.
class LinkageSetWidget : public QWidget
{
    Q_OBJECT
public:
    enum SubPage { LinkPage, SlavePage, TvWallPage, SubPageCount };
    enum { MaxChannels = 16 };

    LinkageSetWidget(EventPlanManage *plans, QWidget *parent = nullptr);

    void switchPage(int index);
    CSearchTree *tree(int subPage) const { return m_trees[subPage]; }
    LinkageSetTableWidget *linkTable() const { return m_linkTable; }
    PushChannelTable *slaveTable() const { return m_slaveTable; }
    PushChannelTable *tvWallTable() const { return m_tvTable; }
    TopStep *steps() const { return m_steps; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *cancelButton() const { return m_cancel; }
    // Closes the push-target dialogs still open.
    void closeDialogs();

signals:
    void cancel();
    void nextStep();
    void preStep();

public slots:
    void cancelSlot();
    void nextStepSlot();
    void preStepSlot();
    void treeItemCheckedSlot(QList<TreeNodeData> data);
    void tableAddDelSlot(int i, int mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTreeChecked(int subPage);
    void tickStored(int subPage, const QList<int> &keys);

    EventPlanManage *m_plans;
    TopStep *m_steps;
    QPushButton *m_cancel;
    QPushButton *m_previous;
    QPushButton *m_next;
    QStackedWidget *m_treeStack;
    QStackedWidget *m_tableStack;
    CSearchTree *m_trees[SubPageCount];
    LinkageSetTableWidget *m_linkTable;
    PushChannelTable *m_slaveTable;
    PushChannelTable *m_tvTable;
};

#endif
