#include "PtzPages.h"

#include "PageRegistry.h"
#include "PtzOperateWidget.h"

void PtzPages::registerWith(PageRegistry &pages)
{
    pages.setLiveSidePanel([](QWidget *parent) -> LiveSidePanel * { return new PtzOperateWidget(parent); });
}
