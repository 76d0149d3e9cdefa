/*
 * Draws a map marker as a picture with a name to its right, and holds the map record behind it. A
 * record enters through takeStoredRecord(), which refreshes the cached name and the rectangle;
 * setMapInfo() does the same and then writes the row. Painting uses only the pictures, name and
 * rectangle held by the item, so a change of name must be followed by updateBoundingRect().
 */
#include "jtHotZoneItem.h"

#include "FrameLook.h"
#include "LabelWidth.h"
#include "MapItemKeys.h"
#include "SqlEMapDatabase.h"
#include "Utf8Text.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

jtHotZoneItem::jtHotZoneItem(const QString &label, QGraphicsItem *parent) : QGraphicsObject(parent)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setData(MapItemKeys::Label, label);
    m_picture.load(QStringLiteral(":/common/map-hotzone"));
    m_selectedPicture.load(QStringLiteral(":/common/map-hotzone-selected"));
    // No record has arrived yet, so the label gives the first width. Without a picture a 100 by
    // 100 area keeps the item clickable.
    m_rect = m_picture.isNull() ? QRectF(0, 0, 100, 100)
                                : QRectF(0, 0, LabelWidth::of(label) + m_picture.width(), m_picture.height());
}

bool jtHotZoneItem::setMapInfo(const MapDBInfo &map)
{
    takeStoredRecord(map);
    return SqlEMapDatabase::instance()->updateMap(m_map);
}

void jtHotZoneItem::takeStoredRecord(const MapDBInfo &map)
{
    m_map = map;
    m_name = Utf8Text::read(map.name);
    Utf8Text::copy(m_map.name, m_name);
    Utf8Text::copy(m_map.url, Utf8Text::read(map.url));
    Utf8Text::copy(m_map.mark, Utf8Text::read(map.mark));
    // Has to follow the reading of m_name, whose width it measures.
    updateBoundingRect();
    update();
}

// Changes the record and its row only; the item itself is not moved in the scene.
void jtHotZoneItem::setMapPos(double x, double y)
{
    m_map.posx = x;
    m_map.posy = y;
    SqlEMapDatabase::instance()->updateMap(m_map);
}

void jtHotZoneItem::updateBoundingRect()
{
    // The scene must be told before m_rect changes, or its index would keep the item under the old
    // rectangle.
    prepareGeometryChange();
    const int w = m_picture.isNull() ? 100 : m_picture.width();
    const int h = m_picture.isNull() ? 100 : m_picture.height();
    // A name 40 wide beside a 24 by 24 picture gives 64 by 24.
    m_rect = QRectF(0, 0, LabelWidth::of(m_name) + w, h);
}

QRectF jtHotZoneItem::boundingRect() const { return m_rect; }

void jtHotZoneItem::addLook(FrameLook &look) const
{
    look.add(m_picture);
    look.add(m_selectedPicture);
    look.add(m_name);
}

void jtHotZoneItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    // Both pictures were read with the item: a frame reads no file.
    const QPixmap &shown = isSelected() && !m_selectedPicture.isNull() ? m_selectedPicture : m_picture;
    // The target has the normal picture's size, so a selected picture of another size is scaled
    // and the name stays put.
    painter->drawPixmap(QRect(QPoint(int(m_rect.x()), int(m_rect.y())), m_picture.size()), shown);
    // The y given is the text's baseline: the letters stand on the picture's middle line.
    painter->drawText(m_picture.width(), m_picture.height() / 2, m_name);
    painter->restore();
}

void jtHotZoneItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QGraphicsObject::hoverEnterEvent(event);
}

void jtHotZoneItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsObject::hoverLeaveEvent(event);
}

void jtHotZoneItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->modifiers() == Qt::ControlModifier)
        setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    QGraphicsObject::mousePressEvent(event);
}

void jtHotZoneItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    emit refreshScene();
    QGraphicsObject::mouseMoveEvent(event);
}

void jtHotZoneItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) { QGraphicsObject::mouseReleaseEvent(event); }

void jtHotZoneItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mousePressEvent(event);
    emit showMapDetail(m_map.id);
}
