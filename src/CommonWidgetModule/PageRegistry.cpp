/*
 * Keeps the factories, shared objects and service pairs that modules register, and hands them out
 * on request. Page and panel factories sit in arrays indexed by their enum, so each access checks
 * the range first. Registering again replaces the earlier factory, whereas services add up in a
 * list that is started forwards and stopped backwards.
 */
#include "PageRegistry.h"

#include "AppLifecycle.h"
#include "DecoderSceneFeed.h"
#include "EventChangeFeed.h"
#include "EventPlanLookup.h"
#include "PlanEditingState.h"
#include "PtzPadSettings.h"
#include "ViewChanges.h"

PageRegistry::PageRegistry() : m_lifecycle(std::make_unique<AppLifecycle>()) {}

PageRegistry::~PageRegistry() = default;

PageRegistry &PageRegistry::instance()
{
    static PageRegistry registry;
    return registry;
}

void PageRegistry::addPage(Page page, PageFactory factory)
{
    if (page >= 0 && page < PageId::PageCount)
        m_factories[page] = std::move(factory);
}

bool PageRegistry::hasPage(Page page) const
{
    // An empty function counts as no page, so build() never calls one.
    return page >= 0 && page < PageId::PageCount && m_factories[page];
}

PageRegistry::Built PageRegistry::build(const Request &request) const
{
    if (!hasPage(request.page))
        return Built();
    return m_factories[request.page](request);
}

void PageRegistry::setEmbeddedPanel(EmbeddedPanel panel, PanelFactory factory)
{
    if (panel >= 0 && panel < EmbeddedPanelCount)
        m_panels[panel] = std::move(factory);
}

PageRegistry::PanelFactory PageRegistry::embeddedPanel(EmbeddedPanel panel) const
{
    return panel >= 0 && panel < EmbeddedPanelCount ? m_panels[panel] : PanelFactory();
}

ViewChanges *PageRegistry::viewChanges()
{
    // Created on first use, then the same object is returned for the registry's whole life.
    if (!m_viewChanges)
        m_viewChanges = std::make_unique<ViewChanges>();
    return m_viewChanges.get();
}

void PageRegistry::addServices(ServiceStart start, ServiceStop stop)
{
    m_services.emplace_back(std::move(start), std::move(stop));
}

void PageRegistry::startServices(QObject *owner) const
{
    for (const auto &s : m_services) {
        if (s.first)
            s.first(owner);
    }
}

void PageRegistry::stopServices() const
{
    // A later service may rely on an earlier one: started as A, B, they stop as B, A. Either half
    // of a pair may be empty.
    for (auto it = m_services.rbegin(); it != m_services.rend(); ++it) {
        if (it->second)
            it->second();
    }
}

void PageRegistry::clear()
{
    for (PageFactory &f : m_factories)
        f = nullptr;
    m_sidePanel = nullptr;
    m_videoPanel = nullptr;
    for (PanelFactory &p : m_panels)
        p = nullptr;
    m_tvWallPage = nullptr;
    m_decoderConfig = nullptr;
    m_planLookup.reset();
    m_planEditing.reset();
    m_ptzPad.reset();
    m_planPopup = nullptr;
    m_sceneFeed.reset();
    m_changeFeed.reset();
    // The stop functions are dropped here without being called, so stopServices() has to run
    // before clear() if services are running.
    m_services.clear();
}
