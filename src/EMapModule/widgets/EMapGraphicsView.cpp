#include "EMapGraphicsView.h"

#include "AlarmNoticeView.h"
#include "CDevManager.h"
#include "Compass.h"
#include "EMapEditWidget.h"
#include "EMapGraphicsScene.h"
#include "MapAlarmJump.h"
#include "MapItemKeys.h"
#include "MapPictureItem.h"
#include "MapPictureReadAhead.h"
#include "ShownPicture.h"
#include "MapZoom.h"
#include "MessageCenter.h"
#include "OverView.h"
#include "PushButton.h"
#include "SqlEMapDatabase.h"
#include "Theme.h"
#include "Utf8Text.h"
#include "VideoDisplayWidget.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"
#include "jtHotZoneItem.h"
#include "jtMoveItem.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Shared by all views; while it is set, runEditor calls it in place of the modal dialog.
EMapGraphicsView::EditorRunner g_editorRunner;
// When false, frameMayBeKept refuses, so a paint draws the items in full and forgets the shown
// map's kept frame.
bool g_framesKept = true;

// The directory's removal of a device (signalDeviceChange's mode).
const int kDeviceRemoved = 2;
// Parent-map thumbnails kept at most (each 200 x 150).
const int kKeptThumbnails = 32;

// Marks the scene's items as used while a dialog or a question is open.
class SceneUse
{
public:
    // Pairs beginUse with endUse on whichever way the scope is left, early returns included, so
    // the scene's count of uses cannot stay raised.
    explicit SceneUse(EMapGraphicsScene *scene) : m_scene(scene) { m_scene->beginUse(); }
    ~SceneUse() { m_scene->endUse(); }

private:
    // Not owned; the scene has to outlive the guard, whose destructor still calls it.
    EMapGraphicsScene *m_scene;
};

}  // namespace

// An empty runner brings the real dialog back, since runEditor tests it before the call.
void EMapGraphicsView::setEditorRunner(EditorRunner runner) { g_editorRunner = std::move(runner); }

void EMapGraphicsView::setFramesKept(bool on) { g_framesKept = on; }

EMapGraphicsView::EMapGraphicsView(QWidget *parent) : QGraphicsView(parent)
{
    m_compass = new Compass(this);
    m_compass->move(0, 0);
    m_overview = new OverView(this);
    m_overview->setGeometry(680, 485, 100, 100);
    m_addMap = new QPushButton(tr("Add Map"), this);
    const QColor theme = Theme::instance()->themeColor();
    m_addMap->setStyleSheet(
        QStringLiteral("QPushButton {border: 2px ; border-radius: 6px;background-color:rgb(%1,%2,%3);color:white;}")
            .arg(theme.red())
            .arg(theme.green())
            .arg(theme.blue()));
    const QString barStyle = QStringLiteral(
        "QScrollBar{background:transparent; width: 15px;}QScrollBar::handle{background:#cbcbcb; border:2px solid "
        "transparent; border-radius:5px;}QScrollBar::handle:hover{background:#cbcbcb;}QScrollBar::sub-line{background:"
        "transparent;}QScrollBar::add-line{background:transparent;}");
    horizontalScrollBar()->setStyleSheet(barStyle);
    verticalScrollBar()->setStyleSheet(barStyle);
    m_thumbnail = new QLabel(this);
    m_thumbnail->setFixedSize(200, 150);
    m_thumbnail->setScaledContents(true);
    // A label has no click signal: eventFilter catches the press on it and goes to the parent map.
    m_thumbnail->installEventFilter(this);
    m_thumbnail->hide();
    m_thumbnail->ensurePolished();
    const int cw = m_compass->width();
    const int ch = m_compass->height();
    m_plus = new PushButton(this);
    m_plus->setPicName(QStringLiteral(":/emap/plus"));
    m_minus = new PushButton(this);
    m_minus->setPicName(QStringLiteral(":/emap/minus"));

    m_readAhead = new MapPictureReadAhead(this);
    connect(m_readAhead, &MapPictureReadAhead::pictureRead, this, &EMapGraphicsView::onPictureRead);
    connect(m_readAhead, &MapPictureReadAhead::thumbnailRead, this, &EMapGraphicsView::onThumbnailRead);
    m_scene = new EMapGraphicsScene(this);
    // Queued, so the switch runs from the event loop once the scene's handler that emitted the
    // signal has returned, and items are not put away while their own event is being handled.
    connect(m_scene, &EMapGraphicsScene::showSelectedMap, this, &EMapGraphicsView::onSlotShowMapDetail,
            Qt::QueuedConnection);
    connect(m_scene, &EMapGraphicsScene::previewChanVideo, this, &EMapGraphicsView::onSlotPreviewChannel,
            Qt::QueuedConnection);
    connect(m_scene, &EMapGraphicsScene::refreshScene, this, [this] { viewport()->update(); }, Qt::QueuedConnection);
    // A jump that waited for the items runs once nothing uses them.
    connect(m_scene, &EMapGraphicsScene::usesEnded, this, &EMapGraphicsView::runPendingAlarm, Qt::QueuedConnection);
    receiveAlways = 0;
    // From here on notices can reach dispatchMessage; the destructor takes the view off the list
    // again.
    MessageCenter::instance()->addListener(this);

    setScene(m_scene);
    // A map zoomed out draws thousands of icons a frame: the painter's state
    // is not saved and restored around each; the items leave it as found, or
    // set what they draw with.
    setOptimizationFlag(DontSavePainterState);
    setDragMode(ScrollHandDrag);
    setRubberBandSelectionMode(Qt::ContainsItemBoundingRect);
    // The bars are hidden but still hold the scroll position: zooming, panning, the compass and
    // the overview all work by setting their values.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(m_thumbnail, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_slider = new QSlider(Qt::Vertical, this);
    m_slider->setRange(MapZoom::Minimum, MapZoom::Maximum);
    m_slider->setTickInterval(20);
    m_slider->setTickPosition(QSlider::TicksBothSides);
    m_slider->setValue(MapZoom::Minimum);
    // The zoom column hangs below the compass, each part clear of the one above.
    const int gap = 4;
    m_plus->move(cw / 2 - m_plus->width() / 2, ch + gap);
    // QRect's bottom() is the last row inside, hence the + 1. A plus button at y 104 and 20 high
    // has its bottom at 123, so the slider starts at 123 + 1 + 4 = 128.
    m_slider->setGeometry(cw / 2 - 9, m_plus->geometry().bottom() + 1 + gap, 20, 120);
    m_minus->move(cw / 2 - m_minus->width() / 2, m_slider->geometry().bottom() + 1 + gap);

    m_slider->setStyleSheet(QStringLiteral("QSlider{ background:transparent;border:none; }"));
    m_thumbnail->setStyleSheet(QStringLiteral("QWidget{ background:transparent; }"));
    // Connected after the range and the first value are set, so setting up the slider does not run
    // slotZoom before a map is there.
    connect(m_slider, &QSlider::valueChanged, this, &EMapGraphicsView::slotZoom);
    connect(m_compass, &Compass::signalDirection, this, &EMapGraphicsView::scrollByDirection);
    // The slider limits the value to its range, so a step past either end stops at that end.
    connect(m_minus, &QPushButton::clicked, this, [this] { m_slider->setValue(m_slider->value() - MapZoom::ButtonStep); });
    connect(m_plus, &QPushButton::clicked, this, [this] { m_slider->setValue(m_slider->value() + MapZoom::ButtonStep); });
    connect(m_addMap, &QPushButton::clicked, this, &EMapGraphicsView::onSlotAddMainMap);
    connect(m_overview, &OverView::signalPoint, this, &EMapGraphicsView::scrollToRatio);
    if (CDevManager *devices = CDevManager::existingInstance())
        connect(devices, &CDevManager::signalDeviceChange, this, &EMapGraphicsView::onDeviceChange);

    // Parent 0 marks a main map, as onSlotAddMainMap stores it. The call has to come after the
    // controls, the reader and the scene are made, because loadMap uses the thumbnail, slider and
    // overview at once.
    loadMap(0, 0, false);
    setMouseTracking(true);
    // Without a map there is nothing to zoom or scroll; the Add Map button is shown by
    // drawBackground instead.
    if (m_mapNull)
        setControlsVisible(false);
    m_overview->setViewRect(0, 0, m_overview->width(), m_overview->height());
}

