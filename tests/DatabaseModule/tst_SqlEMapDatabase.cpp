/*
 * Checks the map store against a real store and real picture files, each test in a temporary
 * directory of its own. The tests write maps and placed channels through the singleton, read them
 * back through buffers that the store allocates and the caller frees, and compare rows, files and
 * revision numbers. A large part concerns deletion: a picture may go only when no remaining map
 * shows it and its resolved path lies inside the picture folder, whatever spelling or link leads
 * there. init() must move the working directory before it asks for the instance, and cleanup()
 * must release the store before the directory goes. Query pointers have to be null on entry, so
 * the tests reset them between calls.
 */
#include "SqlEMapDatabase.h"
#include "Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Builds a map record that is not stored yet; its id is filled in by addMap(). The two positions
// are binary fractions, one of them negative, so a double column returns them without rounding and
// a lost sign would show.
MapDBInfo makeMap(const char *name, int parent, const QString &url)
{
    MapDBInfo m;
    Utf8Text::copy(m.name, QByteArray(name));
    Utf8Text::copy(m.url, url);
    m.parent = parent;
    m.posx = 12.5;
    m.posy = -3.25;
    // Both kinds of quote and a semicolon would end a string or a statement if the text were
    // pasted into SQL, so reading this value back intact shows that it is carried as data.
    Utf8Text::copy(m.mark, QByteArray("it's \"the\"; map"));
    return m;
}

// Builds a placed channel without an id, which addMapDevice() sets later. The position and angle
// are fixed so that tests can tell an untouched row (100.5, 200.75, 45) from one they have
// changed.
MapDevDBInfo makeDev(const char *name, int devid, int chanid, int mapid)
{
    MapDevDBInfo d;
    Utf8Text::copy(d.name, QByteArray(name));
    d.devid = devid;
    d.chanid = chanid;
    d.mapid = mapid;
    d.posx = 100.5;
    d.posy = 200.75;
    d.angle = 45;
    Utf8Text::copy(d.mark, QByteArray("m"));
    return d;
}

// The three bytes are no real picture; the tests ask only whether the file exists. A failing
// QVERIFY here returns from this helper alone: the test is marked as failed, but its body runs on.
void makeFile(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("png");
}

}  // namespace

// The fixture is rebuilt around each test function and each of its data rows, so row ids, files
// and the picture folder setting do not carry over between them.
class tst_SqlEMapDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mapRoundTripAndFilters();
    void placedChannelsRoundTripAndFilters();
    void slicesReadAMapsChannelsOnceInOrder();
    void zeroFiltersDeleteNothing();
    void deleteMapPictureRules();
    // Qt Test pairs a slot with the one of the same name ending in "_data" and runs it once for
    // each row added there, so the two names must be changed together.
    void pictureKeptUnderAnotherSpellingOrALinkedFolder_data();
    void pictureKeptUnderAnotherSpellingOrALinkedFolder();
    void nothingDeletedThroughAFolderLinkingOut();
    void siblingsNamedLikeTheFolderAreOutside();
    void updateMapDeviceTouchesOneRow();
    void updateMapPictureKeepsSharedCopies_data();
    void updateMapPictureKeepsSharedCopies();
    void deleteMapTreeTakesEverythingBelow();
    void revisionFollowsTheRowsAMapShows_data();
    void revisionFollowsTheRowsAMapShows();

private:
    // Owns the directory on disk: resetting the pointer deletes the directory with all that the
    // test put in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Borrowed from the singleton. After SqlEMapDatabase::release() it must not be used until
    // instance() has been asked again.
    SqlEMapDatabase *m_db = nullptr;
    QString m_pictures;
};

void tst_SqlEMapDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // Done before instance() so that relative paths, such as the url "mapimg/./pic.png" in one of
    // the rows below, resolve inside this test's directory and not wherever the program was
    // started.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_db = SqlEMapDatabase::instance();
    m_pictures = m_dir->path() + QStringLiteral("/mapimg");
    QVERIFY(QDir().mkpath(m_pictures));
    // The folder is set anew for each test because some tests point the store at a link or at
    // another folder.
    m_db->setPictureFolder(m_pictures);
}

