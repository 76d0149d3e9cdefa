#ifndef SQLTRANSACTION_H
#define SQLTRANSACTION_H

#include <QSqlDatabase>

// A transaction that rolls back unless committed, so a multi-statement edit
// is all or nothing.
//
//   SqlTransaction tx(db);
//   if (!tx.isActive()) return false;
//   ... every statement; return false on the first failure ...
//   return tx.commit();
class SqlTransaction
{
public:
    explicit SqlTransaction(QSqlDatabase &db);
    ~SqlTransaction();

    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    QSqlDatabase &m_db;
    bool m_active = false;
};

#endif
