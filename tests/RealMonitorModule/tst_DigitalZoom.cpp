#include "DigitalZoom.h"
#include "Ptz3dPosition.h"

#include <QtTest>

class TestDigitalZoom : public QObject
{
    Q_OBJECT
    static DigitalZoom make(int w = 240, int h = 120)
    {
        DigitalZoom z;
        z.setAreaSize(QSize(w, h));
        z.setOn(true);
        return z;
    }
    // A drag whose normalised rectangle is w x h pixels.
    static DigitalZoom::Release drag(DigitalZoom &z, QPoint from, int w, int h, bool video = true)
    {
        z.press(from);
        z.move(from + QPoint(w - 1, h - 1));
        return z.release(from + QPoint(w - 1, h - 1), video);
    }

private slots:
    void thresholdOneTwelfth()
    {
        DigitalZoom exact = make();
        QCOMPARE(drag(exact, QPoint(10, 10), 240 / 12, 60), DigitalZoom::Release::Accepted);
        QCOMPARE(exact.factorX(), 12.0);
        QVERIFY(exact.isZoomed());
        QCOMPARE(exact.zoomRect(), QRect(10, 10, 20, 60));

        DigitalZoom narrow = make();
        QCOMPARE(drag(narrow, QPoint(10, 10), 240 / 12 - 1, 60), DigitalZoom::Release::TooSmall);
        QVERIFY(!narrow.isZoomed());
        DigitalZoom low = make();
        QCOMPARE(drag(low, QPoint(10, 10), 100, 120 / 12 - 1), DigitalZoom::Release::TooSmall);
    }

    void releaseNeedsVideoAndMode()
    {
        DigitalZoom z = make();
        QCOMPARE(drag(z, QPoint(0, 0), 100, 100, false), DigitalZoom::Release::Nothing);
        DigitalZoom off;
        off.setAreaSize(QSize(240, 120));
        QCOMPARE(drag(off, QPoint(0, 0), 100, 100), DigitalZoom::Release::Nothing);
        DigitalZoom empty;
        empty.setOn(true);  // a surface of no size refuses instead of dividing by 0
        QCOMPARE(drag(empty, QPoint(0, 0), 100, 100), DigitalZoom::Release::Nothing);
        QVERIFY(!empty.wheel(120));
    }

    void wheelSteps()
    {
        // fx = fy = 11 and no steps: forward gives a twelfth, the next changes nothing.
        DigitalZoom z = make(240, 120);
        const int w = 240 * 2 / 12, h = 120 * 2 / 12;  // factors 12 - 2 + 1 = 11
        QCOMPARE(drag(z, QPoint(100, 50), w, h), DigitalZoom::Release::Accepted);
        QCOMPARE(z.factorX(), 11.0);
        QCOMPARE(z.factorY(), 11.0);
        const auto r = z.wheel(120);
        QVERIFY(r);
        QCOMPARE(r->size(), QSize(20, 10));
        QCOMPARE(z.wheelSteps(), 1);
        QVERIFY(!z.wheel(120));
        QCOMPARE(z.zoomRect().size(), QSize(20, 10));
        // Backward steps grow the rectangle again, to the whole surface.
        const auto back = z.wheel(-120);
        QVERIFY(back);
        QCOMPARE(back->size(), QSize(40, 20));
    }

    void wheelBackAtOneSendsNothing()
    {
        DigitalZoom z = make();
        QVERIFY(!z.wheel(-120));
        QVERIFY(!z.isZoomed());
    }

    void wheelBeforeAnyRectangleClampsToTopLeft()
    {
        DigitalZoom z = make(240, 120);
        const auto r = z.wheel(120);
        QVERIFY(r);
        QVERIFY(z.isZoomed());
        QCOMPARE(*r, QRect(0, 0, 220, 110));  // 11/12 of the surface, pushed into the corner
    }

    void clampKeepsSizeInsideArea()
    {
        DigitalZoom z = make(240, 120);
        QCOMPARE(z.clampAndStore(QRect(-30, -5, 50, 40)), QRect(0, 0, 50, 40));
        QCOMPARE(z.clampAndStore(QRect(230, 100, 50, 40)), QRect(190, 80, 50, 40));
        QCOMPARE(z.clampPoint(QPoint(-9, 500)), QPoint(1, 118));
        QCOMPARE(z.clampPoint(QPoint(500, -1)), QPoint(238, 1));
    }

    void panNeedsTwoPixelsOfContent()
    {
        DigitalZoom z = make(240, 120);
        QCOMPARE(drag(z, QPoint(100, 40), 60, 30), DigitalZoom::Release::Accepted);
        const QRect before = z.zoomRect();  // 60 x 30: one content pixel is 4 surface pixels
        z.press(QPoint(120, 60));
        QVERIFY(!z.move(QPoint(124, 60)).report);  // one pixel of content
        QCOMPARE(z.zoomRect(), before);
        const auto moved = z.move(QPoint(128, 60)).report;  // two
        QVERIFY(moved);
        QCOMPARE(moved->topLeft(), before.topLeft() - QPoint(2, 0));
    }

    void panResetsARectangleThatNoLongerFits()
    {
        DigitalZoom z = make(240, 120);
        QCOMPARE(drag(z, QPoint(0, 0), 200, 100), DigitalZoom::Release::Accepted);
        z.setAreaSize(QSize(100, 50));  // the window shrank
        z.press(QPoint(10, 10));
        const auto r = z.move(QPoint(40, 10));
        QVERIFY(!r.report);
        QVERIFY(!z.isZoomed());
        QVERIFY(z.isOn());
    }

    void position3d_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("zoom");
        const int W = 400, H = 300;
        QTest::newRow("click") << QPoint(199, 149) << QPoint(199, 149) << 0 << 0 << W * H;
        QTest::newRow("down right") << QPoint(0, 0) << QPoint(99, 99) << (49 - 199) * 16384 / W
                                    << (49 - 149) * 16384 / H << (W * H) / (100 * 100);
        // Up and right is zoom in too, of the same size.
        QTest::newRow("up right") << QPoint(0, 99) << QPoint(99, 0) << (49 - 199) * 16384 / W
                                  << (49 - 149) * 16384 / H << (W * H) / (100 * 100);
        QTest::newRow("right to left") << QPoint(99, 0) << QPoint(0, 99) << (49 - 199) * 16384 / W
                                       << (49 - 149) * 16384 / H << -(W * H) / (100 * 100);
        QTest::newRow("left and up") << QPoint(99, 99) << QPoint(0, 0) << (49 - 199) * 16384 / W
                                     << (49 - 149) * 16384 / H << -(W * H) / (100 * 100);
    }
    void position3d()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, zoom);
        const Ptz3dResult r = Ptz3dPosition::compute(press, release, QRect(0, 0, 400, 300));
        QCOMPARE(r.x, x);
        QCOMPARE(r.y, y);
        QCOMPARE(r.zoom, zoom);
    }
};

QTEST_GUILESS_MAIN(TestDigitalZoom)
#include "tst_DigitalZoom.moc"
