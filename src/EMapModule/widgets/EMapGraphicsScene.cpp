#include "EMapGraphicsScene.h"

#include "CDevManager.h"
#include "ChannelKey.h"
#include "DragText.h"
#include "FrameLook.h"
#include "GroupChannelRecord.h"
#include "MapItemKeys.h"
#include "MapLayer.h"
#include "MapPictureItem.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"
#include "jtHotZoneItem.h"
#include "jtMoveItem.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>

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

// Once the first icons of a turn are made, the turn ends after this long:
// the frames between turns show the map and take the operator's input.
const qint64 kBuildTurnNs = 20 * 1000 * 1000;

int g_iconsPerTurn = 0;
int g_rowsPerRead = EMapGraphicsScene::RowsPerRead;

// Hot-zone markers lie above the icons however late an icon was made.
const qreal kHotZoneZ = 1;

}  // namespace

EMapGraphicsScene::EMapGraphicsScene(QObject *parent) : QGraphicsScene(parent), m_directory(directoryName)
{
    m_buildTimer = new QTimer(this);
    m_buildTimer->setSingleShot(true);
    m_buildTimer->setInterval(0);
    connect(m_buildTimer, &QTimer::timeout, this, &EMapGraphicsScene::buildWaiting);
}

EMapGraphicsScene::~EMapGraphicsScene()
{
    qDeleteAll(m_putAside);
    qDeleteAll(m_layers);
}

void EMapGraphicsScene::setPicture(QGraphicsItem *picture)
{
    if (m_picture) {
        removeItem(m_picture);
        m_putAside.append(m_picture);
        queueDeletion();
    }
    m_picture = picture;
    if (!picture)
        return;
    // Kept layers were added before the picture: it must still lie below.
    picture->setZValue(-1);
    addItem(picture);
}

MapLayer *EMapGraphicsScene::shownLayer()
{
    if (!m_shown)
        beginLayer();
    return m_shown;
}

void EMapGraphicsScene::beginLayer()
{
    if (m_shown)
        m_shown->setVisible(false);
    if (MapLayer *old = m_layers.take(m_map.id))
        dropLayer(old, false);
    m_shown = new MapLayer(m_map.id);
    m_shown->setArea(m_mapArea);
    m_layers.insert(m_map.id, m_shown);
}

void EMapGraphicsScene::stampLayer(quint64 revision)
{
    if (m_shown)
        m_shown->setRevision(revision);
}

bool EMapGraphicsScene::showKeptLayer(int mapId, quint64 revision)
{
    MapLayer *layer = m_layers.value(mapId);
    if (!layer || layer == m_shown)
        return layer != nullptr;
    if (layer->revision() != revision) {
        m_layers.remove(mapId);
        dropLayer(layer, false);
        return false;
    }
    // The whole scene is drawn anew: thousands of items shown or hidden
    // need not each mark their own place.
    update();
    if (m_shown)
        m_shown->setVisible(false);
    m_shown = layer;
    layer->setVisible(true);
    // A map shown again starts as freshly built: no alarm highlighted.
    for (jtMoveItem *icon : layer->icons())
        if (icon->isHighLighted())
            icon->setHighLightFlag(false);
    if (layer->area() != m_mapArea)
        keepIconsOnMap();
    scheduleBuild();
    return true;
}

void EMapGraphicsScene::dropStaleLayers(const std::function<quint64(int)> &revisionOf)
{
    for (auto it = m_layers.begin(); it != m_layers.end();) {
        MapLayer *layer = it.value();
        if (layer != m_shown && revisionOf(layer->mapId()) != layer->revision()) {
            it = m_layers.erase(it);
            dropLayer(layer, false);
        } else {
            ++it;
        }
    }
}

void EMapGraphicsScene::dropLayer(MapLayer *layer, bool now)
{
    if (layer == m_shown)
        m_shown = nullptr;
    const QList<QGraphicsObject *> items = layer->takeItems();
    delete layer;
    for (QGraphicsObject *item : items) {
        if (item == m_held)
            m_held = nullptr;
        if (now) {
            delete item;
        } else {
            removeItem(item);
            m_putAside.append(item);
        }
    }
    queueDeletion();
}

QList<jtHotZoneItem *> EMapGraphicsScene::hotZones() const
{
    return m_shown ? m_shown->hotZones() : QList<jtHotZoneItem *>();
}

void EMapGraphicsScene::addShownLook(FrameLook &look) const
{
    if (m_picture) {
        look.addItem(m_picture);
        if (auto *picture = dynamic_cast<const MapPictureItem *>(m_picture))
            picture->addLook(look);
    }
    if (!m_shown)
        return;
    const QList<QGraphicsObject *> items = m_shown->items();
    look.add(items.size());
    for (const QGraphicsObject *item : items) {
        if (look.differs())
            return;
        look.addItem(item);
        if (auto *icon = qgraphicsitem_cast<const jtMoveItem *>(item))
            icon->addLook(look);
        else if (auto *zone = qgraphicsitem_cast<const jtHotZoneItem *>(item))
            zone->addLook(look);
    }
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
    item->setZValue(kHotZoneZ);
    addItem(item);
    item->setPos(map.posx, map.posy);
    shownLayer()->add(item);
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
    // Placed and turned before it joins the scene: the scene's index takes
    // it once.
    item->setPos(keptOnMap(QPointF(dev.posx, dev.posy), item->boundingRect()));
    item->setRotate(dev.angle, false);
    addItem(item);
    shownLayer()->add(item);
    connect(item, &jtMoveItem::showChanVideo, this, &EMapGraphicsScene::previewChanVideo);
    connect(item, &jtMoveItem::refreshSceneXYWH, this, [this] { update(); });
    return item;
}

