/*
 * Declares the wizard page that turns a choice of alarm type into a set of source channels. The
 * page reports its outcome through two signals and leaves page changes to its owner. The accessors
 * expose the inner widgets for use from outside.
 */
#ifndef PLANEVENTSELECTWIDGET_H
#define PLANEVENTSELECTWIDGET_H

#include "TreeNodeData.h"

#include <QWidget>

class CSearchTree;
class EventPlanManage;
class HaveChosenPointTable;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The wizard's first page: the plan's alarm type (family, then type) and
// up to 12 source channels ticked in a tree.
class PlanEventSelectWidget : public QWidget
{
    Q_OBJECT
public:
    PlanEventSelectWidget(EventPlanManage *plans, bool smartEnabled, QWidget *parent = nullptr);

    QComboBox *familyBox() const { return m_family; }
    QComboBox *typeBox() const { return m_type; }
    CSearchTree *tree() const { return m_tree; }
    HaveChosenPointTable *chosen() const { return m_chosen; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *hint() const { return m_hint; }

signals:
    void nextStep();
    void cancel();

public slots:
    // Emits nextStep just when the chosen sources could be committed.
    void nextStepSlot();
    // Emits cancel after the operator has confirmed.
    void cancelSlot();
    void treeItemCheckedSlot(QList<TreeNodeData> data);
    // Carries a change made in the chosen table back to the tree.
    void tableItemAddDelSlot(int channel, int state);
    void switchSubAlarmSlot(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fillEventTypes(bool smartEnabled);
    void onSubTypeChanged(int index);
    void showChoice(bool on);

    EventPlanManage *m_plans;
    QLabel *m_typeLabel;
    QComboBox *m_type;
    QComboBox *m_family;
    CSearchTree *m_tree;
    HaveChosenPointTable *m_chosen;
    QPushButton *m_cancel;
    QPushButton *m_next;
    // Holds either the hint or the tree with the table; showChoice swaps them.
    QHBoxLayout *m_middle;
    QLabel *m_hint;
};

#endif
