#ifndef TVWALLPUSHPORT_H
#define TVWALLPUSHPORT_H

#include "DeviceDBInfo.h"
#include "TvWallWindowRecords.h"

#include <QList>
#include <QString>

#include <functional>

// What the TV-wall alarm linkage needs of the walls, the device directory
// and the decoders (requests 1012 and 1014). defaults() wires the TV-wall
// store and the bridge; tests put recording fakes in place. The walls
// (wallScreen, screenRect) are asked when a task is added, on the GUI
// thread; the rest also from the linkage thread.
struct TvWallPushPort
{
    // The wall's master decoder and its first virtual screen; false when the
    // wall is unknown or has no virtual screen.
    std::function<bool(int wallId, int &masterDecoder, QString &firstScreenId)> wallScreen;
    std::function<TvWallWindowRect(int wallId, const QString &screenId)> screenRect;
    std::function<bool(int deviceId, DeviceDBInfo &out)> getDevice;
    // Request 1012 operation 1; the answer echoes seq.
    std::function<void(int decoderId, const QString &screenId, int seq, const TvWallWindowRect &rect)> openWindow;
    // Request 1012 operation 2 (nothing is sent for a window not above 0).
    std::function<void(int decoderId, const QString &screenId, int window, bool stopping)> closeWindow;
    // Request 1014 operation 1 with one source.
    std::function<void(int decoderId, const QString &screenId, int window, const TvWallSceneSource &source)> play;

    // requester: the linkage thread object the answers come back to.
    static TvWallPushPort defaults(const void *requester);
};

#endif