void tst_SqlEMapDatabase::cleanup()
{
    // The order matters: the store lets go first, then the process leaves the directory, and only
    // then is it deleted. Some platforms refuse to remove a directory that is in use or is the
    // current one.
    SqlEMapDatabase::release();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

// Follows two maps through add, query by several filters, and update. Filter fields left at their
// defaults match anything, so each query below sets just the one field it is about.
void tst_SqlEMapDatabase::mapRoundTripAndFilters()
{
    MapDBInfo top = makeMap("Floor 1", 0, m_pictures + QStringLiteral("/f1.png"));
    QVERIFY(m_db->addMap(top));
    QVERIFY(top.id >= 1);
    MapDBInfo zone = makeMap("Lobby", top.id, m_pictures + QStringLiteral("/lobby.png"));
    zone.posx = 7;
    QVERIFY(m_db->addMap(zone));
    // The same name under a different parent is still refused, so names are unique over the whole
    // store and not per parent. The record's id stays 0, which tells the caller that nothing was
    // stored.
    MapDBInfo sameName = makeMap("Floor 1", zone.id, QStringLiteral("x"));
    QVERIFY(!m_db->addMap(sameName));
    QCOMPARE(sameName.id, 0);

    MapDBInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryMaps(MapDBInfo(), &rows, &n), 2);  // parent -1: any
    // Rows come in the order they were added, which makes the top map rows[0] and the lobby
    // rows[1].
    QCOMPARE(rows[0].id, top.id);
    QCOMPARE(QByteArray(rows[0].name), QByteArray("Floor 1"));
    QCOMPARE(QString::fromUtf8(rows[0].url), m_pictures + QStringLiteral("/f1.png"));
    QCOMPARE(rows[0].parent, 0);
    QCOMPARE(rows[0].posx, 12.5);
    QCOMPARE(rows[0].posy, -3.25);
    QCOMPARE(QByteArray(rows[0].mark), QByteArray("it's \"the\"; map"));
    m_db->freeBuffer(rows, n);

    MapDBInfo tops;
    // Here 0 is a real value, the parent of top-level maps, unlike the default of -1. The lobby
    // has the top map's id as its parent and drops out, leaving one row.
    tops.parent = 0;
    // The pointer is cleared before it is used again, since a query given a pointer that is
    // already set returns 0 and reads nothing.
    rows = nullptr;
    QCOMPARE(m_db->queryMaps(tops, &rows, &n), 1);
    m_db->freeBuffer(rows, n);
    MapDBInfo byName;
    Utf8Text::copy(byName.name, QByteArray("Lobby"));
    rows = nullptr;
    QCOMPARE(m_db->queryMaps(byName, &rows, &n), 1);
    QCOMPARE(rows[0].parent, top.id);
    QCOMPARE(rows[0].posx, 7.0);
    // Refuses a set buffer quietly.
    MapDBInfo *set = rows;
    QCOMPARE(m_db->queryMaps(MapDBInfo(), &set, &n), 0);
    // The refused call must leave the pointer as it was. Had it been overwritten, the caller would
    // lose the only way to free the first result.
    QCOMPARE(set, rows);
    m_db->freeBuffer(rows, n);

    zone.posx = 1;
    zone.posy = 3;
    Utf8Text::copy(zone.name, QByteArray("Lobby 2"));
    Utf8Text::copy(zone.url, (m_pictures + QStringLiteral("/lobby2.png")).toUtf8());
    Utf8Text::copy(zone.mark, QByteArray("moved"));
    zone.parent = 999;  // never changes
    // The update finds its row by id, so even the name may change. The query afterwards still
    // expects top.id as the parent, although the record passed in says 999.
    QVERIFY(m_db->updateMap(zone));
    rows = nullptr;
    MapDBInfo byId;
    byId.id = zone.id;
    QCOMPARE(m_db->queryMaps(byId, &rows, &n), 1);
    QCOMPARE(QByteArray(rows[0].name), QByteArray("Lobby 2"));
    QCOMPARE(rows[0].parent, top.id);
    QCOMPARE(rows[0].posx, 1.0);
    QCOMPARE(rows[0].posy, 3.0);
    QCOMPARE(QByteArray(rows[0].url), QByteArray(zone.url));
    QCOMPARE(QByteArray(rows[0].mark), QByteArray("moved"));
    m_db->freeBuffer(rows, n);
}

