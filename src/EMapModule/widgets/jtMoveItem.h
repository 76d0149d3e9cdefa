#ifndef JTMOVEITEM_H
#define JTMOVEITEM_H

#include "MapDBInfo.h"

#include <QColor>
#include <QGraphicsObject>
#include <QPixmap>

class FrameLook;

// The icon of one channel placed on a map: a camera picture turned by the
// record's angle, the channel's name beside it, red while its alarm is shown.
class jtMoveItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = UserType + 1 };

    explicit jtMoveItem(const QString &label, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

    // Takes the record and inserts its row unless one of that name is on the
    // map; true when a row was inserted now (its id is then the row's).
    bool setDeviceInfo(const MapDevDBInfo &dev);
    // Takes the record of a row read from the store, storing nothing.
    void takeStoredRecord(const MapDevDBInfo &dev);
    MapDevDBInfo getDeviceInfo() const { return m_dev; }
    int deviceId() const { return m_dev.devid; }
    int channel() const { return m_dev.chanid; }
    QPointF getDevicePos() const { return QPointF(m_dev.posx, m_dev.posy); }
    void setDevicePos(double x, double y);
    void setRotate(double angle, bool save);
    void setHighLightFlag(bool on);
    bool isHighLighted() const { return m_labelColor != QColor(Qt::black); }
    // Whether the label drawn zoomed out has been made (frames make them a few at a time).
    bool labelMade() const { return !m_face.isNull(); }
    // How many labels frames have left out so far (drawn in a later frame):
    // a frame that left one out is not the whole map.
    static int labelsPutOff();
    // What its drawing depends on beyond what every item's does.
    void addLook(FrameLook &look) const;
    void updateBoundingRect();
    // The rotation dialog the context menu opens (null when none is open).
    QWidget *rotateDialog() const;
    void openRotateDialog(const QPoint &screenPos);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void resetAllItemStatus();
    void refreshSceneXYWH(int, int, int, int);
    void refreshScene();
    void showChanVideo(int devId, int chanId);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void drawLabel(QPainter *painter) const;
    // The icon and its label from their pictures, as drawn smaller than its size.
    void drawSmall(QPainter *painter);
    // The label drawn once, shared with earlier icons alike, and where it goes.
    QPixmap keptLabel(const QFont &font, QPoint *at) const;

    QRectF m_rect;
    QPixmap m_shown;
    MapDevDBInfo m_dev;
    QString m_name;  // m_dev's name, read once
    QPixmap m_face;  // the label as drawn, made when first drawn smaller
    QPoint m_faceAt;
    QColor m_labelColor = Qt::black;
    QObject *m_rotate = nullptr;
};

#endif
