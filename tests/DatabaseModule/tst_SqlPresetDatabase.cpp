/*
 * Exercises the storage of presets, bindings and cruise paths behind SqlPresetDatabase with Qt
 * Test. Around each test, init and cleanup supply a new temporary working directory and an opened
 * object whose tables have been created, and the tests count on those tables starting empty. The
 * builders in the anonymous namespace fill records with fixed defaults, so a test spells out
 * little beyond the values it checks. Tests write through db and read back through its getters,
 * and one opens a second object beside it.
 */
#include "SqlPresetDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The number goes into presetPointId; the separate id field stays unset, and roundTripEveryField
// expects a stored row to come back with an id of at least 1.
PresetPointDBInfo preset(int number, int device, int channel, const QString &name = QStringLiteral("p"))
{
    PresetPointDBInfo p;
    p.presetPointId = number;
    p.name = name;
    p.myDevice = device;
    p.waynum = channel;
    p.demo = QStringLiteral("d");
    return p;
}

// The name follows from the id, so point(55, ...) is called "pt55", which
// bindingsAppendAndModifyKeepsId relies on. Channel, time and speed are fixed, and demo is left
// unset.
PRESETPOINTBIND point(int id, int path, int presetNumber, int device = 3)
{
    PRESETPOINTBIND b;
    b.presetPointId = id;
    b.name = QStringLiteral("pt%1").arg(id);
    b.myDevice = device;
    b.waynum = 1;
    b.myPath = path;
    b.myTime = 10;
    b.mySpeed = 5;
    b.myPresetPointId = presetNumber;
    return b;
}

CruisePathDBInfo path(int id, const QString &name, int device, int channel, int channelId = 0)
{
    CruisePathDBInfo p;
    p.pathId = id;
    p.name = name;
    p.myDevice = device;
    p.waynum = channel;
    p.channelId = channelId;
    return p;
}

} // namespace

class tst_SqlPresetDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripEveryField();
    void presetListFilter_data();
    void presetListFilter();
    void bindingsAppendAndModifyKeepsId();
    void presetInUseChecksBoundPreset();
    void maxIdsStartAtZero();
    void cruisePathNameIsCaseSensitive();
    void deviceRemovalLeavesOthers();
    void localObjectsKeepTheirConnection();

private:
    // Declared before db because members are destroyed in reverse order, so the database object
    // goes before its directory even when cleanup has not run.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    std::unique_ptr<SqlPresetDatabase> db;
};

void tst_SqlPresetDatabase::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    // The object is given no path, so the directory has to be current before it is built and
    // opened.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    db.reset(new SqlPresetDatabase);
    // A failed check returns from init and Qt Test skips the test body, which is why the tests use
    // db without testing the pointer.
    QVERIFY(db->open());
    QVERIFY(db->createTables());
}

