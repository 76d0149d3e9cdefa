/*
 * Registers the live view with a page registry as a set of callbacks. When a page's callback runs,
 * it builds the widget, announces it to LiveScreenManager under its monitor number and returns
 * widget, contract and retranslation together. The bridge is installed and removed by a separate
 * pair of service callbacks.
 */
#include "RealMonitorPages.h"

#include "CCommonLiveBridge.h"
#include "LiveBridge.h"
#include "LiveMetaTypes.h"
#include "LiveScreenManager.h"
#include "MonitorPageContract.h"
#include "PageRegistry.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"

#include <QCoreApplication>

namespace {

QString monitorTitle(int n)
{
    return QCoreApplication::translate("MainWindow", "Monitor %1").arg(n);
}

PageRegistry::Built buildMonitorPage(const PageRegistry::Request &request, const PageRegistry &pages)
{
    const int n = request.monitor;
    // The windows built with the page register under monitor n.
    LiveScreenManager::instance()->setCurrentMonitor(n, nullptr);
    RealMonitorWidget::Parts parts;
    parts.alarmBar = request.alarmBar;
    parts.ptzTab = pages.liveSidePanel();
    parts.tvWallPage = pages.liveTvWallPage();
    auto *monitor = new RealMonitorWidget(request.parent, parts);
    auto contract = std::make_unique<MonitorPageContract>(monitor);
    monitor->setMonitorIndex(n);
    // The earlier call passed null, which leaves the page slot alone; this one fills it, monitor 2
    // going to slot 1. The manager keeps a raw pointer, and moving the unique_ptr into built does
    // not change that address.
    LiveScreenManager::instance()->setCurrentMonitor(n, contract.get());
    monitor->setMonitorMode(n);
    monitor->setTitle(monitorTitle(n));
    monitor->splitScreen(4);
    monitor->setSelectedWnd(1);
    monitor->hideTitleBar();
    monitor->setClosed(true);
    monitor->watchWindow(request.window);

    PageRegistry::Built built;
    built.widget = monitor;
    built.contract = std::move(contract);
    built.retranslate = [monitor, n] { monitor->setTitle(monitorTitle(n)); };
    return built;
}

} // namespace

void RealMonitorPages::registerWith(PageRegistry &pages)
{
    LiveMetaTypes::registerAll();
    pages.setVideoPanel([](QWidget *parent) -> VideoPanel * { return new RealTimeMonitor(parent); });
    // setInstance takes no ownership, so the bridge belongs to owner as its QObject parent.
    pages.addServices([](QObject *owner) { LiveBridge::setInstance(new CCommonLiveBridge(owner)); },
                      [] { LiveBridge::setInstance(nullptr); });
    for (PageId::Page page : {PageId::Real1, PageId::Real2, PageId::Real3, PageId::Real4}) {
        // The callback holds pages by reference, so the registry must outlive it.
        pages.addPage(page, [&pages](const PageRegistry::Request &request) {
            return buildMonitorPage(request, pages);
        });
    }
}
