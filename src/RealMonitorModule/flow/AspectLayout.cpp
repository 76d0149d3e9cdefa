/*
 * Fits the picture to the width first, then to the height if it came out too tall: 16:9 in a 102
 * by 102 window gives 100 by 56.25.
 */
#include "AspectLayout.h"

QSizeF AspectLayout::surfaceSize(int ww, int wh, int rw, int rh)
{
    const double W = ww - 2;
    const double H = wh - 2;
    if ((rw == 1 && rh == 1) || rw <= 0 || rh <= 0)
        return QSizeF(W, H);
    double h = double(rh) * W / rw;
    double w = W;
    if (h > wh) {
        w = double(rw) * H / rh;
        h = H;
    }
    return QSizeF(w, h);
}
