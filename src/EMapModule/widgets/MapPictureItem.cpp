#include "MapPictureItem.h"

#include "FrameLook.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

MapPictureItem::MapPictureItem(const MapPicture &picture, QGraphicsItem *parent)
    : QGraphicsPixmapItem(picture.full(), parent), m_picture(picture)
{
}

void MapPictureItem::setPicture(const MapPicture &picture)
{
    prepareGeometryChange();
    m_picture = picture;
    setPixmap(picture.full());
}

void MapPictureItem::addLook(FrameLook &look) const
{
    look.add(m_picture.full());
    look.add(m_picture.levelCount());
    look.add(m_picture.size().width());
    look.add(m_picture.size().height());
    look.add(offset().x());
    look.add(offset().y());
    look.add(transformationMode());
}

// The picture's own size, whatever the size of the copy drawn.
QRectF MapPictureItem::boundingRect() const
{
    return QRectF(offset(), QSizeF(m_picture.size()));
}

QPainterPath MapPictureItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

bool MapPictureItem::contains(const QPointF &point) const
{
    return boundingRect().contains(point);
}

void MapPictureItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    const QPixmap level = m_picture.levelFor(scale);
    // The view leaves the painter's state to the items: the icons drawn
    // after the picture find the hint as it was.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, transformationMode() == Qt::SmoothTransformation);
    painter->drawPixmap(boundingRect(), level, QRectF(level.rect()));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
