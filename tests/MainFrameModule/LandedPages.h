#ifndef LANDEDPAGES_H
#define LANDEDPAGES_H

#include "CCommon.h"
#include "DeviceManage.h"
#include "DeviceManageLeftWidget.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "PageModules.h"
#include "PageRegistry.h"
#include "PageSwitcher.h"
#include "PlanViewCardWidget.h"
#include "TabWidget.h"
#include "Theme.h"
#include "lockscreen.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

// The landed screens of the client as an operator meets them after login
// (main window with the resource page, the four monitor pages, the
// user-management, sub-station and person-library pages open), and
// the login dialog and the lock screen, built in the current (private) data
// folder.
class LandedPages
{
public:
    enum Screen { Home, Devices, Groups, LiveVideo, LivePtz, Live4, Users, Roles, FaceServers, FaceCompare, SubStations, Profile, Login, Lock, PlaybackLocal, PlanViews, ViewEditor };

    ~LandedPages()
    {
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
        for (P::Page p : {P::ResManage, P::Real1, P::Real2, P::Real3, P::Real4, P::UserManage, P::SlaveManage, P::Profile})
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
                                {P::Profile, -1}};
        if (screen == Login)
            return login;
        if (screen == Lock)
            return lock;
        if (screen == PlaybackLocal) {
            // Opened as the home page's tile opens it, on its "Local record" tab.
            window->showPlayback();
            if (auto *tabs = window->page(P::PlayBack)->findChild<QTabWidget *>())
                tabs->setCurrentIndex(1);
            QCoreApplication::processEvents();
            return window;
        }
        if (screen == PlanViews || screen == ViewEditor) {
            // Opened as the home page's tile opens it; the editor as the add card opens it.
            window->showPlanConfig();
            QWidget *config = window->page(P::ConfigSet);
            window->pageStack()->setCurrentWidget(config);
            if (screen == ViewEditor) {
                if (auto *cards = config->findChild<PlanViewCardWidget *>())
                    emit cards->addNewPlanView();
            }
            QCoreApplication::processEvents();
            return window;
        }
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
                    {"login", Login},      {"lock", Lock},       {"local playback", PlaybackLocal},
                    {"plan config", PlanViews}, {"view editor", ViewEditor}};
        for (const auto &r : rows)
            add(r.name, r.screen);
    }

    MainWindow *window = nullptr;
    LoginWindow *login = nullptr;
    lockscreen *lock = nullptr;
};

#endif
