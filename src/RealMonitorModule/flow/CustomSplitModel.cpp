/*
 * Keeps a grid of cells in which cells sharing a combine key form one window, and lets a drag join
 * more of them. m_cells is the source; m_blocks holds the pixel rectangles derived from it and
 * must be rebuilt after each change of cells, grid or area size. Loading or rebuilding a grid ends
 * in setAreaSize(), which does that. A drag goes through press() and moveTo() to a snapped
 * selection, and joinSelection() then writes it into the cells' keys.
 */
#include "CustomSplitModel.h"

#include <QSet>

#include <algorithm>
#include <cmath>

const int CustomSplitModel::TemplateIds[9] = {1, 4, 6, 8, 9, 16, 25, 36, 64};

namespace {
// Cells are numbered row by row, and each starts as its own block with its index as key. x2 and y2
// lie one past the cell: in a 2 by 2 grid, cell 3 spans 1 to 2 both ways.
WndSplit plainGrid(int pid, int rows, int cols)
{
    WndSplit s;
    s.pid = pid;
    s.row = rows;
    s.col = cols;
    s.count = rows * cols;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            WndSplitCell cell;
            cell.pid = pid;
            cell.idx = r * cols + c;
            cell.combine = cell.idx;
            cell.enable = true;
            cell.x1 = c;
            cell.y1 = r;
            cell.x2 = c + 1;
            cell.y2 = r + 1;
            s.cells.append(cell);
        }
    }
    return s;
}

// Joins the cells of rows r0..r1-1 and columns c0..c1-1 into one block with
// the block's rectangle on every cell, as the default layouts store it.
void joinBlock(WndSplit &s, int r0, int c0, int r1, int c1)
{
    // The key is the index of the block's top-left cell. In a 6-column grid, rows 0-1 with columns
    // 4-5 get key 4 on cells 4, 5, 10 and 11. All of them stay enabled, unlike after
    // joinSelection().
    const int key = r0 * s.col + c0;
    for (WndSplitCell &cell : s.cells) {
        const int r = cell.idx / s.col;
        const int c = cell.idx % s.col;
        if (r >= r0 && r < r1 && c >= c0 && c < c1) {
            cell.combine = key;
            cell.x1 = c0;
            cell.y1 = r0;
            cell.x2 = c1;
            cell.y2 = r1;
        }
    }
}
}

WndSplit CustomSplitModel::defaultSplit(int id)
{
    WndSplit s;
    switch (id) {
    case 4: s = plainGrid(id, 2, 2); break;
    case 9: s = plainGrid(id, 3, 3); break;
    case 16: s = plainGrid(id, 4, 4); break;
    case 25: s = plainGrid(id, 5, 5); break;
    case 36: s = plainGrid(id, 6, 6); break;
    case 64: s = plainGrid(id, 8, 8); break;
    // One 4 by 4 block with five 2 by 2 blocks along its right and bottom sides: 16 + 20 fills all
    // 36 cells.
    case 6:
        s = plainGrid(id, 6, 6);
        joinBlock(s, 0, 0, 4, 4);
        joinBlock(s, 0, 4, 2, 6);
        joinBlock(s, 2, 4, 4, 6);
        joinBlock(s, 4, 0, 6, 2);
        joinBlock(s, 4, 2, 6, 4);
        joinBlock(s, 4, 4, 6, 6);
        break;
    // One 3 by 3 block and the seven single cells left over make eight windows.
    case 8:
        s = plainGrid(id, 4, 4);
        joinBlock(s, 0, 0, 3, 3);
        break;
    default:
        s = plainGrid(id, 1, 1);
        break;
    }
    // plainGrid() counted cells, 36 for template 6, but the count has to be windows, 6. An id of 0
    // or less gives 1.
    s.count = id > 0 ? id : 1;
    return s;
}

int CustomSplitModel::templateIdForRow(int row)
{
    return row >= 0 && row < 9 ? TemplateIds[row] : 0;
}

QMap<int, QRect> CustomSplitModel::gridBlocks(const WndSplit &split)
{
    QMap<int, QRect> out;
    for (const WndSplitCell &c : split.cells) {
        // A QRect built from two points includes both corners, hence the -1: a cell from 2 to 3
        // becomes one unit wide.
        const QRect r(QPoint(c.x1, c.y1), QPoint(c.x2 - 1, c.y2 - 1));
        auto it = out.find(c.combine);
        if (it == out.end())
            out.insert(c.combine, r);
        else
            *it = it->united(r);
    }
    return out;
}

CustomSplitModel::CustomSplitModel()
{
    // One pixel at the origin, so with cells larger than that a join before any drag touches only
    // the first cell.
    m_selection = QRectF(0, 0, 1, 1);
}

