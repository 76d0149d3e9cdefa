#pragma once

#include <QWidget>

class QPushButton;

// The tab row of the plan configuration window with the event-plan actions
// "Delete Selected" and "New Plan" at its right.
class PlanConfigCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit PlanConfigCtrlBar(QWidget *parent = nullptr);

    QPushButton *planViewButton() const { return m_planView; }
    QPushButton *planEventButton() const { return m_planEvent; }
    QPushButton *tvwallTaskButton() const { return m_tvwallTask; }
    QPushButton *alarmSubscribeButton() const { return m_alarmSub; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *newPlanButton() const { return m_newPlan; }
    // Marks a tab selected without announcing it.
    void selectTab(QPushButton *tab);
    void setActionsVisible(bool visible);
    void translateLanguage();

    void planViewSlot();
    void planEventSlot();
    void tvwallTaskSlot();
    void alarmSubscribeSlot();

signals:
    void planViewClicked();
    void planEventClicked();
    void tvwallTaskClicked();
    void alarmSubClicked();
    void delAllPlan();
    void addNewPlan();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_planView = nullptr;
    QPushButton *m_planEvent = nullptr;
    QPushButton *m_tvwallTask = nullptr;
    QPushButton *m_alarmSub = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_newPlan = nullptr;
    QString m_selectedStyle;
    QString m_unselectedStyle;
};
