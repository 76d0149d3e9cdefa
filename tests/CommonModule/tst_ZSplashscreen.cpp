/*
 * Checks the splash screen in two ways: the bar's rectangles are computed for given progress
 * values, and pixels are sampled from a grab of the widget. The colours come from a small theme
 * that initTestCase() writes to a temporary folder, which stays the working directory until all
 * tests are done. That setup has to come before the first use of Theme::instance().
 */
#include "Theme.h"
#include "ZSplashscreen.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

class TestZSplashscreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_previousDir;

private slots:
    void initTestCase()
    {
        // Theme::instance() reads the data folder once: give it coloured
        // progress pictures so the bar can be seen in a grab.
        QVERIFY(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        // The theme paths are relative, so the working directory has to be switched before the
        // files are written and the theme is loaded.
        QDir::setCurrent(m_dir.path());
        QDir().mkpath("Theme");
        const struct { const char *name; int w; QColor c; } pics[] = {
            {"Theme/l.png", 10, Qt::red}, {"Theme/c.png", 5, Qt::green}, {"Theme/r.png", 10, Qt::blue}};
        for (const auto &p : pics) {
            // Each part gets its own plain colour, and PNG keeps it exactly, so the pixels can be
            // compared for equality.
            QImage img(p.w, 8, QImage::Format_RGB32);
            img.fill(p.c);
            QVERIFY(img.save(p.name, "PNG"));
        }
        QFile tc("Theme/tc.ini");
        QVERIFY(tc.open(QIODevice::WriteOnly));
        tc.write("[img]\nprogress_bar_left=Theme/l.png\nprogress_bar_center=Theme/c.png\n"
                 "progress_bar_right=Theme/r.png\n");
        // Flushes the settings to disk before the theme is loaded by the next line.
        tc.close();
        QVERIFY(!Theme::instance()->progressBarCenter().isNull());
    }

    // Leaves the temporary folder before m_dir removes it, as some systems refuse to delete the
    // current directory.
    void cleanupTestCase() { QDir::setCurrent(m_previousDir); }

    void geometry_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<bool>("right");
        QTest::newRow("0") << 0 << false << 0 << false;
        // The width is 296 * progress / 100, truncated: 2.96 gives 2 here and 293.04 gives 293 at
        // 99. The left end appears from 1 on, the right end only at 100.
        QTest::newRow("1") << 1 << true << 2 << false;
        QTest::newRow("50") << 50 << true << 148 << false;
        QTest::newRow("99") << 99 << true << 293 << false;
        QTest::newRow("100") << 100 << true << 296 << true;
    }

    void geometry()
    {
        QFETCH(int, progress);
        QFETCH(bool, left);
        QFETCH(int, barWidth);
        QFETCH(bool, right);
        const ZSplashscreen::BarGeometry g = ZSplashscreen::barGeometry(progress);
        QCOMPARE(!g.left.isNull(), left);
        if (left)
            QCOMPARE(g.left, QRect(67, 163, 10, 9));
        QCOMPARE(g.center.isNull() ? 0 : g.center.width(), barWidth);
        // The bar begins where the left end stops, 67 + 10 = 77. At full width it reaches 77 + 296
        // = 373, where the right end begins.
        if (barWidth)
            QCOMPARE(g.center.topLeft(), QPoint(77, 163));
        QCOMPARE(!g.right.isNull(), right);
        if (right)
            QCOMPARE(g.right, QRect(373, 163, 10, 9));
    }

    void outOfRangeIsIgnored()
    {
        QPixmap pic(400, 200);
        pic.fill(Qt::black);
        auto *s = new ZSplashscreen(pic);
        s->setProgress(40);
        // Values outside 0 to 100 are dropped, not clamped: 101 leaves 40 in place instead of
        // giving 100.
        s->setProgress(101);
        QCOMPARE(s->progress(), 40);
        s->setProgress(-1);
        QCOMPARE(s->progress(), 40);
        s->setProgress(100);
        QCOMPARE(s->progress(), 100);
        delete s;
    }

    void drawsBarOverPicture()
    {
        QPixmap pic(400, 200);
        pic.fill(Qt::black);
        // The splash deletes itself when closed, so it must live on the heap. QPointer turns null
        // at that moment, which the end of the test waits for.
        QPointer<ZSplashscreen> s = new ZSplashscreen(pic);
        s->show();
        s->setProgress(50);
        QImage img = s->grab().toImage();
        QCOMPARE(img.pixelColor(70, 166), QColor(Qt::red));
        QCOMPARE(img.pixelColor(80, 166), QColor(Qt::green));
        // At 50 the bar is 148 wide and covers x from 77 to 224, so 77 + 147 is its last green
        // pixel.
        QCOMPARE(img.pixelColor(77 + 147, 166), QColor(Qt::green));
        QCOMPARE(img.pixelColor(77 + 149, 166), QColor(Qt::black));
        QCOMPARE(img.pixelColor(375, 166), QColor(Qt::black));
        s->setProgress(100);
        img = s->grab().toImage();
        QCOMPARE(img.pixelColor(375, 166), QColor(Qt::blue));
        s->setProgress(0);
        img = s->grab().toImage();
        QCOMPARE(img.pixelColor(70, 166), QColor(Qt::black));

        // Closing deletes the splash.
        s->close();
        // The deletion may need the event loop, which this macro keeps running while it waits.
        QTRY_VERIFY_WITH_TIMEOUT(s.isNull(), 10000);
    }
};

QTEST_MAIN(TestZSplashscreen)
#include "tst_ZSplashscreen.moc"