void EMapGraphicsScene::readDevices(MapLayer::RowReader reader)
{
    shownLayer()->setReader(std::move(reader));
    // The switch that reads them makes the first icons only: the rest
    // follow in turns of their own.
    makeWaiting(0);
}

void EMapGraphicsScene::setIconsPerTurn(int most) { g_iconsPerTurn = qMax(0, most); }

void EMapGraphicsScene::setRowsPerRead(int most) { g_rowsPerRead = most > 0 ? most : int(RowsPerRead); }

int EMapGraphicsScene::iconsWaiting() const
{
    if (!m_shown)
        return 0;
    return m_shown->waitingCount() + (m_shown->allRead() ? 0 : 1);
}

void EMapGraphicsScene::buildWaiting() { makeWaiting(kBuildTurnNs); }

void EMapGraphicsScene::makeWaiting(qint64 turnNs)
{
    // Only the shown layer: a hidden one goes on once it shows again.
    MapLayer *layer = m_shown;
    if (!layer)
        return;
    // The icons of a turn lie all over the map: the whole scene is drawn
    // anew rather than each of a thousand new icons marking its own place
    // (the marks add up slower than drawing them all).
    if (layer->waitingCount() > 0 || !layer->allRead())
        update();
    QElapsedTimer turn;
    turn.start();
    for (int made = 0;; ++made) {
        if ((g_iconsPerTurn > 0 && made >= g_iconsPerTurn)
            || (made >= IconsAtOnce && turn.nsecsElapsed() >= turnNs))
            break;
        if (layer->waitingCount() == 0)
            layer->readMore(g_rowsPerRead);
        if (layer->waitingCount() == 0)
            break;
        addDevice(layer->takeNextWaiting());
    }
    scheduleBuild();
}

void EMapGraphicsScene::buildWaitingOf(int devId, int chanId)
{
    if (!m_shown)
        return;
    for (const MapDevDBInfo &row : m_shown->takeWaiting(devId, chanId))
        addDevice(row);
}

void EMapGraphicsScene::scheduleBuild()
{
    if (m_shown && (m_shown->waitingCount() > 0 || !m_shown->allRead()))
        m_buildTimer->start();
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
    // The key stands in until the store gives the row its id; nothing finds
    // an icon by it (a channel numbered 1000 or above has a key naming
    // another device's channel): icons go by device and channel.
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
    shownLayer()->add(item);
    connect(item, &jtMoveItem::showChanVideo, this, &EMapGraphicsScene::previewChanVideo);
    connect(item, &jtMoveItem::refreshSceneXYWH, this, [this] { update(); });
    return true;
}

void EMapGraphicsScene::removeHotZone(int mapId)
{
    for (jtHotZoneItem *zone : hotZones()) {
        if (zone->data(MapItemKeys::Id).toInt() == mapId) {
            if (zone == m_held)
                m_held = nullptr;
            delete zone;
        }
    }
    update();
}

void EMapGraphicsScene::removeDeviceIcons(int deviceId)
{
    for (MapLayer *layer : qAsConst(m_layers)) {
        layer->dropWaitingOfDevice(deviceId);
        for (jtMoveItem *icon : layer->icons()) {
            if (icon->deviceId() == deviceId) {
                if (icon == m_held)
                    m_held = nullptr;
                delete icon;
            }
        }
    }
    update();
}

void EMapGraphicsScene::setMapArea(const QRectF &area)
{
    m_mapArea = area;
    keepIconsOnMap();
}

void EMapGraphicsScene::keepIconsOnMap()
{
    if (!m_shown)
        return;
    m_shown->setArea(m_mapArea);
    for (jtMoveItem *icon : m_shown->icons()) {
        const QPointF inside = keptOnMap(icon->pos(), icon->boundingRect());
        if (inside == icon->pos())
            continue;
        icon->setPos(inside);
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
    if (m_picture) {
        removeItem(m_picture);
        if (destroy)
            delete m_picture;
        else
            m_putAside.append(m_picture);
        m_picture = nullptr;
    }
    if (!destroy) {
        update();
        if (m_shown)
            m_shown->setVisible(false);
        m_shown = nullptr;
        queueDeletion();
        return;
    }
    const QList<MapLayer *> layers = m_layers.values();
    m_layers.clear();
    m_shown = nullptr;
    for (MapLayer *layer : layers)
        dropLayer(layer, true);
    // Whatever else was put in the scene goes too.
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->parentItem())
            continue;  // goes with its parent
        removeItem(item);
        delete item;
    }
    deletePutAside();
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
    if (!m_shown)
        return;
    buildWaitingOf(devId, chanId);
    for (jtMoveItem *icon : m_shown->icons())
        icon->setHighLightFlag(icon->deviceId() == devId && icon->channel() == chanId);
}

jtMoveItem *EMapGraphicsScene::deviceIcon(int devId, int chanId)
{
    // An alarm or a drop does not wait for the turn of the channel's icon.
    buildWaitingOf(devId, chanId);
    return m_shown ? m_shown->icon(devId, chanId) : nullptr;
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
        // A movable item is carried by the base handling, which keeps the
        // point it was gripped at under the pointer. Put on the pointer here
        // first, it would be taken from there: the base handling notes the
        // item's place at the drag's first move. Only an item that no longer
        // moves itself (a hot zone after a Ctrl press) is put on the pointer.
        if (!(m_held->flags() & QGraphicsItem::ItemIsMovable))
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
