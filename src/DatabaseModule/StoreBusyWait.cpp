#include "StoreBusyWait.h"

#include "SqlStatement.h"

#include <QSqlQuery>
#include <QVariant>

StoreBusyWait::StoreBusyWait(QSqlDatabase &db, int ms)
    : m_db(db)
{
    if (ms < 0)
        return;
    m_before = of(m_db);
    // Only ever shortened: a connection that waits less (or not at all, as
    // under a busy handler of its own) keeps its way.
    if (m_before > ms)
        set(m_db, ms);
    else
        m_before = -1;
}

StoreBusyWait::~StoreBusyWait()
{
    if (m_before >= 0)
        set(m_db, m_before);
}

int StoreBusyWait::of(QSqlDatabase &db)
{
    if (!db.isOpen())
        return -1;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("pragma busy_timeout")) || !q.next()) {
        SqlStatement::logError("StoreBusyWait", q);
        return -1;
    }
    return q.value(0).toInt();
}

void StoreBusyWait::set(QSqlDatabase &db, int ms)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("pragma busy_timeout = %1").arg(ms)))
        SqlStatement::logError("StoreBusyWait", q);
}
