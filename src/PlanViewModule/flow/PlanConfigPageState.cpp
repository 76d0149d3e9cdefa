/*
 * Decides the page from the chosen tab, the editor and the wizard, without touching widgets. Each
 * transition returns the page to show, and a wizard that ended leaves a note which the window
 * collects with takeWizardDropped().
 */
#include "PlanConfigPageState.h"

PlanConfigPageState::Page PlanConfigPageState::selectTab(Tab tab)
{
    if (tabDropsWizard(tab))
        dropWizard();
    m_tab = tab;
    switch (tab) {
    case ViewTab:
        m_page = m_editorIdle ? CardPage : EditorPage;
        break;
    case EventTab:
        // The task tab leaves an open wizard alone, so coming back here shows it again.
        m_page = m_wizardOpen ? WizardPage : EventTablePage;
        break;
    case TaskTab:
        m_page = TaskPage;
        break;
    case SubscribeTab:
        m_page = SubscribePage;
        break;
    }
    return m_page;
}

PlanConfigPageState::Page PlanConfigPageState::openWizard()
{
    m_tab = EventTab;
    m_wizardOpen = true;
    return m_page = WizardPage;
}

PlanConfigPageState::Page PlanConfigPageState::closeWizard()
{
    dropWizard();
    m_tab = EventTab;
    return m_page = EventTablePage;
}

PlanConfigPageState::Page PlanConfigPageState::openEditor()
{
    m_editorIdle = false;
    m_tab = ViewTab;
    return m_page = EditorPage;
}

PlanConfigPageState::Page PlanConfigPageState::closeEditor()
{
    m_editorIdle = true;
    m_tab = ViewTab;
    return m_page = CardPage;
}

// Reading clears the note, so each drop is reported once.
bool PlanConfigPageState::takeWizardDropped()
{
    const bool dropped = m_wizardDropped;
    m_wizardDropped = false;
    return dropped;
}

void PlanConfigPageState::dropWizard()
{
    // Noted only if a wizard was open; closeWizard() passes here too, so finishing also counts as
    // a drop.
    if (m_wizardOpen)
        m_wizardDropped = true;
    m_wizardOpen = false;
}
