/*
 * Hands the shell this module's pages, wizard and services, mostly as callbacks to run later.
 * Registering creates only the plan lookup and the scene feed; the pages are built when a factory
 * is called, which also fetches the store they work on. The hooks get a page as a plain QWidget
 * and cast it back to the type they serve, so a page of another type is left alone.
 */
#include "EventPlanPages.h"

#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeUI.h"
#include "DecoderSceneFeed.h"
#include "EventPlanBridge.h"
#include "EventPlanManage.h"
#include "GlobalDataCenter.h"
#include "PageRegistry.h"
#include "PlanConfigTable.h"
#include "PlanAlarmPopup.h"
#include "PlanConfigTabs.h"
#include "PlanEventWidget.h"
#include "PlanNavigationWidget.h"
#include "StoreEventPlanLookup.h"

namespace {

// Asks the port at each call, so a page given this function reads the user of that moment, not the
// one at registration.
QString loggedInUser()
{
    return EventPlanBridge::instance()->userName();
}

} // namespace

void EventPlanPages::registerWith(PageRegistry &pages)
{
    pages.setEventPlanLookup(std::make_shared<StoreEventPlanLookup>());
    pages.setDecoderSceneFeed(std::make_shared<DecoderSceneFeed>());
    // A fired plan's linked channels pop up in the window a later module
    // registers; asked for when the plans are first used, after login.
    EventPlanManage::setPopupFactory([]() -> PlanAlarmPopup * {
        const PageRegistry::PlanAlarmPopupFactory &popup = PageRegistry::instance().planAlarmPopup();
        return popup ? popup() : nullptr;
    });
    PlanConfigTabs::setPage(PlanConfigTabs::EventPlans, [](QWidget *parent) -> QWidget * {
        return new PlanConfigTable(EventPlanManage::instance(), parent, {}, &loggedInUser);
    });
    PlanConfigTabs::setPage(PlanConfigTabs::AlarmSubscriptions, [](QWidget *parent) -> QWidget * {
        return new AlarmSubscribeUI(AlarmSubscribeManage::instance(), GlobalDataCenter::instance()->isSmartEnabled(),
                                    parent);
    });
    PlanConfigTabs::setEventWizard([](QWidget *parent, std::function<void(bool)> done) -> QWidget * {
        auto *editor = new PlanEventWidget(EventPlanManage::instance(), GlobalDataCenter::instance()->isSmartEnabled(),
                                           parent, {}, &loggedInUser);
        // The editor is sender and context of both connections, so they end with it. Each lambda
        // keeps its own copy of done.
        QObject::connect(editor, &PlanEventWidget::finishNavigation, editor, [done] { done(true); });
        QObject::connect(editor, &PlanEventWidget::cancelNavigation, editor, [done] { done(false); });
        return editor;
    });
    PlanConfigTabs::setDeleteSelected([](QWidget *page) {
        if (auto *table = qobject_cast<PlanConfigTable *>(page))
            table->deleteCheckedPlans();
    });
    PlanConfigTabs::setEditAbandoned([](QWidget *page) {
        if (auto *table = qobject_cast<PlanConfigTable *>(page))
            table->abandonEdit();
    });
    // Dropping the wizard over another tab is a cancel: the same question.
    PlanConfigTabs::setLeaveCheck(PlanConfigTabs::EventPlans, [](QWidget *) { return PlanNavigationWidget::askCancel(); });
    // A null page or one of another type may be left at once; only a subscriptions page is asked.
    PlanConfigTabs::setLeaveCheck(PlanConfigTabs::AlarmSubscriptions, [](QWidget *page) {
        auto *subscriptions = qobject_cast<AlarmSubscribeUI *>(page);
        return !subscriptions || subscriptions->mayLeave();
    });
    // Each call adds a connection, so a table must be passed once: connected twice, one
    // signalModify would run openWizard twice.
    PlanConfigTabs::setWizardOpener([](QWidget *page, std::function<void()> openWizard) {
        if (auto *table = qobject_cast<PlanConfigTable *>(page))
            QObject::connect(table, &PlanConfigTable::signalModify, table, [openWizard](int) { openWizard(); });
    });
}
