#pragma once

#include <QVector>

// Where the TV-wall page puts its virtual screens, and how a virtual
// screen's wall units map to pixels. Plain rules, tested without a window.
class TvWallPageLayout
{
public:
    enum { MaxSide = 8 };

    struct Cell
    {
        int page = 0;  // counted from 1
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
    };
    struct Layout
    {
        int count = 0;  // pages in use; 0 for no layout
        int rows = 0;
        int columns = 0;
        QVector<Cell> cells;
    };

    // The layout a window count is raised to: 1, 4, 6 (page 1 on 2 x 2 of
    // 3 x 3), 8 (page 1 on 3 x 3 of 4 x 4), 9, 16, 25, 36, 49, 64. An empty
    // layout for counts of 0 or less.
    static Layout forCount(int windows);
    // rows x columns row by row; empty unless both are 1 to 8.
    static Layout forGrid(int rows, int columns);

    // One edge of a free window: wall units (origin .. origin + span - 1,
    // span = right - left + 1) to pixels of a widget that many pixels wide,
    // and back. 0 when the span or the widget has no size.
    static int toPixels(int edge, int origin, int span, int pixels);
    static int toWallUnits(int pixel, int origin, int span, int pixels);
};
