/*
 * Lays a progress bar over the splash picture: setProgress stores the value, and paintEvent draws
 * the pieces barGeometry returns for it.
 */
#include "ZSplashscreen.h"

#include "Theme.h"

#include <QPainter>

ZSplashscreen::ZSplashscreen(const QPixmap &pixmap) : QSplashScreen(pixmap)
{
    // Closing deletes the object, so create it with new.
    setAttribute(Qt::WA_DeleteOnClose);
}

void ZSplashscreen::setProgress(int value)
{
    if (value < 0 || value > 100)
        return;
    m_progress = value;
    // Paints before returning, so progress shows even while start-up work holds up the event loop.
    repaint();
}

ZSplashscreen::BarGeometry ZSplashscreen::barGeometry(int progress)
{
    BarGeometry g;
    if (progress <= 0)
        return g;
    // 50 gives 148 pixels and 99 gives 293; only 100 reaches 296, where the right cap joins at 77
    // + 296 = 373.
    const int width = int(progress * 2.96);
    g.left = QRect(67, 163, 10, 9);
    if (width > 0)
        g.center = QRect(77, 163, width, 9);
    if (width == 296)
        g.right = QRect(373, 163, 10, 9);
    return g;
}

void ZSplashscreen::paintEvent(QPaintEvent *event)
{
    // QSplashScreen has drawn the picture and the message by now.
    Q_UNUSED(event);
    const BarGeometry g = barGeometry(m_progress);
    if (g.left.isNull())
        return;
    Theme *theme = Theme::instance();
    QPainter painter(this);
    painter.drawPixmap(g.left, theme->progressBarLeft(), QRect(0, 0, 10, 8));
    if (!g.center.isNull())
        painter.drawPixmap(g.center, theme->progressBarCenter(), QRect(0, 0, 5, 8));
    if (!g.right.isNull())
        painter.drawPixmap(g.right, theme->progressBarRight(), QRect(0, 0, 10, 8));
}
