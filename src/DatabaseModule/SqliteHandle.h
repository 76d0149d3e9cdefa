#ifndef SQLITEHANDLE_H
#define SQLITEHANDLE_H

#include <QSqlDatabase>

struct sqlite3;

// The SQLite connection under a Qt connection, for what the driver does not
// offer (a progress handler that stops a statement); null for another driver.
class SqliteHandle
{
public:
    static sqlite3 *of(const QSqlDatabase &db);
};

#endif
