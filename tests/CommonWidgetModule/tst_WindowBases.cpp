// Frameless page base and dialog base.
#include "DropShadowWidget.h"
#include "ShadowPop.h"
#include "WindowEdgeResizer.h"
#include "WindowTranslucency.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Tests the frameless page DropShadowWidget, the edge arithmetic of WindowEdgeResizer behind its
// resizing, and the pop-up base ShadowPop. The mouse tests send press, move and release straight
// to the page, with local and global positions given separately, so the real cursor plays no part.
// Positions are awaited where the platform may report a window move late. The WindowTranslucency
// override outlives a single widget, so tests that need a certain setting make it before they
// build the pop-up, and cleanup() takes it back after each test.
void sendMouse(QWidget *w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Lets the tests read edgeType and isDragging, which tell what a press has started, and takes over
// the constructors of the base.
class Page : public DropShadowWidget
{
public:
    using DropShadowWidget::DropShadowWidget;
    using DropShadowWidget::edgeType;
    using DropShadowWidget::isDragging;
};

} // namespace

class tst_WindowBases : public QObject
{
    Q_OBJECT

private slots:
    // An override of 1 stands for translucency and 0 for none; -1 ends the override, so that no
    // test inherits the setting of the one before.
    void cleanup() { WindowTranslucency::setOverride(-1); }

    void flagsAreExactlyFrameless()
    {
        QWidget parent;
        DropShadowWidget alone;
        DropShadowWidget child(&parent);
        // Qt itself marks a widget without a parent as a window.
        QCOMPARE(alone.windowFlags() & ~Qt::WindowFlags(Qt::Window), Qt::WindowFlags(Qt::FramelessWindowHint));
        // An exact comparison: a window type among the flags would turn the child into a window of
        // its own and fail here.
        QCOMPARE(child.windowFlags(), Qt::WindowFlags(Qt::FramelessWindowHint));
        QVERIFY(!child.isWindow());
    }

