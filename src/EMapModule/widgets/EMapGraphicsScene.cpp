#include "EMapGraphicsScene.h"

#include "CDevManager.h"
#include "ChannelKey.h"
#include "DragText.h"
#include "GroupChannelRecord.h"
#include "MapItemKeys.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"
#include "jtHotZoneItem.h"
#include "jtMoveItem.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>

namespace {

bool directoryName(int deviceId, int channel, QString *name)
{
    CDevManager *devices = CDevManager::existingInstance();
    GroupChannelRecord record;
    if (!devices || !devices->getChannel(deviceId, channel, TreeNodeData::VideoChannel, record))
        return false;
    *name = record.name;
    return true;
}

int kindOf(const QGraphicsItem *item) { return item->data(MapItemKeys::Kind).toInt(); }

}  // namespace

EMapGraphicsScene::EMapGraphicsScene(QObject *parent) : QGraphicsScene(parent), m_directory(directoryName) {}

EMapGraphicsScene::~EMapGraphicsScene()
{
    qDeleteAll(m_putAside);
}

jtHotZoneItem *EMapGraphicsScene::addHotZone(MapDBInfo &map)
{
    auto *item = new jtHotZoneItem(Utf8Text::read(map.name));
    // Only a zone without a place gets one stored: switching to a map with
    // many hot zones writes nothing.
    if (map.posx == 0 && map.posy == 0) {
        map.posx = 300;
        map.posy = 200;
        item->setMapInfo(map);
    } else {
        item->takeStoredRecord(map);
    }
    item->setData(MapItemKeys::Id, map.id);
    item->setData(MapItemKeys::Kind, MapItemKeys::MapKind);
    item->setData(MapItemKeys::Second, map.parent);
    addItem(item);
    item->setPos(map.posx, map.posy);
    connect(item, &jtHotZoneItem::showMapDetail, this, &EMapGraphicsScene::showSelectedMap);
    connect(item, &jtHotZoneItem::refreshScene, this, &EMapGraphicsScene::refreshScene);
    return item;
}

jtMoveItem *EMapGraphicsScene::addDevice(const MapDevDBInfo &dev)
{
    auto *item = new jtMoveItem(Utf8Text::read(dev.name));
    item->setData(MapItemKeys::Id, dev.id);
    item->setData(MapItemKeys::Kind, MapItemKeys::DeviceKind);
    item->setData(MapItemKeys::Second, dev.devid);
    item->setData(MapItemKeys::Channel, dev.chanid);
    item->takeStoredRecord(dev);
    addItem(item);
    item->setPos(keptOnMap(QPointF(dev.posx, dev.posy), item->boundingRect()));
    item->setRotate(dev.angle, false);
    connect(item, &jtMoveItem::showChanVideo, this, &EMapGraphicsScene::previewChanVideo);
    connect(item, &jtMoveItem::refreshSceneXYWH, this, [this] { update(); });
    return item;
}

bool EMapGraphicsScene::dropChannel(const QByteArray &dragText, const QPointF &at)
{
    // A message below runs its own event loop: no map switch meanwhile.
    beginUse();
    const bool placed = placeDropped(dragText, at);
    endUse();
    return placed;
}