void CustomSplitModel::setAreaSize(const QSizeF &size)
{
    m_area = size;
    m_cellW = m_cols > 0 ? size.width() / m_cols : 0;
    m_cellH = m_rows > 0 ? size.height() / m_rows : 0;
    rebuildBlocks();
}

void CustomSplitModel::load(const WndSplit &split)
{
    m_loaded = split;
    m_rows = std::clamp(split.row, 1, 8);
    m_cols = std::clamp(split.col, 1, 8);
    m_cells = split.cells;
    m_selectionShown = false;
    // Same area, but the cell size depends on the rows and columns just set, so it and the blocks
    // have to be worked out again.
    setAreaSize(m_area);
}

void CustomSplitModel::rebuildGrid(int rows, int cols)
{
    m_rows = std::clamp(rows, 1, 8);
    m_cols = std::clamp(cols, 1, 8);
    m_selection = QRectF(0, 0, 1, 1);
    m_cells = plainGrid(m_loaded.pid, m_rows, m_cols).cells;
    setAreaSize(m_area);
}

QRectF CustomSplitModel::cellRect(const WndSplitCell &c) const
{
    return QRectF(c.x1 * m_cellW, c.y1 * m_cellH, (c.x2 - c.x1) * m_cellW, (c.y2 - c.y1) * m_cellH);
}

// Uniting works for both ways of storing a block: cells that carry the whole block's rectangle,
// and joined cells that keep their own unit rectangle.
void CustomSplitModel::rebuildBlocks()
{
    m_blocks.clear();
    for (const WndSplitCell &c : m_cells) {
        const QRectF r = cellRect(c);
        auto it = m_blocks.find(c.combine);
        if (it == m_blocks.end())
            m_blocks.insert(c.combine, r);
        else
            *it = it->united(r);
    }
}

void CustomSplitModel::press(const QPointF &p)
{
    m_pressed = true;
    m_press = p;
    m_current = p;
}

void CustomSplitModel::moveTo(const QPointF &p)
{
    // Updated even with no button down, so dragRect() follows the pointer; the selection changes
    // only during a press and once cells have a size.
    m_current = p;
    if (!m_pressed || m_cellW <= 0 || m_cellH <= 0)
        return;
    const QRectF raw = dragRect();
    // Snaps outwards to whole cells. With cells 50 wide, a drag from 60 to 120 gives 50 to 150,
    // columns 1 and 2. An end exactly on a grid line takes in the next cell: 100 also gives 150.
    const double left = std::floor(raw.left() / m_cellW) * m_cellW;
    const double top = std::floor(raw.top() / m_cellH) * m_cellH;
    const double right = (std::floor(raw.right() / m_cellW) + 1) * m_cellW;
    const double bottom = (std::floor(raw.bottom() / m_cellH) + 1) * m_cellH;
    QRectF sel(QPointF(left, top), QPointF(right, bottom));
    // Grow over every block the selection overlaps until none is cut, so a
    // join never splits an existing block in two.
    bool grown = true;
    // Growing over one block can cut another that was already checked, so the pass is repeated. It
    // ends because the selection only gets larger and the blocks are few.
    while (grown) {
        grown = false;
        for (const QRectF &b : qAsConst(m_blocks)) {
            if (sel.intersects(b) && !sel.contains(b)) {
                sel = sel.united(b);
                grown = true;
            }
        }
    }
    m_selection = sel;
    m_selectionShown = true;
}

WndSplit CustomSplitModel::joinSelection()
{
    // The first selected cell in list order lends its index as key and stays enabled; the rest are
    // disabled and take that key. Joining cells 5, 6, 9 and 10 of a 4 by 4 grid leaves all four
    // with key 5 and drops the count from 16 to 13.
    int key = -1;
    for (WndSplitCell &c : m_cells) {
        const QRectF r = cellRect(c);
        // Rectangles that merely share an edge do not intersect, so neighbours of the selection
        // stay out.
        const bool selected = m_selection.contains(r.center()) || m_selection.intersects(r);
        if (!selected)
            continue;
        if (key < 0) {
            key = c.idx;
            c.enable = true;
        } else {
            c.enable = false;
        }
        c.combine = key;
    }
    rebuildBlocks();
    m_selectionShown = false;
    return currentSplit();
}

WndSplit CustomSplitModel::currentSplit() const
{
    WndSplit s;
    s.row = m_rows;
    s.col = m_cols;
    s.cells = m_cells;
    // Each distinct key is one window, so the set's size is the window count.
    QSet<int> keys;
    for (const WndSplitCell &c : m_cells)
        keys.insert(c.combine);
    s.count = keys.size();
    return s;
}
