/*
 * Forms the main window and steers its start, page wiring, logout and exit. showMainWidget
 * prepares paths and services, builds the pages behind a splash screen and then connects them; the
 * order matters, because pages rely on the services and the connections need finished pages.
 * makePage asks PageRegistry for a page and records its widget and contract, PageSwitcher then
 * opens and places pages, and MonitorPageRules gets the requests about views on the four monitor
 * pages. The destructor takes down pages first, then the adapters, then the process-wide services.
 */
#include "MainWindow.h"

#include "AlarmStatisticsSource.h"

#include "AlarmLevelSource.h"
#include "AlarmSubscribeManage.h"
#include "AppLifecycle.h"
#include "CDevManager.h"
#include "ClearLogs.h"
#include "DataFolder.h"
#include "GlobalDataCenter.h"
#include "HomeWidget.h"
#include "IMonitorPage.h"
#include "ISetupPage.h"
#include "LanguageManage.h"
#include "LoginAuthenticator.h"
#include "LoginConfig.h"
#include "MessageCenter.h"
#include "MonitorPageRules.h"
#include "MonitorViews.h"
#include "NvdDataManager.h"
#include "PageSwitcher.h"
#include "PlaceholderPage.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"
#include "PresetCache.h"
#include "RememberToken.h"
#include "ResourceManege.h"
#include "ShellBridge.h"
#include "SingleInstance.h"
#include "SqlCompareDatabase.h"
#include "SqlEMapDatabase.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "SqlPresetDatabase.h"
#include "SqlVerifyServDatabase.h"
#include "SqlVisitorDatabase.h"
#include "SubStationLookup.h"
#include "SystemManagePages.h"
#include "Theme.h"
#include "TitleWidget.h"
#include "TvWallManage.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"
#include "ZSplashscreen.h"
#include "lockscreen.h"

#include "BottomWidget.h"
#include "DeviceDirectorySource.h"
#include "EventCentrePage.h"
#include "EventHandlingPage.h"
#include "EventPlanManage.h"
#include "IPlanViewPanel.h"
#include "PageRegistry.h"
#include "PlanAlarmPopup.h"
#include "TreeSources.h"
#include "ViewChanges.h"
#include "ViewSource.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {
// The two mime formats dragEnterEvent accepts; dropEvent tells channels from views by them.
const char *const kDragText = "Drag-text";
const char *const kPlanViewText = "PlanView-text";

// A window larger than the available area of the screen under the mouse (the
// one it is centred on) is made as large as that area, never below its
// minimum: its title buttons stand at its right-hand edge.
void keepToScreen(QWidget *window)
{
    // screenAt gives null when the position lies on no screen, so the primary screen stands in.
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize area = screen->availableGeometry().size();
    // A 1220x768 window on a 1024x728 area becomes 1024x728 with the constructor's minimum of
    // 352x288. With a minimum of 1024x768 it becomes 1024x768, as the minimum is applied last.
    if (window->width() > area.width() || window->height() > area.height())
        window->resize(window->size().boundedTo(area).expandedTo(window->minimumSize()));
}
} // namespace

// Every page slot exists from the start and holds null, so lookups by page number are valid before
// any page is built. m_monitors is made here as well, which is why the view slots use it
// unchecked, while m_pages stays null until buildPages.
MainWindow::MainWindow(QWidget *parent) : DropShadowWidget(parent), m_pageWidgets(PageStateModel::PageCount, nullptr)
{
    setObjectName(QStringLiteral("MainWindow"));
    setAcceptDrops(true);
    // The alarm filter is in place before the bridge can deliver an alarm.
    ShellBridge::setAlarmFilter(AlarmSubscribeManage::instance());
    // The services every page relies on exist before any page.
    ShellBridge::start();
    GlobalDataCenter::instance();
    // The sub-stations are loaded before login; the pages of earlier
    // modules read them through the lookup.
    SubStationLookup::install(SystemManagePages::subStations());
    setMinimumSize(352, 288);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/logo/logo_icon")));
    resize(1024, 768);
    // The window filters its own events, which is how eventFilter gets to see its key presses and
    // state changes.
    installEventFilter(this);
    m_monitors = new MonitorPageRules(&m_viewHost);
}

MainWindow::~MainWindow()
{
    // Pages go first: their destructors still call the services below, which
    // must neither be gone nor be created again by that call.
    destroyPages();
    // The requests handed to the monitor pages call m_monitors, so it may go only after the pages
    // are gone.
    delete m_monitors;
    m_monitors = nullptr;
    stopServices();
    shutdownServices();
    // The live-screen manager keeps the monitor contracts; they outlive the
    // bridge whose notices reach them, and see their pages gone.
    m_contracts.clear();
}

// Deletes the switcher before the title bar, stack and pages it was given. Then the window's
// direct child widgets go, each taking its own children along, and every pointer to them is
// cleared. From here on the show slots do nothing, because m_pages is null.
void MainWindow::destroyPages()
{
    delete m_pages;
    m_pages = nullptr;
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        delete child;
    m_title = nullptr;
    m_stack = nullptr;
    m_home = nullptr;
    m_eventCentre = nullptr;
    m_eventCentreWidget = nullptr;
    m_pageWidgets.fill(nullptr);
    // MonitorViews would otherwise keep pointing at panels that have just been deleted.
    for (int n = 1; n <= 4; ++n)
        MonitorViews::setPanel(n, nullptr);
    // This map holds plain pointers keyed by deleted widgets. The contracts themselves belong to
    // m_contracts, which the destructor empties as its last step.
    m_contractOf.clear();
}

