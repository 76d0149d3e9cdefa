/*
 * Stores tracks as rows of LocusTable in db_ptz.db, over one connection held by the object. open()
 * must come first; it also sets up the tables, and the row operations give 0 or false while the
 * connection is closed. Texts and numbers reach the SQL as bound values through SqlStatement,
 * while deleting and querying turn the filled-in fields of a filter record into conditions. A
 * query hands its caller an array, which goes back through freeLocusList().
 */
#include "SqlPtzDatabase.h"

#include "RecordArrayQuery.h"
#include "RecordText.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include <QDebug>
#include <QSqlQuery>

namespace {

const char NotOpened[] = "db is not opened";

}  // namespace

SqlPtzDatabase::SqlPtzDatabase()
    : m_conn(QStringLiteral("ptz_connect"), QStringLiteral("db_ptz.db"), StoreConnection::PerObject)
{
}

SqlPtzDatabase::~SqlPtzDatabase() = default;

bool SqlPtzDatabase::open()
{
    // A repeated call leaves the open connection as it is and does not set up the tables again.
    if (m_conn.isOpen())
        return false;
    if (!m_conn.open())
        return false;
    createTables();
    return true;
}

void SqlPtzDatabase::createTables()
{
    StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_ptz.db"), "SqlPtzDatabase::createTables");
}

void SqlPtzDatabase::close()
{
    m_conn.close();
}

int SqlPtzDatabase::addLocus(const LocusDBInfo &locus)
{
    if (!m_conn.isOpen()) {
        qDebug() << NotOpened;
        return 0;
    }
    // The query is kept in a local variable because lastInsertId() below asks this same object for
    // the new row's id.
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("insert into LocusTable (name, device, channel) values (?, ?, ?)"),
                            {RecordText::notNull(locus.name), RecordText::notNull(locus.device), locus.channel}, "SqlPtzDatabase::addLocus"))
        return 0;
    return int(SqlStatement::lastInsertId(q, m_conn.db(), QStringLiteral("LocusTable")));
}

bool SqlPtzDatabase::renameLocus(const LocusDBInfo &locus)
{
    if (!m_conn.isOpen()) {
        qDebug() << NotOpened;
        return false;
    }
    // Only the name is written. An id that matches no row is still a success, since the statement
    // itself ran.
    return SqlStatement::exec(m_conn.db(), QStringLiteral("update LocusTable set name=? where id=?"),
                              {RecordText::notNull(locus.name), locus.id}, "SqlPtzDatabase::renameLocus");
}

bool SqlPtzDatabase::deleteLocus(const LocusDBInfo &filter)
{
    if (!m_conn.isOpen()) {
        qDebug() << NotOpened;
        return false;
    }
    // Tracks of the same name may exist on other cameras: without an id the
    // camera must be named.
    if (filter.id < 1 && filter.device.isEmpty())
        return false;
    // The check above ensures that at least one condition is added, so the delete never runs
    // without a where clause. With id 0, name "A", device "cam1" and channel 2 the conditions are
    // name, device and channel; with channel -1 the channel is left out.
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(!filter.name.isEmpty(), QStringLiteral("name=?"), filter.name);
    if (!filter.device.isEmpty()) {
        c.add(QStringLiteral("device=?"), filter.device);
        c.addIf(filter.channel >= 0, QStringLiteral("channel=?"), filter.channel);
    }
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from LocusTable") + c.where(), c.values(),
                              "SqlPtzDatabase::deleteLocus");
}

int SqlPtzDatabase::queryLocusList(const LocusDBInfo &filter, LocusDBInfo **out, int *count)
{
    if (count)
        *count = 0;
    // The caller's pointer must be null on entry, so that an array it still holds is not
    // overwritten and lost. The count is already 0 by then, so it is right on every early return.
    if (!out || *out) {
        qDebug() << "buffer is not null";
        return 0;
    }
    if (!m_conn.isOpen()) {
        qDebug() << NotOpened;
        return 0;
    }
    // An empty filter is allowed here, unlike in deleteLocus(), and adds no condition. A channel
    // given without a device is ignored.
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(!filter.name.isEmpty(), QStringLiteral("name=?"), filter.name);
    if (!filter.device.isEmpty()) {
        c.add(QStringLiteral("device=?"), filter.device);
        c.addIf(filter.channel >= 0, QStringLiteral("channel=?"), filter.channel);
    }
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from LocusTable"), c, QString(), out, count,
                                 "SqlPtzDatabase::queryLocusList", [](const SqlRowReader &row, LocusDBInfo &r) {
                                     r.id = row.toInt("id");
                                     r.name = row.text("name");
                                     r.device = row.text("device");
                                     r.channel = row.toInt("channel");
                                 });
}

void SqlPtzDatabase::freeLocusList(LocusDBInfo *array, int)
{
    RecordArrayQuery::free(array);
}

int SqlPtzDatabase::getLocusSequence()
{
    if (!m_conn.isOpen())
        return 0;
    QSqlQuery q(m_conn.db());
    // sqlite_sequence is SQLite's own record of the highest id used in each autoincrement table.
    // It is not lowered when rows are deleted, so the result can be above the highest id still
    // present.
    if (!SqlStatement::exec(q, QStringLiteral("select seq from sqlite_sequence where name=?"),
                            {QStringLiteral("LocusTable")}, "SqlPtzDatabase::getLocusSequence"))
        return 0;
    return q.next() ? q.value(0).toInt() : 0;
}
