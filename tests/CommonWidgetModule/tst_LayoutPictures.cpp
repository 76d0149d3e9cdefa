/*
 * Draws layout thumbnails and TV walls, then compares single pixels and screen rectangles with
 * expected values. The widgets look layouts up by number, so initTestCase first moves into a
 * temporary folder, opens the split database and stores custom split 7 and wall 1. A thumbnail row
 * carries a function that sets up the widget and the pixels to probe in its picture. The wall
 * tests read a record back from TvWallManage and hand it to the drawing widget.
 */
#include "DrawVirtScreen.h"
#include "PlanViewIconWidget.h"
#include "SqlWndSplitDatabase.h"
#include "TvWallDrawVirtScreenWidget.h"
#include "TvWallManage.h"
#include "Utf8Text.h"
#include "WndSplit.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

const QRgb Back = QColor(QStringLiteral("#c6c8cb")).rgb();
const QRgb White = QColor(Qt::white).rgb();
const QRgb Grey = QColor(Qt::lightGray).rgb();

using Setup = std::function<void(PlanViewIconWidget &)>;

// The four numbers are edges, not a width and height, on a scale where 8192 spans the whole wall
// whatever its rows and columns; 4096 is the middle.
VirtualScreenRecord virtualScreen(const char *id, int left, int top, int right, int bottom)
{
    VirtualScreenRecord s;
    Utf8Text::copy(s.screenID, QByteArray(id));
    s.left = left;
    s.top = top;
    s.right = right;
    s.bottom = bottom;
    return s;
}

// Stores wall 1, rows x cols, with those virtual screens.
void storeWall(int rows, int cols, const QList<VirtualScreenRecord> &screens)
{
    TvWallManage *s = TvWallManage::instance();
    s->setEditMode(TvWallManage::EditNewWall);
    s->setEditNameNote(QStringLiteral("hall"), QString());
    s->setEditGrid(rows * cols, rows, cols);
    s->setEditVirtualScreens(screens);
    QCOMPARE(s->saveEditTvWall(), 0);
}

struct Pixel
{
    int x;
    int y;
    QRgb colour;
};

} // namespace

// QTest::addColumn and QFETCH need these types known to QMetaType. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(QList<Pixel>)

class LayoutPicturesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_oldDir;

