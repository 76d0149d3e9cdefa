/*
 * Exercises the storage of plan views, their channel bindings and their screen layouts against a
 * real SQLite file. Each test gets its own temporary directory as working directory and an opened
 * database with fresh tables, so row ids and counts start from nothing. Tests store records
 * through the class, change or delete some and read the rest back, mostly to show which rows an
 * operation leaves alone. For the all-or-nothing saves, a trigger planted over a second connection
 * makes one insert fail in the middle of the work.
 */
#include "PlanViewDatabase.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Fills in fixed values for what the tests do not vary, so that records differ only in id, name
// and wall.
PlanViewDBInfo view(int id, const QString &name, int tvSN = 0)
{
    PlanViewDBInfo v;
    v.planviewId = id;
    v.name = name;
    v.wndNum = 4;
    v.switchFlag = 0;
    v.demo = QStringLiteral("memo");
    v.cuspid = 0;
    v.tvSN = tvSN;
    return v;
}

// tvSN and screenId stay at their defaults; a test that cares about the screen sets them itself.
ChannelBindDBInfo bind(int view, int wnd, int dev)
{
    ChannelBindDBInfo b;
    b.planViewId = view;
    b.wndIndex = wnd;
    b.deviceId = dev;
    b.waynum = 1;
    b.playTime = 20;
    return b;
}

// The view, wall and screen numbers together form the key of a row; wnd is the value the tests
// change to see whether a row was touched.
PlanViewScreenDBInfo screen(int view, int tv, int vs, int wnd = 4)
{
    PlanViewScreenDBInfo s;
    s.planViewId = view;
    s.tvSN = tv;
    s.vscreenId = vs;
    s.wndNum = wnd;
    s.row = 2;
    s.col = 2;
    return s;
}

} // namespace

class tst_PlanViewDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripEveryField();
    void getPlanViewReportsWhetherFound();
    void listsAppendAndBindingsInterleave();
    void localObjectsKeepTheirConnection();
    void savePlanViewIsAllOrNothing();
    void removePlanViewTakesEverything();
    void saveScreenOfViewTouchesOneScreen();
    void screenFilter_data();
    void screenFilter();
    void screenDeleteFilter_data();
    void screenDeleteFilter();
    void addScreenUpdatesExactKeyOnly();
    void textsStoredLiterally();

private:
    int screenRows(PlanViewScreenDBInfo filter);

    // Must outlive db, whose file lies in this directory; cleanup() keeps that order.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    std::unique_ptr<PlanViewDatabase> db;
};

void tst_PlanViewDatabase::init()
{
    // Saved so that cleanup() can leave the temporary directory before deleting it.
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // Created only after the change of directory, because the database file is opened by relative
    // name.
    db.reset(new PlanViewDatabase);
    QVERIFY(db->open());
    QVERIFY(db->createTables());
}

