// What decoder windows show: the fixed records that travel unchanged through
// the back end with the 10xx requests (1001 operation 4, 1003 operation 6,
// 1012, 1014 operation 1, 1015) and their answers. Packed little-endian
// layouts with 32-bit ints; zero-filled before any field is written; texts are
// zero-terminated inside their arrays. The large ones (scene, polling data)
// live on the heap (LogicBlock::AllocBlock), never on the stack.
//
// Counts written by the other side are read only through the bounded
// accessors, so no count indexes past its array.
#pragma once

#include "LogicBlock.h"
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the decoder records are little-endian");

#pragma pack(push, 1)

// One channel a decoder window shows (2,192 bytes).
struct TvWallWindowSource
{
    int32_t reserved0;
    int32_t channel;     // counted from 0
    int32_t streamType;  // 0 main stream
    int32_t dwellSeconds;
    int32_t protocol;
    char address[128];
    int32_t port;
    char user[16];
    char password[16];
    char reserved[2008];

    // A slot is free when its address is empty or its port is not above 0.
    bool isFree() const { return address[0] == '\0' || port <= 0; }
};

// What one decoder window shows (35,208 bytes): window number (from 1 in
// grid cells and free windows, from 0 in polling data and 1001 answers) and
// up to 16 sources shown in turn.
struct TvWallWindowInfo
{
    enum { MaxSources = 16 };

    int32_t window;
    int32_t sourceCount;
    TvWallWindowSource sources[MaxSources];
    int32_t linkageMark;  // 1 filled by alarm linkage
    char reserved[124];

    int usedSources() const { return qBound(0, int(sourceCount), int(MaxSources)); }
};

// A source in the compact layout of scenes and source lists (308 bytes).
struct TvWallSceneSource
{
    int32_t protocol;
    char address[128];
    int32_t port;
    char user[16];
    char password[16];
    int32_t channel;     // counted from 0
    int32_t streamType;
    int32_t dwellSeconds;
    char reserved[128];
};

// The sources of one window for request 1014 operation 1 (14,820 bytes); an
// empty list stops the window.
struct TvWallSourceList
{
    enum { MaxSources = 48 };

    int32_t count;
    TvWallSceneSource sources[MaxSources];
    char reserved[32];

    int usedSources() const { return qBound(0, int(count), int(MaxSources)); }
};

// One window of a scene (14,912 bytes). Edges in virtual-screen coordinates.
struct TvWallSceneWindow
{
    int32_t id;          // index in the split from 0; a free window's decoder id (above 1023)
    int32_t reserved0;
    int32_t freeWindow;  // 1 free window, 0 window of the split
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    TvWallSourceList sources;
    char reserved[64];
};

// Everything a virtual screen of a DCM2207-family wall shows (1,908,808 bytes).
struct TvWallScene
{
    enum { MaxWindows = 128 };

    int32_t format;      // 20 or 0, written as the builders say; not interpreted here
    int32_t windowCount;
    TvWallSceneWindow windows[MaxWindows];
    char reserved[64];

    int usedWindows() const { return qBound(0, int(windowCount), int(MaxWindows)); }
};

// Polling data of a KQ_DCM_5514-family decoder (1,267,620 bytes); record k
// describes window k (numbers from 0).
struct DecodePollingData
{
    enum { MaxWindows = 36 };

    int32_t windowCount;
    TvWallWindowInfo windows[MaxWindows];
    char reserved[128];

    int usedWindows() const { return qBound(0, int(windowCount), int(MaxWindows)); }
};

// A free window's rectangle in virtual-screen coordinates (16 bytes).
struct TvWallWindowRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

#pragma pack(pop)

static_assert(sizeof(TvWallWindowSource) == 2192, "window source");
static_assert(offsetof(TvWallWindowSource, protocol) == 16, "window source");
static_assert(offsetof(TvWallWindowSource, address) == 20, "window source");
static_assert(offsetof(TvWallWindowSource, port) == 148, "window source");
static_assert(offsetof(TvWallWindowSource, user) == 152, "window source");
static_assert(offsetof(TvWallWindowSource, password) == 168, "window source");
static_assert(offsetof(TvWallWindowSource, reserved) == 184, "window source");
static_assert(sizeof(TvWallWindowInfo) == 35208, "window record");
static_assert(offsetof(TvWallWindowInfo, sources) == 8, "window record");
static_assert(offsetof(TvWallWindowInfo, linkageMark) == 35080, "window record");
static_assert(sizeof(TvWallSceneSource) == 308, "scene source");
static_assert(offsetof(TvWallSceneSource, port) == 132, "scene source");
static_assert(offsetof(TvWallSceneSource, user) == 136, "scene source");
static_assert(offsetof(TvWallSceneSource, password) == 152, "scene source");
static_assert(offsetof(TvWallSceneSource, channel) == 168, "scene source");
static_assert(offsetof(TvWallSceneSource, dwellSeconds) == 176, "scene source");
static_assert(sizeof(TvWallSourceList) == 14820, "source list");
static_assert(offsetof(TvWallSourceList, reserved) == 14788, "source list");
static_assert(sizeof(TvWallSceneWindow) == 14912, "scene window");
static_assert(offsetof(TvWallSceneWindow, sources) == 28, "scene window");
static_assert(offsetof(TvWallSceneWindow, reserved) == 14848, "scene window");
static_assert(sizeof(TvWallScene) == 1908808, "scene");
static_assert(offsetof(TvWallScene, windows) == 8, "scene");
static_assert(offsetof(TvWallScene, reserved) == 1908744, "scene");
static_assert(sizeof(DecodePollingData) == 1267620, "polling data");
static_assert(offsetof(DecodePollingData, reserved) == 1267492, "polling data");
static_assert(sizeof(TvWallWindowRect) == 16, "window rectangle");
