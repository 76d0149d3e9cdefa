// A test's watch over what a store connection runs.
#pragma once

#include "SqliteHandle.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

#include <sqlite3.h>

// What a connection runs while watched: the wait for another connection's
// lock in force at each of its statements (but those setting or reading
// the wait), and a call as a transaction begins and as a commit starts.
// The watch may outlive the connection (a store released while watched).
class StatementWatch
{
public:
    explicit StatementWatch(const QSqlDatabase &db) : m_handle(SqliteHandle::of(db)), m_connection(db.connectionName())
    {
        if (m_handle)
            sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementWatch::onStatement, this);
    }
    ~StatementWatch()
    {
        if (m_handle && SqliteHandle::of(QSqlDatabase::database(m_connection, false)) == m_handle)
            sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    }
    StatementWatch(const StatementWatch &) = delete;
    StatementWatch &operator=(const StatementWatch &) = delete;

    bool isValid() const { return m_handle != nullptr; }

    QList<int> waits;
    std::function<void()> atBegin;
    std::function<void()> atCommit;

private:
    static int onStatement(unsigned, void *context, void *statement, void *)
    {
        auto *self = static_cast<StatementWatch *>(context);
        const QString sql =
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))).trimmed().toLower();
        if (sql.startsWith(QLatin1String("pragma")))
            return 0;
        sqlite3_stmt *read = nullptr;
        if (sqlite3_prepare_v2(self->m_handle, "pragma busy_timeout", -1, &read, nullptr) == SQLITE_OK
            && sqlite3_step(read) == SQLITE_ROW)
            self->waits << sqlite3_column_int(read, 0);
        sqlite3_finalize(read);
        if (sql.startsWith(QLatin1String("begin")) && self->atBegin)
            self->atBegin();
        if (sql == QLatin1String("commit") && self->atCommit)
            self->atCommit();
        return 0;
    }

    sqlite3 *m_handle;
    QString m_connection;
};