void tst_PlanViewDatabase::cleanup()
{
    db.reset();
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// Counts the rows a filter selects. The call hands over an array that the caller must free with
// delete[]; rows starts as null, so freeing is also fine when nothing was allocated.
int tst_PlanViewDatabase::screenRows(PlanViewScreenDBInfo filter)
{
    PlanViewScreenDBInfo *rows = nullptr;
    int n = 0;
    db->getPlanViewTvScreen(filter, &rows, &n);
    delete[] rows;
    return n;
}

// The numbers within a record are nearly all different, so two columns swapped between writing and
// reading would show up.
void tst_PlanViewDatabase::roundTripEveryField()
{
    PlanViewDBInfo v;
    v.planviewId = 3;
    v.name = QStringLiteral("Lobby");
    v.wndNum = 9;
    v.switchFlag = 1;
    v.demo = QStringLiteral("remark");
    v.cuspid = 5;
    v.tvSN = 7;
    QVERIFY(db->addPlanView(v));
    PlanViewDBInfo r;
    QVERIFY(db->getPlanView(r, 3));
    // The id was not set before the insert; the database assigns it, counting from 1.
    QVERIFY(r.id >= 1);
    QCOMPARE(r.planviewId, 3);
    QCOMPARE(r.name, v.name);
    QCOMPARE(r.wndNum, 9);
    QCOMPARE(r.switchFlag, 1);
    QCOMPARE(r.demo, v.demo);
    QCOMPARE(r.cuspid, 5);
    QCOMPARE(r.tvSN, 7);

    ChannelBindDBInfo b;
    b.wndIndex = 2;
    b.deviceId = 11;
    b.planViewId = 3;
    b.groupid = 13;
    b.waynum = 17;
    b.frameType = 1;
    b.lastSwitchTime = 123456789;
    b.playTime = 19;
    b.hold = 1;
    b.tvSN = 23;
    b.screenId = 29;
    QVERIFY(db->addChannelBind(b));
    QList<ChannelBindDBInfo> binds;
    db->getChannelBindList(3, binds);
    QCOMPARE(binds.size(), 1);
    const ChannelBindDBInfo &rb = binds.first();
    QVERIFY(rb.id >= 1);
    QCOMPARE(rb.wndIndex, 2);
    QCOMPARE(rb.deviceId, 11);
    QCOMPARE(rb.planViewId, 3);
    QCOMPARE(rb.groupid, 13);
    QCOMPARE(rb.waynum, 17);
    QCOMPARE(rb.frameType, 1);
    // Stored as 123456789 but read back as 0. Like hold, stored as 1 and read as 0, this field
    // does not survive the round trip, and callers must not rely on it.
    QCOMPARE(rb.lastSwitchTime, qint64(0));
    QCOMPARE(rb.playTime, 19);
    QCOMPARE(rb.hold, 0);
    QCOMPARE(rb.tvSN, 23);
    QCOMPARE(rb.screenId, 29);

    PlanViewScreenDBInfo s;
    s.planViewId = 3;
    s.tvSN = 5;
    s.vscreenId = 6;
    s.wndNum = 7;
    s.row = 8;
    s.col = 9;
    s.cuspid = 10;
    QVERIFY(db->addPlanViewTvScreen(s));
    PlanViewScreenDBInfo rs;
    QVERIFY(db->getPlanViewTvScreenByKey(rs, 3, 5, 6));
    QVERIFY(rs.id >= 1);
    QCOMPARE(rs.planViewId, 3);
    QCOMPARE(rs.tvSN, 5);
    QCOMPARE(rs.vscreenId, 6);
    QCOMPARE(rs.wndNum, 7);
    QCOMPARE(rs.row, 8);
    QCOMPARE(rs.col, 9);
    QCOMPARE(rs.cuspid, 10);
}

// A miss is told by the return value, and the record must not look like a hit: its view number
// still reads -1 for a view and 0 for a screen.
void tst_PlanViewDatabase::getPlanViewReportsWhetherFound()
{
    PlanViewDBInfo r;
    QVERIFY(!db->getPlanView(r, 42));
    QCOMPARE(r.planviewId, -1);
    PlanViewScreenDBInfo s;
    QVERIFY(!db->getPlanViewTvScreenByKey(s, 1, 1, 1));
    QCOMPARE(s.planViewId, 0);
}

void tst_PlanViewDatabase::listsAppendAndBindingsInterleave()
{
    QVERIFY(db->addPlanView(view(1, QStringLiteral("a"))));
    QVERIFY(db->addPlanView(view(2, QStringLiteral("b"))));
    QVERIFY(db->addChannelBind(bind(1, 2, 10)));
    QVERIFY(db->addChannelBind(bind(2, 1, 20)));
    QVERIFY(db->addChannelBind(bind(1, 1, 30)));
    QList<PlanViewDBInfo> views;
    // An entry already in the list must survive, so the two stored views bring the count to 3.
    views << view(99, QStringLiteral("kept"));
    // View number 0 asks for all views; the binding list below follows the same rule.
    db->getPlanViewList(0, views);
    QCOMPARE(views.size(), 3);
    QCOMPARE(views.first().name, QStringLiteral("kept"));
    QList<ChannelBindDBInfo> all;
    db->getChannelBindList(0, all);
    QCOMPARE(all.size(), 3);
    // The bindings went in with windows 2, 1, 1 and come back as 1, 1, 2: the order is by window
    // across the views, not by view or by insertion.
    QCOMPARE(all.at(0).wndIndex, 1);
    QCOMPARE(all.at(2).wndIndex, 2);
    QList<ChannelBindDBInfo> one;
    db->getChannelBindList(1, one);
    QCOMPARE(one.size(), 2);
    // Within view 1, device 30 sits in window 1 and so comes before device 10 in window 2, though
    // it was added later.
    QCOMPARE(one.at(0).deviceId, 30);
    QVERIFY(db->delChannelBindByDeviceId(30));
    // Emptied so that the count below is of this read alone; only device 10 remains.
    one.clear();
    db->getChannelBindList(1, one);
    QCOMPARE(one.size(), 1);
}

// Several objects may be open on the same file at once, and each must keep working when another is
// destroyed, whichever was opened first.
void tst_PlanViewDatabase::localObjectsKeepTheirConnection()
{
    {
        PlanViewDatabase other;
        // No createTables() here: init() has already made the tables in the shared file.
        QVERIFY(other.open());
        QVERIFY(other.addPlanView(view(1, QStringLiteral("from other"))));
    } // destroying the other object must not take this one's connection
    QVERIFY(db->addPlanView(view(2, QStringLiteral("after"))));
    QList<PlanViewDBInfo> views;
    db->getPlanViewList(0, views);
    QCOMPARE(views.size(), 2);

    auto third = std::make_unique<PlanViewDatabase>();
    QVERIFY(third->open());
    // Now the older object goes while the newer one stays, the reverse of the case above.
    db.reset();
    QVERIFY(third->addPlanView(view(3, QStringLiteral("third"))));
    views.clear();
    third->getPlanViewList(0, views);
    QCOMPARE(views.size(), 3);
    // Handed back to the member so that cleanup() closes it before the directory is deleted.
    db = std::move(third);
}

void tst_PlanViewDatabase::savePlanViewIsAllOrNothing()
{
    QVERIFY(db->addPlanView(view(1, QStringLiteral("old"))));
    QVERIFY(db->addChannelBind(bind(1, 1, 10)));
    // Made with view number 0 on purpose: savePlanView() files them under the view it is given,
    // which is why they are found under view 1 below.
    QList<ChannelBindDBInfo> binds{bind(0, 1, 20), bind(0, 2, 21)};
    PlanViewDBInfo changed = view(1, QStringLiteral("new"));
    QVERIFY(db->savePlanView(1, changed, binds));
    PlanViewDBInfo r;
    QVERIFY(db->getPlanView(r, 1));
    QCOMPARE(r.name, QStringLiteral("new"));
    QList<ChannelBindDBInfo> stored;
    db->getChannelBindList(1, stored);
    // Two and not three: the old binding of device 10 was replaced, not added to.
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).deviceId, 20);

    // A failing binding insert leaves the view and its old bindings as they were.
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger_conn"));
        raw.setDatabaseName(QStringLiteral("db_viewplan.db"));
        QVERIFY(raw.open());
        QSqlQuery trigger(raw);
        // A trigger is stored in the database file, so it also fires for inserts made through db.
        // It refuses device 99 alone and lets other bindings through.
        QVERIFY(trigger.exec(QStringLiteral("create trigger no_dev99 before insert on ChannelBindTable when new.deviceId = 99 "
                                            "begin select raise(abort, 'refused'); end")));
    }
    // Possible only after the block has destroyed the query and the connection object; Qt warns
    // about a connection removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("trigger_conn"));
    // One binding the trigger accepts and one it refuses, so a save that is not rolled back would
    // leave traces of the first.
    QList<ChannelBindDBInfo> bad{bind(0, 1, 30), bind(0, 2, 99)};
    QVERIFY(!db->savePlanView(1, view(1, QStringLiteral("broken")), bad));
    QVERIFY(db->getPlanView(r, 1));
    QCOMPARE(r.name, QStringLiteral("new"));
    stored.clear();
    db->getChannelBindList(1, stored);
    // Still the two bindings of the successful save, so their removal was undone along with the
    // change of name.
    QCOMPARE(stored.size(), 2);

    // A view not yet stored is inserted.
    QVERIFY(db->savePlanView(5, view(5, QStringLiteral("fresh")), binds));
    QVERIFY(db->getPlanView(r, 5));
}

