/*
 * Keeps verification servers (table_device) and the camera channels bound to them (table_channel)
 * in db_faceserver.db, behind one shared instance. open() and then createTables() come before the
 * record calls. Server passwords are sealed on the way in and opened again in readServer(), so the
 * table holds only the sealed form. A channel's library list travels as one blob, written by
 * librariesToBlob() and read back by librariesFromBlob(). Adding looks for a duplicate first and
 * puts the new id into the caller's record; arrays from the query methods go back through the
 * matching free method.
 */
#include "SqlVerifyServDatabase.h"

#include "RecordArrayQuery.h"
#include "RecordText.h"
#include "SecretSeal.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "StoreCatalogue.h"
#include "StoreInstance.h"
#include "StoreSchema.h"
#include <QDebug>
#include <QSqlQuery>
#include <cstring>

namespace {

const char Duplicate[] = "记录已存在！";

// Shared by the list query and the lookup by id, so that both open the password in the same way.
void readServer(const SqlRowReader &row, VerifyServerInfo &s)
{
    s.id = row.toInt("id");
    s.name = row.text("name");
    s.ip = row.text("ip");
    s.port = row.toInt("port");
    s.user = row.text("user");
    bool ok = false;
    s.password = SecretSeal::open(row.text("pass"), &ok);
    // A password that cannot be opened comes out empty; the rest of the record is still delivered.
    if (!ok)
        s.password.clear();
    s.mark = row.text("mark");
}

// NULL for no library, as the column has always held.
QVariant blobValue(const QList<VerifyLibraryInfo> &libraries)
{
    // On reading, the NULL becomes an empty byte array and then an empty list again, so the round
    // trip keeps "no library".
    if (libraries.isEmpty())
        return QVariant(QVariant::ByteArray);
    return SqlVerifyServDatabase::librariesToBlob(libraries);
}

}  // namespace

SqlVerifyServDatabase *SqlVerifyServDatabase::s_instance = nullptr;

SqlVerifyServDatabase::SqlVerifyServDatabase()
    : m_conn(QStringLiteral("sqlite_verify"), QStringLiteral("db_faceserver.db"), StoreConnection::Shared)
{
}

SqlVerifyServDatabase::~SqlVerifyServDatabase() = default;

SqlVerifyServDatabase *SqlVerifyServDatabase::instance()
{
    return StoreInstance::get(s_instance, [] { return new SqlVerifyServDatabase; });
}

// Pointers obtained earlier from instance() are dead after this call. Resetting the pointer keeps
// a second release() harmless, as deleting null does nothing.
void SqlVerifyServDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

bool SqlVerifyServDatabase::open(const QString &fileName)
{
    // Checked on its own so that a missing driver gets its own message instead of looking like a
    // file that would not open.
    if (!StoreConnection::driverAvailable()) {
        qDebug() << "SQLite database driver not found";
        return false;
    }
    // The tables are not set up here; that takes a separate createTables() call.
    return m_conn.open(fileName);
}

bool SqlVerifyServDatabase::createTables()
{
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_faceserver.db"), "SqlVerifyServDatabase::createTables");
}

// The records' memory is stored byte for byte, one after another, so the field order and sizes of
// VerifyLibraryInfo are the format of the column. Changing that struct makes blobs already stored
// unreadable. The number of records is not stored: the reader derives it from the blob's length.
QByteArray SqlVerifyServDatabase::librariesToBlob(const QList<VerifyLibraryInfo> &libraries)
{
    QByteArray blob;
    blob.reserve(libraries.size() * int(sizeof(VerifyLibraryInfo)));
    for (const VerifyLibraryInfo &lib : libraries)
        blob.append(reinterpret_cast<const char *>(&lib), int(sizeof lib));
    return blob;
}

QList<VerifyLibraryInfo> SqlVerifyServDatabase::librariesFromBlob(const QByteArray &blob)
{
    QList<VerifyLibraryInfo> libraries;
    const int size = int(sizeof(VerifyLibraryInfo));
    // Only whole records are read. If a record took 100 bytes, a blob of 250 would give those at 0
    // and 100 and drop the last 50 bytes; an empty blob gives an empty list.
    for (int at = 0; at + size <= blob.size(); at += size) {
        VerifyLibraryInfo lib;
        // Copied out rather than read in place, because the blob's bytes need not be aligned for
        // the struct.
        std::memcpy(&lib, blob.constData() + at, sizeof lib);
        // A damaged blob must not leave unterminated texts behind.
        lib.name[sizeof lib.name - 1] = '\0';
        lib.id[sizeof lib.id - 1] = '\0';
        libraries.append(lib);
    }
    return libraries;
}

// ---- servers ------------------------------------------------------------

