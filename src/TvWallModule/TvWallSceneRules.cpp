/*
 * Turns scenes, views and channel bindings into one another through static functions that keep no
 * state. Those that fill an out record zero it first, so a refused call leaves it empty.
 * TvWallWindowRules converts between scene and window records, and Utf8Text moves text in and out
 * of their fixed fields. Numbering needs care: split ids and polling windows start at 0, while a
 * binding's wndIndex is read as starting at 1.
 */
#include "TvWallSceneRules.h"

#include "TvWallWindowRules.h"
#include "Utf8Text.h"

#include <cstring>

namespace {

enum { ViewSceneFormat = 20, MaxViewWindows = 64, MaxPolledViewWindow = 32 };

} // namespace

// old must not be the same object as out, because out is zeroed before old is read.
bool TvWallSceneRules::splitScene(const TvWallScene &old, const Screen &screen, int rows, int columns,
                                  TvWallScene &out)
{
    std::memset(&out, 0, sizeof out);
    if (rows < 1 || columns < 1 || rows * columns > TvWallScene::MaxWindows)
        return false;
    // Whole-number division leaves the remainder uncovered at the right and bottom: a width of
    // 1920 in 7 columns gives cells of 274 and leaves 2 units over.
    const int cellWidth = (screen.right - screen.left) / columns;
    const int cellHeight = (screen.bottom - screen.top) / rows;
    const int split = rows * columns;
    const int oldCount = old.usedWindows();
    for (int i = 0; i < split; ++i) {
        TvWallSceneWindow &w = out.windows[i];
        const int r = i / columns;
        const int c = i % columns;
        w.id = i;
        w.left = screen.left + c * cellWidth;
        w.top = screen.top + r * cellHeight;
        w.right = screen.left + (c + 1) * cellWidth;
        w.bottom = screen.top + (r + 1) * cellHeight;
        // Matched by id, not by array position, since removeWindow shifts positions. Going from 2
        // x 2 to 1 x 2 drops the sources of ids 2 and 3; going the other way leaves the added
        // windows without sources.
        for (int k = 0; k < oldCount; ++k) {
            if (old.windows[k].id == i) {
                w.sources = old.windows[k].sources;
                break;
            }
        }
    }
    // Must be set before the loop below, because appendWindow places each free window after those
    // already in use.
    out.windowCount = split;
    for (int k = 0; k < oldCount; ++k) {
        if (old.windows[k].id >= FirstFreeWindowId)
            appendWindow(out, old.windows[k]);
    }
    return true;
}

bool TvWallSceneRules::appendWindow(TvWallScene &scene, const TvWallSceneWindow &window)
{
    const int n = scene.usedWindows();
    if (n >= TvWallScene::MaxWindows)
        return false;
    scene.windows[n] = window;
    scene.windowCount = n + 1;
    return true;
}

bool TvWallSceneRules::removeWindow(TvWallScene &scene, int windowId)
{
    const int n = scene.usedWindows();
    for (int i = 0; i < n; ++i) {
        if (scene.windows[i].id != windowId)
            continue;
        // The ranges overlap, hence memmove. With 4 windows and a match at index 1, two records
        // move up and slot 3 is cleared, so no stale copy of the last window remains.
        std::memmove(&scene.windows[i], &scene.windows[i + 1], sizeof(TvWallSceneWindow) * size_t(n - i - 1));
        std::memset(&scene.windows[n - 1], 0, sizeof(TvWallSceneWindow));
        scene.windowCount = n - 1;
        return true;
    }
    return false;
}

int TvWallSceneRules::viewPollingData(int windowCount, const QList<ChannelBindDBInfo> &bindings,
                                      const DeviceLookup &device, DecodePollingData &out)
{
    std::memset(&out, 0, sizeof out);
    const int count = qBound(0, windowCount, int(DecodePollingData::MaxWindows));
    out.windowCount = count;
    for (const ChannelBindDBInfo &b : bindings) {
        const int w = b.wndIndex - 1;
        if (w < 0 || w >= count)
            continue;
        TvWallWindowInfo &window = out.windows[w];
        // The number of sources in use is also the index of the next free slot, so sources keep
        // the order of the bindings.
        const int used = window.usedSources();
        if (used >= TvWallWindowInfo::MaxSources)
            continue;
        window.window = w;
        window.linkageMark = 0;
        TvWallWindowSource &s = window.sources[used];
        // Without a lookup the device is a default one, yet the source still takes a slot;
        // viewBindings, in contrast, skips sources it cannot resolve.
        const DeviceDBInfo d = device ? device(b.deviceId) : DeviceDBInfo();
        // waynum 5 gives channel 5 when tvSN is above 0, otherwise channel 4.
        s.channel = b.tvSN > 0 ? b.waynum : b.waynum - 1;
        s.dwellSeconds = b.playTime;
        Utf8Text::copy(s.address, d.ip);
        s.port = d.port;
        Utf8Text::copy(s.user, d.user);
        Utf8Text::copy(s.password, d.passwd);
        window.sourceCount = used + 1;
    }
    // Windows that got no binding still hold 0 from the zeroing and need their own number; for
    // window 0 the assignment changes nothing.
    for (int w = 0; w < count; ++w) {
        if (out.windows[w].window == 0)
            out.windows[w].window = w;
    }
    return count;
}

