#ifndef LANDEDPAGES_H
#define LANDEDPAGES_H

#include "CCommon.h"
#include "DeviceManage.h"
#include "DeviceManageLeftWidget.h"
#include "DownloadDetailWidget.h"
#include "DownloadListTable.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigWidget.h"
#include "PlanViewCardWidget.h"
#include "CTvWallCardList.h"
#include "ExportConfigWidget.h"
#include "GlobalDataCenter.h"
#include "GuestEditWindow.h"
#include "GuestInfoWindow.h"
#include "SplitViewWidget.h"
#include "SystemSetupTabWidget.h"
#include "TvWallCfg.h"
#include "TvWallWizard.h"
#include "TabWidget.h"
#include "Theme.h"
#include "SampleDownload.h"
#include "VideoDownloadWidget.h"
#include "VisitorSystemWidget.h"
#include "lockscreen.h"

#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

// The landed screens of the client as an operator meets them after login
// (main window with the resource page, the four monitor pages, the
// user-management, sub-station and person-library pages open), the pages
// and dialogs the home page's tiles and the pages' buttons open, and the
// login dialog and the lock screen, built in the current (private) data
// folder.
class LandedPages
{
public:
    enum Screen { Home, Devices, Groups, LiveVideo, LivePtz, Live4, Users, Roles, FaceServers, FaceCompare, SubStations, BasicSetup, FileSetup, Version, Login, Lock, PlaybackLocal, PlanViews, ViewEditor, PlaybackDevice, Downloads, EventCentre, FaceMatch, Profile, TvWallTasks, Map, EventPlans, EventWizard, Subscriptions, FaceSearch, FaceHistory, VisitorDesk, VisitLog, EventProcessing, TvWallCards, TvWallWizardStep, ConfigArchive, GuestEditor };

    ~LandedPages()
    {
        delete guestEditor;
        delete lock;
        delete login;
        delete window;
    }

    bool build()
    {
        using P = PageStateModel;
        PageModules::registerAll(PageRegistry::instance());
        window = new MainWindow;
        CCommon::instance()->SetCurrentUser(QStringLiteral("admin"), QString(), -1);
        window->showMainWidget();
        window->resize(1280, 800);
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        Theme::instance()->setMainWindow(window);
        // The basic set-up page shows the event-store folder: a drive root,
        // not the private data folder, whose length follows the temporary
        // folder's.
        GlobalDataCenter::instance()->openConfig()->setValue(QStringLiteral("system/storepath"), QStringLiteral("/"));
        for (P::Page p : {P::ResManage, P::Real1, P::Real2, P::Real3, P::Real4, P::UserManage, P::SlaveManage, P::Profile, P::BasicManage, P::VersionManage})
            window->pageSwitcher()->openPage(p);
        login = new LoginWindow;
        login->show();
        lock = new lockscreen;
        lock->show();
        return true;
    }

