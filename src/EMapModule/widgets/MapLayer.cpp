#include "MapLayer.h"

#include "jtHotZoneItem.h"
#include "jtMoveItem.h"

#include <algorithm>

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

void MapLayer::setWaiting(QVector<MapDevDBInfo> rows)
{
    m_waiting = std::move(rows);
    m_nextWaiting = 0;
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
    QVector<MapDevDBInfo> taken;
    dropWaitingIf([devId, chanId, &taken](const MapDevDBInfo &row) {
        if (row.devid != devId || row.chanid != chanId)
            return false;
        taken << row;
        return true;
    });
    return taken;
}

void MapLayer::dropWaitingOfDevice(int deviceId)
{
    dropWaitingIf([deviceId](const MapDevDBInfo &row) { return row.devid == deviceId; });
}

void MapLayer::dropWaitingIf(const std::function<bool(const MapDevDBInfo &)> &drop)
{
    const auto from = m_waiting.begin() + m_nextWaiting;
    m_waiting.erase(std::remove_if(from, m_waiting.end(), drop), m_waiting.end());
    if (m_nextWaiting == m_waiting.size()) {
        m_waiting.clear();
        m_nextWaiting = 0;
    }
}

QList<QGraphicsObject *> MapLayer::takeItems()
{
    m_waiting.clear();
    m_nextWaiting = 0;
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

QList<jtMoveItem *> MapLayer::icons() const { return alive<jtMoveItem>(m_items); }

QList<jtHotZoneItem *> MapLayer::hotZones() const { return alive<jtHotZoneItem>(m_items); }
