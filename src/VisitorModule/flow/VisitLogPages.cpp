#include "VisitLogPages.h"

#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>

int VisitLogPages::search(SqlVisitorDatabase &store, const Filter &filter)
{
    m_rows.clear();
    VisitorLogDBInfo condition;
    Utf8Text::copy(condition.name, sizeof condition.name, filter.name);
    condition.passReason = filter.passReason;
    Utf8Text::copy(condition.beginTime, sizeof condition.beginTime, SqlVisitorDatabase::visitTimeText(filter.begin));
    Utf8Text::copy(condition.endTime, sizeof condition.endTime, SqlVisitorDatabase::visitTimeText(filter.end));
    VisitorLogDBInfo *found = nullptr;
    int count = 0;
    store.queryVisitors(condition, &found, &count);
    if (found && count > 0)
        m_rows.assign(found, found + count);
    store.freeVisitors(found, count);
    m_current = 1;
    m_total = (rowCount() + PageRows - 1) / PageRows;
    return rowCount();
}

std::vector<const VisitorLogDBInfo *> VisitLogPages::pageRows() const
{
    std::vector<const VisitorLogDBInfo *> out;
    for (int i = (m_current - 1) * PageRows; i < m_current * PageRows && i < rowCount(); ++i)
        out.push_back(&m_rows[size_t(i)]);
    return out;
}

bool VisitLogPages::goTo(int page)
{
    if (page < 1 || page > m_total)
        return false;
    m_current = page;
    return true;
}

bool VisitLogPages::first() { return goTo(1); }
bool VisitLogPages::last() { return goTo(m_total); }
bool VisitLogPages::next() { return goTo(qMin(m_current + 1, m_total)); }
bool VisitLogPages::previous() { return goTo(qMax(m_current - 1, 1)); }

QString VisitLogPages::tableReason(int passReason)
{
    switch (passReason) {
    case 1: return QCoreApplication::translate("VisitorLogingQueryWidget", "AutoRecog");
    case 2: return QCoreApplication::translate("VisitorLogingQueryWidget", "ManuRecog");
    case 3: return QCoreApplication::translate("VisitorLogingQueryWidget", "OutsideVisitor");
    case 4: return QCoreApplication::translate("VisitorLogingQueryWidget", "RejectVisit");
    default: return QString();
    }
}

// Two of the workbook's words differ from the table's.
QString VisitLogPages::exportReason(int passReason)
{
    switch (passReason) {
    case 1: return QCoreApplication::translate("VisitorLogingQueryWidget", "AutoRecog");
    case 2: return QCoreApplication::translate("VisitorLogingQueryWidget", "ManuRecog");
    case 3: return QCoreApplication::translate("VisitorLogingQueryWidget", "OutsideVistor");
    case 4: return QCoreApplication::translate("VisitorLogingQueryWidget", "RejectPass");
    default: return QCoreApplication::translate("VisitorLogingQueryWidget", "Unknown");
    }
}

QStringList VisitLogPages::exportCells(int number, const VisitorLogDBInfo &row)
{
    return {QString::number(number), QString::fromUtf8(row.name), exportReason(row.passReason),
            QString::fromUtf8(row.visitTime), QString::fromUtf8(row.visitReason)};
}

QList<QStringList> VisitLogPages::exportPage() const
{
    QList<QStringList> out;
    for (const VisitorLogDBInfo *r : pageRows())
        out << exportCells(out.size() + 1, *r);
    return out;
}

QList<QStringList> VisitLogPages::exportAll() const
{
    QList<QStringList> out;
    out.reserve(rowCount());
    for (const VisitorLogDBInfo &r : m_rows)
        out << exportCells(out.size() + 1, r);
    return out;
}
