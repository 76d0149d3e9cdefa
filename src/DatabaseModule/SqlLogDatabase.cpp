/*
 * Keeps operation logs, roles, users, channel rights, downloads, marks, kept clips and saved alarm
 * searches in one SQLite store, reached through the single instance and its connection m_conn.
 * Adders look for an equal row first where duplicates matter, then go through insert, which writes
 * the new id into the caller's record. Deletes and queries turn the set fields of a filter record
 * into conditions, and the arrays queries hand out go back through the matching free method. Saved
 * searches added in bulk pass through m_searchHistory, which calls back into writeSearchLogs, so
 * deletes of saved searches must reach that history as well as the table.
 */
#include "SqlLogDatabase.h"

#include "RecordArrayQuery.h"
#include "RecordText.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreBusyWait.h"
#include "StoreInstance.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"

#include <QDateTime>
#include <QDebug>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Zero-padded with the largest unit first, so comparing two such texts in SQL orders them by time;
// deleteMark relies on this for its range.
const char TimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// A table name cannot be bound as an SQL parameter, so getLastId checks the name it is given
// against this list before it goes into the text. A new table must be added here, or its highest
// id reads as 0.
const QStringList &storeTables()
{
    static const QStringList tables = {
        QStringLiteral("table_log"), QStringLiteral("table_role"), QStringLiteral("table_user"),
        QStringLiteral("table_chanright"), QStringLiteral("table_download"), QStringLiteral("table_mark"),
        QStringLiteral("table_searchlog"), QStringLiteral("table_keep")};
    return tables;
}

// The password value a query hands back: the hash, never an old plain value.
void copyStoredPassword(const QByteArray &stored, char (&dst)[64])
{
    // A value that is not a hash leaves the record's password empty. updateUser takes an empty
    // password as "keep the stored one", so a record read and saved again does not overwrite an
    // old value.
    if (UserPasswordHash::isHashed(stored))
        Utf8Text::copy(dst, stored);
    else
        Utf8Text::copy(dst, QByteArray());
}

// Shared by queryUsers and verifyLogin, so both hide an unhashed password the same way. The
// channel rights in the record are not filled here.
void readUser(const SqlRowReader &row, UserDBInfo &u)
{
    u.id = row.toInt("id");
    row.copyText("name", u.name);
    copyStoredPassword(row.bytes("password"), u.password);
    // Not read from the row: each record read starts with status 0.
    u.status = 0;
    u.remix = row.toInt("remix");
    u.role = row.toInt("role");
    u.right = row.toInt("right");
    u.org = row.toInt("org");
    row.copyText("mark", u.mark);
}

}  // namespace

SqlLogDatabase *SqlLogDatabase::s_instance = nullptr;

// The history gets writeSearchLogs as its way to the table: it passes the rows and how long to
// wait for a lock, and learns from the result whether the batch was committed.
SqlLogDatabase::SqlLogDatabase()
    : m_conn(QStringLiteral("sqlite_logs"), QStringLiteral("db_log.db"), StoreConnection::Shared)
    , m_searchHistory([this](QVector<SearchLogDBInfo> &rows, int waitMs) { return writeSearchLogs(rows, waitMs); })
{
}

SqlLogDatabase::~SqlLogDatabase() = default;

SqlLogDatabase *SqlLogDatabase::instance()
{
    return StoreInstance::get(s_instance, [] { return new SqlLogDatabase; });
}

// Does nothing when no instance was made. Pointers obtained from instance() before this call
// dangle afterwards.
void SqlLogDatabase::release()
{
    if (!s_instance)
        return;
    // The history writes through the connection, so it has to finish while the connection is still
    // open; the object goes last.
    s_instance->m_searchHistory.finish();
    s_instance->m_conn.release();
    delete s_instance;
    // Back to null, so that a second release returns at once and instance() is not left with the
    // deleted object.
    s_instance = nullptr;
}

bool SqlLogDatabase::open(const QString &fileName)
{
    return m_conn.open(fileName);
}

bool SqlLogDatabase::createTables()
{
    // The statements are looked up under this fixed name, whatever file name open was given. The
    // connection has to be open before this.
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_log.db"), "SqlLogDatabase::createTables");
}

int SqlLogDatabase::getLastId(const QString &table)
{
    // Only the store's own tables may be named in SQL text.
    if (!storeTables().contains(table))
        return 0;
    // Narrowed to int, as the ids in the records are.
    return int(SqlStatement::highestId(m_conn.db(), table));
}

// The one way new rows enter the tables. On success *id holds the row's id; on failure it keeps
// the value the caller had there. The table name is needed to find the id of the new row.
bool SqlLogDatabase::insert(const QString &sql, const QVariantList &values, const QString &table, int *id,
                            const char *context)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, sql, values, context))
        return false;
    // Ids count from 1, so anything lower means that the id could not be found, and the call
    // reports failure although the statement itself ran.
    const qint64 newId = SqlStatement::lastInsertId(q, m_conn.db(), table);
    if (newId < 1)
        return false;
    *id = int(newId);
    return true;
}

// True when the statement yields at least one row. A closed store or a failed statement gives
// false too, so false does not prove that the row is missing.
bool SqlLogDatabase::exists(const QString &sql, const QVariantList &values, const char *context)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, sql, values, context))
        return false;
    return q.next();
}

// ---- operation log ------------------------------------------------------