void MainWindow::startServices()
{
    // After the login: the directory logs its devices in, and the trees and
    // the live view find their sources before the first page is built.
    ShellBridge::start();
    // CDevManager reaches the other modules through these function links; the rest of them are set
    // in startAlarmLinkage.
    CDevManager::instance()->links().removeSubStationChannels = &SystemManagePages::removeDeviceChannels;
    Theme::instance()->setMainWindow(this);
    // One object is handed to both registrations below, and stopServices deletes it. The check
    // keeps an existing one in use.
    if (!m_serviceAdapters)
        m_serviceAdapters = new QObject;
    TreeSources::installDefaults(m_serviceAdapters);
    PageRegistry::instance().startServices(m_serviceAdapters);
    startAlarmLinkage();
    // After a configuration import the home page's chart stays as it was.
    AlarmStatisticsSource::setImportFlag([] {
        // Asks only for an existing message centre, so the chart's question never creates one;
        // without it the answer is false.
        MessageCenter *alarms = MessageCenter::existingInstance();
        return alarms && alarms->isConfigImported();
    });
    // Alarm pictures and videos may be removed only inside the folders the
    // back end stores alarm media in (CCommon hands it these two).
    const QString store = GlobalDataCenter::instance()->getStorePath();
    // With an empty store path both names would become folders relative to the working directory,
    // so no media folders are set then.
    if (!store.isEmpty())
        SqlEventDatabase::instance()->setMediaFolders(
            {QDir(store).filePath(QStringLiteral("alarmpic")), QDir(store).filePath(QStringLiteral("alarmvideo"))});
    // Device removals cut short by the last exit go on where they stopped.
    CDevManager::instance()->resumeAlarmRemovals();

    // Map pictures are copied into the data folder, readable by the owner only.
    const QString dataFolder = DataFolder::path().isEmpty() ? QDir::currentPath() : DataFolder::path();
    const QString mapPictures = dataFolder + QStringLiteral("/mapimg");
    // The permissions are set only when the folder is made here; one that already exists keeps its
    // own. The execute right is what lets the owner enter a folder.
    if (!QFileInfo(mapPictures).isDir() && QDir().mkpath(mapPictures))
        QFile::setPermissions(mapPictures, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SqlEMapDatabase::instance()->setPictureFolder(mapPictures);
}

// Connects the alarm plans with the parts that need them through plain callbacks. shutdownServices
// withdraws the lookup and the TV wall links before it destroys the plan manager, so a new link
// made here needs its counterpart there.
void MainWindow::startAlarmLinkage()
{
    // Creates the plan manager if there is none yet. The callbacks below ask for the existing one
    // instead, so a late call cannot bring it back during shutdown.
    EventPlanManage *plans = EventPlanManage::instance();
    // An alarm pop-up never hides under the main window.
    if (PlanAlarmPopup *popup = plans->popup())
        popup->keepAbove(this);
    AlarmLevelSource::setLookup([](int alarmType, int deviceId, int channel) {
        EventPlanManage *store = EventPlanManage::existingInstance();
        // -1 tells the caller that there is no plan manager to ask.
        return store ? store->getAlarmLevel(alarmType, deviceId, channel) : -1;
    });
    DeviceDirectoryLinks &links = CDevManager::instance()->links();
    // CDevManager outlives the plan manager during shutdown, so this link has to cope with a
    // missing one.
    links.removeEventPlans = [](int deviceId, int videoInputs) {
        if (EventPlanManage *store = EventPlanManage::existingInstance())
            store->removeDevice(deviceId, videoInputs);
    };
    // This link may use instance(), since CDevManager is deleted before the subscriptions in
    // shutdownServices.
    links.removeSubscriptions = [](int deviceId) { AlarmSubscribeManage::instance()->removeDevice(deviceId); };
    links.deleteGroupSubscriptions = [](int groupId) {
        AlarmSubscribeManage::instance()->deleteSubscription(groupId, 0, 0, 0);
    };
    TvWallPushLinks::install(plans);
}

// Expects the pages to be gone already, as they use the adapters removed here.
void MainWindow::stopServices()
{
    // The adapters the pages used go with them.
    PageRegistry::instance().stopServices();
    // Both sources are reset before m_serviceAdapters is deleted, so that neither is left pointing
    // at something that goes with it.
    DeviceDirectorySource::setInstance(nullptr);
    ViewSource::setInstance(nullptr);
    delete m_serviceAdapters;
    m_serviceAdapters = nullptr;
    // Withdraws only this window's own registration and leaves another window's in place.
    if (Theme::instance()->mainWindow() == this)
        Theme::instance()->setMainWindow(nullptr);
}

void MainWindow::shutdownServices()
{
    // Fixed order; each step deletes one process-wide service and skips one
    // that does not exist. CCommon goes last: it stops and unloads the back end.
    // A device removal under way stops after its batch; the next start goes on.
    SqlEventDatabase::release();
    // The links, and the lookup after them, are taken back before the plan manager they refer to
    // is destroyed.
    TvWallPushLinks::install(nullptr);
    AlarmLevelSource::setLookup(nullptr);
    EventPlanManage::destroyInstance();
    // Runs while the back end still works, because the devices log out here, and while the
    // subscriptions still exist, because a device link uses them.
    CDevManager::deleteInstance();
    // The devices' logouts have left; from here no answer arrives while the
    // remaining services go.
    ShellBridge::stopBackEnd();
    // The bridge must let go of the filter before the next line deletes it. Deleting is harmless
    // if no filter exists, as deleting null does nothing.
    ShellBridge::setAlarmFilter(nullptr);
    delete AlarmSubscribeManage::existingInstance();
    SqlLogDatabase::release();
    SqlEMapDatabase::release();
    SqlVisitorDatabase::release();
    SqlCompareDatabase::release();
    SqlVerifyServDatabase::release();
    MessageCenter::deleteInstance();
    GlobalDataCenter::deleteInstance();
    TvWallManage::destroyInstance();
    LanguageManage::deleteInstance();
    NvdDataManager::destroyInstance();
    ClearLogs::destroyInstance();
    ShellBridge::deleteBridge();
}

// Gives null for a page that is not built yet or already destroyed, and also for a number outside
// the table.
QWidget *MainWindow::page(Page page) const
{
    return m_pageWidgets.value(page);
}

void MainWindow::translateLanguage()
{
    setWindowTitle(tr("Video surveillance client"));
}

// Creates the databases and the message centre, then settles the four storage folders. A path
// missing from "config.ini" gets its default under the working directory: with /data as that
// directory, the capture folder becomes /data/capture. The file name is relative, so the working
// directory must be set before this call.
void MainWindow::initFilePaths()
{
    SqlEventDatabase::instance();
    SqlLogDatabase::instance();
    SqlVisitorDatabase::instance();
    SqlCompareDatabase::instance();
    MessageCenter::instance()->start();
    GlobalDataCenter::instance();

    // The data folder stands where the program's own folder stood: it is the
    // one the client may write to.
    const QString base = QDir::currentPath();
    QSettings settings(QStringLiteral("config.ini"), QSettings::IniFormat);
    const struct { const char *key; const char *folder; } paths[] = {
        {"FilePath/capturefile", "/capture"},
        {"FilePath/videofile", "/video"},
        {"FilePath/downfile", "/download"},
        {"FilePath/configfile", "/config"},
    };
    for (const auto &p : paths) {
        QString value = settings.value(QLatin1String(p.key)).toString();
        if (value.isEmpty())
            value = base + QLatin1String(p.folder);
        if (!QDir(value).exists())
            QDir().mkdir(value);
        // Written back even when unchanged, so a default, once chosen, stands in the file for
        // other readers.
        settings.setValue(QLatin1String(p.key), value);
    }
    settings.sync();
    emit signalTranslateLanguage();
}

// Builds one page and enters it in m_pageWidgets. If the registry has nothing for it, a
// placeholder takes the slot, so the result is never null and the switcher and stack always get a
// widget. A contract delivered with the page is owned by m_contracts and found again through
// m_contractOf.
QWidget *MainWindow::makePage(Page page, const QString &title, int monitor)
{
    PageRegistry::Request request;
    request.page = page;
    request.parent = this;
    request.monitor = monitor;
    request.window = this;
    // The bar a page built while it was made (a page may keep the factory).
    auto bar = std::make_shared<QPointer<BottomWidget>>();
    // The lambda shares ownership of the bar pointer, so it stays valid even if the page calls the
    // factory after makePage has returned. The inner QPointer turns null when the bar is deleted.
    request.alarmBar = [this, bar](QWidget *parent) -> QWidget * {
        auto *made = static_cast<BottomWidget *>(makeAlarmBar(parent));
        *bar = made;
        return made;
    };
    PageRegistry::Built built = PageRegistry::instance().build(request);
    // May run before the null check below, since a dynamic_cast of null gives null. The bar passed
    // on is null if the page did not ask for one while being built.
    if (auto *centre = dynamic_cast<EventCentrePage *>(built.widget))
        connectEventCentre(built.widget, centre, bar->data());
    if (!built.widget) {
        auto *placeholder = new PlaceholderPage(title, this);
        connect(this, &MainWindow::signalTranslateLanguage, placeholder, &PlaceholderPage::translateLanguage);
        built.widget = placeholder;
    }
    QWidget *widget = built.widget;
    // Not every page enters the stack at once. Without this, the others would appear on top of the
    // window as soon as it is shown.
    widget->hide();
    widget->setGeometry(0, 0, 1220, 670);
    // Lets eventFilter stop Escape and Enter on the page too.
    widget->installEventFilter(this);
    if (built.retranslate)
        connect(this, &MainWindow::signalTranslateLanguage, widget, built.retranslate);
    if (built.contract) {
        // The plain pointer has to be stored before the move, which leaves built.contract empty.
        m_contractOf.insert(widget, built.contract.get());
        m_contracts.push_back(std::move(built.contract));
    }
    if (auto *resources = qobject_cast<ResourceManege *>(widget)) {
        // The TV Wall tab shows every decoder's outputs: ask them afresh.
        connect(resources, &ResourceManege::tvWallTabSelected, this,
                [] { NvdDataManager::instance()->requestDecoderInfo(0); });
    }
    m_pageWidgets[page] = widget;
    return widget;
}

// Links the event centre to the window and its alarm bar. The connections use the page's widget as
// context and so end with it, which matters because the lambdas hold a plain pointer to the same
// object.
void MainWindow::connectEventCentre(QWidget *widget, EventCentrePage *centre, BottomWidget *bar)
{
    // The handler takes a changeable reference while the page hands out a constant event, hence
    // the copy.
    centre->connectShell(
        [this](const EventDBInfo &event, bool showPop) {
            EventDBInfo copy = event;
            onSlotGotoHandleEvent(copy, showPop);
        },
        [bar = QPointer<BottomWidget>(bar)](bool paused) {
            if (bar)
                bar->setPauseLook(paused);
        });
    if (bar) {
        // The event centre's bar pauses its cards instead of offering the pop-up link.
        bar->setCheckBoxPanelHidden(true);
        connect(bar, &BottomWidget::onClickedPauseRefresh, widget, [centre] { centre->onSlotPauseCardAlarm(); });
    }
    connect(this, &MainWindow::winFullStatusNow, widget, [centre](bool full) { centre->onWindowFullStatus(full); });
    // Queued, so the page reacts only after the current event, and the layout work done in it, is
    // over.
    connect(this, &MainWindow::signalWindowResized, widget, [centre] { centre->onWindowResized(); },
            Qt::QueuedConnection);
    m_eventCentre = centre;
    m_eventCentreWidget = widget;
}

// The five buttons lead to the same slots as those on the home page, which open the event centre
// at levels 0 to 4.
QWidget *MainWindow::makeAlarmBar(QWidget *parent)
{
    auto *bar = new BottomWidget(parent);
    connect(bar, &BottomWidget::onClickedTotal, this, &MainWindow::onSlotClickedTotal);
    connect(bar, &BottomWidget::onClickedAlarm, this, &MainWindow::onSlotClickedAlarm);
    connect(bar, &BottomWidget::onClickedImportant, this, &MainWindow::onSlotClickedImportant);
    connect(bar, &BottomWidget::onClickedNormal, this, &MainWindow::onSlotClickedNormal);
    connect(bar, &BottomWidget::onClickedNotice, this, &MainWindow::onSlotClickedNotice);
    return bar;
}

// A page that implements the interface itself comes first; otherwise the contract the registry
// delivered with it is used. Gives null for a placeholder, a page with neither, or null.
IDetachablePage *MainWindow::pageContract(QWidget *page) const
{
    if (auto *own = dynamic_cast<IDetachablePage *>(page))
        return own;
    return m_contractOf.value(page);
}

// The same search for the monitor interface. A delivered contract of another kind fails the cast
// and gives null.
IMonitorPage *MainWindow::monitorContract(QWidget *page) const
{
    if (auto *own = dynamic_cast<IMonitorPage *>(page))
        return own;
    return dynamic_cast<IMonitorPage *>(m_contractOf.value(page));
}

QWidget *MainWindow::makeMonitorPage(int n)
{
    QWidget *monitor = makePage(PageStateModel::monitorPage(n), tr("Monitor %1").arg(n), n);
    // The panel is taken from the delivered contract only, so a placeholder registers nothing.
    if (auto *panel = dynamic_cast<IPlanViewPanel *>(m_contractOf.value(monitor)))
        MonitorViews::setPanel(n, panel);
    return monitor;
}

// Creates every page in the GUI thread and reports progress on the way. The tables and caches come
// first, as pages may read them; the title bar, stack and home page come last, and then the
// switcher, which needs them all. A null splash only leaves out the progress display.
void MainWindow::buildPages(ZSplashscreen *splash)
{
    auto step = [splash](const QString &text, int progress) {
        if (splash) {
            splash->showMessage(text, Qt::AlignBottom | Qt::AlignLeft, Qt::white);
            splash->setProgress(progress);
        }
        // Building blocks the event loop, so pending events are handled here or the splash would
        // not repaint. Other events get through as well, at a time when m_pages may still be null.
        QCoreApplication::processEvents();
    };

    step(tr("Loading Database..."), 0);
    ClearLogs::instance()->clearExpiredLogs();
    {
        // The tables have to exist before the two caches are loaded below. If a database does not
        // open, its step is skipped and the start goes on.
        PlanViewDatabase views;
        if (views.open()) {
            views.createTables();
            views.close();
        }
        SqlPresetDatabase presets;
        if (presets.open()) {
            presets.createTables();
            presets.close();
        }
    }
    ShellBridge::startNoticeTimer();
    PlanViewCache::instance()->load();
    PresetCache::instance()->load();

    step(tr("Create RealMonitorWidget"), 0);
    // The value shown once monitor 1, 2, 3 or 4 is finished; the event centre step continues from
    // 20.
    const int monitorProgress[4] = {5, 10, 15, 20};
    for (int n = 1; n <= 4; ++n) {
        makeMonitorPage(n);
        step(tr("Create RealMonitorWidget"), monitorProgress[n - 1]);
    }

    step(tr("Create EventCenter"), 20);
    makePage(PageStateModel::VistorSys, tr("Vistor"));
    makePage(PageStateModel::Profile, tr("Profile"));
    makePage(PageStateModel::EventCenter, tr("Event Center"));
    step(tr("Create EventCenter"), 30);

    step(tr("Create VerifySystem"), 30);
    makePage(PageStateModel::VerifySystem, tr("Face Search"));
    makePage(PageStateModel::VerifyRealtime, tr("Face Match"));
    step(tr("Create VerifySystem"), 35);

    step(tr("Create QueryRecordWidget"), 35);
    makePage(PageStateModel::PlayBack, tr("Playback"));
    step(tr("Create QueryRecordWidget"), 40);
    makePage(PageStateModel::SlaveManage, tr("Sub-station"));
    step(tr("Create QueryRecordWidget"), 50);

    step(tr("Create EventDealwithMainWidget"), 50);
    makePage(PageStateModel::EventPro, tr("Event Handle"));
    makePage(PageStateModel::ConfigSet, tr("Plan Config"));
    step(tr("Create EventDealwithMainWidget"), 60);

    step(tr("Create ResourceManege"), 60);
    makePage(PageStateModel::ResManage, tr("Resource"));
    step(tr("Create ResourceManege"), 70);

    step(tr("Create EMap"), 70);
    makePage(PageStateModel::Emap, tr("Emap"));
    step(tr("Create EMap"), 80);

    step(tr("Create UserManagerTabWidget"), 80);
    makePage(PageStateModel::UserManage, tr("User Config"));
    makePage(PageStateModel::BasicManage, tr("Basic Config"));
    makePage(PageStateModel::VersionManage, tr("Version"));
    step(tr("Create UserManagerTabWidget"), 90);

    step(tr("Show main window"), 90);
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new TitleWidget(this);
    connect(this, &MainWindow::signalTranslateLanguage, m_title, &TitleWidget::translateLanguage, Qt::QueuedConnection);
    m_stack = new QStackedWidget(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_home = new HomeWidget(this);
    // The home page does not come from makePage, so it is entered in the table by hand, before the
    // loop below passes the table to the switcher.
    m_pageWidgets[PageStateModel::Home] = m_home;
    step(tr("Show main window"), 95);

    m_pages = new PageSwitcher(this, m_title, m_stack, this);
    // Every slot is handed over, with a null contract where the page has none.
    for (int p = 0; p < PageStateModel::PageCount; ++p) {
        QWidget *w = m_pageWidgets.at(p);
        m_pages->setPage(Page(p), w, pageContract(w));
    }
    // The stack's order; the visitor, person-library and face-match pages join when first opened.
    const Page order[] = {PageStateModel::Home,      PageStateModel::VerifySystem, PageStateModel::Real1,
                          PageStateModel::Real2,     PageStateModel::Real3,        PageStateModel::Real4,
                          PageStateModel::PlayBack,  PageStateModel::EventCenter,  PageStateModel::EventPro,
                          PageStateModel::ConfigSet, PageStateModel::ResManage,    PageStateModel::Emap,
                          PageStateModel::UserManage, PageStateModel::BasicManage, PageStateModel::VersionManage,
                          PageStateModel::SlaveManage};
    for (Page p : order) {
        // The map page is put into the stack directly; the other pages of the list go through the
        // switcher.
        if (p == PageStateModel::Emap) {
            m_stack->addWidget(m_pageWidgets.at(p));
            continue;
        }
        m_pages->placeInStack(p);
    }
    layout->addWidget(m_title);
    layout->addWidget(m_stack);
    m_title->selectHomeTab();
    m_stack->setCurrentWidget(m_home);
    step(tr("Show main window"), 99);
    setLayout(layout);

    // makePage has already installed the filter on the other pages; these three were made without
    // it.
    for (QObject *o : std::initializer_list<QObject *>{m_title, m_stack, m_home})
        o->installEventFilter(this);
}

// The first call does the whole start, and later calls only show the window again. It is meant to
// run after the login, since startServices logs the devices in.
void MainWindow::showMainWidget()
{
    if (m_built) {
        show();
        return;
    }
    // Set before the work begins: buildPages handles events, and a second call arriving that way
    // must not build everything twice.
    m_built = true;
    initFilePaths();
    startServices();

    GlobalDataCenter *data = GlobalDataCenter::instance();
    const int layoutRule = data->getSysLayout();
    // Rule 0 takes the size from "config.ini", where a value that is not positive falls back:
    // width 0 and height 900 give 1024x900. Rules 1 and 2 use 1220x768. With any other rule the
    // constructor's 1024x768 stays.
    if (layoutRule == 0) {
        QSettings settings(QStringLiteral("config.ini"), QSettings::IniFormat);
        const int w = settings.value(QStringLiteral("system/width"), 1024).toInt();
        const int h = settings.value(QStringLiteral("system/height"), 768).toInt();
        const QSize size(w > 0 ? w : 1024, h > 0 ? h : 768);
        // Making it the minimum too means that keepToScreen cannot shrink the window below the
        // configured size.
        setMinimumSize(size);
        resize(size);
    } else if (layoutRule == 1 || layoutRule == 2) {
        resize(1220, 768);
    }
    keepToScreen(this);

    ZSplashscreen splash(data->getSysLang() == 1 ? Theme::instance()->progressMainZhCN()
                                                 : Theme::instance()->progressMainEn());
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setPointSize(13);
    splash.setFont(font);
    splash.show();
    buildPages(&splash);
    // Must follow buildPages, because it uses the title bar, the home page and the switcher
    // without checking them.
    initConnections();
    splash.close();

    // Comes after the last resize, as the centre depends on the final size.
    WidgetTools::MoveToScreenCentre(this);
    show();
    // AppLifecycle is connected to this signal in initConnections, so an earlier emit would not
    // reach it.
    emit signalAppInitFinished();
}

// Called once per window, after the pages are built; a second call would double the connections
// and so the reactions to a click. It joins the title bar, switcher, home page, monitor pages and
// the data sources to this window's slots.
void MainWindow::initConnections()
{
    AppLifecycle *lifecycle = &PageRegistry::instance().lifecycle();
    connect(this, &MainWindow::signalExitApp, lifecycle, &AppLifecycle::exiting);
    connect(this, &MainWindow::signalAppInitFinished, lifecycle, &AppLifecycle::initFinished);
    // Hands the setup page its requests; a placeholder in that slot is passed over.
    connectSetupPage();

    connect(m_title, &TitleWidget::logout, this, &MainWindow::logout);
    connect(m_title, &TitleWidget::help, this, &MainWindow::help);
    connect(m_title, &TitleWidget::lockScreen, this, &MainWindow::lockScreen);
    connect(m_title, &TitleWidget::showMinWindow, this, &QWidget::showMinimized);
    connect(m_title, &TitleWidget::showFullScreenWindow, this, &MainWindow::maximizeWindow);
    connect(m_title, &TitleWidget::showNormalWindow, this, &MainWindow::normalizeWindow);
    connect(m_title, &TitleWidget::closeWidget, this, &MainWindow::closeApp);

    m_pages->connectTitle();
    // m_eventCentre is set only if the registry built a real event centre. The page's widget is
    // the context, so the connection ends when the page is deleted.
    if (m_eventCentre) {
        EventCentrePage *centre = m_eventCentre;
        connect(m_pages, &PageSwitcher::eventLevelRequested, m_eventCentreWidget,
                [centre](int level) { centre->showLevelTab(level); });
    }
    connect(m_pages, &PageSwitcher::fullStatusNow, this, &MainWindow::winFullStatusNow);
    connect(m_pages, &PageSwitcher::monitorShown, this, [this](int n) {
        // Looked up at each signal rather than stored, and a monitor page without a contract is
        // simply not told.
        if (auto *contract = pageContract(m_pageWidgets.at(PageStateModel::monitorPage(n))))
            contract->pageShown();
    });
    connect(m_pages, &PageSwitcher::monitorClosed, this, [this](int n) { m_monitors->pageClosed(n); });

    connect(m_home, &HomeWidget::showRealMonitorDlg, this, &MainWindow::showReal);
    connect(m_home, &HomeWidget::showEventCenterDlg, this, &MainWindow::showEventCenter);
    connect(m_home, &HomeWidget::showRecordPlaybackDlg, this, &MainWindow::showPlayback);
    connect(m_home, &HomeWidget::showEventDealwithDlg, this, &MainWindow::showEventDeal);
    connect(m_home, &HomeWidget::showPlanningConfigDlg, this, &MainWindow::showPlanConfig);
    connect(m_home, &HomeWidget::showResourseConfigDlg, this, &MainWindow::showResourceManage);
    connect(m_home, &HomeWidget::showVistorDlg, this, &MainWindow::showVistorDlgSlot);
    connect(m_home, &HomeWidget::showProfileDlg, this, &MainWindow::showProfileDlgSlot);
    connect(m_home, &HomeWidget::showRealtimeFaceVerifyDialog, this, &MainWindow::onSlotShowRealtimeVerifyDialog);
    connect(m_home, &HomeWidget::showSearchFaceVerifyDialog, this, &MainWindow::onSlotShowSearchVerifyDialog);
    connect(m_home, &HomeWidget::showUserManageDlg, this, &MainWindow::showUserManageDlg);
    connect(m_home, &HomeWidget::showBasicSetupDlg, this, &MainWindow::showBasicSetupDlg);
    connect(m_home, &HomeWidget::showSlaveSetup, this, &MainWindow::showSlaveSetup);
    connect(m_home, &HomeWidget::showVersionSetupDlg, this, &MainWindow::showVersionSetupDlg);
    connect(m_home, &HomeWidget::onClickedTotal, this, &MainWindow::onSlotClickedTotal);
    connect(m_home, &HomeWidget::onClickedAlarm, this, &MainWindow::onSlotClickedAlarm);
    connect(m_home, &HomeWidget::onClickedImportant, this, &MainWindow::onSlotClickedImportant);
    connect(m_home, &HomeWidget::onClickedNormal, this, &MainWindow::onSlotClickedNormal);
    connect(m_home, &HomeWidget::onClickedNotice, this, &MainWindow::onSlotClickedNotice);

    for (int n = 1; n <= 4; ++n) {
        // A placeholder gives null here. It gets no requests, yet setPage is still called, so the
        // rules hold an entry for all four numbers.
        IMonitorPage *monitor = monitorContract(m_pageWidgets.at(PageStateModel::monitorPage(n)));
        if (monitor) {
            // n is captured by value, so each page's requests carry its own number, 1 to 4.
            monitor->connectRequests([this, n](const QString &text) { m_monitors->playView(n, text); },
                                     [this, n](bool on) { m_monitors->setPolling(n, on); });
        }
        m_monitors->setPage(n, monitor);
    }

    ViewChanges *views = PageRegistry::instance().viewChanges();
    connect(views, &ViewChanges::viewDeleted, this, &MainWindow::delPlanViewSlot);
    connect(views, &ViewChanges::viewModified, this, &MainWindow::modifyPlanviewSuccessSlot);
    connect(views, &ViewChanges::viewChecked, this, &MainWindow::planviewCheckStateSet);
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this, &MainWindow::deviceChangeSlot);
}

// Fills a set of callbacks and hands it to the basic settings page. They are kept by the page and
// call back into this window, so they may only be used while the window lives.
void MainWindow::connectSetupPage()
{
    auto *setup = dynamic_cast<ISetupPage *>(m_pageWidgets.at(PageStateModel::BasicManage));
    if (!setup)
        return;
    ISetupPage::Requests requests;
    // Restarts without asking and without touching the remembered login, unlike logout. The marker
    // is written before the signal goes out.
    requests.restart = [this] {
        // As logout does: the guard starts the client again.
        SingleInstance::writeRestartMarker();
        hide();
        emit MainWidgetLogout();
    };
    requests.synchroniseTime = &ShellBridge::synchroniseDeviceTimes;
    // Until the restart no alarm is handed on, nor does the home chart move.
    requests.importStarting = [] { MessageCenter::instance()->setConfigImported(true); };
    requests.basicCancelled = [this] {
        // m_title becomes null in destroyPages, while the page may still hold this callback.
        if (m_title)
            m_title->onBasicSettingsCancelled();
    };
    requests.fileCancelled = [this] {
        if (m_title)
            m_title->onFileSettingsCancelled();
    };
    setup->connectRequests(std::move(requests));
}

// ---- Window state -----------------------------------------------------------

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        setAttribute(Qt::WA_Mapped);
        // A minimised window has no new size for its pages to lay themselves out in.
        if (!isMinimized())
            emit signalWindowResized();
    }
    DropShadowWidget::changeEvent(event);
}

