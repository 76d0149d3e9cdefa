#include "MapPictureItem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

MapPictureItem::MapPictureItem(const MapPicture &picture, QGraphicsItem *parent)
    : QGraphicsPixmapItem(picture.full(), parent), m_picture(picture)
{
}

void MapPictureItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    const QPixmap level = m_picture.levelFor(scale);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, transformationMode() == Qt::SmoothTransformation);
    painter->drawPixmap(QRectF(offset(), QSizeF(pixmap().size())), level, QRectF(level.rect()));
}
