// What the device pages need of the back-end bridge: the network search,
// the release of a device's session, and every broadcast answer through
// deviceAnswered, a view valid while the signal runs (the port holds the
// notice meanwhile). The program uses the bridge (CCommonResourcePort);
// tests may install another.
#pragma once

#include <QObject>

class DeviceNoticeView;

class ResourcePort : public QObject
{
    Q_OBJECT
public:
    // The installed port; the bridge's port when none was installed.
    static ResourcePort *instance();
    // How long the bridge counts an unanswered online search as running.
    static constexpr int SearchTimeoutSecs = 30;
    // Does not take ownership; null puts the bridge's port back.
    static void setInstance(ResourcePort *port);

    // One search pass of the given kind; false when the request could not
    // go out (another search is running).
    virtual bool searchOnlineDevices(int kind) = 0;
    // Ends the back end's session of a device (a test login, a removed device).
    virtual void releaseDevice(int deviceId, int type) = 0;

signals:
    // Every broadcast answer, as seen by the device family's view.
    void deviceAnswered(const DeviceNoticeView &view);
};
