#ifndef OVERVIEWGEOMETRY_H
#define OVERVIEWGEOMETRY_H

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// Where the overview draws the map's thumbnail, and how its frame relates to
// the part of the map the view shows.
class OverviewGeometry
{
public:
    // The thumbnail's place in an overview of the given size (2 pixels of
    // margin on the long side, centred on the other); empty for an empty picture.
    static QRect thumbnailRect(const QSize &overview, const QSize &picture);
    // The frame for the view's visible part given as fractions of the map.
    static QRectF frameFor(const QRect &thumb, double fx, double fy, double fw, double fh);
    // The fractions of the scrollable range a frame dragged to stands for;
    // 0 for an axis on which the frame is as large as the thumbnail.
    static QPointF scrollRatio(const QRect &thumb, const QRectF &frame);
};

#endif
