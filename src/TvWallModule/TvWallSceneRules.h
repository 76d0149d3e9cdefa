#pragma once

#include "ChannelBindDBInfo.h"
#include "DeviceDBInfo.h"
#include "TvWallWindowRecords.h"

#include <QList>
#include <QVector>

#include <functional>

// What the TV-wall page does to scenes and polling data before it sends
// them: splitting a scene, adding and closing free windows, turning a view
// into polling data and a kept scene back into window records. Every count
// read from a record is bounded by the record's arrays.
class TvWallSceneRules
{
public:
    enum { FirstFreeWindowId = 1024, RestoredWindowLimit = 32 };

    // The rectangle of a virtual screen in wall units.
    struct Screen
    {
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;
    };
    using DeviceLookup = std::function<DeviceDBInfo(int deviceId)>;
    // The device at an address and port; false when the directory has none.
    using AddressLookup = std::function<bool(const QString &address, int port, DeviceDBInfo *device)>;

    // out (zeroed first): rows x columns windows over screen, row by row,
    // each keeping the sources of the old window of the same index; then the
    // old free windows, as long as the scene has room. False for a split
    // outside 1 to 128 windows.
    static bool splitScene(const TvWallScene &old, const Screen &screen, int rows, int columns, TvWallScene &out);

    // Appends a free window when the scene has room; false when it is full.
    static bool appendWindow(TvWallScene &scene, const TvWallSceneWindow &window);
    // Removes the window with that id and moves the later ones up; false
    // when the scene has none.
    static bool removeWindow(TvWallScene &scene, int windowId);

    // out (zeroed first): the polling data of a view of windowCount windows
    // (capped at 36). Bindings outside windows 1 to the count are skipped,
    // as are those beyond 16 in a window. The channel of a binding of a TV
    // wall (tvSN above 0) is taken as stored, else counted down by one.
    // Returns the count written.
    static int viewPollingData(int windowCount, const QList<ChannelBindDBInfo> &bindings,
                               const DeviceLookup &device, DecodePollingData &out);

    // out (zeroed first): the scene a view dropped on a DCM2207-family
    // screen shows: format word 20, the view's windows laid out over
    // screen, window k with the sources bound to window k + 1 (at most 16
    // each, channel counted down by one, dwell the binding's). False when
    // the count is outside 1 to 64.
    static bool viewScene(int windowCount, const QList<ChannelBindDBInfo> &bindings, const Screen &screen,
                          const DeviceLookup &device, TvWallScene &out);
    // The bindings of a view dropped on a KQ_DCM_5514-family screen: only
    // windows 1 to 32 are polled.
    static QList<ChannelBindDBInfo> polledViewBindings(const QList<ChannelBindDBInfo> &bindings);

    // The channel bindings that save windows as view viewId of the screen
    // (wall wallId, screen screenId): one per source whose device the
    // directory holds, in window order.
    static QList<ChannelBindDBInfo> viewBindings(const QVector<TvWallWindowInfo> &windows, int viewId, int wallId,
                                                 int screenId, const AddressLookup &device);

    // The windows of a kept scene to put back on a decoder: ids below 32
    // with at least one source, as window records numbered by their id.
    static QVector<TvWallWindowInfo> windowsToRestore(const TvWallScene &kept);
};
