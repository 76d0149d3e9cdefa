/*
 * Tests how SqlPtzDatabase adds, lists, renames and deletes tracks. init makes a new temporary
 * directory current, and each test then builds and opens its own object there. LocusDBInfo serves
 * both as the stored record and as the filter, where fields left unset widen the match. Most
 * results are compared through names, which turns the rows of a query into short strings such as
 * "a@7/0".
 */
#include "SqlPtzDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The id is left unset; addLocus returns the number under which the track was stored.
LocusDBInfo track(const QString &name, const QString &device, int channel)
{
    LocusDBInfo l;
    l.name = name;
    l.device = device;
    l.channel = channel;
    return l;
}

QStringList names(SqlPtzDatabase &db, const LocusDBInfo &filter)
{
    // This must start as null, because queryLocusList turns down a pointer that is already set.
    // The rows are handed back to freeLocusList with the same count once their text has been
    // copied into out.
    LocusDBInfo *rows = nullptr;
    int n = 0;
    db.queryLocusList(filter, &rows, &n);
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << rows[i].name + QLatin1Char('@') + rows[i].device + QLatin1Char('/') + QString::number(rows[i].channel);
    db.freeLocusList(rows, n);
    return out;
}

}  // namespace

class tst_SqlPtzDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openTwiceAndClosedStore();
    void sequenceNeverReusesIds();
    void listFilters_data();
    void listFilters();
    void deleteReachesOnlyTheTrackMeant();
    void quotedNamesAndConcurrentObjects();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SqlPtzDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void tst_SqlPtzDatabase::cleanup()
{
    // The process has to leave the directory before it is removed, since some platforms refuse to
    // delete the current one. The database objects are locals of the tests and are already gone by
    // now.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_SqlPtzDatabase::openTwiceAndClosedStore()
{
    SqlPtzDatabase db;
    // Has to be registered before the call that logs it; Qt Test also fails the test if the
    // message never arrives.
    QTest::ignoreMessage(QtDebugMsg, "db is not opened");
    QCOMPARE(db.addLocus(track(QStringLiteral("a"), QStringLiteral("1"), 0)), 0);
    QCOMPARE(db.getLocusSequence(), 0);
    QVERIFY(db.open());
    // A second open reports false, yet the store stays open and usable.
    QVERIFY(!db.open());
    QVERIFY(db.isOpen());
    QCOMPARE(db.getLocusSequence(), 0);
    LocusDBInfo dummy;
    // A non-null result pointer is refused, and the count must be reset from 3 to 0 so that the
    // caller does not walk rows it never got.
    LocusDBInfo *set = &dummy;
    int n = 3;
    QTest::ignoreMessage(QtDebugMsg, "buffer is not null");
    QCOMPARE(db.queryLocusList(LocusDBInfo(), &set, &n), 0);
    QCOMPARE(n, 0);
    db.close();
    QVERIFY(!db.isOpen());
}

void tst_SqlPtzDatabase::sequenceNeverReusesIds()
{
    SqlPtzDatabase db;
    QVERIFY(db.open());
    QCOMPARE(db.addLocus(track(QStringLiteral("t1"), QStringLiteral("7"), 1)), 1);
    QCOMPARE(db.addLocus(track(QStringLiteral("t2"), QStringLiteral("7"), 1)), 2);
    QCOMPARE(db.addLocus(track(QStringLiteral("t3"), QStringLiteral("7"), 1)), 3);
    LocusDBInfo third;
    third.id = 3;
    QVERIFY(db.deleteLocus(third));
    // Deleting the highest track does not lower the sequence. Taking the largest remaining id plus
    // one would hand out 3 again; the next track has to get 4.
    QCOMPARE(db.getLocusSequence(), 3);
    QCOMPARE(db.addLocus(track(QStringLiteral("t4"), QStringLiteral("7"), 1)), 4);
}

void tst_SqlPtzDatabase::listFilters_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("expected");
    // The tracks are added by listFilters in the order a@7/0, b@7/1, a@8/0 and get the ids 1 to 3,
    // which is why id 2 below means b@7/1.
    QTest::newRow("all-zero, no device: every track")
        << 0 << QString() << QString() << 0 << QStringList{"a@7/0", "b@7/1", "a@8/0"};
    // Once a device is given, channel 0 is a real channel and narrows the list; -1 is what stands
    // for all channels of the device.
    QTest::newRow("device, channel 0") << 0 << QString() << "7" << 0 << QStringList{"a@7/0"};
    QTest::newRow("device, channel -1: whole device") << 0 << QString() << "7" << -1 << QStringList{"a@7/0", "b@7/1"};
    QTest::newRow("name across cameras") << 0 << "a" << QString() << 0 << QStringList{"a@7/0", "a@8/0"};
    QTest::newRow("id") << 2 << QString() << QString() << 0 << QStringList{"b@7/1"};
    QTest::newRow("channel alone does not narrow") << 0 << QString() << QString() << 1
                                                   << QStringList{"a@7/0", "b@7/1", "a@8/0"};
}

