/*
 * Passes one PageRegistry to each page module in turn so that it can register with it. System
 * management also gets a callback that works out the language names each time it is called.
 */
#include "PageModules.h"

#include "EMapPages.h"
#include "EventCenterPages.h"
#include "EventPlanPages.h"
#include "FaceVerifyPages.h"
#include "LanguageManage.h"
#include "PlanViewPages.h"
#include "PlaybackPages.h"
#include "PtzPages.h"
#include "RealMonitorPages.h"
#include "ResourcePages.h"
#include "SystemManagePages.h"
#include "TvWallPages.h"
#include "VisitorPages.h"

// In the modules' build order.
void PageModules::registerAll(PageRegistry &pages)
{
    ResourcePages::registerWith(pages);
    RealMonitorPages::registerWith(pages);
    PtzPages::registerWith(pages);
    TvWallPages::registerWith(pages);
    PlaybackPages::registerWith(pages);
    PlanViewPages::registerWith(pages);
    EventPlanPages::registerWith(pages);
    EventCenterPages::registerWith(pages);
    FaceVerifyPages::registerWith(pages);
    VisitorPages::registerWith(pages);
    EMapPages::registerWith(pages);
    // The callback captures nothing, so it can outlive this call. Without a LanguageManage
    // instance it returns an empty list.
    SystemManagePages::registerWith(pages, [] {
        QStringList names;
        const LanguageManage *languages = LanguageManage::existingInstance();
        // Keeps the part before the first hyphen: "abc-def" gives "abc", and an entry without a
        // hyphen stays whole.
        for (const QString &entry : languages ? languages->languageList() : QStringList())
            names << entry.section(QLatin1Char('-'), 0, 0);
        return names;
    });
}
