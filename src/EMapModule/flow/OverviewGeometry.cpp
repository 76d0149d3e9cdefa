/*
 * Fits a picture into the overview and converts between fractions of the map and positions in that
 * thumbnail.
 */
#include "OverviewGeometry.h"

QRect OverviewGeometry::thumbnailRect(const QSize &overview, const QSize &picture)
{
    if (picture.isEmpty())
        return QRect();
    const float a = float(picture.width()) / float(picture.height());
    const int W = overview.width();
    const int H = overview.height();
    // The size the picture scaler gives (it rounds the scaled side up).
    const auto scaledSide = [](int side, double factor) { return int(factor * side + 0.9999); };
    // A 101 by 200 picture in a 200 by 150 overview gets height 146 and width 74 (73.73 rounded
    // up), at x = 100 - 37 = 63. A square picture goes by width below.
    if (a < 1) {
        const int h = H - 4;
        const int w = scaledSide(picture.width(), double(h) / picture.height());
        return QRect(W / 2 - w / 2, 2, w, h);
    }
    const int w = W - 4;
    const int h = scaledSide(picture.height(), double(w) / picture.width());
    return QRect(2, H / 2 - h / 2, w, h);
}

QRectF OverviewGeometry::frameFor(const QRect &thumb, double fx, double fy, double fw, double fh)
{
    return QRectF(thumb.width() * fx + thumb.left(), thumb.height() * fy + thumb.top(), thumb.width() * fw,
                  thumb.height() * fh);
}

QPointF OverviewGeometry::scrollRatio(const QRect &thumb, const QRectF &frame)
{
    // The frame's left edge can travel only this far: a thumbnail 100 wide at 10 with a frame 20
    // wide at 50 gives 40 / 80 = 0.5. A frame outside the thumbnail gives values below 0 or above
    // 1.
    const double spanX = thumb.width() - frame.width();
    const double spanY = thumb.height() - frame.height();
    return QPointF(spanX > 0 ? (frame.x() - thumb.left()) / spanX : 0.0,
                   spanY > 0 ? (frame.y() - thumb.top()) / spanY : 0.0);
}
