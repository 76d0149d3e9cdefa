/*
 * Runs the custom split storage against real SQLite files and checks what ends up in the tables.
 * Each test works in its own temporary directory, because the database is opened by a relative
 * file name and so follows the current directory. One case writes the templates and reads them
 * back field by field; the other saves a split and checks which plan views are deleted with it.
 */
#include "CustomSplitModel.h"
#include "CustomSplitSaver.h"
#include "PlanViewDatabase.h"
#include "SqlWndSplitDatabase.h"
#include "StoreCustomSplitStorage.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestStoreCustomSplitStorage : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    // Remembered so that cleanup can leave the temporary directory before it is removed.
    QString m_oldCwd;

    // Counts over a connection of its own, apart from the storage under test. The result is -1
    // when the file or table cannot be read, which differs from an empty table's 0.
    static int rows(const QString &table)
    {
        int n = -1;
        {
            // The inner block ends the life of the database object and the query before
            // removeDatabase runs; Qt requires that no object still uses a connection when it is
            // removed.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tst_count");
            db.setDatabaseName("db_split.db");
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec("select count(*) from " + table) && q.next())
                    n = q.value(0).toInt();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("tst_count");
        return n;
    }

    // Writes a plan view directly, without the storage under test. It returns void because QVERIFY
    // leaves the function with a plain return.
    static void addView(int id, int cuspid)
    {
        PlanViewDatabase db;
        QVERIFY(db.open());
        db.createTables();
        PlanViewDBInfo v;
        v.planviewId = id;
        v.name = QStringLiteral("view %1").arg(id);
        v.wndNum = 4;
        v.switchFlag = 0;
        v.cuspid = cuspid;
        QVERIFY(db.addPlanView(v));
        db.close();
    }

private slots:
    // Qt Test calls this before each test function, so every one begins without a database file.
    void init()
    {
        m_dir = new QTemporaryDir;
        m_oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }
    void cleanup()
    {
        // The order matters: the split database is released while its directory still exists, then
        // the process leaves the directory, and only then does deleting m_dir remove it.
        SqlWndSplitDatabase::release();
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
        m_dir = nullptr;
    }

    void roundTripOfAllTemplates()
    {
        StoreCustomSplitStorage storage;
        // An empty store returns no split at all instead of a default one.
        QVERIFY(!storage.loadSplit(4));
        QList<WndSplit> splits;
        for (int id : CustomSplitModel::TemplateIds)
            splits << CustomSplitModel::defaultSplit(id);
        // One joined pair in the 16 template.
        splits[5].cells[1].combine = 0;
        // Index 5 is the 16 template. Its second cell takes the key of the first, so the two form
        // one block and the window count drops to 15.
        splits[5].cells[1].enable = false;
        splits[5].count = 15;
        QString error;
        QVERIFY(storage.replaceSplits(splits, &error));
        QCOMPARE(rows("table_wndsplit"), 9);
        // Details are stored per cell, not per window: 36 rows for the 6 template and 16 for the 8
        // template, 207 rows in total.
        QCOMPARE(rows("table_wndsplitdetail"), 1 + 4 + 36 + 16 + 9 + 16 + 25 + 36 + 64);
        const auto sixteen = storage.loadSplit(16);
        QVERIFY(sixteen);
        QCOMPARE(sixteen->count, 15);
        // Joining cells loses none of them: 16 cells come back, and they form 15 blocks.
        QCOMPARE(sixteen->cells.size(), 16);
        QCOMPARE(CustomSplitModel::gridBlocks(*sixteen).size(), 15);
        const auto six = storage.loadSplit(6);
        QVERIFY(six);
        QCOMPARE(CustomSplitModel::gridBlocks(*six), CustomSplitModel::gridBlocks(splits.at(2)));

        // Every field of every template and cell reads back as it was written.
        auto fields = [](const WndSplit &s) {
            // Turns a split into lines of text, so that a failed comparison shows which cell and
            // value differ.
            QStringList out{QStringLiteral("split %1 %2x%3 count %4").arg(s.pid).arg(s.row).arg(s.col).arg(s.count)};
            for (const WndSplitCell &c : s.cells)
                out << QStringLiteral("cell %1 of %2 enable %3 combine %4 (%5,%6)-(%7,%8)")
                           .arg(c.idx).arg(c.pid).arg(c.enable).arg(c.combine)
                           .arg(c.x1).arg(c.y1).arg(c.x2).arg(c.y2);
            return out;
        };
        for (const WndSplit &written : splits) {
            const auto read = storage.loadSplit(written.pid);
            QVERIFY(read);
            QCOMPARE(fields(*read), fields(written));
        }
    }

    // View 1 has cuspid 0 and view 2 has 16. Only the second counts as using a custom split, and
    // it goes even though the split being saved is the 4 template.
    void saveDeletesOnlyCustomSplitViews()
    {
        addView(1, 0);
        addView(2, 16);
        StoreCustomSplitStorage storage;
        QCOMPARE(storage.viewsUsingCustomSplit(), QList<int>{2});
        int asked = 0;
        // The callback plays the operator who agrees. It must be asked once, since a view is about
        // to be deleted.
        const auto r = CustomSplitSaver::save(storage, {CustomSplitModel::defaultSplit(4)},
                                              [&asked](const QString &) { ++asked; return true; }, nullptr);
        QCOMPARE(r, CustomSplitSaver::Result::Saved);
        QCOMPARE(asked, 1);
        PlanViewDatabase db;
        QVERIFY(db.open());
        QList<PlanViewDBInfo> left;
        db.getPlanViewList(0, left);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.at(0).planviewId, 1);
    }
};

QTEST_GUILESS_MAIN(TestStoreCustomSplitStorage)
#include "tst_StoreCustomSplitStorage.moc"
