#pragma once

#include <QColor>

class QPainter;
class QWidget;

// Whether a translucent top-level window will look right. On X11 without a
// compositing manager the transparent pixels come out black, so shadowed
// frames must fall back to a flat, opaque look there.
class WindowTranslucency
{
public:
    static bool available();
    // Tests (and odd set-ups) can force the answer; -1 goes back to probing.
    static void setOverride(int available);

    // Gives a shadowed top-level window its see-through ground only where
    // that works; call it before the window is first shown.
    static void applyTo(QWidget *window);
    // The opaque stand-in for the shadow margin: on a window that is not
    // see-through, fills it whole with its ground inside a one-pixel frame
    // and returns true, and the window then draws no shadow.
    static bool paintOpaqueFrame(QPainter &painter, const QWidget *window, const QColor &ground,
                                 const QColor &frame = QColor(170, 173, 176));

private:
    static bool probeX11();
};
