/*
 * Checks the pure arithmetic that turns a number of windows, or an operator's own split, into
 * blocks on a grid. A requested count is first rounded up to a supported one, that count gives
 * fixed placements, and custom splits are built from cells joined by a common key. Most placement
 * checks compare against lists written by hand, and a helper confirms that the blocks cover the
 * grid without gaps or overlaps. The last case covers which window becomes selected after a layout
 * change.
 */
#include "CustomSplitModel.h"
#include "SplitLayout.h"

#include <QtTest>

// Lets a placement list be a column of a data table, since addColumn and QFETCH pass values
// through the meta type system.
Q_DECLARE_METATYPE(QVector<GridPlacement>)

namespace {
// Every grid cell covered exactly once by the placements.
bool tiles(const QVector<GridPlacement> &ps, int side)
{
    // One counter per cell, stored row by row: on a side of 3, row 2 and column 1 is index 2 * 3 +
    // 1 = 7.
    QVector<int> hits(side * side, 0);
    for (const GridPlacement &p : ps) {
        for (int r = p.row; r < p.row + p.rowSpan; ++r)
            for (int c = p.col; c < p.col + p.colSpan; ++c) {
                // A block reaching past the edge fails at once, and the test must come before the
                // index is used, or a column too far would count in the next row.
                if (r >= side || c >= side)
                    return false;
                ++hits[r * side + c];
            }
    }
    // A 0 is a gap and a 2 is an overlap, so only all ones pass.
    return std::all_of(hits.begin(), hits.end(), [](int h) { return h == 1; });
}
}

class TestSplitLayout : public QObject
{
    Q_OBJECT
private slots:
    void countMappingEveryN()
    {
        // Ranges written out independently of the implementation.
        const struct { int from, to, shown; } table[] = {
            {1, 1, 1}, {2, 4, 4}, {5, 6, 6}, {7, 8, 8}, {9, 9, 9}, {10, 16, 16},
            {17, 25, 25}, {26, 36, 36}, {37, 64, 64}};
        int checked = 0;
        for (const auto &row : table) {
            for (int n = row.from; n <= row.to; ++n, ++checked)
                QCOMPARE(SplitLayout::splitCountFor(n), row.shown);
        }
        // Proves that the table really walked through 64 counts, so a range left out by mistake
        // cannot go unnoticed.
        QCOMPARE(checked, 64);
        // There is no 7 x 7 layout, so 49 goes up to 64 like the rest of 37 to 64. Counts outside
        // 1 to 64 give 0.
        QCOMPARE(SplitLayout::splitCountFor(49), 64);
        QCOMPARE(SplitLayout::splitCountFor(0), 0);
        QCOMPARE(SplitLayout::splitCountFor(65), 0);
        QCOMPARE(SplitLayout::splitCountFor(-3), 0);
    }

    // Each placement is row, column, row span, column span. In the 6 shape the large block covers
    // 2 x 2 cells of a 3 x 3 grid and five single cells fill the rest, 4 + 5 = 9. The order
    // matters, because it decides which window number gets which place: down the right side first,
    // then along the bottom.
    void shapes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("side");
        QTest::addColumn<QVector<GridPlacement>>("expected");
        QTest::newRow("6") << 6 << 3
            << QVector<GridPlacement>{{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1},
                                      {2, 1, 1, 1}, {2, 2, 1, 1}};
        QTest::newRow("8") << 8 << 4
            << QVector<GridPlacement>{{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1},
                                      {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1}, {3, 3, 1, 1}};
        QTest::newRow("9") << 9 << 3
            << QVector<GridPlacement>{{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {1, 0, 1, 1},
                                      {1, 1, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1},
                                      {2, 2, 1, 1}};
    }
    void shapes()
    {
        QFETCH(int, count);
        QFETCH(int, side);
        QFETCH(QVector<GridPlacement>, expected);
        const QVector<GridPlacement> got = SplitLayout::fixedPlacements(count);
        QCOMPARE(got, expected);
        QVERIFY(tiles(got, side));
    }

    void squaresTileTheirGrid()
    {
        // Pairs of window count and grid side.
        const int sides[][2] = {{1, 1}, {4, 2}, {16, 4}, {25, 5}, {36, 6}, {64, 8}};
        for (const auto &s : sides) {
            const QVector<GridPlacement> ps = SplitLayout::fixedPlacements(s[0]);
            QCOMPARE(ps.size(), s[0]);
            QVERIFY2(tiles(ps, s[1]), qPrintable(QString::number(s[0])));
        }
        // Only supported counts have a shape. 5 must be rounded up to 6 before asking, otherwise
        // the list is empty.
        QVERIFY(SplitLayout::fixedPlacements(49).isEmpty());
        QVERIFY(SplitLayout::fixedPlacements(5).isEmpty());
    }