// Four placements of two channels: a and b put channel 5/1 on map 3 twice under different names, c
// puts it on map 5, and d puts channel 6/2 on map 5.
void tst_SqlEMapDatabase::placedChannelsRoundTripAndFilters()
{
    MapDevDBInfo a = makeDev("Cam 1", 5, 1, 3);
    MapDevDBInfo b = makeDev("Cam 1 again", 5, 1, 3);
    // Shares its name with a but lies on another map, and is accepted. The later "Cam 1" on map 3
    // is refused although its device and channel differ, so the name must be unique within one
    // map.
    MapDevDBInfo c = makeDev("Cam 1", 5, 1, 5);
    MapDevDBInfo d = makeDev("Cam 2", 6, 2, 5);
    QVERIFY(m_db->addMapDevice(a) && m_db->addMapDevice(b) && m_db->addMapDevice(c) && m_db->addMapDevice(d));
    MapDevDBInfo dup = makeDev("Cam 1", 9, 9, 3);
    QVERIFY(!m_db->addMapDevice(dup));

    // The result is a set of maps, not of rows: the two placements on map 3 give a single 3. A
    // channel that was never placed gives an empty set.
    QCOMPARE(m_db->getMapIdsOfChannel(5, 1), (QSet<int>{3, 5}));
    QCOMPARE(m_db->getMapIdsOfChannel(7, 1), QSet<int>());

    MapDevDBInfo *rows = nullptr;
    int n = 0;
    // A map id of -1 stands for every map, so all four placements come back.
    QCOMPARE(m_db->queryMapDevices(-1, &rows, &n), 4);
    m_db->freeBuffer(rows, n);
    rows = nullptr;
    // The count pointer may be left out; the return value then carries the number of rows, which
    // freeBuffer() is given below.
    QCOMPARE(m_db->queryMapDevices(5, &rows), 2);
    QCOMPARE(rows[1].id, d.id);
    QCOMPARE(QByteArray(rows[1].name), QByteArray("Cam 2"));
    QCOMPARE(rows[1].devid, 6);
    QCOMPARE(rows[1].chanid, 2);
    QCOMPARE(rows[1].mapid, 5);
    QCOMPARE(rows[1].posx, 100.5);
    QCOMPARE(rows[1].posy, 200.75);
    QCOMPARE(rows[1].angle, 45.0);
    QCOMPARE(QByteArray(rows[1].mark), QByteArray("m"));
    m_db->freeBuffer(rows, 2);

    // The channel is left unset, so the filter takes everything of device 5 on map 3. That removes
    // a and b and leaves c, which is the same channel on map 5, and d.
    MapDevDBInfo devOnMap;
    devOnMap.devid = 5;
    devOnMap.mapid = 3;
    QVERIFY(m_db->deleteMapDevice(devOnMap));
    rows = nullptr;
    QCOMPARE(m_db->queryMapDevices(-1, &rows, &n), 2);
    m_db->freeBuffer(rows, n);
}

// A map read a slice at a time gets each of its rows once, in id order, up to
// the last id it was given; one channel's rows can be read out of turn.
void tst_SqlEMapDatabase::slicesReadAMapsChannelsOnceInOrder()
{
    QList<int> onMap;
    for (int i = 0; i < 7; ++i) {
        // Device ids cycle 20, 21, 22 while the channel number rises with i. Rows of map 4 are
        // stored in between, so the ids on map 3 have gaps and a slice that counted ids instead of
        // rows would come out wrong.
        MapDevDBInfo d = makeDev(QByteArray("Cam ").append(QByteArray::number(i)).constData(), 20 + i % 3, i + 1, 3);
        MapDevDBInfo other = makeDev(QByteArray("Other ").append(QByteArray::number(i)).constData(), 20, i + 1, 4);
        QVERIFY(m_db->addMapDevice(d) && m_db->addMapDevice(other));
        onMap << d.id;
    }
    QCOMPARE(m_db->lastMapDeviceId(3), onMap.last());
    // A map without placements gives 0, which is below any stored id and so ends a sliced read at
    // once.
    QCOMPARE(m_db->lastMapDeviceId(99), 0);
    // The sixth of the seven ids. The seventh row plays the part of one stored after the read
    // began, and must not turn up in it.
    const int upTo = onMap.at(5);
    QList<int> read;
    int after = 0;
    // Six rows in slices of two need three full slices and an empty one, four passes in all. The
    // limit of ten keeps a read that fails to advance from looping without end.
    for (int slices = 0; slices < 10; ++slices) {
        const QVector<MapDevDBInfo> slice = m_db->queryMapDeviceSlice(3, after, upTo, 2);
        QVERIFY(slice.size() <= 2);
        for (const MapDevDBInfo &row : slice) {
            QCOMPARE(row.mapid, 3);
            read << row.id;
        }
        if (slice.isEmpty())
            break;
        // The last id read becomes the exclusive lower bound of the next slice. Going by id rather
        // than by offset keeps the place even if earlier rows disappear between slices.
        after = slice.last().id;
    }
    QCOMPARE(read, onMap.mid(0, 6));
    // The row with i = 4 has device 20 + 4 % 3 = 21 and channel 5. Device 21 also has the row with
    // i = 1, but that one is on channel 2 and not above the lower bound either.
    const QVector<MapDevDBInfo> one = m_db->queryMapDeviceSlice(3, onMap.at(1), upTo, 100, 21, 5);
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.first().id, onMap.at(4));
    QCOMPARE(QByteArray(one.first().name), QByteArray("Cam 4"));
    QCOMPARE(one.first().posy, 200.75);
    // Starting from the row's own id finds nothing, which confirms that the lower bound is
    // exclusive.
    QVERIFY(m_db->queryMapDeviceSlice(3, onMap.at(4), upTo, 100, 21, 5).isEmpty());
}

