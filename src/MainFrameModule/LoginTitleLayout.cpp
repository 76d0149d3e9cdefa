#include "LoginTitleLayout.h"

QPoint LoginTitleLayout::shift(const QRect &titles, const QRect &logo, int bandHeight)
{
    if (titles.isEmpty())
        return QPoint();
    int dy = 0;
    // Out of the band the white text stands on white: centre the block in it
    // when it is small enough to fit.
    if ((titles.top() < 0 || titles.bottom() >= bandHeight) && titles.height() <= bandHeight)
        dy = (bandHeight - titles.height()) / 2 - titles.top();
    int dx = 0;
    const QRect moved = titles.translated(0, dy);
    if (!logo.isEmpty() && moved.intersects(logo) && logo.center().x() <= moved.center().x())
        dx = logo.right() + 1 + LogoGap - moved.left();
    return QPoint(dx, dy);
}