bool SqlLogDatabase::addLog(LogDBInfo &log)
{
    // The favorite flag is not among the columns written, so a new entry takes the table's default
    // for it; updateLogFavorite sets it later.
    return insert(QStringLiteral("insert into table_log (devid, chanid, type, alarmtime, user, log) "
                                 "values (?, ?, ?, ?, ?, ?)"),
                  {log.devid, log.chanid, log.type, RecordText::of(log.alarmtime), RecordText::of(log.user), RecordText::of(log.log)},
                  QStringLiteral("table_log"), &log.id, "SqlLogDatabase::addLog");
}

namespace {

// Columns are found by name, so the order "select *" returns them in does not matter. Texts are
// cut to the size of the record's arrays, which is why readLogs fetches its place's time
// separately.
void readLog(const SqlRowReader &row, LogDBInfo &r)
{
    r.id = row.toInt("id");
    r.devid = row.toInt("devid");
    r.chanid = row.toInt("chanid");
    r.type = row.toInt("type");
    row.copyText("alarmtime", r.alarmtime);
    row.copyText("user", r.user);
    row.copyText("log", r.log);
    r.favorite = row.toInt("favorite");
}

// The rows of a log search, past a place when one is given. Each bound on
// the time is a single condition, so SQLite walks the time index from the
// page's place on; the id terms are written "+id" so it never prefers the
// table's own order, which would read and sort every match.
// afterTime: the stored time of the stretch's place row, whole.
SqlConditions logSearch(const LogDBInfo &f, int upToId, const SqlLogDatabase::LogStretch *stretch = nullptr,
                        const QString &afterTime = QString())
{
    // Every condition added is joined with the others, so a row has to meet all of them; fields
    // that are not set add nothing.
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    c.addIf(f.type > 0, QStringLiteral("type=?"), f.type);
    c.addIf(RecordText::isSet(f.alarmtime), QStringLiteral("alarmtime=?"), RecordText::of(f.alarmtime));
    // An upper id keeps entries added after a search began out of its later pages and counts.
    // Values below 1, such as the 0 queryLogs passes, mean no bound.
    c.addIf(upToId >= 1, QStringLiteral("+id<=?"), upToId);
    QString from = RecordText::of(f.beginTime);
    QString to = RecordText::of(f.endTime);
    // The place is the row the last stretch ended at. Its time is merged into the plain time
    // range, and the extra condition settles the rows that share its second.
    if (stretch && stretch->after.id >= 1) {
        const int afterId = stretch->after.id;
        if (stretch->fromOldest) {
            // Walking upwards, the later of the two lower bounds wins: with a range from 08:00:00
            // and a place at 10:00:05, reading starts at 10:00:05.
            if (from.isEmpty() || afterTime > from)
                from = afterTime;
            c.add(QStringLiteral("(alarmtime>? or +id>?)"), QVariantList{afterTime, afterId});
        } else {
            // Walking downwards, the earlier upper bound wins. This bound lets the index start at
            // the place; the "or" condition below could not do that by itself.
            if (to.isEmpty() || afterTime < to)
                to = afterTime;
            // With the place at 10:00:05 and id 50, id 49 of the same second and id 60 at 10:00:04
            // still come, while id 51 at 10:00:05 lies before the place and is left out.
            c.add(QStringLiteral("(alarmtime<? or +id<?)"), QVariantList{afterTime, afterId});
        }
    }
    // Both ends are inclusive. For a place they have to be, or the remaining rows of its second
    // would be lost.
    c.addIf(!from.isEmpty(), QStringLiteral("alarmtime>=?"), from);
    c.addIf(!to.isEmpty(), QStringLiteral("alarmtime<=?"), to);
    return c;
}

} // namespace

// Builds all matches as one array in memory, newest first, with the id deciding between entries of
// the same second. For long results readLogs hands rows over one at a time.
int SqlLogDatabase::queryLogs(const LogDBInfo &filter, LogDBInfo **out, int *count)
{
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_log"), logSearch(filter, 0),
                                 QStringLiteral(" order by alarmtime desc, id desc"), out, count,
                                 "SqlLogDatabase::queryLogs", &readLog);
}

