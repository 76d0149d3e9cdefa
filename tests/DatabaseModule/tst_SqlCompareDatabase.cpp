/*
 * Checks the face target store behind SqlCompareDatabase against a real SQLite file. Each test
 * runs in its own temporary working directory: init() moves there before it fetches the shared
 * instance, and cleanup() releases the instance before the directory goes. Targets are built by
 * makeTarget(), written through m_db and read back as an array that the test hands to
 * freeCompareTargets(). The last test swaps the file for one with an older layout and looks at the
 * result over a connection of its own.
 */
#include "SqlCompareDatabase.h"
#include "Utf8Text.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Fills the fields that the tests compare. The rate is 93 rather than 0, so a value lost on the
// way cannot pass for the column's default.
FaceTargetInfo makeTarget(const QByteArray &id, const QByteArray &name)
{
    FaceTargetInfo t;
    Utf8Text::copy(t.szTargetId, id);
    t.nRate = 93;
    Utf8Text::copy(t.szName, name);
    Utf8Text::copy(t.szLicence, QByteArray("LIC-9"));
    Utf8Text::copy(t.szAddress, QByteArray("1 Main St"));
    Utf8Text::copy(t.szTargetPath, QByteArray("/faces/t.jpg"));
    return t;
}

}  // namespace

class tst_SqlCompareDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void roundTripAndLookup();
    void textLimits_data();
    void textLimits();
    void updateRewritesEveryRowOfTheId();
    void targetIdIndexMadeWhenMissing();

private:
    // Owns the directory that holds the database file, so it has to outlive the open store.
    std::unique_ptr<QTemporaryDir> m_dir;
    SqlCompareDatabase *m_db = nullptr;
};

// The change of directory has to come before instance(), because the store's file is expected in
// the working directory, as targetIdIndexMadeWhenMissing() relies on.
void tst_SqlCompareDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_db = SqlCompareDatabase::instance();
}

// The order matters: the store lets go of its file first, then the process leaves the directory,
// since some platforms refuse to remove an open file or the current directory.
void tst_SqlCompareDatabase::cleanup()
{
    SqlCompareDatabase::release();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_SqlCompareDatabase::roundTripAndLookup()
{
    // The quotes and the comment dashes in this id would break or change a statement that pasted
    // it in as text; here it has to come back byte for byte.
    QVERIFY(m_db->addCompareTarget(makeTarget("id\"1';--", "Alice")));
    QVERIFY(m_db->addCompareTarget(makeTarget("id2", "Bob")));
    FaceTargetInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryCompareTargets("id\"1';--", &rows, &n), 1);
    QCOMPARE(QByteArray(rows[0].szTargetId), QByteArray("id\"1';--"));
    QCOMPARE(rows[0].nRate, 93);
    QCOMPARE(QByteArray(rows[0].szName), QByteArray("Alice"));
    QCOMPARE(QByteArray(rows[0].szLicence), QByteArray("LIC-9"));
    QCOMPARE(QByteArray(rows[0].szAddress), QByteArray("1 Main St"));
    QCOMPARE(QByteArray(rows[0].szTargetPath), QByteArray("/faces/t.jpg"));
    QVERIFY(m_db->freeCompareTargets(rows, n));
    rows = nullptr;
    // The cast picks the const char * overload. A null id means no filter, so both rows come back.
    QCOMPARE(m_db->queryCompareTargets(static_cast<const char *>(nullptr), &rows, &n), 2);
    m_db->freeCompareTargets(rows, n);
    rows = nullptr;
    // Looks up by the id inside a FaceTargetInfo. The empty name does not narrow the search, as
    // Bob is still found.
    QCOMPARE(m_db->queryCompareTargets(makeTarget("id2", ""), &rows, &n), 1);
    QCOMPARE(QByteArray(rows[0].szName), QByteArray("Bob"));
    m_db->freeCompareTargets(rows, n);
    // Set to null here so that the check below proves that a lookup without a match leaves no
    // buffer behind.
    rows = nullptr;
    QCOMPARE(m_db->queryCompareTargets(QStringLiteral("none"), &rows, &n), 0);
    QVERIFY(!rows);
    QVERIFY(m_db->freeCompareTargets(nullptr, 0));
}

void tst_SqlCompareDatabase::textLimits_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("nameLen");
    QTest::addColumn<int>("pathLen");
    QTest::addColumn<int>("addressLen");
    // Every input is longer than its field holds: 100 bytes of name are cut to 62, 511 of path to
    // 510 and 300 of address to 254.
    QTest::newRow("ascii") << QByteArray(100, 'n') << QByteArray(511, 'p') << QByteArray(300, 'a') << 62 << 510
                           << 254;
    // 3-byte characters: the cut never splits one.
    QTest::newRow("multi-byte") << QByteArray("中").repeated(30) << QByteArray("中").repeated(200)
                                << QByteArray("中").repeated(100) << 60 << 510 << 252;
}

