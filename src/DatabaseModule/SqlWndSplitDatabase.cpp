/*
 * Stores splits in one table and their cells in another, tied together by pid. Writes run inside a
 * transaction: the add calls append to one table each, while saveWndSplits replaces the contents
 * of both. Queries copy the rows into an array made with new[], which the caller owns and gives
 * back to the matching free method.
 */
#include "SqlWndSplitDatabase.h"

#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"

#include <QDebug>
#include <QSqlQuery>
#include <QVariant>

#include <new>
#include <vector>

SqlWndSplitDatabase *SqlWndSplitDatabase::s_instance = nullptr;

SqlWndSplitDatabase::SqlWndSplitDatabase()
    : m_conn(QStringLiteral("sqlite_cuswnd"), QStringLiteral("db_split.db"), StoreConnection::Shared)
{
}

SqlWndSplitDatabase::~SqlWndSplitDatabase() = default;

SqlWndSplitDatabase *SqlWndSplitDatabase::instance()
{
    // Creates the store on first use and tries again to open it on later calls if it is closed.
    // The pointer is returned even when opening failed, so callers learn of that from the methods'
    // results.
    if (!s_instance) {
        s_instance = new SqlWndSplitDatabase;
        if (s_instance->open())
            s_instance->createTables();
    } else if (!s_instance->m_conn.isOpen()) {
        if (s_instance->open())
            s_instance->createTables();
    }
    return s_instance;
}

void SqlWndSplitDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

bool SqlWndSplitDatabase::open(const QString &fileName)
{
    // Checked first so that a missing driver gets its own log line.
    if (!StoreConnection::driverAvailable()) {
        qDebug() << "SQLite database driver not found";
        return false;
    }
    return m_conn.open(fileName);
}

bool SqlWndSplitDatabase::createTables()
{
    if (!m_conn.isOpen())
        return false;
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_split.db"), "SqlWndSplitDatabase::createTables");
}

// Opens no transaction of its own: on failure, rows written before the bad one are undone only
// because the caller does not commit. The cells are not written here.
bool SqlWndSplitDatabase::insertSplits(const QList<WndSplit> &splits)
{
    QSqlQuery q(m_conn.db());
    if (!q.prepare(QStringLiteral("insert into table_wndsplit (pid, row, col, count) values (?,?,?,?)"))) {
        SqlStatement::logError("SqlWndSplitDatabase::addWndSplit", q);
        return false;
    }
    for (const WndSplit &s : splits) {
        // One prepared statement serves all rows. Values are bound by position, in the order of
        // the column list, and Qt starts again at the first position after each exec.
        q.addBindValue(s.pid);
        q.addBindValue(s.row);
        q.addBindValue(s.col);
        q.addBindValue(s.count);
        if (!q.exec()) {
            SqlStatement::logError("SqlWndSplitDatabase::addWndSplit", q);
            return false;
        }
    }
    return true;
}

bool SqlWndSplitDatabase::insertCells(const WndSplit &split)
{
    QSqlQuery q(m_conn.db());
    if (!q.prepare(QStringLiteral("insert into table_wndsplitdetail (pid, idx, combine, enable, x1, y1, x2, y2) "
                                  "values (?,?,?,?,?,?,?,?)"))) {
        SqlStatement::logError("SqlWndSplitDatabase::addWndSplitDetail", q);
        return false;
    }
    for (const WndSplitCell &c : split.cells) {
        // The number comes from the split, not from the cell's own pid, so a cell is always stored
        // under the split that holds it.
        q.addBindValue(split.pid);
        q.addBindValue(c.idx);
        q.addBindValue(c.combine);
        q.addBindValue(c.enable ? 1 : 0);
        q.addBindValue(c.x1);
        q.addBindValue(c.y1);
        q.addBindValue(c.x2);
        q.addBindValue(c.y2);
        if (!q.exec()) {
            SqlStatement::logError("SqlWndSplitDatabase::addWndSplitDetail", q);
            return false;
        }
    }
    return true;
}

bool SqlWndSplitDatabase::addWndSplit(const QList<WndSplit> &splits)
{
    SqlTransaction tx(m_conn.db());
    // Evaluated from left to right, so the commit is reached only when the transaction began and
    // every row went in.
    return tx.isActive() && insertSplits(splits) && tx.commit();
}

bool SqlWndSplitDatabase::addWndSplitDetail(const WndSplit &split)
{
    SqlTransaction tx(m_conn.db());
    return tx.isActive() && insertCells(split) && tx.commit();
}

bool SqlWndSplitDatabase::saveWndSplits(const QList<WndSplit> &splits)
{
    // Both deletes and all inserts share this transaction; each early return leaves without
    // committing, so the old contents are not replaced by half of the new. An empty list clears
    // both tables.
    SqlTransaction tx(m_conn.db());
    if (!tx.isActive() || !deleteByPid("table_wndsplit", 0) || !deleteByPid("table_wndsplitdetail", 0))
        return false;
    for (const WndSplit &s : splits) {
        if (!insertCells(s))
            return false;
    }
    return insertSplits(splits) && tx.commit();
}

