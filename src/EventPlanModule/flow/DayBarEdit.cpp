/*
 * Edits one day's cells from mouse positions: cellAt turns x into a cell, press toggles it and
 * fixes the mode, and move applies that mode while the drag lasts.
 */
#include "DayBarEdit.h"

#include <QtGlobal>

DayBarEdit::DayBarEdit()
{
    m_cells.fill(1);   // a new day is armed all day
}

int DayBarEdit::cellAt(int x, int cellWidth)
{
    return qBound(0, x / qMax(1, cellWidth), int(DayPattern::Cells) - 1);
}

bool DayBarEdit::press(int cell)
{
    cell = qBound(0, cell, int(DayPattern::Cells) - 1);
    m_dragging = true;
    m_pressed = cell;
    m_lastMove = cell;
    int &c = m_cells[size_t(cell)];
    c = c == 1 ? 0 : 1;
    m_mode = c;
    if (DayPattern::runCount(m_cells) <= DayPattern::MaxPeriods)
        return true;
    c = c == 1 ? 0 : 1;   // undone: it would make a fifth run
    return false;
}

bool DayBarEdit::move(int cell, bool insideBar)
{
    if (!m_dragging)
        return true;
    if (!insideBar) {
        m_dragging = false;
        return true;
    }
    cell = qBound(0, cell, int(DayPattern::Cells) - 1);
    if (cell == m_lastMove)
        return true;
    m_lastMove = cell;
    // Starting again behind the pressed cell covers cells a fast pointer jumped over: pressed 10,
    // pointer at 14 sets 11 to 13. A pointer left of the press changes nothing.
    for (int i = m_pressed + 1; i < cell; ++i) {
        int &c = m_cells[size_t(i)];
        if (c == m_mode)
            continue;
        c = m_mode;
        if (m_mode == 1 && DayPattern::runCount(m_cells) > DayPattern::MaxPeriods) {
            c = 0;
            return false;
        }
    }
    return true;
}
