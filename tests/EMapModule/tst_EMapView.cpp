/*
 * Drives an EMapGraphicsView, and in a few cases the whole page, the editor dialog or one picture
 * class alone, and checks what it shows against what its database holds. A fixture rebuilt for
 * each run supplies the store, map pictures, placed channels, the captured messages and the answer
 * to confirmation boxes. Most cases fill the store first, build a view, act through slots, alarms
 * or mouse events, then compare scene, widgets and rows. Work done later, on the event loop or the
 * read-ahead thread, must be awaited before it is checked, so the order of waiting and processing
 * events matters throughout.
 */
#include "EMapFixture.h"

#include "HostilePictures.h"
#include "KeptMapFrames.h"
#include "PictureFile.h"
#include "PlacedAtPoint.h"

#include "CSearchTree.h"
#include "Compass.h"
#include "DEVICENOTICE.h"
#include "EMapEditWidget.h"
#include "EMapGraphicsScene.h"
#include "EMapMainWidget.h"
#include "LogicMdlCodes.h"
#include "MapItemKeys.h"
#include "MapPictureCache.h"
#include "MapPictureItem.h"
#include "MapPictureReadAhead.h"
#include "MapZoom.h"
#include "ShownPicture.h"
#include "OverView.h"
#include "PushButton.h"
#include "RotateWidget.h"
#include "VideoDisplayWidget.h"
#include "jtHotZoneItem.h"
#include "jtMoveItem.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// What keeps the view from acting at once when the alarm comes. The values travel through the test
// table as int columns, hence the int(...) casts in alarms_data().
enum Hold { Nothing, Dialog, HeldPress, Editing };

// A default-constructed MapDBInfo is the filter, and it restricts nothing, so the rows of main
// maps and hot zones come back together. Cases that index the result rely on a map added earlier
// coming before one added later.
QList<MapDBInfo> allMaps(SqlEMapDatabase *store)
{
    MapDBInfo *rows = nullptr;
    int n = 0;
    store->queryMaps(MapDBInfo(), &rows, &n);
    QList<MapDBInfo> maps;
    for (int i = 0; i < n; ++i)
        maps << rows[i];
    // The array was handed out by the store and goes back to it with the same count. The rows were
    // copied into the list first, so the result stays valid after this.
    store->freeBuffer(rows, n);
    return maps;
}

// With mapId left at -1 the rows of all maps are returned, which is how the deletion cases notice
// rows left on a map that does not show. With a map's id the answer covers that map alone.
QList<MapDevDBInfo> placed(SqlEMapDatabase *store, int mapId = -1)
{
    MapDevDBInfo *rows = nullptr;
    int n = 0;
    store->queryMapDevices(mapId, &rows, &n);
    QList<MapDevDBInfo> list;
    for (int i = 0; i < n; ++i)
        list << rows[i];
    store->freeBuffer(rows, n);
    return list;
}

// The notice lives on this function's stack, so the view may use its address only during the call.
// Callers check the shown map right after it returns: an alarm that nothing holds up is expected
// to be followed before dispatchMessage() comes back.
void raiseAlarm(EMapGraphicsView &view, int device, int channel, int code = LogicCode::DeviceAlarm)
{
    DEVICENOTICE n;
    n.code = code;
    n.result = 1;
    n.deviceId = QString::number(device);
    n.channel = channel;
    view.dispatchMessage(&n);
}

// What the view draws: its visible icons and hot-zone markers with their
// places, beside what the store holds for the map.
QStringList shownItems(EMapGraphicsView &view)
{
    // The text has the same form as in storedItems(), so the two lists can be compared directly.
    // Both lists are sorted, because stacking order in the scene says nothing about row order in
    // the store.
    QStringList shown;
    for (QGraphicsItem *item : view.mapScene()->items()) {
        // Items of a map shown earlier may still be in the scene, hidden for the way back or
        // waiting to be deleted. Counting them would mix two maps.
        if (!item->isVisible())
            continue;
        const QPointF at = item->scenePos();
        // arg() writes a double in its short form with six significant digits, so 40.0 becomes
        // "40" here and in storedItems(), and the expected strings can be written as "12/1003 at
        // 40,50".
        if (auto *icon = dynamic_cast<jtMoveItem *>(item))
            shown << QStringLiteral("%1/%2 at %3,%4").arg(icon->deviceId()).arg(icon->channel()).arg(at.x()).arg(at.y());
        else if (auto *zone = dynamic_cast<jtHotZoneItem *>(item))
            shown << QStringLiteral("zone %1 at %2,%3").arg(QString::fromUtf8(zone->getMapInfo().name)).arg(at.x()).arg(at.y());
    }
    shown.sort();
    return shown;
}

// The counterpart of shownItems(): channel rows and hot zones of one map as text. A hot zone is
// itself a map row whose parent is the map it lies on, so two queries are needed, and the second
// reuses n after the first array was given back.
QStringList storedItems(SqlEMapDatabase *store, int mapId)
{
    QStringList stored;
    MapDevDBInfo *rows = nullptr;
    int n = 0;
    store->queryMapDevices(mapId, &rows, &n);
    for (int i = 0; i < n; ++i)
        stored << QStringLiteral("%1/%2 at %3,%4").arg(rows[i].devid).arg(rows[i].chanid).arg(rows[i].posx).arg(rows[i].posy);
    store->freeBuffer(rows, n);
    // As a filter, this record has just its parent set, which selects the maps lying directly on
    // mapId and leaves out those nested deeper.
    MapDBInfo below;
    below.parent = mapId;
    MapDBInfo *zones = nullptr;
    store->queryMaps(below, &zones, &n);
    for (int i = 0; i < n; ++i)
        stored << QStringLiteral("zone %1 at %2,%3").arg(QString::fromUtf8(zones[i].name)).arg(zones[i].posx).arg(zones[i].posy);
    store->freeBuffer(zones, n);
    stored.sort();
    return stored;
}

// Builds the text a drag from the device tree carries: three zero-padded fields of six digits and
// one closing digit, 19 characters in all. dragText(12, 3) gives 000001 000012 000003 1 without
// the spaces. Six digits leave room for a channel such as 1003, which becomes 001003.
QByteArray dragText(int device, int channel, int kind = 1)
{
    return QStringLiteral("%1%2%3%4").arg(1, 6, 10, QLatin1Char('0')).arg(device, 6, 10, QLatin1Char('0'))
        .arg(channel, 6, 10, QLatin1Char('0')).arg(kind).toLatin1();
}

}  // namespace

// The map view over a real store: loading, drops, alarms, zoom, rotation,
// the editing flows and a device leaving the directory.
class tst_EMapView : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests, in the order declared. It calls init() and
    // cleanup() around each run, and once per row where a slot with the suffix _data fills a table
    // for the function of the same name.
    void init();
    void cleanup();

    void emptyStoreOffersOnlyAddMap();
    void addMapCopiesThePictureAndShowsTheControls();
    void channelTwiceOnOneMapAndOnTwoMaps();
    void channelNumberedPast999PlacedLikeAnyOther();
    void iconsStayOnThePicture();
    void dropsThatPlaceNothingSayWhy_data();
    void dropsThatPlaceNothingSayWhy();
    void alarms_data();
    void alarms();
    void zoomFactorsAndTheFirstStep();
    void zoomKeepsThePointUnderTheCursor();
    void rotationSavedAndCancelled();
    void rotationDialogStaysBesideTheClick_data();
    void rotationDialogStaysBesideTheClick();
    void removedDeviceLeavesEveryMap();
    void deletingAHotZoneTakesWhatLiesInside();
    void deletingTheLastMapLeavesNoMap();
    void itemsOfAMapChangeGoOnceTheEventEnds_data();
    void itemsOfAMapChangeGoOnceTheEventEnds();
    void mapShownAgainShowsItsOwnRows_data();
    void mapShownAgainShowsItsOwnRows();
    void editingTheMapPicture_data();
    void editingTheMapPicture();
    void refusedHotZoneIsReportedAndChangesNothing();
    void doubleClickPreviewAsksForLiveVideo();
    void hotZoneAtOriginMovesToDefaultPlace();
    void draggedItemIsStoredWhereItWasLeft_data();
    void draggedItemIsStoredWhereItWasLeft();
    void draggedItemLandsUnderThePointer_data();
    void draggedItemLandsUnderThePointer();
    void pageModes();
    void compassAndOverview();
    void dragsInEditMode_data();
    void dragsInEditMode();
    void pictureCopyForTheScale_data();
    void pictureCopyForTheScale();
    void pictureDrawnWholeAtEveryScale_data();
    void pictureDrawnWholeAtEveryScale();
    void parentPictureKeptWhileAHotZoneShows_data();
    void parentPictureKeptWhileAHotZoneShows();
    void hotZoneOpenedDirectlyReadsItsParentOnTheThread_data();
    void hotZoneOpenedDirectlyReadsItsParentOnTheThread();
    void hotZoneShowsAtOnceFromItsCopy_data();
    void hotZoneShowsAtOnceFromItsCopy();
    void everyLabelShowsOnAMapZoomedOut();
    void iconFollowsItsHighlightAtEveryScale_data();
    void iconFollowsItsHighlightAtEveryScale();
    void hostilePicturesNeitherBlockNorSwell_data();
    void hostilePicturesNeitherBlockNorSwell();
    void lateFullPictureStaysOnItsOwnMap();
    void damagedPictureKeepsTheOldOne_data();
    void damagedPictureKeepsTheOldOne();
    void pictureCheckLeavesTheGuiThreadFree();
    void largeMapShowsAStandInWhileRead();
    void hotZoneOfALargeMapWaitsForItsThumbnail();
    void pictureCacheKeepsWithinItsBytes();
    void iconsMadeOverTurns_data();
    void iconsMadeOverTurns();
    void mapShownAgainLooksAsDrawn_data();
    void mapShownAgainLooksAsDrawn();
    void partOfAFrameIsNeverKeptAsTheWhole();
    void editorStoppedLeavesNoCopyAndNoChange_data();
    void editorStoppedLeavesNoCopyAndNoChange();

private:
    // Owns the store and the files of the current run. Views and pages are locals of the test
    // functions, so they are destroyed before cleanup() takes the store away from under them.
    std::unique_ptr<EMapFixture> m_fx;
};

// The new fixture is constructed before reset() lets go of an old one, so cleanup() has to have
// emptied the pointer for two fixtures never to exist side by side.
void tst_EMapView::init() { m_fx.reset(new EMapFixture); }

// Drops the store, its files and the recorded messages, so that the next data row starts with an
// empty message list and no maps.
void tst_EMapView::cleanup() { m_fx.reset(); }

void tst_EMapView::emptyStoreOffersOnlyAddMap()
{
    EMapGraphicsView view;
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.isMapNull());
    QTRY_VERIFY(view.addMapButton()->isVisible());
    // With no map there is nothing to scroll, zoom or look over, so each of these controls is
    // expected to be hidden while the button for adding a map shows.
    const QList<QWidget *> controls{view.compass(), view.overview(), view.zoomSlider(), view.plusButton(),
                                    view.minusButton()};
    for (QWidget *w : controls)
        QVERIFY(!w->isVisible());
    view.resize(800, 500);
    // One pixel of slack covers integer rounding: a button 100 px wide at x 350 ends at 449, its
    // centre counts as 399, and half of 800 is 400. The position is polled because the button is
    // placed again by the resize.
    QTRY_VERIFY(qAbs(view.addMapButton()->geometry().center().x() - view.width() / 2) <= 1);
}

void tst_EMapView::addMapCopiesThePictureAndShowsTheControls()
{
    EMapGraphicsView view;
    view.resize(600, 400);
    view.show();
    const QString chosen = m_fx->picture(QStringLiteral("floor.png"), QSize(640, 480));
    // Stands in for running the dialog: it fills the entries, calls the save slot directly and
    // reports whether the editor accepted. The runner is set on the class and captures this
    // function's locals by reference, so it may be called only while this function is still
    // running.
    EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
        editor.nameEdit()->setText(QStringLiteral("Floor 1"));
        editor.pictureEdit()->setText(chosen);
        editor.onSlotClickedSave();
        return editor.result() == QDialog::Accepted;
    });
    QSignalSpy isNull(&view, &EMapGraphicsView::signalMapIsNull);
    QSignalSpy changed(&view, &EMapGraphicsView::signalEmapChanged);
    view.onSlotAddMainMap();
    // The signal's argument is the new state: false says that a map is there now. Exactly one
    // emission of each signal is expected for one added map.
    QCOMPARE(isNull.size(), 1);
    QCOMPARE(isNull[0][0].toBool(), false);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!view.isMapNull());
    QVERIFY(view.compass()->isVisible());
    const QList<MapDBInfo> maps = allMaps(m_fx->store);
    QCOMPARE(maps.size(), 1);
    const QString url = QString::fromUtf8(maps[0].url);
    // The row must point to a copy in the store's own picture folder. The two checks on existing
    // files below show that the chosen file was copied and not moved.
    QCOMPARE(QFileInfo(url).absolutePath(), QFileInfo(m_fx->store->pictureFolder()).absoluteFilePath());
    QVERIFY(url.endsWith(QStringLiteral(".png")));
    QVERIFY(QFileInfo::exists(url));
    QVERIFY(QFileInfo::exists(chosen));
    // Parent 0 marks a main map; a hot zone carries the id of the map it lies on.
    QCOMPARE(maps[0].parent, 0);
    QTRY_VERIFY(!view.addMapButton()->isVisible());
}