// Both views use the same device, wall and screen numbers, so only the view number can tell which
// rows must go.
void tst_PlanViewDatabase::removePlanViewTakesEverything()
{
    QVERIFY(db->addPlanView(view(1, QStringLiteral("a"))));
    QVERIFY(db->addPlanView(view(2, QStringLiteral("b"))));
    QVERIFY(db->addChannelBind(bind(1, 1, 10)));
    QVERIFY(db->addChannelBind(bind(2, 1, 10)));
    QVERIFY(db->addPlanViewTvScreen(screen(1, 5, 1)));
    QVERIFY(db->addPlanViewTvScreen(screen(2, 5, 1)));
    QVERIFY(db->removePlanView(1));
    PlanViewDBInfo r;
    QVERIFY(!db->getPlanView(r, 1));
    QVERIFY(db->getPlanView(r, 2));
    QList<ChannelBindDBInfo> all;
    db->getChannelBindList(0, all);
    QCOMPARE(all.size(), 1);
    QCOMPARE(screenRows(PlanViewScreenDBInfo()), 1);
}

// Saving one screen of a view replaces that screen's layout and bindings and updates the view
// itself, while the other screens keep theirs.
void tst_PlanViewDatabase::saveScreenOfViewTouchesOneScreen()
{
    QVERIFY(db->addPlanView(view(1, QStringLiteral("wall"), 5)));
    ChannelBindDBInfo one = bind(1, 1, 10);
    one.screenId = 1;
    one.tvSN = 5;
    ChannelBindDBInfo two = bind(1, 1, 20);
    two.screenId = 2;
    two.tvSN = 5;
    QVERIFY(db->addChannelBind(one));
    QVERIFY(db->addChannelBind(two));
    QVERIFY(db->addPlanViewTvScreen(screen(1, 5, 1)));
    QVERIFY(db->addPlanViewTvScreen(screen(1, 5, 2, 9)));

    // View and wall are left at 0; the saved row is nevertheless found under view 1, wall 5, both
    // taken from the view passed along. Only the screen number 1 and the layout come from here.
    PlanViewScreenDBInfo layout = screen(0, 0, 1, 6);
    QVERIFY(db->saveScreenOfView(view(1, QStringLiteral("renamed"), 5), layout, {bind(0, 1, 30), bind(0, 2, 31)}));
    QList<ChannelBindDBInfo> rows;
    db->getChannelBindList(1, rows);
    // Device 20 of screen 2 plus the new 30 and 31; device 10 of screen 1 is gone.
    QCOMPARE(rows.size(), 3);
    QList<int> screenOne;
    for (const ChannelBindDBInfo &b : rows) {
        // The new bindings were passed without wall or screen and were given 5 and 1 while being
        // saved.
        QCOMPARE(b.tvSN, 5);
        if (b.screenId == 1)
            screenOne << b.deviceId;
        else
            QCOMPARE(b.deviceId, 20);
    }
    QCOMPARE(screenOne, QList<int>({30, 31}));
    PlanViewScreenDBInfo s;
    QVERIFY(db->getPlanViewTvScreenByKey(s, 1, 5, 1));
    QCOMPARE(s.wndNum, 6);
    QVERIFY(db->getPlanViewTvScreenByKey(s, 1, 5, 2));
    QCOMPARE(s.wndNum, 9);
    PlanViewDBInfo r;
    QVERIFY(db->getPlanView(r, 1));
    QCOMPARE(r.name, QStringLiteral("renamed"));

    // A refused binding leaves the view, the screen and its bindings as they were.
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger_conn"));
        raw.setDatabaseName(QStringLiteral("db_viewplan.db"));
        QVERIFY(raw.open());
        QSqlQuery trigger(raw);
        QVERIFY(trigger.exec(QStringLiteral("create trigger no_dev99 before insert on ChannelBindTable when new.deviceId = 99 "
                                            "begin select raise(abort, 'refused'); end")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("trigger_conn"));
    // The layout asks for 16 windows, so a half-finished save would show in wndNum as well as in
    // the name.
    QVERIFY(!db->saveScreenOfView(view(1, QStringLiteral("broken"), 5), screen(0, 0, 1, 16), {bind(0, 1, 99)}));
    QVERIFY(db->getPlanView(r, 1));
    QCOMPARE(r.name, QStringLiteral("renamed"));
    QVERIFY(db->getPlanViewTvScreenByKey(s, 1, 5, 1));
    QCOMPARE(s.wndNum, 6);
    rows.clear();
    db->getChannelBindList(1, rows);
    QCOMPARE(rows.size(), 3);
}

void tst_PlanViewDatabase::screenFilter_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("tv");
    QTest::addColumn<int>("vscreen");
    QTest::addColumn<int>("rows");

    // Rows: (3,5,1) (3,5,2) (3,6,1) (4,5,1)
    QTest::newRow("all zero") << 0 << 0 << 0 << 0 << 4;
    // Ids start at 1 in the fresh table, so 2 is the second row inserted, (3,5,2).
    QTest::newRow("id") << 2 << 0 << 0 << 0 << 1;
    QTest::newRow("view") << 0 << 3 << 0 << 0 << 3;
    QTest::newRow("view tv") << 0 << 3 << 5 << 0 << 2;
    QTest::newRow("view tv screen") << 0 << 3 << 5 << 2 << 1;
    // Wall and screen narrow the choice only below a given view; without one all four rows match.
    QTest::newRow("tv without view ignored") << 0 << 0 << 5 << 0 << 4;
    QTest::newRow("screen without view ignored") << 0 << 0 << 0 << 2 << 4;
}