EMapGraphicsView::~EMapGraphicsView()
{
    // Taken off the list before the items go, so that no notice is handled by a view half taken
    // down.
    if (MessageCenter *centre = MessageCenter::existingInstance())
        centre->removeListener(this);
    // Items first: they reach the scene while they go.
    m_scene->clearItems(true);
}

void EMapGraphicsView::setEditMode(bool on) { m_scene->setEditMode(on); }

void EMapGraphicsView::clearSelection() { m_scene->clearSelection(); }

void EMapGraphicsView::setControlsVisible(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_compass, m_overview, m_minus, m_plus, m_slider})
        w->setVisible(visible);
}

// Returns the number of rows found and puts the first into out, which stays as it was when there
// is none. A null out just tests whether the map exists, as handleAlarm does. Callers that know
// the id but not the parent pass -1 as the parent condition.
int EMapGraphicsView::queryMap(int mapId, int parentCondition, MapDBInfo *out)
{
    MapDBInfo filter;
    filter.id = mapId;
    filter.parent = parentCondition;
    MapDBInfo *rows = nullptr;
    int count = 0;
    SqlEMapDatabase *store = SqlEMapDatabase::instance();
    store->queryMaps(filter, &rows, &count);
    if (count > 0 && out)
        *out = rows[0];
    // The rows belong to the store's buffer and go back to it here, also when nothing was found.
    store->freeBuffer(rows, count);
    return count;
}

void EMapGraphicsView::fitPicture()
{
    if (m_pictureItem)
        fitInView(m_pictureItem, Qt::KeepAspectRatio);
}