// The duplicate check works per map: a second drop of 12/3 on A is refused with a message, while
// the same channel goes onto B without one.
void tst_EMapView::channelTwiceOnOneMapAndOnTwoMaps()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id);
    EMapGraphicsView view;
    EMapGraphicsScene *scene = view.mapScene();
    QVERIFY(scene->dropChannel(dragText(12, 3), QPointF(40, 50)));
    jtMoveItem *icon = scene->deviceIcon(12, 3);
    QVERIFY(icon);
    // The key combines device, channel and a closing 1: 12 * 10000 + 3 * 10 + 1 = 120031.
    QCOMPARE(icon->data(MapItemKeys::Id).toInt(), 12 * 10000 + 3 * 10 + 1);
    QCOMPARE(icon->pos(), QPointF(40, 50));
    QCOMPARE(QString::fromUtf8(icon->getDeviceInfo().name), QStringLiteral("Gate-3").left(0) + icon->data(MapItemKeys::Label).toString());
    QList<MapDevDBInfo> rows = placed(m_fx->store, a.id);
    QCOMPARE(rows.size(), 1);
    // The icon has to carry the id the store gave its row, since later moves, turns and deletions
    // address the row through the icon's record.
    QCOMPARE(rows[0].id, icon->getDeviceInfo().id);
    QCOMPARE(rows[0].posx, 40.0);

    QVERIFY(!scene->dropChannel(dragText(12, 3), QPointF(90, 90)));
    QCOMPARE(m_fx->messages.value(0), QStringLiteral("Device exists already!"));
    QCOMPARE(placed(m_fx->store, a.id).size(), 1);

    view.onSlotShowMapDetail(b.id);
    QCOMPARE(view.currentMap().id, b.id);
    QVERIFY(scene->dropChannel(dragText(12, 3), QPointF(10, 10)));
    // The store now names both maps for this channel. The message count stays at the one from the
    // refused drop, so placing it on B raised no complaint.
    QCOMPARE(m_fx->store->getMapIdsOfChannel(12, 3), (QSet<int>{a.id, b.id}));
    QCOMPARE(m_fx->messages.size(), 1);
}

// Channel 1003 of device 12 has the key of device 13's channel 3, which
// sits on the same map: each is placed, stored, found, moved, highlighted,
// read again and deleted as itself.
void tst_EMapView::channelNumberedPast999PlacedLikeAnyOther()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    EMapGraphicsView view;
    EMapGraphicsScene *scene = view.mapScene();
    // This directory knows just the two channels whose keys collide. Each gets a name of its own,
    // because the store keeps a name once per map and would refuse the second channel otherwise.
    scene->setChannelDirectory([](int device, int channel, QString *name) {
        *name = QStringLiteral("Cam %1-%2").arg(device).arg(channel);
        return (device == 12 && channel == 1003) || (device == 13 && channel == 3);
    });
    QVERIFY(scene->dropChannel(dragText(13, 3), QPointF(300, 300)));
    QVERIFY(scene->dropChannel(dragText(12, 1003), QPointF(40, 50)));
    QCOMPARE(m_fx->messages, QStringList());
    jtMoveItem *icon = scene->deviceIcon(12, 1003);
    QVERIFY(icon);
    // The collision in numbers: 12 * 10000 + 1003 * 10 + 1 = 130031, and 13 * 10000 + 3 * 10 + 1 =
    // 130031 as well. The key alone therefore cannot identify an icon; device and channel have to
    // be compared.
    QCOMPARE(icon->data(MapItemKeys::Id).toInt(), 12 * 10000 + 1003 * 10 + 1);
    QCOMPARE(storedItems(m_fx->store, a.id), (QStringList{"12/1003 at 40,50", "13/3 at 300,300"}));
    QCOMPARE(m_fx->store->getMapIdsOfChannel(12, 1003), QSet<int>{a.id});

    QVERIFY(!scene->dropChannel(dragText(12, 1003), QPointF(90, 90)));
    QCOMPARE(m_fx->messages, QStringList{"Device exists already!"});

    // setPos() moves the item in the scene and setDevicePos() brings the new place into the row,
    // as the comparison with the store below shows. The true passed to setRotate() saves the
    // angle, which the second view reads back as 30.
    icon->setPos(70, 80);
    icon->setDevicePos(70, 80);
    icon->setRotate(30, true);
    raiseAlarm(view, 12, 1003);
    QVERIFY(icon->isHighLighted());
    // With equal keys, an alarm looked up by key could light the neighbour instead, so the icon of
    // 13/3 is checked to have stayed dark.
    QVERIFY(!scene->deviceIcon(13, 3)->isHighLighted());
    QCOMPARE(storedItems(m_fx->store, a.id), (QStringList{"12/1003 at 70,80", "13/3 at 300,300"}));

    // A second view on the same store has no icons in memory to fall back on, so what it shows
    // comes from the rows alone.
    EMapGraphicsView again;
    QCOMPARE(shownItems(again), (QStringList{"12/1003 at 70,80", "13/3 at 300,300"}));
    jtMoveItem *read = again.mapScene()->deviceIcon(12, 1003);
    QCOMPARE(read->getDeviceInfo().angle, 30.0);
    // Deletion acts on the selected icons. The two checks after it show that the row and the icon
    // of 13/3, which share the key, both survive.
    read->setSelected(true);
    again.onSlotDelDevice();
    QCOMPARE(storedItems(m_fx->store, a.id), QStringList{"13/3 at 300,300"});
    QCOMPARE(shownItems(again), QStringList{"13/3 at 300,300"});
}

// An icon beside the picture would vanish once the map is zoomed: stored,
// refused as "Device exists already!" when placed again, yet never drawn.
// Dropped, dragged or stored there, it lies at the picture's edge.
void tst_EMapView::iconsStayOnThePicture()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(300, 200));
    // Stored far outside the 300 x 200 picture, to the right of it and above it, so loading has to
    // correct the place in both directions.
    m_fx->place(a.id, 12, 1, 500, -40);
    EMapGraphicsView view;
    EMapGraphicsScene *scene = view.mapScene();
    QCOMPARE(view.currentMap().id, a.id);
    const QRectF picture(0, 0, 300, 200);
    // The icon's whole bounding rectangle has to lie on the picture. Checking its position alone
    // would pass an icon whose corner is inside and whose label hangs over the edge.
    const auto onPicture = [&](int channel) {
        const jtMoveItem *icon = scene->deviceIcon(12, channel);
        return icon && picture.contains(icon->mapRectToScene(icon->boundingRect()));
    };
    QVERIFY(onPicture(1));

    // A drop beside the picture is accepted and moved in, not refused: here from the left of it
    // and from below its lower edge.
    QVERIFY(scene->dropChannel(dragText(12, 3), QPointF(-80, 450)));
    QVERIFY(onPicture(3));
    jtMoveItem *icon = scene->deviceIcon(12, 3);
    MapDevDBInfo row;
    for (const MapDevDBInfo &r : placed(m_fx->store, a.id))
        if (r.chanid == 3)
            row = r;
    // The store has to receive the corrected place. If it kept the drop point, the row and the
    // icon would disagree until the next load.
    QCOMPARE(QPointF(row.posx, row.posy), icon->pos());

    // Dragged off the picture in edit mode.
    scene->setEditMode(true);
    // The events are built in scene coordinates and sent straight to the scene, so the pointer can
    // go where no viewport pixel of a small view would reach. The grip lies 5 units inside the
    // icon, so the press hits it.
    const QPointF grip = icon->mapToScene(QPointF(5, 5));
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(grip);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    QCoreApplication::sendEvent(scene, &press);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(QPointF(900, 100));
    move.setButtons(Qt::LeftButton);
    QCoreApplication::sendEvent(scene, &move);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setScenePos(QPointF(900, 100));
    release.setButton(Qt::LeftButton);
    QCoreApplication::sendEvent(scene, &release);
    QVERIFY(onPicture(3));
    // The release has to store where the icon came to rest at the edge, not the pointer's place at
    // x 900.
    for (const MapDevDBInfo &r : placed(m_fx->store, a.id))
        if (r.chanid == 3)
            QCOMPARE(QPointF(r.posx, r.posy), icon->pos());
}

void tst_EMapView::dropsThatPlaceNothingSayWhy_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // The closing digit 0 instead of 1 marks something that is no channel. Such a drop is refused
    // without a message, which the empty string stands for.
    QTest::newRow("group") << dragText(0, 0, 0) << QString();
    // The right length of 19 characters, but letters where the device number belongs. The next row
    // has digits only and is two characters short.
    QTest::newRow("not numeric") << QByteArray("000001abcdef0000031") << QStringLiteral("The dragged item is not a channel!");
    QTest::newRow("short") << QByteArray("00000100001200031") << QStringLiteral("The dragged item is not a channel!");
    QTest::newRow("unknown channel") << dragText(12, 9) << QStringLiteral("The channel is not in the device list!");
    QTest::newRow("unknown device") << dragText(77, 1) << QStringLiteral("The channel is not in the device list!");
    // Two channels the directory names alike: the store keeps one name per map.
    QTest::newRow("store refuses") << QByteArray("same-name") << QStringLiteral("The channel could not be stored on this map!");
}

void tst_EMapView::dropsThatPlaceNothingSayWhy()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    EMapGraphicsView view;
    EMapGraphicsScene *scene = view.mapScene();
    // "same-name" is no drag text but a sign for this function. It makes the directory call all
    // channels "Same", places channel 1, and turns the tested drop into channel 2, which passes
    // the directory and fails in the store.
    if (text == "same-name") {
        scene->setChannelDirectory([](int, int, QString *name) {
            *name = QStringLiteral("Same");
            return true;
        });
        QVERIFY(scene->dropChannel(dragText(12, 1), QPointF(5, 5)));
        text = dragText(12, 2);
    }
    // Counted after the preparation above: 1 for the row where the store refuses, 0 for the
    // others. The refused drop must leave it unchanged.
    const int before = placed(m_fx->store, a.id).size();
    QVERIFY(!scene->dropChannel(text, QPointF(20, 20)));
    QCOMPARE(placed(m_fx->store, a.id).size(), before);
    // A refusal by the store comes late, so the scene is checked too: an icon without a row would
    // look placed and be gone at the next load.
    QVERIFY(!scene->deviceIcon(12, 2));
    QVERIFY(!scene->deviceIcon(12, 9));
    QCOMPARE(m_fx->messages, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_EMapView::alarms_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("hold");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<bool>("highlighted");
    // The channels are laid out so that each leads somewhere else: 12/1 is on A, 12/2 on B, 13/1
    // has no row, and the row of 12/3 names map 4242, which does not exist.
    QTest::newRow("on the shown map") << 12 << 1 << int(Nothing) << "A" << true;
    QTest::newRow("on another map") << 12 << 2 << int(Nothing) << "B" << true;
    QTest::newRow("on no map") << 13 << 1 << int(Nothing) << "A" << false;
    QTest::newRow("on a deleted map") << 12 << 3 << int(Nothing) << "A" << false;
    QTest::newRow("during an open dialog") << 12 << 2 << int(Dialog) << "B" << true;
    QTest::newRow("during a held press") << 12 << 2 << int(HeldPress) << "B" << true;
    // The page is in edit mode: the view neither switches, zooms nor
    // selects, whatever map holds the channel.
    QTest::newRow("while editing, on another map") << 12 << 2 << int(Editing) << "A" << false;
    QTest::newRow("while editing, on the shown map") << 12 << 1 << int(Editing) << "A" << false;
}

void tst_EMapView::alarms()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, hold);
    QFETCH(QString, shownAfter);
    QFETCH(bool, highlighted);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(1600, 1200), 500, 500);
    m_fx->place(a.id, 12, 1, 200, 200);
    m_fx->place(b.id, 12, 2, 300, 300);
    m_fx->place(4242, 12, 3);  // a row whose map is gone
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.currentMap().id, a.id);
    // A QPointer turns null when the icon is deleted, so it can show later that a waiting alarm
    // did not destroy the icon under the open dialog or the held press.
    QPointer<jtMoveItem> onA = view.mapScene()->deviceIcon(12, 1);
    QVERIFY(onA);

    // Marks the scene's items as in use, which is also the state while an icon's rotation dialog
    // is open. The matching endUse() below lets the waiting jump go ahead.
    if (hold == Dialog)
        view.mapScene()->beginUse();
    const QPoint at = view.mapFromScene(onA->mapToScene(QPointF(8, 8)));
    // A press on an icon holds the items in view mode too (a double-click
    // may follow); in edit mode alarms are not followed at all.
    if (hold == HeldPress)
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    if (hold == Editing)
        view.setEditMode(true);
    const int zoomBefore = view.zoomSlider()->value();
    raiseAlarm(view, device, channel);
    if (hold == Editing) {
        // One round of events gives a jump that was merely put off its chance to happen, so the
        // checks after it show that the alarm was dropped.
        QCoreApplication::processEvents();
        QCOMPARE(view.zoomSlider()->value(), zoomBefore);
        QVERIFY(!onA->isSelected());
    }
    if (hold == Dialog || hold == HeldPress) {
        // The items in use stay; the jump waits.
        QCOMPARE(view.currentMap().id, a.id);
        QVERIFY(onA);
        if (hold == Dialog)
            view.mapScene()->endUse();
        else
            QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
        // The jump follows through the event loop after the hold ends, so it is polled for and not
        // expected on return from endUse() or the release.
        QTRY_COMPARE(view.currentMap().id, b.id);
    }
    QCOMPARE(QString::fromUtf8(view.currentMap().name), shownAfter);
    QVERIFY(!view.isMapNull());
    jtMoveItem *icon = view.mapScene()->deviceIcon(device, channel);
    // The icon is looked up on the map that shows now. A channel with no icon there counts as not
    // highlighted, which covers both a channel without a map and the alarm ignored while editing.
    QCOMPARE(icon != nullptr && icon->isHighLighted(), highlighted);
    if (highlighted) {
        QVERIFY(icon->isSelected());
        // An alarm followed to its icon also selects it and zooms the slider to 134, wherever the
        // slider stood before.
        QCOMPARE(view.zoomSlider()->value(), 134);
    }
    // Other codes move nothing.
    raiseAlarm(view, 12, 1, LogicCode::DeviceAlarm + 1);
    QCOMPARE(QString::fromUtf8(view.currentMap().name), shownAfter);
}

