#pragma once

#include <QWidget>

class HasManageDeviceWidget;
class OnlineDeviceWidget;
class SwitchCtrlBar;

// A device page of the device tab (encoders or decoders): the discovery
// pane, the fold bar and the managed device pane.
class Encoder : public QWidget
{
    Q_OBJECT
public:
    explicit Encoder(QWidget *parent = nullptr);

    void setDeviceType(int type);
    int deviceType() const { return m_type; }
    OnlineDeviceWidget *onlinePane() const { return m_online; }
    HasManageDeviceWidget *managedPane() const { return m_managed; }
    SwitchCtrlBar *foldBar() const { return m_bar; }

public slots:
    void switchCtrlSlot(bool folded);

private:
    int m_type = 1;
    OnlineDeviceWidget *m_online = nullptr;
    SwitchCtrlBar *m_bar = nullptr;
    HasManageDeviceWidget *m_managed = nullptr;
};
