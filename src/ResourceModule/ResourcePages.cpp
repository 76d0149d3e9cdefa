/*
 * Registers the builder for the resource page: it collects three embedded panels from the
 * registry, creates the page around them, and hands back the widget together with the contract
 * that drives it.
 */
#include "ResourcePages.h"

#include "PageRegistry.h"
#include "ResourceManege.h"
#include "ResourcePageContract.h"

void ResourcePages::registerWith(PageRegistry &pages)
{
    // The builder holds the registry by reference, so it may run only while that registry lives.
    pages.addPage(PageId::ResManage, [&pages](const PageRegistry::Request &request) {
        PageRegistry::Built built;
        ResourceManege::Panels panels;
        panels.verifyServerPage = pages.embeddedPanel(PageRegistry::FaceServerPanel);
        panels.compareTab = pages.embeddedPanel(PageRegistry::FaceComparePanel);
        panels.tvWallTab = pages.embeddedPanel(PageRegistry::TvWallConfigPanel);
        auto *resources = new ResourceManege(request.parent, panels);
        built.widget = resources;
        built.contract = std::make_unique<ResourcePageContract>(resources);
        return built;
    });
}