    void leftDragKeepsThePointUnderTheCursor()
    {
        Page page;
        page.setGeometry(100, 100, 300, 200);
        page.show();
        const QPoint start = page.frameGeometry().topLeft();
        const QPoint pressGlobal = start + QPoint(40, 30);
        sendMouse(&page, QEvent::MouseButtonPress, QPoint(40, 30), pressGlobal, Qt::LeftButton, Qt::LeftButton);
        // The point (40, 30) is well inside the 300 x 200 page, so the press starts a move and not
        // a resize.
        QCOMPARE(page.edgeType(), int(WindowEdgeResizer::Inside));
        // Right button coming and going does not end the drag.
        sendMouse(&page, QEvent::MouseButtonPress, QPoint(40, 30), pressGlobal, Qt::RightButton,
                  Qt::LeftButton | Qt::RightButton);
        sendMouse(&page, QEvent::MouseButtonRelease, QPoint(40, 30), pressGlobal, Qt::RightButton, Qt::LeftButton);
        QVERIFY(page.isDragging());
        // The local point stays the same and the global one shifts by (25, -7), as with a window
        // that follows the cursor. The page must move by the same offset.
        sendMouse(&page, QEvent::MouseMove, QPoint(40, 30), pressGlobal + QPoint(25, -7), Qt::NoButton, Qt::LeftButton);
        // The platform reports window moves back through the event loop.
        QTRY_COMPARE(page.frameGeometry().topLeft(), start + QPoint(25, -7));
        QCOMPARE(page.size(), QSize(300, 200));
        sendMouse(&page, QEvent::MouseButtonRelease, QPoint(40, 30), pressGlobal, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!page.isDragging());
        // After the release the event still claims a held left button, but the page goes by its
        // own drag state and stays.
        sendMouse(&page, QEvent::MouseMove, QPoint(40, 30), pressGlobal + QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
        // Gives a late window move the chance to arrive, so that an unwanted one would be seen by
        // the next check.
        QCoreApplication::processEvents();
        QCOMPARE(page.frameGeometry().topLeft(), start + QPoint(25, -7));
    }

    void moveWithoutLeftPressDoesNothing()
    {
        Page page;
        page.setGeometry(100, 100, 300, 200);
        page.show();
        const QPoint start = page.pos();
        // A right press starts no drag, so the move after it is ignored although it reports the
        // left button as held.
        sendMouse(&page, QEvent::MouseButtonPress, QPoint(40, 30), QPoint(140, 130), Qt::RightButton, Qt::RightButton);
        sendMouse(&page, QEvent::MouseMove, QPoint(40, 30), QPoint(200, 200), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(page.pos(), start);
        QVERIFY(!page.isDragging());
    }

    void edgePressResizesAndKeepsMinimum()
    {
        Page page;
        page.setMinimumSize(200, 150);
        page.setGeometry(100, 100, 300, 200);
        page.show();
        const QRect g = page.geometry();
        // Bottom-right corner: grows with the cursor.
        sendMouse(&page, QEvent::MouseButtonPress, QPoint(298, 198), g.topLeft() + QPoint(298, 198), Qt::LeftButton,
                  Qt::LeftButton);
        // The last column and row of the page are 299 and 199, so (298, 198) is close to both
        // edges and takes the corner.
        QCOMPARE(page.edgeType(), int(WindowEdgeResizer::BottomRight));
        // The cursor goes from (298, 198) to (338, 218), which is 40 across and 20 down, so 300 x
        // 200 becomes 340 x 220. The local position is left at zero because the resize follows the
        // global one.
        sendMouse(&page, QEvent::MouseMove, QPoint(), g.topLeft() + QPoint(338, 218), Qt::NoButton, Qt::LeftButton);
        QTRY_COMPARE(page.geometry(), QRect(g.topLeft(), QSize(340, 220)));
        sendMouse(&page, QEvent::MouseButtonRelease, QPoint(), QPoint(), Qt::LeftButton, Qt::NoButton);
        // Left edge dragged far right: stops at the minimum, right edge stays.
        const QRect g2 = page.geometry();
        sendMouse(&page, QEvent::MouseButtonPress, QPoint(1, 100), g2.topLeft() + QPoint(1, 100), Qt::LeftButton,
                  Qt::LeftButton);
        QCOMPARE(page.edgeType(), int(WindowEdgeResizer::Left));
        // The cursor goes 499 pixels to the right on a page 340 wide. The width stops at 200, so
        // the left edge moves by only 140 and the right edge stays where it was.
        sendMouse(&page, QEvent::MouseMove, QPoint(), g2.topLeft() + QPoint(500, 100), Qt::NoButton, Qt::LeftButton);
        QTRY_COMPARE(page.width(), 200);
        QTRY_COMPARE(page.geometry().right(), g2.right());
        QCOMPARE(page.height(), g2.height());
    }

    void pageInsideAnotherWindowOnlyMoves()
    {
        QWidget main;
        main.resize(600, 400);
        Page page(&main);
        page.setGeometry(10, 10, 300, 200);
        main.show();
        sendMouse(&page, QEvent::MouseButtonPress, QPoint(1, 1), page.mapToGlobal(QPoint(1, 1)), Qt::LeftButton,
                  Qt::LeftButton);
        // The same kind of press on a page with its own window would take the corner; a page
        // inside another window gives Inside, so it can be moved but not resized.
        QCOMPARE(page.edgeType(), int(WindowEdgeResizer::Inside));
    }

    void edgeRules_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("expected");
        // start (100, 100, 300, 200), minimum 100 x 80, maximum 500 x 400
        QTest::newRow("top up") << int(WindowEdgeResizer::Top) << QPoint(0, -20) << QRect(100, 80, 300, 220);
        // The bottom stays at 100 + 200 = 300, so at the minimum height of 80 the top can go no
        // lower than 220.
        QTest::newRow("top past minimum") << int(WindowEdgeResizer::Top) << QPoint(0, 500) << QRect(100, 220, 300, 80);
        // 300 + 900 is cut to the maximum of 500, and the left edge stays at 100.
        QTest::newRow("right past maximum") << int(WindowEdgeResizer::Right) << QPoint(900, 0) << QRect(100, 100, 500, 200);
        // The corner moves by 10 both ways and the opposite corner stays, so width and height each
        // lose 10.
        QTest::newRow("top-left") << int(WindowEdgeResizer::TopLeft) << QPoint(10, 10) << QRect(110, 110, 290, 190);
        // The width 300 - 250 = 50 is raised to 100; the right side stays at 400, so the left edge
        // lands on 300. The height 200 - 150 = 50 is raised to 80, with the top still at 100.
        QTest::newRow("bottom-left shrink") << int(WindowEdgeResizer::BottomLeft) << QPoint(250, -150)
                                            << QRect(300, 100, 100, 80);
        QTest::newRow("inside changes nothing") << int(WindowEdgeResizer::Inside) << QPoint(50, 50)
                                                << QRect(100, 100, 300, 200);
    }

    // Qt Test runs this once for each row of edgeRules_data(), which it finds by the _data ending.
    // Each QFETCH must match a column there in name and type.
    void edgeRules()
    {
        QFETCH(int, edge);
        QFETCH(QPoint, delta);
        QFETCH(QRect, expected);
        QCOMPARE(WindowEdgeResizer::resized(QRect(100, 100, 300, 200), edge, delta, QSize(100, 80), QSize(500, 400)),
                 expected);
    }

    void edgeAtCorners()
    {
        const QSize s(300, 200);
        QCOMPARE(WindowEdgeResizer::edgeAt(QPoint(0, 0), s, 5), int(WindowEdgeResizer::TopLeft));
        // In an area of 300 x 200 the last column is 299 and the last row 199, which makes these
        // points edge pixels.
        QCOMPARE(WindowEdgeResizer::edgeAt(QPoint(299, 0), s, 5), int(WindowEdgeResizer::TopRight));
        QCOMPARE(WindowEdgeResizer::edgeAt(QPoint(150, 199), s, 5), int(WindowEdgeResizer::Bottom));
        QCOMPARE(WindowEdgeResizer::edgeAt(QPoint(150, 100), s, 5), int(WindowEdgeResizer::Inside));
        // A border width of 0 leaves no edge zone, so even the corner pixel counts as Inside.
        QCOMPARE(WindowEdgeResizer::edgeAt(QPoint(0, 0), s, 0), int(WindowEdgeResizer::Inside));
    }

    void closeOnlyFromOwnSlot()
    {
        DropShadowWidget page;
        auto *button = new QPushButton(&page);
        // Runs close() as a slot of the page, started by a signal. This way it succeeds, while the
        // direct call and the bare close event below are refused.
        QObject::connect(button, &QPushButton::clicked, &page, &QWidget::close);
        page.show();
        QVERIFY(!page.close());
        QVERIFY(page.isVisible());
        // Stands for a close request of the window system, which reaches the page as an event
        // without a call of close().
        QCloseEvent systemClose;
        QCoreApplication::sendEvent(&page, &systemClose);
        QVERIFY(!systemClose.isAccepted());
        QVERIFY(page.isVisible());
        button->click();
        QVERIFY(!page.isVisible());
    }

    void popCloseButtonSignalsBeforeClosing()
    {
        // Fixes the setting, so that the result does not depend on whether the machine running the
        // test has compositing.
        WindowTranslucency::setOverride(1);
        ShadowPop pop(nullptr, true);
        pop.resize(400, 300);
        pop.show();
        QPushButton *close = pop.findChild<QPushButton *>();
        QVERIFY(close);
        int calls = 0;
        bool openDuringSignal = false;
        // Visibility is noted inside the handler: a pop-up that is still visible there proves that
        // the signal comes before the closing.
        connect(&pop, &ShadowPop::signalClose, this, [&] {
            ++calls;
            openDuringSignal = pop.isVisible();
        });
        close->click();
        QCOMPARE(calls, 1);
        QVERIFY(openDuringSignal);
        QVERIFY(!pop.isVisible());
    }

    void popLayoutFollowsResize()
    {
        WindowTranslucency::setOverride(1);
        ShadowPop pop(nullptr, true);
        pop.setTitleText(QStringLiteral("Add device"));
        pop.resize(500, 320);
        pop.show();
        QPushButton *close = pop.findChild<QPushButton *>();
        QLabel *title = pop.findChild<QLabel *>();
        // The button is 20 wide and ends 10 short of the right edge: 500 - 10 - 20 = 470.
        QCOMPARE(close->pos(), QPoint(470, 10));
        QCOMPARE(close->size(), QSize(20, 20));
        // The title keeps 30 free on both sides: 500 - 2 x 30 = 440.
        QCOMPARE(title->width(), 440);
        QCOMPARE(title->pos(), QPoint(30, 7));
        QCOMPARE(title->text(), QStringLiteral("Add device"));
        QVERIFY(pop.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(pop.hasShadow());
        QCOMPARE(pop.windowFlags() & ~Qt::WindowFlags(Qt::Window), Qt::WindowFlags(Qt::FramelessWindowHint));
    }

    // A pop-up opens centred over the window the operator works in: its
    // parent's, or without a parent its opener's (the host it was given),
    // else the active one; one the operator moved stays where it was put.
    // Without a window manager there is often no active window: a pop-up
    // that went by it opened at the screen's centre.
    void popOpensOverItsWindow_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::newRow("parent") << "parent";
        QTest::newRow("no parent, its opener's window, none active") << "host";
        QTest::newRow("no parent and no opener: the active window") << "active";
    }

    void popOpensOverItsWindow()
    {
        QFETCH(QString, owner);
        QWidget host;
        host.setGeometry(20, 20, 480, 360);  // away from the 800 x 600 screen's centre
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The other two rows run without an active window, so that they can't pass by way of it.
        QApplication::setActiveWindow(owner == QLatin1String("active") ? &host : nullptr);
        // A child and not the host itself, so the pop-up has to find the window that contains the
        // widget it was given.
        QWidget *inside = new QWidget(&host);
        ShadowPop pop(owner == QLatin1String("parent") ? inside : nullptr, true);
        if (owner == QLatin1String("parent"))
            pop.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint); // as the parented pop-ups do
        else if (owner == QLatin1String("host"))
            pop.setHost(inside);
        pop.resize(300, 200);
        pop.show();
        // Within Qt's own rounding of the centre.
        QPoint off = pop.frameGeometry().center() - host.frameGeometry().center();
        // The distance is summed over x and y, and up to 4 pixels are allowed.
        QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
        // Opened again after its window moved: over it again.
        pop.hide();
        // The pop-up chose its last position itself, so it must choose again for the moved host
        // and not keep the old place.
        host.move(200, 120);
        pop.show();
        off = pop.frameGeometry().center() - host.frameGeometry().center();
        QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
        pop.hide();
        // This time the position comes from outside, and the next show() has to leave it alone.
        pop.move(5, 5);
        pop.show();
        QCOMPARE(pop.pos(), QPoint(5, 5));
    }

