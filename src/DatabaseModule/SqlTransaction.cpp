#include "SqlTransaction.h"

#include "SqlStatement.h"

SqlTransaction::SqlTransaction(QSqlDatabase &db)
    : m_db(db)
{
    m_active = m_db.isValid() && m_db.isOpen() && m_db.transaction();
    if (!m_active && m_db.isValid() && m_db.isOpen())
        SqlStatement::logError("transaction", m_db);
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