void tst_PlanViewDatabase::screenFilter()
{
    QFETCH(int, id);
    QFETCH(int, view);
    QFETCH(int, tv);
    QFETCH(int, vscreen);
    QFETCH(int, rows);
    QVERIFY(db->addPlanViewTvScreen(screen(3, 5, 1)));
    QVERIFY(db->addPlanViewTvScreen(screen(3, 5, 2)));
    QVERIFY(db->addPlanViewTvScreen(screen(3, 6, 1)));
    QVERIFY(db->addPlanViewTvScreen(screen(4, 5, 1)));
    PlanViewScreenDBInfo f;
    f.id = id;
    f.planViewId = view;
    f.tvSN = tv;
    f.vscreenId = vscreen;
    QCOMPARE(screenRows(f), rows);
    // The rows are created with 4 windows, so 36 can only come from the update.
    PlanViewScreenDBInfo values = screen(0, 0, 0, 36);
    // The same filter as in the read above, which ties the two together: the update must hit
    // exactly as many rows as the read returned.
    QVERIFY(db->modifyPlanViewTvScreen(f, values));
    QCOMPARE(screenRows(PlanViewScreenDBInfo()), 4);
    PlanViewScreenDBInfo *all = nullptr;
    int n = 0;
    db->getPlanViewTvScreen(PlanViewScreenDBInfo(), &all, &n);
    int changed = 0;
    for (int i = 0; i < n; ++i)
        changed += all[i].wndNum == 36;
    delete[] all;
    QCOMPARE(changed, rows);
}

