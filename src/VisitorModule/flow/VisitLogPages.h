#ifndef VISITLOGPAGES_H
#define VISITLOGPAGES_H

#include "PersonDBInfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class SqlVisitorDatabase;

// The visit log without a window: the rows of the last search (newest
// first), fifty to a page, the page moves and the texts of a row as the
// table shows them and as a workbook gets them. Changing a filter changes
// nothing until the next search. Only the shown page is held: a search
// counts its rows in the store and notes the newest visit, and each page
// (and the export of all) reads the same rows from the store again.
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

    int rowCount() const { return m_count; }
    int currentPage() const { return m_current; }
    int totalPages() const { return m_total; }
    // The rows of the current page.
    std::vector<const VisitorLogDBInfo *> pageRows() const;

    // Each false when the move is refused (the page stays).
    bool first();
    bool last();
    bool next();
    bool previous();
    bool goTo(int page);

    // Cells of a workbook row: number, name, reason, time, detail.
    QList<QStringList> exportPage() const;
    QList<QStringList> exportAll() const;
    // Every row found, handed over one at a time as read from the store;
    // false when the store could not be read.
    bool exportAll(const std::function<void(const QStringList &)> &take) const;

    static QString tableReason(int passReason);
    static QString exportReason(int passReason);
    static QStringList exportCells(int number, const VisitorLogDBInfo &row);

private:
    bool goTo(int page, bool reread);

    SqlVisitorDatabase *m_store = nullptr;
    VisitorLogDBInfo m_condition;
    int m_upToId = 0;  // newest visit at the search
    int m_count = 0;
    std::vector<VisitorLogDBInfo> m_rows;  // the current page
    int m_current = 1;
    int m_total = 0;
};

#endif
