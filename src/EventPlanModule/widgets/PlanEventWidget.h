#ifndef PLANEVENTWIDGET_H
#define PLANEVENTWIDGET_H

#include "PlanEventSaver.h"

#include <QWidget>

class EventPlanManage;
class PlanNavigationWidget;
class QLabel;
class QLineEdit;

// The event-plan editor: the plan's name and description over the wizard.
// A new plan is offered "Null Name-<id>"; a modified one shows its own.
// Finishing stores the plan; a refused name or a failed store keeps the
// editor open with everything the operator entered.
class PlanEventWidget : public QWidget
{
    Q_OBJECT
public:
    // log: where the operation-log rows go (the program's log store when empty);
    // user: the name those rows carry.
    PlanEventWidget(EventPlanManage *plans, bool smartEnabled, QWidget *parent = nullptr,
                    PlanEventSaver::LogWriter log = {}, PlanEventSaver::UserName user = {});
    ~PlanEventWidget() override;

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *descriptionEdit() const { return m_description; }
    PlanNavigationWidget *wizard() const { return m_wizard; }

signals:
    void cancelNavigation();
    void finishNavigation();

public slots:
    void cancelNavigationSlot();
    void finishNavigationSlot();

private:
    EventPlanManage *m_plans;
    QLabel *m_title;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_descriptionLabel;
    QLineEdit *m_description;
    PlanNavigationWidget *m_wizard;
    PlanEventSaver::LogWriter m_log;
    PlanEventSaver::UserName m_user;
};

#endif