// Number of matching entries with ids up to upToId (no bound below 1); -1 when the store is closed
// or a statement fails.
int SqlLogDatabase::countLogs(const LogDBInfo &filter, int upToId)
{
    if (!m_conn.isOpen())
        return -1;
    // Runs a statement that yields one number; -1 stands for a failure, since a count cannot be
    // negative.
    const auto count = [this](const QString &sql, const QVariantList &values) {
        QSqlQuery q(m_conn.db());
        if (!SqlStatement::exec(q, sql, values, "SqlLogDatabase::countLogs") || !q.next())
            return qint64(-1);
        return q.value(0).toLongLong();
    };
    const SqlConditions c = logSearch(filter, upToId);
    // The shortcut below works by subtracting what lies before and after the range, which is only
    // right when the time range and the highest id are the only conditions. An id, a type or an
    // exact time forces the direct count.
    const bool timeOnly = filter.id < 1 && filter.type <= 0 && !RecordText::isSet(filter.alarmtime);
    if (!timeOnly)
        return int(count(QStringLiteral("select count(*) from table_log") + c.where(), c.values()));
    // A range holding most of the log is counted from the rows outside it:
    // SQLite counts the whole table from its index pages without reading
    // each row, where a range is counted row by row. Both sides are counted
    // up to a growing budget, so the smaller one decides the cost.
    const QVariant upTo = upToId >= 1 ? upToId : INT_MAX;
    const QString from = RecordText::of(filter.beginTime);
    const QString to = RecordText::of(filter.endTime);
    // The inner limit ends the scan after budget rows. A result below the budget is therefore the
    // exact count, and one equal to it means "at least this many".
    const auto atMost = [&count](const QString &where, const QVariantList &values, qint64 budget) {
        return count(QStringLiteral("select count(*) from (select 1 from table_log") + where
                         + QStringLiteral(" limit ?)"),
                     QVariantList(values) << budget);
    };
    // Tries 20000, 160000, 1280000 rows and so on. The rows read in earlier rounds add up to a
    // small part of the last one, so starting over costs little.
    for (qint64 budget = 20000;; budget *= 8) {
        const qint64 inside = atMost(c.where(), c.values(), budget);
        // A failed count, -1, is below any budget and leaves here as well, which gives the caller
        // the -1 it expects.
        if (inside < budget)
            return int(inside);
        // An open end of the range has no rows beyond it, so there is nothing to count on that
        // side. The id bound is repeated here so that both sides count only ids up to upToId.
        const qint64 below = from.isEmpty() ? 0
            : atMost(QStringLiteral(" where +id<=? and alarmtime<?"), {upTo, from}, budget);
        const qint64 above = to.isEmpty() ? 0
            : atMost(QStringLiteral(" where +id<=? and alarmtime>?"), {upTo, to}, budget);
        if (below < 0 || above < 0)
            return -1;
        // Both sides must have ended under the budget; one that reached it is only known in part,
        // and the next round looks further.
        if (below < budget && above < budget) {
            const qint64 all = count(QStringLiteral("select count(*) from table_log"), {});
            // The count of the whole table includes entries above upToId, which neither the range
            // nor its two sides contain, so they are taken off separately.
            const qint64 later = upToId >= 1
                ? count(QStringLiteral("select count(*) from table_log where id>?"), {upToId}) : 0;
            if (all < 0 || later < 0)
                return -1;
            // With 1000000 entries, 2000 of them above upToId, 5000 before the range and 3000
            // after it, the first round stops at 20000 inside and the result is 1000000 - 2000 -
            // 5000 - 3000 = 990000.
            return int(all - later - below - above);
        }
    }
}

// Hands the matching entries to take one by one, starting past the stretch's place or, without
// one, at the end of the log it names. False means a failure or that take asked to stop; the
// caller has to tell the two apart itself.
bool SqlLogDatabase::readLogs(const LogDBInfo &filter, int upToId, const LogStretch &stretch,
                              const std::function<bool(const LogDBInfo &)> &take)
{
    if (!m_conn.isOpen())
        return false;
    // The place's time as stored: a record's copy holds 31 bytes of it, and
    // a cut time would skip or repeat the rows of its second.
    QString afterTime;
    if (stretch.after.id >= 1) {
        QSqlQuery q(m_conn.db());
        if (!SqlStatement::exec(q, QStringLiteral("select alarmtime from table_log where id=?"), {stretch.after.id},
                                "SqlLogDatabase::readLogs"))
            return false;
        // The place's row has been deleted, so there is no time to go on from: the call succeeds
        // without delivering anything.
        if (!q.next())
            return true;
        afterTime = q.value(0).toString();
    }
    // Passes the whole stored time along, since the stretch itself carries only the record's
    // shortened copy.
    const SqlConditions c = logSearch(filter, upToId, &stretch, afterTime);
    QVariantList values = c.values();
    // SQLite reads a limit of -1 as no limit; a limit of 0 delivers nothing. These two values come
    // last because the placeholders of limit and offset follow those of the conditions.
    values << (stretch.limit < 0 ? -1 : stretch.limit) << qMax(0, stretch.offset);
    // The order must agree with the direction logSearch used for the place, in time and in id, or
    // the next stretch would skip or repeat entries.
    const QString order = stretch.fromOldest ? QStringLiteral(" order by alarmtime, id limit ? offset ?")
                                             : QStringLiteral(" order by alarmtime desc, id desc limit ? offset ?");
    QSqlQuery q(m_conn.db());
    // Lets Qt drop each row once it is passed instead of caching it, so a long log does not pile
    // up in memory.
    q.setForwardOnly(true);
    if (!SqlStatement::exec(q, QStringLiteral("select * from table_log") + c.where() + order, values,
                            "SqlLogDatabase::readLogs"))
        return false;
    SqlRowReader row(q);
    LogDBInfo log;
    while (q.next()) {
        // The record is reused, so fields that readLog does not set, such as beginTime and
        // endTime, start clean for each row.
        log = LogDBInfo();
        readLog(row, log);
        if (!take(log))
            return false;
    }
    return true;
}

bool SqlLogDatabase::updateLogFavorite(const LogDBInfo &log)
{
    // The error is logged here because the statement that would otherwise report it is not
    // reached.
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlLogDatabase::updateLogFavorite", m_conn.db());
        return false;
    }
    return SqlStatement::exec(m_conn.db(), QStringLiteral("update table_log set favorite=? where id=?"),
                              {log.favorite, log.id}, "SqlLogDatabase::updateLogFavorite");
}

// The set fields narrow each other: a role id together with a type removes only that role's rows
// of that type.
bool SqlLogDatabase::deleteChanRight(const ChanRightDBInfo &filter)
{
    // A user's or a role's rows are selected by its own id alone; a filter
    // naming nothing deletes nothing.
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.type > 0, QStringLiteral("type=?"), filter.type);
    c.addIf(filter.roleid > 0, QStringLiteral("roleid=?"), filter.roleid);
    c.addIf(filter.userid > 0, QStringLiteral("userid=?"), filter.userid);
    // Without a condition the statement would be a plain delete of the whole table.
    if (c.isEmpty())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_chanright") + c.where(), c.values(),
                              "SqlLogDatabase::deleteChanRight");
}

