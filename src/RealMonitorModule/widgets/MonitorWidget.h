// The body of a live monitor page: the video panel on the left and a fixed
// tool column with the Video and PTZ tabs on the right.
#pragma once

#include <QWidget>
#include <functional>

class LiveSidePanel;
class QSplitter;
class QVBoxLayout;
class RealTimeMonitor;
class RealVideoWidget;
class RightToolWidget;
class TabWidget;

class MonitorWidget : public QWidget
{
    Q_OBJECT
public:
    // The PTZ tab is made by its own module; without one a notice stands in.
    using PtzTabFactory = std::function<LiveSidePanel *(QWidget *parent)>;
    explicit MonitorWidget(QWidget *parent = nullptr, const PtzTabFactory &ptzTab = PtzTabFactory());

    int windowCount() const;
    void applyCustomSplit(int splitId);
    void dropTextAt(const QString &text, const QPoint &globalPos);
    void setMonitorNumber(int n);
    int monitorNumber() const { return m_monitor; }
    void setMonitorMode(int mode);
    void closeAllVideo();
    void applyImageRatio();
    void setPollingStatus(bool on);
    int currentViewId() const;
    void setCurrentViewId(int id);
    int selectedPlanViewId() const;
    bool isViewRunning() const;

    RealTimeMonitor *panel() const { return m_panel; }
    RealVideoWidget *videoTab() const { return m_video; }
    QWidget *ptzTab() const { return m_ptz; }
    RightToolWidget *toolColumn() const { return m_tools; }
    QSplitter *splitter() const { return m_splitter; }

signals:
    void planviewDoubleClicked(QString viewText);
    void pollingSignal(bool on);

public slots:
    void setCurrentSelectPlanviewIdSlot(int id);
    void onSlotDoubleClickedRunPlanviewFunc(int id);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void keepToolColumnWidth();

    QVBoxLayout *m_layout = nullptr;
    QSplitter *m_splitter = nullptr;
    RealTimeMonitor *m_panel = nullptr;
    RightToolWidget *m_tools = nullptr;
    TabWidget *m_tabs = nullptr;
    RealVideoWidget *m_video = nullptr;
    QWidget *m_ptz = nullptr;
    LiveSidePanel *m_ptzPanel = nullptr;
    int m_monitor = 0;
};
