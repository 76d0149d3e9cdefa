/*
 * Checks the arithmetic that arranges wall windows on a page and converts between wall units and
 * pixels. Most cases are tables: a function ending in _data adds the rows, and Qt Test runs the
 * function of the same name once for each. Cells are turned into short strings, so a whole layout
 * is compared at once and a mismatch can be read in the output.
 */
#include "TvWallPageLayout.h"

#include <QtTest>

using Layout = TvWallPageLayout::Layout;

namespace {

// "page:row,column,span" for the cells that differ from row-by-row 1 x 1.
QStringList cells(const Layout &l)
{
    QStringList out;
    // Cells are written in list order, so a comparison also checks the sequence. A first window
    // three cells wide and high at the top left gives "1:0,0,3x3".
    for (const TvWallPageLayout::Cell &c : l.cells)
        out << QStringLiteral("%1:%2,%3,%4x%5").arg(c.page).arg(c.row).arg(c.column).arg(c.rowSpan).arg(c.columnSpan);
    return out;
}

} // namespace

class tst_TvWallPageLayout : public QObject
{
    Q_OBJECT
private slots:
    void countsRaised_data();
    void countsRaised();
    void cornerLayouts();
    void grid_data();
    void grid();
    void mappingNeverDividesByZero_data();
    void mappingNeverDividesByZero();
};

void tst_TvWallPageLayout::countsRaised_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    // Each row is windows asked for, windows given, rows. A count is raised to the next layout: 7
    // gives 8 and 17 gives 25, while 500 stops at 64. Zero and negative counts give an empty
    // layout. Eight has 4 rows but nine only 3, because eight is one large window with small ones
    // around it.
    const int table[][3] = {{-3, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 4, 2}, {4, 4, 2}, {5, 6, 3}, {6, 6, 3},
                            {7, 8, 4},  {8, 8, 4}, {9, 9, 3}, {10, 16, 4}, {17, 25, 5}, {26, 36, 6},
                            {37, 49, 7}, {49, 49, 7}, {50, 64, 8}, {500, 64, 8}};
    for (const auto &row : table)
        QTest::addRow("%d windows", row[0]) << row[0] << row[1] << row[2];
}

void tst_TvWallPageLayout::countsRaised()
{
    QFETCH(int, windows);
    QFETCH(int, count);
    QFETCH(int, rows);
    const Layout l = TvWallPageLayout::forCount(windows);
    QCOMPARE(l.count, count);
    QCOMPARE(l.rows, rows);
    // The lattice is square even where windows have unequal sizes: for 6, one 2x2 window and five
    // single ones fill 4 + 5 = 9 cells, which is 3 x 3.
    QCOMPARE(l.columns, rows);
    QCOMPARE(l.cells.size(), count);
}

void tst_TvWallPageLayout::cornerLayouts()
{
    // Numbering starts with the large window, runs down the column to its right, then along the
    // bottom row from the left.
    QCOMPARE(cells(TvWallPageLayout::forCount(6)),
             QStringList({"1:0,0,2x2", "2:0,2,1x1", "3:1,2,1x1", "4:2,0,1x1", "5:2,1,1x1", "6:2,2,1x1"}));
    QCOMPARE(cells(TvWallPageLayout::forCount(8)),
             QStringList({"1:0,0,3x3", "2:0,3,1x1", "3:1,3,1x1", "4:2,3,1x1", "5:3,0,1x1", "6:3,1,1x1",
                          "7:3,2,1x1", "8:3,3,1x1"}));
}

void tst_TvWallPageLayout::grid_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("2 x 3 row by row") << 2 << 3
                                      << QStringList({"1:0,0,1x1", "2:0,1,1x1", "3:0,2,1x1", "4:1,0,1x1",
                                                      "5:1,1,1x1", "6:1,2,1x1"});
    QTest::newRow("no rows") << 0 << 3 << QStringList();
    // Only nine windows in total, far below the 64 that forCount reaches, so it is the number of
    // columns that is refused.
    QTest::newRow("nine columns") << 1 << 9 << QStringList();
}

void tst_TvWallPageLayout::grid()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QStringList, expected);
    QCOMPARE(cells(TvWallPageLayout::forGrid(rows, columns)), expected);
}

void tst_TvWallPageLayout::mappingNeverDividesByZero_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("toPixels");
    QTest::addColumn<int>("toUnits");
    // The same value is read as wall units in one direction and as pixels in the other, so the two
    // results aren't inverses. 4096 * 800 / 8192 = 400, and 4096 * 8192 / 800 = 41943.04, cut to
    // 41943, which shows that results beyond the span aren't clamped.
    QTest::newRow("half way") << 4096 << 0 << 8192 << 800 << 400 << 41943;
    // The origin is taken off before scaling to pixels, (6144 - 4096) * 400 / 4096 = 200, and
    // added after scaling to units.
    QTest::newRow("offset screen") << 6144 << 4096 << 4096 << 400 << 200 << 4096 + 6144 * 4096 / 400;
    // Edges 0 and -1 give a span of -1 - 0 + 1 = 0, which would be the divisor in toPixels; the
    // expected answer is 0.
    QTest::newRow("unset rectangle (0, -1)") << 100 << 0 << 0 << 800 << 0 << 0;
    // Here the pixel size is the divisor of toWallUnits, which is expected to fall back to the
    // origin, 10.
    QTest::newRow("widget of no size") << 100 << 10 << 8192 << 0 << 0 << 10;
}

void tst_TvWallPageLayout::mappingNeverDividesByZero()
{
    QFETCH(int, value);
    QFETCH(int, origin);
    QFETCH(int, span);
    QFETCH(int, pixels);
    QFETCH(int, toPixels);
    QFETCH(int, toUnits);
    QCOMPARE(TvWallPageLayout::toPixels(value, origin, span, pixels), toPixels);
    QCOMPARE(TvWallPageLayout::toWallUnits(value, origin, span, pixels), toUnits);
}

QTEST_APPLESS_MAIN(tst_TvWallPageLayout)
#include "tst_TvWallPageLayout.moc"