void tst_SqlPtzDatabase::listFilters()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, device);
    QFETCH(int, channel);
    QFETCH(QStringList, expected);
    SqlPtzDatabase db;
    QVERIFY(db.open());
    db.addLocus(track(QStringLiteral("a"), QStringLiteral("7"), 0));
    db.addLocus(track(QStringLiteral("b"), QStringLiteral("7"), 1));
    db.addLocus(track(QStringLiteral("a"), QStringLiteral("8"), 0));
    LocusDBInfo f;
    f.id = id;
    f.name = name;
    f.device = device;
    f.channel = channel;
    // The lists are compared element by element, so the order of the rows counts too.
    QCOMPARE(names(db, f), expected);
}

void tst_SqlPtzDatabase::deleteReachesOnlyTheTrackMeant()
{
    SqlPtzDatabase db;
    QVERIFY(db.open());
    const int a7 = db.addLocus(track(QStringLiteral("a"), QStringLiteral("7"), 0));
    db.addLocus(track(QStringLiteral("a"), QStringLiteral("8"), 0));
    db.addLocus(track(QStringLiteral("a"), QStringLiteral("8"), 2));
    LocusDBInfo nameOnly;
    nameOnly.name = QStringLiteral("a");
    QVERIFY(!db.deleteLocus(nameOnly));  // would reach other cameras
    QVERIFY(!db.deleteLocus(LocusDBInfo()));
    QCOMPARE(names(db, LocusDBInfo()).size(), 3);
    LocusDBInfo page;
    // With an id given, the name beside it does not widen the deletion: the two other tracks
    // called "a" remain.
    page.id = a7;
    page.name = QStringLiteral("a");
    QVERIFY(db.deleteLocus(page));
    QCOMPARE(names(db, LocusDBInfo()), (QStringList{"a@8/0", "a@8/2"}));
    // Without an id, name, device and channel together pick the track, so a@8/0 survives.
    LocusDBInfo onCamera = track(QStringLiteral("a"), QStringLiteral("8"), 2);
    QVERIFY(db.deleteLocus(onCamera));
    QCOMPARE(names(db, LocusDBInfo()), QStringList{"a@8/0"});
}

void tst_SqlPtzDatabase::quotedNamesAndConcurrentObjects()
{
    SqlPtzDatabase first;
    QVERIFY(first.open());
    // Both kinds of quote and a comment marker must pass through the insert as plain text.
    const int id = first.addLocus(track(QStringLiteral("it's \"one\"; --"), QStringLiteral("7"), 0));
    {
        // It goes out of scope before the query below, so first has to keep working and also see
        // the new name.
        SqlPtzDatabase second;  // another object on the same file
        QVERIFY(second.open());
        LocusDBInfo r;
        r.id = id;
        r.name = QStringLiteral("O'Neil's; drop table LocusTable");
        QVERIFY(second.renameLocus(r));
    }
    LocusDBInfo f;
    f.name = QStringLiteral("O'Neil's; drop table LocusTable");
    QCOMPARE(names(first, f), QStringList{"O'Neil's; drop table LocusTable@7/0"});
}

QTEST_GUILESS_MAIN(tst_SqlPtzDatabase)
#include "tst_SqlPtzDatabase.moc"
