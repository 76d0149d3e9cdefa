/*
 * Holds the items of one map and feeds the rows still to be made into icons. Rows come through the
 * reader in slices and wait in m_waiting, and takeNextWaiting hands them out one by one.
 * takeWaiting serves one channel ahead of its turn and notes the ids in m_readEarly, so that
 * readMore skips them later. Items are held by QPointer, so one deleted elsewhere reads as null
 * and is passed over.
 */
#include "MapLayer.h"

#include "jtHotZoneItem.h"
#include "jtMoveItem.h"

#include <algorithm>
#include <limits>

namespace {

// The items of that kind still alive, in the order they were added.
template <class Item>
QList<Item *> alive(const QList<QPointer<QGraphicsObject>> &items)
{
    QList<Item *> found;
    for (const QPointer<QGraphicsObject> &item : items)
        if (auto *kind = qgraphicsitem_cast<Item *>(item.data()))
            found << kind;
    return found;
}

}  // namespace

void MapLayer::setVisible(bool visible)
{
    for (const QPointer<QGraphicsObject> &item : qAsConst(m_items))
        if (item)
            item->setVisible(visible);
}

void MapLayer::setReader(RowReader reader)
{
    m_waiting.clear();
    m_nextWaiting = 0;
    m_reader = std::move(reader);
    m_readAfter = 0;
    m_readEarly.clear();
}

void MapLayer::readMore(int most)
{
    if (!m_reader)
        return;
    // Fewer rows than asked for mean the end. When exactly 'most' rows were left, the reader stays
    // and the next call, getting none, drops it.
    const QVector<MapDevDBInfo> rows = m_reader(m_readAfter, most, 0, 0);
    if (rows.size() < most)
        m_reader = nullptr;
    // Rows already handed out are cut off once per slice; takeNextWaiting only moves the index, as
    // erasing at the front would shift the whole vector each time.
    if (m_nextWaiting > 0) {
        m_waiting.erase(m_waiting.begin(), m_waiting.begin() + m_nextWaiting);
        m_nextWaiting = 0;
    }
    for (const MapDevDBInfo &row : rows) {
        m_readAfter = qMax(m_readAfter, row.id);
        // Made already, out of turn.
        if (!m_readEarly.remove(row.id))
            m_waiting.append(row);
    }
}

MapDevDBInfo MapLayer::takeNextWaiting()
{
    MapDevDBInfo row = m_waiting.at(m_nextWaiting++);
    if (m_nextWaiting == m_waiting.size()) {
        m_waiting.clear();
        m_nextWaiting = 0;
    }
    return row;
}

QVector<MapDevDBInfo> MapLayer::takeWaiting(int devId, int chanId)
{
    // Rows read but not made come first, then those beyond m_readAfter. With m_readAfter 200 and
    // rows 150 and 900 of the channel, 150 leaves m_waiting and 900 is read now and remembered in
    // m_readEarly.
    QVector<MapDevDBInfo> taken;
    dropWaitingIf([devId, chanId, &taken](const MapDevDBInfo &row) {
        if (row.devid != devId || row.chanid != chanId)
            return false;
        taken << row;
        return true;
    });
    if (m_reader) {
        for (const MapDevDBInfo &row : m_reader(m_readAfter, std::numeric_limits<int>::max(), devId, chanId)) {
            // Taken before already.
            if (m_readEarly.contains(row.id))
                continue;
            m_readEarly.insert(row.id);
            taken << row;
        }
    }
    return taken;
}

void MapLayer::dropWaitingOfDevice(int deviceId)
{
    dropWaitingIf([deviceId](const MapDevDBInfo &row) { return row.devid == deviceId; });
}

void MapLayer::dropWaitingIf(const std::function<bool(const MapDevDBInfo &)> &drop)
{
    // Rows before m_nextWaiting are handed out already; testing them too would let takeWaiting
    // take them a second time.
    const auto from = m_waiting.begin() + m_nextWaiting;
    m_waiting.erase(std::remove_if(from, m_waiting.end(), drop), m_waiting.end());
    if (m_nextWaiting == m_waiting.size()) {
        m_waiting.clear();
        m_nextWaiting = 0;
    }
}

QList<QGraphicsObject *> MapLayer::takeItems()
{
    // Without rows and reader nothing is left to make: waitingCount() is 0 and allRead() is true.
    m_waiting.clear();
    m_nextWaiting = 0;
    m_reader = nullptr;
    QList<QGraphicsObject *> left;
    for (const QPointer<QGraphicsObject> &item : qAsConst(m_items))
        if (item)
            left << item.data();
    m_items.clear();
    return left;
}

jtMoveItem *MapLayer::icon(int devId, int chanId) const
{
    // Added later lies on top.
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
        auto *icon = qgraphicsitem_cast<jtMoveItem *>(it->data());
        if (icon && icon->deviceId() == devId && icon->channel() == chanId)
            return icon;
    }
    return nullptr;
}

// QGraphicsObject has the base item type, so the cast lets every living item through.
QList<QGraphicsObject *> MapLayer::items() const { return alive<QGraphicsObject>(m_items); }

QList<jtMoveItem *> MapLayer::icons() const { return alive<jtMoveItem>(m_items); }

QList<jtHotZoneItem *> MapLayer::hotZones() const { return alive<jtHotZoneItem>(m_items); }
