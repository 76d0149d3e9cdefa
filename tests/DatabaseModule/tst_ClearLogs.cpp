/*
 * Checks by age which log rows and alarm picture folders are purged and which stay. Each test runs
 * in a fresh temporary directory that is also the working directory, so db_log.db and config.ini,
 * opened by relative name, belong to that test alone. The log tests fill the table over the
 * store's connection, purge with a chosen setting and read the surviving ids back. The picture
 * tests build real folders and move the date passed as today instead of waiting for folders to
 * age. Links to an outside folder show that a removal stays inside the picture folder.
 */
#include "ClearLogs.h"
#include "SqlLogDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Fixed, so the ages work out the same on each run: 30 days back is 2025-03-01 and 31 days back is
// 2025-02-28.
const QDate Today(2025, 3, 31);

// Needs SqlLogDatabase::instance() to have run first: the false argument means the named
// connection is used as it is and not opened here. A failing QVERIFY leaves only this helper, so
// the calling test goes on with the failure recorded.
void addRow(int id, const QString &time)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_logs"), false));
    q.prepare(QStringLiteral("insert into table_log (id, type, alarmtime) values (?, 1001, ?)"));
    q.addBindValue(id);
    q.addBindValue(time);
    QVERIFY(q.exec());
}

// Sorted by id so that the result compares directly with the expected lists. A failed query also
// gives an empty list, because next() then returns false.
QList<int> remainingIds()
{
    QList<int> ids;
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_logs"), false));
    q.exec(QStringLiteral("select id from table_log order by id"));
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// The parent folder must already exist, since QFile creates none. The file is closed when f goes
// out of scope.
void makeFile(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

}  // namespace

class tst_ClearLogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keepingPeriods_data();
    void keepingPeriods();
    void keepAllOpensNothing();
    void picturesAgeBoundary_data();
    void picturesAgeBoundary();
    void picturesRefuseBadRootsAndLinks();
    void removeDirectoryDoesNotFollowLinks();
    void timerTaskRunsOnThePool();

private:
    // Held from init() to cleanup(); destroying it deletes the whole tree with everything a test
    // put there.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ClearLogs::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void tst_ClearLogs::cleanup()
{
    // The store is released and the working directory moved away before the temporary directory
    // goes, because some platforms refuse to delete an open file or the current directory.
    SqlLogDatabase::release();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_ClearLogs::keepingPeriods_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QList<int>>("kept");
    // Rows: 1 = 30 days old, 2 = 31 days old, 3 = today, 4 = 10 days, 5 = 11 days,
    // 6 and 7 = unparseable times, 8 = 400 days.
    QTest::newRow("7 days") << 0 << QList<int>{3, 6, 7};
    // Setting 2 stands for 30 days: row 1 of 2025-03-01 is exactly that old and stays, row 2 of
    // 2025-02-28 goes.
    QTest::newRow("30 days") << 2 << QList<int>{1, 3, 4, 5, 6, 7};
    QTest::newRow("90 days") << 4 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    // Row 4 lies at the end of the tenth day back and row 5 at the first second of the eleventh,
    // so the cut falls between whole days.
    QTest::newRow("10 as days") << 10 << QList<int>{3, 4, 6, 7};
    QTest::newRow("keep all") << -1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("below -1 keeps all") << -5 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
}

void tst_ClearLogs::keepingPeriods()
{
    QFETCH(int, setting);
    QFETCH(QList<int>, kept);
    SqlLogDatabase::instance();
    const QString t = QStringLiteral(" 12:00:00");
    addRow(1, Today.addDays(-30).toString(Qt::ISODate) + t);
    addRow(2, Today.addDays(-31).toString(Qt::ISODate) + t);
    addRow(3, Today.toString(Qt::ISODate) + t);
    addRow(4, Today.addDays(-10).toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
    addRow(5, Today.addDays(-11).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    addRow(6, QStringLiteral("yesterday"));
    // February has no 30th, yet as text this sorts before the cut-off dates, so a plain string
    // comparison would delete the row. It has to survive like row 6.
    addRow(7, QStringLiteral("2024-02-30 10:00:00"));
    addRow(8, Today.addDays(-400).toString(Qt::ISODate) + t);

    ClearLogs purge;
    ClearLogs::Settings s;
    s.logKeep = [setting] { return setting; };
    purge.setSettings(s);
    purge.setToday([] { return Today; });
    purge.clearExpiredLogs();
    QCOMPARE(remainingIds(), kept);
}

void tst_ClearLogs::keepAllOpensNothing()
{
    {
        ClearLogs purge;
        ClearLogs::Settings s;
        s.logKeep = [] { return -1; };
        purge.setSettings(s);
        purge.clearExpiredLogs();
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("clearlogs")));
        // No store was opened in this test so far, so an existing file could only come from the
        // purge.
        QVERIFY(!QFile::exists(QStringLiteral("db_log.db")));
    }
    // The default readers take config.ini of the working directory.
    QFile ini(QStringLiteral("config.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Setting 0 keeps 7 days. No today is injected below, so the rows are dated from the real
    // clock: 8 days old goes, today's stays.
    ini.write("[system]\nlogkeep=0\n");
    ini.close();
    SqlLogDatabase::instance();
    addRow(1, QDate::currentDate().addDays(-8).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    addRow(2, QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    {
        ClearLogs purge;
        purge.clearExpiredLogs();
    }
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("clearlogs")));
    QCOMPARE(remainingIds(), QList<int>{2});
    const QFile::Permissions p = QFileInfo(QStringLiteral("db_log.db")).permissions();
    // The log file must not be readable by group or others.
    QVERIFY(!(p & (QFile::ReadGroup | QFile::ReadOther)));
}

void tst_ClearLogs::picturesAgeBoundary_data()
{
    QTest::addColumn<QString>("rootSuffix");
    QTest::addColumn<int>("daysLater");
    QTest::addColumn<bool>("removed");
    // The limit is 10 days, so a folder goes only when it is more than 10 days old.
    QTest::newRow("exactly that many days: stays") << "" << 10 << false;
    QTest::newRow("a day older: removed") << "" << 11 << true;
    QTest::newRow("root with trailing separator") << "/" << 11 << true;
    QTest::newRow("root with doubled separator") << "//" << 11 << true;
}

void tst_ClearLogs::picturesAgeBoundary()
{
    QFETCH(QString, rootSuffix);
    QFETCH(int, daysLater);
    QFETCH(bool, removed);
    const QString root = m_dir->path() + QStringLiteral("/store");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/alarmpic/2025-01-01/sub")));
    makeFile(root + QStringLiteral("/alarmpic/2025-01-01/a.jpg"));
    makeFile(root + QStringLiteral("/alarmpic/2025-01-01/sub/b.jpg"));
    // The age counts from the creation date, not from the folder's name: the folder is made now,
    // so it stays on day 10 although its name says 2025-01-01.
    const QDateTime born = QFileInfo(root + QStringLiteral("/alarmpic/2025-01-01")).birthTime();
    if (!born.isValid())
        QSKIP("this file system keeps no creation dates");
    ClearLogs::clearExpiredAlarmPictures(10, root + rootSuffix, born.date().addDays(daysLater), 0);
    QCOMPARE(!QFileInfo::exists(root + QStringLiteral("/alarmpic/2025-01-01")), removed);
    // Only the folders below alarmpic are removed, never alarmpic itself.
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/alarmpic")));
}

void tst_ClearLogs::picturesRefuseBadRootsAndLinks()
{
    // The picture folder itself is a link to somewhere else: nothing is touched.
    const QString outside = m_dir->path() + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/old")));
    makeFile(outside + QStringLiteral("/old/keep.jpg"));
    const QString root = m_dir->path() + QStringLiteral("/store");
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QFile::link(outside, root + QStringLiteral("/alarmpic")));
    // So far ahead that age alone would condemn every folder here; whatever survives was spared by
    // another rule.
    const QDate farAway = QDate::currentDate().addDays(1000);
    ClearLogs::clearExpiredAlarmPictures(1, root, farAway, 0);
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/old/keep.jpg")));

    // A link inside the picture folder is not a picture folder.
    const QString root2 = m_dir->path() + QStringLiteral("/store2");
    QVERIFY(QDir().mkpath(root2 + QStringLiteral("/alarmpic")));
    QVERIFY(QFile::link(outside, root2 + QStringLiteral("/alarmpic/linked")));
    ClearLogs::clearExpiredAlarmPictures(1, root2, farAway, 0);
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/old/keep.jpg")));

    // Empty, "/" and zero or negative ages do nothing (and do not crash).
    ClearLogs::clearExpiredAlarmPictures(1, QString(), farAway, 0);
    ClearLogs::clearExpiredAlarmPictures(1, QStringLiteral("/"), farAway, 0);
    ClearLogs::clearExpiredAlarmPictures(1, QStringLiteral("///"), farAway, 0);
    QVERIFY(QDir().mkpath(root2 + QStringLiteral("/alarmpic/day")));
    // An age of 0 or less must not be read as "everything is too old".
    ClearLogs::clearExpiredAlarmPictures(0, root2, farAway, 0);
    ClearLogs::clearExpiredAlarmPictures(-3, root2, farAway, 0);
    QVERIFY(QFileInfo::exists(root2 + QStringLiteral("/alarmpic/day")));
}

void tst_ClearLogs::removeDirectoryDoesNotFollowLinks()
{
    const QString outside = m_dir->path() + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/deep")));
    makeFile(outside + QStringLiteral("/deep/precious.txt"));
    makeFile(outside + QStringLiteral("/file.txt"));
    const QString victim = m_dir->path() + QStringLiteral("/alarmpic/day");
    QVERIFY(QDir().mkpath(victim + QStringLiteral("/inner")));
    makeFile(victim + QStringLiteral("/inner/a.jpg"));
    QVERIFY(QFile::link(outside, victim + QStringLiteral("/dirlink")));
    // One link to a folder at the top and one to a file a level deeper, so both kinds are met
    // during the descent. The links vanish with the tree, their targets stay.
    QVERIFY(QFile::link(outside + QStringLiteral("/file.txt"), victim + QStringLiteral("/inner/filelink")));
    ClearLogs::removeDirectory(victim, 0);
    QVERIFY(!QFileInfo::exists(victim));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/deep/precious.txt")));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/file.txt")));
}

void tst_ClearLogs::timerTaskRunsOnThePool()
{
    const QString root = m_dir->path() + QStringLiteral("/store");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/alarmpic/day")));
    const QDateTime born = QFileInfo(root + QStringLiteral("/alarmpic/day")).birthTime();
    if (!born.isValid())
        QSKIP("this file system keeps no creation dates");
    ClearLogs::Settings s;
    s.alarmPicOver = [] { return 5; };
    s.storePath = [root] { return root; };
    {
        ClearLogs purge;
        purge.setSettings(s);
        purge.setRemovalPauseMs(0);
        // Six days after creation with a limit of 5, so the folder is due. The lambdas capture by
        // value, as they may be called after this block has ended.
        purge.setToday([born] { return born.date().addDays(6); });
        purge.startClearAlarmPictures();
    }  // the task outlives the object
    // Without the wait the check could run before the task has finished; it gives up after 5
    // seconds.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/alarmpic/day")));
}

// A QCoreApplication is enough: SQL drivers and the thread pool need no GUI.
QTEST_GUILESS_MAIN(tst_ClearLogs)
#include "tst_ClearLogs.moc"