// For a query an unset filter means everything, but for a deletion it is refused with false. A
// caller that forgets to fill in the id therefore loses no rows.
void tst_SqlEMapDatabase::zeroFiltersDeleteNothing()
{
    MapDBInfo m = makeMap("A", 0, QStringLiteral("nowhere.png"));
    QVERIFY(m_db->addMap(m));
    MapDevDBInfo d = makeDev("Cam", 1, 1, m.id);
    QVERIFY(m_db->addMapDevice(d));
    QVERIFY(!m_db->deleteMap(MapDBInfo()));
    QVERIFY(!m_db->deleteMapDevice(MapDevDBInfo()));
    MapDBInfo *maps = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryMaps(MapDBInfo(), &maps, &n), 1);
    m_db->freeBuffer(maps, n);
    MapDevDBInfo *devs = nullptr;
    QCOMPARE(m_db->queryMapDevices(-1, &devs, &n), 1);
    m_db->freeBuffer(devs, n);
}

// Six maps cover the cases of picture removal: shared by two maps, used by one, outside the
// folder, a link inside pointing out, and a path that leaves through "..". The maps are deleted
// one by one and the files looked at after each step.
void tst_SqlEMapDatabase::deleteMapPictureRules()
{
    const QString shared = m_pictures + QStringLiteral("/shared.png");
    const QString own = m_pictures + QStringLiteral("/own.png");
    const QString outside = m_dir->path() + QStringLiteral("/outside.png");
    const QString linkInside = m_pictures + QStringLiteral("/link.png");
    makeFile(shared);
    makeFile(own);
    makeFile(outside);
    QVERIFY(QFile::link(outside, linkInside));

    MapDBInfo a = makeMap("A", 0, shared);
    MapDBInfo b = makeMap("B", 0, shared);
    MapDBInfo c = makeMap("C", 0, own);
    MapDBInfo d = makeMap("D", 0, outside);
    MapDBInfo e = makeMap("E", 0, linkInside);
    // The text of this path begins with the picture folder, yet it names outside.png next to it.
    // Comparing the leading characters of the unresolved path would take it for a picture inside.
    MapDBInfo zone = makeMap("Z", 0, m_pictures + QStringLiteral("/../outside.png"));
    for (MapDBInfo *m : {&a, &b, &c, &d, &e, &zone})
        QVERIFY(m_db->addMap(*m));
    MapDevDBInfo placed = makeDev("Cam", 1, 1, c.id);
    QVERIFY(m_db->addMapDevice(placed));

    MapDBInfo f;
    f.id = a.id;
    QVERIFY(m_db->deleteMap(f));
    QVERIFY(QFileInfo::exists(shared));  // B still shows it
    f.id = b.id;
    // B was the last map to show the shared picture, so this deletion takes the file too.
    QVERIFY(m_db->deleteMap(f));
    QVERIFY(!QFileInfo::exists(shared));
    f.id = c.id;
    QVERIFY(m_db->deleteMap(f));
    QVERIFY(!QFileInfo::exists(own));
    // For each of these the map row is deleted and the call succeeds; just the file is left alone.
    // Keeping a picture is not an error.
    for (int id : {d.id, e.id, zone.id}) {
        f.id = id;
        QVERIFY(m_db->deleteMap(f));
    }
    QVERIFY(QFileInfo::exists(outside));  // never outside the picture folder
    // The link itself stays as well, not only the file it points to.
    QVERIFY(QFileInfo(linkInside).isSymLink());
    // Placed channels are the view's to delete.
    MapDevDBInfo *devs = nullptr;
    int n = 0;
    // The channel placed on C is still stored after C has gone; deleteMap() removes one map row
    // and leaves placements to its caller, whereas deleteMapTree() takes them along.
    QCOMPARE(m_db->queryMapDevices(c.id, &devs, &n), 1);
    m_db->freeBuffer(devs, n);
}