// An id of -1 is refused before anything changes. When no row is found the view is left empty with
// m_mapNull set, but m_map still holds the map before, so callers have to look at m_mapNull first.
// With destroy the kept layers go too, and a later visit builds its items again.
void EMapGraphicsView::loadMap(int mapId, int parentCondition, bool destroy)
{
    if (mapId == -1)
        return;
    m_scene->clearItems(destroy);
    m_thumbnail->hide();
    // clearItems has taken the picture out of the scene, so the old pointer must not be used by
    // fitPicture or onPictureRead after this.
    m_pictureItem = nullptr;
    m_mapNull = false;
    MapDBInfo row;
    if (queryMap(mapId, parentCondition, &row) < 1) {
        m_mapNull = true;
        m_pictureSize = QSize();
        viewport()->update();
        return;
    }
    m_map = row;
    // Has to come before beginLayer, which makes its layer for the map set here.
    m_scene->setMapInfo(m_map);
    // A hot zone read ahead shows at once from its copy, a large picture
    // from a plain stand-in; the picture itself replaces it once read.
    const QString url = Utf8Text::read(m_map.url);
    // A kept picture is used as it is. Otherwise the read-ahead copy is tried, then a waiting
    // picture, and the file is read on this thread just when both are null. In the cases where
    // something stands in, readFull fetches the real picture.
    MapPicture picture = m_pictures.holds(url) ? MapPicture() : m_readAhead->standIn(url);
    if (picture.isNull() && !m_pictures.holds(url))
        picture = MapPicture::waitingFor(url);
    if (picture.isNull())
        picture = m_pictures.picture(url);
    else
        m_readAhead->readFull(url);
    m_pictureSize = picture.size();
    if (!picture.isNull()) {
        showPicture(picture);
        m_pictureItem->setPos(0, 0);
    }
    SqlEMapDatabase *store = SqlEMapDatabase::instance();
    m_scene->dropStaleLayers(&SqlEMapDatabase::revisionOf);
    // The map seen before shows its kept items; otherwise they are built
    // from its rows, read in slices, without asking the store again per item.
    if (!m_scene->showKeptLayer(m_map.id, SqlEMapDatabase::revisionOf(m_map.id))) {
        m_scene->beginLayer();
        // Read a slice at a time as the icons are made; a channel placed
        // later (a drop) has its icon already.
        const int mapId = m_map.id;
        const int upToId = store->lastMapDeviceId(mapId);
        // The reader runs in later turns of the event loop, when m_map may be another map, so the
        // id and the upper limit are captured by value. If the last row is 40 now and a drop is
        // stored as 41, the slices still end at 40.
        m_scene->readDevices([mapId, upToId](int afterId, int most, int devId, int chanId) {
            return SqlEMapDatabase::instance()->queryMapDeviceSlice(mapId, afterId, upToId, most, devId, chanId);
        });
        MapDBInfo filter;
        // A hot zone is itself a map whose parent is the one shown, so the zones are found by
        // parent.
        filter.parent = m_map.id;
        MapDBInfo *zones = nullptr;
        int zoneCount = 0;
        store->queryMaps(filter, &zones, &zoneCount);
        for (int i = 0; i < zoneCount; ++i)
            m_scene->addHotZone(zones[i]);
        store->freeBuffer(zones, zoneCount);
        // Taken after the build: a hot zone given its first place wrote.
        m_scene->stampLayer(SqlEMapDatabase::revisionOf(m_map.id));
    }
    QStringList zonePictures;
    const QList<jtHotZoneItem *> zones = m_scene->hotZones();
    for (jtHotZoneItem *zone : zones)
        zonePictures << Utf8Text::read(zone->getMapInfo().url);
    m_readAhead->readCopies(zonePictures);
    // A hot zone's switch shows this map's thumbnail: made while nothing waits.
    if (!zones.isEmpty() && m_pictures.holds(url))
        thumbnailOf(url);

    // A thumbnail still being read for the map before must not land on this one; with the path
    // cleared, onThumbnailRead keeps it but does not show it.
    m_thumbnailUrl.clear();
    if (m_map.parent != 0) {
        MapDBInfo parentMap;
        if (queryMap(m_map.parent, -1, &parentMap) > 0) {
            // A parent not kept is read on the thread; a stand-in shows meanwhile.
            const QString parentUrl = Utf8Text::read(parentMap.url);
            const QPixmap parentPicture = thumbnailOf(parentUrl);
            if (!parentPicture.isNull()) {
                m_thumbnail->setPixmap(parentPicture);
            } else {
                m_thumbnailUrl = parentUrl;
                const MapPicture copy = m_readAhead->standIn(parentUrl);
                m_thumbnail->setPixmap(copy.isNull() ? ShownPicture::placeholder(m_thumbnail->size())
                                                     : copy.atLeast(m_thumbnail->size()));
                m_readAhead->readThumbnail(parentUrl, m_thumbnail->size());
            }
        }
        m_thumbnail->show();
    } else {
        m_thumbnail->clear();
        m_thumbnail->hide();
    }
    viewport()->update();
}