// Empties the record tables but leaves table_role and table_user, so accounts survive. Each delete
// is a statement of its own: when one fails, the others are still tried and the caller is not
// told.
void SqlLogDatabase::clearRecordTables()
{
    if (!m_conn.isOpen())
        return;
    const char *const tables[] = {"table_chanright", "table_download", "table_keep",
                                  "table_log", "table_mark", "table_searchlog"};
    for (const char *t : tables)
        SqlStatement::exec(m_conn.db(), QStringLiteral("delete from ") + QLatin1String(t), {},
                           "SqlLogDatabase::clearRecordTables");
}

// ---- roles --------------------------------------------------------------

bool SqlLogDatabase::isRoleExist(const RoleDBInfo &role)
{
    return exists(QStringLiteral("select id from table_role where name=?"), {RecordText::of(role.name)},
                  "SqlLogDatabase::isRoleExist");
}

bool SqlLogDatabase::hasRoleName(const QString &name)
{
    // An empty name is answered without asking the store, so a row stored without a name does not
    // count as taken.
    if (name.isEmpty())
        return false;
    return exists(QStringLiteral("select id from table_role where name=?"), {name}, "SqlLogDatabase::hasRoleName");
}

// A role is told apart by its name alone; rights, org and mark may repeat. On success the record
// carries its new id.
bool SqlLogDatabase::addRole(RoleDBInfo &role)
{
    if (isRoleExist(role))
        return false;
    return insert(QStringLiteral("insert into table_role (name, right, org, mark) values (?, ?, ?, ?)"),
                  {RecordText::of(role.name), role.right, role.org, RecordText::of(role.mark)}, QStringLiteral("table_role"), &role.id,
                  "SqlLogDatabase::addRole");
}

// A filter without an id and a name lists all roles, unlike deleteRole, which refuses such a
// filter. The caller returns the array through freeRoles.
int SqlLogDatabase::queryRoles(const RoleDBInfo &filter, RoleDBInfo **out, int *count)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(RecordText::isSet(filter.name), QStringLiteral("name=?"), RecordText::of(filter.name));
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_role"), c, QString(), out, count,
                                 "SqlLogDatabase::queryRoles", [](const SqlRowReader &row, RoleDBInfo &r) {
                                     r.id = row.toInt("id");
                                     row.copyText("name", r.name);
                                     r.right = row.toInt("right");
                                     r.org = row.toInt("org");
                                     row.copyText("mark", r.mark);
                                 });
}

// The array was allocated by RecordArrayQuery and has to be given back there. The count is not
// needed for that.
bool SqlLogDatabase::freeRoles(RoleDBInfo *array, int)
{
    return RecordArrayQuery::free(array);
}

// Writes table_role only. Users hold a right value of their own, which updateUserRightByRole
// brings into line.
bool SqlLogDatabase::updateRole(const RoleDBInfo &role)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlLogDatabase::updateRole", m_conn.db());
        return false;
    }
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("update table_role set name=?, right=?, org=?, mark=? where id=?"),
                              {RecordText::of(role.name), role.right, role.org, RecordText::of(role.mark), role.id},
                              "SqlLogDatabase::updateRole");
}

// With both id and name set, a role must match both to go. The role's channel rights are removed
// by a separate deleteChanRight call.
bool SqlLogDatabase::deleteRole(const RoleDBInfo &filter)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(RecordText::isSet(filter.name), QStringLiteral("name=?"), RecordText::of(filter.name));
    if (c.isEmpty())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_role") + c.where(), c.values(),
                              "SqlLogDatabase::deleteRole");
}

// ---- users --------------------------------------------------------------

bool SqlLogDatabase::isUserExist(const UserDBInfo &user)
{
    // Compares name and role together, whereas hasUserName looks at the name under any role;
    // addUser asks both.
    return exists(QStringLiteral("select id from table_user where name=? and role=?"), {RecordText::of(user.name), user.role},
                  "SqlLogDatabase::isUserExist");
}

bool SqlLogDatabase::hasUserName(const QString &name)
{
    if (name.isEmpty())
        return false;
    return exists(QStringLiteral("select id from table_user where name=?"), {name}, "SqlLogDatabase::hasUserName");
}

bool SqlLogDatabase::addUser(UserDBInfo &user)
{
    // Login finds users by name, so a second user of a name could never log in.
    const QString name = RecordText::of(user.name);
    if (name.isEmpty() || hasUserName(name) || isUserExist(user))
        return false;
    // The length is bounded by the array, so a password that fills it without a closing zero is
    // not read past its end.
    QByteArray value(user.password, int(qstrnlen(user.password, sizeof user.password)));
    // A value already in hash form is stored as it is; hashing it again would make the user's
    // password stop matching.
    if (!UserPasswordHash::isHashed(value))
        value = UserPasswordHash::make(QString::fromUtf8(value));
    // No hash could be made, and a user is not stored without one.
    if (value.isEmpty())
        return false;
    const bool ok = insert(QStringLiteral("insert into table_user (name, password, remix, role, right, org, mark) "
                                          "values (?, ?, ?, ?, ?, ?, ?)"),
                           {name, QString::fromLatin1(value), user.remix, user.role, user.right, user.org,
                            RecordText::of(user.mark)},
                           QStringLiteral("table_user"), &user.id, "SqlLogDatabase::addUser");
    // The caller's record now holds the hash in place of the plain password, so saving it later
    // through updateUser leaves the password as it is.
    if (ok)
        Utf8Text::copy(user.password, value);
    return ok;
}