// One picture, mapimg/pic.png, deleted through one map's url while another
// map may name it otherwise; "%1" is the data folder. The picture folder may
// be the real one or a link to it.
void tst_SqlEMapDatabase::pictureKeptUnderAnotherSpellingOrALinkedFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("deletedUrl");
    QTest::addColumn<QString>("otherUrl");
    QTest::addColumn<bool>("removed");

    // An empty second url means that no other map is added, so nothing holds the picture and it
    // goes.
    QTest::newRow("unused") << "mapimg" << "%1/mapimg/pic.png" << QString() << true;
    // Both urls reach one file though their texts differ, so looking for other rows with an equal
    // url string would miss the second map and delete a picture still in use.
    QTest::newRow("dot-dot spelling still shown") << "mapimg" << "%1/mapimg/pic.png" << "%1/mapimg/sub/../pic.png"
                                                  << false;
    QTest::newRow("deleted under the dot-dot spelling") << "mapimg" << "%1/mapimg/sub/../pic.png"
                                                        << "%1/mapimg/pic.png" << false;
    // A relative url counts from the working directory, which init() has set to the data folder.
    QTest::newRow("relative spelling still shown") << "mapimg" << "%1/mapimg/pic.png" << "mapimg/./pic.png" << false;
    // The folder is reached through a link, but its target mapimg lies inside the data folder, so
    // deletion is allowed there.
    QTest::newRow("picture folder is a link within the data folder") << "linked" << "%1/linked/pic.png" << QString()
                                                                     << true;
}

void tst_SqlEMapDatabase::pictureKeptUnderAnotherSpellingOrALinkedFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, deletedUrl);
    QFETCH(QString, otherUrl);
    QFETCH(bool, removed);

    const QString picture = m_pictures + QStringLiteral("/pic.png");
    makeFile(picture);
    // The folder "sub" has to exist, since "sub/.." can be resolved on disk only when there is a
    // "sub" to step out of.
    QVERIFY(QDir().mkpath(m_pictures + QStringLiteral("/sub")));
    // The link is made for every row but used only by the one whose folder is "linked".
    QVERIFY(QFile::link(m_pictures, m_dir->path() + QStringLiteral("/linked")));
    m_db->setPictureFolder(m_dir->path() + QLatin1Char('/') + folder);

    MapDBInfo deleted = makeMap("A", 0, deletedUrl.arg(m_dir->path()));
    QVERIFY(m_db->addMap(deleted));
    if (!otherUrl.isEmpty()) {
        MapDBInfo other = makeMap("B", 0, otherUrl.arg(m_dir->path()));
        QVERIFY(m_db->addMap(other));
    }
    MapDBInfo f;
    f.id = deleted.id;
    QVERIFY(m_db->deleteMap(f));
    QCOMPARE(!QFileInfo::exists(picture), removed);
}

// The picture folder itself is a link to a directory outside the data folder. Such a folder
// resolves to an empty string, and with no folder to delete in, the map row goes while the file
// stays.
void tst_SqlEMapDatabase::nothingDeletedThroughAFolderLinkingOut()
{
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString victim = outside.path() + QStringLiteral("/pic.png");
    makeFile(victim);
    QVERIFY(QFile::link(outside.path(), m_dir->path() + QStringLiteral("/outlink")));
    m_db->setPictureFolder(m_dir->path() + QStringLiteral("/outlink"));
    QVERIFY(SqlEMapDatabase::resolvedFolder(m_db->pictureFolder()).isEmpty());

    MapDBInfo map = makeMap("A", 0, m_dir->path() + QStringLiteral("/outlink/pic.png"));
    QVERIFY(m_db->addMap(map));
    MapDBInfo f;
    f.id = map.id;
    QVERIFY(m_db->deleteMap(f));
    QVERIFY(QFileInfo::exists(victim));
}