// Gives a null pixmap when the picture is neither kept as a thumbnail nor at full size; loadMap
// then asks the reader for it. Some callers drop the result and call it just to have the thumbnail
// ready.
QPixmap EMapGraphicsView::thumbnailOf(const QString &url)
{
    // A large parent picture takes long to read: its thumbnail is kept, as
    // long as the file is not changed.
    const QString key = MapPictureCache::keyOf(url);
    auto it = m_thumbnails.constFind(key);
    if (it != m_thumbnails.constEnd())
        return it.value();
    // Made from the picture only while it is kept: reading it would hold
    // this thread.
    if (!m_pictures.holds(url))
        return QPixmap();
    const MapPicture picture = m_pictures.picture(url);
    if (picture.isNull())
        return QPixmap();
    // Aspect ratio is given up to fill the label: a picture of 4000 x 2000 shrinks 20 times across
    // and about 13 times down to become 200 x 150. Scaling smoothly once here leaves the label
    // nothing to stretch.
    const QPixmap small = picture.atLeast(m_thumbnail->size())
                              .scaled(m_thumbnail->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    keepThumbnail(key, small);
    return small;
}

// At the limit the whole store is emptied instead of choosing one to drop: with 32 held, the next
// insert leaves a single entry. Thumbnails already handed out stay valid, since QPixmap shares its
// data.
void EMapGraphicsView::keepThumbnail(const QString &key, const QPixmap &thumbnail)
{
    if (m_thumbnails.size() >= kKeptThumbnails)
        m_thumbnails.clear();
    m_thumbnails.insert(key, thumbnail);
}

void EMapGraphicsView::onThumbnailRead(const QString &path, const QImage &thumbnail)
{
    // The reader hands over a QImage because a QPixmap belongs to the GUI thread; it is converted
    // here. A failed read gives a null pixmap, which is not kept.
    const QPixmap small = QPixmap::fromImage(thumbnail);
    if (!small.isNull())
        keepThumbnail(MapPictureCache::keyOf(path), small);
    // Shown only while a hot zone of that parent is.
    if (path != m_thumbnailUrl)
        return;
    m_thumbnailUrl.clear();
    if (thumbnail.isNull())
        m_thumbnail->clear();  // not the stand-in, nor another map's picture
    else
        m_thumbnail->setPixmap(small);
}

// On failure the view stays as it was. m_map has to be set before the call, because showPicture
// marks the new item with its id and parent. A picture put into m_pictures beforehand is taken
// from there.
bool EMapGraphicsView::setMapPicture(const QString &path)
{
    const MapPicture picture = m_pictures.picture(path);
    if (picture.isNull())
        return false;
    m_pictureSize = picture.size();
    showPicture(picture);
    viewport()->update();
    return true;
}

// Needs m_map and m_pictureSize set already: the item's data come from the first, and the slider
// change below can run updateOverviewFrame, which divides by the second.
void EMapGraphicsView::showPicture(const MapPicture &picture)
{
    m_scene->setSceneRect(0, 0, picture.size().width(), picture.size().height());
    m_scene->setMapArea(m_scene->sceneRect());
    m_pictureItem = new MapPictureItem(picture);
    m_scene->setPicture(m_pictureItem);
    m_slider->setValue(MapZoom::Minimum);
    m_pictureItem->setData(MapItemKeys::Id, m_map.id);
    m_pictureItem->setData(MapItemKeys::Kind, MapItemKeys::MapKind);
    m_pictureItem->setData(MapItemKeys::Second, m_map.parent);
    // Called even though the slider was just set to the minimum: a slider already there emits
    // nothing, and slotZoom would then not fit the new picture.
    fitPicture();
    m_overview->setMapPicture(picture);
}

void EMapGraphicsView::onPictureRead(const QString &path, const MapPicture &picture)
{
    // Pictures of hot zones passed by, read after the view moved on, are not
    // kept: a few of them would push the shown map's picture out.
    if (Utf8Text::read(m_map.url) != path)
        return;
    m_pictures.put(path, picture);
    // A hot zone's switch shows it as the thumbnail.
    if (!m_scene->hotZones().isEmpty())
        thumbnailOf(path);
    if (!m_pictureItem || !m_pictureItem->picture().isStandIn() || picture.size() != m_pictureSize)
        return;
    // Swapped inside the existing item instead of through showPicture, which would throw the
    // user's zoom and scroll back to the fitted view.
    m_pictureItem->setPicture(picture);
    m_overview->setMapPicture(picture);
}

void EMapGraphicsView::setHighLightDevice(int devId, int chanId) { m_scene->highlightDevice(devId, chanId); }

void EMapGraphicsView::onSlotResetMap()
{
    // Destroys the kept layers as well, so the maps visited afterwards are built from the store's
    // rows again.
    loadMap(0, 0, true);
    setControlsVisible(!m_mapNull);
}

void EMapGraphicsView::slotZoom(int value)
{
    const QPoint anchor = m_wheelAnchor ? m_zoomAnchor : viewport()->rect().center();
    // Has to be read before scale, which changes what lies under the anchor.
    const QPointF fixed = mapToScene(anchor);
    // scale multiplies the present transform, so the factor is the step from the last value to
    // this one, not the zoom itself.
    const double f = MapZoom::factor(m_prevZoom, value);
    scale(f, f);
    // Bring the anchored scene point back under its place on the screen:
    // the scroll bars count view pixels of the transformed scene.
    const QPointF mapped = transform().map(fixed);
    // For an anchor at (100, 50) over the scene point (300, 200), a scale of 2 maps the point to
    // (600, 400). The bars go to 500 and 350, and 600 - 500 puts the point back at 100.
    horizontalScrollBar()->setValue(qRound(mapped.x() - anchor.x()));
    verticalScrollBar()->setValue(qRound(mapped.y() - anchor.y()));
    // Has to follow each change, or the next step would be scaled from the wrong base.
    m_prevZoom = value;
    // fitInView sets the scale anew, so rounding gathered over many zoom steps ends at the bottom
    // of the slider.
    if (value == MapZoom::Minimum)
        fitPicture();
    updateOverviewFrame();
}

// The slider runs slotZoom inside setValue, so the anchor holds for just that one change; buttons
// and other callers zoom about the middle of the viewport.
void EMapGraphicsView::zoomAt(int value, const QPoint &anchor)
{
    m_wheelAnchor = true;
    m_zoomAnchor = anchor;
    m_slider->setValue(value);
    m_wheelAnchor = false;
}

void EMapGraphicsView::updateOverviewFrame()
{
    // An empty size would divide by zero below.
    if (m_pictureSize.isEmpty())
        return;
    const QPointF p0 = mapToScene(0, 0);
    const QPointF p1 = mapToScene(viewport()->width(), viewport()->height());
    const double W = m_pictureSize.width();
    const double H = m_pictureSize.height();
    // The frame is given as shares of the picture: with a width of 1000 and the scene from 250 to
    // 750 in view, it starts at 0.25 and is 0.5 wide. A viewport larger than the fitted picture
    // gives a start below 0 and a width above 1.
    m_overview->setViewRectRatio(p0.x() / W, p0.y() / H, (p1.x() - p0.x()) / W, (p1.y() - p0.y()) / H);
}

void EMapGraphicsView::scrollByDirection(int direction)
{
    // A step is 10 pixels on the screen whatever the zoom, and the bars stop at their ends by
    // themselves.
    switch (direction) {
    case CompassZones::Left: horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 10); break;
    case CompassZones::Right: horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 10); break;
    case CompassZones::Up: verticalScrollBar()->setValue(verticalScrollBar()->value() - 10); break;
    case CompassZones::Down: verticalScrollBar()->setValue(verticalScrollBar()->value() + 10); break;
    default: break;
    }
    updateOverviewFrame();
}