// Filters by id, name and role as far as they are set; an empty filter lists all users. Passwords
// come out as readUser gives them, as a hash or empty.
int SqlLogDatabase::queryUsers(const UserDBInfo &filter, UserDBInfo **out, int *count)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(RecordText::isSet(filter.name), QStringLiteral("name=?"), RecordText::of(filter.name));
    c.addIf(filter.role > 0, QStringLiteral("role=?"), filter.role);
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_user"), c, QString(), out, count,
                                 "SqlLogDatabase::queryUsers", readUser);
}

bool SqlLogDatabase::freeUsers(UserDBInfo *array, int)
{
    return RecordArrayQuery::free(array);
}

// Saves the user's fields by id. The password has three cases: empty keeps the stored one, a hash
// is written unchanged, and plain text is hashed first.
bool SqlLogDatabase::updateUser(UserDBInfo &user)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlLogDatabase::updateUser", m_conn.db());
        return false;
    }
    const QString name = RecordText::of(user.name);
    if (name.isEmpty())
        return false;
    // Renaming onto another user's name would hide one of the two at login.
    if (exists(QStringLiteral("select id from table_user where name=? and id<>?"), {name, user.id},
               "SqlLogDatabase::updateUser"))
        return false;
    QByteArray value(user.password, int(qstrnlen(user.password, sizeof user.password)));
    // This statement leaves the password column out, so editing a user whose password came back
    // empty from a query does not wipe it.
    if (value.isEmpty()) {
        return SqlStatement::exec(m_conn.db(),
                                  QStringLiteral("update table_user set name=?, remix=?, role=?, right=?, org=?, "
                                                 "mark=? where id=?"),
                                  {name, user.remix, user.role, user.right, user.org, RecordText::of(user.mark), user.id},
                                  "SqlLogDatabase::updateUser");
    }
    if (!UserPasswordHash::isHashed(value))
        value = UserPasswordHash::make(QString::fromUtf8(value));
    if (value.isEmpty())
        return false;
    const bool ok = SqlStatement::exec(m_conn.db(),
                                       QStringLiteral("update table_user set name=?, password=?, remix=?, role=?, "
                                                      "right=?, org=?, mark=? where id=?"),
                                       {name, QString::fromLatin1(value), user.remix, user.role, user.right, user.org,
                                        RecordText::of(user.mark), user.id},
                                       "SqlLogDatabase::updateUser");
    // Only after a successful write, so on failure the caller still has the password it tried to
    // set.
    if (ok)
        Utf8Text::copy(user.password, value);
    return ok;
}

// Gives every user of the role the same right value, replacing what each had, in one statement.
bool SqlLogDatabase::updateUserRightByRole(int right, int roleId)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlLogDatabase::updateUserRightByRole", m_conn.db());
        return false;
    }
    return SqlStatement::exec(m_conn.db(), QStringLiteral("update table_user set right=? where role=?"),
                              {right, roleId}, "SqlLogDatabase::updateUserRightByRole");
}

// An id and a name together must both match. Rows of the user in table_chanright need a
// deleteChanRight call of their own.
bool SqlLogDatabase::deleteUser(const UserDBInfo &filter)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(RecordText::isSet(filter.name), QStringLiteral("name=?"), RecordText::of(filter.name));
    if (c.isEmpty())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_user") + c.where(), c.values(),
                              "SqlLogDatabase::deleteUser");
}

// Shared by both password checks to replace an old stored form. The hash is bound as text, as
// addUser and updateUser bind it.
bool SqlLogDatabase::storePassword(int userId, const QByteArray &hash)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("update table_user set password=? where id=?"),
                              {QString::fromLatin1(hash), userId}, "SqlLogDatabase::storePassword");
}

// Finds the user by name and password. On success *user, when given, receives the stored record
// except for its rights list.
bool SqlLogDatabase::verifyLogin(const QString &name, const QString &password, UserDBInfo *user)
{
    if (name.isEmpty() || !m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select * from table_user where name=? order by id"), {name},
                            "SqlLogDatabase::verifyLogin"))
        return false;
    SqlRowReader row(q);
    // Several rows may bear one name, so each is tried in id order and the first whose password
    // matches is taken.
    while (q.next()) {
        const QByteArray stored = row.bytes("password");
        bool legacy = false;
        if (!UserPasswordHash::verify(password, stored, &legacy))
            continue;
        UserDBInfo found;
        readUser(row, found);
        // The password just proved right, so this is the moment the plain text is at hand to make
        // a new hash from. When that or the write fails, the login still succeeds and the next one
        // tries again.
        if (legacy) {
            const QByteArray hash = UserPasswordHash::make(password);
            // Copied only once stored, so the record does not show a hash that the table lacks.
            if (!hash.isEmpty() && storePassword(found.id, hash))
                Utf8Text::copy(found.password, hash);
        }
        if (user) {
            // The table row holds no rights list, so the assignment would empty the caller's; it
            // is set aside and put back.
            const QList<ChanRightDBInfo> rights = user->rights;
            *user = found;
            user->rights = rights;
        }
        return true;
    }
    return false;
}

