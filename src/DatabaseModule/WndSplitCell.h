#ifndef WNDSPLITCELL_H
#define WNDSPLITCELL_H

// One cell of a custom split grid (a table_wndsplitdetail row).
struct WndSplitCell
{
    int id = 0;
    int pid = 0;
    int idx = 0;
    bool enable = true;
    int combine = 0; // cells with equal values form one window
    int x1 = 0;
    int y1 = 0;
    int x2 = 0; // one past the right edge, in grid columns
    int y2 = 0; // one past the bottom edge, in grid rows
};

#endif
