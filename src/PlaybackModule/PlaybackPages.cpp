/*
 * Registers the playback page with the shell's page registry, as a factory that builds the widget,
 * its contract and its retranslation hook on request. The value types carried by its signals are
 * registered first.
 */
#include "PlaybackPages.h"

#include "PageRegistry.h"
#include "PlaybackPageContract.h"
#include "QueryRecordWidget.h"
#include "RecordAttribute.h"
#include "RecordSearchCond.h"
#include "TaskDownInfo.h"

#include <QMetaType>

void PlaybackPages::registerMetaTypes()
{
    // Qt looks up queued signal arguments by type name, so the reference spelling is registered as
    // well.
    qRegisterMetaType<RecordAttribute>("RecordAttribute");
    qRegisterMetaType<RecordAttribute>("RecordAttribute&");
    RecordSearchCond::registerMetaTypes();
    qRegisterMetaType<TaskDownInfo>("TaskDownInfo");
    qRegisterMetaType<TaskDownInfo>("TaskDownInfo&");
}

void PlaybackPages::registerWith(PageRegistry &pages)
{
    registerMetaTypes();
    pages.addPage(PageId::PlayBack, [](const PageRegistry::Request &request) {
        auto *playback = new QueryRecordWidget(request.parent, PlaybackParts(), request.alarmBar);
        playback->watchWindow(request.window);
        PageRegistry::Built built;
        built.widget = playback;
        built.contract = std::make_unique<PlaybackPageContract>(playback);
        // Holds a bare pointer, so it may run only while the widget lives.
        built.retranslate = [playback] { playback->translateLanguage(); };
        return built;
    });
}