void tst_PlanViewDatabase::screenDeleteFilter_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("tv");
    QTest::addColumn<int>("vscreen");
    QTest::addColumn<int>("left");
    // An all-zero filter matches everything, so deleting with it clears the table.
    QTest::newRow("all zero empties") << 0 << 0 << 0 << 0;
    // Unlike in the read filter, a wall counts here without a view: the three rows of wall 5 go
    // and (3,6,1) remains.
    QTest::newRow("wall only") << 0 << 5 << 0 << 1;
    QTest::newRow("view and wall") << 3 << 5 << 0 << 2;
    // Screen 9 does not exist, yet (4,5,1) is deleted: the view alone decides.
    QTest::newRow("screen never counts") << 4 << 0 << 9 << 3;
}

void tst_PlanViewDatabase::screenDeleteFilter()
{
    QFETCH(int, view);
    QFETCH(int, tv);
    QFETCH(int, vscreen);
    QFETCH(int, left);
    QVERIFY(db->addPlanViewTvScreen(screen(3, 5, 1)));
    QVERIFY(db->addPlanViewTvScreen(screen(3, 5, 2)));
    QVERIFY(db->addPlanViewTvScreen(screen(3, 6, 1)));
    QVERIFY(db->addPlanViewTvScreen(screen(4, 5, 1)));
    PlanViewScreenDBInfo f;
    f.planViewId = view;
    f.tvSN = tv;
    f.vscreenId = vscreen;
    QVERIFY(db->deletePlanViewTvScreen(f));
    QCOMPARE(screenRows(PlanViewScreenDBInfo()), left);
}

