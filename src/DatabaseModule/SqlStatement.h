#ifndef SQLSTATEMENT_H
#define SQLSTATEMENT_H

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <initializer_list>

class QSqlError;

// Prepared statements with positional values. Failures go to the debug
// output as the context and the driver's error text only: statements and
// values are never logged, since some of them carry secrets.
class SqlStatement
{
public:
    // Prepares sql on query, binds values in order and executes it.
    static bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values,
                     const char *context);
    // The same on a fresh query of db (no result rows are kept).
    static bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &values,
                     const char *context);
    // Runs every statement (table set-up) even after one failed; true when all succeeded.
    static bool execAll(QSqlDatabase &db, std::initializer_list<const char *> statements, const char *context);
    // Runs a batch: every list in columns holds one value per row.
    static bool execBatch(QSqlQuery &query, const QString &sql, const QVariantList &columns,
                          const char *context);

    // Rows of an executed select: the driver's size when it reports one,
    // otherwise by moving to the last row. The query is left before its first row.
    static int countRows(QSqlQuery &query);

    // The id of the row an insert just wrote: the driver's last insert id, or
    // the highest id of table when the driver has none. 0 when unknown.
    static qint64 lastInsertId(QSqlQuery &query, QSqlDatabase &db, const QString &table);
    // "select id from <table> order by id desc", first row; 0 when none.
    static qint64 highestId(QSqlDatabase &db, const QString &table, const QString &idColumn = QStringLiteral("id"));

    // Another connection held the store's lock past the connection's wait
    // ("database is locked"): the statement may succeed when tried again.
    static bool isBusy(const QSqlError &error);

    // The store's own words for an error, else the driver's.
    static QString reason(const QSqlError &error);

    // Writes "context: error text" to the debug output.
    static void logError(const char *context, const QSqlQuery &query);
    static void logError(const char *context, const QSqlDatabase &db);
};

#endif