// Works for the window itself and for each object the filter was installed on. A key that the
// focused child ignores travels up through its parents and is stopped at the first watched one, so
// a field that handles Enter itself still gets it.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    } else if (event->type() == QEvent::WindowStateChange) {
        emit winFullStatusNow(true);
    }
    return DropShadowWidget::eventFilter(watched, event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    // A maximised window leaves out the base class's handling of mouse moves.
    if (!isMaximized())
        DropShadowWidget::mouseMoveEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // The default skin needs no picture, so nothing is drawn here.
    if (Theme::instance()->isDefaultSkin())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), Theme::instance()->skinPixmap(false));
}

// Listeners first hear false; the state change that follows makes eventFilter send true. The
// resize signal comes last, when the new state has been requested.
void MainWindow::maximizeWindow()
{
    emit winFullStatusNow(false);
    showMaximized();
    emit signalWindowResized();
}

void MainWindow::normalizeWindow()
{
    emit winFullStatusNow(false);
    showNormal();
    emit signalWindowResized();
}

// ---- Pages ------------------------------------------------------------------

void MainWindow::showHome() { if (m_pages) m_pages->showHome(); }
// Like showHome, the slots below do nothing while m_pages is null, that is, before buildPages has
// made the switcher and after destroyPages.
void MainWindow::showEmap() { if (m_pages) m_pages->showEmap(); }
void MainWindow::showReal() { if (m_pages) m_pages->openMonitor(); }
void MainWindow::showEventCenter() { if (m_pages) m_pages->openPage(PageStateModel::EventCenter); }
void MainWindow::showPlayback() { if (m_pages) m_pages->openPage(PageStateModel::PlayBack); }
void MainWindow::showEventDeal() { if (m_pages) m_pages->openPage(PageStateModel::EventPro); }
void MainWindow::showPlanConfig() { if (m_pages) m_pages->openPage(PageStateModel::ConfigSet); }
void MainWindow::showResourceManage() { if (m_pages) m_pages->openPage(PageStateModel::ResManage); }
void MainWindow::showUserManageDlg() { if (m_pages) m_pages->openPage(PageStateModel::UserManage); }
void MainWindow::showBasicSetupDlg() { if (m_pages) m_pages->openPage(PageStateModel::BasicManage); }
void MainWindow::showSlaveSetup() { if (m_pages) m_pages->openPage(PageStateModel::SlaveManage); }
void MainWindow::showVersionSetupDlg() { if (m_pages) m_pages->openPage(PageStateModel::VersionManage); }
void MainWindow::showProfileDlgSlot() { if (m_pages) m_pages->openPage(PageStateModel::Profile); }
void MainWindow::showVistorDlgSlot() { if (m_pages) m_pages->openPage(PageStateModel::VistorSys); }
void MainWindow::onSlotShowRealtimeVerifyDialog() { if (m_pages) m_pages->openPage(PageStateModel::VerifyRealtime); }
void MainWindow::onSlotShowSearchVerifyDialog() { if (m_pages) m_pages->openPage(PageStateModel::VerifySystem); }
// The number selects the event centre's level: 0 total, 1 alarm, 2 important, 3 normal, 4 notice.
// The home page and the alarm bars share these five slots.
void MainWindow::onSlotClickedTotal() { if (m_pages) m_pages->showEventLevel(0); }
void MainWindow::onSlotClickedAlarm() { if (m_pages) m_pages->showEventLevel(1); }
void MainWindow::onSlotClickedImportant() { if (m_pages) m_pages->showEventLevel(2); }
void MainWindow::onSlotClickedNormal() { if (m_pages) m_pages->showEventLevel(3); }
void MainWindow::onSlotClickedNotice() { if (m_pages) m_pages->showEventLevel(4); }

