#ifndef VISITLOGPAGES_H
#define VISITLOGPAGES_H

#include "PersonDBInfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class SqlVisitorDatabase;

// The visit log without a window: the rows of the last search (newest
// first), fifty to a page, the page moves and the texts of a row as the
// table shows them and as a workbook gets them. Changing a filter changes
// nothing until the next search.
class VisitLogPages
{
public:
    enum { PageRows = 50 };

    struct Filter
    {
        QString name;      // whole name; empty: any
        int passReason = 1;
        QDateTime begin;
        QDateTime end;
    };

    // The rows found; a store that cannot be read finds none.
    int search(SqlVisitorDatabase &store, const Filter &filter);

    int rowCount() const { return int(m_rows.size()); }
    int currentPage() const { return m_current; }
    int totalPages() const { return m_total; }
    // The rows of the current page.
    std::vector<const VisitorLogDBInfo *> pageRows() const;
    const VisitorLogDBInfo &row(int index) const { return m_rows[size_t(index)]; }

    // Each false when the move is refused (the page stays).
    bool first();
    bool last();
    bool next();
    bool previous();
    bool goTo(int page);

    // Cells of a workbook row: number, name, reason, time, detail.
    QList<QStringList> exportPage() const;
    QList<QStringList> exportAll() const;

    static QString tableReason(int passReason);
    static QString exportReason(int passReason);
    static QStringList exportCells(int number, const VisitorLogDBInfo &row);

private:
    std::vector<VisitorLogDBInfo> m_rows;
    int m_current = 1;
    int m_total = 0;
};

#endif