void EMapGraphicsView::scrollToRatio(double x, double y)
{
    // The ratio is a share of the bar's range, not of the picture, so 1 reaches the far end: with
    // a maximum of 800, 0.25 scrolls to 200.
    verticalScrollBar()->setValue(int(verticalScrollBar()->maximum() * y));
    horizontalScrollBar()->setValue(int(horizontalScrollBar()->maximum() * x));
}

bool EMapGraphicsView::runEditor(EMapEditWidget &editor)
{
    // The dialog runs its own event loop, in which alarms still arrive; the mark makes them wait.
    // usesEnded is connected queued, so a waiting jump runs after the slot that opened the editor
    // has returned to the event loop.
    SceneUse use(m_scene);
    if (g_editorRunner)
        return g_editorRunner(editor);
    return editor.exec() == QDialog::Accepted;
}

int EMapGraphicsView::ask(const QString &text, int buttons)
{
    // Marked again for the question: a slot that asks after its editor has closed would otherwise
    // let a waiting alarm switch maps in the message box's event loop.
    SceneUse use(m_scene);
    return ZMessageBox::showMessage(text, buttons);
}

void EMapGraphicsView::onSlotAddMainMap()
{
    EMapEditWidget editor(this);
    if (!runEditor(editor)) {
        viewport()->update();
        return;
    }
    MapDBInfo map;
    editor.getMapInfo(&map);
    map.parent = 0;
    SqlEMapDatabase *store = SqlEMapDatabase::instance();
    if (!store->addMap(map)) {
        // Without a stored row nothing refers to the picture file any more.
        QFile::remove(Utf8Text::read(map.url));
        ask(tr("The map could not be stored!"), ZMessageBox::Ok);
        return;
    }
    // Set before setMapPicture, which takes the id and parent for the picture item from m_map.
    m_map = map;
    m_scene->setMapInfo(m_map);
    // The editor has loaded the picture already; put into the cache, it is found there by
    // setMapPicture without a second read.
    if (!editor.checkedPicture().isEmpty())
        m_pictures.put(Utf8Text::read(map.url), MapPicture::fromLevels(editor.checkedPicture()));
    if (setMapPicture(Utf8Text::read(map.url))) {
        setControlsVisible(true);
        m_mapNull = false;
        emit signalMapIsNull(false);
    } else {
        // Nothing stays of the refused map: no change to announce.
        store->deleteMapTree(map.id);
        m_map = MapDBInfo();
        ask(tr("Image load fail!"), ZMessageBox::Ok);
        return;
    }
    emit signalEmapChanged();
    viewport()->update();
}

void EMapGraphicsView::onSlotAddHotzone()
{
    EMapEditWidget editor(this);
    if (!runEditor(editor)) {
        viewport()->update();
        return;
    }
    MapDBInfo zone;
    editor.getMapInfo(&zone);
    // The shown map as parent is what makes the new map a hot zone of it.
    zone.parent = m_map.id;
    if (!SqlEMapDatabase::instance()->addMap(zone)) {
        QFile::remove(Utf8Text::read(zone.url));
        ask(tr("The hot zone could not be stored!"), ZMessageBox::Ok);
        return;
    }
    m_scene->addHotZone(zone);
    if (!m_slider->isVisible())
        m_slider->show();
    emit signalEmapChanged();
    viewport()->update();
}

void EMapGraphicsView::onSlotModMap()
{
    EMapEditWidget editor(this);
    editor.setAddMode(false);
    editor.setMapInfo(m_map);
    if (!runEditor(editor))
        return;
    // Identity and place come from the present row, then getMapInfo adds what was edited.
    MapDBInfo map;
    map.id = m_map.id;
    map.parent = m_map.parent;
    map.posx = m_map.posx;
    map.posy = m_map.posy;
    editor.getMapInfo(&map);
    const QString previous = Utf8Text::read(m_map.url);
    const QString next = Utf8Text::read(map.url);
    // The new picture is read before the old copy may go.
    if (next != previous) {
        const MapPicture picture = editor.checkedPicture().isEmpty() ? m_pictures.picture(next)
                                                                     : MapPicture::fromLevels(editor.checkedPicture());
        if (picture.isNull()) {
            QFile::remove(next);
            ask(tr("Image load fail!"), ZMessageBox::Ok);
            return;
        }
        // Kept before the store is changed, so setMapPicture below has the picture at hand once
        // the row points to the new file.
        m_pictures.put(next, picture);
    }
    if (!SqlEMapDatabase::instance()->updateMapPicture(map, previous)) {
        // With an unchanged path the file is still the one the stored row uses, so it is removed
        // just when the editor gave a new one.
        if (next != previous)
            QFile::remove(next);
        ask(tr("The map could not be stored!"), ZMessageBox::Ok);
        return;
    }
    m_scene->removeHotZone(m_map.id);
    m_map = map;
    setMapPicture(next);
    m_scene->setMapInfo(m_map);
    emit signalEmapChanged();
}

// Looks at the first selected item alone and gives null when that is of another kind. The map's
// own picture carries MapKind too, so callers looking for a hot zone still cast the result.
QGraphicsItem *EMapGraphicsView::selectedOfKind(int kind) const
{
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    if (selected.isEmpty() || selected.first()->data(MapItemKeys::Kind).toInt() != kind)
        return nullptr;
    return selected.first();
}