void tst_EMapView::zoomFactorsAndTheFirstStep()
{
    m_fx->addMap(QStringLiteral("A"), 0, QSize(3000, 2000));
    EMapGraphicsView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // m11() is the horizontal scale. The fitted value is the base that the factors below are
    // measured against, so the test does not depend on how large the viewport turns out.
    const double fitted = view.transform().m11();
    view.zoomSlider()->setValue(21);  // the first change starts from 0
    // One slider unit multiplies the scale by 1.01. The first change counts the full 21 units,
    // about 1.232 times the fitted scale, whereas the later step from 101 to 121 counts the
    // difference of 20, about 1.220.
    QVERIFY(qAbs(view.transform().m11() / fitted - std::pow(1.01, 21)) < 1e-6);
    view.zoomSlider()->setValue(101);
    const double at101 = view.transform().m11();
    view.zoomSlider()->setValue(121);
    QVERIFY(qAbs(view.transform().m11() / at101 - std::pow(1.01, 20)) < 1e-6);
    // Going back to 101 has to give the earlier scale again: zooming in and out leaves no drift.
    view.zoomSlider()->setValue(101);
    QVERIFY(qAbs(view.transform().m11() / at101 - 1) < 1e-6);
    // At 1 the scale is the fitted one itself, not 1.01 times it.
    view.zoomSlider()->setValue(1);
    QVERIFY(qAbs(view.transform().m11() - fitted) < 1e-6);
    // A button moves the slider by 20, so a plus and a minus from 1 lead to 21 and back to 1.
    view.plusButton()->click();
    QCOMPARE(view.zoomSlider()->value(), 21);
    view.minusButton()->click();
    QCOMPARE(view.zoomSlider()->value(), 1);
}

void tst_EMapView::zoomKeepsThePointUnderTheCursor()
{
    m_fx->addMap(QStringLiteral("A"), 0, QSize(3000, 2000));
    EMapGraphicsView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Zoomed in far enough that the 3000 x 2000 picture exceeds the small viewport. Without room
    // to scroll, the point under the cursor could not be held in place.
    view.zoomSlider()->setValue(120);
    // A wheel step keeps the scene point under the cursor.
    const QPoint cursor(90, 70);
    const QPointF before = view.mapToScene(cursor);
    // An angle delta of 120 is one notch of a common wheel, and it moves the slider by 10, from
    // 120 to 130.
    QWheelEvent wheel(QPointF(cursor), view.viewport()->mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QCOMPARE(view.zoomSlider()->value(), 130);
    // One viewport pixel in scene units. Scroll bars move in whole pixels, so the point can be
    // held only to within about that much; two pixels are allowed.
    const double pixel = 1 / view.transform().m11();
    QVERIFY2((view.mapToScene(cursor) - before).manhattanLength() <= 2 * pixel,
             qPrintable(QStringLiteral("%1,%2").arg(view.mapToScene(cursor).x()).arg(before.x())));
    // A button step keeps the centre.
    const QPoint centre = view.viewport()->rect().center();
    const QPointF middle = view.mapToScene(centre);
    view.plusButton()->click();
    QVERIFY((view.mapToScene(centre) - middle).manhattanLength() <= 2 / view.transform().m11());
}

void tst_EMapView::rotationSavedAndCancelled()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    m_fx->place(a.id, 12, 1, 50, 50, 10);
    EMapGraphicsView view;
    jtMoveItem *icon = view.mapScene()->deviceIcon(12, 1);
    QVERIFY(icon);
    // Taken at the stored angle of 10 degrees. At 45 degrees the rectangle around icon and label
    // has to be taller, which is compared below.
    const QRectF upright = icon->boundingRect();

    icon->openRotateDialog(QPoint(10, 10));
    auto *dialog = qobject_cast<RotateWidget *>(icon->rotateDialog());
    QVERIFY(dialog);
    QCOMPARE(dialog->slider()->value(), 10);
    // An open dialog holds the scene's items, so that a map change cannot delete the icon that the
    // dialog turns. Closing it has to release them, or later alarms would wait forever.
    QVERIFY(view.mapScene()->inUse());
    // The slider turns the icon at once as a preview. Cancel has to undo that in the icon's
    // record, and the row must still hold the 10 it was placed with.
    dialog->slider()->setValue(200);
    dialog->cancelButton()->click();
    QTRY_VERIFY(!icon->rotateDialog());
    QVERIFY(!view.mapScene()->inUse());
    QCOMPARE(placed(m_fx->store, a.id).value(0).angle, 10.0);
    QCOMPARE(icon->getDeviceInfo().angle, 10.0);

    icon->openRotateDialog(QPoint(10, 10));
    dialog = qobject_cast<RotateWidget *>(icon->rotateDialog());
    dialog->slider()->setValue(45);
    // The turn already shows before it is saved; the row changes with the save button.
    QVERIFY(icon->boundingRect().height() > upright.height());
    dialog->saveButton()->click();
    QTRY_VERIFY(!icon->rotateDialog());
    QCOMPARE(placed(m_fx->store, a.id).value(0).angle, 45.0);
    // Turned upright without saving. The height is then the 32 of the icon plus a margin of 2
    // above and below, 36 in all.
    icon->setRotate(0, false);
    QCOMPARE(icon->boundingRect().height(), QRectF(-2, -2, 0, 32 + 4).height());
}

void tst_EMapView::rotationDialogStaysBesideTheClick_data()
{
    QTest::addColumn<QPoint>("click");
    // The offscreen screen is 800 x 600; the dialog 130 x 55.
    QTest::newRow("room around the click") << QPoint(300, 300);
    QTest::newRow("near the right edge") << QPoint(780, 300);
    QTest::newRow("near the bottom edge") << QPoint(300, 590);
    QTest::newRow("near the bottom-right corner") << QPoint(795, 595);
}

// The rotation dialog opens wholly on the screen beside the icon's context
// click: moved in just far enough to fit, it stood under the pointer.
void tst_EMapView::rotationDialogStaysBesideTheClick()
{
    QFETCH(QPoint, click);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    m_fx->place(a.id, 12, 1, 50, 50, 10);
    EMapGraphicsView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    jtMoveItem *icon = view.mapScene()->deviceIcon(12, 1);
    QVERIFY(icon);
    icon->openRotateDialog(click);
    // Held weakly because the dialog is gone after closing, which the last check waits for.
    QPointer<QWidget> dialog = icon->rotateDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The helper returns an empty text when the dialog lies wholly on the screen and clear of the
    // click, and otherwise a text that is shown with the failure.
    const QString off = placedOffScreenOrOverPoint(dialog, click);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    qobject_cast<RotateWidget *>(dialog.data())->cancelButton()->click();
    QTRY_VERIFY(!dialog);
}

void tst_EMapView::removedDeviceLeavesEveryMap()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id);
    m_fx->place(a.id, 12, 1);
    m_fx->place(a.id, 13, 1, 300, 300);
    m_fx->place(b.id, 12, 2);
    EMapGraphicsView view;
    QVERIFY(view.mapScene()->deviceIcon(12, 1));
    // The device leaves the directory while A shows. Its icon on A has to go, and so does its row
    // on B, a map that is not loaded in the view at that moment.
    CDevManager::instance()->deleteDevice(12, false);
    // Waited for, since the view may react after deleteDevice() has returned. The icon of device
    // 13 has to stay.
    QTRY_VERIFY(!view.mapScene()->deviceIcon(12, 1));
    QVERIFY(view.mapScene()->deviceIcon(13, 1));
    const QList<MapDevDBInfo> left = placed(m_fx->store);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].devid, 13);
}

void tst_EMapView::deletingAHotZoneTakesWhatLiesInside()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(400, 300), 100, 100);
    // C lies inside B, two levels below A. Deleting B has to follow the chain down, or C would
    // stay in the store with a parent that is gone.
    const MapDBInfo c = m_fx->addMap(QStringLiteral("C"), b.id, QSize(400, 300), 50, 50);
    m_fx->place(a.id, 12, 1);
    m_fx->place(b.id, 12, 2);
    m_fx->place(c.id, 12, 3);
    EMapGraphicsView view;
    // Without a selection it says so and deletes nothing.
    view.onSlotDelHotzone();
    QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Please select a Hotzone!")});
    QList<QGraphicsItem *> zones;
    for (QGraphicsItem *item : view.mapScene()->items())
        if (dynamic_cast<jtHotZoneItem *>(item))
            zones << item;
    // One marker is expected: C's belongs on B's picture and does not show on A.
    QCOMPARE(zones.size(), 1);
    zones[0]->setSelected(true);
    QSignalSpy changed(&view, &EMapGraphicsView::signalEmapChanged);
    view.onSlotDelHotzone();
    QCOMPARE(changed.size(), 1);
    const QList<MapDBInfo> maps = allMaps(m_fx->store);
    QCOMPARE(maps.size(), 1);
    QCOMPARE(maps[0].id, a.id);
    const QList<MapDevDBInfo> rows = placed(m_fx->store);
    // Of three placed channels the one on A remains. The unfiltered query would reveal rows still
    // pointing to B or C.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].mapid, a.id);
    // The file has to be gone if it lies in the store's picture folder. A picture kept elsewhere
    // is not the store's own copy, so the check lets it stay.
    QVERIFY(!QFileInfo::exists(QString::fromUtf8(c.url)) || !QString::fromUtf8(c.url).startsWith(m_fx->store->pictureFolder()));
    for (QGraphicsItem *item : view.mapScene()->items())
        QVERIFY(!dynamic_cast<jtHotZoneItem *>(item));
}

void tst_EMapView::deletingTheLastMapLeavesNoMap()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id);
    m_fx->place(b.id, 12, 2);
    EMapGraphicsView view;
    view.onSlotShowMapDetail(b.id);
    QSignalSpy isNull(&view, &EMapGraphicsView::signalMapIsNull);
    view.onSlotDelMap();  // the hot zone: its parent shows
    QCOMPARE(view.currentMap().id, a.id);
    QVERIFY(isNull.isEmpty());
    QVERIFY(placed(m_fx->store).isEmpty());
    // The fixture's answer to the confirmation box. With No the map has to remain, with Yes it
    // goes.
    m_fx->answer = ZMessageBox::No;
    view.onSlotDelMap();
    QCOMPARE(allMaps(m_fx->store).size(), 1);
    m_fx->answer = ZMessageBox::Yes;
    view.onSlotDelMap();
    // A has no parent to fall back on, so the view ends with no map and says so with true, the
    // reverse of what adding the first map reports.
    QVERIFY(view.isMapNull());
    QCOMPARE(isNull.size(), 1);
    QCOMPARE(isNull[0][0].toBool(), true);
    QVERIFY(allMaps(m_fx->store).isEmpty());
    // The view was never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the compass itself was hidden.
    QVERIFY(!view.compass()->isVisibleTo(&view));
    // An alarm for a channel of a deleted map leaves the view alone.
    raiseAlarm(view, 12, 2);
    QVERIFY(view.isMapNull());
}

void tst_EMapView::itemsOfAMapChangeGoOnceTheEventEnds_data()
{
    QTest::addColumn<int>("icons");
    QTest::newRow("one") << 1;
    // More than one turn deletes: the last ones go too, after switches
    // that come while some still wait.
    QTest::newRow("over two turns' share") << 2 * EMapGraphicsScene::DeletedPerTurn + 1;
}

void tst_EMapView::itemsOfAMapChangeGoOnceTheEventEnds()
{
    QFETCH(int, icons);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id);
    // Sixteen channels to a device: i = 17 becomes device 13, channel 2. The last check of each
    // round uses the same arithmetic to find the last icon.
    for (int i = 0; i < icons; ++i)
        m_fx->place(a.id, 12 + i / 16, i % 16 + 1);
    m_fx->place(b.id, 99, 1);
    EMapGraphicsView view;
    for (int round = 0; round < 3; ++round) {
        // Watches the first icon through the round: it has to survive as long as A is unchanged,
        // and to be deleted once A has been built again.
        QPointer<jtMoveItem> old = view.mapScene()->deviceIcon(12, 1);
        QVERIFY(old);
        // Unchanged, A's items wait hidden for the way back.
        view.onSlotShowMapDetail(b.id);
        QTRY_COMPARE(view.mapScene()->itemsPutAside(), 0);
        QVERIFY(old && !old->isVisible());
        QVERIFY(view.mapScene()->deviceIcon(99, 1));
        view.onSlotGotoMap();
        // The very same object is expected back, which shows that an unchanged map is reused and
        // not rebuilt from its rows.
        QCOMPARE(view.mapScene()->deviceIcon(12, 1), old.data());
        // A channel placed on A meanwhile: A is built again, and its old
        // items go after the event.
        view.onSlotShowMapDetail(b.id);
        // The row goes in through the store, past the view. Using round + 1 gives a new channel
        // each time, as one channel may be placed on a map just once.
        m_fx->place(a.id, 98, round + 1);
        view.onSlotGotoMap();
        // The replaced items are set aside and not deleted inside the switch, because the event
        // that caused it may still be running in one of them. The pointer is therefore still valid
        // on the next line.
        QVERIFY(view.mapScene()->itemsPutAside() > 0);
        QVERIFY(old);
        if (round == 1) {
            // Back and forth before the deletion is through.
            QCoreApplication::processEvents();
            view.onSlotShowMapDetail(b.id);
            view.onSlotGotoMap();
        }
        QCOMPARE(view.currentMap().id, a.id);
        QTRY_COMPARE(view.mapScene()->itemsPutAside(), 0);
        QVERIFY(!old);
        QVERIFY(view.mapScene()->deviceIcon(98, round + 1));
        QVERIFY(view.mapScene()->deviceIcon(12 + (icons - 1) / 16, (icons - 1) % 16 + 1));
    }
}

namespace {

// The values ending in InStore and the departing device change B's rows while A shows, so B finds
// out on the way back. Those ending in OnMap act on B while it shows, except the alarm, which
// arrives on A and jumps to B.
enum Change {
    NoChange,
    PlacedInStore,
    MovedInStore,
    RemovedInStore,
    DeviceLeft,
    DroppedOnMap,
    MovedOnMap,
    DeletedOnMap,
    AlarmOnMap
};

}  // namespace

