// The check every window opened at a point (a click, the pointer) answers to:
// wholly on the available area of the point's screen, and never over the
// point itself, near an edge too.
#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

// Empty when the window stands wholly on the available area of the point's
// screen and leaves the point uncovered; else where it stands.
inline QString placedOffScreenOrOverPoint(const QWidget *window, const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QRect shown = window->frameGeometry();
    auto text = [](const QRect &r) {
        return QStringLiteral("%1, %2, %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString at = QStringLiteral("the window at %1, the point at %2, %3").arg(text(shown)).arg(point.x()).arg(point.y());
    if (!area.contains(shown))
        return at + QStringLiteral(": off the screen's area %1").arg(text(area));
    if (shown.contains(point))
        return at + QStringLiteral(": over the point");
    return QString();
}
