#pragma once

#include "ShadowPop.h"

#include <QPixmap>

class QLabel;
class QPushButton;
class QStackedWidget;
class SlaveChannel;
class SlaveInfo;
class SlaveManage;
class SlaveSetUser;

// The sub-station wizard: device configuration, related channels, users.
// It works on the manager's edit state; Done stores and pushes it. In add
// mode the device step needs a test login that passed with what it shows.
// Closed without Done, it logs its test session out.
class SlaveSet : public ShadowPop
{
    Q_OBJECT
public:
    enum Step { DeviceStep, ChannelStep, UserStep, Finishing };

    explicit SlaveSet(SlaveManage *manager, QWidget *parent = nullptr);
    ~SlaveSet() override;

    int step() const { return m_step; }
    SlaveInfo *devicePage() const { return m_devicePage; }
    SlaveChannel *channelPage() const { return m_channelPage; }
    SlaveSetUser *userPage() const { return m_userPage; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *cancelButton() const { return m_cancel; }

    bool checkDeviceStep();
    bool checkChannelStep();

signals:
    // The edit state was stored (after the manager's save returned).
    void signalDone();

public slots:
    void onNextClicked();
    void onPreviousClicked();
    void onCancelClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void finish();

    SlaveManage *m_manager;
    int m_step = DeviceStep;
    bool m_saved = false;
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_cancel = nullptr;
    QStackedWidget *m_pages = nullptr;
    SlaveInfo *m_devicePage = nullptr;
    SlaveChannel *m_channelPage = nullptr;
    SlaveSetUser *m_userPage = nullptr;
    QPixmap m_stepPictures[3];
};