private slots:
    void initTestCase()
    {
        // Kept so that cleanupTestCase can leave the temporary folder before m_dir, a member,
        // deletes it.
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        QVERIFY(SqlWndSplitDatabase::instance()->open(m_dir.filePath(QStringLiteral("split.db"))));
        // Custom split 7: 3 x 3 with the top-left 2 x 2 merged (group 1).
        WndSplit split;
        split.pid = 7;
        split.row = 3;
        split.col = 3;
        // The merged 2 x 2 block counts as one window and the other five cells as one each: 1 + 5
        // = 6.
        split.count = 6;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                WndSplitCell cell;
                cell.pid = 7;
                cell.idx = r * 3 + c;
                // Cells with the same combine value form one window. The others get 2 + index,
                // which is unique and never 1: row 0, column 2 gives 4 and row 2, column 2 gives
                // 10.
                cell.combine = r < 2 && c < 2 ? 1 : 2 + r * 3 + c;
                cell.x1 = c;
                cell.y1 = r;
                cell.x2 = c + 1;
                cell.y2 = r + 1;
                split.cells << cell;
            }
        }
        QVERIFY(SqlWndSplitDatabase::instance()->saveWndSplits({split}));
        storeWall(2, 2, {virtualScreen("1", 0, 0, 8192, 4096), virtualScreen("3", 0, 4096, 4096, 8192),
                         virtualScreen("4", 4096, 4096, 8192, 8192)});
    }

    void cleanupTestCase()
    {
        TvWallManage::destroyInstance();
        SqlWndSplitDatabase::release();
        QDir::setCurrent(m_oldDir);
    }

    void thumbnails_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QList<Pixel>>("pixels");
        QTest::newRow("add sign") << Setup([](PlanViewIconWidget &w) { w.setWindowCount(-1); })
                                  << QList<Pixel>{{80, 80, Grey}, {80, 55, Grey}, {20, 80, White}, {1, 80, Grey}};
        // Thirds of 160 fall near 53 and 106. The big window covers the top-left two thirds, so
        // (20, 53) has no line while (130, 53) and (53, 130), outside it, do.
        QTest::newRow("6 windows") << Setup([](PlanViewIconWidget &w) { w.setWindowCount(6); })
                                   << QList<Pixel>{{50, 50, Back}, {50, 106, White}, {106, 20, White},
                                                   {130, 53, White}, {53, 130, White}, {20, 53, Back}};
        // Lines lie at the quarters 40, 80 and 120, with one window over the top-left 3 x 3: (140,
        // 40) is on a line, (40, 100) is inside the big window.
        QTest::newRow("8 windows") << Setup([](PlanViewIconWidget &w) { w.setWindowCount(8); })
                                   << QList<Pixel>{{60, 60, Back}, {140, 40, White}, {140, 80, White},
                                                   {20, 120, White}, {40, 140, White}, {120, 100, White},
                                                   {40, 100, Back}};
        // The grid replaces the layout for six: (130, 53) is on a line in "6 windows" but plain
        // here, since two rows meet at y = 80.
        QTest::newRow("2 x 3 grid") << Setup([](PlanViewIconWidget &w) { w.setWindowCount(6); w.setGrid(2, 3); })
                                    << QList<Pixel>{{53, 10, White}, {106, 150, White}, {10, 80, White},
                                                    {30, 30, Back}, {130, 53, Back}};
        QTest::newRow("3 x 3 custom split with a 2 x 2 block")
            << Setup([](PlanViewIconWidget &w) { w.setCustomSplit(7); })
            << QList<Pixel>{{53, 40, Back}, {40, 53, Back}, {53, 140, White}, {140, 53, White}, {20, 140, Back}};
        QTest::newRow("unknown custom split") << Setup([](PlanViewIconWidget &w) { w.setCustomSplit(8); })
                                              << QList<Pixel>{{53, 53, Back}, {80, 80, Back}};
        // The wall's screens override the 2 x 2 grid: (80, 40) loses its line because screen 1
        // spans both columns, while (80, 120) keeps the one between screens 3 and 4.
        QTest::newRow("TV wall with a screen over the top row")
            << Setup([](PlanViewIconWidget &w) { w.setWindowCount(4); w.setGrid(2, 2); w.setNvdTvwallSplit(1); })
            << QList<Pixel>{{80, 40, Back}, {80, 120, White}, {40, 80, White}};
        QTest::newRow("TV wall unknown keeps the grid")
            << Setup([](PlanViewIconWidget &w) { w.setWindowCount(4); w.setGrid(2, 2); w.setNvdTvwallSplit(9); })
            << QList<Pixel>{{80, 40, White}, {40, 80, White}};
    }
    void thumbnails()
    {
        QFETCH(Setup, setup);
        QFETCH(QList<Pixel>, pixels);
        PlanViewIconWidget w;
        QCOMPARE(w.size(), QSize(160, 160));
        setup(w);
        const QImage img = w.grab().toImage();
        for (const Pixel &p : pixels) {
            // A line drawn at a fractional place may land on either pixel.
            bool match = false;
            // Tries the point and its left and right neighbours, held within 0 to 159; x = 1 reads
            // columns 0, 1 and 2. There is no such leeway in y.
            for (int dx = -1; dx <= 1 && !match; ++dx)
                match = img.pixel(qBound(0, p.x + dx, 159), p.y) == p.colour;
            // Background gets no leeway, or a point on a line one pixel wide would pass as Back
            // through its neighbour.
            if (p.colour == Back)
                match = img.pixel(p.x, p.y) == Back;
            QVERIFY2(match, qPrintable(QStringLiteral("(%1, %2) is %3").arg(p.x).arg(p.y)
                                           .arg(QColor(img.pixel(p.x, p.y)).name())));
        }
    }

    void drawnWallPlacesScreens()
    {
        TvWallDrawVirtScreenWidget wall;
        wall.resize(400, 300);
        TvWallRecord rec;
        QVERIFY(TvWallManage::instance()->getTvWall(1, rec));
        wall.showTvWall(rec);
        QCOMPARE(wall.screens().size(), 3);
        // Corners are inclusive. 8192 x 4096 scales to 400 x 150, and one pixel is left free on
        // each side, giving 1 to 398 and 1 to 148.
        QCOMPARE(wall.screens().at(0)->geometry(), QRect(QPoint(1, 1), QPoint(398, 148)));
        QCOMPARE(wall.screens().at(2)->geometry(), QRect(QPoint(201, 151), QPoint(398, 298)));
        wall.clearTvWall();
        QVERIFY(wall.screens().isEmpty());
    }

    // Two screens with one id are picked together.
    void drawnWallSelectsByScreenId()
    {
        TvWallManage *s = TvWallManage::instance();
        s->setEditMode(TvWallManage::EditNewWall);
        s->setEditNameNote(QStringLiteral("twins"), QString());
        s->setEditGrid(1, 1, 2);
        s->setEditVirtualScreens({virtualScreen("5", 0, 0, 4096, 8192), virtualScreen("5", 4096, 0, 8192, 8192),
                                  virtualScreen("6", 0, 0, 10, 10)});
        QCOMPARE(s->saveEditTvWall(), 0);
        TvWallRecord rec;
        // initTestCase stored wall 1, so this new one gets number 2.
        QVERIFY(s->getTvWall(2, rec));
        TvWallDrawVirtScreenWidget wall;
        wall.resize(400, 300);
        wall.showTvWall(rec);
        QSignalSpy picked(&wall, &TvWallDrawVirtScreenWidget::signalCurrentScreen);
        // The click goes to the second screen, yet the first must be selected too, and the signal
        // comes once, not once for each match.
        QTest::mouseClick(wall.screens().at(1), Qt::LeftButton);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).toString(), QStringLiteral("5"));
        QVERIFY(wall.screens().at(0)->isSelected());
        QVERIFY(wall.screens().at(1)->isSelected());
        QVERIFY(!wall.screens().at(2)->isSelected());
        wall.setScreenTaskCount(QStringLiteral("5"), 3);
        QCOMPARE(wall.screens().at(0)->number(), 3);
        QCOMPARE(wall.screens().at(2)->number(), 0);
        QTest::mouseClick(wall.screens().at(2), Qt::RightButton);
        QCOMPARE(picked.count(), 1);
    }
};

QTEST_MAIN(LayoutPicturesTest)
#include "tst_LayoutPictures.moc"
