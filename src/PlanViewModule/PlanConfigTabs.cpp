/*
 * Keeps the callbacks that other modules install for the plan configuration window in one
 * process-wide record. Setters move a function in, and getters hand back a copy, so replacing an
 * entry later doesn't change a copy already taken. An entry that was not installed comes back as
 * an empty function, which the caller has to test before calling.
 */
#include "PlanConfigTabs.h"

namespace {

struct Installed
{
    PlanConfigTabs::PageFactory pages[PlanConfigTabs::TabCount];
    PlanConfigTabs::WizardFactory wizard;
    PlanConfigTabs::DeleteSelected deleteSelected;
    PlanConfigTabs::WizardOpener wizardOpener;
    PlanConfigTabs::EditAbandoned editAbandoned;
    PlanConfigTabs::LeaveCheck leaveChecks[PlanConfigTabs::TabCount];
};

// Built on first use, so modules may install their callbacks in whatever order they start.
Installed &installed()
{
    static Installed all;
    return all;
}

} // namespace

void PlanConfigTabs::setPage(Tab tab, PageFactory factory)
{
    // TabCount is itself a Tab value but only sizes the arrays; it and values outside the range
    // are ignored.
    if (tab >= 0 && tab < TabCount)
        installed().pages[tab] = std::move(factory);
}

PlanConfigTabs::PageFactory PlanConfigTabs::page(Tab tab)
{
    return tab >= 0 && tab < TabCount ? installed().pages[tab] : PageFactory();
}

void PlanConfigTabs::setEventWizard(WizardFactory factory)
{
    installed().wizard = std::move(factory);
}

PlanConfigTabs::WizardFactory PlanConfigTabs::eventWizard()
{
    return installed().wizard;
}

void PlanConfigTabs::setDeleteSelected(DeleteSelected action)
{
    installed().deleteSelected = std::move(action);
}

PlanConfigTabs::DeleteSelected PlanConfigTabs::deleteSelected()
{
    return installed().deleteSelected;
}

void PlanConfigTabs::setWizardOpener(WizardOpener opener)
{
    installed().wizardOpener = std::move(opener);
}

PlanConfigTabs::WizardOpener PlanConfigTabs::wizardOpener()
{
    return installed().wizardOpener;
}

void PlanConfigTabs::setEditAbandoned(EditAbandoned action)
{
    installed().editAbandoned = std::move(action);
}

PlanConfigTabs::EditAbandoned PlanConfigTabs::editAbandoned()
{
    return installed().editAbandoned;
}

void PlanConfigTabs::setLeaveCheck(Tab tab, LeaveCheck check)
{
    if (tab >= 0 && tab < TabCount)
        installed().leaveChecks[tab] = std::move(check);
}

PlanConfigTabs::LeaveCheck PlanConfigTabs::leaveCheck(Tab tab)
{
    return tab >= 0 && tab < TabCount ? installed().leaveChecks[tab] : LeaveCheck();
}

void PlanConfigTabs::clear()
{
    // Assigning a fresh record empties the callbacks of all tabs at once.
    installed() = Installed();
}
