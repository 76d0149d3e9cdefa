/*
 * Draws one picture at the size asked for, without storing any scaled or styled copy. The paint
 * path asks for a pixmap, which takes its size from the shrink-to-fit rule and then its look from
 * the application style.
 */
#include "ThumbnailIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ThumbnailIconEngine::ThumbnailIconEngine(const QPixmap &picture) : m_picture(picture) {}

QIcon ThumbnailIconEngine::icon(const QPixmap &picture)
{
    return QIcon(new ThumbnailIconEngine(picture));
}

void ThumbnailIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // The request is in device pixels: a 40 by 30 rectangle at ratio 2 asks for 80 by 60, which
    // keeps the picture sharp.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QPixmap ThumbnailIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pm = m_picture;
    const QSize actual = actualSize(size, mode, state);
    if (!pm.isNull() && pm.size() != actual)
        pm = pm.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The style belongs to QApplication, so under any other application object the unstyled
    // picture is returned.
    if (mode == QIcon::Normal || pm.isNull() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return pm;
    // The same selected, disabled and active looks a plain icon takes from the style.
    QStyleOption opt(0);
    opt.palette = QGuiApplication::palette();
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &opt);
    return generated.isNull() ? pm : generated;
}

QSize ThumbnailIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // Shrunk to fit, never enlarged, as a plain icon does.
    QSize actual = m_picture.size();
    // A 200 by 100 picture asked for at 50 by 50 becomes 50 by 25.
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QIconEngine *ThumbnailIconEngine::clone() const
{
    return new ThumbnailIconEngine(m_picture);
}
