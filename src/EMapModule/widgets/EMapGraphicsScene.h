#ifndef EMAPGRAPHICSSCENE_H
#define EMAPGRAPHICSSCENE_H

#include "ChannelDrop.h"
#include "MapDBInfo.h"
#include "MapLayer.h"

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QVector>

#include <functional>

class FrameLook;
class QTimer;
class jtHotZoneItem;
class jtMoveItem;

// The items of the one map shown: its picture (put there by the view), a
// marker per hot zone and an icon per placed channel, the latter two in the
// map's layer. Layers of maps shown before are kept hidden, so a switch back
// builds nothing. In edit mode it takes channels dropped from the device
// tree and stores moved items' positions.
class EMapGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit EMapGraphicsScene(QObject *parent = nullptr);
    ~EMapGraphicsScene() override;

    void setMapInfo(const MapDBInfo &map) { m_map = map; }
    MapDBInfo mapInfo() const { return m_map; }
    // The area the map's picture covers. Icons are kept inside it: one left
    // beside the picture would vanish once the map is zoomed or scrolled,
    // stored but never drawn. Icons already placed move inside.
    void setMapArea(const QRectF &area);
    void setEditMode(bool on) { m_editMode = on; }
    bool isEditMode() const { return m_editMode; }

    // The map's picture, below the items; the previous one goes.
    void setPicture(QGraphicsItem *picture);

    // Shows the kept layer of the map when it was built at this revision of
    // the store's rows; false when none is (then beginLayer builds one).
    bool showKeptLayer(int mapId, quint64 revision);
    // A new empty layer of the map set by setMapInfo, shown; addHotZone and
    // addDevice fill it, stampLayer gives the revision it was built from.
    void beginLayer();
    void stampLayer(quint64 revision);
    // Kept layers whose map's rows changed since they were built go.
    void dropStaleLayers(const std::function<quint64(int mapId)> &revisionOf);
    QList<jtHotZoneItem *> hotZones() const;
    // Adds how the shown map's items look: its picture, then the items of
    // its layer in stacking order. Nothing else in the scene shows.
    void addShownLook(FrameLook &look) const;
    // Items of the shown map's layer, deleted ones too.
    int shownItemsAdded() const { return m_shown ? m_shown->itemsAdded() : 0; }

    jtHotZoneItem *addHotZone(MapDBInfo &map);
    // A stored row's icon.
    jtMoveItem *addDevice(const MapDevDBInfo &dev);
    // The icons of the shown layer's rows, in store order: the first
    // IconsAtOnce at once, the rest over the turns of the event loop that
    // follow while the layer shows (some 20 ms of them a turn); the rows are
    // read through the reader RowsPerRead at a time, as the icons are made.
    // An icon asked for by deviceIcon or highlightDevice meanwhile is made
    // at once.
    enum { IconsAtOnce = 64, RowsPerRead = 500 };
    void readDevices(MapLayer::RowReader reader);
    // At most this many icons a turn and rows a read (tests make them
    // small); 0: as many as the turn's time allows, RowsPerRead.
    static void setIconsPerTurn(int most);
    static void setRowsPerRead(int most);
    // Rows of the shown layer not yet made into icons (at least 1 while
    // rows are left to read).
    int iconsWaiting() const;
    void removeHotZone(int mapId);
    // Removes every icon of a device, on kept maps too.
    void removeDeviceIcons(int deviceId);
    // Takes the shown map out of view: its layer is hidden and kept, the
    // picture goes; with destroy every item goes now, kept layers too.
    // Items that go otherwise are deleted once the event that caused the
    // change has finished, DeletedPerTurn a turn of the event loop (or all
    // at the next destroying clear).
    enum { DeletedPerTurn = 250 };
    void clearItems(bool destroy);
    int itemsPutAside() const { return m_putAside.size(); }
    void highlightDevice(int devId, int chanId);
    // The topmost icon of the channel on the shown map, null when none.
    jtMoveItem *deviceIcon(int devId, int chanId);

    // Places a "Drag-text" channel at a scene point, or says why not.
    // True when an icon was placed and its row stored.
    bool dropChannel(const QByteArray &dragText, const QPointF &at);
    // Where a drop asks the directory for a channel's name (tests replace it).
    void setChannelDirectory(ChannelDrop::ChannelName directory) { m_directory = std::move(directory); }

    // Something (a menu, a dialog, a held press) uses the items: a map
    // switch must wait. usesEnded follows the last end.
    void beginUse();
    void endUse();
    bool inUse() const { return m_uses > 0 || m_held; }
    QGraphicsItem *heldItem() const { return m_held; }

signals:
    void showSelectedMap(int mapid);
    void previewChanVideo(int devId, int chanId);
    void refreshScene();
    void usesEnded();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    MapLayer *shownLayer();
    void buildWaiting();
    // Makes waiting icons: IconsAtOnce, then more while the turn has
    // lasted less than turnNs.
    void makeWaiting(qint64 turnNs);
    void buildWaitingOf(int devId, int chanId);
    void scheduleBuild();
    void dropLayer(MapLayer *layer, bool now);
    void keepIconsOnMap();
    void deletePutAside();
    void deleteSomePutAside();
    void queueDeletion();
    bool placeDropped(const QByteArray &dragText, const QPointF &at);
    void setHeld(QGraphicsItem *item);

    // Where an icon of that extent at that point lies wholly on the map.
    QPointF keptOnMap(const QPointF &at, const QRectF &extent) const;

    MapDBInfo m_map;
    QRectF m_mapArea;
    bool m_editMode = false;
    QGraphicsItem *m_held = nullptr;
    QGraphicsItem *m_picture = nullptr;
    MapLayer *m_shown = nullptr;
    QHash<int, MapLayer *> m_layers;  // by map id, the shown one too
    QList<QGraphicsItem *> m_putAside;
    bool m_deletionQueued = false;
    QTimer *m_buildTimer = nullptr;
    ChannelDrop::ChannelName m_directory;
    int m_uses = 0;
};

#endif