bool SqlVerifyServDatabase::isVerifyServerExist(const VerifyServerInfo &server)
{
    if (!m_conn.isOpen())
        return false;
    // Two servers clash when they share ip and port, or when they share a name. The outer brackets
    // matter once the id condition is appended: "and" binds tighter than "or", so without them the
    // exclusion would apply to the name only.
    QString sql = QStringLiteral("select id from table_device where ((ip=? and port=?) or name=?)");
    QVariantList values = {server.ip, server.port, server.name};
    // A stored server must not count as its own duplicate. Saving server 7 with its ip, port and
    // name unchanged would otherwise find row 7 and be refused.
    if (server.id > 0) {
        sql += QStringLiteral(" and id<>?");
        values << server.id;
    }
    QSqlQuery q(m_conn.db());
    return SqlStatement::exec(q, sql, values, "SqlVerifyServDatabase::isVerifyServerExist") && q.next();
}

bool SqlVerifyServDatabase::addVerifyServer(VerifyServerInfo &server)
{
    if (!m_conn.isOpen())
        return false;
    // The check runs on a copy with id 0, so it covers every row even if the caller's record still
    // carries an id.
    VerifyServerInfo probe = server;
    probe.id = 0;
    if (isVerifyServerExist(probe)) {
        qDebug() << Duplicate;
        return false;
    }
    bool sealed = false;
    const QString pass = SecretSeal::seal(server.password, &sealed);
    if (!sealed)
        return false;  // never store the password in the clear
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("insert into table_device (name, ip, port, user, pass, mark) "
                                              "values (?, ?, ?, ?, ?, ?)"),
                            {server.name, RecordText::notNull(server.ip), server.port, RecordText::notNull(server.user), RecordText::notNull(pass), server.mark},
                            "SqlVerifyServDatabase::addVerifyServer"))
        return false;
    const qint64 id = SqlStatement::lastInsertId(q, m_conn.db(), QStringLiteral("table_device"));
    if (id < 1)
        return false;
    // The caller's record is changed only here, so it is untouched whenever the result is false.
    server.id = int(id);
    return true;
}

bool SqlVerifyServDatabase::modifyVerifyServer(const VerifyServerInfo &server)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlVerifyServDatabase::modifyVerifyServer", m_conn.db());
        return false;
    }
    // The record goes in with its own id, which leaves its own row out of the check.
    if (isVerifyServerExist(server)) {
        qDebug() << Duplicate;
        return false;
    }
    bool sealed = false;
    const QString pass = SecretSeal::seal(server.password, &sealed);
    if (!sealed)
        return false;
    // Every column is rewritten, so the caller must pass the complete record with the plain
    // password; a field left empty replaces the stored value. An id that matches no row still
    // returns true.
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("update table_device set name=?, ip=?, port=?, user=?, pass=?, mark=? "
                                             "where id=?"),
                              {server.name, RecordText::notNull(server.ip), server.port, RecordText::notNull(server.user), RecordText::notNull(pass), server.mark, server.id},
                              "SqlVerifyServDatabase::modifyVerifyServer");
}

bool SqlVerifyServDatabase::deleteVerifyServer(const VerifyServerInfo &filter)
{
    if (!m_conn.isOpen())
        return false;
    // Only id, ip and port select rows here. The port narrows an ip and is ignored without one: an
    // ip with port 0 matches the servers at that ip on every port.
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    if (!filter.ip.isEmpty()) {
        c.add(QStringLiteral("ip=?"), filter.ip);
        c.addIf(filter.port > 0, QStringLiteral("port=?"), filter.port);
    }
    // A filter without a usable field, such as one with only a name, is refused; the delete would
    // otherwise run without a condition and empty the table.
    if (c.isEmpty())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_device") + c.where(), c.values(),
                              "SqlVerifyServDatabase::deleteVerifyServer");
}

int SqlVerifyServDatabase::queryVerifyServers(const VerifyServerInfo &filter, VerifyServerInfo **out, int *count)
{
    // Unlike in deleteVerifyServer(), the name counts as a condition and an empty filter is
    // accepted. The empty QString passed below is a fixed argument, not part of the filter.
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(!filter.name.isEmpty(), QStringLiteral("name=?"), filter.name);
    if (!filter.ip.isEmpty()) {
        c.add(QStringLiteral("ip=?"), filter.ip);
        c.addIf(filter.port > 0, QStringLiteral("port=?"), filter.port);
    }
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_device"), c, QString(), out, count,
                                 "SqlVerifyServDatabase::queryVerifyServers", readServer);
}

bool SqlVerifyServDatabase::getVerifyServerById(VerifyServerInfo *server, int id)
{
    if (!server || id <= 0) {
        qDebug() << "SqlVerifyServDatabase::getVerifyServerById invalid param";
        return false;
    }
    if (!m_conn.isOpen()) {
        qDebug() << "database is not prepared ok";
        return false;
    }
    QSqlQuery q(m_conn.db());
    // The caller's record is filled only once a row has been found, so a failed lookup leaves it
    // as it was.
    if (!SqlStatement::exec(q, QStringLiteral("select * from table_device where id=?"), {id},
                            "SqlVerifyServDatabase::getVerifyServerById")
        || !q.next())
        return false;
    SqlRowReader row(q);
    readServer(row, *server);
    return true;
}