void tst_EMapView::mapShownAgainShowsItsOwnRows_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("nothing changed") << int(NoChange);
    QTest::newRow("a channel placed through the store") << int(PlacedInStore);
    QTest::newRow("a channel moved through the store") << int(MovedInStore);
    QTest::newRow("a channel deleted through the store") << int(RemovedInStore);
    QTest::newRow("a device left the directory") << int(DeviceLeft);
    QTest::newRow("a channel dropped on the map") << int(DroppedOnMap);
    QTest::newRow("a channel moved on the map") << int(MovedOnMap);
    QTest::newRow("a channel deleted on the map") << int(DeletedOnMap);
    QTest::newRow("an alarm jumped to the map") << int(AlarmOnMap);
}

// A map seen before and shown again, after its rows changed while it was
// away or while it showed: every switch draws exactly the shown map's rows.
void tst_EMapView::mapShownAgainShowsItsOwnRows()
{
    QFETCH(int, change);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(1600, 1200), 500, 500);
    m_fx->addMap(QStringLiteral("C"), b.id, QSize(400, 300), 900, 900);
    m_fx->place(a.id, 12, 1, 200, 200);
    m_fx->place(b.id, 12, 2, 300, 300);
    const MapDevDBInfo second = m_fx->place(b.id, 13, 1, 400, 300);
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(shownItems(view), storedItems(m_fx->store, a.id));
    view.onSlotShowMapDetail(b.id);
    QCOMPARE(shownItems(view), storedItems(m_fx->store, b.id));
    // First half: changes made on B itself while it shows. Values that belong to the second half
    // fall through to default here, and the other way round below.
    switch (change) {
    case DroppedOnMap:
        QVERIFY(view.mapScene()->dropChannel(dragText(13, 2), QPointF(600, 300)));
        break;
    case MovedOnMap: {
        jtMoveItem *icon = view.mapScene()->deviceIcon(13, 1);
        // Item and record are moved together, as at the end of a drag, so that the icon and its
        // row agree.
        icon->setPos(700, 600);
        icon->setDevicePos(700, 600);
        break;
    }
    case DeletedOnMap:
        view.mapScene()->deviceIcon(13, 1)->setSelected(true);
        view.onSlotDelDevice();
        break;
    default:
        break;
    }
    QCOMPARE(shownItems(view), storedItems(m_fx->store, b.id));
    view.onSlotGotoMap();
    QCOMPARE(shownItems(view), storedItems(m_fx->store, a.id));
    // Second half: A shows, and B's rows change without B's icons being told.
    switch (change) {
    case PlacedInStore:
        m_fx->place(b.id, 13, 2, 600, 300);
        break;
    case MovedInStore: {
        // Starts from the stored row so that the id, channel and name stay, and the update changes
        // the place alone.
        MapDevDBInfo moved = second;
        moved.posx = 700;
        moved.posy = 600;
        QVERIFY(m_fx->store->updateMapDevice(moved));
        break;
    }
    case RemovedInStore: {
        MapDevDBInfo row;
        row.id = second.id;
        row.mapid = b.id;
        QVERIFY(m_fx->store->deleteMapDevice(row));
        break;
    }
    case DeviceLeft:
        CDevManager::instance()->deleteDevice(13, false);
        // B had two rows, 12/2 and 13/1. Waiting for one left makes sure that the departure was
        // handled before B is shown again.
        QTRY_COMPARE(placed(m_fx->store, b.id).size(), 1);
        break;
    case AlarmOnMap:
        raiseAlarm(view, 13, 1);
        QCOMPARE(view.currentMap().id, b.id);
        QVERIFY(view.mapScene()->deviceIcon(13, 1)->isHighLighted());
        QCOMPARE(shownItems(view), storedItems(m_fx->store, b.id));
        view.onSlotGotoMap();
        QCOMPARE(shownItems(view), storedItems(m_fx->store, a.id));
        break;
    default:
        break;
    }
    // The first round shows B after the change, the second shows it again with nothing changed
    // since, so both a refreshed and a reused map are compared with the rows.
    for (int round = 0; round < 2; ++round) {
        view.onSlotShowMapDetail(b.id);
        QCOMPARE(view.currentMap().id, b.id);
        QCOMPARE(shownItems(view), storedItems(m_fx->store, b.id));
        // Shown again, the map starts without the alarm of its last showing.
        if (jtMoveItem *icon = view.mapScene()->deviceIcon(13, 1))
            QVERIFY(!icon->isHighLighted());
        view.onSlotGotoMap();
        QCOMPARE(shownItems(view), storedItems(m_fx->store, a.id));
        // Lets items set aside by the switches be deleted before the next round, so leftovers
        // would have a chance to do harm.
        QCoreApplication::processEvents();
    }
}

void tst_EMapView::editingTheMapPicture_data()
{
    QTest::addColumn<bool>("newPicture");
    QTest::newRow("same picture") << false;
    QTest::newRow("another picture") << true;
}

void tst_EMapView::editingTheMapPicture()
{
    QFETCH(bool, newPicture);
    EMapGraphicsView view;
    const QString first = m_fx->picture(QStringLiteral("first.png"), QSize(300, 200), Qt::red);
    EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
        editor.nameEdit()->setText(QStringLiteral("A"));
        editor.pictureEdit()->setText(first);
        editor.onSlotClickedSave();
        return editor.result() == QDialog::Accepted;
    });
    view.onSlotAddMainMap();
    // Where the copy of the first picture lies. Whether the row still names this file, and whether
    // it still exists, both depend on newPicture below.
    const QString oldCopy = QString::fromUtf8(view.currentMap().url);
    QVERIFY(QFileInfo::exists(oldCopy));
    const QString second = m_fx->picture(QStringLiteral("second.png"), QSize(500, 200), Qt::blue);
    EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
        editor.nameEdit()->setText(QStringLiteral("A renamed"));
        if (newPicture)
            editor.pictureEdit()->setText(second);
        editor.onSlotClickedSave();
        return editor.result() == QDialog::Accepted;
    });
    QSignalSpy changed(&view, &EMapGraphicsView::signalEmapChanged);
    view.onSlotModMap();
    QCOMPARE(changed.size(), 1);
    const QList<MapDBInfo> maps = allMaps(m_fx->store);
    QCOMPARE(maps.size(), 1);
    QCOMPARE(QByteArray(maps[0].name), QByteArray("A renamed"));
    const QString url = QString::fromUtf8(maps[0].url);
    // Renaming alone has to keep the copy and its path. A new picture gets a copy under another
    // path, and the old copy is removed so that the folder does not collect unused files.
    QCOMPARE(url == oldCopy, !newPicture);
    QCOMPARE(QFileInfo::exists(oldCopy), !newPicture);
    QVERIFY(QFileInfo::exists(url));
    // The scene takes its size from the picture: 500 wide after the change, 300 if the picture
    // stayed.
    QCOMPARE(view.mapScene()->sceneRect().width(), newPicture ? 500.0 : 300.0);
}

void tst_EMapView::refusedHotZoneIsReportedAndChangesNothing()
{
    m_fx->addMap(QStringLiteral("A"), 0);
    EMapGraphicsView view;
    // The editor's own name check passed, yet the store refuses the row.
    EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
        // The name A is already taken by the map in the store. Handing over the record directly
        // and returning true skips the editor's save slot, so that the refusal comes from the
        // store.
        MapDBInfo taken;
        Utf8Text::copy(taken.name, QStringLiteral("A"));
        Utf8Text::copy(taken.url, m_fx->picture(QStringLiteral("z.png"), QSize(10, 10)));
        editor.setMapInfo(taken);
        return true;
    });
    QSignalSpy changed(&view, &EMapGraphicsView::signalEmapChanged);
    view.onSlotAddHotzone();
    QVERIFY(changed.isEmpty());
    QCOMPARE(m_fx->messages, QStringList{QStringLiteral("The hot zone could not be stored!")});
    QCOMPARE(allMaps(m_fx->store).size(), 1);
}

void tst_EMapView::doubleClickPreviewAsksForLiveVideo()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    m_fx->place(a.id, 12, 3);
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    jtMoveItem *icon = view.mapScene()->deviceIcon(12, 3);
    icon->setHighLightFlag(true);
    // A point 8 units inside the icon, translated to the viewport, so that the double-click lands
    // on the icon at whatever scale the map was fitted.
    const QPoint at = view.mapFromScene(icon->mapToScene(QPointF(8, 8)));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    // The preview names its channel as a point, the device as x and the channel as y. It is waited
    // for because it may open after the mouse event has been handled.
    QTRY_COMPARE(view.lastPreview(), QPoint(12, 3));
    // Opening the live picture counts as having seen the alarm, so the highlight goes out.
    QVERIFY(!icon->isHighLighted());
    QCOMPARE(view.videoDialog()->displayType(), int(VideoDisplayWidget::LivePage));
    QVERIFY(view.videoDialog()->isVisible());
    view.videoDialog()->hide();
}

void tst_EMapView::hotZoneAtOriginMovesToDefaultPlace()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    // Added without a place of its own, so that its marker would sit in the corner of A's picture.
    const MapDBInfo b = m_fx->addMap(QStringLiteral("Floor 2"), a.id);
    EMapGraphicsView view;
    jtHotZoneItem *zone = nullptr;
    for (QGraphicsItem *item : view.mapScene()->items())
        if (auto *z = dynamic_cast<jtHotZoneItem *>(item))
            zone = z;
    QVERIFY(zone);
    // The marker is put at 300,200, and the query by id below shows that the new place was written
    // to the row as well, not just drawn.
    QCOMPARE(zone->pos(), QPointF(300, 200));
    QCOMPARE(zone->boundingRect().height(), 32.0);
    MapDBInfo byId;
    byId.id = b.id;
    MapDBInfo *rows = nullptr;
    int n = 0;
    m_fx->store->queryMaps(byId, &rows, &n);
    QCOMPARE(n, 1);
    QCOMPARE(rows[0].posx, 300.0);
    QCOMPARE(rows[0].posy, 200.0);
    m_fx->store->freeBuffer(rows, n);
}

// An icon or hot zone dragged in edit mode keeps its new place in the store;
// the target point is off the diagonal, so a swapped x and y shows.
void tst_EMapView::draggedItemIsStoredWhereItWasLeft_data()
{
    QTest::addColumn<bool>("hotZone");
    QTest::newRow("channel icon") << false;
    QTest::newRow("hot zone") << true;
}

void tst_EMapView::draggedItemIsStoredWhereItWasLeft()
{
    QFETCH(bool, hotZone);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0);
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(400, 300), 400, 300);
    m_fx->place(a.id, 12, 1, 100, 100);
    EMapGraphicsView view;
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    EMapGraphicsScene *scene = view.mapScene();
    scene->setEditMode(true);
    QGraphicsItem *item = scene->deviceIcon(12, 1);
    if (hotZone) {
        for (QGraphicsItem *i : scene->items())
            if (dynamic_cast<jtHotZoneItem *>(i))
                item = i;
    }
    QVERIFY(item);
    // A grip 4 units inside the item. The check after it makes sure that the item is topmost at
    // that point; otherwise the drag would move something else.
    const QPointF from = item->pos() + QPointF(4, 4);
    QCOMPARE(scene->itemAt(from, QTransform()), item);
    // With x 310 and y 75 the coordinates lie 235 apart, so after the small grip offset they still
    // differ by more than 100, and a swap cannot go unnoticed.
    const QPointF target(310, 75);
    QWidget *port = view.viewport();
    // Follows the Qt convention for mouse events: a move names no button of its own but has the
    // left one held, and a release names the left button with none held any more.
    const auto mouse = [port](QEvent::Type type, const QPoint &at) {
        QMouseEvent e(type, at, port->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    mouse(QEvent::MouseButtonPress, view.mapFromScene(from));
    mouse(QEvent::MouseMove, view.mapFromScene((from + target) / 2));
    mouse(QEvent::MouseMove, view.mapFromScene(target));
    mouse(QEvent::MouseButtonRelease, view.mapFromScene(target));
    const QPointF at = item->pos();
    // Without this check an item that never moved would pass, since its row also agrees with its
    // place.
    QVERIFY2(QLineF(at, from).length() > 100, "the item was not dragged");
    QVERIFY(qAbs(at.x() - at.y()) > 100);

    if (hotZone) {
        const QList<MapDBInfo> maps = allMaps(m_fx->store);
        // Searched by id, because the list also holds A, the map that the marker lies on.
        const auto it = std::find_if(maps.begin(), maps.end(), [&](const MapDBInfo &m) { return m.id == b.id; });
        QVERIFY(it != maps.end());
        QCOMPARE(it->posx, at.x());
        QCOMPARE(it->posy, at.y());
    } else {
        const QList<MapDevDBInfo> rows = placed(m_fx->store, a.id);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].posx, at.x());
        QCOMPARE(rows[0].posy, at.y());
    }
}

