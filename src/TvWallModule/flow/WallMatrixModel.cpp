/*
 * Keeps the wall's screens as a list of cells and turns it into grid and virtual screen records.
 * The list has rows times columns entries at all times, and a cell's index plus 1 is its screen
 * number and, as text, its screen id. split sets the size, so it has to run before setBinding or
 * applyGridItems can fill a larger grid. join and unjoin change spans and visibility but not the
 * order, and commit reads the result.
 */
#include "WallMatrixModel.h"

#include "DecoderFamily.h"
#include "TvWallManage.h"
#include "Utf8Text.h"
#include "VirtualMatrixRecord.h"

#include <QSet>

namespace {

QByteArray screenIdOf(int screen)
{
    return QByteArray::number(screen);
}

QString virtualScreenName(int screen)
{
    return QStringLiteral("virtualscreen_%1").arg(screen);
}

} // namespace

WallMatrixModel::WallMatrixModel(TvWallManage *store)
    : m_store(store)
{
    m_cells.append(Cell());
}

void WallMatrixModel::setWall(const TvWallRecord &wall)
{
    m_wall = wall;
    for (Cell &c : m_cells)
        c.binding.tvSN = wall.id;
}

bool WallMatrixModel::split(int rows, int cols)
{
    if (rows < 1 || rows > MaxSide || cols < 1 || cols > MaxSide)
        return false;
    const int count = rows * cols;
    // Cells go from the end, so the size before each removal is the screen number to drop: from 3
    // x 3 to 2 x 2, screens 9 down to 5.
    while (m_cells.size() > count) {
        const int screen = m_cells.size();
        if (m_cells.last().bound())
            m_store->removeEditDecodings(screen);
        m_cells.removeLast();
    }
    while (m_cells.size() < count) {
        Cell c;
        c.binding.tvSN = m_wall.id;
        m_cells.append(c);
    }
    m_rows = rows;
    m_cols = cols;
    for (int i = 0; i < count; ++i) {
        Cell &c = m_cells[i];
        // Positions run row by row: with 3 columns, index 4 lands at row 1, column 1. A bound cell
        // is sent to the store again because its position may have changed.
        c.row = c.binding.row = i / cols;
        c.col = c.binding.col = i % cols;
        c.rowSpan = c.colSpan = 1;
        c.shown = true;
        if (c.bound())
            m_store->updateEditDecoding(c.binding);
    }
    return true;
}

bool WallMatrixModel::setBinding(int screen, const DecodingRecord &binding, const QString &model)
{
    if (screen < 1 || screen > m_cells.size())
        return false;
    Cell &c = m_cells[screen - 1];
    // Taken as given, with its own tvSN, row and col; the store is not told.
    c.binding = binding;
    c.model = model;
    return true;
}

void WallMatrixModel::resetBinding(int screen)
{
    if (screen < 1 || screen > m_cells.size())
        return;
    Cell &c = m_cells[screen - 1];
    c.binding = DecodingRecord();
    c.binding.tvSN = m_wall.id;
    c.binding.row = c.row;
    c.binding.col = c.col;
    c.model.clear();
}

int WallMatrixModel::resetDecoder(int deviceId)
{
    int n = 0;
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i).bound() && m_cells.at(i).binding.deviceid == deviceId) {
            resetBinding(i + 1);
            ++n;
        }
    }
    return n;
}

void WallMatrixModel::applyGridItems(const QList<GridItemRecord> &items)
{
    // Items match cells by list position; a list of another length is ignored as a whole.
    if (items.size() != m_cells.size())
        return;
    for (int j = 0; j < items.size(); ++j) {
        const GridItemRecord &g = items.at(j);
        Cell &c = m_cells[j];
        // An item that leaves the grid is skipped alone and its cell stays as it was: column 2
        // with span 2 ends at 4, past a 3-column grid.
        if (g.row < 0 || g.col < 0 || g.row + g.rowSpan > m_rows || g.col + g.colSpan > m_cols || g.rowSpan < 1
            || g.colSpan < 1)
            continue;
        c.row = g.row;
        c.col = g.col;
        c.rowSpan = g.rowSpan;
        c.colSpan = g.colSpan;
        c.shown = g.show > 0;
    }
}

QRect WallMatrixModel::rectOf(int index) const
{
    const Cell &c = m_cells.at(index);
    return QRect(c.col, c.row, c.colSpan, c.rowSpan);
}

int WallMatrixModel::shownCellAt(int row, int col) const
{
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i).shown && rectOf(i).contains(col, row))
            return i;
    }
    return -1;
}

QRect WallMatrixModel::blockSelection(const QRect &touched) const
{
    QRect sel = touched.normalized() & QRect(0, 0, m_cols, m_rows);
    if (sel.isEmpty())
        return QRect();
    // A block that sticks out widens the selection, which may meet more blocks.
    for (bool grown = true; grown;) {
        grown = false;
        for (int i = 0; i < m_cells.size(); ++i) {
            const QRect r = rectOf(i);
            // Each change enlarges the selection within the grid, so the loop ends. Columns 0 to 1
            // meeting a block on columns 1 to 2 become 0 to 2.
            if (m_cells.at(i).shown && r.intersects(sel) && !sel.contains(r)) {
                sel |= r;
                grown = true;
            }
        }
    }
    return sel;
}