void tst_PlanViewDatabase::addScreenUpdatesExactKeyOnly()
{
    QVERIFY(db->addPlanViewTvScreen(screen(3, 5, 1, 4)));
    // The same key as before, so the row is rewritten with 9 windows and the count stays at 1.
    QVERIFY(db->addPlanViewTvScreen(screen(3, 5, 1, 9)));
    QCOMPARE(screenRows(PlanViewScreenDBInfo()), 1);
    PlanViewScreenDBInfo r;
    QVERIFY(db->getPlanViewTvScreenByKey(r, 3, 5, 1));
    QCOMPARE(r.wndNum, 9);

    // Screen 0 is a key of its own, not "any screen".
    QVERIFY(db->addPlanViewTvScreen(screen(3, 5, 0, 16)));
    QCOMPARE(screenRows(PlanViewScreenDBInfo()), 2);
    QVERIFY(db->getPlanViewTvScreenByKey(r, 3, 5, 1));
    QCOMPARE(r.wndNum, 9);

    // A view id of 0 never rewrites other views' rows.
    QVERIFY(db->addPlanViewTvScreen(screen(0, 0, 0, 25)));
    // Rewrites the row added just before, so the total is 3 and not 4. Had 0 meant "any view", the
    // rows of view 3 would now have 36 windows.
    QVERIFY(db->addPlanViewTvScreen(screen(0, 0, 0, 36)));
    QCOMPARE(screenRows(PlanViewScreenDBInfo()), 3);
    QVERIFY(db->getPlanViewTvScreenByKey(r, 3, 5, 0));
    QCOMPARE(r.wndNum, 16);
}

void tst_PlanViewDatabase::textsStoredLiterally()
{
    // The quote would end the SQL literal if the name were pasted into the statement. The long
    // non-Latin tail shows that the text is neither shortened nor altered by its encoding.
    const QString name = QStringLiteral("x'); drop table PlanViewTable; -- 长名字超过二十个字符的视图名称啊啊啊啊啊");
    QVERIFY(db->addPlanView(view(1, name)));
    PlanViewDBInfo r;
    // Reading the view back also proves that its table is still there.
    QVERIFY(db->getPlanView(r, 1));
    QCOMPARE(r.name, name);
}

// Gives the tests a QCoreApplication, which Qt needs to load its SQL drivers, without requiring a
// display.
QTEST_GUILESS_MAIN(tst_PlanViewDatabase)
#include "tst_PlanViewDatabase.moc"
