#ifndef MAPLAYER_H
#define MAPLAYER_H

#include "MapDBInfo.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QVector>

#include <functional>

class jtHotZoneItem;
class jtMoveItem;

// The hot zones and placed channels of one map. The scene hides them while
// another map shows and shows them again on the way back, so a switch to a
// map seen before builds no item. They stay items of the scene's own (not
// children of one item), so the scene's index still finds the few in view.
// The layer remembers the store's revision of the map it was built from;
// once the store says otherwise it is built anew. A map of thousands of
// channels gets its icons over several turns of the event loop: the rows
// read and not yet made into icons wait here, in store order.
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

    void setWaiting(QVector<MapDevDBInfo> rows);
    int waitingCount() const { return m_waiting.size() - m_nextWaiting; }
    // The next row in store order; only while waitingCount() > 0.
    MapDevDBInfo takeNextWaiting();
    // Takes the waiting rows of the channel out of turn, in store order.
    QVector<MapDevDBInfo> takeWaiting(int devId, int chanId);
    // Rows of a device that left wait no longer.
    void dropWaitingOfDevice(int deviceId);

    // The topmost icon of the channel, null when none.
    jtMoveItem *icon(int devId, int chanId) const;
    QList<jtMoveItem *> icons() const;
    QList<jtHotZoneItem *> hotZones() const;

private:
    void dropWaitingIf(const std::function<bool(const MapDevDBInfo &)> &drop);

    int m_mapId;
    quint64 m_revision = 0;
    QRectF m_area;
    // An item deleted elsewhere (a deleted channel) leaves a null here.
    QList<QPointer<QGraphicsObject>> m_items;
    QVector<MapDevDBInfo> m_waiting;
    int m_nextWaiting = 0;  // rows before it are made (or taken out of turn)
};

#endif
