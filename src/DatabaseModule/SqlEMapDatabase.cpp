/*
 * Keeps maps and the channels placed on them in two SQLite tables, and the map picture files in
 * step with the map rows. Filter records become where clauses, rows become records through readMap
 * and readMapDevice, and writes raise revision counters that live beside the class, so items built
 * from older rows can be told as stale. Where a map goes or changes its picture, the order is
 * fixed: note the old url, change the rows, then remove the file if no remaining row names it. The
 * store has to be opened first; the methods that check for it give false, 0 or an empty result on
 * a closed connection.
 */
#include "SqlEMapDatabase.h"

#include "RecordArrayQuery.h"
#include "RecordText.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "StoreInstance.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "SqlTransaction.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

namespace {

// Unset fields add no condition, but parent 0 is a value, not "unset": a record with id 0, no name
// and parent 0 selects every map whose parent is 0. Only a negative parent leaves that field out.
SqlConditions mapConditions(const MapDBInfo &f)
{
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    c.addIf(RecordText::isSet(f.name), QStringLiteral("name=?"), RecordText::of(f.name));
    c.addIf(f.parent >= 0, QStringLiteral("parent=?"), f.parent);
    return c;
}

void readMap(const SqlRowReader &row, MapDBInfo &r)
{
    r.id = row.toInt("id");
    row.copyText("name", r.name);
    row.copyText("url", r.url);
    r.parent = row.toInt("parent");
    r.posx = row.toDouble("posx");
    r.posy = row.toDouble("posy");
    row.copyText("mark", r.mark);
}

// What revisionOf adds up; both only grow, so their sum grows with either.
quint64 g_allMapsRevision = 0;
// An id without an entry counts as 0; reading it through value() adds none.
QHash<int, quint64> g_mapRevisions;

}  // namespace

SqlEMapDatabase *SqlEMapDatabase::s_instance = nullptr;

// With 2 overall changes and 3 of map 7 alone, map 7 stands at 5 and an otherwise unchanged map at
// 2. Two maps may share a number, so compare it only with an earlier one of the same map.
quint64 SqlEMapDatabase::revisionOf(int mapId) { return g_allMapsRevision + g_mapRevisions.value(mapId); }

void SqlEMapDatabase::changed(int mapId) { ++g_mapRevisions[mapId]; }

// For changes whose map ids are not known beforehand; it also reaches maps that have no entry in
// the hash.
void SqlEMapDatabase::changedAll() { ++g_allMapsRevision; }

SqlEMapDatabase::SqlEMapDatabase()
    : m_conn(QStringLiteral("db_emap.db"), QStringLiteral("db_emap.db"), StoreConnection::Shared)
{
}

SqlEMapDatabase::~SqlEMapDatabase() = default;

// The lambda stands inside a member function, so it may call the private constructor.
SqlEMapDatabase *SqlEMapDatabase::instance()
{
    return StoreInstance::get(s_instance, [] { return new SqlEMapDatabase; });
}

// Pointers got from instance() earlier are dead after this. The revision counters are not part of
// the object and keep their values, so revisions do not start again from 0.
void SqlEMapDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

// A missing driver leaves the revisions alone; past that check they rise even when the opening
// itself fails, which costs a rebuild at most.
bool SqlEMapDatabase::open(const QString &fileName)
{
    if (!StoreConnection::driverAvailable()) {
        qDebug() << "SQLite database driver not found";
        return false;
    }
    // Another file may hold other rows under the same ids.
    changedAll();
    return m_conn.open(fileName);
}

bool SqlEMapDatabase::createTables()
{
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_emap.db"), "SqlEMapDatabase::createTables");
}

QString SqlEMapDatabase::pictureFolder() const
{
    if (!m_pictureFolder.isEmpty())
        return m_pictureFolder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/mapimg");
}

// With /data/mapimg being a link to /other/pics, real is /other/pics and home is /data, so the
// result is empty. A link to another folder below /data passes.
QString SqlEMapDatabase::resolvedFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return QString();
    const QString real = info.canonicalFilePath();
    // The parent is resolved too, so links higher up in the path change both sides alike and do
    // not count as leading out.
    const QString home = QFileInfo(info.absolutePath()).canonicalFilePath();
    // The added slash keeps /data2/pics from passing as a folder inside /data.
    if (real.isEmpty() || home.isEmpty() || !real.startsWith(home + QLatin1Char('/')))
        return QString();
    return real;
}

// Names are compared over all maps, whatever their parent. A closed store also gives false, so
// false alone does not mean the name is free.
bool SqlEMapDatabase::isMapExist(const MapDBInfo &map)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    return SqlStatement::exec(q, QStringLiteral("select id from table_emap where name=?"), {RecordText::of(map.name)},
                              "SqlEMapDatabase::isMapExist")
        && q.next();
}

