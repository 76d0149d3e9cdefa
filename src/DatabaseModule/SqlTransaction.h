#ifndef SQLTRANSACTION_H
#define SQLTRANSACTION_H

#include <QSqlDatabase>

class QSqlError;

// A transaction that rolls back unless committed, so a multi-statement edit
// is all or nothing.
//
//   SqlTransaction tx(db);
//   if (!tx.isActive()) return false;
//   ... every statement; return false on the first failure ...
//   return tx.commit();
//
// A transaction that reads what it then changes, on a store another
// connection writes too, takes the write lock at its start (Write): it waits
// there for the other writer's commit rather than fail at its first change.
class SqlTransaction
{
public:
    enum Lock { Deferred, Write };

    explicit SqlTransaction(QSqlDatabase &db, Lock lock = Deferred);
    ~SqlTransaction();

    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    bool isActive() const { return m_active; }
    // The begin or the commit failed because another connection held the
    // store past the wait (however the driver reported it): worth trying
    // again later. A failed commit has rolled the transaction back whole.
    bool wasBusy() const { return m_busy; }
    // The store's reason for a refused begin or commit; empty otherwise.
    QString error() const { return m_error; }
    bool commit();
    void rollback();

private:
    void end();
    void refused(const QSqlError &error);

    QSqlDatabase &m_db;
    bool m_active = false;
    bool m_busy = false;
    QString m_error;
};

#endif