void MainWindow::onSlotGotoHandleEvent(EventDBInfo &event, bool showPop)
{
    // Shown first (embedded, with its opening refresh), then given the event.
    if (showPop)
        showEventDeal();
    // The event is handed over even with showPop false, when the page is not brought to the front.
    // A placeholder in that slot fails the cast and the event goes no further.
    if (auto *page = dynamic_cast<EventHandlingPage *>(m_pageWidgets.at(PageStateModel::EventPro)))
        page->openEventForHandling(event, showPop);
}

// ---- Views on the monitor pages ---------------------------------------------

void MainWindow::playPlanView1Slot(const QString &text) { m_monitors->playView(1, text); }
// These slots fix the monitor number and pass the rest on. m_monitors lives from the constructor
// to the destructor, so unlike m_pages it is not checked.
void MainWindow::playPlanView2Slot(const QString &text) { m_monitors->playView(2, text); }
void MainWindow::playPlanView3Slot(const QString &text) { m_monitors->playView(3, text); }
void MainWindow::playPlanView4Slot(const QString &text) { m_monitors->playView(4, text); }

void MainWindow::pollingReal1Slot(bool on) { m_monitors->setPolling(1, on); }
void MainWindow::pollingReal2Slot(bool on) { m_monitors->setPolling(2, on); }
void MainWindow::pollingReal3Slot(bool on) { m_monitors->setPolling(3, on); }
void MainWindow::pollingReal4Slot(bool on) { m_monitors->setPolling(4, on); }
void MainWindow::delPlanViewSlot(int viewId) { m_monitors->viewDeleted(viewId); }
void MainWindow::modifyPlanviewSuccessSlot(int viewId) { m_monitors->viewModified(viewId); }
void MainWindow::planviewCheckStateSet(int viewId, int state) { m_monitors->viewCheckState(viewId, state); }
void MainWindow::deviceChangeSlot(int deviceId, int mode) { m_monitors->deviceChanged(deviceId, mode); }

