/*
 * Runs SQL for the store classes and reports failures to the debug output under the caller's
 * context. The exec() overload taking a database checks the connection, then passes a query of its
 * own to the overload taking a query. Callers that need rows or the new id afterwards use the
 * latter, as the result lives in the query object.
 */
#include "SqlStatement.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

bool SqlStatement::isBusy(const QSqlError &error)
{
    // SQLite's primary result code, which its driver reports as the native
    // code (the low byte also of an extended code).
    enum { SqliteBusy = 5 };
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended codes carry the primary code in their low byte: 261 is 256 + 5, so masking leaves 5
    // and it counts as busy. An empty or non-numeric code leaves ok false.
    return ok && (code & 0xff) == SqliteBusy;
}

QString SqlStatement::reason(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

void SqlStatement::logError(const char *context, const QSqlQuery &query)
{
    qDebug().noquote() << QString::fromUtf8(context) + QStringLiteral(": ") + query.lastError().text();
}

void SqlStatement::logError(const char *context, const QSqlDatabase &db)
{
    qDebug().noquote() << QString::fromUtf8(context) + QStringLiteral(": ") + db.lastError().text();
}

bool SqlStatement::exec(QSqlQuery &query, const QString &sql, const QVariantList &values,
                        const char *context)
{
    if (!query.prepare(sql)) {
        logError(context, query);
        return false;
    }
    // Binding goes by position, so the values must stand in the order of the question marks in
    // sql.
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec()) {
        logError(context, query);
        return false;
    }
    return true;
}

bool SqlStatement::exec(QSqlDatabase &db, const QString &sql, const QVariantList &values,
                        const char *context)
{
    if (!db.isValid() || !db.isOpen()) {
        qDebug().noquote() << QString::fromUtf8(context) + QStringLiteral(": database is not prepared ok");
        return false;
    }
    QSqlQuery query(db);
    return exec(query, sql, values, context);
}

bool SqlStatement::execAll(QSqlDatabase &db, std::initializer_list<const char *> statements, const char *context)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    QSqlQuery query(db);
    bool ok = true;
    for (const char *sql : statements) {
        if (!query.exec(QString::fromUtf8(sql))) {
            logError(context, query);
            ok = false;
        }
    }
    return ok;
}

bool SqlStatement::execBatch(QSqlQuery &query, const QString &sql, const QVariantList &columns,
                             const char *context)
{
    if (!query.prepare(sql)) {
        logError(context, query);
        return false;
    }
    // Each entry is a whole list, one per question mark, and all need the same length: two lists
    // of three values write three rows.
    for (const QVariant &column : columns)
        query.addBindValue(column);
    if (!query.execBatch()) {
        logError(context, query);
        return false;
    }
    return true;
}

int SqlStatement::countRows(QSqlQuery &query)
{
    if (!query.isActive() || !query.isSelect())
        return 0;
    const QSqlDriver *driver = query.driver();
    int n = 0;
    if (driver && driver->hasFeature(QSqlDriver::QuerySize)) {
        n = query.size();
    } else if (query.last()) {
        // at() counts from 0, so a last row at 4 means 5 rows. On an empty result last() fails and
        // n stays 0.
        n = query.at() + 1;
    }
    // Moving back needs a query that is not forward-only.
    query.seek(QSql::BeforeFirstRow);
    // Qt reports an unknown size as -1, which becomes 0 here.
    return n < 0 ? 0 : n;
}

qint64 SqlStatement::highestId(QSqlDatabase &db, const QString &table, const QString &idColumn)
{
    if (!db.isValid() || !db.isOpen())
        return 0;
    QSqlQuery q(db);
    // Table and column names cannot be bound as values, so they are put into the text and must
    // come from the program's own constants.
    if (!q.exec(QStringLiteral("select %1 from %2 order by %1 desc limit 1").arg(idColumn, table))) {
        logError("getLastId", q);
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 SqlStatement::lastInsertId(QSqlQuery &query, QSqlDatabase &db, const QString &table)
{
    const QSqlDriver *driver = db.driver();
    if (driver && driver->hasFeature(QSqlDriver::LastInsertId)) {
        const QVariant v = query.lastInsertId();
        if (v.isValid())
            return v.toLongLong();
    }
    // The highest id is the new row's only if ids rise with each insert and no other writer has
    // added a row since.
    return highestId(db, table);
}
