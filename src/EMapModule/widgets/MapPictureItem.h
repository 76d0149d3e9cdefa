// The map's picture in the scene, in the full picture's coordinates; it
// draws from the copy that fits the view's scale.
#pragma once

#include "MapPicture.h"

#include <QGraphicsPixmapItem>

class FrameLook;

class MapPictureItem : public QGraphicsPixmapItem
{
public:
    explicit MapPictureItem(const MapPicture &picture, QGraphicsItem *parent = nullptr);

    const MapPicture &picture() const { return m_picture; }
    // The picture read in full in place of the copy standing in for it.
    void setPicture(const MapPicture &picture);
    // What its drawing depends on beyond what every item's does.
    void addLook(FrameLook &look) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    MapPicture m_picture;
};