// Dragged in edit mode, an icon or a hot zone lands where it is let go: the
// scene point under the release less where it was gripped, whatever the
// zoom, the length of the drag and the number of its steps.
void tst_EMapView::draggedItemLandsUnderThePointer_data()
{
    // The travel is given in viewport pixels, so one value covers a very different scene distance
    // at each zoom. QPoint(-36, 48) is exactly 60 px long, as 36² + 48² = 60².
    QTest::addColumn<bool>("hotZone");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<int>("steps");
    QTest::addColumn<Qt::KeyboardModifiers>("pressKeys");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("icon, fitted, 60 px in 5 steps") << false << int(MapZoom::Minimum) << QPoint(60, 0) << 5 << none;
    QTest::newRow("icon, fitted, 620 px in 10 steps") << false << int(MapZoom::Minimum) << QPoint(620, 45) << 10 << none;
    QTest::newRow("icon, zoom 100, 60 px in 1 step") << false << 100 << QPoint(-36, 48) << 1 << none;
    QTest::newRow("icon, zoom 134, 620 px in 10 steps") << false << 134 << QPoint(620, 45) << 10 << none;
    QTest::newRow("icon, zoom 200, 60 px in 5 steps") << false << int(MapZoom::Maximum) << QPoint(60, 0) << 5 << none;
    QTest::newRow("hot zone, fitted, 60 px in 5 steps") << true << int(MapZoom::Minimum) << QPoint(60, 0) << 5 << none;
    QTest::newRow("hot zone, zoom 200, 620 px in 10 steps") << true << int(MapZoom::Maximum) << QPoint(620, 45) << 10
                                                              << none;
    // Pressed with Ctrl, a marker no longer moves itself: it is carried with
    // its top-left corner on the pointer.
    QTest::newRow("hot zone after a Ctrl press, zoom 134") << true << 134 << QPoint(60, 30) << 5
                                                           << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void tst_EMapView::draggedItemLandsUnderThePointer()
{
    QFETCH(bool, hotZone);
    QFETCH(int, zoom);
    QFETCH(QPoint, travel);
    QFETCH(int, steps);
    QFETCH(Qt::KeyboardModifiers, pressKeys);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1100));
    const MapDBInfo b = hotZone ? m_fx->addMap(QStringLiteral("B"), a.id, QSize(400, 300), 900, 900) : MapDBInfo();
    if (!hotZone)
        m_fx->place(a.id, 12, 1, 900, 900);
    EMapGraphicsView view;
    view.resize(900, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // As the page's edit mode sets it.
    view.setPanEnabled(false);
    view.setEditMode(true);
    view.zoomSlider()->setValue(zoom);
    EMapGraphicsScene *scene = view.mapScene();
    QGraphicsItem *item = scene->deviceIcon(12, 1);
    if (hotZone)
        item = scene->hotZones().value(0);
    QVERIFY(item);
    // The item is brought under the pointer's start, in the viewport.
    item->setPos(view.mapToScene(QPoint(100, 120)));
    // A whole pixel is needed for the event, so this start is rounded and no longer exactly 6,5
    // inside the item. The grip below is worked out again from the rounded pixel.
    const QPoint start = view.mapFromScene(item->mapToScene(QPointF(6, 5)));
    QCOMPARE(scene->itemAt(view.mapToScene(start), QTransform()), item);
    const QPoint end = start + travel;
    QVERIFY(view.viewport()->rect().contains(end));
    // Without a key the item keeps its distance to the pointer. After a press with Ctrl the
    // distance is zero and the corner itself is expected on the pointer.
    const QPointF grip = pressKeys == Qt::NoModifier ? view.mapToScene(start) - item->pos() : QPointF();
    const QPointF expected = view.mapToScene(end) - grip;
    // The landing place has to leave the whole item on the picture, or it would be moved in at the
    // edge and the expected place would be wrong.
    QVERIFY(QRectF(0, 0, 1600, 1100).contains(item->mapRectToScene(item->boundingRect()).translated(expected - item->pos())));

    QWidget *port = view.viewport();
    const auto send = [port](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMouseEvent e(type, at, port->mapToGlobal(at), button, buttons, keys);
        QApplication::sendEvent(port, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, pressKeys);
    // Multiplied before it is divided, so the last step lands exactly on the end point. For a
    // travel of (620, 45) in ten steps the first goes to (62, 5), as 4.5 is rounded up.
    for (int step = 1; step <= steps; ++step)
        send(QEvent::MouseMove, start + travel * step / steps, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);

    const double pixel = 1 / view.transform().m11();
    // A hundredth of a pixel allows for floating-point error and nothing else. If each step
    // rounded to a pixel, ten steps would add up to far more.
    QVERIFY2(QLineF(item->pos(), expected).length() < pixel / 100,
             qPrintable(QStringLiteral("at %1,%2, let go at %3,%4")
                            .arg(item->pos().x()).arg(item->pos().y()).arg(expected.x()).arg(expected.y())));
    QPointF stored;
    if (hotZone) {
        for (const MapDBInfo &m : allMaps(m_fx->store))
            if (m.id == b.id)
                stored = QPointF(m.posx, m.posy);
    } else {
        const QList<MapDevDBInfo> rows = placed(m_fx->store, a.id);
        QCOMPARE(rows.size(), 1);
        stored = QPointF(rows[0].posx, rows[0].posy);
    }
    QCOMPARE(stored, item->pos());
}

void tst_EMapView::pageModes()
{
    EMapMainWidget page;
    page.resize(1024, 670);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Without a map there is nothing to edit, so the page offers no modes until the first map is
    // added.
    QVERIFY(!page.viewModeButton()->isVisible());
    QVERIFY(!page.editModeButton()->isVisible());
    const QString chosen = m_fx->picture(QStringLiteral("floor.png"), QSize(640, 480));
    EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
        editor.nameEdit()->setText(QStringLiteral("Floor"));
        editor.pictureEdit()->setText(chosen);
        editor.onSlotClickedSave();
        return editor.result() == QDialog::Accepted;
    });
    page.view()->onSlotAddMainMap();
    QVERIFY(page.viewModeButton()->isVisible());
    QVERIFY(page.editModeButton()->isVisible());
    // Adding a map starts in view mode: the two mode buttons appear, while the edit buttons wait
    // for the switch below.
    for (QPushButton *b : page.editButtons())
        QVERIFY(!b->isVisible());
    page.editModeButton()->click();
    for (QPushButton *b : page.editButtons())
        QVERIFY(b->isVisible());
    QVERIFY(page.view()->mapScene()->isEditMode());
    page.editButtons()[2]->click();  // "Delete map"
    // Deleting the only map has to leave edit mode too. The scene is checked as well as the
    // buttons, since a scene left in edit mode would go on ignoring alarms.
    QVERIFY(!page.viewModeButton()->isVisible());
    for (QPushButton *b : page.editButtons())
        QVERIFY(!b->isVisible());
    QVERIFY(!page.view()->mapScene()->isEditMode());
    page.resize(1400, 700);
    // The tree's panel keeps its 200 px when the page grows to 1400, so the added width goes
    // elsewhere. The layout is polled because it may settle after the resize.
    QTRY_COMPARE(page.tree()->parentWidget()->width(), 200);
}

void tst_EMapView::compassAndOverview()
{
    m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 900));
    EMapGraphicsView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The picture keeps its proportions: 96 wide makes 96 * 900 / 1600 = 54 high, and a top of 23
    // leaves the same space below it in a height of 100.
    QCOMPARE(view.overview()->thumbnailRect(), QRect(2, 23, 96, 54));
    // The zoom column stands clear below the compass, one part under the other.
    const QList<QWidget *> column{view.compass(), view.plusButton(), view.zoomSlider(), view.minusButton()};
    // Each part has to start below the last pixel row of the one before. The class name in the
    // message tells which part overlaps.
    for (int i = 1; i < column.size(); ++i)
        QVERIFY2(column[i]->y() > column[i - 1]->geometry().bottom(), column[i]->metaObject()->className());
    // Zoomed in so that the horizontal scroll bar has room to move when the compass is pressed.
    view.zoomSlider()->setValue(150);
    const int before = view.horizontalScrollBar()->value();
    QSignalSpy direction(view.compass(), &Compass::signalDirection);
    // This press sends one direction and scrolls by 10 to the right. The second, at 46,46, hits a
    // part of the compass that gives no direction, so the count stays at one.
    QTest::mousePress(view.compass(), Qt::LeftButton, {}, QPoint(80, 40));
    QCOMPARE(direction.size(), 1);
    QCOMPARE(view.horizontalScrollBar()->value(), before + 10);
    QTest::mousePress(view.compass(), Qt::LeftButton, {}, QPoint(46, 46));
    QCOMPARE(direction.size(), 1);
    // The frame covers the part shown: a fraction of the thumbnail.
    const QRectF frame = view.overview()->frame();
    QVERIFY(frame.width() < 96 && frame.width() > 0);
    QSignalSpy point(view.overview(), &OverView::signalPoint);
    const QPoint inside = frame.center().toPoint();
    QTest::mousePress(view.overview(), Qt::LeftButton, {}, inside);
    QTest::mouseRelease(view.overview(), Qt::LeftButton, {}, inside);
    QVERIFY(point.isEmpty());  // a click, not a drag
}

// A drag in edit mode moves the icon it starts on, and nothing when it
// starts on the bare map picture, even after a press whose release never
// reached the map (a context menu took it).
void tst_EMapView::dragsInEditMode_data()
{
    QTest::addColumn<bool>("startOnIcon");
    QTest::addColumn<bool>("pressLostBefore");
    QTest::addColumn<bool>("moves");
    QTest::newRow("on the icon") << true << false << true;
    QTest::newRow("on the bare map") << false << false << false;
    QTest::newRow("on the bare map after a lost release") << false << true << false;
}

void tst_EMapView::dragsInEditMode()
{
    QFETCH(bool, startOnIcon);
    QFETCH(bool, pressLostBefore);
    QFETCH(bool, moves);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(800, 600));
    m_fx->place(a.id, 12, 1, 200, 200);
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setEditMode(true);
    jtMoveItem *icon = view.mapScene()->deviceIcon(12, 1);
    QVERIFY(icon);
    const QPoint onIcon = view.mapFromScene(icon->mapToScene(QPointF(8, 8)));
    // Well away from the icon at 200,200. It is checked to be inside the viewport, because an
    // event outside it would test nothing.
    const QPoint bare = view.mapFromScene(QPointF(600, 450));
    QVERIFY(view.viewport()->rect().contains(bare));
    const auto send = [&](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, view.viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &e);
    };
    if (pressLostBefore) {
        // A click selects the icon; then a right press whose release went
        // to the icon's menu.
        send(QEvent::MouseButtonPress, onIcon, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, onIcon, Qt::LeftButton, Qt::NoButton);
        // No release follows, which leaves the scene believing that a button is down on a selected
        // icon. The left press on the bare map below must not take that icon along.
        send(QEvent::MouseButtonPress, onIcon, Qt::RightButton, Qt::RightButton);
    }
    const QPointF before = icon->pos();
    const QPoint start = startOnIcon ? onIcon : bare;
    const QPoint travel(-60, -40);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, start + travel * step / 4, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + travel, Qt::LeftButton, Qt::NoButton);

    // Compares two truth values: the icon has moved exactly when the row says that it should.
    QCOMPARE(icon->pos() != before, moves);
    const QList<MapDevDBInfo> rows = placed(m_fx->store, a.id);
    QCOMPARE(rows.size(), 1);
    // Holds in all rows: after a real drag the store has the new place, and without one it still
    // has the old.
    QCOMPARE(QPointF(rows[0].posx, rows[0].posy), icon->pos());
}

void tst_EMapView::pictureCopyForTheScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("index");
    // The expected index is the largest i for which 1 / 2^i is not below the scale, limited to
    // levels - 1. At 0.45 the half-size copy still has enough pixels while the quarter does not,
    // hence 1; at 0.001 the limit gives 4.
    QTest::newRow("zoomed in") << 2.0 << 5 << 0;
    QTest::newRow("one to one") << 1.0 << 5 << 0;
    QTest::newRow("just above a half") << 0.6 << 5 << 0;
    QTest::newRow("a half") << 0.5 << 5 << 1;
    QTest::newRow("just below a half") << 0.45 << 5 << 1;
    QTest::newRow("a quarter") << 0.25 << 5 << 2;
    QTest::newRow("far out: the smallest copy") << 0.001 << 5 << 4;
    QTest::newRow("only the full picture") << 0.1 << 1 << 0;
    // A scale of zero has no matching power of two, and the full picture at index 0 is the
    // expected answer.
    QTest::newRow("no scale") << 0.0 << 5 << 0;
}

void tst_EMapView::pictureCopyForTheScale()
{
    QFETCH(double, scale);
    QFETCH(int, levels);
    QFETCH(int, index);
    QCOMPARE(MapPicture::levelIndex(scale, levels), index);
}

void tst_EMapView::pictureDrawnWholeAtEveryScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("full") << 1.0;
    QTest::newRow("a copy") << 0.3;
    QTest::newRow("the smallest copy") << 0.05;
}

void tst_EMapView::pictureDrawnWholeAtEveryScale()
{
    QFETCH(double, scale);
    // Left half red, right half blue.
    QImage source(2048, 1024, QImage::Format_RGB32);
    source.fill(Qt::red);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when MapPicture takes it.
    QPainter(&source).fillRect(1024, 0, 1024, 1024, Qt::blue);
    const MapPicture picture(source);
    QCOMPARE(picture.size(), QSize(2048, 1024));
    QVERIFY(picture.levelCount() > 2);
    QGraphicsScene scene;
    // The scene takes ownership of the item and deletes it when it goes out of scope.
    scene.addItem(new MapPictureItem(picture));
    // The output shrinks with the scale, which makes the item choose a smaller copy: 0.3 gives 614
    // x 307 and 0.05 gives 102 x 51.
    const QSize shown = (QSizeF(2048, 1024) * scale).toSize();
    QImage out(shown, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(shown)), QRectF(0, 0, 2048, 1024));
    painter.end();
    const int y = shown.height() / 2;
    QCOMPARE(out.pixelColor(2, y), QColor(Qt::red));
    // Three pixels either side of the middle leave room for colours blended while shrinking.
    // Together with the points near the outer edges, this shows that a copy is stretched over the
    // whole area and not shifted.
    QCOMPARE(out.pixelColor(shown.width() / 2 - 3, y), QColor(Qt::red));
    QCOMPARE(out.pixelColor(shown.width() / 2 + 3, y), QColor(Qt::blue));
    QCOMPARE(out.pixelColor(shown.width() - 2, shown.height() - 2), QColor(Qt::blue));
}

void tst_EMapView::parentPictureKeptWhileAHotZoneShows_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("file unchanged: not read again") << false;
    QTest::newRow("file changed: read again") << true;
}

