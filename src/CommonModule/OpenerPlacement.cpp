#include "OpenerPlacement.h"

#include "WidgetTools.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

const char *const HostProperty = "openerPlacementHost";
const char *const PlacedAtProperty = "openerPlacementPlacedAt";
const char *const ShownProperty = "openerPlacementShown";

bool isWindowOrDialog(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// The candidate's window, when a window can open over it.
const QWidget *openerWindow(const QWidget *window, const QWidget *candidate)
{
    if (!candidate)
        return nullptr;
    const QWidget *top = candidate->window();
    // Not the window itself, nor a window of its own (a list it dropped down).
    for (const QWidget *up = top; up; up = up->parentWidget())
        if (up == window)
            return nullptr;
    if (!isWindowOrDialog(top) || !top->isVisible())
        return nullptr;
    return top;
}

} // namespace

bool OpenerPlacement::places(const Showing &showing)
{
    if (!showing.windowOrDialog || !showing.plainState)
        return false;
    // Placed by this rule and not moved since: over its opener again, which
    // may have moved meanwhile.
    if (showing.wherePlaced)
        return true;
    return !showing.moved && !showing.shownBefore;
}

const QWidget *OpenerPlacement::opener(const QWidget *window, const QWidget *parent, const QWidget *handed,
                                       const QWidget *underPointer, const QWidget *active)
{
    for (const QWidget *candidate : {parent, handed, underPointer, active})
        if (const QWidget *top = openerWindow(window, candidate))
            return top;
    return nullptr;
}

void OpenerPlacement::install()
{
    static QPointer<OpenerPlacement> installed;
    auto *app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new OpenerPlacement(app);
    app->installEventFilter(installed);
}

void OpenerPlacement::setHost(QWidget *window, QWidget *host)
{
    if (window)
        window->setProperty(HostProperty, QVariant::fromValue(QPointer<QWidget>(host)));
}

QWidget *OpenerPlacement::host(const QWidget *window)
{
    return window ? window->property(HostProperty).value<QPointer<QWidget>>().data() : nullptr;
}

OpenerPlacement::Showing OpenerPlacement::showing(const QWidget *window)
{
    Showing s;
    s.windowOrDialog = isWindowOrDialog(window);
    s.plainState = !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    s.moved = window->testAttribute(Qt::WA_Moved);
    s.shownBefore = window->property(ShownProperty).toBool();
    const QVariant placedAt = window->property(PlacedAtProperty);
    s.wherePlaced = placedAt.isValid() && placedAt.toPoint() == window->pos();
    return s;
}

bool OpenerPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends a window its Show before it maps it: a window moved here is
    // placed before the window system has it.
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    const bool placed = places(showing(window));
    window->setProperty(ShownProperty, true);
    if (!placed)
        return false;
    const QWidget *over = opener(window, window->parentWidget(), host(window),
                                 QApplication::topLevelAt(QCursor::pos()), QApplication::activeWindow());
    if (over)
        WidgetTools::CentreOver(window, over);
    else
        WidgetTools::MoveToScreenCentre(window);
    const QPoint at = window->pos();
    window->setProperty(PlacedAtProperty, at);
    // Qt makes the native window before its Show, so it is moved before it is
    // mapped, and a window manager that frames it then can leave Qt taking it
    // for being at the screen's corner (its drop-down lists open there). Once
    // shown, it is moved there again (by a pixel and back: a move to where Qt
    // takes it to be is none), which the window manager answers with where it
    // stands.
    const QPointer<QWidget> shown(window);
    QTimer::singleShot(0, window, [shown, at] {
        if (!shown || !shown->isVisible() || shown->property(PlacedAtProperty).toPoint() != at)
            return;
        shown->move(at + QPoint(1, 0));
        shown->move(at);
    });
    return false;
}