// "data2" beside "data" and "mapimg2" beside "mapimg" begin with the name of
// the folder they stand beside, yet lie outside it.
void tst_SqlEMapDatabase::siblingsNamedLikeTheFolderAreOutside()
{
    const QString data = m_dir->path() + QStringLiteral("/data");
    const QString sibling = m_dir->path() + QStringLiteral("/data2/mapimg");
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(sibling));
    // The folder data/mapimg really lies in data2/mapimg. Its resolved path begins with the same
    // characters as ".../data", so a check without the separating slash would accept it.
    QVERIFY(QFile::link(sibling, data + QStringLiteral("/mapimg")));
    QVERIFY(SqlEMapDatabase::resolvedFolder(data + QStringLiteral("/mapimg")).isEmpty());
    QVERIFY(QDir().mkpath(data + QStringLiteral("/inner")));
    QVERIFY(QFile::link(data + QStringLiteral("/inner"), data + QStringLiteral("/within")));
    // The counterpart: a link whose target stays inside is accepted, and the answer is the
    // target's path, not the link's. The expected value is canonical too because the temporary
    // directory may itself be reached through a link.
    QCOMPARE(SqlEMapDatabase::resolvedFolder(data + QStringLiteral("/within")),
             QFileInfo(data + QStringLiteral("/inner")).canonicalFilePath());

    const QString linkedVictim = sibling + QStringLiteral("/pic.png");
    const QString besideVictim = m_dir->path() + QStringLiteral("/mapimg2/pic.png");
    QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/mapimg2")));
    makeFile(linkedVictim);
    makeFile(besideVictim);
    // Each pair is a picture folder and the picture a map names: first a folder that links out to
    // a sibling, then a plain folder beside one whose name merely begins alike.
    const QList<QPair<QString, QString>> roads = {{data + QStringLiteral("/mapimg"), data + QStringLiteral("/mapimg/pic.png")},
                                                  {m_pictures, besideVictim}};
    for (const auto &road : roads) {
        m_db->setPictureFolder(road.first);
        MapDBInfo map = makeMap("A", 0, road.second);
        QVERIFY(m_db->addMap(map));
        MapDBInfo f;
        f.id = map.id;
        // The deletion must succeed on each pass, also because both passes use the map name "A"
        // and a second one would be refused while the first is stored.
        QVERIFY(m_db->deleteMap(f));
    }
    QVERIFY(QFileInfo::exists(linkedVictim));
    QVERIFY(QFileInfo::exists(besideVictim));
}

// a and b are the same channel on the same map, so an update that went by device, channel and map
// would move both. Only the row with b's id may change.
void tst_SqlEMapDatabase::updateMapDeviceTouchesOneRow()
{
    MapDevDBInfo a = makeDev("Cam 1", 5, 1, 3);
    MapDevDBInfo b = makeDev("Cam 1 twice", 5, 1, 3);
    QVERIFY(m_db->addMapDevice(a) && m_db->addMapDevice(b));
    b.posx = 1;
    b.posy = 2;
    b.angle = 90;
    Utf8Text::copy(b.mark, QByteArray("turned"));
    QVERIFY(m_db->updateMapDevice(b));
    MapDevDBInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryMapDevices(3, &rows, &n), 2);
    QCOMPARE(rows[0].posx, 100.5);
    QCOMPARE(rows[0].posy, 200.75);
    QCOMPARE(rows[0].angle, 45.0);
    QCOMPARE(QByteArray(rows[0].mark), QByteArray("m"));
    QCOMPARE(rows[1].posx, 1.0);
    QCOMPARE(rows[1].posy, 2.0);
    QCOMPARE(rows[1].angle, 90.0);
    QCOMPARE(QByteArray(rows[1].mark), QByteArray("turned"));
    m_db->freeBuffer(rows, n);

    // A provisional id (a channel key) that names another row changes nothing.
    MapDevDBInfo stray = makeDev("Cam 9", 9, 9, 3);
    stray.id = a.id;
    stray.posx = 555;
    // The call answers true even though no row matches, so true does not tell the caller that
    // something was written. The id alone is not enough to pick a row: the rest of the record must
    // fit as well.
    QVERIFY(m_db->updateMapDevice(stray));
    rows = nullptr;
    QCOMPARE(m_db->queryMapDevices(3, &rows, &n), 2);
    QCOMPARE(rows[0].posx, 100.5);
    m_db->freeBuffer(rows, n);
}

// The old file goes in one case only: the map has moved to another picture and no other map shows
// the old one.
void tst_SqlEMapDatabase::updateMapPictureKeepsSharedCopies_data()
{
    QTest::addColumn<bool>("newPicture");
    QTest::addColumn<bool>("sharedWithAnother");
    QTest::addColumn<bool>("oldCopyStays");
    QTest::newRow("same picture") << false << false << true;
    QTest::newRow("new picture, old one unused") << true << false << false;
    QTest::newRow("new picture, old one still shown elsewhere") << true << true << true;
}

