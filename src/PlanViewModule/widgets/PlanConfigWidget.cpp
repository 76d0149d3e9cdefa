/*
 * Ties the tab bar, the stacked pages and the page state together. Bar clicks pass mayChangeTo and
 * arrive as signals at the show methods, which ask m_state for the page to present and hand it to
 * showPage. View plans switch between cards and editor, while the event-plan wizard is created on
 * demand and discarded when the state says it was dropped. Pages not provided through
 * PlanConfigTabs are replaced by a notice. State transitions come before showPage, because it
 * reads the state to decide on the action buttons.
 */
#include "PlanConfigWidget.h"

#include "CCommonPlanViewPort.h"
#include "CDevManager.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigTabs.h"
#include "PlanEditPort.h"
#include "PlanEditingFlags.h"
#include "PlanViewCardWidget.h"
#include "PlanViewSaveRules.h"
#include "PlanViewSetWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A device left the directory.
const int DeviceRemoved = 2;
}

PlanConfigWidget::PlanConfigWidget(QWidget *parent, std::unique_ptr<PlanViewPort> port)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan-doc"), 110), m_port(std::move(port))
{
    if (!m_port)
        m_port = std::make_unique<CCommonPlanViewPort>();
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(5, 5, 5, 5);
    m_bar = new PlanConfigCtrlBar(content);
    m_stack = new QStackedWidget(content);
    layout->addWidget(m_bar);
    layout->addWidget(m_stack, 1);
    setContent(content);
    setPainting(Painting::framed());

    // The editor and the card page receive a bare pointer; m_port keeps ownership and has to
    // outlive both.
    m_editor = new PlanViewSetWidget(m_port.get());
    m_editor->setPlanMonitorMode();
    m_cards = new PlanViewCardWidget(m_port.get());
    m_pages.insert(PlanConfigPageState::EditorPage, m_editor);
    m_pages.insert(PlanConfigPageState::EventTablePage, tabPage(PlanConfigTabs::EventPlans, tr("Event Plan")));
    m_pages.insert(PlanConfigPageState::CardPage, m_cards);
    m_pages.insert(PlanConfigPageState::SubscribePage,
                   tabPage(PlanConfigTabs::AlarmSubscriptions, tr("AlarmSubscribe")));
    m_pages.insert(PlanConfigPageState::TaskPage, tabPage(PlanConfigTabs::TvWallTasks, tr("TvWall Task")));
    for (PlanConfigPageState::Page p : {PlanConfigPageState::EditorPage, PlanConfigPageState::EventTablePage,
                                        PlanConfigPageState::CardPage, PlanConfigPageState::SubscribePage,
                                        PlanConfigPageState::TaskPage})
        m_stack->addWidget(m_pages.value(p));
    // Needs the complete m_pages map, because notice labels get their text by being compared with
    // its entries.
    translateLanguage();
    showPage(PlanConfigPageState::CardPage);

    m_bar->setTabCheck([this](QPushButton *tab) { return mayChangeTo(tab); });
    connect(m_bar, &PlanConfigCtrlBar::planViewClicked, this, &PlanConfigWidget::showPlanView);
    connect(m_bar, &PlanConfigCtrlBar::planEventClicked, this, &PlanConfigWidget::showPlanEvent);
    connect(m_bar, &PlanConfigCtrlBar::tvwallTaskClicked, this, &PlanConfigWidget::showTvwallTask);
    connect(m_bar, &PlanConfigCtrlBar::alarmSubClicked, this, &PlanConfigWidget::showAlarmSub);
    connect(m_bar, &PlanConfigCtrlBar::delAllPlan, this, &PlanConfigWidget::delAllPlanSlot);
    connect(m_bar, &PlanConfigCtrlBar::addNewPlan, this, &PlanConfigWidget::addNewPlanSlot);
    // This goes through the bar's slot, so the event tab is marked as selected and
    // planEventClicked then leads to showPlanEvent.
    connect(this, &PlanConfigWidget::signalDoneNavigation, m_bar, &PlanConfigCtrlBar::planEventSlot);
    connect(m_cards, &PlanViewCardWidget::addNewPlanView, this, &PlanConfigWidget::addNewPlanViewSlot);
    connect(m_cards, &PlanViewCardWidget::modifyPlanViewSignal, this, &PlanConfigWidget::showModifyPlanViewSlot);
    // These signals come from a shared instance and can also report views saved outside this
    // window, hence the idle test in showCardsUnlessEditing.
    PlanEditPort *edits = PlanEditPort::instance();
    connect(edits, &PlanEditPort::viewAdded, this, &PlanConfigWidget::addNewViewSuccessSlot);
    connect(edits, &PlanEditPort::viewModified, this, &PlanConfigWidget::modifyPlanviewSuccessSlot);
    connect(m_editor, &PlanViewSetWidget::cancel, this, &PlanConfigWidget::cancelPlanViewSlot);
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this, &PlanConfigWidget::deviceChangeSlot);
    // The event-plan page gets a callback with which it can open the wizard itself, taking the
    // same route as the New Plan button.
    if (const PlanConfigTabs::WizardOpener opener = PlanConfigTabs::wizardOpener())
        opener(m_pages.value(PlanConfigPageState::EventTablePage), [this] { addNewPlanSlot(); });
}

