#include "PlanViewPages.h"

#include "ChannelBindDBInfo.h"
#include "PageRegistry.h"
#include "PlanConfigWidget.h"
#include "PlanViewDBInfo.h"

#include <QMetaType>

void PlanViewPages::registerWith(PageRegistry &pages)
{
    qRegisterMetaType<PlanViewDBInfo>("PlanViewDBInfo");
    qRegisterMetaType<ChannelBindDBInfo>("ChannelBindDBInfo");
    pages.addPage(PageId::ConfigSet, [](const PageRegistry::Request &request) {
        auto *config = new PlanConfigWidget(request.parent);
        PageRegistry::Built built;
        built.widget = config;
        built.retranslate = [config] { config->translateLanguage(); };
        return built;
    });
}