void tst_EMapView::parentPictureKeptWhileAHotZoneShows()
{
    QFETCH(bool, changed);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(400, 300), 500, 500);
    m_fx->place(b.id, 12, 2, 100, 100);
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.mapScene()->sceneRect().width(), 1600.0);
    const QString url = QString::fromUtf8(a.url);
    QFile file(url);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The kept picture is expected to be matched to its file by size and modification time, so the
    // time is noted here to be put back or moved on deliberately.
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    if (changed) {
        file.close();
        QImage other(800, 600, QImage::Format_RGB32);
        other.fill(Qt::green);
        QVERIFY(other.save(url, "PNG"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Ten seconds later than before, so the change can be seen even where the file system
        // stores times coarsely or the save falls into the same tick.
        QVERIFY(file.setFileTime(modified.addSecs(10), QFileDevice::FileModificationTime));
    } else {
        // Same size and time, but no longer a picture: a read would fail.
        const QByteArray junk(int(file.size()), 'x');
        file.write(junk);
        // The bytes have to reach the file before its time is set back, or a later write would
        // give it a new time again.
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    file.close();
    // An alarm on the hot zone shows it with the parent's thumbnail.
    raiseAlarm(view, 12, 2);
    QCOMPARE(view.currentMap().id, b.id);
    QVERIFY(view.mapScene()->deviceIcon(12, 2)->isHighLighted());
    QVERIFY(view.thumbnail()->isVisible());
    QVERIFY(!view.thumbnail()->pixmap(Qt::ReturnByValue).isNull());
    view.onSlotGotoMap();
    QCOMPARE(view.currentMap().id, a.id);
    // A width of 1600 can come only from the picture kept in memory, since the file now holds
    // junk. A width of 800 shows that the changed file was read.
    QCOMPARE(view.mapScene()->sceneRect().width(), changed ? 800.0 : 1600.0);
}

// The state of the parent's picture when the hot zone opens: readable, replaced by text that no
// image reader accepts, or overtaken by a switch to another map.
enum ParentPicture { ParentReadable, ParentUnreadable, LeftBeforeRead };

void tst_EMapView::hotZoneOpenedDirectlyReadsItsParentOnTheThread_data()
{
    QTest::addColumn<int>("parent");
    QTest::newRow("the parent's picture replaces the stand-in") << int(ParentReadable);
    QTest::newRow("a parent picture that cannot be read: an empty thumbnail") << int(ParentUnreadable);
    QTest::newRow("the hot zone left before the read ends") << int(LeftBeforeRead);
}

// A hot zone opened by an alarm while another map shows: its parent's
// picture is not kept, so the thumbnail shows a stand-in and the parent's
// picture is read on the read-ahead thread at the thumbnail's size.
void tst_EMapView::hotZoneOpenedDirectlyReadsItsParentOnTheThread()
{
    QFETCH(int, parent);
    // Added first, so the view opens on C. A has then never been shown, and no picture of it is
    // there to be reused for the thumbnail.
    const MapDBInfo c = m_fx->addMap(QStringLiteral("C"), 0, QSize(400, 300));
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(400, 300), 500, 500);
    m_fx->place(b.id, 12, 2, 100, 100);
    if (parent == ParentUnreadable) {
        QFile file(QString::fromUtf8(a.url));
        // Opening with WriteOnly empties the file, and the few words written next are all it
        // holds. The file is closed at the end of this block, before the view exists.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture any more");
    }
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.currentMap().id, c.id);
    raiseAlarm(view, 12, 2);
    QCOMPARE(view.currentMap().id, b.id);
    QVERIFY(view.thumbnail()->isVisible());
    const QImage standIn = view.thumbnail()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(standIn.size(), view.thumbnail()->size());
    QCOMPARE(standIn.pixel(100, 75), ShownPicture::placeholder(QSize(4, 4)).toImage().pixel(1, 1));
    if (parent == LeftBeforeRead)
        view.onSlotShowMapDetail(c.id);
    // Two steps are needed: waitForDone() lets the thread finish, and processEvents() delivers the
    // result on the GUI thread. Between the two the picture is read but not yet shown, a gap that
    // the later cases use on purpose.
    view.readAhead()->waitForDone();
    QCoreApplication::processEvents();
    const QPixmap shown = view.thumbnail()->pixmap(Qt::ReturnByValue);
    switch (parent) {
    case ParentReadable:
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.toImage().pixel(100, 75), QColor(Qt::gray).rgb());
        break;
    case ParentUnreadable:
        QVERIFY(shown.isNull());
        QVERIFY(view.thumbnail()->isVisible());
        break;
    case LeftBeforeRead:
        QCOMPARE(view.currentMap().id, c.id);
        QVERIFY(!view.thumbnail()->isVisible());
        // The late result must not be put into a thumbnail that is hidden by now, where it would
        // come up with the wrong parent the next time.
        QVERIFY(shown.isNull());
        break;
    }
}

void tst_EMapView::hotZoneShowsAtOnceFromItsCopy_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("the picture replaces its copy once read") << true;
    QTest::newRow("a picture no longer readable: the copy stays") << false;
}

void tst_EMapView::hotZoneShowsAtOnceFromItsCopy()
{
    QFETCH(bool, readable);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(1200, 900), 500, 500);
    m_fx->place(b.id, 12, 2, 100, 100);
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // While A shows, small copies of the hot zones on it are read ahead. They have to be complete
    // before the file is spoiled below.
    view.readAhead()->waitForDone();
    if (!readable) {
        // Same size and time: only a read of the file now would notice.
        QFile file(QString::fromUtf8(b.url));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
        QVERIFY(file.write(QByteArray(int(file.size()), 'x')) > 0);
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    raiseAlarm(view, 12, 2);
    QCOMPARE(view.currentMap().id, b.id);
    QVERIFY(view.mapScene()->deviceIcon(12, 2)->isHighLighted());
    // The copy read ahead covers the hot zone's whole picture at once.
    QVERIFY(view.pictureItem());
    QVERIFY(view.pictureItem()->picture().isStandIn());
    // The copy has fewer pixels than the picture, yet scene and item take the full 1200 x 900, so
    // icons sit where they belong and nothing jumps once the whole picture arrives.
    QCOMPARE(view.mapScene()->sceneRect().size(), QSizeF(1200, 900));
    QCOMPARE(view.pictureItem()->boundingRect().size(), QSizeF(1200, 900));
    view.readAhead()->waitForDone();
    QCoreApplication::processEvents();
    // The whole picture replaces the copy if it could be read; a failed read leaves the copy
    // showing at full size.
    QCOMPARE(view.pictureItem()->picture().isStandIn(), !readable);
    QCOMPARE(view.pictureItem()->boundingRect().size(), QSizeF(1200, 900));
}

// Labels drawn zoomed out are made a few per frame: those left wait for the
// next frames, which come without being asked for, and none is left out.
void tst_EMapView::everyLabelShowsOnAMapZoomedOut()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    // Sixteen to a row: the last one, i = 399, is device 124, channel 16 at 1480,1114, still
    // inside the 1600 x 1200 picture, so no icon is moved at an edge and covers another's label.
    for (int i = 0; i < 400; ++i)
        m_fx->place(a.id, 100 + i / 16, i % 16 + 1, 10 + (i % 16) * 98, 10 + (i / 16) * 46);
    EMapGraphicsView view;
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Labels are put off to later frames only when zoomed out, so the case would prove nothing at
    // a scale of 1 or more.
    QVERIFY(view.transform().m11() < 1);
    // The share of labels with letters drawn, the letters right of the camera.
    const auto labelled = [&view] {
        const QImage shown = view.viewport()->grab().toImage();
        int drawn = 0;
        int all = 0;
        for (QGraphicsItem *item : view.mapScene()->items()) {
            auto *icon = dynamic_cast<jtMoveItem *>(item);
            if (!icon)
                continue;
            ++all;
            // Cuts 40 units off the left, which removes the camera. Its dark pixels would
            // otherwise pass for letters.
            const QRectF label = icon->sceneBoundingRect().adjusted(40, 0, 0, 0);
            const QRect at = view.mapFromScene(label).boundingRect() & shown.rect();
            bool dark = false;
            for (int y = at.top(); y <= at.bottom() && !dark; ++y)
                for (int x = at.left(); x <= at.right() && !dark; ++x)
                    dark = qGray(shown.pixel(x, y)) < 100;
            drawn += dark ? 1 : 0;
        }
        // The count must not be zero, or an empty scene would pass as fully labelled.
        return all > 0 && drawn == all;
    };
    // The frames follow by themselves: a look now and then (which paints
    // too) would hide labels left out until something else repaints, so the
    // wait asks only whether every label was made, however busy the machine.
    const auto made = [&view] {
        for (QGraphicsItem *item : view.mapScene()->items()) {
            auto *icon = dynamic_cast<jtMoveItem *>(item);
            if (icon && !icon->labelMade())
                return false;
        }
        return true;
    };
    // Icons first, then labels: a label counts as missing only for an icon that exists, so made()
    // could be true too early while icons are still waiting.
    QTRY_COMPARE_WITH_TIMEOUT(view.mapScene()->iconsWaiting(), 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(made(), 60000);
    QVERIFY(labelled());
}

void tst_EMapView::iconFollowsItsHighlightAtEveryScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("zoomed out") << 0.5;
    QTest::newRow("zoomed in") << 2.0;
}

void tst_EMapView::iconFollowsItsHighlightAtEveryScale()
{
    QFETCH(double, scale);
    QGraphicsScene scene;
    auto *icon = new jtMoveItem(QStringLiteral("Gate camera"));
    MapDevDBInfo dev = m_fx->place(m_fx->addMap(QStringLiteral("A"), 0).id, 12, 1);
    Utf8Text::copy(dev.name, QStringLiteral("Gate camera"));
    icon->setDeviceInfo(dev);
    icon->updateBoundingRect();
    scene.addItem(icon);
    // Measured once after the name has set the icon's extent, so each rendering covers the same
    // area and the pixel counts can be compared.
    const QRectF area = icon->sceneBoundingRect();
    const auto rendered = [&] {
        QImage out((area.size() * scale).toSize(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(out.size())), area);
        painter.end();
        int red = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const QColor c = out.pixelColor(x, y);
                // Counts pixels that are clearly red: more than 180 of red with less than 120 of
                // green and of blue. Grey or blended edges do not qualify.
                red += c.red() > 180 && c.green() < 120 && c.blue() < 120 ? 1 : 0;
            }
        return red;
    };
    // Zoomed out, a label is made within the time the frames of the last
    // 100 ms share for labels (the whole process's, measured by the clock):
    // once a label made on a busy machine or an earlier case's frames spent
    // it, the label is put off to a later frame, which the scene asks for.
    // Frames follow here as they do in a view, until the label is made.
    const auto redPixels = [&] {
        int red = 0;
        const bool labelled = QTest::qWaitFor([&] {
            red = rendered();
            // Drawn at full size or larger, the first rendering counts. Zoomed out, rendering
            // repeats until the label is made, and red keeps the count of the last one.
            return scale >= 1 || icon->labelMade();
        }, 60000);
        return labelled ? red : -1;
    };
    const int plain = redPixels();
    icon->setHighLightFlag(true);
    // The highlight has to add red, and switching it off has to give back the exact earlier count,
    // so no copy drawn in the other state is reused.
    QVERIFY(redPixels() > plain);
    icon->setHighLightFlag(false);
    QCOMPARE(redPixels(), plain);
    // A label drawn once serves later icons of that name in their own colour.
    icon->setHighLightFlag(true);
    const int highlighted = redPixels();
    // The destructor takes the item out of the scene, so the new icon of the same name is the only
    // one drawn.
    delete icon;
    icon = new jtMoveItem(QStringLiteral("Gate camera"));
    icon->setDeviceInfo(dev);
    icon->updateBoundingRect();
    scene.addItem(icon);
    QCOMPARE(redPixels(), plain);
    icon->setHighLightFlag(true);
    QCOMPARE(redPixels(), highlighted);
}

void tst_EMapView::hostilePicturesNeitherBlockNorSwell_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("refusal");
    // The refusal travels as an int and is turned back into the enum, so that the message expected
    // from the editor is looked up by its reason and not written out here.
    QTest::newRow("FIFO") << "fifo" << int(PictureFile::Refusal::NotAFile);
    QTest::newRow("2 KB claiming 65,000 x 65,000") << "huge" << int(PictureFile::Refusal::PictureTooLarge);
}

// A hot zone's picture replaced by a FIFO would stop the read-ahead thread
// and the view's destruction for good; a picture claiming gigabytes would be
// decoded whole. Neither may reach the editor either.
void tst_EMapView::hostilePicturesNeitherBlockNorSwell()
{
    QFETCH(QString, kind);
    QFETCH(int, refusal);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(1200, 900), 500, 500);
    m_fx->place(b.id, 12, 2, 100, 100);
    const QString hostile = QString::fromUtf8(b.url);
    // Swapped before the view exists, so reading ahead already meets the hostile file.
    QVERIFY(QFile::remove(hostile));
    if (kind == QLatin1String("fifo"))
        QVERIFY(HostilePictures::makeFifo(hostile));
    else
        QVERIFY(HostilePictures::writeFile(hostile, HostilePictures::claimingJpeg(65000, 65000)));
    {
        // The view lives in a block of its own: its destructor runs inside the test, where a
        // thread still stuck in a read would show as a hang.
        EMapGraphicsView view;
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The whole picture is asked for as well, so the thread meets the file by both ways: the
        // copy read ahead and the full read.
        view.readAhead()->readFull(hostile);
        view.readAhead()->waitForDone();
        raiseAlarm(view, 12, 2);
        QCOMPARE(view.currentMap().id, b.id);
        // The alarm still switches to B, which then shows without a picture.
        QVERIFY(!view.pictureItem());
        QCoreApplication::processEvents();

        EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
            editor.nameEdit()->setText(QStringLiteral("C"));
            editor.pictureEdit()->setText(hostile);
            editor.onSlotClickedSave();
            return editor.result() == QDialog::Accepted;
        });
        view.onSlotAddHotzone();
        // The full list is compared, so it also shows that the failed reads before raised no
        // message of their own.
        QCOMPARE(m_fx->messages, QStringList{PictureFile::message(PictureFile::Refusal(refusal))});
    }
    // Just A and B: the hot zone with the refused picture was not stored.
    QCOMPARE(allMaps(m_fx->store).size(), 2);
}

