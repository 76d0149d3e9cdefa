// Runs a test function again on a virtual screen under a real window manager
// (openbox), where a window may be placed without Qt being told where; the
// offscreen platform never shows that. Used at the top of the function:
//
//     RUN_UNDER_WINDOW_MANAGER(QSize(1600, 1000));
//     ... the check, which runs only in the program started under openbox ...
//
// With a data table, every row runs in a program of its own.
//
// Also the checks of where the client places a window, under the window
// manager and without one.
#pragma once

#include "WidgetTools.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSize>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// The bound of a wait for the window manager, generous for a loaded machine;
// a wait ends as soon as its condition holds.
constexpr int kWindowManagerWaitMs = 30000;

struct WindowManagerRun
{
    bool passed = false;
    QByteArray said;
};

// The current test function (and data row) run again by this program under
// xvfb-run and openbox at the given screen size.
inline WindowManagerRun runUnderWindowManager(const QSize &screen)
{
    WindowManagerRun run;
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *row = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromUtf8(row);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // What the window system libraries keep to the end is no leak of ours.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess child;
    bool ended = false;
    // Test programs running side by side may reach for the same free display
    // number, and xvfb-run then gives up: each starts its search at a number
    // of its own, and a server that did not start is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const int firstDisplay = 100 + int((QCoreApplication::applicationPid() + attempt * 131) % 800);
        child.start(QStringLiteral("xvfb-run"),
                    {QStringLiteral("-a"), QStringLiteral("-n"), QString::number(firstDisplay), QStringLiteral("-s"),
                     QStringLiteral("-screen 0 %1x%2x24").arg(screen.width()).arg(screen.height()),
                     QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("openbox >/dev/null 2>&1 & wm=$!; n=0; "
                                    // The window manager is up once it names its check window on the root.
                                    "until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do "
                                    "kill -0 $wm 2>/dev/null && [ $n -lt 600 ] || break; n=$((n + 1)); sleep 0.1; done; "
                                    "\"$0\" \"$1\"; rc=$?; kill $wm; exit $rc"),
                     QCoreApplication::applicationFilePath(), function});
        ended = child.waitForFinished(120000);
        if (!ended || !child.peek(1 << 20).contains("Xvfb failed to start"))
            break;
        child.readAll();
    }
    run.passed = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // What failed, not all that was said (a failure's message is cut short).
    const QByteArray all = child.readAll();
    for (const QByteArray &line : all.split('\n')) {
        if (line.startsWith("FAIL!") || line.startsWith("QFATAL") || line.contains("ERROR:"))
            run.said += line + '\n';
    }
    if (run.said.isEmpty())
        run.said = all.right(800);
    return run;
}

// Off the window system, runs the function under openbox and returns with
// its outcome; on it (in the program started so), goes on.
#define RUN_UNDER_WINDOW_MANAGER(screen)                                                                   \
    do {                                                                                                   \
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {                                     \
            if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()                       \
                || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())                    \
                QSKIP("needs xvfb-run and openbox");                                                       \
            const WindowManagerRun run = runUnderWindowManager(screen);                                    \
            QVERIFY2(run.passed, run.said.constData());                                                    \
            return;                                                                                        \
        }                                                                                                  \
    } while (false)

// Shows the window maximized, as the client's main window stands, and
// waits until the window manager has it so and active: the operator's
// window when a dialog is asked from it.
inline bool showMaximizedAndSettled(QWidget *window)
{
    window->showMaximized();
    // A window manager that takes the window over while it is still starting
    // (late on a busy machine) maximizes it but gives it no focus: it is
    // asked for, as the operator's click would, until it comes.
    QDeadlineTimer bound(kWindowManagerWaitMs);
    bool active = QTest::qWaitForWindowActive(window, 1000);
    while (!active && !bound.hasExpired()) {
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window, 1000);
    }
    return active && QTest::qWaitFor([window] {
               return window->frameGeometry() == window->screen()->availableGeometry();
           }, kWindowManagerWaitMs);
}

// A desktop panel along the screen's bottom edge, height pixels high, that
// reserves its edge (a strut) as a task bar does: the window manager leaves
// it out of the screen's available area. Null when the window manager did
// not take it.
inline std::unique_ptr<QWidget> reservedBottomEdge(int height)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    auto panel = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    panel->setGeometry(whole.x(), whole.bottom() + 1 - height, whole.width(), height);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get(), kWindowManagerWaitMs))
        return nullptr;
    const QString id = QString::number(panel->winId());
    const QString strut = QStringLiteral("0, 0, 0, %1").arg(height);
    const QString partial = QStringLiteral("0, 0, 0, %1, 0, 0, 0, 0, 0, 0, %2, %3")
                                .arg(height).arg(whole.x()).arg(whole.right());
    for (const QStringList &args :
         {QStringList{QStringLiteral("-id"), id, QStringLiteral("-f"), QStringLiteral("_NET_WM_STRUT"),
                      QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WM_STRUT"), strut},
          QStringList{QStringLiteral("-id"), id, QStringLiteral("-f"), QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                      QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                      partial}}) {
        if (QProcess::execute(QStringLiteral("xprop"), args) != 0)
            return nullptr;
    }
    const QRect available(whole.topLeft(), QSize(whole.width(), whole.height() - height));
    if (!QTest::qWaitFor([screen, available] { return screen->availableGeometry() == available; },
                         kWindowManagerWaitMs))
        return nullptr;
    return panel;
}

