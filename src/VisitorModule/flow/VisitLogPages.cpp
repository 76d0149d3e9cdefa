/*
 * Runs a visit log search and serves its result page by page or as export texts. A search freezes
 * the filter and the highest visit id, and later reads pass both again, so visits added meanwhile
 * do not shift the pages. Page moves end in one private step that checks the range and refills the
 * held rows. The store is kept by pointer from the search on, so it must outlive later page moves
 * and full exports.
 */
#include "VisitLogPages.h"

#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>

int VisitLogPages::search(SqlVisitorDatabase &store, const Filter &filter)
{
    m_store = &store;
    m_condition = VisitorLogDBInfo();
    Utf8Text::copy(m_condition.name, sizeof m_condition.name, filter.name);
    m_condition.passReason = filter.passReason;
    Utf8Text::copy(m_condition.beginTime, sizeof m_condition.beginTime, SqlVisitorDatabase::visitTimeText(filter.begin));
    Utf8Text::copy(m_condition.endTime, sizeof m_condition.endTime, SqlVisitorDatabase::visitTimeText(filter.end));
    // Taken before counting, because the count and later reads are bounded by this id.
    m_upToId = store.lastVisitId();
    m_count = qMax(0, store.countVisitors(m_condition, m_upToId));
    // Rounds up: 101 rows give 150 / 50 = 3 pages, and no rows give 49 / 50 = 0.
    m_total = (m_count + PageRows - 1) / PageRows;
    m_rows.clear();
    m_current = 1;
    // The forced read is needed because page 1 is already current. With no pages the move is
    // refused and the cleared rows stay empty.
    goTo(1, true);
    return rowCount();
}

std::vector<const VisitorLogDBInfo *> VisitLogPages::pageRows() const
{
    // The pointers refer into the held rows, so they are valid only until the next search or page
    // read.
    std::vector<const VisitorLogDBInfo *> out;
    for (const VisitorLogDBInfo &r : m_rows)
        out.push_back(&r);
    return out;
}

bool VisitLogPages::goTo(int page)
{
    return goTo(page, page != m_current);
}

bool VisitLogPages::goTo(int page, bool reread)
{
    if (page < 1 || page > m_total)
        return false;
    m_current = page;
    if (!reread || !m_store)
        return true;
    m_rows.clear();
    // The offset counts from zero: page 3 skips 100 rows.
    m_store->readVisitors(m_condition, m_upToId, (page - 1) * PageRows, PageRows, [this](const VisitorLogDBInfo &r) {
        m_rows.push_back(r);
        return true;
    });
    return true;
}

bool VisitLogPages::first() { return goTo(1); }
bool VisitLogPages::last() { return goTo(m_total); }
// Clamping makes a step past the end a move to the current page, which succeeds without a read;
// with no pages it is refused.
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
    // Numbers restart at 1 on each page, unlike the full export, which counts through.
    for (const VisitorLogDBInfo *r : pageRows())
        out << exportCells(out.size() + 1, *r);
    return out;
}

QList<QStringList> VisitLogPages::exportAll() const
{
    QList<QStringList> out;
    out.reserve(rowCount());
    exportAll([&out](const QStringList &cells) { out << cells; });
    return out;
}

bool VisitLogPages::exportAll(const std::function<void(const QStringList &)> &take) const
{
    // Nothing to export counts as success, and the callback is not called.
    if (!m_store || m_count == 0)
        return true;
    int number = 0;
    return m_store->readVisitors(m_condition, m_upToId, 0, -1, [&](const VisitorLogDBInfo &r) {
        take(exportCells(++number, r));
        return true;
    });
}
