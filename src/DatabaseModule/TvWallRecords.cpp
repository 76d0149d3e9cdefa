/*
 * Sets the starting values of wall, binding and virtual-screen rows and copies virtual screens
 * field by field. Texts are wiped over their full width, so a fresh record holds no stray bytes.
 */
#include "TvWallRecords.h"

#include <cstring>

void TvWallRecord::clear()
{
    id = -1;
    std::memset(name, 0, sizeof name);
    tvsize = -1;
    row = 0;
    col = 0;
    active = 0;
    std::memset(note, 0, sizeof note);
    master = 0;
}

void DecodingRecord::clear()
{
    id = -1;
    tvSN = -1;
    deviceid = -1;
    channel = -1;
    std::memset(decodeid, 0, sizeof decodeid);
    planviewid = -1;
    screen = -1;
    row = 0;
    col = 0;
    std::memset(screenID, 0, sizeof screenID);
}

VirtualScreenRecord::VirtualScreenRecord()
{
    // The record holds only ints and char arrays, so zeroing its bytes is valid; the cast quiets
    // the compiler's warning about memset on a class with its own copy operations.
    std::memset(static_cast<void *>(this), 0, sizeof *this);
}

// Zeroes first because the assignment skips reserved, which would otherwise stay indeterminate.
VirtualScreenRecord::VirtualScreenRecord(const VirtualScreenRecord &other) : VirtualScreenRecord()
{
    *this = other;
}

VirtualScreenRecord &VirtualScreenRecord::operator=(const VirtualScreenRecord &other)
{
    // memcpy must not get overlapping buffers.
    if (this == &other)
        return *this;
    id = other.id;
    std::memcpy(name, other.name, sizeof name);
    std::memcpy(screenID, other.screenID, sizeof screenID);
    tvSN = other.tvSN;
    left = other.left;
    top = other.top;
    right = other.right;
    bottom = other.bottom;
    std::memcpy(bgColor, other.bgColor, sizeof bgColor);
    std::memcpy(bgImage, other.bgImage, sizeof bgImage);
    // A copied text is terminated even when the source was not.
    name[sizeof name - 1] = screenID[sizeof screenID - 1] = 0;
    bgColor[sizeof bgColor - 1] = bgImage[sizeof bgImage - 1] = 0;
    return *this;
}
