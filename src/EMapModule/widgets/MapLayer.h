#ifndef MAPLAYER_H
#define MAPLAYER_H

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QRectF>

class jtHotZoneItem;
class jtMoveItem;

// The hot zones and placed channels of one map. The scene hides them while
// another map shows and shows them again on the way back, so a switch to a
// map seen before builds no item. They stay items of the scene's own (not
// children of one item), so the scene's index still finds the few in view.
// The layer remembers the store's revision of the map it was built from;
// once the store says otherwise it is built anew.
class MapLayer
{
public:
    explicit MapLayer(int mapId) : m_mapId(mapId) {}

    int mapId() const { return m_mapId; }
    quint64 revision() const { return m_revision; }
    void setRevision(quint64 revision) { m_revision = revision; }
    // The map area the icons were last kept inside.
    QRectF area() const { return m_area; }
    void setArea(const QRectF &area) { m_area = area; }

    void add(QGraphicsObject *item) { m_items.append(item); }
    void setVisible(bool visible);
    // The items still alive, in the order they were added; the layer
    // forgets them.
    QList<QGraphicsObject *> takeItems();

    // The topmost icon of the channel, null when none.
    jtMoveItem *icon(int devId, int chanId) const;
    QList<jtMoveItem *> icons() const;
    QList<jtHotZoneItem *> hotZones() const;

private:
    int m_mapId;
    quint64 m_revision = 0;
    QRectF m_area;
    // An item deleted elsewhere (a deleted channel) leaves a null here.
    QList<QPointer<QGraphicsObject>> m_items;
};

#endif
