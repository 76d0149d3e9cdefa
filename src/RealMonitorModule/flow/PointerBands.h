// Which band of a video window the pointer is in.
#pragma once

struct PointerBandHit
{
    bool hoverBand = false;    // bottom 22 pixel rows of a playing window
    bool closeMaxArea = false; // top right corner of a playing window
    int flux = -1;             // 1 show the bit rate, 0 hide it, -1 leave it
};

class PointerBands
{
public:
    static PointerBandHit evaluate(int width, int height, int x, int y, bool playing);
};
