/*
 * Works out where the windows of a split go, as row, column and spans in a grid. splitCountFor
 * rounds a number of windows up to a split that fixedPlacements knows, customPlacements builds the
 * cells of a user-defined split, and selectionAfterLayout picks the window to select afterwards.
 * Nothing is stored between calls.
 */
#include "SplitLayout.h"

#include <QMap>

#include <algorithm>

int SplitLayout::splitCountFor(int n)
{
    // Numbers out of range give 0, for which fixedPlacements returns an empty list.
    if (n < 1 || n > MaxWindows)
        return 0;
    if (n == 1)
        return 1;
    if (n <= 4)
        return 4;
    if (n <= 6)
        return 6;
    if (n <= 8)
        return 8;
    if (n == 9)
        return 9;
    if (n <= 16)
        return 16;
    if (n <= 25)
        return 25;
    if (n <= 36)
        return 36;
    // Everything above 36 ends here, so 37 windows already take the split of 64.
    return 64;
}

QVector<GridPlacement> SplitLayout::fixedPlacements(int count)
{
    QVector<GridPlacement> out;
    switch (count) {
    case 1:
        out.append({0, 0, 1, 1});
        break;
    case 6:
        // One window of 2 by 2 cells with five single cells to its right and below fills a 3 by 3
        // grid.
        out = {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        break;
    case 8:
        // The same pattern in a 4 by 4 grid: 9 cells for the large window and 7 single ones.
        out = {{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1},
               {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1}, {3, 3, 1, 1}};
        break;
    case 4:
    case 9:
    case 16:
    case 25:
    case 36:
    case 64: {
        // The number of columns, the square root of the count. Windows fill row by row: in a split
        // of 9, window 5 counted from 0 lands in row 1, column 2.
        const int d = count == 4 ? 2 : count == 9 ? 3 : count == 16 ? 4 : count == 25 ? 5
                    : count == 36 ? 6 : 8;
        for (int k = 0; k < count; ++k)
            out.append({k / d, k % d, 1, 1});
        break;
    }
    default:
        break;
    }
    return out;
}

QVector<GridPlacement> SplitLayout::customPlacements(const WndSplit &split)
{
    // The bounds start inside out, so the first corner of a group replaces them.
    struct Bounds { int minX = MaxGrid, minY = MaxGrid, maxX = 0, maxY = 0; };
    QMap<int, Bounds> groups;  // ordered by key
    for (const WndSplitCell &c : split.cells) {
        // Cells with the same combine value merge into one window that spans them all, and the
        // windows come out in ascending order of that value.
        Bounds &b = groups[c.combine];
        // Both corners go into minimum and maximum, so a cell may be given with its corners in
        // either order.
        const int xs[2] = {c.x1, c.x2};
        const int ys[2] = {c.y1, c.y2};
        for (int x : xs) {
            x = std::clamp(x, 0, int(MaxGrid));
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
        }
        for (int y : ys) {
            y = std::clamp(y, 0, int(MaxGrid));
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
        }
    }
    QVector<GridPlacement> out;
    for (const Bounds &b : groups) {
        GridPlacement p;
        // A group lying on the far edge is pulled back by one, so that its window still starts
        // inside the grid.
        p.row = std::min(b.minY, MaxGrid - 1);
        p.col = std::min(b.minX, MaxGrid - 1);
        // A degenerate cell still takes one grid cell.
        p.rowSpan = std::max(1, b.maxY - p.row);
        p.colSpan = std::max(1, b.maxX - p.col);
        out.append(p);
    }
    return out;
}

int SplitLayout::selectionAfterLayout(int selectedIndex, bool selectedVisible, int headIndex,
                                      int windowCount)
{
    if (selectedVisible)
        return 0;
    // An index equal to windowCount is still accepted: with 9 windows a head of 9 is returned,
    // while 10 gives 0.
    if (headIndex == selectedIndex || headIndex < 0 || headIndex > windowCount)
        return 0;
    return headIndex;
}
