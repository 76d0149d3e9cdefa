// One of the four live monitor pages: the page body above its alarm bar,
// embedded in the main window or detached as a window of its own with a
// title strip carrying return, maximise and close.
#pragma once

#include "DropShadowWidget.h"

#include <functional>

class LiveSidePanel;
class TvWallPanelPage;
class MonitorWidget;
class PushButton;
class QLabel;
class QVBoxLayout;

class RealMonitorWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    // What other modules show on the page: the shell's alarm bar below the
    // body and the PTZ tab beside the video panel; each may be missing.
    struct Parts
    {
        std::function<QWidget *(QWidget *parent)> alarmBar;
        std::function<LiveSidePanel *(QWidget *parent)> ptzTab;
        // The first monitor's TV-wall page; a plain page stands in without it.
        std::function<TvWallPanelPage *(QWidget *panel)> tvWallPage;
    };
    explicit RealMonitorWidget(QWidget *parent = nullptr, const Parts &parts = Parts());

    // Follows the keys and clicks of the window that holds the page (Escape
    // leaves full screen, a click folds the split menu).
    void watchWindow(QWidget *window);

    void setMonitorIndex(int n);
    int monitorIndex() const { return m_index; }
    void setMonitorMode(int mode);
    void setTitle(const QString &title);
    QString title() const;
    void hideTitleBar();
    void showTitleBar();
    bool isDetached() const { return m_detached; }
    bool isMaximised() const { return m_maximised; }
    void setClosed(bool closed) { m_closed = closed; }
    bool isClosed() const { return m_closed; }

    void closeAllVideo();
    void dropDragText(const QString &text, const QPoint &globalPos);
    int windowCount() const;
    int currentViewId() const;
    int selectedViewId() const;
    bool isViewRunning() const;
    void setCurrentViewId(int id);
    void setViewRunning(bool running);
    void setPollingStatus(bool on);
    void applyCustomSplit(int splitId);
    void splitScreen(int count);
    void setSelectedWnd(int n);

    MonitorWidget *body() const { return m_body; }
    QWidget *alarmBar() const { return m_alarmBar; }
    PushButton *closeButton() const { return m_closeBt; }
    PushButton *maxButton() const { return m_maxBt; }
    PushButton *returnButton() const { return m_returnBt; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *titleIcon() const { return m_icon; }

signals:
    void closeWindow();
    void returnToWidget();
    void planviewDoubleClicked(QString viewText);
    void pollingSignal(bool on);

public slots:
    void closeClicked();
    void minAndMaxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool isDefault);
    void onSlotDoubleClickedRunPlanviewFunc(int viewId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();
    void showMaxPicture();

    bool m_detached = false;
    bool m_maximised = false;
    bool m_closed = true;
    int m_index = 0;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    PushButton *m_closeBt = nullptr;
    PushButton *m_maxBt = nullptr;
    PushButton *m_returnBt = nullptr;
    MonitorWidget *m_body = nullptr;
    QWidget *m_alarmBar = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
