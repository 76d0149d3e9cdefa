/*
 * Hooks the event module into the program's page registry. registerWith is the entry point: it
 * registers the record types, then hands over the services, the change feed, the pop-up factory
 * and the page builders, which the registry keeps for later. While the notifier is set, a change
 * reported by SqlEventDatabase goes through announceEventChange to the feed.
 */
#include "EventCenterPages.h"

#include "EventCenterWidget.h"
#include "EventChangeFeed.h"
#include "EventDealwithMainWidget.h"
#include "EventDBInfo.h"
#include "EventNoticeRules.h"
#include "EventRealvideoWidget.h"
#include "EventRecordvideoWidget.h"
#include "PageRegistry.h"
#include "PushVideoWindow.h"
#include "SearchEventInfo.h"
#include "SqlEventDatabase.h"
#include "VideoDisplayWidget.h"

#include <QMetaType>

// Queued connections look argument types up by name, and a non-const reference in a signature is a
// name of its own, hence the second registration of each type.
void EventCenterPages::registerMetaTypes()
{
    qRegisterMetaType<EventDBInfo>("EventDBInfo");
    qRegisterMetaType<EventDBInfo>("EventDBInfo&");
    qRegisterMetaType<SearchEventInfo>("SearchEventInfo");
    qRegisterMetaType<SearchEventInfo>("SearchEventInfo&");
}

// Each call of the factory makes a new window, without a parent.
std::function<PlanAlarmPopup *()> EventCenterPages::popupFactory()
{
    return [] { return new PushVideoWindow; };
}

namespace {
// The dialog a pane is built into; it hears when the pane's video ended.
VideoDisplayWidget *dialogOf(QWidget *parent)
{
    // Starts at the parent itself and climbs. A pane built outside such a dialog gets nullptr, and
    // its end of playing is then not connected.
    for (QWidget *w = parent; w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<VideoDisplayWidget *>(w))
            return dialog;
    }
    return nullptr;
}
}  // namespace

void EventCenterPages::announceEventChange(const EventDBInfo &record, bool raised)
{
    // The feed is looked up at each change; with none registered the change goes unannounced. It
    // comes from the global registry, so registerWith has to be given that same registry.
    if (EventChangeFeed *changes = PageRegistry::instance().eventChangeFeed())
        changes->announce(record, EventNoticeRules::levelCountChanges(record, raised));
}

void EventCenterPages::installVideoPanes()
{
    VideoDisplayWidget::setPaneFactories(
        [](QWidget *parent) {
            auto *live = new EventRealvideoWidget(parent);
            if (VideoDisplayWidget *dialog = dialogOf(parent))
                QObject::connect(live, &EventRealvideoWidget::signalClosePlayingOk, dialog,
                                 &VideoDisplayWidget::onSlotUpdatePlayingStatus);
            VideoDisplayWidget::Pane pane;
            pane.widget = live;
            // The functions hold a bare pointer to the widget, so they must not be called once the
            // pane is destroyed.
            pane.playChannel = [live](int deviceId, int channel) { live->playChannel(deviceId, channel); };
            pane.stop = [live] { live->onClickedStop(); };
            return pane;
        },
        [](QWidget *parent) {
            auto *record = new EventRecordvideoWidget(parent);
            if (VideoDisplayWidget *dialog = dialogOf(parent))
                QObject::connect(record, &EventRecordvideoWidget::signalClosePlayingOk, dialog,
                                 &VideoDisplayWidget::onSlotUpdatePlayingStatus);
            VideoDisplayWidget::Pane pane;
            pane.widget = record;
            pane.playChannel = [record](int deviceId, int channel) { record->playChannel(deviceId, channel); };
            pane.stop = [record] { record->onClickedStop(); };
            return pane;
        });
}

void EventCenterPages::removeVideoPanes()
{
    VideoDisplayWidget::setPaneFactories(nullptr, nullptr);
}

void EventCenterPages::registerWith(PageRegistry &pages)
{
    registerMetaTypes();
    // Services come as a pair, one function to start and one to undo it.
    pages.addServices([](QObject *) { installVideoPanes(); }, &EventCenterPages::removeVideoPanes);
    // Alarms handled on any page reach the event pages and the alarm bars.
    pages.setEventChangeFeed(std::make_shared<EventChangeFeed>());
    // The undo clears the notifier, so later database changes no longer reach announceEventChange.
    pages.addServices([](QObject *) { SqlEventDatabase::setChangeNotifier(&EventCenterPages::announceEventChange); },
                      [] { SqlEventDatabase::setChangeNotifier(nullptr); });
    // A fired plan's linked channels pop up in the event centre's window.
    pages.setPlanAlarmPopup(popupFactory());
    pages.addPage(PageId::EventCenter, [](const PageRegistry::Request &request) {
        EventCenterWidget::Parts parts;
        parts.alarmBar = request.alarmBar;
        parts.storeOnThread = true;
        auto *centre = new EventCenterWidget(request.parent, parts);
        PageRegistry::Built built;
        built.widget = centre;
        // Holds the bare page pointer, so it may run only while the page exists.
        built.retranslate = [centre] { centre->translateLanguage(); };
        return built;
    });
    // This page gets no retranslate function, so Built keeps its default there.
    pages.addPage(PageId::EventPro, [](const PageRegistry::Request &request) {
        PageRegistry::Built built;
        built.widget = new EventDealwithMainWidget(request.parent);
        return built;
    });
}
