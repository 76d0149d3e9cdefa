#pragma once

#include "HomeButtonLayout.h"

#include <QMap>
#include <QWidget>

class BarChart;
class QComboBox;
class QGridLayout;
class QLabel;
class QSplitter;
class QTimer;
class SkinButtonWidget;
class SkinToolButton;

// The body of the home page: the business buttons of the installation's
// layout, the alarm statistics of a chosen period (refreshed every five
// minutes and on every choice), and the toolkit buttons. It opens nothing
// itself: each button emits its signal for the main window.
class ContentWidget : public QWidget
{
    Q_OBJECT
public:
    enum Tool { UserTool, BasicTool, SlaveTool, VersionTool, ToolCount };

    // sysLayout: system/syslayout; read from the settings when negative.
    explicit ContentWidget(QWidget *parent = nullptr, int sysLayout = -1);
    ~ContentWidget() override;

    SkinButtonWidget *businessButton(int button) const;
    SkinToolButton *toolButton(int tool) const;
    QComboBox *periodCombo() const { return m_periodCombo; }
    QGridLayout *businessGrid() const { return m_grid; }
    QWidget *separatorLine() const { return m_separator; }
    QWidget *topLine() const { return m_topLine; }
    QWidget *bottomLine() const { return m_bottomLine; }
    QTimer *refreshTimer() const { return m_timer; }
    // The chart widget (a plain placeholder where the plotting library is missing).
    QWidget *chartWidget() const { return m_chartWidget; }
    QMap<int, double> lastCounts() const { return m_lastCounts; }
    int sysLayout() const { return m_sysLayout; }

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

public slots:
    void translateLanguage();
    void onSlotShowStatistic(const QString &text);
    void onSlotShowHistogram(const QString &tmStart, const QString &tmEnd);
    void onSlotTimerEvent();
    void onSlotInitSkin(bool bDefault = true);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeTitleBar(QLabel **label);
    void buildBusiness();
    void buildStatistics();
    void buildToolkit();

    int m_sysLayout = 0;
    QWidget *m_topLine = nullptr;
    QWidget *m_bottomLine = nullptr;
    QSplitter *m_outer = nullptr;
    QSplitter *m_right = nullptr;
    QWidget *m_separator = nullptr;
    QWidget *m_businessPanel = nullptr;
    QWidget *m_gridWidget = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_statPanel = nullptr;
    QWidget *m_statBody = nullptr;
    QWidget *m_toolPanel = nullptr;
    QWidget *m_toolBody = nullptr;
    QList<QWidget *> m_titleBars;
    QLabel *m_businessTitle = nullptr;
    QLabel *m_statTitle = nullptr;
    QLabel *m_toolTitle = nullptr;
    QComboBox *m_periodCombo = nullptr;
    QWidget *m_chartWidget = nullptr;
    BarChart *m_chart = nullptr;
    SkinButtonWidget *m_business[HomeButtonLayout::ButtonCount] = {};
    SkinToolButton *m_tools[ToolCount] = {};
    QTimer *m_timer = nullptr;
    QMap<int, double> m_lastCounts;
};