// Checks the password of one known user, by id, without filling a record. An old stored form is
// replaced as in verifyLogin, and a failure to do so does not change the answer.
bool SqlLogDatabase::verifyPassword(int userId, const QString &password)
{
    if (userId < 1 || !m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select id, password from table_user where id=?"), {userId},
                            "SqlLogDatabase::verifyPassword")
        || !q.next())
        return false;
    bool legacy = false;
    // Column 1 is the password, following the order in the select above.
    if (!UserPasswordHash::verify(password, q.value(1).toByteArray(), &legacy))
        return false;
    if (legacy) {
        const QByteArray hash = UserPasswordHash::make(password);
        if (!hash.isEmpty())
            storePassword(userId, hash);
    }
    return true;
}

// ---- marks --------------------------------------------------------------

bool SqlLogDatabase::isMarkExist(const MarkDBInfo &mark)
{
    // One mark per device, channel and stored time; its text does not count, so addMark refuses a
    // second text for the same moment.
    return exists(QStringLiteral("select id from table_mark where devid=? and chanid=? and time=?"),
                  {mark.devid, mark.chanid, RecordText::of(mark.time)}, "SqlLogDatabase::isMarkExist");
}

bool SqlLogDatabase::addMark(MarkDBInfo &mark)
{
    if (isMarkExist(mark))
        return false;
    return insert(QStringLiteral("insert into table_mark (devid, chanid, time, mark) values (?, ?, ?, ?)"),
                  {mark.devid, mark.chanid, RecordText::of(mark.time), RecordText::of(mark.mark)}, QStringLiteral("table_mark"), &mark.id,
                  "SqlLogDatabase::addMark");
}

// Deletes the marks that meet every set field. The time is a window and not an exact value, unlike
// in the other deletes.
bool SqlLogDatabase::deleteMark(const MarkDBInfo &filter)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.devid > 0, QStringLiteral("devid=?"), filter.devid);
    c.addIf(filter.chanid >= 1, QStringLiteral("chanid=?"), filter.chanid);
    if (RecordText::isSet(filter.time)) {
        // One press removes any mark from 60 s before to 120 s after the time.
        const QString t = RecordText::of(filter.time);
        // Characters 0 to 9 are the day and those from 11 on the time of day; the separator at
        // position 10 is skipped.
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime tm = QTime::fromString(t.mid(11), QStringLiteral("hh:mm:ss"));
        QString from, to;
        // Only a full 19-character time gives a window. Otherwise both bounds stay empty but are
        // still added, so a malformed time does not widen the delete to all marks of the device or
        // channel.
        if (t.size() == 19 && d.isValid() && tm.isValid()) {
            // UTC has no daylight saving changes, so the added seconds move the clock text by
            // exactly that much. A time of 12:00:00 gives 11:59:00 to 12:02:00, and near midnight
            // the day changes with it.
            const QDateTime at(d, tm, Qt::UTC);
            from = at.addSecs(-60).toString(QLatin1String(TimeFormat));
            to = at.addSecs(120).toString(QLatin1String(TimeFormat));
        }
        c.add(QStringLiteral("time>=?"), from);
        c.add(QStringLiteral("time<=?"), to);
    }
    if (c.isEmpty())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_mark") + c.where(), c.values(),
                              "SqlLogDatabase::deleteMark");
}

// Marks by any of id, device, channel and start of the time text; nothing set lists them all. The
// array goes back through freeBuffer.
int SqlLogDatabase::queryMarks(const MarkDBInfo &filter, MarkDBInfo **out, int *count)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.devid > 0, QStringLiteral("devid=?"), filter.devid);
    c.addIf(filter.chanid > 0, QStringLiteral("chanid=?"), filter.chanid);
    // Prefix match: a "yyyy-MM-dd" day selects that day's marks.
    c.addIf(RecordText::isSet(filter.time), QStringLiteral("instr(time,?)=1"), RecordText::of(filter.time));
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_mark"), c, QString(), out, count,
                                 "SqlLogDatabase::queryMarks", [](const SqlRowReader &row, MarkDBInfo &r) {
                                     r.id = row.toInt("id");
                                     // The record keeps the device id as a double; reading 64 bits
                                     // first avoids cutting a large id to an int on the way.
                                     r.devid = double(row.toInt64("devid"));
                                     r.chanid = row.toInt("chanid");
                                     row.copyText("time", r.time);
                                     row.copyText("mark", r.mark);
                                 });
}

// ---- downloads ----------------------------------------------------------

bool SqlLogDatabase::isDownloadExist(const DownloadDBInfo &d)
{
    // A download is the same when channel, device, start and stop agree; a different name, path or
    // position does not make it a new one.
    return exists(QStringLiteral("select id from table_download where chanid=? and devid=? and start=? and stop=?"),
                  {d.chanid, d.devid, d.start, d.stop}, "SqlLogDatabase::isDownloadExist");
}

bool SqlLogDatabase::addDownload(DownloadDBInfo &d)
{
    if (isDownloadExist(d))
        return false;
    return insert(QStringLiteral("insert into table_download (name, time, start, stop, pos, chanid, devid, path) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {RecordText::of(d.name), RecordText::of(d.time), d.start, d.stop, d.pos, d.chanid, d.devid, RecordText::of(d.path)},
                  QStringLiteral("table_download"), &d.id, "SqlLogDatabase::addDownload");
}

// Start and stop count here but not in queryDownloads, so one clip can be removed by its span
// without knowing its id.
bool SqlLogDatabase::deleteDownload(const DownloadDBInfo &filter)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.devid > 0, QStringLiteral("devid=?"), filter.devid);
    c.addIf(filter.chanid > 0, QStringLiteral("chanid=?"), filter.chanid);
    c.addIf(filter.start > 0, QStringLiteral("start=?"), filter.start);
    c.addIf(filter.stop > 0, QStringLiteral("stop=?"), filter.stop);
    if (c.isEmpty())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_download") + c.where(), c.values(),
                              "SqlLogDatabase::deleteDownload");
}