void tst_SqlEMapDatabase::updateMapPictureKeepsSharedCopies()
{
    QFETCH(bool, newPicture);
    QFETCH(bool, sharedWithAnother);
    QFETCH(bool, oldCopyStays);
    const QString old = m_pictures + QStringLiteral("/old.png");
    const QString next = m_pictures + QStringLiteral("/next.png");
    makeFile(old);
    makeFile(next);
    MapDBInfo map = makeMap("A", 0, old);
    QVERIFY(m_db->addMap(map));
    if (sharedWithAnother) {
        MapDBInfo other = makeMap("B", 0, old);
        QVERIFY(m_db->addMap(other));
    }
    if (newPicture)
        Utf8Text::copy(map.url, next);
    Utf8Text::copy(map.name, QByteArray("A renamed"));
    // The former url is passed separately because map.url already holds the new one. In the "same
    // picture" row the two are equal, and removing the old file would delete the picture just
    // stored.
    QVERIFY(m_db->updateMapPicture(map, old));
    QCOMPARE(QFileInfo::exists(old), oldCopyStays);
    // Holds in each row, also where next.png is used by no map: the update never clears out files
    // it was not asked about.
    QVERIFY(QFileInfo::exists(next));
    MapDBInfo byId;
    byId.id = map.id;
    MapDBInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryMaps(byId, &rows, &n), 1);
    QCOMPARE(QString::fromUtf8(rows[0].url), newPicture ? next : old);
    QCOMPARE(QByteArray(rows[0].name), QByteArray("A renamed"));
    m_db->freeBuffer(rows, n);
}

// Deletes first the middle of a three-level tree and then the rest, checking rows, placements and
// files after each step.
void tst_SqlEMapDatabase::deleteMapTreeTakesEverythingBelow()
{
    // top > zone > inner, and a second top map that must stay.
    const QString shared = m_pictures + QStringLiteral("/shared.png");
    makeFile(shared);
    MapDBInfo top = makeMap("Top", 0, m_pictures + QStringLiteral("/top.png"));
    makeFile(QString::fromUtf8(top.url));
    QVERIFY(m_db->addMap(top));
    MapDBInfo zone = makeMap("Zone", top.id, shared);
    QVERIFY(m_db->addMap(zone));
    MapDBInfo inner = makeMap("Inner", zone.id, m_pictures + QStringLiteral("/inner.png"));
    makeFile(QString::fromUtf8(inner.url));
    QVERIFY(m_db->addMap(inner));
    MapDBInfo other = makeMap("Other", 0, shared);
    QVERIFY(m_db->addMap(other));
    for (int mapId : {top.id, zone.id, inner.id, other.id}) {
        // The same channel is placed on each map, so getMapIdsOfChannel() later shows at a glance
        // which maps still hold placements.
        MapDevDBInfo d = makeDev(QByteArray::number(mapId).constData(), 7, 1, mapId);
        QVERIFY(m_db->addMapDevice(d));
    }

    // Takes zone and inner with their placements. Top lies above the starting map and stays, as
    // does the unrelated map.
    QVERIFY(m_db->deleteMapTree(zone.id));
    MapDBInfo *maps = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryMaps(MapDBInfo(), &maps, &n), 2);
    QCOMPARE(maps[0].id, top.id);
    QCOMPARE(maps[1].id, other.id);
    m_db->freeBuffer(maps, n);
    QCOMPARE(m_db->getMapIdsOfChannel(7, 1), (QSet<int>{top.id, other.id}));
    QVERIFY(QFileInfo::exists(shared));  // the other map still shows it
    QVERIFY(!QFileInfo::exists(QString::fromUtf8(inner.url)));

    QVERIFY(m_db->deleteMapTree(top.id));
    QCOMPARE(m_db->getMapIdsOfChannel(7, 1), QSet<int>{other.id});
    QVERIFY(!QFileInfo::exists(QString::fromUtf8(top.url)));
    // Since 0 is the parent of top-level maps, taking it as a starting point would reach the whole
    // store. It is refused.
    QVERIFY(!m_db->deleteMapTree(0));
}


