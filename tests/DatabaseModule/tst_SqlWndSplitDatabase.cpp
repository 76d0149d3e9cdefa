/*
 * Checks the window-split store by writing through its singleton and reading back, either through
 * its own queries or with raw SQL on the same named connection. Each test function runs in a
 * temporary working directory of its own: init() enters it before fetching the store, and
 * cleanup() releases the store before the directory goes. Query results come as buffers the store
 * allocates, which the tests hand back to its free methods with the count they were given.
 */
#include "SqlWndSplitDatabase.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Gives neighbouring fields different values, so that swapped columns show up: cell 1 has combine
// 11, enable false and corners 1, 2, 3, 4. The pid of a cell is left unset here, yet
// roundTripEveryField() expects the split's pid in it after a save.
WndSplit split(int pid, int cells)
{
    WndSplit s;
    s.pid = pid;
    s.row = 2;
    s.col = 3;
    s.count = cells;
    for (int i = 0; i < cells; ++i) {
        WndSplitCell c;
        c.idx = i;
        c.combine = 10 + i;
        c.enable = (i % 2) == 0;
        c.x1 = i;
        c.y1 = i + 1;
        c.x2 = i + 2;
        c.y2 = i + 3;
        s.cells << c;
    }
    return s;
}

// Returns -1 when the query fails, so an error cannot pass for an empty table. The table name goes
// into the text because SQL cannot bind identifiers.
int rows(const char *table)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_cuswnd")));
    if (!q.exec(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

class tst_SqlWndSplitDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripEveryField();
    void saveReplacesEverything();
    void failedSaveKeepsOldSplits();
    void eachSplitGetsOnlyItsCells();
    void enableReadAsBool();
    void queryRefusesNonNullBuffer();
    void deleteFilter();
    void reopensAfterRelease();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    // Not owned: it points at the singleton and is stale after release(), so it has to be fetched
    // again before further use.
    SqlWndSplitDatabase *db = nullptr;
};

void tst_SqlWndSplitDatabase::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    // Comes before instance(), so that a relative file name resolves inside the temporary
    // directory.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    db = SqlWndSplitDatabase::instance();
}

