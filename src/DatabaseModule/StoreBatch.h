#ifndef STOREBATCH_H
#define STOREBATCH_H

#include "SqlTransaction.h"

#include <QSqlDatabase>

#include <memory>

// An open-ended transaction of a store: the writes made between begin() and
// commit() reach the disk together, in one sync, however many they are, and
// reads on the same connection see them at once. A batch still open when it
// goes is committed.
class StoreBatch
{
public:
    explicit StoreBatch(QSqlDatabase &db) : m_db(db) {}
    ~StoreBatch() { commit(); }

    StoreBatch(const StoreBatch &) = delete;
    StoreBatch &operator=(const StoreBatch &) = delete;

    // False when a batch is already open or the transaction cannot start.
    bool begin();
    // False when no batch was open or the commit failed (nothing written).
    bool commit();
    bool isOpen() const { return m_tx != nullptr; }

private:
    QSqlDatabase &m_db;
    std::unique_ptr<SqlTransaction> m_tx;
};

#endif