QVector<TvWallWindowInfo> TvWallSceneRules::windowsToRestore(const TvWallScene &kept)
{
    QVector<TvWallWindowInfo> out;
    const int n = kept.usedWindows();
    for (int i = 0; i < n; ++i) {
        const TvWallSceneWindow &w = kept.windows[i];
        // The limit drops the free windows too, as their ids start at 1024.
        if (w.id < 0 || w.id >= RestoredWindowLimit || w.sources.usedSources() < 1)
            continue;
        TvWallWindowInfo info;
        TvWallWindowRules::fromSceneWindow(w, info);
        // Polling records number their windows from 0.
        info.window = w.id;
        out.append(info);
    }
    return out;
}

bool TvWallSceneRules::viewScene(int windowCount, const QList<ChannelBindDBInfo> &bindings, const Screen &screen,
                                 const DeviceLookup &device, TvWallScene &out)
{
    std::memset(&out, 0, sizeof out);
    if (windowCount < 1 || windowCount > MaxViewWindows)
        return false;
    out.format = ViewSceneFormat;
    const QVector<TvWallWindowRect> rects =
        TvWallWindowRules::splitRects({screen.left, screen.top, screen.right, screen.bottom}, windowCount);
    // Bounded by both the rectangles and the scene's array, so that k is a valid index into each
    // of them below.
    const int count = qMin(rects.size(), int(TvWallScene::MaxWindows));
    QVector<TvWallWindowInfo> windows(count);
    for (int k = 0; k < count; ++k) {
        std::memset(&windows[k], 0, sizeof(TvWallWindowInfo));
        // Numbered from 1 here, unlike the polling data: a binding with wndIndex 3 goes to k = 2,
        // whose record carries number 3.
        windows[k].window = k + 1;
    }
    TvWallWindowInfo one;
    for (const ChannelBindDBInfo &b : bindings) {
        const int k = b.wndIndex - 1;
        if (k < 0 || k >= count)
            continue;
        std::memset(&one, 0, sizeof one);
        one.window = k + 1;
        one.sourceCount = 1;
        const DeviceDBInfo d = device ? device(b.deviceId) : DeviceDBInfo();
        // A binding for which fillSource returns false is left out; its window stays in the scene
        // with the sources it has.
        if (TvWallWindowRules::fillSource(d, b.waynum, b.playTime, TvWallWindowRules::Dropped, one.sources[0]))
            TvWallWindowRules::addSource(windows[k], one);
    }
    for (int k = 0; k < count; ++k) {
        TvWallSceneWindow &w = out.windows[k];
        TvWallWindowRules::toSceneWindow(windows[k], w);
        // The edges are written after the conversion, so the rectangles of the split are the ones
        // that stand.
        w.left = rects[k].left;
        w.top = rects[k].top;
        w.right = rects[k].right;
        w.bottom = rects[k].bottom;
    }
    out.windowCount = count;
    return true;
}

QList<ChannelBindDBInfo> TvWallSceneRules::polledViewBindings(const QList<ChannelBindDBInfo> &bindings)
{
    QList<ChannelBindDBInfo> out;
    for (const ChannelBindDBInfo &b : bindings) {
        // Bindings above the limit are dropped rather than renumbered, and the others keep their
        // order.
        if (b.wndIndex <= MaxPolledViewWindow)
            out.append(b);
    }
    return out;
}

QList<ChannelBindDBInfo> TvWallSceneRules::viewBindings(const QVector<TvWallWindowInfo> &windows, int viewId,
                                                        int wallId, int screenId, const AddressLookup &device)
{
    QList<ChannelBindDBInfo> out;
    for (const TvWallWindowInfo &w : windows) {
        for (int s = 0; s < w.usedSources(); ++s) {
            const TvWallWindowSource &src = w.sources[s];
            DeviceDBInfo d;
            // Without a lookup every source is skipped and the list comes back empty.
            if (!device || !device(Utf8Text::read(src.address), src.port, &d))
                continue;
            ChannelBindDBInfo b;
            // Copied unchanged, so for the bindings to be read back as the same windows the
            // records must be numbered from 1.
            b.wndIndex = w.window;
            b.deviceId = d.deviceId;
            b.planViewId = viewId;
            b.groupid = d.myGroup;
            // Channels count from 0 in the source and from 1 in the binding: channel 3 is stored
            // as 4.
            b.waynum = src.channel + 1;
            b.frameType = src.streamType;
            b.playTime = src.dwellSeconds;
            b.tvSN = wallId;
            b.screenId = screenId;
            out.append(b);
        }
    }
    return out;
}
