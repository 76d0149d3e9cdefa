/*
 * Registers the module's record types, editing flags, task tab and configuration page with the
 * shell; the widgets are built later, when their factories run.
 */
#include "PlanViewPages.h"

#include "ChannelBindDBInfo.h"
#include "PageRegistry.h"
#include "PlanEditingFlags.h"
#include "PlanConfigTabs.h"
#include "PlanConfigWidget.h"
#include "PlanViewDBInfo.h"
#include "TvWallTaskPlanWidget.h"

#include <QMetaType>

void PlanViewPages::registerWith(PageRegistry &pages)
{
    // Queued signals can carry these records only once their types are registered.
    qRegisterMetaType<PlanViewDBInfo>("PlanViewDBInfo");
    qRegisterMetaType<ChannelBindDBInfo>("ChannelBindDBInfo");
    pages.setPlanEditing(PlanEditingFlags::shared());
    // The "TvWall Task" tab: the weekly task plans of the TV walls' screens.
    PlanConfigTabs::setPage(PlanConfigTabs::TvWallTasks, [](QWidget *parent) { return new TvWallTaskPlanWidget(parent); });
    pages.addPage(PageId::ConfigSet, [](const PageRegistry::Request &request) {
        auto *config = new PlanConfigWidget(request.parent);
        PageRegistry::Built built;
        built.widget = config;
        // Holds the bare pointer, so it may be called only while the widget lives.
        built.retranslate = [config] { config->translateLanguage(); };
        return built;
    });
}