void tst_SqlWndSplitDatabase::cleanup()
{
    SqlWndSplitDatabase::release();
    // Leaves the directory before it is deleted, since some platforms refuse to remove the current
    // one.
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

void tst_SqlWndSplitDatabase::roundTripEveryField()
{
    QVERIFY(db->saveWndSplits({split(7, 3)}));
    WndSplit filter;
    filter.pid = 7;
    // Has to be null on entry; queryRefusesNonNullBuffer() covers the other case.
    WndSplit *out = nullptr;
    int n = 0;
    QCOMPARE(db->queryWndSplits(filter, &out, &n), 1);
    QVERIFY(out[0].id >= 1);
    QCOMPARE(out[0].pid, 7);
    QCOMPARE(out[0].row, 2);
    QCOMPARE(out[0].col, 3);
    QCOMPARE(out[0].count, 3);
    QCOMPARE(out[0].cells.size(), 3);
    const WndSplitCell &c = out[0].cells.at(1);
    QVERIFY(c.id >= 1);
    QCOMPARE(c.pid, 7);
    QCOMPARE(c.idx, 1);
    QCOMPARE(c.combine, 11); // combine and enable are not swapped
    QCOMPARE(c.enable, false);
    QCOMPARE(c.x1, 1);
    QCOMPARE(c.y1, 2);
    QCOMPARE(c.x2, 3);
    QCOMPARE(c.y2, 4);
    QVERIFY(db->freeWndSplits(out, n));
    QVERIFY(db->freeWndSplits(nullptr, 0));
}

void tst_SqlWndSplitDatabase::saveReplacesEverything()
{
    QList<WndSplit> first;
    for (int pid = 1; pid <= 5; ++pid)
        first << split(pid, 2);
    QVERIFY(db->saveWndSplits(first));
    // Five splits with ten cells are replaced by two splits with 1 + 2 = 3 cells. Replacing only
    // the matching pids would leave five splits.
    QVERIFY(db->saveWndSplits({split(3, 1), split(5, 2)}));
    QCOMPARE(rows("table_wndsplit"), 2);
    QCOMPARE(rows("table_wndsplitdetail"), 3);
}

void tst_SqlWndSplitDatabase::failedSaveKeepsOldSplits()
{
    QVERIFY(db->saveWndSplits({split(1, 2)}));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_cuswnd")));
    // The trigger lets split 2 through and refuses split 9, so the save fails halfway. The old
    // split and its two cells survive only if clearing and inserting are undone together.
    QVERIFY(q.exec(QStringLiteral("create trigger no_pid9 before insert on table_wndsplit when new.pid = 9 "
                                  "begin select raise(abort, 'refused'); end")));
    QVERIFY(!db->saveWndSplits({split(2, 1), split(9, 1)}));
    QCOMPARE(rows("table_wndsplit"), 1);
    QCOMPARE(rows("table_wndsplitdetail"), 2);
}

void tst_SqlWndSplitDatabase::eachSplitGetsOnlyItsCells()
{
    QVERIFY(db->saveWndSplits({split(1, 2), split(2, 3)}));
    WndSplit lonely;
    lonely.pid = 4;
    QVERIFY(db->addWndSplit({lonely}));
    WndSplit *out = nullptr;
    int n = 0;
    // A default-constructed filter matches every split, including the one added without cells,
    // which must come back with an empty list rather than be dropped.
    QCOMPARE(db->queryWndSplits(WndSplit(), &out, &n), 3);
    for (int i = 0; i < n; ++i) {
        for (const WndSplitCell &c : out[i].cells)
            QCOMPARE(c.pid, out[i].pid);
    }
    QCOMPARE(out[0].cells.size(), 2);
    QCOMPARE(out[1].cells.size(), 3);
    QCOMPARE(out[2].cells.size(), 0);
    db->freeWndSplits(out, n);
}

void tst_SqlWndSplitDatabase::enableReadAsBool()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_cuswnd")));
    // Raw SQL stores an enable value of 5, which the store must read as true like any non-zero
    // number.
    QVERIFY(q.exec(QStringLiteral("insert into table_wndsplitdetail (pid, idx, combine, enable) values (1, 0, 3, 5)")));
    QVERIFY(q.exec(QStringLiteral("insert into table_wndsplitdetail (pid, idx, combine, enable) values (1, 1, 4, 0)")));
    WndSplitCell f;
    f.pid = 1;
    WndSplitCell *out = nullptr;
    int n = 0;
    QCOMPARE(db->queryWndSplitDetails(f, &out, &n), 2);
    QCOMPARE(out[0].enable, true);
    QCOMPARE(out[0].combine, 3);
    QCOMPARE(out[1].enable, false);
    db->freeWndSplitDetails(out, n);
}

void tst_SqlWndSplitDatabase::queryRefusesNonNullBuffer()
{
    QVERIFY(db->saveWndSplits({split(1, 1)}));
    WndSplit held;
    // A row exists, so the result 0 means refusal and not an empty table; the caller's pointer
    // must stay as it was.
    WndSplit *out = &held;
    int n = 0;
    QCOMPARE(db->queryWndSplits(WndSplit(), &out, &n), 0);
    QCOMPARE(out, &held);
}

void tst_SqlWndSplitDatabase::deleteFilter()
{
    QVERIFY(db->saveWndSplits({split(1, 1), split(2, 2)}));
    WndSplit f;
    f.pid = 2;
    QVERIFY(db->deleteWndSplit(f));
    // With pid 2 one split and two cells go, leaving one row in each table. The default filters
    // below then empty both.
    QVERIFY(db->deleteWndSplitDetail(f));
    QCOMPARE(rows("table_wndsplit"), 1);
    QCOMPARE(rows("table_wndsplitdetail"), 1);
    QVERIFY(db->deleteWndSplit(WndSplit()));
    QVERIFY(db->deleteWndSplitDetail(WndSplitCell()));
    QCOMPARE(rows("table_wndsplit"), 0);
    QCOMPARE(rows("table_wndsplitdetail"), 0);
}

void tst_SqlWndSplitDatabase::reopensAfterRelease()
{
    QVERIFY(db->saveWndSplits({split(1, 1)}));
    SqlWndSplitDatabase::release();
    // The row saved before the release must be found by the new instance, which shows that it was
    // read from storage and not from memory.
    db = SqlWndSplitDatabase::instance();
    WndSplit *out = nullptr;
    int n = 0;
    QCOMPARE(db->queryWndSplits(WndSplit(), &out, &n), 1);
    db->freeWndSplits(out, n);
}

QTEST_GUILESS_MAIN(tst_SqlWndSplitDatabase)
#include "tst_SqlWndSplitDatabase.moc"
