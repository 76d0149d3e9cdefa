#ifndef DAYBAREDIT_H
#define DAYBAREDIT_H

#include "DayPattern.h"

// What the mouse does to one day bar, in cells: a press inverts its cell and
// sets the mode (arm or clear); a drag gives the cells after the pressed one,
// up to but not including the cell under the pointer, the mode's value;
// leaving the bar ends the drag. A change that would make a fifth run is
// undone and reported through refused().
class DayBarEdit
{
public:
    DayBarEdit();

    const DayPattern::CellArray &cells() const { return m_cells; }
    void setCells(const DayPattern::CellArray &cells) { m_cells = cells; }
    bool dragging() const { return m_dragging; }

    // Cell indices; a position at or beyond the last cell counts as the last.
    // Each returns false when a change was refused.
    bool press(int cell);
    bool move(int cell, bool insideBar);
    void release() { m_dragging = false; }

    // The cell under x for a cell width (at least 1).
    static int cellAt(int x, int cellWidth);

private:
    DayPattern::CellArray m_cells;
    int m_mode = 1;
    bool m_dragging = false;
    int m_pressed = 0;
    int m_lastMove = -1;
};

#endif
