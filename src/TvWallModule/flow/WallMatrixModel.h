#pragma once

#include "TvWallRecords.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QVector>

class TvWallManage;

// The screen matrix of the wall under edit, without a window: rows x columns
// of cells in screen-number order (cell k has number k + 1), their
// bindings, and the joined blocks (virtual screens). Every change that the
// edit state must know goes to the store's edit lists at once; nothing
// reaches the tables (the finish saves the committed cells with the wall).
// Selections are rectangles of grid positions (x column, y row).
class WallMatrixModel
{
public:
    enum { MaxSide = 8 };
    enum JoinOutcome { Joined, NothingSelected, Unbound, Unsupported, MixedDecoders };

    struct Cell
    {
        DecodingRecord binding; // deviceid > 0 when bound
        QString model;          // the bound decoder's model text
        int row = 0;
        int col = 0;
        int rowSpan = 1;
        int colSpan = 1;
        bool shown = true;
        bool bound() const { return binding.deviceid > 0; }
    };

    explicit WallMatrixModel(TvWallManage *store);

    // The wall the bindings belong to (its id becomes their tvSN).
    void setWall(const TvWallRecord &wall);
    const TvWallRecord &wall() const { return m_wall; }

    // rows and cols in 1 to MaxSide, else false and nothing changes. Cells
    // keep their bindings in screen-number order; those a smaller grid
    // removes lose theirs in the edit state too. Joins are cleared.
    bool split(int rows, int cols);
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int screenCount() const { return m_cells.size(); }
    const Cell &cell(int index) const { return m_cells.at(index); }

    // A binding handed in for screen number (1..count); false outside.
    bool setBinding(int screen, const DecodingRecord &binding, const QString &model);
    // Unbinds the cell (the edit state is the caller's).
    void resetBinding(int screen);
    // Unbinds every cell bound to that decoder; returns how many.
    int resetDecoder(int deviceId);

    // Applies stored grid cells when they cover the grid exactly.
    void applyGridItems(const QList<GridItemRecord> &items);

    // The cell index at grid position (row, col): the shown cell covering it.
    int shownCellAt(int row, int col) const;
    // touched grown until it holds every block it meets whole; null when
    // touched lies outside the grid.
    QRect blockSelection(const QRect &touched) const;

    JoinOutcome join(const QRect &selection);
    void unjoin(const QRect &selection);
    void clearJoins();
    bool layoutChanged() const { return m_layoutChanged; }

    // One grid cell per position; for a DCM2207-family wall the shown bound
    // cells become the edit virtual screens and their bindings take their
    // screen ids. A KQ_DCM_5514-family wall (edit family flag 1) has none:
    // the edit virtual screens are emptied and the list is empty.
    QList<GridItemRecord> commit();

private:
    QRect rectOf(int index) const;
    QVector<int> cellsInside(const QRect &selection) const;

    TvWallManage *m_store;
    TvWallRecord m_wall;
    int m_rows = 1;
    int m_cols = 1;
    QList<Cell> m_cells;
    bool m_layoutChanged = false;
};
