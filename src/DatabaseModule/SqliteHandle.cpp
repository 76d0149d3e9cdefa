/*
 * Reaches the driver's sqlite3 pointer and asks SQLite directly about the connection's state;
 * without a handle both tests answer false.
 */
#include "SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

sqlite3 *SqliteHandle::of(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

bool SqliteHandle::lastCallWasBusy(const QSqlDatabase &db)
{
    sqlite3 *handle = of(db);
    if (!handle)
        return false;
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, which is SQLITE_BUSY.
    const int code = sqlite3_extended_errcode(handle) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool SqliteHandle::inTransaction(const QSqlDatabase &db)
{
    sqlite3 *handle = of(db);
    return handle && sqlite3_get_autocommit(handle) == 0;
}