QVector<int> WallMatrixModel::cellsInside(const QRect &selection) const
{
    QVector<int> inside;
    for (int i = 0; i < m_cells.size(); ++i) {
        // Tests the cell's own position, hidden cells included, and keeps index order, from which
        // join takes its first cell.
        const Cell &c = m_cells.at(i);
        if (selection.contains(c.col, c.row))
            inside.append(i);
    }
    return inside;
}

WallMatrixModel::JoinOutcome WallMatrixModel::join(const QRect &selection)
{
    // Every check comes before the first change, so a refusal leaves cells and store as they were.
    const QRect sel = blockSelection(selection);
    if (sel.isEmpty())
        return NothingSelected;
    const QVector<int> inside = cellsInside(sel);
    QSet<QString> models;
    for (int i : inside) {
        const Cell &c = m_cells.at(i);
        if (!c.bound())
            return Unbound;
        if (DecoderFamily::of(c.model) != DecoderFamily::Dcm2207)
            return Unsupported;
        models.insert(c.model);
    }
    if (models.size() > 1)
        return MixedDecoders;
    for (int i : inside) {
        // A decoder without an output name cannot be joined either, so it counts as Unbound.
        if (m_cells.at(i).binding.decodeid[0] == '\0')
            return Unbound;
    }
    // The lowest screen number leads the block. In a 3 x 3 grid, rows 1 to 2 and columns 1 to 2
    // hold indexes 4, 5, 7 and 8, so index 4 leads and the shared screen id is 5.
    const int master = inside.first();
    const QByteArray masterId = screenIdOf(master + 1);
    VirtualScreenRecord vs;
    vs.tvSN = m_wall.id;
    Utf8Text::copy(vs.screenID, masterId);
    Utf8Text::copy(vs.name, virtualScreenName(master + 1));
    m_store->updateEditVirtualScreen(vs);
    for (int i : inside) {
        Cell &c = m_cells[i];
        c.shown = i == master;
        c.rowSpan = c.colSpan = 1;
        // The shared id goes into a copy for the store; the cell's own binding keeps the id it
        // had.
        DecodingRecord b = c.binding;
        Utf8Text::copy(b.screenID, masterId);
        m_store->updateEditDecoding(b);
    }
    m_cells[master].rowSpan = sel.height();
    m_cells[master].colSpan = sel.width();
    m_layoutChanged = true;
    return Joined;
}

void WallMatrixModel::unjoin(const QRect &selection)
{
    const QRect sel = blockSelection(selection);
    if (sel.isEmpty())
        return;
    for (int i : cellsInside(sel)) {
        Cell &c = m_cells[i];
        c.shown = true;
        c.rowSpan = c.colSpan = 1;
        // Any of these cells may have led a block, so the virtual screen of each number is
        // removed.
        m_store->removeEditVirtualScreens(QString::number(i + 1));
    }
    m_layoutChanged = true;
}

void WallMatrixModel::clearJoins()
{
    // Unlike unjoin, this leaves the store's virtual screens until commit replaces them.
    for (Cell &c : m_cells) {
        c.shown = true;
        c.rowSpan = c.colSpan = 1;
    }
    m_layoutChanged = true;
}

QList<GridItemRecord> WallMatrixModel::commit()
{
    QList<GridItemRecord> items;
    if (m_store->editFamilyFlag() != 0) {
        m_store->setEditVirtualScreens({});
        return items;
    }
    QList<VirtualScreenRecord> screens;
    for (int i = 0; i < m_cells.size(); ++i) {
        const Cell &c = m_cells.at(i);
        GridItemRecord g;
        g.tvSN = m_wall.id;
        g.row = c.row;
        g.col = c.col;
        g.rowSpan = c.rowSpan;
        g.colSpan = c.colSpan;
        g.indxx = i;
        g.show = c.shown ? 1 : 0;
        if (c.bound()) {
            const QByteArray id = screenIdOf(i + 1);
            Utf8Text::copy(g.screenID, id);
            // A hidden bound cell gives no virtual screen, and its binding in the store is not
            // rewritten, so an id written by join stays.
            if (c.shown) {
                VirtualScreenRecord vs;
                vs.tvSN = 0;
                Utf8Text::copy(vs.screenID, id);
                Utf8Text::copy(vs.name, virtualScreenName(i + 1));
                VirtualMatrixRecord::blockRect(c.row, c.col, c.rowSpan, c.colSpan, m_rows, m_cols, &vs.left, &vs.top,
                                               &vs.right, &vs.bottom);
                screens.append(vs);
                DecodingRecord b = c.binding;
                Utf8Text::copy(b.screenID, id);
                m_store->updateEditDecoding(b);
            }
        }
        items.append(g);
    }
    // Replaces the whole list, so screens that join added and later edits undid are gone.
    m_store->setEditVirtualScreens(screens);
    return items;
}
