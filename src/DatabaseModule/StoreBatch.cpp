/*
 * Holds one SqlTransaction at a time; m_tx is set only once the transaction is active and cleared
 * whether commit succeeds or fails.
 */
#include "StoreBatch.h"

bool StoreBatch::begin()
{
    if (m_tx || !m_db.isValid() || !m_db.isOpen())
        return false;
    std::unique_ptr<SqlTransaction> tx(new SqlTransaction(m_db));
    if (!tx->isActive())
        return false;
    m_tx = std::move(tx);
    return true;
}

bool StoreBatch::commit()
{
    if (!m_tx)
        return false;
    const bool committed = m_tx->commit();
    m_tx.reset();
    return committed;
}
