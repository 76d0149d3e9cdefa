#pragma once

// Which page the plan configuration window shows and whether its action
// buttons ("Delete Selected", "New Plan") show, from the tab chosen, the
// view editor's state and the event-plan wizard's life.
class PlanConfigPageState
{
public:
    enum Tab { ViewTab, EventTab, TaskTab, SubscribeTab };
    enum Page { CardPage, EditorPage, EventTablePage, WizardPage, TaskPage, SubscribePage };

    // A tab was chosen. The view and subscription tabs drop an open wizard
    // (wizardDropped() tells the window to delete it).
    Page selectTab(Tab tab);
    // "New Plan" or a table modification: the wizard opens (or is reused).
    Page openWizard();
    // The wizard finished or was cancelled.
    Page closeWizard();
    // A view was opened in the editor / the editor went idle.
    Page openEditor();
    Page closeEditor();

    Tab tab() const { return m_tab; }
    Page page() const { return m_page; }
    bool wizardOpen() const { return m_wizardOpen; }
    bool editorIdle() const { return m_editorIdle; }
    // Only the event-plan table has actions; never while the wizard edits a plan.
    bool actionsVisible() const { return m_tab == EventTab && !m_wizardOpen; }
    bool takeWizardDropped();
    // Whether choosing the tab now would drop the open wizard.
    bool tabDropsWizard(Tab tab) const { return m_wizardOpen && (tab == ViewTab || tab == SubscribeTab); }

private:
    void dropWizard();

    Tab m_tab = ViewTab;
    Page m_page = CardPage;
    bool m_wizardOpen = false;
    bool m_wizardDropped = false;
    bool m_editorIdle = true;
};
