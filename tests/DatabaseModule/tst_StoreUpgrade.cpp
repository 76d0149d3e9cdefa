// A store file written before an index was added to its store gets the
// index (and an alarm store its block counts) once, before the store opens it, keeping every row; a stop or a
// damaged file leaves the rows as they were and says what happened.
#include "AlarmBlockCounts.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "StoreUpgrade.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const char kStore[] = "db_alarm.db";
const char kLaterIndex[] = "idx_alarm_marked_id";

// Runs body on a connection of the test's own to file.
template <class Body>
void withFile(const QString &file, Body body)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        body(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// The alarm store as an earlier version left it: its tables and every index
// but the later one, with rows alarms of which every tenth is marked.
void writeEarlierStore(const QString &file, int rows)
{
    withFile(file, [rows](QSqlDatabase &db) {
        // The tables, their rows, then the indexes (quicker than row by row).
        std::vector<const char *> tables;
        std::vector<const char *> indexes;
        for (const char *sql : StoreCatalogue::statements(kStore)) {
            if (!QByteArray(sql).startsWith("create index"))
                tables.push_back(sql);
            else if (!QByteArray(sql).contains(kLaterIndex))
                indexes.push_back(sql);
        }
        QVERIFY(StoreSchema::create(db, tables, "test"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
            "insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, marked) "
            "select '2026-01-01 00:00:00', 1 + i % 6, 1, 1, 1 + i % 200, i % 10 = 0 from n").arg(rows)));
        QVERIFY(StoreSchema::create(db, indexes, "test"));
    });
}

bool hasIndex(const QString &file, const QString &name)
{
    bool found = false;
    withFile(file, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = '%1'")
                           .arg(name)));
        found = q.next() && q.value(0).toInt() == 1;
    });
    return found;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows of table_alarm with their marked flags, as a fingerprint.
QString rowsOf(const QString &file)
{
    QString rows;
    withFile(file, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select count(*), sum(id * (1 + marked)), sum(alarmtype) from table_alarm")));
        QVERIFY(q.next());
        rows = QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join('/');
    });
    return rows;
}

} // namespace

class tst_StoreUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void earlierStoreGetsItsIndexOnce();
    void stopKeepsRows_data();
    void stopKeepsRows();
    void damagedFileIsToldAndKept_data();
    void damagedFileIsToldAndKept();
    void earlierLogStoreGetsTheSearchHistoryIndex();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void tst_StoreUpgrade::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QLatin1String(kStore));
}

void tst_StoreUpgrade::cleanup()
{
    m_dir.reset();
}

void tst_StoreUpgrade::earlierStoreGetsItsIndexOnce()
{
    writeEarlierStore(m_file, 3000);
    const QString rows = rowsOf(m_file);
    QList<QPair<int, int>> calls;
    const auto record = [&calls](int done, int total) {
        calls << qMakePair(done, total);
        return true;
    };
    QString error;
    QCOMPARE(StoreUpgrade::run(m_file, record, &error), StoreUpgrade::Upgraded);
    QCOMPARE(error, QString());
    // The index and the alarms' block counts.
    QCOMPARE(calls.first(), qMakePair(0, 2));
    QCOMPARE(calls.last(), qMakePair(1, 2));
    QVERIFY(hasIndex(m_file, QLatin1String(kLaterIndex)));
    QCOMPARE(rowsOf(m_file), rows);

    // The next start finds nothing to do and shows nothing.
    calls.clear();
    QCOMPARE(StoreUpgrade::run(m_file, record), StoreUpgrade::Current);
    QVERIFY(calls.isEmpty());
    // No file: none is made.
    QCOMPARE(StoreUpgrade::run(m_dir->filePath(QStringLiteral("db_vistor.db")), record), StoreUpgrade::Current);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("db_vistor.db"))));
}

void tst_StoreUpgrade::stopKeepsRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("step");       // 0: the index, 1: the alarms' block counts
    QTest::addColumn<int>("stopAtCall"); // the progress call of that step that answers false, counted from 1
    QTest::newRow("before the index") << 3000 << 0 << 1;
    // Large enough for each step to run for many report intervals.
    QTest::newRow("while the index is built") << 1000000 << 0 << 2;
    QTest::newRow("while the alarm counts are made") << 1000000 << 1 << 2;
}

