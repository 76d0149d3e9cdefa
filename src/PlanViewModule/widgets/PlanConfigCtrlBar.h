#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

// The tab row of the plan configuration window with the event-plan actions
// "Delete Selected" and "New Plan" at its right.
class PlanConfigCtrlBar : public QWidget
{
    Q_OBJECT
public:
    // Asked before an operator's click on a tab takes effect; false leaves
    // the bar as it was.
    using TabCheck = std::function<bool(QPushButton *tab)>;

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
    void setTabCheck(TabCheck check) { m_tabCheck = std::move(check); }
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
    // The click of a tab runs its slot once the check lets it.
    void connectTab(QPushButton *tab, void (PlanConfigCtrlBar::*slot)());

    QPushButton *m_planView = nullptr;
    QPushButton *m_planEvent = nullptr;
    QPushButton *m_tvwallTask = nullptr;
    QPushButton *m_alarmSub = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_newPlan = nullptr;
    QString m_selectedStyle;
    QString m_unselectedStyle;
    TabCheck m_tabCheck;
};
