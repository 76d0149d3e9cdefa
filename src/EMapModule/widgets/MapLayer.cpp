#include "MapLayer.h"

#include "jtHotZoneItem.h"
#include "jtMoveItem.h"

void MapLayer::setVisible(bool visible)
{
    for (const QPointer<QGraphicsObject> &item : qAsConst(m_items))
        if (item)
            item->setVisible(visible);
}

QList<QGraphicsObject *> MapLayer::takeItems()
{
    QList<QGraphicsObject *> alive;
    for (const QPointer<QGraphicsObject> &item : qAsConst(m_items))
        if (item)
            alive << item.data();
    m_items.clear();
    return alive;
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

QList<jtMoveItem *> MapLayer::icons() const
{
    QList<jtMoveItem *> found;
    for (const QPointer<QGraphicsObject> &item : m_items)
        if (auto *icon = qgraphicsitem_cast<jtMoveItem *>(item.data()))
            found << icon;
    return found;
}

QList<jtHotZoneItem *> MapLayer::hotZones() const
{
    QList<jtHotZoneItem *> found;
    for (const QPointer<QGraphicsObject> &item : m_items)
        if (auto *zone = qgraphicsitem_cast<jtHotZoneItem *>(item.data()))
            found << zone;
    return found;
}
