/*
 * Runs a store's table statements one after another through a single query on the caller's
 * connection; the list overload just copies its pointers into a vector first.
 */
#include "StoreSchema.h"

#include "SqlStatement.h"

#include <QSqlQuery>

bool StoreSchema::create(QSqlDatabase &db, std::initializer_list<const char *> statements, const char *context)
{
    return create(db, std::vector<const char *>(statements), context);
}

bool StoreSchema::create(QSqlDatabase &db, const std::vector<const char *> &statements, const char *context)
{
    // An unopened connection fails without a log line.
    if (!db.isValid() || !db.isOpen())
        return false;
    QSqlQuery q(db);
    bool ok = true;
    for (const char *sql : statements) {
        if (!q.exec(QString::fromLatin1(sql))) {
            SqlStatement::logError(context, q);
            ok = false;
        }
    }
    return ok;
}