bool EMapGraphicsScene::placeDropped(const QByteArray &dragText, const QPointF &at)
{
    const ChannelDrop::Result drop = ChannelDrop::read(dragText, m_directory);
    switch (drop.outcome) {
    case ChannelDrop::Group:
    case ChannelDrop::NotAVideoChannel:
        return false;
    case ChannelDrop::Malformed:
        ZMessageBox::showMessage(tr("The dragged item is not a channel!"), ZMessageBox::Ok);
        return false;
    case ChannelDrop::UnknownChannel:
        ZMessageBox::showMessage(tr("The channel is not in the device list!"), ZMessageBox::Ok);
        return false;
    case ChannelDrop::Place:
        break;
    }
    if (deviceIcon(drop.deviceId, drop.channel)) {
        ZMessageBox::showMessage(tr("Device exists already!"), ZMessageBox::Ok);
        return false;
    }
    MapDevDBInfo dev;
    dev.id = ChannelKey::MakeChannelKey(drop.deviceId, drop.channel, TreeNodeData::VideoChannel);
    dev.devid = drop.deviceId;
    dev.chanid = drop.channel;
    dev.mapid = m_map.id;
    Utf8Text::copy(dev.name, drop.name);
    auto *item = new jtMoveItem(Utf8Text::read(dev.name));
    // A drop beside the picture places the icon at its edge.
    const QPointF place = keptOnMap(at, item->boundingRect());
    dev.posx = place.x();
    dev.posy = place.y();
    item->setData(MapItemKeys::Id, dev.id);
    item->setData(MapItemKeys::Kind, MapItemKeys::DeviceKind);
    item->setData(MapItemKeys::Second, dev.devid);
    item->setData(MapItemKeys::Channel, dev.chanid);
    // The icon stays only when its row was stored.
    if (!item->setDeviceInfo(dev)) {
        delete item;
        ZMessageBox::showMessage(tr("The channel could not be stored on this map!"), ZMessageBox::Ok);
        return false;
    }
    addItem(item);
    item->setPos(dev.posx, dev.posy);
    connect(item, &jtMoveItem::showChanVideo, this, &EMapGraphicsScene::previewChanVideo);
    connect(item, &jtMoveItem::refreshSceneXYWH, this, [this] { update(); });
    return true;
}

void EMapGraphicsScene::removeHotZone(int mapId)
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->data(MapItemKeys::Id).toInt() == mapId && kindOf(item) == MapItemKeys::MapKind) {
            if (item == m_held)
                m_held = nullptr;
            removeItem(item);
            delete item;
        }
    }
    update();
}

void EMapGraphicsScene::removeDeviceIcons(int deviceId)
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (kindOf(item) == MapItemKeys::DeviceKind && item->data(MapItemKeys::Second).toInt() == deviceId) {
            if (item == m_held)
                m_held = nullptr;
            removeItem(item);
            delete item;
        }
    }
    update();
}

void EMapGraphicsScene::setMapArea(const QRectF &area)
{
    m_mapArea = area;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->parentItem() || kindOf(item) != MapItemKeys::DeviceKind)
            continue;
        const QPointF inside = keptOnMap(item->pos(), item->boundingRect());
        if (inside == item->pos())
            continue;
        item->setPos(inside);
        if (auto *icon = dynamic_cast<jtMoveItem *>(item))
            icon->setDevicePos(inside.x(), inside.y());
    }
}

QPointF EMapGraphicsScene::keptOnMap(const QPointF &at, const QRectF &extent) const
{
    if (m_mapArea.isEmpty())
        return at;
    // An icon wider than the map keeps its left or top edge on it.
    const double minX = m_mapArea.left() - extent.left();
    const double minY = m_mapArea.top() - extent.top();
    const double maxX = qMax(minX, m_mapArea.right() - extent.right());
    const double maxY = qMax(minY, m_mapArea.bottom() - extent.bottom());
    return QPointF(qBound(minX, at.x(), maxX), qBound(minY, at.y(), maxY));
}

void EMapGraphicsScene::clearItems(bool destroy)
{
    m_held = nullptr;
    m_mapArea = QRectF();
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->parentItem())
            continue;  // goes with its parent
        removeItem(item);
        if (destroy)
            delete item;
        else
            m_putAside.append(item);
    }
    if (destroy)
        deletePutAside();
    else
        queueDeletion();
}

void EMapGraphicsScene::deletePutAside()
{
    const QList<QGraphicsItem *> items = m_putAside;
    m_putAside.clear();
    qDeleteAll(items);
}

void EMapGraphicsScene::deleteSomePutAside()
{
    // A thousand icons deleted at once would hold up the new map's first
    // frames: a share goes each turn of the event loop.
    m_deletionQueued = false;
    const QList<QGraphicsItem *> items = m_putAside.mid(0, DeletedPerTurn);
    m_putAside.erase(m_putAside.begin(), m_putAside.begin() + items.size());
    qDeleteAll(items);
    queueDeletion();
}