// Start and stop of the filter are ignored: the result is every download of the given id, device
// or channel.
int SqlLogDatabase::queryDownloads(const DownloadDBInfo &filter, DownloadDBInfo **out, int *count)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(filter.devid > 0, QStringLiteral("devid=?"), filter.devid);
    c.addIf(filter.chanid > 0, QStringLiteral("chanid=?"), filter.chanid);
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_download"), c, QString(), out,
                                 count, "SqlLogDatabase::queryDownloads",
                                 [](const SqlRowReader &row, DownloadDBInfo &r) {
                                     r.id = row.toInt("id");
                                     row.copyText("name", r.name);
                                     row.copyText("time", r.time);
                                     r.start = row.toInt64("start");
                                     r.stop = row.toInt64("stop");
                                     r.pos = row.toInt("pos");
                                     r.chanid = row.toInt("chanid");
                                     r.devid = row.toInt("devid");
                                     row.copyText("path", r.path);
                                 });
}

// ---- kept clips ---------------------------------------------------------

int SqlLogDatabase::queryKeeps(const KeepDBInfo &filter, KeepDBInfo **out, int *count)
{
    SqlConditions c;
    c.addIf(filter.id > 0, QStringLiteral("id=?"), filter.id);
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_keep"), c, QString(), out, count,
                                 "SqlLogDatabase::queryKeeps", [](const SqlRowReader &row, KeepDBInfo &r) {
                                     r.id = row.toInt("id");
                                     row.copyText("name", r.name);
                                     row.copyText("time", r.time);
                                     row.copyText("path", r.path);
                                 });
}

// A clip can be named by its id or its path. Only the row is deleted here; the file at the path is
// not touched.
bool SqlLogDatabase::deleteKeep(const KeepDBInfo &filter)
{
    SqlConditions c;
    c.addIf(filter.id >= 1, QStringLiteral("id=?"), filter.id);
    c.addIf(RecordText::isSet(filter.path), QStringLiteral("path=?"), RecordText::of(filter.path));
    if (c.isEmpty())
        return false;
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_keep") + c.where(), c.values(),
                              "SqlLogDatabase::deleteKeep");
}

// ---- saved alarm searches -----------------------------------------------

namespace {

// Shared by the query and the delete, so a filter that lists certain rows also deletes exactly
// those. Zero in a number field means any value, so 0 cannot be searched for.
SqlConditions searchLogConditions(const SearchLogDBInfo &f)
{
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    c.addIf(f.devid > 0, QStringLiteral("devid=?"), f.devid);
    c.addIf(f.chanid > 0, QStringLiteral("chanid=?"), f.chanid);
    c.addIf(RecordText::isSet(f.tmbegin), QStringLiteral("tmbegin=?"), RecordText::of(f.tmbegin));
    c.addIf(RecordText::isSet(f.tmend), QStringLiteral("tmend=?"), RecordText::of(f.tmend));
    c.addIf(f.alarmtype > 0, QStringLiteral("alarmtype=?"), f.alarmtype);
    c.addIf(f.dealtype > 0, QStringLiteral("dealtype=?"), f.dealtype);
    return c;
}

// The same row in memory: the filter's set fields (but the id) equal.
bool matchesSearchLogConditions(const SearchLogDBInfo &f, const SearchLogDBInfo &s)
{
    // Must follow searchLogConditions field by field: a condition added there and not here would
    // drop waiting searches that the delete did not cover.
    return (f.devid <= 0 || f.devid == s.devid) && (f.chanid <= 0 || f.chanid == s.chanid)
        && (!RecordText::isSet(f.tmbegin) || RecordText::of(f.tmbegin) == RecordText::of(s.tmbegin))
        && (!RecordText::isSet(f.tmend) || RecordText::of(f.tmend) == RecordText::of(s.tmend))
        && (f.alarmtype <= 0 || f.alarmtype == s.alarmtype) && (f.dealtype <= 0 || f.dealtype == s.dealtype);
}

// One search of one channel, as the duplicate check tells them apart.
bool sameSearch(const SearchLogDBInfo &a, const SearchLogDBInfo &b)
{
    // Compares the same six fields as isSearchLogExist, exactly and with 0 as a value of its own,
    // not as "any". The mark and the id play no part.
    return a.devid == b.devid && a.chanid == b.chanid && RecordText::of(a.tmbegin) == RecordText::of(b.tmbegin)
        && RecordText::of(a.tmend) == RecordText::of(b.tmend) && a.alarmtype == b.alarmtype
        && a.dealtype == b.dealtype;
}

}  // namespace

bool SqlLogDatabase::isSearchLogExist(const SearchLogDBInfo &s)
{
    return exists(QStringLiteral("select id from table_searchlog where devid=? and chanid=? and tmbegin=? and "
                                 "tmend=? and alarmtype=? and dealtype=?"),
                  {s.devid, s.chanid, RecordText::of(s.tmbegin), RecordText::of(s.tmend), s.alarmtype, s.dealtype},
                  "SqlLogDatabase::isSearchLogExist");
}

