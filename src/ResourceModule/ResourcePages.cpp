#include "ResourcePages.h"

#include "PageRegistry.h"
#include "ResourceManege.h"
#include "ResourcePageContract.h"

void ResourcePages::registerWith(PageRegistry &pages)
{
    pages.addPage(PageId::ResManage, [](const PageRegistry::Request &request) {
        PageRegistry::Built built;
        auto *resources = new ResourceManege(request.parent);
        built.widget = resources;
        built.contract = std::make_unique<ResourcePageContract>(resources);
        return built;
    });
}
