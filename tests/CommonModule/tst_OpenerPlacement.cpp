#include "OpenerPlacement.h"
#include "WidgetTools.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QScreen>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(OpenerPlacement::Showing)

namespace {

// Empty when the window stands centred over the opener's window as far as
// the available area of the opener's screen lets it, and wholly on it; else
// where it stands and where it was due.
QString offCentreOver(const QWidget *window, const QWidget *opener)
{
    const QRect shown = window->frameGeometry();
    const QRect area = opener->screen()->availableGeometry();
    QRect centred(QPoint(), shown.size());
    centred.moveCenter(opener->frameGeometry().center());
    const QPoint due = WidgetTools::KeptWithin(centred, area);
    if (area.contains(shown) && shown.topLeft() == due)
        return QString();
    return QStringLiteral("at %1, %2 where %3, %4 was due (over the opener at %5, %6)")
        .arg(shown.x()).arg(shown.y()).arg(due.x()).arg(due.y())
        .arg(opener->x()).arg(opener->y());
}

// A point of the offscreen screen (800 x 600) that no window of these tests covers.
const QPoint kPointerAway(799, 599);

} // namespace

// The rule that opens a window without a place of its own over the window it
// was asked from, and leaves every other place alone.
class OpenerPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OpenerPlacement::install();
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
    }
    void init()
    {
        // The asking window and another one, which the rule must not take.
        m_asker = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        m_other = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        m_other->setGeometry(400, 300, 300, 200);
        m_other->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_other.get()));
        QApplication::setActiveWindow(nullptr);
        QCursor::setPos(kPointerAway);
    }
    void cleanup()
    {
        m_asker.reset();
        m_other.reset();
    }

    void placesOnlyWindowsWithoutAPlace_data()
    {
        QTest::addColumn<OpenerPlacement::Showing>("showing");
        QTest::addColumn<bool>("places");
        using S = OpenerPlacement::Showing;
        // windowOrDialog, plainState, moved, shownBefore, wherePlaced
        QTest::newRow("a new window or dialog") << S{true, true, false, false, false} << true;
        QTest::newRow("a pop-up menu, drop-down list or tool tip") << S{false, true, false, false, false} << false;
        QTest::newRow("shown maximised, full screen or minimised") << S{true, false, false, false, false} << false;
        QTest::newRow("placed by the client before showing") << S{true, true, true, false, false} << false;
        QTest::newRow("shown before where the window manager put it") << S{true, true, false, true, false} << false;
        QTest::newRow("placed by the rule, shown again") << S{true, true, true, true, true} << true;
        QTest::newRow("placed by the rule, moved by the operator since") << S{true, true, true, true, false} << false;
    }
    void placesOnlyWindowsWithoutAPlace()
    {
        QFETCH(OpenerPlacement::Showing, showing);
        QFETCH(bool, places);
        QCOMPARE(OpenerPlacement::places(showing), places);
    }

    // A window shown without a place opens over the window it was asked from,
    // wholly on its screen, not over another client window.
    void opensOverTheWindowItWasAskedFrom_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QRect>("asker");
        const QRect middle(60, 40, 500, 360);
        QTest::newRow("host handed over") << "handed" << middle;
        QTest::newRow("host handed over, past the right edge") << "handed" << QRect(500, 100, 600, 400);
        QTest::newRow("host handed over, past the top-left corner") << "handed" << QRect(-350, -250, 600, 400);
        QTest::newRow("a dialog's parent") << "parent" << middle;
        QTest::newRow("none handed, the active window") << "active" << middle;
        QTest::newRow("none handed, the pointer over a client window") << "pointer" << middle;
    }
    void opensOverTheWindowItWasAskedFrom()
    {
        QFETCH(QString, asked);
        QFETCH(QRect, asker);
        m_asker->setGeometry(asker);
        m_asker->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_asker.get()));
        QApplication::setActiveWindow(m_other.get());
        std::unique_ptr<QWidget> window;
        if (asked == QLatin1String("parent")) {
            window = std::make_unique<QDialog>(m_asker.get(), Qt::FramelessWindowHint);
        } else {
            window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Dialog);
            if (asked == QLatin1String("handed"))
                OpenerPlacement::setHost(window.get(), m_asker.get());
            else if (asked == QLatin1String("active"))
                QApplication::setActiveWindow(m_asker.get());
            else
                QCursor::setPos(m_asker->geometry().center() + QPoint(20, 10));
        }
        window->resize(200, 120);
        window->show();
        const QString off = offCentreOver(window.get(), m_asker.get());
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // With no window to open over, the screen's centre.
    void withoutAnOpenerTheScreensCentre()
    {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.resize(200, 120);
        window.show();
        QCOMPARE(window.pos(), QPoint(300, 240));
    }

    // Shown again, a window the rule placed opens over where its opener is
    // now; one the operator moved meanwhile stays where it was moved.
    void shownAgain_data()
    {
        QTest::addColumn<bool>("movedByTheOperator");
        QTest::newRow("not moved: over its opener's new place") << false;
        QTest::newRow("moved by the operator: where it was moved") << true;
    }
    void shownAgain()
    {
        QFETCH(bool, movedByTheOperator);
        m_asker->setGeometry(60, 40, 500, 360);
        m_asker->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_asker.get()));
        QWidget window(nullptr, Qt::FramelessWindowHint);
        OpenerPlacement::setHost(&window, m_asker.get());
        window.resize(200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.hide();
        if (movedByTheOperator)
            window.move(20, 30);
        m_asker->move(250, 200);
        window.show();
        if (movedByTheOperator) {
            QCOMPARE(window.pos(), QPoint(20, 30));
        } else {
            const QString off = offCentreOver(&window, m_asker.get());
            QVERIFY2(off.isEmpty(), qPrintable(off));
        }
    }

    // Every place the client or Qt gives a window of its own is kept, with a
    // window to open over at hand.
    void keepsEveryOtherPlace_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("placedBefore");
        QTest::newRow("a window placed before showing (at a click, the screen's centre, the main window)")
            << int(Qt::FramelessWindowHint) << true;
        QTest::newRow("a pop-up menu or drop-down list") << int(Qt::Popup | Qt::FramelessWindowHint) << false;
        QTest::newRow("a tool tip") << int(Qt::ToolTip) << false;
        QTest::newRow("a splash screen") << int(Qt::SplashScreen) << false;
    }
    void keepsEveryOtherPlace()
    {
        QFETCH(int, flags);
        QFETCH(bool, placedBefore);
        m_asker->setGeometry(60, 40, 500, 360);
        m_asker->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_asker.get()));
        QWidget window(nullptr, Qt::WindowFlags(flags));
        OpenerPlacement::setHost(&window, m_asker.get());
        window.resize(200, 120);
        if (placedBefore)
            window.move(10, 20);
        const QPoint before = window.pos();
        window.show();
        QCOMPARE(window.pos(), before);
    }

private:
    std::unique_ptr<QWidget> m_asker;
    std::unique_ptr<QWidget> m_other;
};

QTEST_MAIN(OpenerPlacementTest)
#include "tst_OpenerPlacement.moc"