    void customCombinedCells()
    {
        // 2 x 2 grid, the top row joined into one block under key 0.
        WndSplit s;
        s.row = 2;
        s.col = 2;
        s.count = 3;
        // Corners are given as x for columns and y for rows, with the second corner outside the
        // cell, so (1, 0)-(2, 1) is the single cell in row 0, column 1.
        auto cell = [](int idx, int combine, int x1, int y1, int x2, int y2) {
            WndSplitCell c;
            c.idx = idx;
            c.combine = combine;
            c.x1 = x1; c.y1 = y1; c.x2 = x2; c.y2 = y2;
            return c;
        };
        // Cells listed out of key order: blocks still come in key order.
        s.cells = {cell(3, 3, 1, 1, 2, 2), cell(0, 0, 0, 0, 1, 1), cell(1, 0, 1, 0, 2, 1),
                   cell(2, 2, 0, 1, 1, 2)};
        const QVector<GridPlacement> got = SplitLayout::customPlacements(s);
        // Cells 0 and 1 share key 0, and their corners together span x 0 to 2 and y 0 to 1: row 0,
        // column 0, one row high, two columns wide.
        const QVector<GridPlacement> expected{{0, 0, 1, 2}, {1, 0, 1, 1}, {1, 1, 1, 1}};
        QCOMPARE(got, expected);
    }

    void customDefaultsMatchTheirShapes()
    {
        // The six-window template on its 6 x 6 grid is the fixed 6 shape, doubled.
        const QVector<GridPlacement> six = SplitLayout::customPlacements(CustomSplitModel::defaultSplit(6));
        const QVector<GridPlacement> expected{{0, 0, 4, 4}, {0, 4, 2, 2}, {2, 4, 2, 2},
                                              {4, 0, 2, 2}, {4, 2, 2, 2}, {4, 4, 2, 2}};
        QCOMPARE(six, expected);
        QVERIFY(tiles(six, 6));
        const QVector<GridPlacement> eight = SplitLayout::customPlacements(CustomSplitModel::defaultSplit(8));
        // The eight-window template already uses the 4 x 4 grid of the fixed shape, so here the
        // two lists match without scaling.
        QCOMPARE(eight, SplitLayout::fixedPlacements(8));
        for (int id : CustomSplitModel::TemplateIds) {
            const WndSplit s = CustomSplitModel::defaultSplit(id);
            // Blocks are counted, not cells: the template for 6 has 36 cells on its 6 x 6 grid but
            // gives 6 placements.
            QCOMPARE(SplitLayout::customPlacements(s).size(), id);
        }
    }

    // Corners outside the 8 x 8 grid are cut back to it: x from -5 to 100 becomes 0 to 8 and y
    // from -1 to 3 becomes 0 to 3, so three rows and eight columns. A cell without area still gets
    // one grid cell, because a span of 0 would leave its window no room.
    void customOddCellsStayInsideTheGrid()
    {
        WndSplit s;
        s.row = 8;
        s.col = 8;
        s.count = 2;
        WndSplitCell a;
        a.combine = 0;
        a.x1 = -5; a.y1 = -1; a.x2 = 100; a.y2 = 3;
        WndSplitCell b;
        b.combine = 9;
        b.x1 = 4; b.y1 = 4; b.x2 = 4; b.y2 = 4;  // no area
        s.cells = {a, b};
        const QVector<GridPlacement> got = SplitLayout::customPlacements(s);
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0), (GridPlacement{0, 0, 3, 8}));
        QCOMPARE(got.at(1), (GridPlacement{4, 4, 1, 1}));
        QVERIFY(SplitLayout::customPlacements(WndSplit()).isEmpty());
    }

    void selectionAfterLayout()
    {
        // Window 9 was selected; after 16 -> 4 it is hidden: the head (1) takes over.
        QCOMPARE(SplitLayout::selectionAfterLayout(9, false, 1, 4), 1);
        // A result of 0 means no new window is to be selected: the old one is still shown, the
        // head is already the selected one, or the head, 5, does not exist in a layout of 4.
        QCOMPARE(SplitLayout::selectionAfterLayout(3, true, 1, 4), 0);
        QCOMPARE(SplitLayout::selectionAfterLayout(1, false, 1, 4), 0);
        QCOMPARE(SplitLayout::selectionAfterLayout(9, false, 5, 4), 0);
    }
};

// Nothing here creates a widget, so the application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestSplitLayout)
#include "tst_SplitLayout.moc"