// A name has to be unique only within its map; another map may use it again.
bool SqlEMapDatabase::isMapDeviceExist(const MapDevDBInfo &dev)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    return SqlStatement::exec(q, QStringLiteral("select id from table_emap_device where name=? and mapid=?"),
                              {RecordText::of(dev.name), dev.mapid}, "SqlEMapDatabase::isMapDeviceExist")
        && q.next();
}

// The id in the record passed in is ignored; on success it is overwritten with the one the store
// gave.
bool SqlEMapDatabase::addMap(MapDBInfo &map)
{
    if (!m_conn.isOpen() || isMapExist(map))
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("insert into table_emap (name, url, parent, posx, posy, mark) "
                                              "values (?, ?, ?, ?, ?, ?)"),
                            {RecordText::of(map.name), RecordText::of(map.url), map.parent, map.posx, map.posy, RecordText::of(map.mark)},
                            "SqlEMapDatabase::addMap"))
        return false;
    const qint64 id = SqlStatement::lastInsertId(q, m_conn.db(), QStringLiteral("table_emap"));
    if (id < 1)
        return false;
    map.id = int(id);
    // An id freed by a deletion may come back.
    changed(map.id);
    // The new map appears as a hot zone on its parent, so the parent's items are out of date as
    // well.
    changed(map.parent);
    return true;
}

bool SqlEMapDatabase::addMapDevice(MapDevDBInfo &dev)
{
    if (!m_conn.isOpen() || isMapDeviceExist(dev))
        return false;
    QSqlQuery q(m_conn.db());
    if (!q.prepare(QStringLiteral("insert into table_emap_device (name, devid, chanid, mapid, posx, posy, angle, mark) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    // Bound by position: the order here must stay that of the column list above.
    const QVariantList values = {RecordText::of(dev.name), dev.devid, dev.chanid, dev.mapid,
                                 dev.posx,       dev.posy,  dev.angle,  RecordText::of(dev.mark)};
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return false;
    const qint64 id = SqlStatement::lastInsertId(q, m_conn.db(), QStringLiteral("table_emap_device"));
    if (id < 1)
        return false;
    dev.id = int(id);
    changed(dev.mapid);
    return true;
}

// Call this only after the row that named the picture is gone or changed, since that row would
// still count as a user. False means the file was kept, for whatever reason.
bool SqlEMapDatabase::removePictureIfUnused(const QString &url)
{
    if (url.isEmpty())
        return false;
    // Only a plain file inside the real picture folder: the file may not be
    // a link, nor may the folder lead out of the data folder.
    const QString folder = resolvedFolder(pictureFolder());
    const QFileInfo file(url);
    if (folder.isEmpty() || file.isSymLink() || !file.isFile())
        return false;
    // Resolves links and ".." in the middle of the path: a url of mapimg/../x.png ends up outside
    // the folder and is refused below.
    const QString real = file.canonicalFilePath();
    if (!real.startsWith(folder + QLatin1Char('/')))
        return false;
    // Another map may name the same file in another spelling ("a/../pic.png").
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select url from table_emap"), {}, "SqlEMapDatabase::deleteMap"))
        return false;  // we cannot tell
    while (q.next()) {
        // A row whose file is missing gives an empty path here, which cannot equal real.
        if (QFileInfo(q.value(0).toString()).canonicalFilePath() == real)
            return false;
    }
    return QFile::remove(real);
}

bool SqlEMapDatabase::deleteMap(const MapDBInfo &filter)
{
    if (!m_conn.isOpen())
        return false;
    const SqlConditions c = mapConditions(filter);
    // Without a condition the delete would empty the whole table.
    if (c.isEmpty())
        return false;
    // The rows are the only place that names the pictures, so the urls are read before the delete.
    // The block ends the select before the delete starts.
    QStringList urls;
    {
        QSqlQuery q(m_conn.db());
        if (!SqlStatement::exec(q, QStringLiteral("select url from table_emap") + c.where(), c.values(),
                                "SqlEMapDatabase::deleteMap"))
            return false;
        while (q.next())
            urls << q.value(0).toString();
    }
    // A filter by name or parent does not tell which ids, or whose hot zones, will go.
    changedAll();
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_emap") + c.where(), c.values(),
                            "SqlEMapDatabase::deleteMap"))
        return false;
    // Pictures go after their rows, and only when no other map shows them.
    urls.removeDuplicates();
    // The result is ignored: a picture that stays does not make the deletion of the rows fail.
    for (const QString &url : qAsConst(urls))
        removePictureIfUnused(url);
    return true;
}

bool SqlEMapDatabase::deleteMapDevice(const MapDevDBInfo &filter)
{
    if (!m_conn.isOpen())
        return false;
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(RecordText::isSet(filter.name), QStringLiteral("name=?"), RecordText::of(filter.name));
    // Unlike the parent in a map filter, 0 here means "not set".
    c.addIf(filter.mapid > 0, QStringLiteral("mapid=?"), filter.mapid);
    c.addIf(filter.devid > 0, QStringLiteral("devid=?"), filter.devid);
    if (c.isEmpty())
        return false;
    // A map id in the filter limits the change to that map; by id, name or device alone the rows
    // may lie on any map.
    if (filter.mapid > 0)
        changed(filter.mapid);
    else
        changedAll();
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_emap_device") + c.where(), c.values(),
                              "SqlEMapDatabase::deleteMapDevice");
}

