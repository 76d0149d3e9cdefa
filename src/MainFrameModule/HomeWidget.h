#pragma once

#include <QWidget>

class BottomWidget;
class ContentWidget;

// The first page of the main window: the business, statistics and toolkit
// areas over the page's alarm status bar. It relays their signals under its
// own names; the main window opens the pages they ask for.
class HomeWidget : public QWidget
{
    Q_OBJECT
public:
    // sysLayout: system/syslayout; read from the settings when negative.
    explicit HomeWidget(QWidget *parent = nullptr, int sysLayout = -1);

    ContentWidget *contentWidget() const { return m_content; }
    BottomWidget *bottomWidget() const { return m_bottom; }

signals:
    void showRealMonitorDlg();
    void showEventCenterDlg();
    void showRecordPlaybackDlg();
    void showEventDealwithDlg();
    void showPlanningConfigDlg();
    void showResourseConfigDlg();
    void showVistorDlg();
    void showProfileDlg();
    void showRealtimeFaceVerifyDialog();
    void showSearchFaceVerifyDialog();
    void showUserManageDlg();
    void showBasicSetupDlg();
    void showSlaveSetup();
    void showVersionSetupDlg();
    void onClickedTotal();
    void onClickedAlarm();
    void onClickedImportant();
    void onClickedNormal();
    void onClickedNotice();

private:
    ContentWidget *m_content = nullptr;
    BottomWidget *m_bottom = nullptr;
};