// Measures the lengths after copying, storing and reading, so it covers the cut wherever on that
// path it happens. The startsWith() check shows that the end is dropped and the start is kept.
void tst_SqlCompareDatabase::textLimits()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, address);
    QFETCH(int, nameLen);
    QFETCH(int, pathLen);
    QFETCH(int, addressLen);
    FaceTargetInfo t = makeTarget("x", name);
    Utf8Text::copy(t.szTargetPath, path);
    Utf8Text::copy(t.szAddress, address);
    QVERIFY(m_db->addCompareTarget(t));
    FaceTargetInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryCompareTargets("x", &rows, &n), 1);
    QCOMPARE(int(qstrlen(rows[0].szName)), nameLen);
    QCOMPARE(int(qstrlen(rows[0].szTargetPath)), pathLen);
    QCOMPARE(int(qstrlen(rows[0].szAddress)), addressLen);
    QVERIFY(name.startsWith(QByteArray(rows[0].szName)));
    m_db->freeCompareTargets(rows, n);
}

// Target ids need not be unique: two rows share "dup", and one update has to change both while
// "other" keeps its name.
void tst_SqlCompareDatabase::updateRewritesEveryRowOfTheId()
{
    QVERIFY(m_db->addCompareTarget(makeTarget("dup", "")));
    QVERIFY(m_db->addCompareTarget(makeTarget("dup", "")));
    QVERIFY(m_db->addCompareTarget(makeTarget("other", "Keep")));
    FaceTargetInfo t = makeTarget("dup", "Named");
    // Zero has to be written as a real value and not be taken for a rate that was left unset.
    t.nRate = 0;
    QVERIFY(m_db->updateCompareTarget(t));
    // Updating an id that has no row still counts as success, and the total of 3 below shows that
    // it adds none.
    QVERIFY(m_db->updateCompareTarget(makeTarget("absent", "x")));
    FaceTargetInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryCompareTargets(QString(), &rows, &n), 3);
    QCOMPARE(QByteArray(rows[0].szName), QByteArray("Named"));
    QCOMPARE(QByteArray(rows[1].szName), QByteArray("Named"));
    QCOMPARE(rows[1].nRate, 0);
    QCOMPARE(QByteArray(rows[2].szName), QByteArray("Keep"));
    m_db->freeCompareTargets(rows, n);
}

void tst_SqlCompareDatabase::targetIdIndexMadeWhenMissing()
{
    // A store of an older client: the table without its index.
    SqlCompareDatabase::release();
    // The file can be replaced only after release(), and m_db must not be used again until
    // instance() is called further down.
    QVERIFY(QFile::remove(QDir(m_dir->path()).filePath(QStringLiteral("db_incompare.db"))));
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old_compare"));
        old.setDatabaseName(QDir(m_dir->path()).filePath(QStringLiteral("db_incompare.db")));
        QVERIFY(old.open());
        QSqlQuery q(old);
        QVERIFY(q.exec(QStringLiteral("create table table_compare_target(id integer primary key autoincrement,"
                                      "szTargetId varchar(64) not null,nRate integer not null default 0,"
                                      "szName varchar(64) not null default '',szLicence varchar(32) not null default '',"
                                      "szAddress varchar(256) not null default '',szTargetPath varchar(512) not null default '')")));
        QVERIFY(q.exec(QStringLiteral("insert into table_compare_target(szTargetId, szName) values('kept', 'Ann')")));
        old.close();
    }
    // The inner block has ended by now, so the query and the handle are gone; Qt warns about a
    // connection that is removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("old_compare"));

    m_db = SqlCompareDatabase::instance();
    FaceTargetInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryCompareTargets(QStringLiteral("kept"), &rows, &n), 1);
    m_db->freeCompareTargets(rows, n);
    QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check_compare"));
    check.setDatabaseName(QDir(m_dir->path()).filePath(QStringLiteral("db_incompare.db")));
    QVERIFY(check.open());
    {
        // Column 3 of SQLite's query plan is the readable step, which names the index if the
        // lookup uses one. This proves that the index exists and also that it serves a search by
        // szTargetId.
        QSqlQuery plan(check);
        QVERIFY(plan.exec(QStringLiteral("explain query plan select * from table_compare_target where szTargetId='kept'")));
        QString steps;
        while (plan.next())
            steps += plan.value(3).toString();
        QVERIFY2(steps.contains(QStringLiteral("index_compare_target_id")), qPrintable(steps));
    }
    check.close();
    // Drops the last handle to the connection, so that the removal on the next line finds it
    // unused.
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check_compare"));
}

QTEST_GUILESS_MAIN(tst_SqlCompareDatabase)
#include "tst_SqlCompareDatabase.moc"
