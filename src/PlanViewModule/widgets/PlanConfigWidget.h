#pragma once

#include "DetachableFrame.h"
#include "PlanConfigPageState.h"

#include <QMap>

#include <memory>

class PlanConfigCtrlBar;
class PlanViewCardWidget;
#include "PlanViewPort.h"
class PlanViewSetWidget;
class QPushButton;
class QStackedWidget;

// The plan configuration window: the tab bar over the pages of view plans
// (cards or the editor), event plans (table or wizard), TV-wall task plans
// and alarm subscriptions.
class PlanConfigWidget : public DetachableFrame
{
    Q_OBJECT
public:
    // Without a port the window works on the bridge and the stores.
    explicit PlanConfigWidget(QWidget *parent = nullptr, std::unique_ptr<PlanViewPort> port = nullptr);
    ~PlanConfigWidget() override;

    void setTitleBarShown() { detachFromMainWindow(); }
    void setTitleBarHidden() { attachToMainWindow(); }
    void refreshCurrentPage();
    void resetViewPlanEditor();
    void pageClosing() override;

    void showPlanView();
    void showPlanEvent();
    void showTvwallTask();
    void showAlarmSub();
    void delAllPlanSlot();
    void addNewPlanSlot();
    void addNewViewSuccessSlot(int viewId);
    void modifyPlanviewSuccessSlot(int viewId);
    void cancelPlanViewSlot();
    void finishNavigationSlot();
    void cancelNavigationSlot();
    void addNewPlanViewSlot();
    void showModifyPlanViewSlot(int viewId);
    // A device left the directory (mode 2 of the device change).
    void deviceChangeSlot(int deviceId, int mode);
    void translateLanguage();

    PlanConfigCtrlBar *ctrlBar() const { return m_bar; }
    PlanViewCardWidget *cardPage() const { return m_cards; }
    PlanViewSetWidget *editor() const { return m_editor; }
    QStackedWidget *stack() const { return m_stack; }
    QWidget *pageWidget(PlanConfigPageState::Page page) const { return m_pages.value(page); }
    QWidget *wizard() const { return m_wizard; }
    const PlanConfigPageState &state() const { return m_state; }

signals:
    void signalDoneNavigation();

private:
    void showPage(PlanConfigPageState::Page page);
    void dropWizardIfClosed();
    // Leaving for the view-plan or subscription tab ends any event-plan edit.
    void abandonEventEdit();
    // The operator clicked a tab: work the change would throw away (an open
    // event-plan wizard, subscription rows never acted on) is asked about first.
    bool mayChangeTo(QPushButton *tab);
    void showCardsUnlessEditing();
    QWidget *tabPage(int tab, const QString &feature);

    std::unique_ptr<PlanViewPort> m_port;
    PlanConfigPageState m_state;
    PlanConfigCtrlBar *m_bar = nullptr;
    QStackedWidget *m_stack = nullptr;
    PlanViewCardWidget *m_cards = nullptr;
    PlanViewSetWidget *m_editor = nullptr;
    QWidget *m_wizard = nullptr;
    QMap<PlanConfigPageState::Page, QWidget *> m_pages;
    QMap<QWidget *, QString> m_missing; // notice pages and their feature
};
