// The custom split editor's drawing logic: a grid of cells, a selection
// dragged over it that snaps to cells and grows over joined blocks, and the
// join of the selected cells into one window.
#pragma once

#include "WndSplit.h"

#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class CustomSplitModel
{
public:
    static const int TemplateIds[9];

    // The default layout of a template id (1, 4, 6, 8, 9, 16, 25, 36 or 64);
    // any other id gives the one-window layout under that id.
    static WndSplit defaultSplit(int id);
    // The template id of a list row 0 to 8, 0 for another row.
    static int templateIdForRow(int row);
    // Blocks of a split in grid units, by key.
    static QMap<int, QRect> gridBlocks(const WndSplit &split);

    CustomSplitModel();

    void setAreaSize(const QSizeF &size);
    QSizeF areaSize() const { return m_area; }
    double cellWidth() const { return m_cellW; }
    double cellHeight() const { return m_cellH; }
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }

    // Loads a split (rows and cols from it, clamped to 1 to 8).
    void load(const WndSplit &split);
    const WndSplit &loaded() const { return m_loaded; }
    // A plain grid of rows x cols single cells under the loaded split's pid.
    void rebuildGrid(int rows, int cols);

    // Selection by dragging, in pixels of the area.
    void press(const QPointF &p);
    void moveTo(const QPointF &p);
    void releaseButton() { m_pressed = false; }
    bool isPressed() const { return m_pressed; }
    QRectF dragRect() const { return QRectF(m_press, m_current).normalized(); }
    QRectF selection() const { return m_selection; }
    bool selectionShown() const { return m_selectionShown; }

    // Joins the cells under the last selection into one block and returns
    // the drawn split (id and pid 0).
    WndSplit joinSelection();
    // The drawn split: row, col, count = number of blocks, cells.
    WndSplit currentSplit() const;
    // Blocks in pixels, by key.
    const QMap<int, QRectF> &blocks() const { return m_blocks; }
    QRectF cellRect(const WndSplitCell &c) const;

private:
    void rebuildBlocks();

    WndSplit m_loaded;
    int m_rows = 4;
    int m_cols = 4;
    QList<WndSplitCell> m_cells;
    QSizeF m_area;
    double m_cellW = 0;
    double m_cellH = 0;
    QMap<int, QRectF> m_blocks;
    QPointF m_press;
    QPointF m_current;
    bool m_pressed = false;
    QRectF m_selection;
    bool m_selectionShown = false;
};
