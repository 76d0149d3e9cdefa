#ifndef SQLITEHANDLE_H
#define SQLITEHANDLE_H

#include <QSqlDatabase>

struct sqlite3;

// The SQLite connection under a Qt connection, for what the driver does not
// offer (a progress handler that stops a statement, the result of its last
// call, whether a transaction is open); null for another driver.
class SqliteHandle
{
public:
    static sqlite3 *of(const QSqlDatabase &db);
    // The connection's last call was refused because another connection
    // held the store past the wait (busy or locked), whatever error the
    // driver made of it.
    static bool lastCallWasBusy(const QSqlDatabase &db);
    // A transaction is open on the connection.
    static bool inTransaction(const QSqlDatabase &db);
};

#endif
