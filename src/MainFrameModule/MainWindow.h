#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "CCommonMonitorViewHost.h"
#include "DropShadowWidget.h"
#include "PageStateModel.h"

#include <QHash>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class QUrl;

class HomeWidget;
class IMonitorPage;
class MonitorPageRules;
class PageSwitcher;
class QStackedWidget;
class QVBoxLayout;
class TitleWidget;
class BottomWidget;
class EventCentrePage;
class EventDBInfo;
class IDetachablePage;

// The client's main window: the title bar over a stack of pages that are built
// once after login and then shown, hidden, detached into windows of their own
// and returned. It runs the views of the monitor pages and the system actions
// (logout, lock, help, exit), and on destruction shuts the process-wide
// services down in their fixed order after its pages are gone.
class MainWindow : public DropShadowWidget
{
    Q_OBJECT
public:
    using Page = PageStateModel::Page;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The manual for a system language (0 English, 1 Simplified Chinese);
    // empty for any other.
    static QString manualPath(const QString &appDir, int sysLang);
    // What hands a document to the desktop's viewer (tests replace it);
    // false when no viewer took it.
    using DocumentOpener = std::function<bool(const QUrl &)>;
    void setDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }

    TitleWidget *titleWidget() const { return m_title; }
    QStackedWidget *pageStack() const { return m_stack; }
    PageSwitcher *pageSwitcher() const { return m_pages; }
    MonitorPageRules *monitorRules() const { return m_monitors; }
    QWidget *page(Page page) const;

signals:
    void signalTranslateLanguage();
    void signalExitApp();
    void MainWidgetLogout();
    void signalWindowResized();
    void winFullStatusNow(bool on);
    void signalAppInitFinished();

public slots:
    void showMainWidget();
    void maximizeWindow();
    void normalizeWindow();

    void showHome();
    void showEmap();
    void showReal();
    void showEventCenter();
    void showPlayback();
    void showEventDeal();
    void showPlanConfig();
    void showResourceManage();
    void showUserManageDlg();
    void showBasicSetupDlg();
    void showSlaveSetup();
    void showVersionSetupDlg();
    void showProfileDlgSlot();
    void showVistorDlgSlot();
    void onSlotShowRealtimeVerifyDialog();
    void onSlotShowSearchVerifyDialog();
    void onSlotClickedTotal();
    void onSlotClickedAlarm();
    void onSlotClickedImportant();
    void onSlotClickedNormal();
    void onSlotClickedNotice();
    void onSlotGotoHandleEvent(EventDBInfo &event, bool showPop);

    void playPlanView1Slot(const QString &text);
    void playPlanView2Slot(const QString &text);
    void playPlanView3Slot(const QString &text);
    void playPlanView4Slot(const QString &text);
    void pollingReal1Slot(bool on);
    void pollingReal2Slot(bool on);
    void pollingReal3Slot(bool on);
    void pollingReal4Slot(bool on);
    void delPlanViewSlot(int viewId);
    void modifyPlanviewSuccessSlot(int viewId);
    void planviewCheckStateSet(int viewId, int state);
    void deviceChangeSlot(int deviceId, int mode);

    void logout();
    void lockScreen();
    void help();
    void closeApp();
    void translateLanguage();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    DocumentOpener m_openDocument;
    void initFilePaths();
    void startServices();
    void stopServices();
    void buildPages(class ZSplashscreen *splash);
    // Event plans, their level lookup, device clean-up and the TV-wall links.
    void startAlarmLinkage();
    // Through the page registry; a placeholder for a page nobody registered.
    QWidget *makePage(Page page, const QString &title, int monitor = 0);
    QWidget *makeAlarmBar(QWidget *parent);
    void connectEventCentre(QWidget *widget, EventCentrePage *centre, BottomWidget *bar);
    QWidget *makeMonitorPage(int n);
    IDetachablePage *pageContract(QWidget *page) const;
    IMonitorPage *monitorContract(QWidget *page) const;
    void initConnections();
    // What the system set-up page asks of the program.
    void connectSetupPage();
    void destroyPages();
    void shutdownServices();

    TitleWidget *m_title = nullptr;
    QStackedWidget *m_stack = nullptr;
    HomeWidget *m_home = nullptr;
    PageSwitcher *m_pages = nullptr;
    EventCentrePage *m_eventCentre = nullptr;
    QWidget *m_eventCentreWidget = nullptr;
    MonitorPageRules *m_monitors = nullptr;
    CCommonMonitorViewHost m_viewHost;
    QVector<QWidget *> m_pageWidgets;
    // Page contracts kept beside pages that do not carry one themselves.
    std::vector<std::unique_ptr<IDetachablePage>> m_contracts;
    QHash<QWidget *, IDetachablePage *> m_contractOf;
    // Owns the adapters that connect the shared trees and the live view to
    // the back end; they go after the pages and before the services.
    QObject *m_serviceAdapters = nullptr;
    bool m_built = false;
};

#endif
