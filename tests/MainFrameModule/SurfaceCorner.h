// The colour a corner of a video surface shows now: the simulated back
// end's test picture keeps its corners in its stream's colour, so one pixel
// tells which channel a surface shows.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

inline QColor surfaceCornerColour(QWidget *surface)
{
    if (!surface || surface->width() < 4 || surface->height() < 4)
        return QColor();
    const QImage img = surface->grab().toImage();
    return QColor(img.pixel(1, img.height() - 2));
}
