#ifndef JTHOTZONEITEM_H
#define JTHOTZONEITEM_H

#include "MapDBInfo.h"

#include <QGraphicsObject>
#include <QPixmap>

class FrameLook;

// The marker of a hot zone on its parent map: a picture and the hot zone's
// name; a double-click opens the hot zone's own map.
class jtHotZoneItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = UserType + 2 };

    explicit jtHotZoneItem(const QString &label, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    // Takes the record and writes its row; true when the store took it.
    bool setMapInfo(const MapDBInfo &map);
    // Takes the record of a row as stored, storing nothing.
    void takeStoredRecord(const MapDBInfo &map);
    MapDBInfo getMapInfo() const { return m_map; }
    QPointF getMapPos() const { return QPointF(m_map.posx, m_map.posy); }
    void setMapPos(double x, double y);
    void updateBoundingRect();
    // What its drawing depends on beyond what every item's does.
    void addLook(FrameLook &look) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void showMapDetail(int mapid);
    void refreshScene();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QRectF m_rect;
    QPixmap m_picture;
    QPixmap m_selectedPicture;
    MapDBInfo m_map;
    QString m_name;  // m_map's name, read once
};

#endif
