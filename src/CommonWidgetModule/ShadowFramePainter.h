#pragma once

class QPainter;
class QPixmap;

// Draws the eight pieces of the 683 x 361 shadow picture around a w x h area;
// shared by the dialog base and the framed tab widget.
class ShadowFramePainter
{
public:
    static void drawShadow(QPainter &painter, const QPixmap &shadow, int w, int h);
};
