/*
 * Decides once per process whether see-through windows blend, and gives windows either a
 * translucent ground or an opaque framed one. An override wins over the platform check, and the
 * X11 probe runs only on the xcb platform. applyTo records the decision as an attribute of the
 * window, and paintOpaqueFrame later reads that attribute, so applyTo has to come first.
 */
#include "WindowTranslucency.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibrary>
#include <QPainter>
#include <QWidget>

namespace {
int g_override = -1;
}

void WindowTranslucency::setOverride(int available)
{
    // Folds the input to three values: a negative one clears the override, zero forces false, and
    // other values force true.
    g_override = available < 0 ? -1 : (available ? 1 : 0);
}

bool WindowTranslucency::available()
{
    if (g_override >= 0)
        return g_override == 1;
    // Other platforms (and the off-screen ones) always blend.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    // The static keeps the first answer for the life of the process, so a compositing manager that
    // starts or stops later is not noticed.
    static const bool composited = probeX11();
    return composited;
}

void WindowTranslucency::applyTo(QWidget *window)
{
    if (available())
        window->setAttribute(Qt::WA_TranslucentBackground);
}

bool WindowTranslucency::paintOpaqueFrame(QPainter &painter, const QWidget *window, const QColor &ground,
                                          const QColor &frame)
{
    // Asks the window itself, not available(), so painting keeps to what the window was given even
    // if the override has changed since.
    if (window->testAttribute(Qt::WA_TranslucentBackground))
        return false;
    const QRect whole = window->rect();
    painter.fillRect(whole, ground);
    painter.save();
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so without
    // the -1 the right and bottom lines would fall outside the window.
    painter.drawRect(whole.adjusted(0, 0, -1, -1));
    painter.restore();
    return true;
}

// A compositing manager owns the selection _NET_WM_CM_S<screen>. Xlib is
// loaded at run time: it is always there when the xcb platform runs, and
// the client needs no X11 headers or libraries to build.
bool WindowTranslucency::probeX11()
{
    using OpenDisplay = void *(*)(const char *);
    using CloseDisplay = int (*)(void *);
    using DefaultScreen = int (*)(void *);
    using InternAtom = unsigned long (*)(void *, const char *, int);
    using GetSelectionOwner = unsigned long (*)(void *, unsigned long);

    // The 6 is the library's major version, so the run-time file libX11.so.6 is enough and no
    // development link is needed.
    QLibrary x11(QStringLiteral("X11"), 6);
    auto open = reinterpret_cast<OpenDisplay>(x11.resolve("XOpenDisplay"));
    auto close = reinterpret_cast<CloseDisplay>(x11.resolve("XCloseDisplay"));
    auto screen = reinterpret_cast<DefaultScreen>(x11.resolve("XDefaultScreen"));
    auto intern = reinterpret_cast<InternAtom>(x11.resolve("XInternAtom"));
    auto owner = reinterpret_cast<GetSelectionOwner>(x11.resolve("XGetSelectionOwner"));
    if (!open || !close || !screen || !intern || !owner)
        return false;
    void *display = open(nullptr);
    if (!display)
        return false;
    // Screen 0 gives the name _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen(display));
    // The last argument 0 lets the server create the atom if it does not exist yet, so it is the
    // owner check that tells whether a manager runs.
    const unsigned long atom = intern(display, name.constData(), 0);
    const bool running = atom != 0 && owner(display, atom) != 0;
    close(display);
    return running;
}