void tst_SqlPresetDatabase::cleanup()
{
    // The order matters: the database object goes first so that it holds no file open, then the
    // process leaves the directory, and only then is the directory deleted. Some platforms refuse
    // to remove a directory that is in use.
    db.reset();
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

void tst_SqlPresetDatabase::roundTripEveryField()
{
    PresetPointDBInfo p;
    // The numbers within each record differ from one another, so two swapped columns show up as a
    // mismatch.
    p.presetPointId = 11;
    // Non-ASCII text, a quote, a semicolon and an SQL comment marker would break or alter a
    // statement that had the name pasted into its text.
    p.name = QStringLiteral("门口'; --");
    p.myDevice = 13;
    p.waynum = 17;
    p.demo = QStringLiteral("demo;\"");
    QVERIFY(db->addPresetPoint(p));
    QList<PresetPointDBInfo> presets;
    db->getPresetPointList(presets, 13, 17);
    QCOMPARE(presets.size(), 1);
    QVERIFY(presets.first().id >= 1);
    QCOMPARE(presets.first().presetPointId, 11);
    QCOMPARE(presets.first().name, p.name);
    QCOMPARE(presets.first().myDevice, 13);
    QCOMPARE(presets.first().waynum, 17);
    QCOMPARE(presets.first().demo, p.demo);

    PRESETPOINTBIND b;
    b.presetPointId = 2;
    b.name = QStringLiteral("b");
    b.myDevice = 3;
    b.waynum = 4;
    b.myPath = 5;
    b.myTime = 6;
    b.mySpeed = 7;
    b.myPresetPointId = 8;
    b.demo = QStringLiteral("bd");
    QVERIFY(db->addPresetPointBind(b));
    PRESETPOINTBIND r;
    // The lookup goes by presetPointId, here 2, and not by the bound preset number, 8.
    QVERIFY(db->getPresetPointBind(2, r));
    QVERIFY(r.id >= 1);
    QCOMPARE(r.presetPointId, 2);
    QCOMPARE(r.name, QStringLiteral("b"));
    QCOMPARE(r.myDevice, 3);
    QCOMPARE(r.waynum, 4);
    QCOMPARE(r.myPath, 5);
    QCOMPARE(r.myTime, 6);
    QCOMPARE(r.mySpeed, 7);
    QCOMPARE(r.myPresetPointId, 8);
    QCOMPARE(r.demo, QStringLiteral("bd"));

    CruisePathDBInfo c;
    c.pathId = 21;
    c.name = QStringLiteral("round");
    c.myDevice = 22;
    c.waynum = 23;
    c.channelId = 24;
    c.demo = QStringLiteral("cd");
    QVERIFY(db->addCruisePath(c));
    CruisePathDBInfo rc;
    QVERIFY(db->getCruisePath(rc, QStringLiteral("round"), 22, 23));
    QVERIFY(rc.id >= 1);
    QCOMPARE(rc.pathId, 21);
    QCOMPARE(rc.name, QStringLiteral("round"));
    QCOMPARE(rc.myDevice, 22);
    QCOMPARE(rc.waynum, 23);
    QCOMPARE(rc.channelId, 24);
    QCOMPARE(rc.demo, QStringLiteral("cd"));
    // The same path is found again by name and channelId 24, without device 22 or channel 23.
    CruisePathDBInfo byChannel;
    QVERIFY(db->getCruisePathByChannelId(byChannel, QStringLiteral("round"), 24));
    QCOMPARE(byChannel.pathId, 21);
}

void tst_SqlPresetDatabase::presetListFilter_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("rows");
    // The expected counts refer to the three presets that presetListFilter inserts, on
    // device/channel 3/1, 3/2 and 4/1.
    QTest::newRow("device channel") << 3 << 1 << 1;
    QTest::newRow("device 0 gives all") << 0 << 0 << 3;
    // A channel of -1 lifts the device filter as well: the count is 3 although device 3 has only
    // two presets.
    QTest::newRow("channel -1 gives all") << 3 << -1 << 3;
    QTest::newRow("other channel") << 3 << 2 << 1;
    QTest::newRow("absent") << 9 << 1 << 0;
}

void tst_SqlPresetDatabase::presetListFilter()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, rows);
    // init runs again for each data row, so these inserts do not pile up from one row to the next.
    QVERIFY(db->addPresetPoint(preset(1, 3, 1)));
    QVERIFY(db->addPresetPoint(preset(2, 3, 2)));
    QVERIFY(db->addPresetPoint(preset(3, 4, 1)));
    QList<PresetPointDBInfo> list;
    db->getPresetPointList(list, device, channel);
    QCOMPARE(list.size(), rows);
}

void tst_SqlPresetDatabase::bindingsAppendAndModifyKeepsId()
{
    QVERIFY(db->addPresetPointBind(point(1, 7, 100)));
    QVERIFY(db->addPresetPointBind(point(2, 7, 101)));
    QVERIFY(db->addPresetPointBind(point(3, 8, 100)));
    QList<PRESETPOINTBIND> list;
    // The list starts with an unrelated entry to show that the getter appends. Path 7 has two
    // bindings, so the size becomes 1 + 2 = 3 and binding 1 sits at index 1; the binding on path 8
    // stays out.
    list << point(99, 0, 0);
    db->getPresetPointBindList(list, 7);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(1).presetPointId, 1);

    // Every field the binding stores changes but its id.
    PRESETPOINTBIND changed = point(55, 8, 102, 9);
    changed.waynum = 2;
    changed.myTime = 30;
    changed.mySpeed = 6;
    changed.demo = QStringLiteral("new demo");
    // The first argument selects the binding. The 55 inside the record must not be stored as its
    // number, so looking up 55 afterwards has to fail while 2 still works.
    QVERIFY(db->modifyPresetPointBind(2, changed));
    PRESETPOINTBIND r;
    QVERIFY(db->getPresetPointBind(2, r));
    QCOMPARE(r.presetPointId, 2);
    QCOMPARE(r.name, QStringLiteral("pt55"));
    QCOMPARE(r.myDevice, 9);
    QCOMPARE(r.waynum, 2);
    QCOMPARE(r.myPath, 8);
    QCOMPARE(r.myTime, 30);
    QCOMPARE(r.mySpeed, 6);
    QCOMPARE(r.myPresetPointId, 102);
    QCOMPARE(r.demo, QStringLiteral("new demo"));
    QVERIFY(!db->getPresetPointBind(55, r));
    QVERIFY(db->deletePresetPointBind(2));
    QVERIFY(!db->getPresetPointBind(2, r));
}