// Left to the QWidget base destructor, the child widgets would be deleted only after the member
// m_port had already been destroyed.
PlanConfigWidget::~PlanConfigWidget()
{
    // The pages use the port: they go first.
    delete m_stack;
    m_stack = nullptr;
}

// Falls back to a notice label both when no factory is registered and when the factory returns
// null. The label stays blank until translateLanguage fills it, and its entry in m_missing marks
// the page as a substitute.
QWidget *PlanConfigWidget::tabPage(int tab, const QString &feature)
{
    if (const PlanConfigTabs::PageFactory factory = PlanConfigTabs::page(PlanConfigTabs::Tab(tab)))
        if (QWidget *page = factory(nullptr))
            return page;
    auto *notice = new QLabel;
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    m_missing.insert(notice, feature);
    return notice;
}

void PlanConfigWidget::translateLanguage()
{
    setTitleText(tr("Plan Config"));
    m_bar->translateLanguage();
    m_editor->translateLanguage();
    m_cards->translateLanguage();
    // Feature names are translated again here, since the strings kept in m_missing have the
    // language of construction time. The cast holds because tabPage inserts nothing but labels.
    for (auto it = m_missing.cbegin(); it != m_missing.cend(); ++it) {
        const QString feature = it.key() == m_pages.value(PlanConfigPageState::EventTablePage) ? tr("Event Plan")
            : it.key() == m_pages.value(PlanConfigPageState::TaskPage) ? tr("TvWall Task")
                                                                      : tr("AlarmSubscribe");
        static_cast<QLabel *>(it.key())->setText(tr("%1: this feature is not available in this version yet.").arg(feature));
    }
}

// The wizard is held in m_wizard, not in m_pages. If the page has no widget the stack stays where
// it is, but the action buttons are still updated.
void PlanConfigWidget::showPage(PlanConfigPageState::Page page)
{
    QWidget *w = page == PlanConfigPageState::WizardPage ? m_wizard : m_pages.value(page);
    if (w) {
        w->show();
        m_stack->setCurrentWidget(w);
    }
    // The actions belong to an installed event-plan page only.
    const bool eventPage = !m_missing.contains(m_pages.value(PlanConfigPageState::EventTablePage));
    m_bar->setActionsVisible(m_state.actionsVisible() && eventPage);
}

void PlanConfigWidget::abandonEventEdit()
{
    if (const PlanConfigTabs::EditAbandoned action = PlanConfigTabs::editAbandoned())
        action(m_pages.value(PlanConfigPageState::EventTablePage));
}

// Only asks and changes nothing itself; the change happens later in the slot that the bar runs. A
// button other than the first three counts as the subscription tab.
bool PlanConfigWidget::mayChangeTo(QPushButton *tab)
{
    const PlanConfigPageState::Tab to = tab == m_bar->planViewButton()    ? PlanConfigPageState::ViewTab
                                        : tab == m_bar->planEventButton() ? PlanConfigPageState::EventTab
                                        : tab == m_bar->tvwallTaskButton() ? PlanConfigPageState::TaskTab
                                                                           : PlanConfigPageState::SubscribeTab;
    // The wizard's check is consulted only if the target tab would drop it; without a registered
    // check the change is allowed.
    if (m_wizard && m_state.tabDropsWizard(to)) {
        const PlanConfigTabs::LeaveCheck check = PlanConfigTabs::leaveCheck(PlanConfigTabs::EventPlans);
        if (check && !check(m_wizard))
            return false;
    }
    // Clicking the subscription tab while already on it asks nothing.
    if (m_state.tab() == PlanConfigPageState::SubscribeTab && to != PlanConfigPageState::SubscribeTab) {
        const PlanConfigTabs::LeaveCheck check = PlanConfigTabs::leaveCheck(PlanConfigTabs::AlarmSubscriptions);
        if (check && !check(m_pages.value(PlanConfigPageState::SubscribePage)))
            return false;
    }
    return true;
}

// Does nothing unless the state reports a dropped wizard and one exists. Clearing the pointer
// makes the next addNewPlanSlot build a fresh wizard.
void PlanConfigWidget::dropWizardIfClosed()
{
    if (!m_state.takeWizardDropped() || !m_wizard)
        return;
    PlanEditingFlags::shared()->setEventPlanEditing(false);
    m_stack->removeWidget(m_wizard);
    // Deletion is deferred because this can run inside the wizard's own finish callback, where
    // deleting it at once would destroy an object still executing.
    m_wizard->deleteLater();
    m_wizard = nullptr;
}

// The state changes first, as dropWizardIfClosed depends on it. The page is shown last, because
// removing the current widget makes the stack pick another one.
void PlanConfigWidget::showPlanView()
{
    const PlanConfigPageState::Page page = m_state.selectTab(PlanConfigPageState::ViewTab);
    abandonEventEdit();
    dropWizardIfClosed();
    showPage(page);
}