// Refuses a search already stored and leaves its id untouched. writeSearchLogs calls this for each
// row inside its transaction.
bool SqlLogDatabase::addSearchLog(SearchLogDBInfo &s)
{
    if (isSearchLogExist(s))
        return false;
    return insert(QStringLiteral("insert into table_searchlog (devid, chanid, tmbegin, tmend, alarmtype, dealtype, "
                                 "mark) values (?, ?, ?, ?, ?, ?, ?)"),
                  {s.devid, s.chanid, RecordText::of(s.tmbegin), RecordText::of(s.tmend), s.alarmtype, s.dealtype, RecordText::of(s.mark)},
                  QStringLiteral("table_searchlog"), &s.id, "SqlLogDatabase::addSearchLog");
}

// Goes through the history, not straight to the table, so that searches can be kept for a later
// write; the history calls writeSearchLogs.
int SqlLogDatabase::addSearchLogs(QVector<SearchLogDBInfo> &searches)
{
    return m_searchHistory.add(searches);
}

// Writes the batch in one transaction, waiting up to waitMs for the lock. True once it is
// committed; false means nothing of it was stored.
bool SqlLogDatabase::writeSearchLogs(QVector<SearchLogDBInfo> &searches, int waitMs)
{
    // A search over every channel of a site writes thousands of rows: one
    // commit each would wait for the disk once per channel. The write lock
    // comes first: after a duplicate check made beside another writer, every
    // insert would be refused at once instead of waiting for its commit.
    const StoreBusyWait wait(m_conn.db(), waitMs);
    // Declared after the wait and so destroyed before it: the transaction also ends while that
    // wait is in force.
    SqlTransaction tx(m_conn.db(), SqlTransaction::Write);
    if (tx.isActive()) {
        // A search already stored is passed over without ending the batch. The check runs on the
        // same connection and sees rows inserted a moment ago, so a repeat within the batch is
        // found too.
        for (SearchLogDBInfo &s : searches)
            addSearchLog(s);
        if (tx.commit())
            return true;
    }
    // Ids given out during the loop belong to rows that were not committed, so they are cleared
    // before the caller could use them.
    for (SearchLogDBInfo &s : searches)
        s.id = 0;
    return false;
}

// Deletes from the table and then from the searches waiting in the history. A filter with nothing
// set is refused; clearSearchLogs is the way to empty everything.
bool SqlLogDatabase::deleteSearchLog(const SearchLogDBInfo &filter)
{
    const SqlConditions c = searchLogConditions(filter);
    if (c.isEmpty())
        return false;
    // Rows kept for a later write that the delete covers would bring its
    // rows back: an entry's (by id) as a duplicate of it, others by the filter.
    std::function<bool(const SearchLogDBInfo &)> covered = [filter](const SearchLogDBInfo &s) {
        return matchesSearchLogConditions(filter, s);
    };
    // A waiting search has no id yet, so an id cannot be compared with it. The stored row is read
    // before the delete, while it still exists, and its fields are used instead.
    if (filter.id >= 1) {
        SearchLogDBInfo *rows = nullptr;
        int n = 0;
        querySearchLogs(filter, &rows, &n);
        const SearchLogDBInfo entry = n > 0 && rows ? rows[0] : SearchLogDBInfo();
        freeBuffer(rows, n);
        // When the row was not found, n is 0 and no waiting search is dropped.
        covered = [entry, n](const SearchLogDBInfo &s) { return n > 0 && sameSearch(entry, s); };
    }
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_searchlog") + c.where(), c.values(),
                            "SqlLogDatabase::deleteSearchLog"))
        return false;
    // Only after the delete went through: on a failure the waiting searches stay, just as the
    // stored ones do.
    m_searchHistory.drop(covered);
    return true;
}

bool SqlLogDatabase::clearSearchLogs()
{
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_searchlog"), {},
                            "SqlLogDatabase::clearSearchLogs"))
        return false;
    // Searches made before the clear are cleared with it, kept or stored.
    m_searchHistory.drop([](const SearchLogDBInfo &) { return true; });
    return true;
}

// Lists the stored searches only; those still waiting in the history do not appear until they are
// written.
int SqlLogDatabase::querySearchLogs(const SearchLogDBInfo &filter, SearchLogDBInfo **out, int *count)
{
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_searchlog"),
                                 searchLogConditions(filter), QString(), out, count, "SqlLogDatabase::querySearchLogs",
                                 [](const SqlRowReader &row, SearchLogDBInfo &r) {
                                     r.id = row.toInt("id");
                                     r.devid = double(row.toInt64("devid"));
                                     r.chanid = row.toInt("chanid");
                                     row.copyText("tmbegin", r.tmbegin);
                                     row.copyText("tmend", r.tmend);
                                     r.alarmtype = row.toInt("alarmtype");
                                     r.dealtype = row.toInt("dealtype");
                                     row.copyText("mark", r.mark);
                                 });
}

// One overload per record type, so the array is freed as the type it was allocated with. The count
// is ignored.
bool SqlLogDatabase::freeBuffer(LogDBInfo *array, int) { return RecordArrayQuery::free(array); }
bool SqlLogDatabase::freeBuffer(MarkDBInfo *array, int) { return RecordArrayQuery::free(array); }
bool SqlLogDatabase::freeBuffer(DownloadDBInfo *array, int) { return RecordArrayQuery::free(array); }
bool SqlLogDatabase::freeBuffer(KeepDBInfo *array, int) { return RecordArrayQuery::free(array); }
bool SqlLogDatabase::freeBuffer(SearchLogDBInfo *array, int) { return RecordArrayQuery::free(array); }