// Drags are accepted only while at least one monitor page is detached; with all of them embedded
// the window refuses both formats.
void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_pages)
        return;
    bool detached = false;
    for (int n = 1; n <= 4; ++n)
        detached = detached || m_pages->model().state(PageStateModel::monitorPage(n)) == PageStateModel::Detached;
    if (!detached)
        return;
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(QLatin1String(kDragText)) || data->hasFormat(QLatin1String(kPlanViewText)))
        event->acceptProposedAction();
}

// m_pages is not checked again, since a drop follows a drag that dragEnterEvent accepted, and that
// needs the switcher.
void MainWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(QLatin1String(kDragText))) {
        const QString text = QString::fromUtf8(data->data(QLatin1String(kDragText)));
        // The monitor page is a window of its own here, so the position is passed in screen
        // coordinates.
        const QPoint screen = mapToGlobal(event->pos());
        for (int n = 1; n <= 4; ++n) {
            const Page p = PageStateModel::monitorPage(n);
            QWidget *w = m_pageWidgets.at(p);
            // Only the detached page that is the active window takes the channels. If none is
            // active, the drop has no effect.
            if (m_pages->model().state(p) == PageStateModel::Detached && w == QApplication::activeWindow()) {
                // Channels reach a detached monitor page through its own drop handling.
                if (IMonitorPage *monitor = monitorContract(w))
                    monitor->dropChannelText(text, screen);
                break;
            }
        }
    } else if (data->hasFormat(QLatin1String(kPlanViewText))) {
        const QString text = QString::fromUtf8(data->data(QLatin1String(kPlanViewText)));
        // A dropped view goes to monitor 1, whichever page is detached.
        playPlanView1Slot(text);
    }
}