void EMapGraphicsView::onSlotModHotzone()
{
    auto *zone = dynamic_cast<jtHotZoneItem *>(selectedOfKind(MapItemKeys::MapKind));
    if (!zone) {
        ask(tr("Please select a Hotzone!"), ZMessageBox::Ok);
        return;
    }
    MapDBInfo map = zone->getMapInfo();
    // The marker's pointer is held across the dialog; runEditor marks the scene as used, which
    // keeps an alarm from switching the map meanwhile.
    EMapEditWidget editor(this);
    editor.setAddMode(false);
    editor.setMapInfo(map);
    if (!runEditor(editor))
        return;
    // getMapInfo below overwrites map, and a refused change needs the row as it was.
    const MapDBInfo stored = map;
    const QString previous = Utf8Text::read(map.url);
    editor.getMapInfo(&map);
    if (!zone->setMapInfo(map)) {
        // The marker keeps the stored row, which its next move writes again,
        // and the refused picture's copy goes.
        zone->takeStoredRecord(stored);
        const QString next = Utf8Text::read(map.url);
        if (next != previous)
            QFile::remove(next);
        ask(tr("The hot zone could not be stored!"), ZMessageBox::Ok);
        return;
    }
    SqlEMapDatabase::instance()->updateMapPicture(map, previous);
    emit signalEmapChanged();
}

