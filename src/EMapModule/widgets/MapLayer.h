#ifndef MAPLAYER_H
#define MAPLAYER_H

#include "MapDBInfo.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSet>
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
// channels gets its icons over several turns of the event loop: its rows are
// read a slice at a time, and those read and not yet made into icons wait
// here, in store order.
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
    // Items added, deleted ones too.
    int itemsAdded() const { return m_items.size(); }
    void setVisible(bool visible);
    // The items still alive, in the order they were added; the layer
    // forgets them.
    QList<QGraphicsObject *> takeItems();

    // Where the rows come from: those with ids above afterId in store order,
    // at most `most` of them, of one channel when devId > 0.
    using RowReader = std::function<QVector<MapDevDBInfo>(int afterId, int most, int devId, int chanId)>;
    // The rows to make into icons are read through the reader from now on.
    void setReader(RowReader reader);
    int waitingCount() const { return m_waiting.size() - m_nextWaiting; }
    // Every row has been read (the waiting ones may still be made).
    bool allRead() const { return !m_reader; }
    // Reads the next slice of at most `most` rows into the waiting ones.
    void readMore(int most);
    // The next row in store order; only while waitingCount() > 0.
    MapDevDBInfo takeNextWaiting();
    // Takes the rows of the channel not yet made out of turn, in store
    // order, reading those not yet read.
    QVector<MapDevDBInfo> takeWaiting(int devId, int chanId);
    // Rows of a device that left wait no longer.
    void dropWaitingOfDevice(int deviceId);

    // The topmost icon of the channel, null when none.
    jtMoveItem *icon(int devId, int chanId) const;
    QList<jtMoveItem *> icons() const;
    QList<jtHotZoneItem *> hotZones() const;
    // Its items still alive, in the order they were added.
    QList<QGraphicsObject *> items() const;

private:
    void dropWaitingIf(const std::function<bool(const MapDevDBInfo &)> &drop);

    int m_mapId;
    quint64 m_revision = 0;
    QRectF m_area;
    // An item deleted elsewhere (a deleted channel) leaves a null here.
    QList<QPointer<QGraphicsObject>> m_items;
    QVector<MapDevDBInfo> m_waiting;
    int m_nextWaiting = 0;  // rows before it are made (or taken out of turn)
    RowReader m_reader;     // null once every row is read
    int m_readAfter = 0;    // the id of the last row read in turn
    QSet<int> m_readEarly;  // ids of rows not yet read in turn but taken out of it
};

#endif
