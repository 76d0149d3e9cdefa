#ifndef PAGEREGISTRY_H
#define PAGEREGISTRY_H

#include "IDetachablePage.h"
#include "PageId.h"
#include "TvWallPanelPage.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class AppLifecycle;
class DecoderSceneFeed;
class EventChangeFeed;
class EventPlanLookup;
class LiveSidePanel;
class PlanAlarmPopup;
class PlanEditingState;
class PtzPadSettings;
class VideoPanel;
class ViewChanges;
class QObject;
class QWidget;

// The pages the page modules give the shell. Each page module adds its
// factories here from one registration function called at start-up; the
// shell builds every page through the registry and shows a placeholder for
// a page nobody registered.
class PageRegistry
{
public:
    using Page = PageId::Page;

    // What the shell hands a page factory.
    struct Request
    {
        Page page = PageId::Home;
        QWidget *parent = nullptr;
        int monitor = 0;  // 1 to 4 for the live monitor pages, else 0
        // The shell's alarm bar, for pages that show one; already connected.
        std::function<QWidget *(QWidget *parent)> alarmBar;
        // The main window, for pages that follow its keys and clicks.
        QWidget *window = nullptr;
    };
    struct Built
    {
        QWidget *widget = nullptr;
        // Null when the widget carries the contract itself.
        std::unique_ptr<IDetachablePage> contract;
        // Sets the page's texts again after a language change.
        std::function<void()> retranslate;
    };
    using PageFactory = std::function<Built(const Request &)>;
    using SidePanelFactory = std::function<LiveSidePanel *(QWidget *parent)>;
    using VideoPanelFactory = std::function<VideoPanel *(QWidget *parent)>;
    // Parts of one module's page that a later module builds.
    enum EmbeddedPanel { FaceServerPanel, FaceComparePanel, TvWallConfigPanel, EmbeddedPanelCount };
    using PanelFactory = std::function<QWidget *(QWidget *parent)>;
    using TvWallPageFactory = TvWallPanelPage::Factory;
    using DeviceDialog = std::function<void(int deviceId, QWidget *parent)>;
    using PlanAlarmPopupFactory = std::function<PlanAlarmPopup *()>;
    // Services a module's pages rely on while a user is logged in: started
    // before the first page is built, stopped after the last one went.
    using ServiceStart = std::function<void(QObject *owner)>;
    using ServiceStop = std::function<void()>;

    PageRegistry();
    ~PageRegistry();
    PageRegistry(const PageRegistry &) = delete;
    PageRegistry &operator=(const PageRegistry &) = delete;

    // The program's registry, filled once at start-up.
    static PageRegistry &instance();

    void addPage(Page page, PageFactory factory);
    bool hasPage(Page page) const;
    // An empty result when no factory is registered for the page.
    Built build(const Request &request) const;

    // The panel shown beside each live monitor page's video panel.
    void setLiveSidePanel(SidePanelFactory factory) { m_sidePanel = std::move(factory); }
    const SidePanelFactory &liveSidePanel() const { return m_sidePanel; }
    // The live view's video panel, for the pages that embed one (playback,
    // the view editor, the alarm pop-up); registered with the live pages.
    void setVideoPanel(VideoPanelFactory factory) { m_videoPanel = std::move(factory); }
    const VideoPanelFactory &videoPanel() const { return m_videoPanel; }
    // The face-server page of the device tab, the "TV Wall" and "Compare
    // Manage" tabs of the resource window; empty until their modules register
    // them, and the resource window then says the feature is missing.
    void setEmbeddedPanel(EmbeddedPanel panel, PanelFactory factory);
    PanelFactory embeddedPanel(EmbeddedPanel panel) const;
    // The TV-wall page the first live monitor's video panel shows.
    void setLiveTvWallPage(TvWallPageFactory factory) { m_tvWallPage = std::move(factory); }
    const TvWallPageFactory &liveTvWallPage() const { return m_tvWallPage; }

    // The event plans as the later pages read them; null until registered.
    void setEventPlanLookup(std::shared_ptr<const EventPlanLookup> lookup) { m_planLookup = std::move(lookup); }
    const EventPlanLookup *eventPlanLookup() const { return m_planLookup.get(); }
    // The pop-up a fired plan shows its linked channels in; empty until the
    // event centre registers it.
    void setPlanAlarmPopup(PlanAlarmPopupFactory factory) { m_planPopup = std::move(factory); }
    const PlanAlarmPopupFactory &planAlarmPopup() const { return m_planPopup; }
    // What tells the decoder-scene pages that alarm pushes moved windows;
    // null until the event plans register it.
    void setDecoderSceneFeed(std::shared_ptr<DecoderSceneFeed> feed) { m_sceneFeed = std::move(feed); }
    DecoderSceneFeed *decoderSceneFeed() const { return m_sceneFeed.get(); }
    // What tells the pages that a stored alarm changed; null until the
    // event centre registers it.
    void setEventChangeFeed(std::shared_ptr<EventChangeFeed> feed) { m_changeFeed = std::move(feed); }
    EventChangeFeed *eventChangeFeed() const { return m_changeFeed.get(); }

    // Whether a plan is open for editing; null until registered.
    void setPlanEditing(std::shared_ptr<const PlanEditingState> state) { m_planEditing = std::move(state); }
    const PlanEditingState *planEditing() const { return m_planEditing.get(); }

    // The view-change announcements; never null, and kept by clear() so
    // that the pages' connections outlive a test's re-registration.
    ViewChanges *viewChanges();
    // The PTZ pad's speed and positioning as the live view reads them; null
    // until the PTZ pages register them.
    void setPtzPadSettings(std::shared_ptr<PtzPadSettings> settings) { m_ptzPad = std::move(settings); }
    PtzPadSettings *ptzPadSettings() const { return m_ptzPad.get(); }

    // The configuration dialog of a master decoder; unset, it is refused.
    void setDecoderConfigDialog(DeviceDialog dialog) { m_decoderConfig = std::move(dialog); }
    const DeviceDialog &decoderConfigDialog() const { return m_decoderConfig; }

    void addServices(ServiceStart start, ServiceStop stop);
    void startServices(QObject *owner) const;
    // In the reverse order of their start.
    void stopServices() const;

    // The program's start and end, raised by the shell; lives as long as
    // the registry, through clear().
    AppLifecycle &lifecycle() const { return *m_lifecycle; }

    // Forgets every registration (tests that register their own pages).
    void clear();

private:
    PageFactory m_factories[PageId::PageCount];
    SidePanelFactory m_sidePanel;
    VideoPanelFactory m_videoPanel;
    PanelFactory m_panels[EmbeddedPanelCount];
    TvWallPageFactory m_tvWallPage;
    DeviceDialog m_decoderConfig;
    std::shared_ptr<const EventPlanLookup> m_planLookup;
    std::shared_ptr<const PlanEditingState> m_planEditing;
    std::unique_ptr<ViewChanges> m_viewChanges;
    std::shared_ptr<PtzPadSettings> m_ptzPad;
    PlanAlarmPopupFactory m_planPopup;
    std::shared_ptr<DecoderSceneFeed> m_sceneFeed;
    std::shared_ptr<EventChangeFeed> m_changeFeed;
    std::vector<std::pair<ServiceStart, ServiceStop>> m_services;
    std::unique_ptr<AppLifecycle> m_lifecycle;
};

#endif
