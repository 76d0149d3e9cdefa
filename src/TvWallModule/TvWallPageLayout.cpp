/*
 * Works out the grid cells for a number of windows and converts window edges between wall units
 * and pixels. forCount raises the count to a supported step, builds the 6 and 8 layouts itself and
 * leaves the square ones to forGrid. Nothing is kept between calls.
 */
#include "TvWallPageLayout.h"

namespace {

TvWallPageLayout::Cell cell(int page, int row, int column, int span = 1)
{
    TvWallPageLayout::Cell c;
    c.page = page;
    c.row = row;
    c.column = column;
    c.rowSpan = span;
    c.columnSpan = span;
    return c;
}

// The square side or the special 6 and 8 layouts a count is raised to.
int raisedCount(int n)
{
    static const int steps[] = {1, 4, 6, 8, 9, 16, 25, 36, 49};
    for (int s : steps) {
        if (n <= s)
            return s;
    }
    // Also the ceiling: a count of 100 still gets 64 cells.
    return 64;
}

} // namespace

TvWallPageLayout::Layout TvWallPageLayout::forGrid(int rows, int columns)
{
    Layout out;
    if (rows < 1 || rows > MaxSide || columns < 1 || columns > MaxSide)
        return out;
    out.rows = rows;
    out.columns = columns;
    out.count = rows * columns;
    // With 3 columns, i = 4 becomes page 5 at row 1, column 1.
    for (int i = 0; i < out.count; ++i)
        out.cells.append(cell(i + 1, i / columns, i % columns));
    return out;
}

TvWallPageLayout::Layout TvWallPageLayout::forCount(int windows)
{
    if (windows <= 0)
        return Layout();
    const int count = raisedCount(windows);
    if (count == 6 || count == 8) {
        // One large page in the corner, the others along its right and bottom.
        const int side = count == 6 ? 3 : 4;
        Layout out;
        out.rows = side;
        out.columns = side;
        out.count = count;
        out.cells.append(cell(1, 0, 0, side - 1));
        // For 6 the side is 3: pages 2 and 3 go down the right column, pages 4 to 6 along the
        // bottom row, corner included.
        for (int r = 0; r < side - 1; ++r)
            out.cells.append(cell(out.cells.size() + 1, r, side - 1));
        for (int c = 0; c < side; ++c)
            out.cells.append(cell(out.cells.size() + 1, side - 1, c));
        return out;
    }
    int side = 1;
    while (side * side < count)
        ++side;
    return forGrid(side, side);
}

int TvWallPageLayout::toPixels(int edge, int origin, int span, int pixels)
{
    if (span <= 0 || pixels <= 0)
        return 0;
    // The product is taken in 64 bits so that it cannot overflow int before the division.
    return int(qint64(pixels) * (edge - origin) / span);
}

int TvWallPageLayout::toWallUnits(int pixel, int origin, int span, int pixels)
{
    if (span <= 0 || pixels <= 0)
        return origin;
    // Both conversions truncate, so a round trip can lose units: with span 1920 on 400 pixels,
    // edge 962 gives pixel 200, which comes back as 960.
    return origin + int(qint64(pixel) * span / pixels);
}
