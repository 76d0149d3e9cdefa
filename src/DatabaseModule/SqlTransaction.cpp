#include "SqlTransaction.h"

#include "SqlStatement.h"
#include "SqliteHandle.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

SqlTransaction::SqlTransaction(QSqlDatabase &db, Lock lock)
    : m_db(db)
{
    if (!m_db.isValid() || !m_db.isOpen())
        return;
    if (lock == Deferred) {
        m_active = m_db.transaction();
        if (!m_active) {
            refused(m_db.lastError());
            SqlStatement::logError("transaction", m_db);
        }
        return;
    }
    // The driver commits and rolls back whatever way the transaction began.
    QSqlQuery begin(m_db);
    m_active = begin.exec(QStringLiteral("begin immediate"));
    if (!m_active) {
        refused(begin.lastError());
        SqlStatement::logError("transaction", begin);
    }
}

SqlTransaction::~SqlTransaction()
{
    rollback();
}

bool SqlTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (m_db.commit())
        return true;
    refused(m_db.lastError());
    SqlStatement::logError("commit", m_db);
    // A refused commit leaves the transaction open: it goes whole, so that
    // no later statement of the connection joins it or keeps its lock.
    end();
    return false;
}

void SqlTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    end();
}

void SqlTransaction::end()
{
    m_db.rollback();
    if (SqliteHandle::inTransaction(m_db))
        qWarning() << "SqlTransaction: a transaction could not be rolled back on" << m_db.connectionName();
}

void SqlTransaction::refused(const QSqlError &error)
{
    // The driver's error of a failed begin or commit lacks SQLite's code;
    // the connection's own result has it.
    m_busy = SqlStatement::isBusy(error) || SqliteHandle::lastCallWasBusy(m_db);
    m_error = SqlStatement::reason(error);
}