// A pid of 0 or less deletes every row of the table, which saveWndSplits relies on. The table name
// is put into the text and must be a fixed name.
bool SqlWndSplitDatabase::deleteByPid(const char *table, int pid)
{
    QString sql = QStringLiteral("delete from %1").arg(QLatin1String(table));
    QVariantList values;
    if (pid > 0) {
        sql += QStringLiteral(" where pid=?");
        values << pid;
    }
    return SqlStatement::exec(m_conn.db(), sql, values, "SqlWndSplitDatabase::delete");
}

bool SqlWndSplitDatabase::deleteWndSplit(const WndSplit &filter)
{
    // Removes the split rows only; their cells need deleteWndSplitDetail.
    return deleteByPid("table_wndsplit", filter.pid);
}

bool SqlWndSplitDatabase::deleteWndSplitDetail(const WndSplitCell &filter)
{
    // Only pid counts: a filter with idx or coordinates set still removes all cells of that split.
    return deleteByPid("table_wndsplitdetail", filter.pid);
}

bool SqlWndSplitDatabase::deleteWndSplitDetail(const WndSplit &filter)
{
    return deleteByPid("table_wndsplitdetail", filter.pid);
}

// With exact, a pid of 0 selects just the cells stored under 0; without it, 0 or less selects all
// cells. ok is written without a check and must not be null.
QList<WndSplitCell> SqlWndSplitDatabase::cellsOf(int pid, bool exact, bool *ok)
{
    QList<WndSplitCell> cells;
    QSqlQuery q(m_conn.db());
    q.setForwardOnly(true);
    QString sql = QStringLiteral("select * from table_wndsplitdetail");
    QVariantList values;
    if (pid > 0 || exact) {
        sql += QStringLiteral(" where pid=?");
        values << pid;
    }
    sql += QStringLiteral(" order by id");
    *ok = SqlStatement::exec(q, sql, values, "SqlWndSplitDatabase::queryWndSplitDetails");
    if (!*ok)
        return cells;
    SqlRowReader row(q);
    while (q.next()) {
        WndSplitCell c;
        c.id = row.toInt("id");
        c.pid = row.toInt("pid");
        c.idx = row.toInt("idx");
        c.combine = row.toInt("combine");
        c.enable = row.toInt("enable") != 0;
        c.x1 = row.toInt("x1");
        c.y1 = row.toInt("y1");
        c.x2 = row.toInt("x2");
        c.y2 = row.toInt("y2");
        cells.append(c);
    }
    return cells;
}

int SqlWndSplitDatabase::queryWndSplitDetails(const WndSplitCell &filter, WndSplitCell **list, int *count)
{
    // *list must be null on entry, so an array not yet freed is not overwritten and lost.
    if (!list || !count || *list || !m_conn.isOpen())
        return 0;
    bool ok = false;
    const QList<WndSplitCell> cells = cellsOf(filter.pid, false, &ok);
    if (!ok)
        return *count;
    if (cells.isEmpty()) {
        *count = 0;
        return 0;
    }
    // This form of new gives null instead of throwing. *list is set only once the array is filled.
    auto *out = new (std::nothrow) WndSplitCell[std::size_t(cells.size())];
    if (!out)
        return 0;
    for (int i = 0; i < cells.size(); ++i)
        out[i] = cells.at(i);
    *list = out;
    *count = cells.size();
    return *count;
}

int SqlWndSplitDatabase::queryWndSplits(const WndSplit &filter, WndSplit **list, int *count)
{
    if (!list || !count || *list || !m_conn.isOpen())
        return 0;
    QSqlQuery q(m_conn.db());
    q.setForwardOnly(true);
    QString sql = QStringLiteral("select * from table_wndsplit");
    QVariantList values;
    if (filter.pid > 0) {
        sql += QStringLiteral(" where pid=?");
        values << filter.pid;
    }
    sql += QStringLiteral(" order by id");
    if (!SqlStatement::exec(q, sql, values, "SqlWndSplitDatabase::queryWndSplits"))
        return *count;
    std::vector<WndSplit> rows;
    SqlRowReader row(q);
    while (q.next()) {
        WndSplit s;
        s.id = row.toInt("id");
        s.pid = row.toInt("pid");
        s.row = row.toInt("row");
        s.col = row.toInt("col");
        s.count = row.toInt("count");
        rows.push_back(s);
    }
    // Ends this query before cellsOf runs its own on the same connection.
    q.finish();
    if (rows.empty()) {
        *count = 0;
        return 0;
    }
    for (WndSplit &s : rows) {
        bool ok = false;
        // A split owns exactly the cells of its own number.
        s.cells = cellsOf(s.pid, true, &ok);
    }
    auto *out = new (std::nothrow) WndSplit[rows.size()];
    if (!out)
        return 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        out[i] = rows[i];
    *list = out;
    *count = int(rows.size());
    return *count;
}

bool SqlWndSplitDatabase::freeWndSplits(WndSplit *list, int count)
{
    Q_UNUSED(count);
    // delete[] runs each element's destructor, which also releases its cells. Null is harmless.
    // The caller's pointer is not cleared; set it to null before passing it to queryWndSplits
    // again, which refuses any other value.
    delete[] list;
    return true;
}

bool SqlWndSplitDatabase::freeWndSplitDetails(WndSplitCell *list, int count)
{
    Q_UNUSED(count);
    // Takes only arrays from queryWndSplitDetails, since delete[] must match their new[].
    delete[] list;
    return true;
}