void EMapGraphicsView::onSlotDelMap()
{
    if (ask(tr("Delete this map,reallly?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes) {
        viewport()->update();
        return;
    }
    // loadMap replaces m_map, while the parent's id is still needed for the call.
    const MapDBInfo gone = m_map;
    if (!SqlEMapDatabase::instance()->deleteMapTree(gone.id)) {
        ask(tr("The map could not be deleted!"), ZMessageBox::Ok);
        return;
    }
    // Goes up to the parent and destroys the kept layers, among which may be maps that were
    // deleted with this one.
    loadMap(gone.parent, -1, true);
    if (m_mapNull) {
        // loadMap leaves m_map alone when it finds no row, so the deleted map has to be cleared
        // out here.
        m_map = MapDBInfo();
        emit signalMapIsNull(true);
        setControlsVisible(false);
        m_addMap->show();
        m_pictureItem = nullptr;
    }
    m_slider->setValue(MapZoom::Minimum);
    emit signalEmapChanged();
    viewport()->update();
}

void EMapGraphicsView::onSlotDelHotzone()
{
    auto *zone = dynamic_cast<jtHotZoneItem *>(selectedOfKind(MapItemKeys::MapKind));
    if (!zone || zone->data(MapItemKeys::Id).toInt() == m_map.id) {
        ask(tr("Please select a Hotzone!"), ZMessageBox::Ok);
        return;
    }
    // Taken before the question opens, so the marker itself is not touched afterwards.
    const int id = zone->getMapInfo().id;
    if (ask(tr("Delete hotzone,really?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    // What lies inside the hot zone goes with it.
    if (!SqlEMapDatabase::instance()->deleteMapTree(id)) {
        ask(tr("The hot zone could not be deleted!"), ZMessageBox::Ok);
        return;
    }
    m_scene->removeHotZone(id);
    emit signalEmapChanged();
}

void EMapGraphicsView::onSlotDelDevice()
{
    auto *icon = dynamic_cast<jtMoveItem *>(selectedOfKind(MapItemKeys::DeviceKind));
    if (!icon) {
        ask(tr("Please select a Device!"), ZMessageBox::Ok);
        return;
    }
    const MapDevDBInfo dev = icon->getDeviceInfo();
    if (ask(tr("Delete Device,really?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    // The icon may have gone while the question was open.
    jtMoveItem *still = m_scene->deviceIcon(dev.devid, dev.chanid);
    MapDevDBInfo filter;
    // Row id and map name the one placement, so the same channel stays on other maps;
    // onDeviceChange instead filters by the device.
    filter.id = dev.id;
    filter.mapid = dev.mapid;
    if (!SqlEMapDatabase::instance()->deleteMapDevice(filter)) {
        ask(tr("The channel could not be deleted!"), ZMessageBox::Ok);
        return;
    }
    if (still) {
        // removeItem hands the icon from the scene to the caller, which then has to delete it.
        m_scene->removeItem(still);
        delete still;
    }
    emit signalEmapChanged();
    viewport()->update();
}

void EMapGraphicsView::onSlotGotoMap() { loadMap(m_map.parent, -1, false); }

void EMapGraphicsView::onSlotShowMapDetail(int mapid) { loadMap(mapid, -1, false); }

void EMapGraphicsView::onSlotPreviewChannel(int devid, int chanid)
{
    m_lastPreview = QPoint(devid, chanid);
    // Made on the first preview: it takes a good part of building the view.
    if (!m_video) {
        // A child of the view, so it goes with it. It starts hidden so that the toggle at the end
        // shows it on the first preview.
        m_video = new VideoDisplayWidget(this);
        m_video->setDisplayType(VideoDisplayWidget::LivePage);
        m_video->hide();
    }
    WidgetTools::MoveToScreenCentre(m_video);
    m_video->playChannel(devid, chanid);
    m_video->setVisible(!m_video->isVisible());
}

void EMapGraphicsView::dispatchMessage(void *notice)
{
    if (!notice)
        return;
    // The sender has to pass a DEVICENOTICE, as a void pointer cannot tell. The pointer is not
    // kept after the call.
    const AlarmNoticeView alarm(*static_cast<const DEVICENOTICE *>(notice));
    if (!MapAlarmJump::isMapAlarm(alarm.code()))
        return;
    bool ok = false;
    const int deviceId = alarm.deviceId(&ok);
    // A notice whose device id cannot be read is dropped, since no icon could be matched to it.
    if (ok)
        handleAlarm(deviceId, alarm.channel());
}

// Collects what is known about the alarm's channel and the view, lets MapAlarmJump::decide choose,
// and carries the choice out. A waiting alarm comes through here again from runPendingAlarm and is
// decided anew, as the map or the mode may have changed.
void EMapGraphicsView::handleAlarm(int deviceId, int channel)
{
    SqlEMapDatabase *store = SqlEMapDatabase::instance();
    MapAlarmJump::Facts facts;
    facts.mapsOfChannel = store->getMapIdsOfChannel(deviceId, channel);
    // deviceIcon makes an icon that is still waiting to be built, so the answer does not depend on
    // how far the layer has got.
    facts.onShownMap = !m_mapNull && m_scene->deviceIcon(deviceId, channel);
    facts.shownMap = m_mapNull ? 0 : m_map.id;
    facts.mapExists = [this](int id) { return queryMap(id, -1, nullptr) > 0; };
    // A press on an item counts as use until its release, so a drag does not lose its item to a
    // map switch.
    facts.busy = m_scene->inUse() || m_pressedOnItem;
    facts.editing = m_scene->isEditMode();
    const MapAlarmJump::Decision d = MapAlarmJump::decide(facts);
    switch (d.action) {
    case MapAlarmJump::Ignore:
        return;
    case MapAlarmJump::WaitThenJump:
        m_hasPendingAlarm = true;
        // There is room for one alarm: a later one replaces the one waiting.
        m_pendingAlarm = QPoint(deviceId, channel);
        return;
    case MapAlarmJump::Jump:
        // The icons left go after this event: the highlight is not kept waiting.
        loadMap(d.mapId, -1, false);
        setControlsVisible(!m_mapNull);
        break;
    case MapAlarmJump::HighlightHere:
        break;
    }
    // Looked up again because a jump has changed the map; when the channel has no icon there,
    // nothing is zoomed or highlighted.
    if (jtMoveItem *icon = m_scene->deviceIcon(deviceId, channel))
        highlightIcon(icon);
}

void EMapGraphicsView::highlightIcon(jtMoveItem *icon)
{
    icon->setHighLightFlag(true);
    // The zoom comes before centerOn: slotZoom sets the scroll bars itself and would undo the
    // centring.
    m_slider->setValue(MapZoom::AlarmValue);
    centerOn(icon);
}

// Called when the last use ends and after a mouse release. If something else still uses the items,
// the alarm stays pending for the next such call.
void EMapGraphicsView::runPendingAlarm()
{
    if (!m_hasPendingAlarm || m_scene->inUse() || m_pressedOnItem)
        return;
    // Cleared before handleAlarm, which may set it again when the alarm has to wait once more.
    m_hasPendingAlarm = false;
    handleAlarm(m_pendingAlarm.x(), m_pendingAlarm.y());
}

void EMapGraphicsView::onDeviceChange(int deviceId, int mode)
{
    if (mode != kDeviceRemoved || deviceId < 1)
        return;
    // Rows left behind would match a later device of the same id.
    MapDevDBInfo filter;
    filter.devid = deviceId;
    SqlEMapDatabase::instance()->deleteMapDevice(filter);
    // The icons go from the scene itself, kept layers included, so a switch back does not show the
    // removed device.
    m_scene->removeDeviceIcons(deviceId);
    emit signalEmapChanged();
}

void EMapGraphicsView::placeAddMapButton()
{
    m_addMap->move(width() / 2 - m_addMap->width() / 2, height() / 2 - m_addMap->height() / 2);
}

// Paints nothing; it ties the button to m_mapNull during a paint, so code that changes m_mapNull
// just has to update the viewport.
void EMapGraphicsView::drawBackground(QPainter *, const QRectF &)
{
    if (m_mapNull) {
        placeAddMapButton();
        m_addMap->show();
    } else {
        m_addMap->hide();
    }
}

void EMapGraphicsView::paintEvent(QPaintEvent *event)
{
    // A map zoomed out draws thousands of icons a frame. The last whole
    // frame of a map fitted into the view is kept with all it was drawn
    // from, so a switch back to the map, which fits it again, paints that
    // frame as long as nothing that shows has changed since. Its items
    // remember where they were drawn last (to clear that place when they
    // move): once the map is drawn otherwise, its kept frame goes.
    if (!frameMayBeKept(event->region())) {
        m_frames.forget(m_map.id);
        QGraphicsView::paintEvent(event);
        return;
    }
    const auto lookOfNow = [this](FrameLook &look) { addFrameLook(look); };
    const QImage kept = m_frames.frame(m_map.id, lookOfNow);
    if (!kept.isNull()) {
        QPainter painter(viewport());
        // Copies the kept pixels as they are, without blending them with what the viewport held
        // before.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, kept);
        ++m_keptFramesPainted;
        return;
    }
    const int putOff = jtMoveItem::labelsPutOff();
    QGraphicsView::paintEvent(event);
    // A frame that left labels for the next one is not the map as it shows.
    if (jtMoveItem::labelsPutOff() == putOff)
        keepFrame(lookOfNow);
    else
        m_frames.forget(m_map.id);
}

// The Add Map button has to be hidden already, because painting a kept frame skips drawBackground,
// which would hide it. Waiting icons rule a frame out, since it would lack them. In a viewport of
// 800 x 600, an exposed area of 800 x 590 leaves ten rows over, and the frame is not kept.
bool EMapGraphicsView::frameMayBeKept(const QRegion &exposed) const
{
    // Only the map as a switch shows it (fitted, every icon made) and only
    // a frame drawn whole: a region "contains" a rectangle it only overlaps,
    // so what it leaves of the viewport is what tells.
    return g_framesKept && !m_mapNull && m_addMap->isHidden() && m_pictureItem
           && m_slider->value() == MapZoom::Minimum && m_scene->shownItemsAdded() >= KeptMapFrames::FromItems
           && m_scene->iconsWaiting() == 0 && QRegion(viewport()->rect()).subtracted(exposed).isEmpty();
}

// Whatever changes the drawn pixels has to be added here or in addShownLook; a thing left out
// would let an outdated frame be painted after it changed.
void EMapGraphicsView::addFrameLook(FrameLook &look) const
{
    look.add(m_map.id);
    const QTransform t = viewportTransform();
    // The viewport transform holds the scroll offset as well as the scale, so a shifted map does
    // not match either.
    for (const qreal v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
        look.add(v);
    look.add(viewport()->width());
    look.add(viewport()->height());
    look.add(viewport()->devicePixelRatioF());
    look.add(int(renderHints()));
    look.add(viewport()->font().key());
    look.add(viewport()->palette().cacheKey());
    look.add(int(m_scene->backgroundBrush().style()));
    look.add(int(m_scene->foregroundBrush().style()));
    m_scene->addShownLook(look);
}

void EMapGraphicsView::keepFrame(const KeptMapFrames::LookOfNow &lookOfNow)
{
    // Copied from where the frame was just drawn (the window's picture, or
    // a picture the view is drawn into): nothing is drawn twice.
    QPainter painter(viewport());
    QPaintDevice *drawnInto = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    // Pixels can be copied from a QImage alone; this check is also what makes the cast below
    // valid.
    if (!drawnInto || drawnInto->devType() != QInternal::Image) {
        m_frames.forget(m_map.id);
        return;
    }
    const auto *image = static_cast<const QImage *>(drawnInto);
    // Viewport coordinates become pixels of the image: at a ratio of 2, a viewport of 400 x 300
    // placed at (10, 20) in the window covers 800 x 600 from (20, 40).
    const QRect at = painter.deviceTransform().mapRect(viewport()->rect());
    const double ratio = image->devicePixelRatioF();
    // A rotated or sheared target is no upright rectangle of pixels, one reaching past the image
    // is cut off, and one of another size was scaled further; none of these could be painted back
    // one to one.
    if (painter.deviceTransform().type() > QTransform::TxScale || !image->rect().contains(at)
        || at.size() != viewport()->size() * ratio) {
        m_frames.forget(m_map.id);
        return;
    }
    m_frames.keep(m_map.id, lookOfNow, *image, at);
}

void EMapGraphicsView::mousePressEvent(QMouseEvent *event)
{
    QGraphicsItem *under = itemAt(event->pos());
    // Chosen before the base class handles the press, as QGraphicsView starts its hand drag there.
    // Over an item dragging is off, so the item gets the press.
    setDragMode(under ? NoDrag : ScrollHandDrag);
    m_pressed = true;
    m_pressedOnItem = under && !dynamic_cast<QGraphicsPixmapItem *>(under);
    m_pressPos = event->globalPos();
    // Panning is reckoned from the press and not from the last move, so rounding or missed moves
    // do not add up.
    m_scrollAtPress = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QGraphicsView::mousePressEvent(event);
}

void EMapGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && m_panEnabled) {
        // With the bar at 200 when pressed and the cursor going from 500 up to 470, it is set to
        // 200 + 500 - 470 = 230: the map follows the cursor.
        verticalScrollBar()->setValue(m_scrollAtPress.y() + m_pressPos.y() - event->globalPos().y());
        horizontalScrollBar()->setSliderPosition(m_scrollAtPress.x() + m_pressPos.x() - event->globalPos().x());
    }
    QGraphicsView::mouseMoveEvent(event);
}

void EMapGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    m_pressedOnItem = false;
    updateOverviewFrame();
    QGraphicsView::mouseReleaseEvent(event);
    // Queued, so a waiting alarm switches maps after the scene and its items are done with the
    // release.
    QMetaObject::invokeMethod(this, &EMapGraphicsView::runPendingAlarm, Qt::QueuedConnection);
}

void EMapGraphicsView::wheelEvent(QWheelEvent *event)
{
    // The wheel sets the slider like the buttons do, but with the cursor as the fixed point. The
    // base class is not called, as it would scroll the view as well.
    zoomAt(MapZoom::afterWheel(m_slider->value(), event->angleDelta().y()), event->position().toPoint());
    event->accept();
}

void EMapGraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // Kept 20 pixels from the right and bottom edges: a view 800 wide puts the overview's left
    // edge at 800 - 100 - 20 = 680.
    m_overview->setGeometry(width() - m_overview->width() - 20, height() - m_overview->height() - 20, 100, 100);
    placeAddMapButton();
}

void EMapGraphicsView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    m_slider->setValue(MapZoom::Minimum);
    // The viewport may get its real size just on showing, so the fit made while loading is done
    // again; a slider already at the minimum would not start it.
    fitPicture();
    updateOverviewFrame();
}

bool EMapGraphicsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_thumbnail && event->type() == QEvent::MouseButtonPress) {
        // m_map is replaced inside the call, but the parent's id is passed by value. Returning
        // true ends the press here, so it does not reach the label.
        loadMap(m_map.parent, -1, false);
        return true;
    }
    return QGraphicsView::eventFilter(watched, event);
}
