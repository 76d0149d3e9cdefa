#pragma once

#include <functional>

class QWidget;

// The pages of the plan configuration window's other tabs ("Event Plan",
// "TvWall Task", "AlarmSubscribe"). The modules that build them install
// their factories at start-up; a tab without one shows a notice that the
// feature is missing.
class PlanConfigTabs
{
public:
    enum Tab { EventPlans, TvWallTasks, AlarmSubscriptions, TabCount };
    using PageFactory = std::function<QWidget *(QWidget *parent)>;
    // The event-plan wizard; it calls done(true) when finished, done(false)
    // when cancelled.
    using WizardFactory = std::function<QWidget *(QWidget *parent, std::function<void(bool finished)> done)>;
    // "Delete Selected" on the event-plan page the page factory built.
    using DeleteSelected = std::function<void(QWidget *eventPlanPage)>;
    // Hands the event-plan page the window's way to open the wizard (a plan
    // chosen for modification).
    using WizardOpener = std::function<void(QWidget *eventPlanPage, std::function<void()> openWizard)>;
    // The operator left for the view-plan or subscription tab: the wizard is
    // dropped, so the event-plan page forgets the plan being edited.
    using EditAbandoned = std::function<void(QWidget *eventPlanPage)>;
    // Asked before the operator's tab change throws away work: with the open
    // event-plan wizard when the change would drop it, with the subscription
    // page whenever the operator leaves it. False keeps the page.
    using LeaveCheck = std::function<bool(QWidget *page)>;

    static void setPage(Tab tab, PageFactory factory);
    static PageFactory page(Tab tab);
    static void setEventWizard(WizardFactory factory);
    static WizardFactory eventWizard();
    static void setDeleteSelected(DeleteSelected action);
    static DeleteSelected deleteSelected();
    static void setWizardOpener(WizardOpener opener);
    static WizardOpener wizardOpener();
    static void setEditAbandoned(EditAbandoned action);
    static EditAbandoned editAbandoned();
    static void setLeaveCheck(Tab tab, LeaveCheck check);
    static LeaveCheck leaveCheck(Tab tab);
    static void clear();
};
