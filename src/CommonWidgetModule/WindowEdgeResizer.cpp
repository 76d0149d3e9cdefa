/*
 * Pure geometry on integer points, sizes and rectangles, with no window touched and no state kept.
 * A caller takes an edge number from edgeAt at the press, shows the matching cursorShape, and
 * feeds the same edge into resized while the pointer moves. The delta is measured from the press,
 * not from the last move, so the start geometry must be kept unchanged for the whole drag.
 */
#include "WindowEdgeResizer.h"

#include <Qt>
#include <algorithm>

int WindowEdgeResizer::edgeAt(const QPoint &pos, const QSize &size, int border)
{
    if (border <= 0 || size.isEmpty())
        return Inside;
    const bool left = pos.x() < border;
    // The far bands count back from the size: at width 100 and border 5 the right band is x 95 to
    // 99.
    const bool right = pos.x() >= size.width() - border;
    const bool top = pos.y() < border;
    const bool bottom = pos.y() >= size.height() - border;
    // Corners are tested before sides, since a corner point satisfies two sides at once: with
    // border 5, point (2, 3) is TopLeft, while (2, 40) in a window 80 high is only Left.
    if (top && left)
        return TopLeft;
    if (top && right)
        return TopRight;
    if (bottom && left)
        return BottomLeft;
    if (bottom && right)
        return BottomRight;
    if (top)
        return Top;
    if (bottom)
        return Bottom;
    if (left)
        return Left;
    if (right)
        return Right;
    return Inside;
}

QRect WindowEdgeResizer::resized(const QRect &start, int edge, const QPoint &delta,
                                 const QSize &minimum, const QSize &maximum)
{
    const int minW = std::max(1, minimum.width());
    const int minH = std::max(1, minimum.height());
    // A maximum below the minimum gives way to it, because std::clamp is undefined when its lower
    // bound exceeds the upper one.
    const int maxW = std::max(minW, maximum.width());
    const int maxH = std::max(minH, maximum.height());

    const bool movesLeft = edge == Left || edge == TopLeft || edge == BottomLeft;
    const bool movesRight = edge == Right || edge == TopRight || edge == BottomRight;
    const bool movesTop = edge == Top || edge == TopLeft || edge == TopRight;
    const bool movesBottom = edge == Bottom || edge == BottomLeft || edge == BottomRight;

    int x = start.x(), y = start.y(), w = start.width(), h = start.height();
    if (movesRight)
        w = std::clamp(start.width() + delta.x(), minW, maxW);
    if (movesLeft) {
        w = std::clamp(start.width() - delta.x(), minW, maxW);
        // The position comes from the clamped width, so the right edge holds even at a limit: x
        // 100, width 300, delta 250 and minimum 200 give width 200 and x 200, and the right edge
        // stays at 400.
        x = start.x() + start.width() - w;
    }
    if (movesBottom)
        h = std::clamp(start.height() + delta.y(), minH, maxH);
    if (movesTop) {
        h = std::clamp(start.height() - delta.y(), minH, maxH);
        y = start.y() + start.height() - h;
    }
    return QRect(x, y, w, h);
}

int WindowEdgeResizer::cursorShape(int edge)
{
    switch (edge) {
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}
