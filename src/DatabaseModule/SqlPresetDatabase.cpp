/*
 * Keeps preset points, cruise paths and the binds between them in three tables of one SQLite
 * store. A bind row carries a path number in myPath and a preset number in myPresetPointId, so a
 * path's stops are read by listing the binds with its number. The connection has to be opened, and
 * the tables created, before the other calls can work. Inserts, updates and deletes are single
 * statements touching one table, so a caller that removes a device or a preset has to clear the
 * related tables itself. Reads report a closed store or a failed query as nothing found, leaving
 * the caller's output as it was.
 */
#include "SqlPresetDatabase.h"

#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

PresetPointDBInfo readPreset(const SqlRowReader &row)
{
    PresetPointDBInfo p;
    p.id = row.toInt("id");
    p.presetPointId = row.toInt("presetPointId");
    p.name = row.text("name");
    p.myDevice = row.toInt("myDevice");
    p.waynum = row.toInt("waynum");
    p.demo = row.text("demo");
    return p;
}

// In a bind, presetPointId is the bind's own number, the one callers pass as bindId, while
// myPresetPointId is the preset it refers to. Mixing the two up reads or deletes the wrong rows.
PRESETPOINTBIND readBind(const SqlRowReader &row)
{
    PRESETPOINTBIND b;
    b.id = row.toInt("id");
    b.presetPointId = row.toInt("presetPointId");
    b.name = row.text("name");
    b.myDevice = row.toInt("myDevice");
    b.waynum = row.toInt("waynum");
    b.myPath = row.toInt("myPath");
    b.myTime = row.toInt("myTime");
    b.mySpeed = row.toInt("mySpeed");
    b.myPresetPointId = row.toInt("myPresetPointId");
    b.demo = row.text("demo");
    return b;
}

} // namespace

SqlPresetDatabase::SqlPresetDatabase()
    : m_conn(QStringLiteral("sqlite_presetpt"), QStringLiteral("db_preset.db"), StoreConnection::PerObject)
{
}

SqlPresetDatabase::~SqlPresetDatabase() = default;

bool SqlPresetDatabase::open()
{
    return m_conn.open();
}

void SqlPresetDatabase::close()
{
    m_conn.close();
}

// Needs an earlier successful open(); on a closed connection it returns false without trying the
// schema.
bool SqlPresetDatabase::createTables()
{
    if (!m_conn.isOpen())
        return false;
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_preset.db"), "SqlPresetDatabase::createTables");
}

// The id in info is not written, so the caller's struct does not learn the new row's id.
// presetPointId is the number the caller chose.
bool SqlPresetDatabase::addPresetPoint(const PresetPointDBInfo &info)
{
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("insert into PresetPointTable (presetPointId, name, myDevice, waynum, demo) values (?,?,?,?,?)"),
        {info.presetPointId, info.name, info.myDevice, info.waynum, info.demo}, "SqlPresetDatabase::addPresetPoint");
}

// Table and column names cannot be bound as SQL parameters, so they are put into the text and must
// stay literals from this class; only the value is bound. For example, deletePresetPoint(7) runs
// "delete from PresetPointTable where presetPointId=?" with 7.
bool SqlPresetDatabase::deleteWhere(const char *table, const char *column, int value, const char *context)
{
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("delete from %1 where %2=?").arg(QLatin1String(table), QLatin1String(column)),
                              {value}, context);
}

bool SqlPresetDatabase::deletePresetPoint(int presetPointId)
{
    return deleteWhere("PresetPointTable", "presetPointId", presetPointId, "SqlPresetDatabase::deletePresetPoint");
}

bool SqlPresetDatabase::deletePresetPointByDevice(int device)
{
    return deleteWhere("PresetPointTable", "myDevice", device, "SqlPresetDatabase::deletePresetPointByDevice");
}

// Appends to list without clearing it, so a reused list keeps its old entries in front.
void SqlPresetDatabase::getPresetPointList(QList<PresetPointDBInfo> &list, int device, int channel)
{
    if (!m_conn.isOpen())
        return;
    QSqlQuery q(m_conn.db());
    QString sql = QStringLiteral("select * from PresetPointTable");
    QVariantList values;
    // The filter applies only when both values are usable; channel 0 counts, device 0 does not.
    // Device 3 with channel 0 gives that channel's presets, while device 3 with channel -1 gives
    // the whole table.
    if (device > 0 && channel >= 0) {
        sql += QStringLiteral(" where myDevice=? and waynum=?");
        values << device << channel;
    }
    sql += QStringLiteral(" order by id");
    if (!SqlStatement::exec(q, sql, values, "SqlPresetDatabase::getPresetPointList"))
        return;
    // One reader serves the whole loop: it is tied to the query and reads whichever row next()
    // last moved to.
    SqlRowReader row(q);
    while (q.next())
        list.append(readPreset(row));
}

bool SqlPresetDatabase::addPresetPointBind(PRESETPOINTBIND b)
{
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("insert into PresetPointBindTable (presetPointId, name, myDevice, waynum, myPath, myTime, "
                       "mySpeed, myPresetPointId, demo) values (?,?,?,?,?,?,?,?,?)"),
        {b.presetPointId, b.name, b.myDevice, b.waynum, b.myPath, b.myTime, b.mySpeed, b.myPresetPointId, b.demo},
        "SqlPresetDatabase::addPresetPointBind");
}

// Rows are matched on presetPointId, not on the id column. The id and presetPointId inside b are
// ignored, so a bind's number cannot be changed here.
bool SqlPresetDatabase::modifyPresetPointBind(int bindId, PRESETPOINTBIND b)
{
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("update PresetPointBindTable set name=?, myDevice=?, waynum=?, myPath=?, myTime=?, mySpeed=?, "
                       "myPresetPointId=?, demo=? where presetPointId=?"),
        {b.name, b.myDevice, b.waynum, b.myPath, b.myTime, b.mySpeed, b.myPresetPointId, b.demo, bindId},
        "SqlPresetDatabase::modifyPresetPointBind");
}

