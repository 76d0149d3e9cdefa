#ifndef STOREBUSYWAIT_H
#define STOREBUSYWAIT_H

#include <QSqlDatabase>

// For its life the connection waits at most ms for a lock another
// connection holds before a statement is refused as busy; the wait it had
// comes back at its end. For work on the GUI thread, which tries again on a
// later turn rather than wait long. A negative ms, or one above the wait the
// connection has, leaves the wait as it is.
class StoreBusyWait
{
public:
    StoreBusyWait(QSqlDatabase &db, int ms);
    ~StoreBusyWait();

    StoreBusyWait(const StoreBusyWait &) = delete;
    StoreBusyWait &operator=(const StoreBusyWait &) = delete;

    // The connection's wait in milliseconds; -1 when it cannot be read.
    static int of(QSqlDatabase &db);

private:
    static void set(QSqlDatabase &db, int ms);

    QSqlDatabase &m_db;
    int m_before = -1;
};

#endif