// A revision belongs to what a map shows. A hot zone is drawn on its parent, so moving it touches
// two maps, whereas a channel touches only the map it is placed on.
void tst_SqlEMapDatabase::revisionFollowsTheRowsAMapShows_data()
{
    // What a write changes: the top map, its hot zone, a map elsewhere.
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("zone");
    QTest::addColumn<bool>("elsewhere");
    QTest::newRow("channel placed on the zone") << "place" << false << true << false;
    QTest::newRow("channel moved on the zone") << "move" << false << true << false;
    QTest::newRow("channel deleted on the zone") << "delete channel" << false << true << false;
    // Device 12 is placed on the zone only, yet all three revisions move: the filter names no map,
    // so the store does not narrow down which ones were hit.
    QTest::newRow("device's channels deleted everywhere") << "delete device" << true << true << true;
    QTest::newRow("hot zone added to the top map") << "add zone" << true << false << false;
    QTest::newRow("hot zone moved") << "move zone" << true << true << false;
    // Deleting a tree also moves the revision of a map outside it. A revision may move without
    // need, but must not stay when rows have changed.
    QTest::newRow("hot zone deleted with what lies inside") << "delete zone" << true << true << true;
    QTest::newRow("store opened again") << "open" << true << true << true;
    QTest::newRow("a read") << "read" << false << false << false;
    QTest::newRow("a refused channel") << "refused" << false << false << false;
}

void tst_SqlEMapDatabase::revisionFollowsTheRowsAMapShows()
{
    QFETCH(QString, write);
    QFETCH(bool, top);
    QFETCH(bool, zone);
    QFETCH(bool, elsewhere);
    MapDBInfo a = makeMap("A", 0, m_pictures + QStringLiteral("/a.png"));
    QVERIFY(m_db->addMap(a));
    MapDBInfo b = makeMap("B", a.id, m_pictures + QStringLiteral("/b.png"));
    QVERIFY(m_db->addMap(b));
    MapDBInfo c = makeMap("C", 0, m_pictures + QStringLiteral("/c.png"));
    QVERIFY(m_db->addMap(c));
    MapDevDBInfo onZone = makeDev("Gate", 12, 1, b.id);
    QVERIFY(m_db->addMapDevice(onZone));
    // The revisions are read through static calls and so need no instance. That allows the "open"
    // case to compare a value from before release() with one taken after the store is opened
    // again.
    const quint64 before[] = {SqlEMapDatabase::revisionOf(a.id), SqlEMapDatabase::revisionOf(b.id),
                              SqlEMapDatabase::revisionOf(c.id)};
    if (write == QLatin1String("place")) {
        MapDevDBInfo d = makeDev("Yard", 13, 1, b.id);
        QVERIFY(m_db->addMapDevice(d));
    } else if (write == QLatin1String("move")) {
        onZone.posx = 400;
        QVERIFY(m_db->updateMapDevice(onZone));
    } else if (write == QLatin1String("delete channel")) {
        MapDevDBInfo f;
        f.id = onZone.id;
        f.mapid = b.id;
        QVERIFY(m_db->deleteMapDevice(f));
    } else if (write == QLatin1String("delete device")) {
        MapDevDBInfo f;
        f.devid = 12;
        QVERIFY(m_db->deleteMapDevice(f));
    } else if (write == QLatin1String("add zone")) {
        MapDBInfo z = makeMap("D", a.id, m_pictures + QStringLiteral("/d.png"));
        QVERIFY(m_db->addMap(z));
    } else if (write == QLatin1String("move zone")) {
        b.posx = 50;
        QVERIFY(m_db->updateMap(b));
    } else if (write == QLatin1String("delete zone")) {
        QVERIFY(m_db->deleteMapTree(b.id));
    } else if (write == QLatin1String("open")) {
        // As a configuration import does: the file may hold other rows.
        SqlEMapDatabase::release();
        // The old pointer is no longer valid after release(), and cleanup() and the checks below
        // rely on the new instance.
        m_db = SqlEMapDatabase::instance();
        QVERIFY(m_db->isOpen());
    } else if (write == QLatin1String("read")) {
        MapDevDBInfo *rows = nullptr;
        int n = 0;
        QCOMPARE(m_db->queryMapDevices(b.id, &rows, &n), 1);
        m_db->freeBuffer(rows, n);
    } else if (write == QLatin1String("refused")) {
        // Refused because the name "Gate" is already on this map. A write that stores nothing must
        // leave the revision where it was.
        MapDevDBInfo twice = makeDev("Gate", 12, 1, b.id);
        QVERIFY(!m_db->addMapDevice(twice));
    }
    // Only whether a revision changed is compared, not by how much, so a write may raise it more
    // than once.
    QCOMPARE(SqlEMapDatabase::revisionOf(a.id) != before[0], top);
    QCOMPARE(SqlEMapDatabase::revisionOf(b.id) != before[1], zone);
    QCOMPARE(SqlEMapDatabase::revisionOf(c.id) != before[2], elsewhere);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SqlEMapDatabase)
#include "tst_SqlEMapDatabase.moc"
