#include "MapLayer.h"

#include "jtHotZoneItem.h"
#include "jtMoveItem.h"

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

QList<QGraphicsObject *> MapLayer::takeItems()
{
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
