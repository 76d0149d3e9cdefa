/*
 * Makes, checks and completes the SQLite files that a configuration archive holds. snapshot and
 * makeEmpty write a new file for an export, and both refuse a target that exists. check goes from
 * cheap to costly tests, from file type through integrity to schema, and returns the first reason
 * for refusal. completeChecked expects a file that has passed check, and readUsers reads accounts
 * from a user store without changing it.
 */
#include "ArchiveStoreFile.h"

#include "AlarmBlockCounts.h"
#include "ConfigKinds.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "StoreCatalogue.h"
#include "StoreConnection.h"
#include "StoreFileCheck.h"
#include "StoreSchema.h"
#include "StoreUpgrade.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

namespace {

// The tables without which a file is not the kind's store.
QStringList requiredTables(int kind)
{
    // The required tables are a minimum: check lets further tables through at this step. A kind
    // not listed gets an empty list, so this test asks nothing of it.
    switch (kind) {
    case ConfigKinds::Devices:
        return {QStringLiteral("DeviceTable"), QStringLiteral("GroupTable"), QStringLiteral("ChannelTable")};
    case ConfigKinds::AlarmSub:
        return {QStringLiteral("AlarmSubscribe"), QStringLiteral("AlarmParameter")};
    case ConfigKinds::EventPlan:
        return {QStringLiteral("EventPlan"), QStringLiteral("EPChannel")};
    case ConfigKinds::TvWall:
        return {QStringLiteral("tvwall"), QStringLiteral("decoding")};
    case ConfigKinds::ViewPlan:
        return {QStringLiteral("PlanViewTable"), QStringLiteral("ChannelBindTable")};
    case ConfigKinds::AlarmEvent:
        return {QStringLiteral("table_alarm")};
    case ConfigKinds::User:
        return {QStringLiteral("table_user"), QStringLiteral("table_role")};
    default:
        return {};
    }
}

bool hasSqliteHeader(const QString &file)
{
    QFile f(file);
    // The length 16 is given because the header ends in a zero byte: "SQLite format 3" has 15
    // characters, and a plain conversion from the literal would stop there and never equal the 16
    // bytes read.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

bool ArchiveStoreFile::snapshot(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    // The target is tested before the source is opened, so an existing file is never written over.
    if (!info.isFile() || info.isSymLink() || QFileInfo::exists(target))
        return false;
    StoreConnection conn(QStringLiteral("archive_snapshot"), source);
    if (!conn.open(source))
        return false;
    // The target is a bound value, never SQL text.
    if (!SqlStatement::exec(conn.db(), QStringLiteral("vacuum into ?"), {target}, "ArchiveStoreFile::snapshot"))
        return false;
    // An archive holds no trigger (its check refuses them): the alarm
    // store's block counts are made anew where it is opened.
    StoreConnection copy(QStringLiteral("archive_snapshot_copy"), target);
    // Runs on the finished copy, so the live store keeps its triggers and counts.
    return copy.open(target) && AlarmBlockCounts::drop(copy.db());
}

bool ArchiveStoreFile::makeEmpty(const QString &target)
{
    const QFileInfo info(target);
    // The file name, not a kind, selects the tables, so target must already bear the store's own
    // name. An unknown name gives no statements and is refused below.
    const std::vector<const char *> &statements = StoreCatalogue::statements(QFile::encodeName(info.fileName()).constData());
    // exists() follows a link and is false when the link points nowhere; isSymLink() catches that
    // case, or the store would be created at the link's destination.
    if (statements.empty() || info.exists() || info.isSymLink())
        return false;
    StoreConnection conn(QStringLiteral("archive_empty"), target);
    return conn.open(target) && StoreSchema::create(conn.db(), statements, "ArchiveStoreFile::makeEmpty");
}

QString ArchiveStoreFile::check(const QString &file, int kind)
{
    const QString name = ConfigKinds::entryName(kind);
    const QFileInfo info(file);
    // The header is read first because SQLite takes a file of zero length for a valid empty
    // database.
    if (!info.isFile() || info.isSymLink() || !hasSqliteHeader(file))
        return tr("%1 is not a database.").arg(name);
    StoreConnection conn(QStringLiteral("archive_check"), file);
    if (!conn.open(file))
        return tr("%1 is not a database.").arg(name);
    // SQLite answers with the single row "ok" for a sound file and with descriptions of the faults
    // otherwise, so the first row decides.
    QSqlQuery integrity(conn.db());
    if (!integrity.exec(QStringLiteral("pragma integrity_check")) || !integrity.next()
        || integrity.value(0).toString() != QLatin1String("ok"))
        return tr("%1 is damaged.").arg(name);
    QSqlQuery schema(conn.db());
    if (!schema.exec(QStringLiteral("select type, name from sqlite_master")))
        return tr("%1 is damaged.").arg(name);
    QStringList tables;
    while (schema.next()) {
        const QString type = schema.value(0).toString();
        // A trigger brought in with the file would run its own SQL on later writes to the store,
        // and a view could stand in for a table.
        if (type == QLatin1String("trigger") || type == QLatin1String("view"))
            return tr("%1 holds triggers or views.").arg(name);
        if (type == QLatin1String("table"))
            tables << schema.value(1).toString();
    }
    for (const QString &table : requiredTables(kind)) {
        if (!tables.contains(table))
            return tr("%1 does not hold the tables of its store.").arg(name);
    }
    // Tables of the right names but not of the columns this client makes.
    if (!StoreFileCheck::columnsMatch(conn.db(), name))
        return tr("%1 does not hold the tables of its store.").arg(name);
    return QString();
}

bool ArchiveStoreFile::completeChecked(const QString &file)
{
    // The store is told by the file's name, as at start-up.
    return StoreUpgrade::run(file, [](int, int) { return true; }) != StoreUpgrade::Failed;
}

bool ArchiveStoreFile::readUsers(const QString &file, QVector<UserDBInfo> *users)
{
    StoreConnection conn(QStringLiteral("archive_users"), file);
    if (!conn.open(file))
        return false;
    QSqlQuery q(conn.db());
    if (!q.exec(QStringLiteral("select name, password, right from table_user")))
        return false;
    SqlRowReader row(q);
    // Users are appended to what the list already holds. A table without rows gives true and adds
    // nothing.
    while (q.next()) {
        UserDBInfo u;
        row.copyText("name", u.name);
        row.copyText("password", u.password);
        u.right = row.toInt("right");
        users->append(u);
    }
    return true;
}
