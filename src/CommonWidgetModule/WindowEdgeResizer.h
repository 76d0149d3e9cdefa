#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Geometry rules of frameless windows that the operator moves by their body
// and resizes by their edges and corners.
class WindowEdgeResizer
{
public:
    // Edge types; Inside means the press moves the window.
    enum Edge {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3,
        TopLeft = 4,
        TopRight = 5,
        BottomLeft = 6,
        BottomRight = 7,
        Inside = 8
    };

    // Edge under a point given in widget coordinates; border is the width of
    // the grip band along the edges (0 or less: always Inside).
    static int edgeAt(const QPoint &pos, const QSize &size, int border);

    // Window geometry after dragging the given edge by delta from the
    // geometry at the press, kept between the minimum and maximum sizes.
    // The edge opposite to the dragged one stays where it was.
    static QRect resized(const QRect &start, int edge, const QPoint &delta,
                         const QSize &minimum, const QSize &maximum);

    // Cursor shape matching an edge type.
    static int cursorShape(int edge);
};
