/*
 * Turns device channels into window sources and moves sources between window records, scene
 * windows and source lists. A source enters a window record through addSource, which refuses
 * duplicates and full windows; the way back from a scene uses the same rule, while the way into a
 * scene or list copies the used sources in order. The two source layouts order their fields
 * differently, so they are copied field by field. splitRects stands apart and only computes
 * geometry.
 */
#include "TvWallWindowRules.h"

#include "DeviceDBInfo.h"
#include "Utf8Text.h"

#include <cmath>
#include <cstring>

namespace {

enum Maker { MakerOne = 1, MakerTwo = 2, MakerSix = 6 };

// The source text is measured within its own array, so one that fills it without a closing zero is
// not read past its end.
template <std::size_t N>
void copyField(char (&dst)[N], const char *src, std::size_t srcCapacity)
{
    Utf8Text::copy(dst, QByteArray(src, int(qstrnlen(src, uint(srcCapacity)))));
}

template <std::size_t N, std::size_t M>
void copyField(char (&dst)[N], const char (&src)[M])
{
    copyField(dst, src, M);
}

template <std::size_t N>
bool sameAddress(const char (&a)[N], const char (&b)[N])
{
    return qstrncmp(a, b, uint(N)) == 0;
}

// The fields a window source and a scene source share, either way.
template <class To, class From>
void copySource(To &to, const From &from)
{
    to.protocol = from.protocol;
    copyField(to.address, from.address);
    to.port = from.port;
    copyField(to.user, from.user);
    copyField(to.password, from.password);
    to.channel = from.channel;
    to.streamType = from.streamType;
    to.dwellSeconds = from.dwellSeconds;
}

TvWallSceneSource sceneSource(const TvWallWindowSource &s)
{
    TvWallSceneSource out;
    std::memset(&out, 0, sizeof out);
    copySource(out, s);
    return out;
}

// Writes the count and the first n entries; entries past the count keep what they held unless the
// caller zeroed the list, as toSourceList does.
void putSources(const TvWallWindowInfo &window, TvWallSourceList &list)
{
    const int n = window.usedSources();
    list.count = n;
    for (int i = 0; i < n; ++i)
        list.sources[i] = sceneSource(window.sources[i]);
}

} // namespace

int TvWallWindowRules::protocolCode(int maker, SourceRoad road)
{
    switch (road) {
    case Dropped:
        return maker == MakerTwo ? 1 : maker == MakerSix ? 2 : 0;
    case Played:
        return maker == MakerOne ? 0 : maker == MakerSix ? 2 : int(RefusedProtocol);
    case Fixed:
        break;
    }
    return 0;
}

bool TvWallWindowRules::fillSource(const DeviceDBInfo &device, int channel, int dwellSeconds, SourceRoad road,
                                   TvWallWindowSource &source)
{
    // Zeroed before the maker is checked, so a refusal leaves no old source behind; streamType
    // also stays 0, the main stream.
    std::memset(&source, 0, sizeof source);
    const int protocol = protocolCode(device.manufactory, road);
    if (protocol == RefusedProtocol)
        return false;
    source.channel = channel - 1;
    source.dwellSeconds = dwellSeconds;
    source.protocol = protocol;
    Utf8Text::copy(source.address, device.ip);
    source.port = device.port;
    Utf8Text::copy(source.user, device.user);
    Utf8Text::copy(source.password, device.passwd);
    return true;
}

bool TvWallWindowRules::addSource(TvWallWindowInfo &target, const TvWallWindowInfo &input)
{
    const TvWallWindowSource &in = input.sources[0];
    const int used = target.usedSources();
    // Stream type, protocol and login do not count: the same channel with another stream is still
    // a duplicate. This loop stops at the used count, while the search for a free slot below
    // covers all 16.
    for (int i = 0; i < used; ++i) {
        const TvWallWindowSource &s = target.sources[i];
        if (s.port == in.port && s.channel == in.channel && sameAddress(s.address, in.address))
            return false;
    }
    if (used >= TvWallWindowInfo::MaxSources)
        return false;
    int slot = 0;
    for (int i = 0; i < TvWallWindowInfo::MaxSources; ++i) {
        if (target.sources[i].isFree()) {
            slot = i;
            break;
        }
    }
    TvWallWindowSource &s = target.sources[slot];
    std::memset(&s, 0, sizeof s);
    target.window = input.window;
    s.reserved0 = in.reserved0;
    s.channel = in.channel;
    s.streamType = in.streamType;
    s.dwellSeconds = in.dwellSeconds;
    s.protocol = in.protocol;
    copyField(s.address, in.address);
    s.port = in.port;
    copyField(s.password, in.password);
    copyField(s.user, in.user);
    target.sourceCount = used + 1;
    return true;
}

bool TvWallWindowRules::addSourceToFreeWindow(TvWallWindowInfo &target, const TvWallWindowInfo &input,
                                              int decoderWindowId)
{
    return input.window == decoderWindowId + 1 && addSource(target, input);
}

void TvWallWindowRules::toSceneWindow(const TvWallWindowInfo &window, TvWallSceneWindow &scene)
{
    scene.id = window.window - 1;
    putSources(window, scene.sources);
}

void TvWallWindowRules::toSourceList(const TvWallWindowInfo &window, TvWallSourceList &list)
{
    std::memset(&list, 0, sizeof list);
    putSources(window, list);
}

void TvWallWindowRules::fromSceneWindow(const TvWallSceneWindow &scene, TvWallWindowInfo &window)
{
    std::memset(&window, 0, sizeof window);
    window.window = scene.id + 1;
    const int n = scene.sources.usedSources();
    // One source at a time through the adding rule, as a drop would.
    TvWallWindowInfo one;
    for (int i = 0; i < n; ++i) {
        const TvWallSceneSource &s = scene.sources.sources[i];
        std::memset(&one, 0, sizeof one);
        one.window = window.window;
        copySource(one.sources[0], s);
        // Two equal sources in the scene end up as one, so the record may hold fewer than n.
        addSource(window, one);
    }
}

QVector<TvWallWindowRect> TvWallWindowRules::splitRects(const TvWallWindowRect &screen, int windows)
{
    int side = 1;
    int firstSpan = 1;
    // Rounded and squared again to find perfect squares: 16 gives 4 and fits, whereas 7 gives 3,
    // whose square is 9, and falls through to one window. qMax keeps a negative count out of the
    // square root.
    const int root = int(std::lround(std::sqrt(double(qMax(windows, 0)))));
    if (windows >= 1 && windows <= 64 && root * root == windows) {
        side = root;
    } else if (windows == 6) {
        // The first window covers 4 of the 9 cells and the other 5 make 6 windows; for 8 it covers
        // 9 of 16 and leaves 7.
        side = 3;
        firstSpan = 2;
    } else if (windows == 8) {
        side = 4;
        firstSpan = 3;
    }
    // Whole division: a width of 1000 over 3 columns gives 333, so the last column ends at 999 and
    // one unit stays uncovered.
    const int w = (screen.right - screen.left) / side;
    const int h = (screen.bottom - screen.top) / side;
    auto cell = [&](int col, int row, int span) {
        return TvWallWindowRect{screen.left + col * w, screen.top + row * h, screen.left + (col + span) * w,
                                screen.top + (row + span) * h};
    };
    QVector<TvWallWindowRect> rects;
    rects.append(cell(0, 0, firstSpan));
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            if (row < firstSpan && col < firstSpan)
                continue;
            rects.append(cell(col, row, 1));
        }
    }
    return rects;
}