// Where the window system has the window (its inside, as a widget's
// geometry), as xwininfo tells; nothing when that cannot be told.
inline std::optional<QPoint> windowSystemPlace(const QWidget *window)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    if (!info.waitForFinished(10000) || info.exitCode() != 0)
        return std::nullopt;
    const QString said = QString::fromLocal8Bit(info.readAllStandardOutput());
    const QRegularExpression place(
        QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)\\s*Absolute upper-left Y:\\s*(-?\\d+)"));
    const QRegularExpressionMatch at = place.match(said);
    if (!at.hasMatch())
        return std::nullopt;
    return QPoint(at.captured(1).toInt(), at.captured(2).toInt());
}

// Empty when the list of every box, opened with a click as the operator
// does, drops down at its box; else what is off. Qt opens a list where it
// takes the box to be: a window taken for being at the screen's corner,
// wherever it stands, opens its lists there.
inline QString listsOffBoxes(const QList<QComboBox *> &boxes)
{
    for (QComboBox *box : boxes) {
        QTest::mouseClick(box, Qt::LeftButton);
        QWidget *list = box->view()->window();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, kWindowManagerWaitMs))
            return QStringLiteral("the list did not open");
        const QRect at(box->mapToGlobal(QPoint(0, 0)), box->size());
        const QRect shown = list->frameGeometry();
        box->hidePopup();
        // Over the box or just under it, at its left edge.
        if (qAbs(shown.x() - at.x()) > 2 || shown.y() > at.bottom() + 2 || shown.bottom() < at.top())
            return QStringLiteral("list at %1, %2, its box at %3, %4")
                .arg(shown.x()).arg(shown.y()).arg(at.x()).arg(at.y());
    }
    return QString();
}

// Empty when the window stands where Qt takes it to be, centred over the
// host's window, and its lists drop down at their boxes; else what is off.
inline QString listsOffTheirBoxes(QWidget *window, const QWidget *host, const QList<QComboBox *> &boxes)
{
    if (const std::optional<QPoint> shown = windowSystemPlace(window); shown && *shown != window->geometry().topLeft())
        return QStringLiteral("the window is taken for being at %1, %2, and is at %3, %4")
            .arg(window->x()).arg(window->y()).arg(shown->x()).arg(shown->y());
    const QPoint off = window->frameGeometry().center() - host->window()->frameGeometry().center();
    if (off.manhattanLength() > 4)
        return QStringLiteral("the window is taken for being at %1, %2, off its host's centre by %3, %4")
            .arg(window->x()).arg(window->y()).arg(off.x()).arg(off.y());
    return listsOffBoxes(boxes);
}

// Empty when a frameless window the client placed stands wholly on the
// available area of its host's screen, within the part of the host's window
// on it, and (on the window system) where Qt takes it to be; else where it
// stands. Without a window system Qt's place is the window's place.
inline QString placedOffItsScreen(const QWidget *window, const QWidget *host)
{
    QRect shown = window->geometry();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const std::optional<QPoint> place = windowSystemPlace(window);
        if (!place)
            return QStringLiteral("the window system does not tell where the window is");
        if (*place != shown.topLeft())
            return QStringLiteral("the window is taken for being at %1, %2, and is at %3, %4")
                .arg(shown.x()).arg(shown.y()).arg(place->x()).arg(place->y());
    }
    const QRect area = host->window()->screen()->availableGeometry();
    const QRect over = host->window()->frameGeometry() & area;
    if (over.contains(shown))
        return QString();
    auto text = [](const QRect &r) {
        return QStringLiteral("%1, %2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("the window stands at %1; its host's window shows at %2 of the screen's %3")
        .arg(text(shown), text(over), text(area));
}

// Empty when the window stands centred over its host's window as far as the
// available area of the host's screen lets it (within 2 px), and wholly on
// that area; else where it stands and where it was due.
inline QString offCentreOverItsHost(const QWidget *window, const QWidget *host)
{
    const QRect shown = window->frameGeometry();
    const QRect area = host->window()->screen()->availableGeometry();
    QRect centred(QPoint(), shown.size());
    centred.moveCenter(host->window()->frameGeometry().center());
    const QPoint due = WidgetTools::KeptWithin(centred, area);
    if (area.contains(shown) && (shown.topLeft() - due).manhattanLength() <= 2)
        return QString();
    return QStringLiteral("at %1, %2 (%3 x %4) where %5, %6 was due")
        .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).arg(due.x()).arg(due.y());
}

// Empty when the dialog open() opens from the host, made without a parent,
// stands centred over the host's window as offCentreOverItsHost checks, the
// second time too (shut() closes it in between as the operator does); else
// what is off. Without a window manager there is often no active window:
// none is before each opening, and a dialog placed over the active window
// opens at the screen's centre.
inline QString offCentreEachOpening(const QWidget *host, const std::function<QWidget *()> &open,
                                    const std::function<void(QWidget *)> &shut)
{
    for (int opening = 1; opening <= 2; ++opening) {
        QApplication::setActiveWindow(nullptr);
        const QPointer<QWidget> dialog = open();
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return QStringLiteral("opening %1: the dialog did not open").arg(opening);
        const QString off = offCentreOverItsHost(dialog, host);
        if (!off.isEmpty())
            return QStringLiteral("opening %1: the dialog stands %2").arg(opening).arg(off);
        shut(dialog);
        if (dialog && dialog->isVisible())
            return QStringLiteral("opening %1: the dialog did not close").arg(opening);
    }
    return QString();
}
