/*
 * Gives the page registry a factory for the PTZ side panel and one shared pad settings object.
 */
#include "PtzPages.h"

#include "PageRegistry.h"
#include "PtzOperateWidget.h"
#include "PtzPadSettings.h"

#include <memory>

void PtzPages::registerWith(PageRegistry &pages)
{
    pages.setLiveSidePanel([](QWidget *parent) -> LiveSidePanel * { return new PtzOperateWidget(parent); });
    pages.setPtzPadSettings(std::make_shared<PtzPadSettings>());
}