// If several binds share the number, the one with the lowest id is returned. bind is assigned only
// on success.
bool SqlPresetDatabase::getPresetPointBind(int bindId, PRESETPOINTBIND &bind)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select * from PresetPointBindTable where presetPointId=? order by id limit 1"),
                            {bindId}, "SqlPresetDatabase::getPresetPointBind"))
        return false;
    SqlRowReader row(q);
    if (!q.next())
        return false;
    bind = readBind(row);
    return true;
}

// Appends the path's binds in id order, which follows the rows' ids and not any field of the bind.
void SqlPresetDatabase::getPresetPointBindList(QList<PRESETPOINTBIND> &list, int pathId)
{
    if (!m_conn.isOpen())
        return;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select * from PresetPointBindTable where myPath=? order by id"), {pathId},
                            "SqlPresetDatabase::getPresetPointBindList"))
        return;
    SqlRowReader row(q);
    while (q.next())
        list.append(readBind(row));
}

// Tells whether some bind still refers to this preset. False also covers a closed store or a
// failed query, so it does not prove the preset is unused.
bool SqlPresetDatabase::isPresetPointBindExist(int presetPointId)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select id from PresetPointBindTable where myPresetPointId=? limit 1"),
                            {presetPointId}, "SqlPresetDatabase::isPresetPointBindExist"))
        return false;
    return q.next();
}

bool SqlPresetDatabase::deletePresetPointBind(int bindId)
{
    return deleteWhere("PresetPointBindTable", "presetPointId", bindId, "SqlPresetDatabase::deletePresetPointBind");
}

// Removes the binds that refer to a preset, whatever path they are on; deletePresetPoint names
// only the preset table in its own statement.
bool SqlPresetDatabase::deletePresetPointBindByPreset(int presetPointId)
{
    return deleteWhere("PresetPointBindTable", "myPresetPointId", presetPointId,
                       "SqlPresetDatabase::deletePresetPointBindByPreset");
}

bool SqlPresetDatabase::deletePresetPointBindByDevice(int device)
{
    return deleteWhere("PresetPointBindTable", "myDevice", device, "SqlPresetDatabase::deletePresetPointBindByDevice");
}

// Returns 0 for an empty table, a closed store and a failed query alike, so callers cannot tell
// these apart.
int SqlPresetDatabase::maxOf(const char *table, const char *column)
{
    if (!m_conn.isOpen())
        return 0;
    QSqlQuery q(m_conn.db());
    if (!q.exec(QStringLiteral("select max(%1) from %2").arg(QLatin1String(column), QLatin1String(table)))) {
        SqlStatement::logError("SqlPresetDatabase::max", q);
        return 0;
    }
    // max() over an empty table still yields one row, holding NULL, which toInt() turns into 0.
    // Negative maxima are also raised to 0: values 2, 5 and 9 give 9, while only -1 gives 0.
    const int v = q.next() ? q.value(0).toInt() : 0;
    return v > 0 ? v : 0;
}

// Highest bind number in use, not the highest row id. Nothing is reserved, so the result stays the
// same until a bind with a higher number is stored.
int SqlPresetDatabase::getMaxPresetPointBindId()
{
    return maxOf("PresetPointBindTable", "presetPointId");
}

bool SqlPresetDatabase::addCruisePath(CruisePathDBInfo p)
{
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("insert into CruisePathTable (pathId, name, myDevice, waynum, channelId, demo) values (?,?,?,?,?,?)"),
        {p.pathId, p.name, p.myDevice, p.waynum, p.channelId, p.demo}, "SqlPresetDatabase::addCruisePath");
}

// Shared by both path lookups. The statement must select every column read below, and its values
// must follow the order of the placeholders. path is filled only when a row is found.
bool SqlPresetDatabase::findPath(CruisePathDBInfo &path, const QString &sql, const QVariantList &values)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, sql, values, "SqlPresetDatabase::getCruisePath"))
        return false;
    SqlRowReader row(q);
    if (!q.next())
        return false;
    path.id = row.toInt("id");
    path.pathId = row.toInt("pathId");
    path.name = row.text("name");
    path.myDevice = row.toInt("myDevice");
    path.waynum = row.toInt("waynum");
    path.channelId = row.toInt("channelId");
    path.demo = row.text("demo");
    return true;
}

bool SqlPresetDatabase::getCruisePath(CruisePathDBInfo &path, const QString &name, int device, int channel)
{
    // '=' on text is case-sensitive in SQLite (binary collation).
    return findPath(path,
                    QStringLiteral("select * from CruisePathTable where name=? and myDevice=? and waynum=? order by id limit 1"),
                    {name, device, channel});
}

// Finds the path by channelId instead of the device and waynum pair; the name must match in case
// here too, and the lowest id wins among duplicates.
bool SqlPresetDatabase::getCruisePathByChannelId(CruisePathDBInfo &path, const QString &name, int channelId)
{
    return findPath(path, QStringLiteral("select * from CruisePathTable where name=? and channelId=? order by id limit 1"),
                    {name, channelId});
}

int SqlPresetDatabase::getMaxCruisePathId()
{
    return maxOf("CruisePathTable", "pathId");
}

// Clears only the device's paths; its presets and binds have their own ByDevice deletes.
bool SqlPresetDatabase::deleteCruisePathByDevice(int device)
{
    return deleteWhere("CruisePathTable", "myDevice", device, "SqlPresetDatabase::deleteCruisePathByDevice");
}
