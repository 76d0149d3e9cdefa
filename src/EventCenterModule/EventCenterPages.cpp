#include "EventCenterPages.h"

#include "EventCenterWidget.h"
#include "EventDealwithMainWidget.h"
#include "EventDBInfo.h"
#include "EventPlanManage.h"
#include "PageRegistry.h"
#include "PushVideoWindow.h"
#include "SearchEventInfo.h"

#include <QMetaType>

void EventCenterPages::registerMetaTypes()
{
    qRegisterMetaType<EventDBInfo>("EventDBInfo");
    qRegisterMetaType<EventDBInfo>("EventDBInfo&");
    qRegisterMetaType<SearchEventInfo>("SearchEventInfo");
    qRegisterMetaType<SearchEventInfo>("SearchEventInfo&");
}

std::function<PlanAlarmPopup *()> EventCenterPages::popupFactory()
{
    return [] { return new PushVideoWindow; };
}

void EventCenterPages::registerWith(PageRegistry &pages)
{
    registerMetaTypes();
    // A fired plan's linked channels pop up in the event centre's window
    // (installed before the plans' first use, which comes after login).
    EventPlanManage::setPopupFactory(popupFactory());
    pages.addPage(PageId::EventCenter, [](const PageRegistry::Request &request) {
        EventCenterWidget::Parts parts;
        parts.alarmBar = request.alarmBar;
        auto *centre = new EventCenterWidget(request.parent, parts);
        PageRegistry::Built built;
        built.widget = centre;
        built.retranslate = [centre] { centre->translateLanguage(); };
        return built;
    });
    pages.addPage(PageId::EventPro, [](const PageRegistry::Request &request) {
        PageRegistry::Built built;
        built.widget = new EventDealwithMainWidget(request.parent);
        return built;
    });
}
