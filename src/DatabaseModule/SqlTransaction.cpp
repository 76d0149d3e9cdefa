#include "SqlTransaction.h"

#include "SqlStatement.h"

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
            m_busy = SqlStatement::isBusy(m_db.lastError());
            SqlStatement::logError("transaction", m_db);
        }
        return;
    }
    // The driver commits and rolls back whatever way the transaction began.
    QSqlQuery begin(m_db);
    m_active = begin.exec(QStringLiteral("begin immediate"));
    if (!m_active) {
        m_busy = SqlStatement::isBusy(begin.lastError());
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
    m_busy = SqlStatement::isBusy(m_db.lastError());
    SqlStatement::logError("commit", m_db);
    m_db.rollback();
    return false;
}

void SqlTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}