int SqlEMapDatabase::queryMaps(const MapDBInfo &filter, MapDBInfo **out, int *count)
{
    // An array already in *out would be lost if overwritten, so it is refused; count is left as it
    // was then.
    if (!out || *out || !m_conn.isOpen())
        return 0;
    return RecordArrayQuery::runForward(m_conn.db(), QStringLiteral("select * from table_emap"),
                                        mapConditions(filter), out, count, "SqlEMapDatabase::queryMaps", readMap);
}

namespace {

void readMapDevice(const SqlRowReader &row, MapDevDBInfo &r)
{
    r.id = row.toInt("id");
    row.copyText("name", r.name);
    r.devid = row.toInt("devid");
    r.chanid = row.toInt("chanid");
    r.mapid = row.toInt("mapid");
    r.posx = row.toDouble("posx");
    r.posy = row.toDouble("posy");
    r.angle = row.toDouble("angle");
    row.copyText("mark", r.mark);
}

}  // namespace

// Map id 0 is a real condition here. The local counter lets callers pass a null count; a given one
// is set in every case, also to 0.
int SqlEMapDatabase::queryMapDevices(int mapId, MapDevDBInfo **out, int *count)
{
    SqlConditions c;
    c.addIf(mapId >= 0, QStringLiteral("mapid=?"), mapId);
    int n = 0;
    const int got = RecordArrayQuery::runForward(m_conn.db(), QStringLiteral("select * from table_emap_device"), c,
                                                 out, &n, "SqlEMapDatabase::queryMapDevices", readMapDevice);
    if (count)
        *count = got;
    return got;
}

// With ids 3, 8, 12 and 20, upToId 20 and most 2, afterId 0 gives 3 and 8, afterId 8 gives 12 and
// 20, and afterId 20 returns at once. A failed statement also gives an empty slice.
QVector<MapDevDBInfo> SqlEMapDatabase::queryMapDeviceSlice(int mapId, int afterId, int upToId, int most, int devid,
                                                           int chanid)
{
    QVector<MapDevDBInfo> rows;
    if (!m_conn.isOpen() || most < 1 || upToId <= afterId)
        return rows;
    SqlConditions c;
    c.add(QStringLiteral("mapid=?"), mapId);
    c.add(QStringLiteral("id>?"), afterId);
    c.add(QStringLiteral("id<=?"), upToId);
    c.addIf(devid > 0, QStringLiteral("devid=?"), devid);
    // Tied to devid, not to its own value, so that channel 0 can be asked for.
    c.addIf(devid > 0, QStringLiteral("chanid=?"), chanid);
    QSqlQuery q(m_conn.db());
    q.setForwardOnly(true);
    // The limit is the last placeholder, so its value goes behind those of the conditions.
    if (!SqlStatement::exec(q, QStringLiteral("select * from table_emap_device") + c.where()
                                   + QStringLiteral(" order by id limit ?"),
                            c.values() << most, "SqlEMapDatabase::queryMapDeviceSlice"))
        return rows;
    const SqlRowReader reader(q);
    while (rows.size() < most && q.next()) {
        rows.append(MapDevDBInfo());
        readMapDevice(reader, rows.last());
    }
    return rows;
}

int SqlEMapDatabase::lastMapDeviceId(int mapId)
{
    if (!m_conn.isOpen())
        return 0;
    QSqlQuery q(m_conn.db());
    // max() over no rows still yields one row, holding null, which toInt turns into 0.
    if (!SqlStatement::exec(q, QStringLiteral("select max(id) from table_emap_device where mapid=?"), {mapId},
                            "SqlEMapDatabase::lastMapDeviceId")
        || !q.next())
        return 0;
    return q.value(0).toInt();
}

// A channel placed twice on map 4 gives 4 once.
QSet<int> SqlEMapDatabase::getMapIdsOfChannel(int devid, int chanid)
{
    QSet<int> ids;
    if (!m_conn.isOpen())
        return ids;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select mapid from table_emap_device where devid=? and chanid=?"),
                            {devid, chanid}, "SqlEMapDatabase::getMapIdsOfChannel"))
        return ids;
    while (q.next())
        ids.insert(q.value(0).toInt());
    return ids;
}

