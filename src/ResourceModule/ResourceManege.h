#pragma once

#include "DropShadowWidget.h"

#include <functional>

class DeviceManage;
class GroupManage;
class PushButton;
class QLabel;
class QVBoxLayout;
class TabWidget;

// The resource-management page: devices, groups, and the tabs of later
// subsystems. Embedded in the main window or detached with its own title bar.
class ResourceManege : public DropShadowWidget
{
    Q_OBJECT
public:
    // Pages of later subsystems; a notice stands in for each one missing.
    struct Panels
    {
        std::function<QWidget *(QWidget *parent)> verifyServerPage;
        std::function<QWidget *(QWidget *parent)> compareTab;
        std::function<QWidget *(QWidget *parent)> tvWallTab;
    };

    explicit ResourceManege(QWidget *parent = nullptr, const Panels &panels = Panels());

    void hideTitleBar();
    void showTitleBar();
    bool isTitleBarVisible() const { return m_detached; }
    bool isFullScreenShown() const { return m_fullScreen; }
    void checkAllOnlineDevices(bool on);

    DeviceManage *deviceManage() const { return m_deviceManage; }
    GroupManage *groupManage() const { return m_groupManage; }
    TabWidget *tabWidget() const { return m_tabs; }
    PushButton *maxButton() const { return m_max; }
    PushButton *closeButton() const { return m_close; }
    PushButton *returnButton() const { return m_return; }

signals:
    void closeWindow();
    void returnToWidget();
    // The "TV Wall" tab was chosen (its decoders want fresh information).
    void tvWallTabSelected();

public slots:
    void closeClicked();
    void maxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool defaultSkin);
    void onSlotChangedTabWidget(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeTitleBar();
    void leaveFullScreen();

    bool m_detached = false;
    bool m_fullScreen = false;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    PushButton *m_close = nullptr;
    PushButton *m_max = nullptr;
    PushButton *m_return = nullptr;
    TabWidget *m_tabs = nullptr;
    QVBoxLayout *m_layout = nullptr;
    DeviceManage *m_deviceManage = nullptr;
    GroupManage *m_groupManage = nullptr;
};