// Two hot zones of one size shown from their copies one after the other:
// the first one's picture, read whole after the operator moved on, belongs
// to the first one only.
void tst_EMapView::lateFullPictureStaysOnItsOwnMap()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(1200, 900), 300, 300);
    const MapDBInfo c = m_fx->addMap(QStringLiteral("C"), a.id, QSize(1200, 900), 900, 300);
    // Equal in size and different in colour: the size cannot tell a late picture from the right
    // one, but its centre pixel can.
    QImage red(1200, 900, QImage::Format_RGB32), blue(1200, 900, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    QVERIFY(red.save(QString::fromUtf8(b.url)) && blue.save(QString::fromUtf8(c.url)));
    m_fx->place(b.id, 12, 1, 100, 100);
    m_fx->place(c.id, 12, 2, 100, 100);
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.readAhead()->waitForDone();
    raiseAlarm(view, 12, 1);
    QCOMPARE(view.currentMap().id, b.id);
    QVERIFY(view.pictureItem() && view.pictureItem()->picture().isStandIn());
    // Back to A and on to C before B's whole picture is delivered.
    view.readAhead()->waitForDone();
    view.onSlotResetMap();
    QCOMPARE(view.currentMap().id, a.id);
    view.readAhead()->waitForDone();
    raiseAlarm(view, 12, 2);
    QCOMPARE(view.currentMap().id, c.id);
    QVERIFY(view.pictureItem());
    view.readAhead()->waitForDone();
    // The first round delivers both finished pictures; the second handles whatever that delivery
    // may have queued in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QImage shown = view.pictureItem()->picture().full().toImage();
    QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::blue));
}

void tst_EMapView::damagedPictureKeepsTheOldOne_data()
{
    QTest::addColumn<bool>("hotZone");
    QTest::addColumn<bool>("pastTheEditor");
    QTest::newRow("map") << false << false;
    QTest::newRow("hot zone") << true << false;
    // A copy that no longer loads once made (the file changed after the
    // check) is refused by the view itself.
    QTest::newRow("map, a copy that fails to load") << false << true;
}

// A PNG with a sound header and damaged data, chosen while editing a map or
// a hot zone: refused, and the old picture's copy and row stay.
void tst_EMapView::damagedPictureKeepsTheOldOne()
{
    QFETCH(bool, hotZone);
    QFETCH(bool, pastTheEditor);
    const QString damaged = m_fx->path() + QStringLiteral("/damaged.png");
    QVERIFY(HostilePictures::writeFile(damaged, HostilePictures::damagedPng(QSize(500, 200))));
    // The header passes the quick check, so the damage comes to light only when the whole picture
    // is decoded.
    QVERIFY(PictureFile::probe(damaged, PictureFile::maps()).isValid());
    EMapGraphicsView view;
    QString name = QStringLiteral("A");
    QString chosen = m_fx->picture(QStringLiteral("first.png"), QSize(300, 200), Qt::red);
    // Reads name and chosen by reference, so the same runner serves adding the map, adding the hot
    // zone and the later edit, after each change of the two variables.
    EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
        editor.nameEdit()->setText(name);
        editor.pictureEdit()->setText(chosen);
        editor.onSlotClickedSave();
        return editor.result() == QDialog::Accepted;
    });
    view.onSlotAddMainMap();
    name = QStringLiteral("B");
    chosen = m_fx->picture(QStringLiteral("zone.png"), QSize(200, 100), Qt::blue);
    view.onSlotAddHotzone();
    QCOMPARE(m_fx->messages, QStringList());
    const QList<MapDBInfo> before = allMaps(m_fx->store);
    QCOMPARE(before.size(), 2);
    // The map was added first and the hot zone second, and the list comes back in that order.
    const MapDBInfo edited = before.at(hotZone ? 1 : 0);
    const QString oldCopy = QString::fromUtf8(edited.url);
    QVERIFY(oldCopy.startsWith(m_fx->store->pictureFolder()));

    name = QString::fromUtf8(edited.name);
    chosen = damaged;
    QString badCopy;
    if (pastTheEditor) {
        // Puts the damaged file where the editor would have made its copy and hands the record
        // over as accepted, so the view's own loading is the first to find out.
        badCopy = m_fx->store->pictureFolder() + QStringLiteral("/changed.png");
        QVERIFY(QFile::copy(damaged, badCopy));
        EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
            MapDBInfo map = edited;
            Utf8Text::copy(map.url, badCopy);
            editor.setMapInfo(map);
            return true;
        });
    }
    if (hotZone) {
        for (jtHotZoneItem *zone : view.mapScene()->hotZones())
            zone->setSelected(true);
        view.onSlotModHotzone();
    } else {
        view.onSlotModMap();
    }
    QCOMPARE(m_fx->messages, QStringList{pastTheEditor ? QStringLiteral("Image load fail!")
                                                       : QStringLiteral("Pictures are not supported,please choose another!")});
    // The row still names the old copy. For the copy that reached the folder, the view has to
    // remove the bad file and not the good one.
    QCOMPARE(allMaps(m_fx->store).at(hotZone ? 1 : 0).url, edited.url);
    QVERIFY(QFileInfo::exists(oldCopy));
    if (pastTheEditor)
        QVERIFY(!QFileInfo::exists(badCopy));
    // No copy of the refused picture is left behind.
    QCOMPARE(QDir(m_fx->store->pictureFolder()).entryList(QDir::Files).size(), 2);
    // Shown again, the map still has its picture.
    if (hotZone)
        view.onSlotShowMapDetail(edited.id);
    else
        view.onSlotResetMap();
    QCOMPARE(view.currentMap().id, edited.id);
    QVERIFY(view.pictureItem());
    QCOMPARE(view.pictureItem()->picture().size(), hotZone ? QSize(200, 100) : QSize(300, 200));
}

// The chosen picture is decoded on a thread: what was waiting on the GUI
// thread runs meanwhile, and the entries cannot change under the check.
void tst_EMapView::pictureCheckLeavesTheGuiThreadFree()
{
    const QString chosen = m_fx->picture(QStringLiteral("floor.png"), QSize(640, 480));
    EMapEditWidget editor;
    editor.nameEdit()->setText(QStringLiteral("Floor"));
    editor.pictureEdit()->setText(chosen);
    bool saving = false;
    bool servedWhileSaving = false;
    bool saveOffered = true;
    // Queued ahead of the save, this call can run only when an event loop turns. Seeing saving as
    // true shows that the loop turned while onSlotClickedSave() was still at work.
    QMetaObject::invokeMethod(
        &editor,
        [&] {
            servedWhileSaving = saving;
            // With Save disabled during the check, a second press cannot start another check over
            // the first. It has to be enabled again afterwards.
            saveOffered = editor.saveButton()->isEnabled();
        },
        Qt::QueuedConnection);
    saving = true;
    editor.onSlotClickedSave();
    saving = false;
    QVERIFY(servedWhileSaving);
    QVERIFY(!saveOffered);
    QVERIFY(editor.saveButton()->isEnabled());
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    // The picture decoded for the check stays with the editor, so its pixels are at hand without
    // another read.
    QCOMPARE(editor.checkedPicture().value(0).size(), QSize(640, 480));
    QVERIFY(m_fx->messages.isEmpty());
}

// A map picture large enough to take long is read on a thread: the map
// shows at once with a plain stand-in of the picture's size.
void tst_EMapView::largeMapShowsAStandInWhileRead()
{
    // Width times height comes to MapPicture::ReadAside pixels, rounded down to a whole row, the
    // size at which the picture is expected to be read on the thread.
    const QSize large(2048, MapPicture::ReadAside / 2048);
    m_fx->addMap(QStringLiteral("A"), 0, large);
    EMapGraphicsView view;
    QVERIFY(view.pictureItem());
    // Checked straight after construction, with no event processed, so the whole picture cannot
    // have been put in yet.
    QVERIFY(view.pictureItem()->picture().isStandIn());
    QCOMPARE(view.mapScene()->sceneRect().size(), QSizeF(large));
    view.readAhead()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!view.pictureItem()->picture().isStandIn());
    QCOMPARE(view.pictureItem()->picture().full().size(), large);
}

// A hot zone shown before its large map's picture is read reads nothing on
// the GUI thread: the map's thumbnail follows once the thread has read it.
void tst_EMapView::hotZoneOfALargeMapWaitsForItsThumbnail()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(2048, MapPicture::ReadAside / 2048));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(800, 600), 300, 300);
    EMapGraphicsView view;
    // Switches to the hot zone before any event is processed, so even if A's picture has been read
    // by now, it was not delivered.
    view.onSlotShowMapDetail(b.id);
    QCOMPARE(view.currentMap().id, b.id);
    // Tested relative to the view, which is never shown here. The label shows from the start,
    // though its picture arrives later.
    QVERIFY(view.thumbnail()->isVisibleTo(&view));
    view.readAhead()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(view.thumbnail()->pixmap(Qt::ReturnByValue).size(), view.thumbnail()->size());
}

// The latest picture is kept whatever its size; the older ones go while the
// bytes kept pass the bound.
void tst_EMapView::pictureCacheKeepsWithinItsBytes()
{
    const auto picture = [](int side) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::gray);
        return MapPicture(image);
    };
    const qint64 small = picture(100).bytes();
    // Room for exactly three pictures of 100 x 100. The fourth, d, goes over the bound, and the
    // oldest, a, has to make way.
    MapPictureCache cache(3 * small);
    for (const char *name : {"a", "b", "c"})
        cache.put(QString::fromLatin1(name), picture(100));
    QVERIFY(cache.holds(QStringLiteral("a")) && cache.holds(QStringLiteral("c")));
    cache.put(QStringLiteral("d"), picture(100));
    QVERIFY(!cache.holds(QStringLiteral("a")));
    QVERIFY(cache.holds(QStringLiteral("b")) && cache.holds(QStringLiteral("d")));
    // Twice the side means four times the pixels, more than the whole bound. All older pictures
    // go, but this one stays, since the map that shows needs it.
    cache.put(QStringLiteral("large"), picture(200));
    QVERIFY(cache.holds(QStringLiteral("large")));
    QVERIFY(!cache.holds(QStringLiteral("b")) && !cache.holds(QStringLiteral("c")) && !cache.holds(QStringLiteral("d")));
    // The oversized picture is no longer the latest, and with e it exceeds the bound, so it is
    // dropped and the small one stays.
    cache.put(QStringLiteral("e"), picture(100));
    QVERIFY(cache.holds(QStringLiteral("e")) && !cache.holds(QStringLiteral("large")));
}

namespace {

// What happens while icons of the shown map are still waiting to be made. AlarmFromAway first
// switches to the hot zone and then runs the same steps as AlarmHere.
enum WhileWaiting { JustWait, AlarmHere, AlarmFromAway, DeviceLeaves, DroppedAgain, AwayAndBack };

}  // namespace

void tst_EMapView::iconsMadeOverTurns_data()
{
    QTest::addColumn<int>("meanwhile");
    QTest::newRow("nothing") << int(JustWait);
    QTest::newRow("an alarm of a channel not yet made") << int(AlarmHere);
    QTest::newRow("that alarm while a hot zone shows") << int(AlarmFromAway);
    QTest::newRow("a device leaves") << int(DeviceLeaves);
    QTest::newRow("a waiting channel dropped again") << int(DroppedAgain);
    QTest::newRow("a hot zone shown and left") << int(AwayAndBack);
}

// A map's icons made a few a turn from rows read a few at a time: whatever
// happens before the last one is made, the map ends up with exactly its rows,
// and an alarm or a drop of a channel whose icon waits (its row read or not)
// is answered as if it were there.
void tst_EMapView::iconsMadeOverTurns()
{
    QFETCH(int, meanwhile);
    // Both limits belong to the class and are set before the view loads. With 15 channels on A, 3
    // icons a turn take five turns and 4 rows a read take four reads, so there is time to act in
    // between.
    EMapGraphicsScene::setIconsPerTurn(3);
    EMapGraphicsScene::setRowsPerRead(4);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(800, 600), 700, 500);
    m_fx->place(b.id, 12, 1, 100, 100);
    for (int i = 0; i < 12; ++i)
        m_fx->place(a.id, 100 + i, 1, 100 + i * 100, 100);
    m_fx->place(a.id, 13, 1, 400, 400);
    m_fx->place(a.id, 13, 2, 500, 400);
    m_fx->place(a.id, 12, 4, 702, 502);  // made last, under B's marker
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    EMapGraphicsScene *scene = view.mapScene();
    // Makes sure that the window did not already finish the icons while it was being exposed, as
    // the case would then test nothing.
    QVERIFY(scene->iconsWaiting() > 0);

    switch (meanwhile) {
    case AlarmFromAway:
        view.onSlotShowMapDetail(b.id);
        QCOMPARE(view.currentMap().id, b.id);
        // Falls through on purpose: from B, the alarm has to lead back to A and find the channel
        // there, although its icon was not made before A was left.
        Q_FALLTHROUGH();
    case AlarmHere: {
        raiseAlarm(view, 12, 4);
        QCOMPARE(view.currentMap().id, a.id);
        // No event is processed after the alarm, so the icon has to have been made out of turn
        // during the call.
        const jtMoveItem *icon = scene->deviceIcon(12, 4);
        QVERIFY(icon && icon->isHighLighted() && icon->isVisible());
        QCOMPARE(view.zoomSlider()->value(), 134);
        break;
    }
    case DeviceLeaves:
        CDevManager::instance()->deleteDevice(13, false);
        QTRY_VERIFY(m_fx->store->getMapIdsOfChannel(13, 1).isEmpty());
        break;
    case DroppedAgain:
        scene->setEditMode(true);
        // The channel has a row but perhaps no icon yet. Searching the icons alone would let it be
        // placed a second time.
        QVERIFY(!scene->dropChannel(dragText(12, 4), QPointF(900, 900)));
        QCOMPARE(m_fx->messages, QStringList{QStringLiteral("Device exists already!")});
        break;
    case AwayAndBack:
        view.onSlotShowMapDetail(b.id);
        QCoreApplication::processEvents();
        // A's unfinished icons must not go on appearing while B shows.
        QCOMPARE(shownItems(view), storedItems(m_fx->store, b.id));
        view.onSlotGotoMap();
        break;
    default:
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(scene->iconsWaiting(), 0, 30000);
    QCOMPARE(view.currentMap().id, a.id);
    QCOMPARE(shownItems(view), storedItems(m_fx->store, a.id));
    // The marker of a hot zone stays above an icon made after it.
    const QList<QGraphicsItem *> atMarker = scene->items(QPointF(710, 510));
    QVERIFY(!atMarker.isEmpty());
    QVERIFY(dynamic_cast<jtHotZoneItem *>(atMarker.first()));
}

