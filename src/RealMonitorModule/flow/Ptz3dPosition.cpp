/*
 * Turns a drag into a centre offset and a zoom factor, calculated in 64 bits so that the products
 * cannot overflow an int.
 */
#include "Ptz3dPosition.h"

#include <QtGlobal>

#include <cstdlib>

Ptz3dResult Ptz3dPosition::compute(const QPoint &press, const QPoint &release, const QRect &s)
{
    Ptz3dResult r;
    const qint64 w = s.width();
    const qint64 h = s.height();
    // An empty surface would mean dividing by zero; the result stays all zero.
    if (w <= 0 || h <= 0)
        return r;
    const bool zoomOut = press.x() > release.x();
    const QPoint a = zoomOut ? press : release;  // the point with the larger x
    const QPoint b = zoomOut ? release : press;
    const qint64 cx = (qint64(s.left()) + s.right()) / 2;
    const qint64 cy = (qint64(s.top()) + s.bottom()) / 2;
    const qint64 mx = (qint64(a.x()) + b.x()) / 2;
    const qint64 my = (qint64(a.y()) + b.y()) / 2;
    // On a surface 1000 wide starting at 0, cx is 499; a drag centred on 749 gives 250 * 16384 /
    // 1000 = 4096.
    r.x = int(((mx - cx) * 16384) / w);
    r.y = int(((my - cy) * 16384) / h);
    // The size of the drag decides the zoom; its vertical direction does not.
    const qint64 dx = std::llabs(qint64(a.x()) - b.x()) + 1;
    // The added 1 keeps a plain click from dividing by zero. A drag of 99 by 49 on a 400 by 200
    // surface gives 80000 / 5000 = 16.
    const qint64 dy = std::llabs(qint64(a.y()) - b.y()) + 1;
    qint64 zoom = (h * w) / (dx * dy);
    if (zoomOut)
        zoom = -zoom;
    r.zoom = int(zoom);
    return r;
}
