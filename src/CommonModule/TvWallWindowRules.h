#pragma once

#include "TvWallWindowRecords.h"

#include <QVector>

class DeviceDBInfo;

// The rules between the decoder window records: adding a source to a window,
// converting a window into a scene window or a source list and back, filling
// a source from a device, and laying out the windows of a split. Used by the
// TV-wall page, the task-plan transfer and the alarm linkage alike.
class TvWallWindowRules
{
public:
    // How the source reaches the wall decides its protocol code.
    enum SourceRoad {
        // Channels or groups dropped on a virtual screen, a view dropped on a
        // DCM2207-family screen, a group dropped on a free window: maker 2
        // gives 1, maker 6 gives 2, any other 0.
        Dropped,
        // A channel played by double-click, a single channel dropped on a
        // free window: maker 1 gives 0, maker 6 gives 2, any other is refused
        // ("Unknow device!").
        Played,
        // A view on a KQ_DCM_5514-family screen, alarm linkage: always 0.
        Fixed
    };
    enum { DroppedDwellSeconds = 20, RefusedProtocol = -1 };

    // The protocol code of a maker on that road; RefusedProtocol when refused.
    static int protocolCode(int maker, SourceRoad road);

    // Fills source (zeroed first) with channel (counted from 1) of device:
    // address, port and login cut to their fields. False, and source left
    // zeroed, when the road refuses the device's maker.
    static bool fillSource(const DeviceDBInfo &device, int channel, int dwellSeconds, SourceRoad road,
                           TvWallWindowSource &source);

    // Adds the first source of input to target: nothing when a source in use
    // has the same port, address and channel, or 16 are in use; otherwise
    // into the first free slot (slot 0 when none is free), taking the input's
    // window number. True when added.
    static bool addSource(TvWallWindowInfo &target, const TvWallWindowInfo &input);
    // The same for a free window: only an input whose window number is the
    // free window's decoder id plus 1.
    static bool addSourceToFreeWindow(TvWallWindowInfo &target, const TvWallWindowInfo &input, int decoderWindowId);

    // Window record -> scene window: id = window number - 1 and the sources;
    // edges and the free-window flag are left as they are.
    static void toSceneWindow(const TvWallWindowInfo &window, TvWallSceneWindow &scene);
    // Window record -> source list of request 1014 operation 1 (zeroed first).
    static void toSourceList(const TvWallWindowInfo &window, TvWallSourceList &list);
    // Scene window -> window record (zeroed first): number = id + 1, every
    // source added with the adding rule.
    static void fromSceneWindow(const TvWallSceneWindow &scene, TvWallWindowInfo &window);

    // The windows of a split of that many windows over screen, row by row:
    // square splits (1, 4, ... 64); 6 on 3 x 3 and 8 on 4 x 4 with a first
    // window of 2 x 2 or 3 x 3 cells; any other count one window.
    static QVector<TvWallWindowRect> splitRects(const TvWallWindowRect &screen, int windows);
};