void tst_StoreUpgrade::stopKeepsRows()
{
    QFETCH(int, rows);
    QFETCH(int, step);
    QFETCH(int, stopAtCall);
    writeEarlierStore(m_file, rows);
    const QString before = rowsOf(m_file);
    int calls = 0;
    // How long the step ran: from its first call to the next step's, or to the end.
    QElapsedTimer stepTimer;
    qint64 stepTook = -1;
    const StoreUpgrade::Outcome outcome = StoreUpgrade::run(m_file, [&](int done, int) {
        if (done == step && !stepTimer.isValid())
            stepTimer.start();
        if (done > step && stepTook < 0)
            stepTook = stepTimer.elapsed();
        return done != step || ++calls < stopAtCall;
    });
    if (stepTook < 0 && stepTimer.isValid())
        stepTook = stepTimer.elapsed();
    // A step reports while it runs only once it has run for the report
    // interval; the fixture's steps take many times that, so only a much
    // quicker machine skips. Twice the interval: the timer here starts on
    // this side of the step's first call.
    if (outcome == StoreUpgrade::Upgraded && calls < stopAtCall && stepTook < 2 * StoreUpgrade::ReportIntervalMs)
        QSKIP(qPrintable(QStringLiteral("the step was done in %1 ms, before its first report").arg(stepTook)));
    QCOMPARE(calls, stopAtCall);
    QCOMPARE(outcome, StoreUpgrade::Cancelled);
    QCOMPARE(hasIndex(m_file, QLatin1String(kLaterIndex)), step > 0);
    withFile(m_file, [](QSqlDatabase &db) { QVERIFY(!AlarmBlockCounts::isKept(db)); });
    QCOMPARE(rowsOf(m_file), before);
    // The next start builds it.
    QCOMPARE(StoreUpgrade::run(m_file, [](int, int) { return true; }), StoreUpgrade::Upgraded);
    QVERIFY(hasIndex(m_file, QLatin1String(kLaterIndex)));
    withFile(m_file, [](QSqlDatabase &db) { QVERIFY(AlarmBlockCounts::isKept(db)); });
}

void tst_StoreUpgrade::damagedFileIsToldAndKept_data()
{
    QTest::addColumn<int>("from"); // bytes kept before the garbage
    QTest::addColumn<QString>("told");
    QTest::newRow("not a database") << 0 << "not a database";
    // The schema page whole, the table's pages overwritten.
    QTest::newRow("rows damaged") << 4 * 4096 << "malformed";
}

void tst_StoreUpgrade::damagedFileIsToldAndKept()
{
    QFETCH(int, from);
    QFETCH(QString, told);
    writeEarlierStore(m_file, 20000);
    QByteArray bytes = readAll(m_file);
    QVERIFY(bytes.size() > from + 8 * 4096);
    for (int i = from; i < bytes.size(); ++i)
        bytes[i] = char(0x5a ^ (i * 7));
    {
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
    }
    QString error;
    QCOMPARE(StoreUpgrade::run(m_file, [](int, int) { return true; }, &error), StoreUpgrade::Failed);
    QVERIFY2(error.contains(told), qPrintable(error));
    QCOMPARE(readAll(m_file), bytes);
}

// The search history's duplicate check, run for every channel of a search,
// is answered from an index; a log store written before it gets it.
void tst_StoreUpgrade::earlierLogStoreGetsTheSearchHistoryIndex()
{
    const QString file = m_dir->filePath(QStringLiteral("db_log.db"));
    const auto searchIndexColumns = [&file] {
        QStringList indexes;
        withFile(file, [&indexes](QSqlDatabase &db) {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select name from sqlite_master where type = 'index' and "
                                          "tbl_name = 'table_searchlog' and sql is not null")));
            QStringList names;
            while (q.next())
                names << q.value(0).toString();
            for (const QString &name : names) {
                QVERIFY(q.exec(QStringLiteral("pragma index_info('%1')").arg(name)));
                QStringList columns;
                while (q.next())
                    columns << q.value(2).toString();
                indexes << columns.join(QLatin1Char(','));
            }
        });
        return indexes;
    };
    withFile(file, [](QSqlDatabase &db) {
        std::vector<const char *> earlier;
        for (const char *sql : StoreCatalogue::statements("db_log.db")) {
            if (!QByteArray(sql).contains(" on table_searchlog"))
                earlier.push_back(sql);
        }
        QVERIFY(StoreSchema::create(db, earlier, "test"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("insert into table_searchlog (devid, chanid, tmbegin, tmend, alarmtype, "
                                      "dealtype, mark) values (3, 1, '2026-01-01 00:00:00', '2026-01-01 23:59:59', "
                                      "0, -1, '')")));
    });
    QCOMPARE(searchIndexColumns(), QStringList());
    QCOMPARE(StoreUpgrade::run(file, [](int, int) { return true; }), StoreUpgrade::Upgraded);
    QCOMPARE(searchIndexColumns(), QStringList{QStringLiteral("devid,chanid,tmbegin,tmend,alarmtype,dealtype")});
    withFile(file, [](QSqlDatabase &db) {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select devid, chanid from table_searchlog")) && q.next());
        QCOMPARE(q.value(0).toInt() * 100 + q.value(1).toInt(), 301);
        QVERIFY(!q.next());
    });
    QCOMPARE(StoreUpgrade::run(file, [](int, int) { return true; }), StoreUpgrade::Current);
}

QTEST_GUILESS_MAIN(tst_StoreUpgrade)
#include "tst_StoreUpgrade.moc"