    void shadowedPopIsTranslucentOutsideTheBody()
    {
        WindowTranslucency::setOverride(1);
        ShadowPop pop(nullptr, true);
        pop.resize(200, 120);
        QImage img(pop.size(), QImage::Format_ARGB32_Premultiplied);
        // Starts fully transparent, so that the image holds the pop-up's own alpha where the
        // shadow is drawn.
        img.fill(Qt::transparent);
        pop.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        // The point (0, 60) is on the left rim, where the shadow must let the background through;
        // (100, 100) lies in the opaque white body.
        QVERIFY(qAlpha(img.pixel(0, 60)) < 255);
        QCOMPARE(img.pixel(100, 100), qRgb(255, 255, 255));
    }

    void withoutCompositingFallsBackToFlat()
    {
        // Plays a system without compositing, whatever the machine offers.
        WindowTranslucency::setOverride(0);
        ShadowPop pop(nullptr, true);
        pop.resize(200, 120);
        pop.show();
        QVERIFY(!pop.hasShadow());
        QVERIFY(!pop.testAttribute(Qt::WA_TranslucentBackground));
        // Without the shadow margin the title moves up, to y = 2 instead of the 7 in
        // popLayoutFollowsResize().
        QCOMPARE(pop.findChild<QLabel *>()->y(), 2);
        // Opaque all over: the outline, then the white body.
        QImage img(pop.size(), QImage::Format_ARGB32_Premultiplied);
        // A spot the pop-up left unpainted would stay transparent and differ from the opaque
        // colours expected below.
        img.fill(Qt::transparent);
        pop.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        // The same rim point as in the shadow test, now covered by the opaque outline.
        QCOMPARE(img.pixel(0, 60), qRgb(170, 173, 176));
        QCOMPARE(img.pixel(100, 100), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(tst_WindowBases)
#include "tst_WindowBases.moc"