namespace {

// Values ending in Before happen while the map still shows, so its last frame already includes
// them. Those ending in Away happen behind another map, and the kept frame no longer fits.
enum LookChange {
    SameLook,
    ZoomedBefore,
    HighlightedBefore,
    IconMovedAway,
    IconTurnedAway,
    IconGoneAway,
    TopIconGoneAway,
    ZoneRenamedAway,
    ResizedAway
};

// Frames follow until every icon of the shown map is made and has its label.
bool settled(EMapGraphicsView &view)
{
    const auto waiting = [&view] {
        if (view.mapScene()->iconsWaiting() > 0)
            return true;
        for (QGraphicsItem *item : view.mapScene()->items()) {
            auto *icon = dynamic_cast<jtMoveItem *>(item);
            if (icon && icon->isVisible() && !icon->labelMade())
                return true;
        }
        return false;
    };
    QElapsedTimer t;
    t.start();
    // Each grab paints a frame, which makes some labels, and the short wait lets the event loop
    // make more icons. After 60 seconds the loop gives up, and the final look at waiting() reports
    // false.
    while (waiting() && t.elapsed() < 60000) {
        view.viewport()->grab();
        QTest::qWait(1);
    }
    return !waiting();
}

}  // namespace

void tst_EMapView::mapShownAgainLooksAsDrawn_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("nothing changed") << int(SameLook);
    QTest::newRow("zoomed in and out before the switch") << int(ZoomedBefore);
    QTest::newRow("an icon highlighted before the switch") << int(HighlightedBefore);
    QTest::newRow("an icon moved while another map showed") << int(IconMovedAway);
    QTest::newRow("an icon turned while another map showed") << int(IconTurnedAway);
    QTest::newRow("an icon gone while another map showed") << int(IconGoneAway);
    // Its look is the kept one less the end: told apart by the item count
    // and by the look's length.
    QTest::newRow("the icon on top gone while another map showed") << int(TopIconGoneAway);
    QTest::newRow("a hot zone renamed while another map showed") << int(ZoneRenamedAway);
    QTest::newRow("the view resized while another map showed") << int(ResizedAway);
}

// A map of many icons shown again paints its last frame when nothing that
// shows has changed: what the switch back shows is exactly what drawing
// each item shows, whatever changed while the map was away.
void tst_EMapView::mapShownAgainLooksAsDrawn()
{
    QFETCH(int, change);
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    const MapDBInfo b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(800, 600), 700, 500);
    MapDBInfo c = m_fx->addMap(QStringLiteral("C"), a.id, QSize(800, 600), 300, 900);
    // Just as many icons as it takes for frames to be kept. They are spread 25 to a row with
    // varied angles: i = 26 is device 101, channel 11 at 82,78, turned by 962 % 360 = 242 degrees.
    for (int i = 0; i < KeptMapFrames::FromItems; ++i)
        m_fx->place(a.id, 100 + i / 16, i % 16 + 1, 20 + (i % 25) * 62, 20 + (i / 25) * 58, (i * 37) % 360);
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(settled(view));
    if (change == HighlightedBefore) {
        view.setHighLightDevice(100, 1);
        QVERIFY(settled(view));
    }
    if (change == ZoomedBefore) {
        view.zoomSlider()->setValue(60);
        // Paints a frame at the other zoom, so the last one before going back to 1 is of a
        // different scale and cannot serve as the map's kept frame.
        view.viewport()->grab();
        view.zoomSlider()->setValue(1);
    }
    // Drawn whole and fitted: the frame the way back may paint.
    const QImage left = view.viewport()->grab().toImage();
    QPointer<jtMoveItem> icon = view.mapScene()->deviceIcon(100, 1);
    QVERIFY(icon);
    // The icon drawn last, at the top of the stack.
    QPointer<jtMoveItem> top;
    for (QGraphicsItem *item : view.mapScene()->items(Qt::DescendingOrder)) {
        // toGraphicsObject() gives null for the picture and other plain items, and the cast then
        // gives null too, so the search goes on down the stack until it meets an icon.
        if ((top = dynamic_cast<jtMoveItem *>(item->toGraphicsObject())))
            break;
    }
    QVERIFY(top && top != icon);
    view.onSlotShowMapDetail(b.id);
    QCOMPARE(view.currentMap().id, b.id);
    switch (change) {
    case IconMovedAway:
        // Moved in the scene alone, with the row untouched. The map is then not rebuilt on the way
        // back, and the changed look is all that can rule out the kept frame.
        icon->setPos(icon->pos() + QPointF(300, 200));
        break;
    case IconTurnedAway:
        icon->setRotate(90, false);
        break;
    case IconGoneAway:
        delete icon;
        break;
    case TopIconGoneAway:
        delete top;
        break;
    case ZoneRenamedAway:
        Utf8Text::copy(c.name, QStringLiteral("Cellar and yard"));
        QVERIFY(m_fx->store->updateMap(c));
        break;
    case ResizedAway:
        view.resize(560, 420);
        break;
    default:
        break;
    }
    // The counter of painted kept frames tells afterwards whether the way back used one; equal
    // images alone could not show that.
    const int keptBefore = view.keptFramesPainted();
    view.onSlotGotoMap();
    QCOMPARE(view.currentMap().id, a.id);
    QVERIFY(settled(view));
    const QImage back = view.viewport()->grab().toImage();
    // With keeping switched off for the class, this grab draws each item and gives the reference
    // image. It is switched on again before the checks, so a failure does not leave it off for the
    // next row.
    EMapGraphicsView::setFramesKept(false);
    const QImage drawn = view.viewport()->grab().toImage();
    EMapGraphicsView::setFramesKept(true);
    QVERIFY(back == drawn);
    if (change == SameLook || change == ZoomedBefore) {
        // The kept frame was painted, and it is the map as it was.
        QVERIFY(view.keptFramesPainted() > keptBefore);
        QVERIFY(back == left);
    } else {
        // The change has to be visible. If the image were the same as before, painting an outdated
        // frame would go unnoticed.
        QVERIFY(back != left);
    }
}

// A paint of a part of the view (a button hidden over the map) draws only
// the icons under it: its frame is never kept as the map's, or the labels
// of the icons it left out would never be drawn.
void tst_EMapView::partOfAFrameIsNeverKeptAsTheWhole()
{
    const MapDBInfo a = m_fx->addMap(QStringLiteral("A"), 0, QSize(1600, 1200));
    for (int i = 0; i < KeptMapFrames::FromItems; ++i)
        m_fx->place(a.id, 100 + i / 16, i % 16 + 1, 20 + (i % 25) * 62, 20 + (i / 25) * 58, 0);
    EMapGraphicsView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(settled(view));
    // Every label made anew, then a corner painted alone.
    view.setHighLightDevice(100, 1);
    // repaint() paints this 20 x 20 corner at once, before any other paint, so it is the first
    // frame with the new highlight.
    view.viewport()->repaint(QRect(0, 0, 20, 20));
    const int keptBefore = view.keptFramesPainted();
    view.viewport()->grab();
    // The full grab must draw the items and not take up a kept frame. An unchanged count shows
    // that the corner was not taken for the whole map.
    QCOMPARE(view.keptFramesPainted(), keptBefore);
    QVERIFY(settled(view));
}

namespace {

// The four ways into the editor, each with its own slot and its own clean-up when things stop
// halfway.
enum EditorRoad { AddMapRoad, AddHotZoneRoad, EditMapRoad, EditHotZoneRoad };
enum EditorStop { CancelDuringTheCheck, StoreRefuses };

// One line per map with its id, name, picture path, parent and place, so that a change to any of
// these fields shows in the comparison before and after.
QStringList mapRows(SqlEMapDatabase *store)
{
    QStringList rows;
    for (const MapDBInfo &m : allMaps(store))
        rows << QStringLiteral("%1 %2 %3 %4 %5,%6").arg(m.id).arg(QString::fromUtf8(m.name), QString::fromUtf8(m.url))
                    .arg(m.parent).arg(m.posx).arg(m.posy);
    return rows;
}

}  // namespace

void tst_EMapView::editorStoppedLeavesNoCopyAndNoChange_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("message");
    const QString map = QStringLiteral("The map could not be stored!");
    const QString zone = QStringLiteral("The hot zone could not be stored!");
    QTest::newRow("add map, cancel") << int(AddMapRoad) << int(CancelDuringTheCheck) << QString();
    QTest::newRow("add hot zone, cancel") << int(AddHotZoneRoad) << int(CancelDuringTheCheck) << QString();
    QTest::newRow("edit map, cancel") << int(EditMapRoad) << int(CancelDuringTheCheck) << QString();
    QTest::newRow("edit hot zone, cancel") << int(EditHotZoneRoad) << int(CancelDuringTheCheck) << QString();
    QTest::newRow("add map, store refuses") << int(AddMapRoad) << int(StoreRefuses) << map;
    QTest::newRow("add hot zone, store refuses") << int(AddHotZoneRoad) << int(StoreRefuses) << zone;
    QTest::newRow("edit map, store refuses") << int(EditMapRoad) << int(StoreRefuses) << map;
    QTest::newRow("edit hot zone, store refuses") << int(EditHotZoneRoad) << int(StoreRefuses) << zone;
}

// Cancel pressed while the chosen picture is checked, or a store that
// refuses the row once the picture was copied: the map folder keeps no copy
// of it, no map is added or changed, and the view shows what the store holds.
void tst_EMapView::editorStoppedLeavesNoCopyAndNoChange()
{
    QFETCH(int, road);
    QFETCH(int, stop);
    QFETCH(QString, message);
    MapDBInfo a;
    MapDBInfo b;
    // Adding a main map starts from an empty store, and the view has to be without a map again at
    // the end. The other ways need A showing with B's marker on it.
    if (road != AddMapRoad) {
        a = m_fx->addMap(QStringLiteral("A"), 0);
        b = m_fx->addMap(QStringLiteral("B"), a.id, QSize(400, 300), 300, 200);
    }
    EMapGraphicsView view;
    const QString chosen = m_fx->picture(QStringLiteral("chosen.png"), QSize(640, 480), Qt::blue);
    EMapGraphicsView::setEditorRunner([&](EMapEditWidget &editor) {
        editor.nameEdit()->setText(QStringLiteral("C"));
        editor.pictureEdit()->setText(chosen);
        // Set up before exec() starts the dialog's loop, so it runs as soon as the dialog is live.
        // This goes through the real dialog and its buttons and not through a direct call of the
        // save slot.
        QTimer::singleShot(0, &editor, [&editor, stop] {
            // Queued before Save, the press is served while the picture is
            // checked on its thread.
            if (stop == CancelDuringTheCheck)
                QMetaObject::invokeMethod(editor.cancelButton(), &QPushButton::click, Qt::QueuedConnection);
            editor.saveButton()->click();
        });
        return editor.exec() == QDialog::Accepted;
    });
    if (stop == StoreRefuses) {
        QSqlQuery raw(QSqlDatabase::database(QStringLiteral("db_emap.db")));
        // Triggers in the store's own database abort each insert and update of a map row, so the
        // failure comes after the picture was checked and copied. They are created after A and B,
        // which could not have been stored otherwise.
        for (const char *change : {"insert", "update"})
            QVERIFY(raw.exec(QStringLiteral("create trigger refuse_%1 before %1 on table_emap "
                                            "begin select raise(abort, 'full'); end").arg(QLatin1String(change))));
    }
    const QDir folder(m_fx->store->pictureFolder());
    // Files and rows are noted after all preparation, so any difference found later comes from the
    // stopped edit.
    const QStringList copiesBefore = folder.entryList(QDir::Files);
    const QStringList rowsBefore = mapRows(m_fx->store);
    const MapDBInfo shownBefore = view.currentMap();
    QSignalSpy changed(&view, &EMapGraphicsView::signalEmapChanged);
    switch (road) {
    case AddMapRoad: view.onSlotAddMainMap(); break;
    case AddHotZoneRoad: view.onSlotAddHotzone(); break;
    case EditMapRoad: view.onSlotModMap(); break;
    case EditHotZoneRoad:
        QCOMPARE(view.mapScene()->hotZones().size(), 1);
        view.mapScene()->hotZones().first()->setSelected(true);
        view.onSlotModHotzone();
        break;
    }

    QCOMPARE(m_fx->messages, message.isEmpty() ? QStringList() : QStringList{message});
    // entryList() sorts by name, so equal lists mean the same files: no new copy left behind and
    // no old one removed.
    QCOMPARE(folder.entryList(QDir::Files), copiesBefore);
    QCOMPARE(mapRows(m_fx->store), rowsBefore);
    QVERIFY(changed.isEmpty());
    QCOMPARE(view.isMapNull(), road == AddMapRoad);
    // Name and picture path of the shown record are compared as well, because a view that took
    // over the refused values would disagree with the store until the next load.
    QCOMPARE(QByteArray(view.currentMap().name), QByteArray(shownBefore.name));
    QCOMPARE(QByteArray(view.currentMap().url), QByteArray(shownBefore.url));
    // A marker left holding the refused record would write it with its next move.
    for (jtHotZoneItem *zone : view.mapScene()->hotZones()) {
        QCOMPARE(QByteArray(zone->getMapInfo().name), QByteArray(b.name));
        QCOMPARE(QByteArray(zone->getMapInfo().url), QByteArray(b.url));
    }
}

// Creates the application object and runs the class. The class with Q_OBJECT is declared in this
// source file and not in a header, so the output of moc has to be included at its end.
QTEST_MAIN(tst_EMapView)
#include "tst_EMapView.moc"