    // Brings the screen forward; the top-level window that shows it.
    QWidget *show(Screen screen)
    {
        using P = PageStateModel;
        struct Place
        {
            P::Page page;
            int tab;
        };
        const Place places[] = {{P::Home, -1}, {P::ResManage, 0}, {P::ResManage, 1},
                                {P::Real1, 0}, {P::Real1, 1},     {P::Real4, 0},
                                {P::UserManage, 0}, {P::UserManage, 1},
                                {P::ResManage, 0}, {P::ResManage, 3}, {P::SlaveManage, -1},
                                {P::BasicManage, 0}, {P::BasicManage, 1}, {P::VersionManage, -1}};
        // The download window is modal: it goes before any other screen.
        if (QWidget *open = window->page(P::PlayBack)
                                ? window->page(P::PlayBack)->findChild<QWidget *>(QStringLiteral("videoDownload"))
                                : nullptr)
            if (screen != Downloads)
                open->hide();
        // The guest editor is modal as well.
        if (guestEditor && screen != GuestEditor)
            guestEditor->hide();
        if (screen == GuestEditor) {
            // Opened as the person library's "Add" button opens it.
            window->pageStack()->setCurrentWidget(window->page(P::Profile));
            if (!guestEditor) {
                auto *guests = window->page(P::Profile)->findChild<GuestInfoWindow *>();
                if (!guests)
                    return nullptr;
                guestEditor = guests->addGuest();
                guestEditor->setAttribute(Qt::WA_DeleteOnClose, false);
            }
            guestEditor->show();
            QCoreApplication::processEvents();
            return guestEditor;
        }
        // The archive dialog too is modal and goes before other screens.
        QWidget *setupPage = window->page(P::BasicManage);
        auto *setup = qobject_cast<SystemSetupTabWidget *>(setupPage);
        if (!setup && setupPage)
            setup = setupPage->findChild<SystemSetupTabWidget *>();
        if (setup && screen != ConfigArchive)
            setup->archiveDialog()->hide();
        if (screen == ConfigArchive) {
            // Opened as the set-up window's "export" button opens it.
            window->pageStack()->setCurrentWidget(window->page(P::BasicManage));
            if (!setup)
                return nullptr;
            setup->onSlotOpenExportDialog();
            QCoreApplication::processEvents();
            return setup->archiveDialog();
        }
        if (screen == TvWallCards || screen == TvWallWizardStep) {
            // The resource page's "TV Wall" tab; the wizard as its add card opens it.
            QWidget *page = window->page(P::ResManage);
            window->pageStack()->setCurrentWidget(page);
            if (auto *tabs = page->findChild<TabWidget *>())
                tabs->setCurrentIndex(2);
            auto *cfg = page->findChild<TvWallCfg *>();
            if (!cfg)
                return nullptr;
            if (screen == TvWallCards)
                cfg->setCurrentWidget(cfg->cardList());
            else if (cfg->wizard())
                cfg->setCurrentWidget(cfg->wizard());
            else
                QTest::mouseClick(cfg->cardList()->addCard(), Qt::LeftButton);
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == FaceMatch || screen == Profile) {
            // Opened as the home page's tiles open them.
            if (screen == FaceMatch)
                window->onSlotShowRealtimeVerifyDialog();
            else
                window->showProfileDlgSlot();
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == FaceSearch || screen == FaceHistory) {
            // Opened as the title bar's face search entry opens it, on its "picture" or "history" tab.
            window->onSlotShowSearchVerifyDialog();
            if (auto *tabs = window->page(P::VerifySystem)->findChild<QTabWidget *>())
                tabs->setCurrentIndex(screen == FaceSearch ? 0 : 1);
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == VisitorDesk || screen == VisitLog) {
            // Opened as the home page's tile opens it, on either tab.
            window->showVistorDlgSlot();
            if (auto *desk = qobject_cast<VisitorSystemWidget *>(window->page(P::VistorSys))) {
                if (screen == VisitLog)
                    desk->showRecordInOutPageSlot();
                else
                    desk->showRegisterInOutPageSlot();
            }
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == Login)
            return login;
        if (screen == Lock)
            return lock;
        if (screen == Map) {
            window->showEmap();
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == EventProcessing) {
            // Opened as the home page's tile opens it.
            window->showEventDeal();
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == EventCentre) {
            window->showEventCenter();
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == PlaybackLocal || screen == PlaybackDevice || screen == Downloads) {
            // Opened as the home page's tile opens it, on its "Local record"
            // or "Device record" tab; the download window over it.
            window->showPlayback();
            if (auto *tabs = window->page(P::PlayBack)->findChild<QTabWidget *>())
                tabs->setCurrentIndex(screen == PlaybackLocal ? 1 : 0);
            QCoreApplication::processEvents();
            if (screen != Downloads)
                return window;
            auto *downloads = window->page(P::PlayBack)->findChild<VideoDownloadWidget *>(QStringLiteral("videoDownload"));
            if (downloads) {
                // A download half way: its percentage stands over the chunk.
                DownloadDetailWidget *list = downloads->detailPage();
                if (list->table()->rowCount() == 0) {
                    downloads->addDownloadTask(sampleDownload());
                    if (QProgressBar *bar = list->bar(0))
                        bar->setValue(50);
                }
                downloads->show();
                QCoreApplication::processEvents();
            }
            return downloads;
        }
        if (screen == PlanViews || screen == ViewEditor || screen == TvWallTasks) {
            // Opened as the home page's tile opens it; the editor as the add
            // card opens it, the task plans as their tab does.
            window->showPlanConfig();
            QWidget *config = window->page(P::ConfigSet);
            window->pageStack()->setCurrentWidget(config);
            if (screen == ViewEditor) {
                if (auto *cards = config->findChild<PlanViewCardWidget *>())
                    emit cards->addNewPlanView();
            }
            if (screen == TvWallTasks) {
                if (auto *plans = qobject_cast<PlanConfigWidget *>(config))
                    plans->showTvwallTask();
            }
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == EventPlans || screen == EventWizard || screen == Subscriptions) {
            // Plan Config's tabs as the operator picks them; the wizard as
            // "New Plan" opens it.
            window->showPlanConfig();
            auto *config = qobject_cast<PlanConfigWidget *>(window->page(P::ConfigSet));
            window->pageStack()->setCurrentWidget(config);
            if (config) {
                if (screen == Subscriptions)
                    config->ctrlBar()->alarmSubscribeButton()->click();
                else
                    config->ctrlBar()->planEventButton()->click();
                if (screen == EventWizard)
                    config->ctrlBar()->newPlanButton()->click();
            }
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == FaceMatch)
            window->pageSwitcher()->openPage(P::VerifyRealtime);
        const Place &place = places[screen];
        QWidget *page = window->page(place.page);
        window->pageStack()->setCurrentWidget(page);
        if (place.tab >= 0) {
            if (auto *tabs = page->findChild<TabWidget *>())
                tabs->setCurrentIndex(place.tab);
        }
        // The device tab shows the encoders or the face servers by its menu.
        if (auto *devices = page->findChild<DeviceManage *>()) {
            if (screen == FaceServers)
                emit devices->menu()->verifyServerClicked();
            else if (screen == Devices)
                emit devices->menu()->encoderClicked();
        }
        QCoreApplication::processEvents();
        return window;
    }

