// Geometry of the grid's splits, kept apart from the widgets.
#pragma once

#include "WndSplit.h"

#include <QVector>

// One window's place in the grid layout.
struct GridPlacement
{
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    bool operator==(const GridPlacement &o) const
    {
        return row == o.row && col == o.col && rowSpan == o.rowSpan && colSpan == o.colSpan;
    }
};

class SplitLayout
{
public:
    enum { MaxWindows = 64, MaxGrid = 8 };

    // The window count actually laid out for a requested count; 0 when the
    // request lies outside 1 to 64. There is no split of 49: it shows 64.
    static int splitCountFor(int requested);

    // One placement per window, in list order, for a fixed split count
    // (1, 4, 6, 8, 9, 16, 25, 36 or 64); empty for any other count.
    static QVector<GridPlacement> fixedPlacements(int count);

    // One placement per block of a custom split, in ascending order of the
    // blocks' keys. Cells with odd coordinates are kept inside the 8 x 8 grid.
    static QVector<GridPlacement> customPlacements(const WndSplit &split);

    // The index to select after a layout, or 0 when the selection stays:
    // when the selected window is hidden the head window takes it over.
    static int selectionAfterLayout(int selectedIndex, bool selectedVisible, int headIndex,
                                    int windowCount);
};
