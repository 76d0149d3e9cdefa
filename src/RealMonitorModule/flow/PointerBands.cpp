/*
 * Tests a pointer position, relative to the window's top left corner, against fixed pixel bands.
 */
#include "PointerBands.h"

PointerBandHit PointerBands::evaluate(int w, int h, int x, int y, bool playing)
{
    PointerBandHit hit;
    hit.hoverBand = playing && y >= h - 22 && y < h;
    hit.closeMaxArea = playing && x >= w - 55 && x < w - 2 && y > 2 && y <= 25;
    // Rows 26 to 35 leave flux at -1, so small moves around the edge do not switch the bit rate on
    // and off.
    if (playing && y <= 25 && x < w - 10)
        hit.flux = 1;
    else if (y > 35)
        hit.flux = 0;
    return hit;
}