    static void addRows(const std::function<void(const char *, Screen)> &add)
    {
        const struct
        {
            const char *name;
            Screen screen;
        } rows[] = {{"home", Home},         {"devices", Devices}, {"groups", Groups}, {"live video", LiveVideo},
                    {"live PTZ", LivePtz}, {"monitor 4", Live4}, {"users", Users},     {"roles", Roles},
                    {"face servers", FaceServers}, {"face compare", FaceCompare},
                    {"sub-stations", SubStations}, {"person library", Profile},
                    {"basic set-up", BasicSetup}, {"file set-up", FileSetup}, {"version", Version},
                    {"login", Login},      {"lock", Lock},       {"local playback", PlaybackLocal},
                    {"plan config", PlanViews}, {"view editor", ViewEditor},
                     {"device playback", PlaybackDevice}, {"downloads", Downloads},
                     {"event centre", EventCentre}, {"face match", FaceMatch},
                     {"TV-wall task plans", TvWallTasks}, {"map", Map},
                     {"event plans", EventPlans}, {"event-plan wizard", EventWizard},
                     {"alarm subscriptions", Subscriptions},
                     {"face search", FaceSearch}, {"face history", FaceHistory},
                     {"visitor desk", VisitorDesk}, {"visit log", VisitLog},
                     {"event processing", EventProcessing}, {"TV-wall cards", TvWallCards},
                     {"TV-wall wizard", TvWallWizardStep}, {"configuration archive", ConfigArchive},
                     {"guest editor", GuestEditor}};
        for (const auto &r : rows)
            add(r.name, r.screen);
    }

    MainWindow *window = nullptr;
    LoginWindow *login = nullptr;
    lockscreen *lock = nullptr;
    QPointer<GuestEditWindow> guestEditor;
};

#endif