bool SqlVerifyServDatabase::freeVerifyServers(VerifyServerInfo *array, int)
{
    return RecordArrayQuery::free(array);
}

// ---- channel bindings ---------------------------------------------------

bool SqlVerifyServDatabase::isVerifyChannelExist(const VerifyChannelInfo &ch)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    // Server, device, channel and source type together identify a binding, so the same camera
    // channel may be bound again with another srctype or to another server. The device passes
    // through notNull() just as in the insert, so that the same input is compared in the form it
    // was stored in.
    return SqlStatement::exec(q, QStringLiteral("select id from table_channel where serverid=? and device=? and "
                                                "channel=? and srctype=?"),
                              {ch.serverid, RecordText::notNull(ch.device), ch.channel, ch.srctype},
                              "SqlVerifyServDatabase::isVerifyChannelExist")
        && q.next();
}

bool SqlVerifyServDatabase::addVerifyChannel(VerifyChannelInfo &ch)
{
    if (!m_conn.isOpen())
        return false;
    // The check does not look at ch.id, so a record that was already added is refused when it is
    // added again.
    if (isVerifyChannelExist(ch)) {
        qDebug() << Duplicate;
        return false;
    }
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("insert into table_channel (serverid, name, device, channel, srctype, "
                                              "libraryid, mark) values (?, ?, ?, ?, ?, ?, ?)"),
                            {ch.serverid, ch.name, RecordText::notNull(ch.device), ch.channel, ch.srctype, blobValue(ch.libraries), ch.mark},
                            "SqlVerifyServDatabase::addVerifyChannel"))
        return false;
    const qint64 id = SqlStatement::lastInsertId(q, m_conn.db(), QStringLiteral("table_channel"));
    if (id < 1)
        return false;
    // Set only after the insert succeeded, so a false result leaves the caller's record unchanged.
    ch.id = int(id);
    return true;
}

bool SqlVerifyServDatabase::modifyVerifyChannel(const VerifyChannelInfo &ch)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlVerifyServDatabase::modifyVerifyChannel", m_conn.db());
        return false;
    }
    // The whole row is rewritten, library list included: an empty list sets libraryid to NULL and
    // so removes the bindings' earlier libraries.
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("update table_channel set serverid=?, name=?, device=?, channel=?, "
                                             "srctype=?, libraryid=?, mark=? where id=?"),
                              {ch.serverid, ch.name, RecordText::notNull(ch.device), ch.channel, ch.srctype, blobValue(ch.libraries),
                               ch.mark, ch.id},
                              "SqlVerifyServDatabase::modifyVerifyChannel");
}

bool SqlVerifyServDatabase::deleteVerifyChannel(const VerifyChannelInfo &filter)
{
    if (!m_conn.isOpen())
        return false;
    // A serverid of 3 alone removes all bindings of that server. Adding device "cam1" and channel
    // 0 narrows it to that one channel, while channel -1 takes every channel of the device. A
    // channel without a device is ignored.
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.serverid > 0, QStringLiteral("serverid=?"), filter.serverid);
    if (!filter.device.isEmpty()) {
        c.add(QStringLiteral("device=?"), filter.device);
        c.addIf(filter.channel >= 0, QStringLiteral("channel=?"), filter.channel);
    }
    // Stops a filter with no usable field from deleting every binding.
    if (c.isEmpty())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_channel") + c.where(), c.values(),
                              "SqlVerifyServDatabase::deleteVerifyChannel");
}

int SqlVerifyServDatabase::queryVerifyChannels(const VerifyChannelInfo &filter, VerifyChannelInfo **out, int *count)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.serverid > 0, QStringLiteral("serverid=?"), filter.serverid);
    c.addIf(!filter.name.isEmpty(), QStringLiteral("name=?"), filter.name);
    if (!filter.device.isEmpty()) {
        c.add(QStringLiteral("device=?"), filter.device);
        c.addIf(filter.channel > 0, QStringLiteral("channel=?"), filter.channel);
    }
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_channel"), c, QString(), out, count,
                                 "SqlVerifyServDatabase::queryVerifyChannels",
                                 [](const SqlRowReader &row, VerifyChannelInfo &r) {
                                     r.id = row.toInt("id");
                                     r.serverid = row.toInt("serverid");
                                     r.name = row.text("name");
                                     r.device = row.text("device");
                                     r.channel = row.toInt("channel");
                                     r.srctype = row.toInt("srctype");
                                     // Must go through bytes(), not text(), because the column
                                     // holds raw records that a conversion to text could damage.
                                     r.libraries = librariesFromBlob(row.bytes("libraryid"));
                                     r.mark = row.text("mark");
                                 });
}

bool SqlVerifyServDatabase::freeVerifyChannels(VerifyChannelInfo *array, int)
{
    // Takes the array that queryVerifyChannels() handed out; its length is not needed.
    return RecordArrayQuery::free(array);
}