// ---- System actions ---------------------------------------------------------

QString MainWindow::manualPath(const QString &appDir, int sysLang)
{
    // Language 1 with the folder /opt/app gives "/opt/app/user's manual_zh_CN.pdf". A language
    // other than 0 and 1 gives an empty string, on which help() returns without a message.
    if (sysLang == 0)
        return appDir + QStringLiteral("/user's manual.pdf");
    if (sysLang == 1)
        return appDir + QStringLiteral("/user's manual_zh_CN.pdf");
    return QString();
}
void MainWindow::logout()
{
    if (ZMessageBox::showMessage(tr("Logout current user?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    // Without this the restarted client could log the same user in again. The relative name meets
    // the file LoginAuthenticator writes by default, as both start from the working directory.
    LoginConfig::clearAutoLogin(LoginConfig::fileName());
    // A remembered login ends with the session it belonged to.
    RememberToken().revoke();
    // Read once and used for both the row's user and its text.
    const QString user = ShellBridge::userName();
    LoginAuthenticator::addLog(SqlLogDatabase::instance(), LogTypeLogout, user,
                               tr("user %1 succeed to logout system!").arg(user));
    // The marker has to be in place before the signal that ends this session goes out.
    SingleInstance::writeRestartMarker();
    hide();
    emit MainWidgetLogout();
}

void MainWindow::lockScreen()
{
    if (ZMessageBox::showMessage(tr("Are you sure you want to lock the screen?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    // Deletes itself once the right user unlocks it.
    (new lockscreen)->show();
}

// Opens the manual that belongs to the system language, and tells the user when the file is
// missing or no program takes it.
void MainWindow::help()
{
    const QString path = manualPath(QCoreApplication::applicationDirPath(), GlobalDataCenter::instance()->getSysLang());
    if (path.isEmpty())
        return;
    // Without a word the operator could not tell a missing viewer from a slow one.
    if (!QFileInfo::exists(path)) {
        ZMessageBox::showMessage(tr("The user's manual was not found:\n%1").arg(QDir::toNativeSeparators(path)),
                                 ZMessageBox::Ok);
        return;
    }
    // A function set in m_openDocument takes the place of the desktop's own handler; both report
    // success in the same way.
    const bool opened = m_openDocument ? m_openDocument(QUrl::fromLocalFile(path))
                                       : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened)
        ZMessageBox::showMessage(tr("No program to show PDF files is installed.\nThe user's manual is:\n%1")
                                     .arg(QDir::toNativeSeparators(path)),
                                 ZMessageBox::Ok);
}

// Unlike logout it writes no restart marker, and it leaves the remembered login alone, so the next
// start can use it again.
void MainWindow::closeApp()
{
    if (ZMessageBox::showMessage(tr("Exit the program?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    const QString user = ShellBridge::userName();
    LoginAuthenticator::addLog(SqlLogDatabase::instance(), LogTypeShutdown, user,
                               tr("user %1 succeed to shutdown the app!").arg(user));
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Sent while the pages still exist, so that whatever listens through AppLifecycle can still
    // work with them.
    emit signalExitApp();
    close();
    // Ends the event loop explicitly, because closing this window alone would not do so while a
    // detached page is still open.
    QCoreApplication::exit(0);
}
