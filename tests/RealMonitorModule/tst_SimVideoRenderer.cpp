/*
 * Checks the simulated video renderer through the pixels it produces. Three numbers name a stream
 * and fix its colour, so a colour read near the corner of a surface tells which stream plays
 * there. The widget tests take a handle from a window, start a stream on that handle and grab the
 * surface, while the pose tests call the static frameImage and need no window. The renderer is one
 * shared instance, so streams are stopped after each test, and a changed frame interval or pose
 * source is put back at the end of its test.
 */
#include "FakeLiveBridge.h"
#include "PlayVideoWidget.h"
#include "RealTimeScreen.h"
#include "SimVideoRenderer.h"
#include "SingleScreen.h"

#include <QtTest>

namespace {
// Grabbing renders the widget on the spot, so the result shows its present state without waiting
// for a paint event.
QColor pixel(QWidget *w, QPoint p)
{
    return QColor(w->grab().toImage().pixel(p));
}
}

class TestSimVideoRenderer : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and data row, so a stream started in one cannot
    // reach the next.
    void cleanup() { SimVideoRenderer::instance()->stopAll(); }

    void coloursTellStreamsApart()
    {
        // Starting from 3, 1, 0, each of these three lines changes one number, so a colour that
        // ignored that number would fail here.
        QVERIFY(SimVideoRenderer::colourFor(3, 1, 0) != SimVideoRenderer::colourFor(3, 1, 1));
        QVERIFY(SimVideoRenderer::colourFor(3, 1, 0) != SimVideoRenderer::colourFor(3, 2, 0));
        QVERIFY(SimVideoRenderer::colourFor(3, 1, 0) != SimVideoRenderer::colourFor(4, 1, 0));
        // The colour must be repeatable, because the other tests work out the expected colour by a
        // separate call.
        QCOMPARE(SimVideoRenderer::colourFor(3, 1, 0), SimVideoRenderer::colourFor(3, 1, 0));
        QCOMPARE(SimVideoRenderer::resolutionFor(0), QSize(1920, 1080));
    }

    void pixelShowsWhichStreamPlaysWhere()
    {
        FakeLiveBridge bridge;
        RealTimeScreen g;
        g.resize(400, 300);
        g.applySplitCount(4);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        SimVideoRenderer *r = SimVideoRenderer::instance();
        const int h1 = g.windowHandle(1);
        const int h4 = g.windowHandle(4);
        QVERIFY(r->start(h1, 21, 1, 0, QStringLiteral("Gate / Cam 1")));
        // Differs from the stream in window 1 only in the third number, so mixing up the two
        // windows would show in the colours.
        QVERIFY(r->start(h4, 21, 1, 1, QString()));
        PlayVideoWidget *s1 = g.windowAt(1)->surface();
        PlayVideoWidget *s4 = g.windowAt(4)->surface();
        QCOMPARE(pixel(s1, QPoint(2, 2)), SimVideoRenderer::colourFor(21, 1, 0));
        QCOMPARE(pixel(s4, QPoint(2, 2)), SimVideoRenderer::colourFor(21, 1, 1));
        // Window 2 has no stream, which catches a picture drawn to more windows than the one
        // started.
        QVERIFY(pixel(g.windowAt(2)->surface(), QPoint(2, 2)) != SimVideoRenderer::colourFor(21, 1, 0));

        // Switching the stream of a window shows in its picture.
        QVERIFY(r->start(h1, 21, 1, 1, QString()));
        // No stop came before the second start: starting on a busy handle replaces its stream.
        QCOMPARE(pixel(s1, QPoint(2, 2)), SimVideoRenderer::colourFor(21, 1, 1));

        // A closed window stops showing the stream at once.
        r->stop(h4);
        QVERIFY(!r->isActive(h4));
        QVERIFY(pixel(s4, QPoint(2, 2)) != SimVideoRenderer::colourFor(21, 1, 1));
    }

    // No window exists in this test, so neither number belongs to a surface, and start has to
    // report that by returning false.
    void unknownHandleRefused()
    {
        QVERIFY(!SimVideoRenderer::instance()->start(0, 1, 1, 0, QString()));
        QVERIFY(!SimVideoRenderer::instance()->start(999999, 1, 1, 0, QString()));
    }

    void onlyVisibleSurfacesAreDrawn()
    {
        FakeLiveBridge bridge;
        SimVideoRenderer *r = SimVideoRenderer::instance();
        // The short interval lets the visible window pass 5 frames quickly; the 30 seconds below
        // are only an upper limit for slow machines.
        r->setFrameInterval(20);
        RealTimeScreen g;
        g.resize(400, 300);
        g.applySplitCount(16);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const int visible = g.windowHandle(1);
        const int hidden = g.windowHandle(12);
        QVERIFY(r->start(visible, 5, 1, 0, QString()));
        QVERIFY(r->start(hidden, 5, 12, 1, QString()));
        g.applySplitCount(4);  // window 12 is hidden, its video keeps running
        QVERIFY(g.windowAt(12)->isHidden());
        // Delivers paints still pending from before the split changed, so that a late one is not
        // counted after the baseline is taken.
        QCoreApplication::processEvents();
        const qint64 hiddenFrames = r->framesDrawn(hidden);
        QTRY_VERIFY_WITH_TIMEOUT(r->framesDrawn(visible) > 5, 30000);
        // The visible window has drawn more than 5 frames in total by now, yet the hidden count
        // must not have moved by even one.
        QCOMPARE(r->framesDrawn(hidden), hiddenFrames);
        QVERIFY(r->isActive(hidden));

        // With nothing visible the shared timer sleeps, and wakes on show.
        g.hide();
        QTRY_VERIFY_WITH_TIMEOUT(!r->isTimerRunning(), 30000);
        g.show();
        QTRY_VERIFY_WITH_TIMEOUT(r->isTimerRunning(), 30000);
        // The interval belongs to the shared instance and would otherwise stay at 20 for later
        // tests.
        r->setFrameInterval(125);
    }

    void destroyedSurfaceIsForgotten()
    {
        SimVideoRenderer *r = SimVideoRenderer::instance();
        int handle = 0;
        {
            // The inner scope destroys the window while its handle number lives on outside, so the
            // renderer can be asked about a surface that is gone.
            SingleScreen w;
            w.show();
            handle = w.videoHandle();
            QVERIFY(r->start(handle, 1, 1, 0, QString()));
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QVERIFY(!r->isActive(handle));
    }

    void startFromAnotherThread()
    {
        FakeLiveBridge bridge;
        SingleScreen w;
        w.resize(200, 150);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int handle = w.videoHandle();
        SimVideoRenderer *r = SimVideoRenderer::instance();
        QThread *t = QThread::create([r, handle]() { r->start(handle, 77, 3, 0, QString()); });
        t->start();
        // This wait blocks the main thread without running its event loop, so start must return
        // without waiting for work to be done there.
        QVERIFY(t->wait(5000));
        delete t;
        // The retrying compare runs the event loop, which lets work handed over to the main thread
        // arrive before the colour is judged.
        QTRY_COMPARE(pixel(w.surface(), QPoint(1, 1)), SimVideoRenderer::colourFor(77, 3, 0));
        QImage frame = SimVideoRenderer::frameImage({77, 3, 0, QString(), {}, {}}, 0);
        QCOMPARE(frame.size(), QSize(1920, 1080));
        QCOMPARE(QColor(frame.pixel(0, 0)), SimVideoRenderer::colourFor(77, 3, 0));
    }

    // A PTZ camera's picture changes with where its head points; the corners
    // still tell the stream.
    void poseShowsInThePicture_data()
    {
        QTest::addColumn<double>("pan");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("preset");
        // Each row moves one value away from 0, 0, 1, 0, so a part of the pose that is not drawn
        // fails under its own row name.
        QTest::newRow("panned") << 47.0 << 0.0 << 1.0 << 0;
        QTest::newRow("tilted") << 0.0 << 30.0 << 1.0 << 0;
        QTest::newRow("zoomed in") << 0.0 << 0.0 << 4.0 << 0;
        QTest::newRow("at a preset") << 0.0 << 0.0 << 1.0 << 3;
    }

    void poseShowsInThePicture()
    {
        QFETCH(double, pan);
        QFETCH(double, tilt);
        QFETCH(double, zoom);
        QFETCH(int, preset);
        SimVideoRenderer::Stream base{5, 2, 0, QStringLiteral("dome"), {}, {}};
        base.pose.known = true;
        SimVideoRenderer::Stream moved = base;
        moved.pose.pan = pan;
        moved.pose.tilt = tilt;
        moved.pose.zoom = zoom;
        moved.pose.preset = preset;
        const QSize size(320, 180);
        // Both frames get the same 1000 and size, so only the pose can account for a difference.
        const QImage before = SimVideoRenderer::frameImage(base, 1000, size);
        const QImage after = SimVideoRenderer::frameImage(moved, 1000, size);
        QCOMPARE(after.size(), size);
        QVERIFY(before != after);
        const QColor corner = SimVideoRenderer::colourFor(5, 2, 0);
        // Pixels count from 0, so the last ones of a 320 by 180 picture are 319 and 179.
        for (const QPoint &p : {QPoint(0, 0), QPoint(319, 0), QPoint(0, 179), QPoint(319, 179)})
            QCOMPARE(QColor(after.pixel(p)), corner);
    }

    void poseComesFromTheSourceUnlessGiven()
    {
        int asked = 0;
        // The lambda holds a reference to the local counter, so the source must be removed before
        // this function returns.
        SimVideoRenderer::setPoseSource([&asked](int device, int channel) {
            ++asked;
            SimVideoRenderer::Pose p;
            p.known = device == 5 && channel == 2;
            p.pan = 90;
            return p;
        });
        SimVideoRenderer::Stream plain{5, 2, 0, QString(), {}, {}};
        SimVideoRenderer::Stream given = plain;
        given.pose.known = true;
        given.pose.pan = 90;
        const QSize size(320, 180);
        QCOMPARE(SimVideoRenderer::frameImage(plain, 0, size), SimVideoRenderer::frameImage(given, 0, size));
        // Two frames were made but the source was asked once: the plain stream needed it, while
        // the given stream already had a known pose.
        QCOMPARE(asked, 1);
        SimVideoRenderer::setPoseSource(nullptr);
        // Without a source the plain stream has no known pose, so its picture no longer matches
        // the one at pan 90.
        QVERIFY(SimVideoRenderer::frameImage(plain, 0, size) != SimVideoRenderer::frameImage(given, 0, size));
    }
};

// Supplies a main with the application object that widgets need; the moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSimVideoRenderer)
#include "tst_SimVideoRenderer.moc"