void EMapGraphicsScene::queueDeletion()
{
    if (m_putAside.isEmpty() || m_deletionQueued)
        return;
    m_deletionQueued = true;
    QMetaObject::invokeMethod(this, &EMapGraphicsScene::deleteSomePutAside, Qt::QueuedConnection);
}

void EMapGraphicsScene::highlightDevice(int devId, int chanId)
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (kindOf(item) != MapItemKeys::DeviceKind)
            continue;
        if (auto *icon = dynamic_cast<jtMoveItem *>(item))
            icon->setHighLightFlag(item->data(MapItemKeys::Second).toInt() == devId
                                   && item->data(MapItemKeys::Channel).toInt() == chanId);
    }
}

jtMoveItem *EMapGraphicsScene::deviceIcon(int devId, int chanId) const
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->data(MapItemKeys::Second).toInt() == devId && item->data(MapItemKeys::Channel).toInt() == chanId
            && kindOf(item) == MapItemKeys::DeviceKind)
            return dynamic_cast<jtMoveItem *>(item);
    }
    return nullptr;
}

void EMapGraphicsScene::beginUse() { ++m_uses; }

void EMapGraphicsScene::endUse()
{
    if (m_uses > 0)
        --m_uses;
    if (!inUse())
        emit usesEnded();
}

void EMapGraphicsScene::setHeld(QGraphicsItem *item)
{
    const bool was = inUse();
    m_held = item;
    if (was && !inUse())
        emit usesEnded();
}

void EMapGraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (m_editMode)
        QGraphicsScene::contextMenuEvent(event);
    else
        event->ignore();
}

void EMapGraphicsScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_editMode) {
        setHeld(nullptr);
        event->ignore();
        return;
    }
    if (event->mimeData()->hasFormat(QString::fromLatin1(DragText::mimeType()))) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
    QGraphicsScene::dragMoveEvent(event);
}

void EMapGraphicsScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    const QString format = QString::fromLatin1(DragText::mimeType());
    if (!m_editMode || !event->mimeData()->hasFormat(format)) {
        event->ignore();
        return;
    }
    dropChannel(event->mimeData()->data(format), event->scenePos());
    update();
    event->acceptProposedAction();
}

void EMapGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_editMode) {
        setHeld(nullptr);
        return;
    }
    QGraphicsItem *item = itemAt(event->scenePos(), QTransform());
    if (!item || dynamic_cast<QGraphicsPixmapItem *>(item)) {
        // The selection stays, but an item still grabbing the mouse from a
        // press whose release never came here (a context menu took it)
        // would follow this drag.
        if (QGraphicsItem *grabber = mouseGrabberItem())
            grabber->ungrabMouse();
        setHeld(nullptr);
        return;
    }
    setHeld(item);
    QGraphicsScene::mousePressEvent(event);
}

void EMapGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_held) {
        m_held->setPos(event->scenePos());
        update();
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void EMapGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_held) {
        // Nothing to store; the base handling still lets go of any grab.
        QGraphicsScene::mouseReleaseEvent(event);
        return;
    }
    // An icon let go beside the picture stays at its edge.
    const QPointF pos = keptOnMap(m_held->pos(), m_held->boundingRect());
    m_held->setPos(pos);
    if (kindOf(m_held) == MapItemKeys::MapKind) {
        if (auto *zone = dynamic_cast<jtHotZoneItem *>(m_held))
            zone->setMapPos(pos.x(), pos.y());
    } else if (kindOf(m_held) == MapItemKeys::DeviceKind) {
        if (auto *icon = dynamic_cast<jtMoveItem *>(m_held))
            icon->setDevicePos(pos.x(), pos.y());
    }
    setHeld(nullptr);
    QGraphicsScene::mouseReleaseEvent(event);
}