// Neither ends an event-plan edit nor drops the wizard, in contrast to showPlanView and
// showAlarmSub.
void PlanConfigWidget::showPlanEvent()
{
    showPage(m_state.selectTab(PlanConfigPageState::EventTab));
}

void PlanConfigWidget::showTvwallTask()
{
    showPage(m_state.selectTab(PlanConfigPageState::TaskTab));
}

void PlanConfigWidget::showAlarmSub()
{
    const PlanConfigPageState::Page page = m_state.selectTab(PlanConfigPageState::SubscribeTab);
    abandonEventEdit();
    dropWizardIfClosed();
    showPage(page);
}

void PlanConfigWidget::delAllPlanSlot()
{
    if (const PlanConfigTabs::DeleteSelected action = PlanConfigTabs::deleteSelected())
        action(m_pages.value(PlanConfigPageState::EventTablePage));
}

// An open wizard is reused, so repeated calls do not create a second one. Without a wizard and
// without a factory nothing happens.
void PlanConfigWidget::addNewPlanSlot()
{
    const PlanConfigTabs::WizardFactory factory = PlanConfigTabs::eventWizard();
    if (!factory && !m_wizard)
        return;
    // The editing flag is raised before the factory runs, and must be taken back if the factory
    // yields no widget.
    PlanEditingFlags::shared()->setEventPlanEditing(true);
    if (!m_wizard) {
        m_wizard = factory(nullptr, [this](bool finished) {
            if (finished)
                finishNavigationSlot();
            else
                cancelNavigationSlot();
        });
        if (!m_wizard) {
            PlanEditingFlags::shared()->setEventPlanEditing(false);
            return;
        }
        m_stack->addWidget(m_wizard);
    }
    showPage(m_state.openWizard());
}

// The signal goes out while the wizard still exists. closeWizard must then precede
// dropWizardIfClosed, which acts on the state, and the last showPage settles the page after the
// wizard has left the stack.
void PlanConfigWidget::finishNavigationSlot()
{
    emit signalDoneNavigation();
    m_state.closeWizard();
    dropWizardIfClosed();
    showPage(m_state.selectTab(PlanConfigPageState::EventTab));
}

// Cancelling takes the same path as finishing, so signalDoneNavigation is emitted in both cases.
void PlanConfigWidget::cancelNavigationSlot()
{
    finishNavigationSlot();
}

void PlanConfigWidget::addNewPlanViewSlot()
{
    // For id 7 the proposed name ends in 00007. The id is only a proposal, because
    // PlanViewSaver::saveNew works out its own from the cached list.
    const int viewId = PlanViewSaveRules::nextViewId(m_port->cachedViews());
    m_editor->openNew(tr("View Plan_") + PlanViewSaveRules::nameSuffix(viewId), viewId);
    showPage(m_state.openEditor());
}

void PlanConfigWidget::showModifyPlanViewSlot(int viewId)
{
    // If the view cannot be opened, the state and the visible page stay as they are.
    if (!m_editor->openView(viewId))
        return;
    showPage(m_state.openEditor());
}

// The card is added even while another view is being edited; only the switch to the card page
// depends on the editor being idle.
void PlanConfigWidget::addNewViewSuccessSlot(int viewId)
{
    m_cards->addViewCard(viewId);
    showCardsUnlessEditing();
}

void PlanConfigWidget::modifyPlanviewSuccessSlot(int viewId)
{
    m_cards->refreshViewCard(viewId);
    showCardsUnlessEditing();
}

void PlanConfigWidget::showCardsUnlessEditing()
{
    // A view saved elsewhere (the live page) never hides a view being edited.
    if (!m_editor->isIdle())
        return;
    // Only the tab's look changes here; planViewSlot would also trigger showPlanView and with it
    // abandon an event-plan edit.
    m_bar->selectTab(m_bar->planViewButton());
    showPage(m_state.closeEditor());
}

// Calling the bar's slot directly skips mayChangeTo. Its signal runs showPlanView, so an
// event-plan edit is abandoned and a dropped wizard removed without a question.
void PlanConfigWidget::cancelPlanViewSlot()
{
    showPage(m_state.closeEditor());
    m_bar->planViewSlot();
}

void PlanConfigWidget::deviceChangeSlot(int deviceId, int mode)
{
    if (mode == DeviceRemoved)
        m_editor->removeDeviceBindings(deviceId);
}

void PlanConfigWidget::refreshCurrentPage()
{
    m_stack->setCurrentIndex(m_stack->currentIndex());
}

void PlanConfigWidget::resetViewPlanEditor()
{
    m_editor->resetEditor();
}

// The editor is emptied before the view tab is selected again, so closing asks no leave check.
void PlanConfigWidget::pageClosing()
{
    resetViewPlanEditor();
    cancelPlanViewSlot();
    refreshCurrentPage();
}
