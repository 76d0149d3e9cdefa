#pragma once

#include <QMargins>

class QPainter;
class QPixmap;

// Draws a shadow picture's four corners and four edges around a w x h area:
// the corners as they are, the edges stretched between them. The pieces are
// cut from the picture's own size, so any picture with a border of the given
// widths will do; its centre is not drawn.
class ShadowFramePainter
{
public:
    // The border most windows cut the 210 x 143 picture ":/background/shadow"
    // with: its own three-pixel top and seven-pixel bottom shadow.
    static constexpr QMargins ThinTopBorders{5, 3, 5, 7};

    static void drawShadow(QPainter &painter, const QPixmap &shadow, int w, int h,
                           const QMargins &borders = QMargins(5, 5, 5, 5));
};