void tst_SqlPresetDatabase::presetInUseChecksBoundPreset()
{
    QVERIFY(db->addPresetPoint(preset(100, 3, 1)));
    QVERIFY(db->addPresetPointBind(point(1, 7, 100)));
    QVERIFY(db->isPresetPointBindExist(100));
    QVERIFY(!db->isPresetPointBindExist(1)); // a binding's own id is not a preset
    // Deletion here goes by the bound preset number, so binding 1 disappears because it points at
    // preset 100.
    QVERIFY(db->deletePresetPointBindByPreset(100));
    QVERIFY(!db->isPresetPointBindExist(100));
}

void tst_SqlPresetDatabase::maxIdsStartAtZero()
{
    QCOMPARE(db->getMaxPresetPointBindId(), 0);
    QCOMPARE(db->getMaxCruisePathId(), 0);
    QVERIFY(db->addPresetPointBind(point(4, 1, 1)));
    // The smaller number is added last, so a result of 4 has to be the maximum and not the latest
    // row.
    QVERIFY(db->addPresetPointBind(point(2, 1, 1)));
    QVERIFY(db->addCruisePath(path(6, QStringLiteral("a"), 1, 1)));
    QCOMPARE(db->getMaxPresetPointBindId(), 4);
    QCOMPARE(db->getMaxCruisePathId(), 6);
}

void tst_SqlPresetDatabase::cruisePathNameIsCaseSensitive()
{
    QVERIFY(db->addCruisePath(path(1, QStringLiteral("Round"), 3, 1)));
    CruisePathDBInfo r;
    // A marker value: a failed lookup must leave the caller's record untouched.
    r.pathId = -5;
    QVERIFY(!db->getCruisePath(r, QStringLiteral("round"), 3, 1));
    QCOMPARE(r.pathId, -5);
    QVERIFY(!db->getCruisePath(r, QStringLiteral("Round"), 3, 2));
    QVERIFY(db->getCruisePath(r, QStringLiteral("Round"), 3, 1));
}

void tst_SqlPresetDatabase::deviceRemovalLeavesOthers()
{
    QVERIFY(db->addPresetPoint(preset(1, 3, 1)));
    QVERIFY(db->addPresetPoint(preset(2, 4, 1)));
    QVERIFY(db->addPresetPointBind(point(1, 1, 1, 3)));
    QVERIFY(db->addPresetPointBind(point(2, 2, 2, 4)));
    QVERIFY(db->addCruisePath(path(1, QStringLiteral("a"), 3, 1)));
    // Both devices have a path named "a", so the removal below has to tell them apart by device
    // and not by name.
    QVERIFY(db->addCruisePath(path(2, QStringLiteral("a"), 4, 1)));
    QVERIFY(db->deletePresetPointByDevice(3));
    QVERIFY(db->deletePresetPointBindByDevice(3));
    QVERIFY(db->deleteCruisePathByDevice(3));
    QList<PresetPointDBInfo> presets;
    db->getPresetPointList(presets, 0, 0);
    QCOMPARE(presets.size(), 1);
    QCOMPARE(presets.first().myDevice, 4);
    PRESETPOINTBIND b;
    QVERIFY(!db->getPresetPointBind(1, b));
    QVERIFY(db->getPresetPointBind(2, b));
    CruisePathDBInfo c;
    QVERIFY(!db->getCruisePath(c, QStringLiteral("a"), 3, 1));
    QVERIFY(db->getCruisePath(c, QStringLiteral("a"), 4, 1));
    QVERIFY(db->deletePresetPoint(2));
    // Emptied first so that the row left from the previous query cannot be counted again.
    presets.clear();
    db->getPresetPointList(presets, 0, 0);
    QVERIFY(presets.isEmpty());
}

// An object that goes out of scope must not take the connection of another one with it. If both
// shared a single connection, destroying the inner object would leave db unable to insert. The
// final count of 2 also shows that both wrote to the same store.
void tst_SqlPresetDatabase::localObjectsKeepTheirConnection()
{
    {
        SqlPresetDatabase other;
        // createTables is not called on this object; it relies on the tables that init made
        // through db.
        QVERIFY(other.open());
        QVERIFY(other.addPresetPoint(preset(1, 1, 1)));
    }
    QVERIFY(db->addPresetPoint(preset(2, 1, 1)));
    QList<PresetPointDBInfo> presets;
    db->getPresetPointList(presets, 0, 0);
    QCOMPARE(presets.size(), 2);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_SqlPresetDatabase)
#include "tst_SqlPresetDatabase.moc"