// The parent is not stored: this cannot move a map to another one. The record must still carry the
// right parent, as its revision is raised too.
bool SqlEMapDatabase::updateMap(const MapDBInfo &map)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlEMapDatabase::updateMap", m_conn.db());
        return false;
    }
    // The parent shows the hot zone's name and place.
    changed(map.id);
    changed(map.parent);
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("update table_emap set name=?, url=?, posx=?, posy=?, mark=? where id=?"),
                              {RecordText::of(map.name), RecordText::of(map.url), map.posx, map.posy, RecordText::of(map.mark), map.id},
                              "SqlEMapDatabase::updateMap");
}

// The row is updated first, or it would still name the previous picture and keep it. Two spellings
// of one file pass the text comparison, but removePictureIfUnused then finds the file in use.
bool SqlEMapDatabase::updateMapPicture(const MapDBInfo &map, const QString &previousUrl)
{
    if (!updateMap(map))
        return false;
    if (previousUrl != RecordText::of(map.url))
        removePictureIfUnused(previousUrl);
    return true;
}

QList<int> SqlEMapDatabase::mapTreeIds(int mapId)
{
    // Breadth first; an id met twice (a damaged store whose parents form a
    // ring) is taken once.
    QList<int> ids{mapId};
    // The list is also the queue, so its size is read anew each turn. Map 1 with children 2 and 3,
    // and 4 below 2, gives 1, 2, 3, 4. The start id is in it even without a row, so an empty list
    // means a failed read.
    for (int i = 0; i < ids.size(); ++i) {
        QSqlQuery q(m_conn.db());
        if (!SqlStatement::exec(q, QStringLiteral("select id from table_emap where parent=?"), {ids.at(i)},
                                "SqlEMapDatabase::deleteMapTree"))
            return {};
        while (q.next()) {
            const int child = q.value(0).toInt();
            if (!ids.contains(child))
                ids.append(child);
        }
    }
    return ids;
}

bool SqlEMapDatabase::deleteMapTree(int mapId)
{
    if (!m_conn.isOpen() || mapId < 1)
        return false;
    // The ids are not known yet. A deletion that fails later has raised the revisions too, which
    // is harmless.
    changedAll();
    QStringList urls;
    {
        // The tree is read before its rows go: the write lock first.
        SqlTransaction tx(m_conn.db(), SqlTransaction::Write);
        if (!tx.isActive())
            return false;
        const QList<int> ids = mapTreeIds(mapId);
        if (ids.isEmpty())
            return false;
        // Each early return in this loop leaves before the commit and before any picture is
        // touched.
        for (int id : ids) {
            QSqlQuery q(m_conn.db());
            if (!SqlStatement::exec(q, QStringLiteral("select url from table_emap where id=?"), {id},
                                    "SqlEMapDatabase::deleteMapTree"))
                return false;
            if (q.next())
                urls << q.value(0).toString();
            if (!SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_emap_device where mapid=?"), {id},
                                    "SqlEMapDatabase::deleteMapTree")
                || !SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_emap where id=?"), {id},
                                       "SqlEMapDatabase::deleteMapTree"))
                return false;
        }
        if (!tx.commit())
            return false;
    }
    // Files cannot be rolled back, so they go only once the commit has succeeded.
    urls.removeDuplicates();
    for (const QString &url : qAsConst(urls))
        removePictureIfUnused(url);
    return true;
}

bool SqlEMapDatabase::updateMapDevice(const MapDevDBInfo &dev)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlEMapDatabase::updateMapDevice", m_conn.db());
        return false;
    }
    // The same channel may sit twice on one map: a stored row is meant by its
    // id, which must still name that channel on that map.
    SqlConditions c;
    // Without a stored id, every placement of the channel on this map gets the same position,
    // angle and mark.
    c.addIf(dev.id >= 1, QStringLiteral("id=?"), dev.id);
    c.add(QStringLiteral("devid=?"), dev.devid);
    c.add(QStringLiteral("chanid=?"), dev.chanid);
    c.add(QStringLiteral("mapid=?"), dev.mapid);
    changed(dev.mapid);
    // The values of the set part come first, then those of the where part, as the placeholders
    // stand in the statement. The name is not written.
    QVariantList values = {dev.posx, dev.posy, dev.angle, RecordText::of(dev.mark)};
    values += c.values();
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("update table_emap_device set posx=?, posy=?, angle=?, mark=?") + c.where(),
                              values, "SqlEMapDatabase::updateMapDevice");
}

// The count is not needed to free the array; both overloads ignore it.
bool SqlEMapDatabase::freeBuffer(MapDBInfo *array, int) { return RecordArrayQuery::free(array); }
bool SqlEMapDatabase::freeBuffer(MapDevDBInfo *array, int) { return RecordArrayQuery::free(array); }
