/*
 * Runs the TV-wall store against a real SQLite file and checks what it reports, what its getters
 * return and what the tables hold. Free helpers build records with predictable values, fill the
 * store's edit state and query the tables through the store's own named connection, so a test can
 * compare memory with disk or make a table refuse inserts. The store is a process-wide singleton
 * working on a file in the current directory, so each test runs in its own temporary directory and
 * the instance is destroyed afterwards. Most tests fill the edit state, save it, then read back by
 * id, relying on ids starting at 1 in the fresh file.
 */
#include "TvWallManage.h"
#include "Utf8Text.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Returns a handle to the connection registered under the name "tvwall". The false argument keeps
// the lookup from opening it, so a helper can't hide that the store failed to open. Qt allows a
// connection to be used only in the thread it belongs to, so raw() and rowCount() must stay out of
// the reader thread in the last test.
QSqlDatabase storeDb()
{
    return QSqlDatabase::database(QStringLiteral("tvwall"), false);
}

// Runs one statement behind the store's back, mainly to create and drop triggers that make inserts
// fail. The result has to be checked: a trigger that was not created would let the save under test
// succeed.
bool raw(const QString &sql)
{
    QSqlQuery q(storeDb());
    return q.exec(sql);
}

// Counts the rows on disk, independent of what the store holds in memory. A failed query gives -1,
// so a missing table can't pass for an empty one. The table name is pasted into the SQL, so pass
// literals only.
int rowCount(const QString &table)
{
    QSqlQuery q(storeDb());
    if (!q.exec(QStringLiteral("select count(*) from ") + table) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Derives channel and planviewid from the screen number with different offsets, so that swapped
// columns show up in a comparison: screen 5 gives channel 45 and planviewid 75. The wall number is
// left at its default.
DecodingRecord binding(int device, const char *output, int screen, int row, int col, const char *screenId)
{
    DecodingRecord d;
    d.deviceid = device;
    d.channel = screen + 40;
    Utf8Text::copy(d.decodeid, QByteArray(output));
    d.planviewid = screen + 70;
    d.screen = screen;
    d.row = row;
    d.col = col;
    Utf8Text::copy(d.screenID, QByteArray(screenId));
    return d;
}

// Derives the texts from the screen id: "5" gives the name "virtualscreen_5", the colour "#105"
// and the image "bg_5.png". tvSN stays at its default, which marks the record as not loaded from a
// stored wall.
VirtualScreenRecord screen(const char *screenId, int left, int top, int right, int bottom)
{
    VirtualScreenRecord s;
    Utf8Text::copy(s.name, QByteArray("virtualscreen_") + screenId);
    Utf8Text::copy(s.screenID, QByteArray(screenId));
    s.left = left;
    s.top = top;
    s.right = right;
    s.bottom = bottom;
    Utf8Text::copy(s.bgColor, QByteArray("#10") + screenId);
    Utf8Text::copy(s.bgImage, QByteArray("bg_") + screenId + ".png");
    return s;
}

// Puts a wall into the edit state: name, note, grid, master, two bindings and
// one virtual screen per binding, all values distinct.
void editWall(TvWallManage *store, const QString &name, int master, int firstOutput = 1)
{
    store->setEditMode(TvWallManage::EditNewWall);
    QVERIFY(store->setEditNameNote(name, QStringLiteral("note of ") + name));
    store->setEditActive(true);
    store->setEditGrid(5, 2, 3);
    store->setEditMaster(master);
    const QByteArray a = "out-" + QByteArray::number(firstOutput);
    const QByteArray b = "out-" + QByteArray::number(firstOutput + 1);
    store->updateEditDecoding(binding(master, a.constData(), 1, 0, 0, "1"));
    store->updateEditDecoding(binding(master, b.constData(), 5, 1, 1, "5"));
    store->setEditVirtualScreens({screen("1", 0, 0, 2730, 4096), screen("5", 2730, 4096, 5461, 8192)});
}

// Passes on the result of the save, which the tests expect to be 0 on success and -1 on refusal.
// The bindings use screens 1 and 5, so each saved wall adds two rows to decoding and two to
// virtualScreen.
int saveNewWall(TvWallManage *store, const QString &name, int master, int firstOutput = 1)
{
    editWall(store, name, master, firstOutput);
    return store->saveEditTvWall();
}

// Owns an array that a query method allocates through its pointer and count arguments, and hands
// it back to the store's own release function, also when a failed check leaves the test early.
// Don't copy it: both copies would pass the same pointer to freeRowArray.
template <class T>
struct RowArray
{
    T *rows = nullptr;
    int count = -1;
    ~RowArray() { TvWallManage::freeRowArray(rows, count); }
};

// Fills tasks 0, 1 and 3 and leaves task 2 at its default. Tasks 1 and 3 get their times even when
// their view is 0, which lets a test tell a cleared task from one that merely has no view.
TaskPlanRecord plan(int wall, const char *screenId, int week, int view2 = 0, int view4 = 0)
{
    TaskPlanRecord p;
    p.tvSN = wall;
    Utf8Text::copy(p.screenID, QByteArray(screenId));
    p.week = week;
    p.task[0].view = 11;
    Utf8Text::copy(p.task[0].timestart, QByteArray("08:00:00"));
    Utf8Text::copy(p.task[0].timestop, QByteArray("09:00:00"));
    p.task[1].view = view2;
    Utf8Text::copy(p.task[1].timestart, QByteArray("10:00:00"));
    Utf8Text::copy(p.task[1].timestop, QByteArray("11:00:00"));
    p.task[3].view = view4;
    Utf8Text::copy(p.task[3].timestart, QByteArray("20:00:00"));
    Utf8Text::copy(p.task[3].timestop, QByteArray("21:00:00"));
    return p;
}

} // namespace

// Qt Test calls the private slots in order of declaration, with init() before and cleanup() after
// each one, and again for each row of a _data slot. No test may count on data left by another.
class TvWallManageTest : public QObject
{
    Q_OBJECT

private:
    // Has to outlive the store instance, whose database file lies inside this directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;

    // Asks for the instance on each call instead of keeping a pointer, so it still works after
    // destroyInstance(), when the next call builds a new store.
    TvWallManage *store() { return TvWallManage::instance(); }

private slots:
    // The directory has to be switched before the first store() call, because the database is
    // found by a relative file name. Calling store() here also creates the connection in the main
    // thread, ready for raw() and rowCount().
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        QVERIFY(store()->isOpen());
    }

    // The order matters: the store lets go of its file first, then the process leaves the
    // directory, and only then is the directory deleted. Some platforms refuse to delete an open
    // file or a current directory.
    void cleanup()
    {
        TvWallManage::destroyInstance();
        QDir::setCurrent(m_oldDir);
        m_dir.reset();
    }

    // ---- Walls, bindings and virtual screens ---------------------------------

    void roundTripKeepsEveryField()
    {
        QCOMPARE(saveNewWall(store(), QStringLiteral("Control room ÄÖ"), 7), 0);
        // The store is built again from the file.
        TvWallManage::destroyInstance();
        TvWallRecord w;
        QVERIFY(store()->getTvWall(1, w));
        QCOMPARE(Utf8Text::read(w.name), QStringLiteral("Control room ÄÖ"));
        QCOMPARE(Utf8Text::read(w.note), QStringLiteral("note of Control room ÄÖ"));
        QCOMPARE(w.tvsize, 5);
        QCOMPARE(w.row, 2);
        QCOMPARE(w.col, 3);
        QCOMPARE(w.active, 1);
        QCOMPARE(w.master, 7);

        QList<DecodingRecord> d;
        QCOMPARE(store()->getDecodingsOfWall(1, d), 2);
        QCOMPARE(d[1].id, 2);
        QCOMPARE(d[1].tvSN, 1);
        QCOMPARE(d[1].deviceid, 7);
        QCOMPARE(d[1].channel, 45);
        QCOMPARE(QByteArray(d[1].decodeid), QByteArray("out-2"));
        QCOMPARE(d[1].planviewid, 75);
        QCOMPARE(d[1].screen, 5);
        QCOMPARE(d[1].row, 1);
        QCOMPARE(d[1].col, 1);
        QCOMPARE(QByteArray(d[1].screenID), QByteArray("5"));

        const VirtualScreenRecord s = store()->getVirtualScreen(1, QStringLiteral("5"));
        QCOMPARE(s.id, 2);
        QCOMPARE(s.tvSN, 1);
        QCOMPARE(QByteArray(s.name), QByteArray("virtualscreen_5"));
        QCOMPARE(s.left, 2730);
        QCOMPARE(s.top, 4096);
        QCOMPARE(s.right, 5461);
        QCOMPARE(s.bottom, 8192);
        QCOMPARE(QByteArray(s.bgColor), QByteArray("#105"));
        QCOMPARE(QByteArray(s.bgImage), QByteArray("bg_5.png"));

        // The -5 is a marker: decoder 7 has to yield wall 1, while for the unknown decoder 8 the
        // value passed in has to come back. A virtual screen that does not exist is reported by a
        // record with id 0.
        int wall = -5;
        QCOMPARE(store()->getTvWallOfDecoder(7, wall), 1);
        wall = -5;
        QCOMPARE(store()->getTvWallOfDecoder(8, wall), -5);
        QCOMPARE(store()->getVirtualScreen(1, QStringLiteral("9")).id, 0);
    }

    // Loads wall 1 into the edit state, drops the binding on screen 1 and adds one fresh virtual
    // screen beside the two loaded ones. After saving, only the binding on screen 5 and the fresh
    // screen "9" may remain, in memory and on disk alike.
    void modifyingReplacesBindingsAndScreens()
    {
        QCOMPARE(saveNewWall(store(), QStringLiteral("A"), 7), 0);
        store()->setEditMode(TvWallManage::EditStoredWall);
        store()->setCurrentData(1);
        QVERIFY(store()->setEditNameNote(QStringLiteral("B"), QStringLiteral("changed")));
        store()->removeEditDecodings(1);
        // One virtual screen built afresh by the wizard (tvSN 0) beside the loaded ones.
        store()->updateEditVirtualScreen(screen("9", 1, 2, 3, 4));
        QCOMPARE(store()->saveEditTvWall(), 0);

        TvWallRecord w;
        QVERIFY(store()->getTvWall(1, w));
        QCOMPARE(QByteArray(w.name), QByteArray("B"));
        QList<DecodingRecord> d;
        QCOMPARE(store()->getDecodingsOfWall(1, d), 1);
        QCOMPARE(d[0].screen, 5);
        QList<VirtualScreenRecord> s;
        QCOMPARE(store()->getVirtualScreensOfWall(1, s), 1);
        QCOMPARE(QByteArray(s[0].screenID), QByteArray("9"));
        QCOMPARE(rowCount("decoding"), 1);
        QCOMPARE(rowCount("virtualScreen"), 1);
        // The edit state is back at its defaults; the mode stays.
        TvWallRecord edit;
        store()->getEditTvWall(edit);
        QCOMPARE(edit.id, -1);
        QCOMPARE(store()->editMode(), int(TvWallManage::EditStoredWall));

        // The earlier save has reset the edit id to -1 and setCurrentData() is not called again,
        // so there is no wall to overwrite and the save has to be refused.
        store()->setEditMode(TvWallManage::EditStoredWall);
        QCOMPARE(store()->saveEditTvWall(), -1);
        QCOMPARE(store()->lastRefusal(), TvWallManage::NoStoredWall);
        store()->setEditMode(TvWallManage::EditNone);
        QCOMPARE(store()->saveEditTvWall(), -1);
        QCOMPARE(store()->lastRefusal(), TvWallManage::NotEditing);
    }

    // "Lobby" and "lobby" count as two names, so the third wall is the first clash. Its refusal
    // must leave two wall rows and four bindings, two for each accepted wall.
    void namesAreUniqueAndCaseSensitive()
    {
        QCOMPARE(saveNewWall(store(), QStringLiteral("Lobby"), 7), 0);
        QCOMPARE(saveNewWall(store(), QStringLiteral("lobby"), 8, 3), 0);
        QCOMPARE(saveNewWall(store(), QStringLiteral("Lobby"), 9, 5), -1);
        QCOMPARE(store()->lastRefusal(), TvWallManage::NameUsed);
        QCOMPARE(rowCount("tvwall"), 2);
        QCOMPARE(rowCount("decoding"), 4);

        // A stored wall keeps its own name, but may not take another's.
        store()->setEditMode(TvWallManage::EditStoredWall);
        QVERIFY(!store()->isTvWallNameUsed(QStringLiteral("Lobby"), 1));
        QVERIFY(store()->isTvWallNameUsed(QStringLiteral("Lobby"), 2));
        store()->setEditMode(TvWallManage::EditNone);
        QVERIFY(!store()->isTvWallNameUsed(QStringLiteral("Lobby"), 0));

        // The limit is counted in UTF-8 bytes, not characters. U+00E9 takes two bytes, so 127 of
        // them make 254 and are accepted; one more "x" makes 255 and is refused, just like 255
        // plain letters.
        QVERIFY(!store()->setEditNameNote(QString(255, QLatin1Char('x')), QStringLiteral("n")));
        QVERIFY(!store()->setEditNameNote(QString(127, QChar(0x00e9)) + QLatin1Char('x'), QStringLiteral("n")));
        QVERIFY(store()->setEditNameNote(QString(127, QChar(0x00e9)), QStringLiteral("n")));
    }

    // Each row makes a different table refuse its insert, so the save is broken off at a different
    // point and rows written before that point have to disappear too.
    void failedSaveLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("virtual screen") << "virtualScreen";
        QTest::newRow("binding") << "decoding";
        QTest::newRow("wall row") << "tvwall";
    }

    void failedSaveLeavesNothingBehind()
    {
        QFETCH(QString, table);
        // In SQLite raise(abort) undoes only the failing statement and leaves the transaction
        // open. Rows inserted earlier in the same save therefore vanish only if the store rolls
        // back itself.
        QVERIFY(raw(QStringLiteral("create trigger refuse before insert on %1 begin select raise(abort, 'refused'); end")
                        .arg(table)));
        editWall(store(), QStringLiteral("Refused"), 7);
        QCOMPARE(store()->saveEditTvWall(), -1);
        QCOMPARE(store()->lastRefusal(), TvWallManage::StoreFailed);
        for (const char *t : {"tvwall", "decoding", "virtualScreen"})
            QCOMPARE(rowCount(QLatin1String(t)), 0);
        // The lists in memory must not show the refused wall either, or they would disagree with
        // the file until the next reload.
        QList<TvWallRecord> walls;
        QCOMPARE(store()->getAllTvWalls(walls), 0);
        QList<DecodingRecord> d;
        QCOMPARE(store()->getDecodingsOfWall(1, d), 0);
        // The edit state stays for the operator to try again.
        QList<DecodingRecord> edit;
        QCOMPARE(store()->getEditDecodings(edit), 2);
        QVERIFY(raw(QStringLiteral("drop trigger refuse")));
        QCOMPARE(store()->saveEditTvWall(), 0);
        QCOMPARE(rowCount("decoding"), 2);
    }

    // Modifying a wall replaces its bindings and virtual screens, so a failed insert must bring
    // back the old rows along with the old name. The counts of two and the name "A" show that
    // nothing of the attempt stayed.
    void failedModifyKeepsTheStoredWall()
    {
        QCOMPARE(saveNewWall(store(), QStringLiteral("A"), 7), 0);
        QVERIFY(raw(QStringLiteral("create trigger refuse before insert on decoding begin select raise(abort, 'x'); end")));
        store()->setEditMode(TvWallManage::EditStoredWall);
        store()->setCurrentData(1);
        QVERIFY(store()->setEditNameNote(QStringLiteral("B"), QString()));
        QCOMPARE(store()->saveEditTvWall(), -1);
        TvWallRecord w;
        QVERIFY(store()->getTvWall(1, w));
        QCOMPARE(QByteArray(w.name), QByteArray("A"));
        QCOMPARE(rowCount("decoding"), 2);
        QCOMPARE(rowCount("virtualScreen"), 2);
        QList<VirtualScreenRecord> s;
        QCOMPARE(store()->getVirtualScreensOfWall(1, s), 2);
    }

    // Of walls 1 to 4, decoder 7 masters 1 and 2, decoder 8 masters 3, and decoder 9 appears only
    // in the bindings of 4. Removing 7 therefore leaves 3 and 4, and removing 9 leaves 1 to 3.
    void removingADecoderRemovesEveryWallItUses_data()
    {
        QTest::addColumn<int>("decoder");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("masters two walls") << 7 << 2 << QList<int>{3, 4};
        QTest::newRow("drives a wall without master") << 9 << 1 << QList<int>{1, 2, 3};
        QTest::newRow("used by no wall") << 5 << 0 << QList<int>{1, 2, 3, 4};
    }

    void removingADecoderRemovesEveryWallItUses()
    {
        QFETCH(int, decoder);
        QFETCH(int, removed);
        QFETCH(QList<int>, left);
        QCOMPARE(saveNewWall(store(), QStringLiteral("W1"), 7, 1), 0);
        QCOMPARE(saveNewWall(store(), QStringLiteral("W2"), 7, 3), 0);
        QCOMPARE(saveNewWall(store(), QStringLiteral("W3"), 8, 1), 0);
        // A KQ_DCM_5514 wall: no master, its decoder only in the bindings.
        editWall(store(), QStringLiteral("W4"), 9, 1);
        // Must come after editWall(), which has already put decoder 9 into both bindings; only the
        // wall's own master is cleared.
        store()->setEditMaster(0);
        QCOMPARE(store()->saveEditTvWall(), 0);
        for (int wall = 1; wall <= 4; ++wall) {
            // The first argument serves as a filter naming wall, screen and week, the list holds
            // the replacement. Each wall ends up with one task plan and one grid cell, so both
            // tables must later have as many rows as walls remain.
            QVERIFY(store()->saveTaskPlans(plan(wall, "1", 1), {plan(wall, "1", 1)}));
            GridItemRecord g;
            QVERIFY(store()->saveGridItems(wall, {g}));
        }
        // The decoder's bindings in the wizard go too.
        store()->setEditMode(TvWallManage::EditNewWall);
        // Saving the fourth wall emptied the edit state, so this is its only binding. It has to go
        // even for decoder 5, where no stored wall is removed.
        store()->updateEditDecoding(binding(decoder, "x", 3, 0, 0, "3"));

        QCOMPARE(store()->deleteTvWallsOfMaster(decoder), removed);
        QList<TvWallRecord> walls;
        store()->getAllTvWalls(walls);
        QList<int> ids;
        for (const TvWallRecord &w : walls)
            ids << w.id;
        QCOMPARE(ids, left);
        // Checks the tables as well as the returned list, since rows of a removed wall could stay
        // behind unseen. With two walls left, decoding and virtualScreen must hold four rows each,
        // gridItem and taskPlan two each.
        QCOMPARE(rowCount("tvwall"), left.size());
        QCOMPARE(rowCount("decoding"), 2 * left.size());
        QCOMPARE(rowCount("virtualScreen"), 2 * left.size());
        QCOMPARE(rowCount("gridItem"), left.size());
        QCOMPARE(rowCount("taskPlan"), left.size());
        QList<DecodingRecord> edit;
        QCOMPARE(store()->getEditDecodings(edit), 0);
    }

    // ---- Grid cells and task plans -------------------------------------------

    void gridCellsAreReplacedForTheirWall()
    {
        GridItemRecord a;
        // Differs from the wall passed to saveGridItems() on purpose: the cell must be stored
        // under wall 3, so the argument wins over the record.
        a.tvSN = 99;
        a.row = 1;
        a.col = 2;
        a.rowSpan = 2;
        a.colSpan = 3;
        a.indxx = 4;
        Utf8Text::copy(a.screenID, QByteArray("5"));
        a.show = 0;
        QVERIFY(store()->saveGridItems(3, {a, GridItemRecord()}));
        RowArray<GridItemRecord> cells;
        cells.count = 0;
        store()->queryGridItems(3, &cells.rows, &cells.count);
        QCOMPARE(cells.count, 2);
        QCOMPARE(cells.rows[0].tvSN, 3);
        QCOMPARE(cells.rows[0].rowSpan, 2);
        QCOMPARE(cells.rows[0].colSpan, 3);
        QCOMPARE(cells.rows[0].indxx, 4);
        QCOMPARE(QByteArray(cells.rows[0].screenID), QByteArray("5"));
        QCOMPARE(cells.rows[0].show, 0);
        QCOMPARE(cells.rows[1].rowSpan, 1);

        // A failing batch keeps the cells that were there.
        QVERIFY(raw(QStringLiteral("create trigger refuse before insert on gridItem begin select raise(abort, 'x'); end")));
        QVERIFY(!store()->saveGridItems(3, {a}));
        QCOMPARE(rowCount("gridItem"), 2);
        QVERIFY(raw(QStringLiteral("drop trigger refuse")));

        // An empty list is a valid replacement that removes the wall's cells. The query afterwards
        // has to overwrite the stale count of 5 with 0 and leave the pointer null.
        QVERIFY(store()->saveGridItems(3, {}));
        RowArray<GridItemRecord> none;
        none.count = 5;
        store()->queryGridItems(3, &none.rows, &none.count);
        QCOMPARE(none.count, 0);
        QVERIFY(!none.rows);
    }

    // A filter without a wall number selects all 8 rows, even if it names a screen or a week, and
    // a delete with it is refused. With a wall the other fields narrow the choice: wall 2, screen
    // "2", week 1 matches one row, so 7 remain after the delete.
    void taskPlanFilters_data()
    {
        QTest::addColumn<int>("tvSN");
        QTest::addColumn<QByteArray>("screenId");
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("leftAfterDelete"); // -1: the delete is refused
        // Rows: walls 1 and 2, screens "1" and "2", weeks 1 and 2 (8 rows).
        QTest::newRow("zeroed") << 0 << QByteArray() << 0 << 8 << -1;
        QTest::newRow("screen only") << 0 << QByteArray("1") << 0 << 8 << -1;
        QTest::newRow("week only") << 0 << QByteArray() << 2 << 8 << -1;
        QTest::newRow("wall") << 1 << QByteArray() << 0 << 4 << 4;
        QTest::newRow("wall and screen") << 2 << QByteArray("1") << 0 << 2 << 6;
        QTest::newRow("wall, screen and week") << 2 << QByteArray("2") << 1 << 1 << 7;
    }

    void taskPlanFilters()
    {
        QFETCH(int, tvSN);
        QFETCH(QByteArray, screenId);
        QFETCH(int, week);
        QFETCH(int, selected);
        QFETCH(int, leftAfterDelete);
        for (int wall = 1; wall <= 2; ++wall) {
            // Names only the wall, so each pass replaces that wall's plans alone. If it reached
            // further, the second pass would wipe the four rows of the first and the total of 8
            // would not be met.
            TaskPlanRecord f;
            f.tvSN = wall;
            QVERIFY(store()->saveTaskPlans(f, {plan(wall, "1", 1), plan(wall, "1", 2), plan(wall, "2", 1),
                                               plan(wall, "2", 2)}));
        }
        TaskPlanRecord filter;
        filter.tvSN = tvSN;
        Utf8Text::copy(filter.screenID, screenId);
        filter.week = week;
        RowArray<TaskPlanRecord> rows;
        rows.count = 0;
        store()->queryTaskPlans(filter, &rows.rows, &rows.count);
        QCOMPARE(rows.count, selected);

        QCOMPARE(store()->deleteTaskPlans(filter), leftAfterDelete >= 0);
        QCOMPARE(rowCount("taskPlan"), leftAfterDelete >= 0 ? leftAfterDelete : 8);
        // Replacing with such a filter inserts nothing either.
        QCOMPARE(store()->saveTaskPlans(filter, {plan(3, "1", 1)}), leftAfterDelete >= 0);
    }

    // The old plans have to survive when the insert of the new one fails. Reading weeks 1 and 2
    // back instead of 3 shows that the original rows are there, not merely the right number of
    // rows.
    void replacingTaskPlansIsAllOrNothing()
    {
        TaskPlanRecord f;
        f.tvSN = 1;
        Utf8Text::copy(f.screenID, QByteArray("1"));
        QVERIFY(store()->saveTaskPlans(f, {plan(1, "1", 1), plan(1, "1", 2)}));
        QVERIFY(raw(QStringLiteral("create trigger refuse before insert on taskPlan begin select raise(abort, 'x'); end")));
        QVERIFY(!store()->saveTaskPlans(f, {plan(1, "1", 3)}));
        QCOMPARE(rowCount("taskPlan"), 2);
        QVERIFY(raw(QStringLiteral("drop trigger refuse")));

        RowArray<TaskPlanRecord> rows;
        rows.count = 0;
        store()->queryTaskPlans(f, &rows.rows, &rows.count);
        QCOMPARE(rows.count, 2);
        QCOMPARE(rows.rows[1].week, 2);
        QCOMPARE(rows.rows[1].task[0].view, 11);
        QCOMPARE(QByteArray(rows.rows[1].task[3].timestop), QByteArray("21:00:00"));
    }

    // View 30 sits in task 1 of the first row and in task 3 of the second, so each position is
    // checked. Clearing has to set the view to 0 and empty both times. Task 1 of the second row
    // had view 0 all along and must keep its "10:00:00", because only tasks with the given view
    // are touched.
    void clearingAViewEmptiesOnlyItsTasks()
    {
        TaskPlanRecord f;
        f.tvSN = 1;
        QVERIFY(store()->saveTaskPlans(f, {plan(1, "1", 1, 30, 0), plan(1, "1", 2, 0, 30)}));
        QVERIFY(store()->clearViewFromTaskPlans(30));
        RowArray<TaskPlanRecord> rows;
        rows.count = 0;
        store()->queryTaskPlans(f, &rows.rows, &rows.count);
        QCOMPARE(rows.count, 2);
        QCOMPARE(rows.rows[0].task[1].view, 0);
        QCOMPARE(QByteArray(rows.rows[0].task[1].timestart), QByteArray());
        QCOMPARE(rows.rows[0].task[0].view, 11);
        QCOMPARE(QByteArray(rows.rows[0].task[3].timestart), QByteArray("20:00:00"));
        QCOMPARE(rows.rows[1].task[3].view, 0);
        QCOMPARE(QByteArray(rows.rows[1].task[3].timestop), QByteArray());
        QCOMPARE(QByteArray(rows.rows[1].task[1].timestart), QByteArray("10:00:00"));
    }

    void virtualScreenRowsAreReadFromTheTable()
    {
        QCOMPARE(saveNewWall(store(), QStringLiteral("A"), 7), 0);
        VirtualScreenRecord filter;
        filter.tvSN = 1;
        RowArray<VirtualScreenRecord> rows;
        rows.count = 0;
        store()->loadVirtualScreensOfWall(filter, &rows.rows, &rows.count);
        QCOMPARE(rows.count, 2);
        QCOMPARE(rows.rows[1].right, 5461);
        VirtualScreenRecord one;
        // Marker to show that a failed lookup leaves the caller's record untouched, unlike
        // getVirtualScreen(), which answers a miss with a record whose id is 0.
        one.id = -3;
        QVERIFY(!store()->loadVirtualScreen(1, QStringLiteral("7"), one));
        QCOMPARE(one.id, -3);
        QVERIFY(store()->loadVirtualScreen(1, QStringLiteral("1"), one));
        QCOMPARE(one.id, 1);
    }

    // ---- Edit state ------------------------------------------------------------

    void outputBindingChecks()
    {
        QCOMPARE(saveNewWall(store(), QStringLiteral("A"), 7), 0);
        store()->setEditMode(TvWallManage::EditNewWall);
        store()->updateEditDecoding(binding(8, "o1", 2, 0, 1, "2"));
        QVERIFY(!store()->isOutputBound(binding(8, "o1", 2, 0, 1, "2")));  // this very cell
        QVERIFY(store()->isOutputBound(binding(8, "o1", 3, 1, 0, "3")));   // another cell
        QVERIFY(!store()->isOutputBound(binding(8, "o2", 3, 1, 0, "3")));
        // Decoder 7 drives a stored wall: its named outputs are taken.
        QVERIFY(store()->isOutputBound(binding(7, "o9", 3, 1, 0, "3")));
        QVERIFY(!store()->isOutputBound(binding(7, "", 3, 1, 0, "3")));
        QVERIFY(store()->hasOtherEditDecoder(binding(7, "o9", 3, 1, 0, "3")));
        QVERIFY(!store()->hasOtherEditDecoder(binding(8, "o9", 3, 1, 0, "3")));

        store()->updateEditDecoding(binding(8, "o2", 3, 1, 0, "3"));
        // Same cell as the line before, so it replaces that binding instead of adding a third; the
        // list stays at two and shows "o3".
        store()->updateEditDecoding(binding(8, "o3", 3, 1, 0, "3"));
        QList<DecodingRecord> edit;
        QCOMPARE(store()->getEditDecodings(edit), 2);
        QCOMPARE(QByteArray(edit[1].decodeid), QByteArray("o3"));
        store()->removeEditDecodings(3);
        edit.clear();
        QCOMPARE(store()->getEditDecodings(edit), 1);
        // Screen 0 stands for all bindings, as the null string below does for all virtual screens.
        store()->removeEditDecodings(0);
        edit.clear();
        QCOMPARE(store()->getEditDecodings(edit), 0);

        // Two entries share the id "1", and removing that id has to take out both, leaving only
        // "2".
        store()->setEditVirtualScreens({screen("1", 0, 0, 1, 1), screen("2", 0, 0, 1, 1), screen("1", 5, 5, 6, 6)});
        store()->removeEditVirtualScreens(QStringLiteral("1"));
        QList<VirtualScreenRecord> screens;
        QCOMPARE(store()->getEditVirtualScreens(screens), 1);
        store()->removeEditVirtualScreens(QString());
        screens.clear();
        QCOMPARE(store()->getEditVirtualScreens(screens), 0);
    }

    // ---- Failures and threads --------------------------------------------------

    void aStoreThatCannotOpenReportsFailure()
    {
        // The store opened by init() has to be closed first. A directory under the database's file
        // name then makes opening fail when store() builds the next instance, so the expected
        // warning must be registered before that call.
        TvWallManage::destroyInstance();
        QVERIFY(QFile::remove(QStringLiteral("db_tvwall.db")));
        QVERIFY(QDir().mkdir(QStringLiteral("db_tvwall.db")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("TV-wall store.*cannot be opened")));
        TvWallManage *s = store();
        QVERIFY(!s->isOpen());
        // The edit state lives in memory and can be filled without a database; only the save has
        // to fail. The calls below must likewise report failure, with 0 walls removed, even when
        // there is nothing to write, as with the empty task plan list.
        editWall(s, QStringLiteral("A"), 7);
        QCOMPARE(s->saveEditTvWall(), -1);
        QCOMPARE(s->lastRefusal(), TvWallManage::StoreFailed);
        QVERIFY(!s->deleteTvWall(1));
        QVERIFY(!s->saveGridItems(1, {GridItemRecord()}));
        TaskPlanRecord f;
        f.tvSN = 1;
        QVERIFY(!s->saveTaskPlans(f, {}));
        QVERIFY(!s->clearViewFromTaskPlans(3));
        QCOMPARE(s->deleteTvWallsOfMaster(7), 0);
    }

    // One thread keeps looking up a virtual screen of wall 1 while the main thread saves and
    // deletes another wall 40 times. The reader must find the screen at every moment, so a reload
    // may not expose a half-filled list. The walls have different masters, 3 and 7, so the deletes
    // leave wall 1 alone.
    void linkageThreadReadsDuringReloadsAndSaves()
    {
        QCOMPARE(saveNewWall(store(), QStringLiteral("Keep"), 3), 0);
        TvWallManage *s = store();
        std::atomic<bool> stop{false};
        // Mismatches are counted and judged after the join, because QCOMPARE inside the lambda
        // would only return from the lambda and not from the test.
        std::atomic<int> wrong{0};
        std::thread reader([&] {
            while (!stop.load()) {
                const VirtualScreenRecord r = TvWallManage::instance()->getVirtualScreen(1, QStringLiteral("5"));
                if (r.id != 2 || r.right != 5461)
                    ++wrong;
            }
        });
        for (int i = 0; i < 40; ++i) {
            QCOMPARE(saveNewWall(s, QStringLiteral("Other %1").arg(i), 7, 1), 0);
            QCOMPARE(s->deleteTvWallsOfMaster(7), 1);
        }
        // The flag has to be set before join(), since the reader loops until it sees it. The
        // counter is final only once the thread has ended.
        stop = true;
        reader.join();
        QCOMPARE(wrong.load(), 0);
    }
};

// Supplies main() with a core application and no GUI, so the tests run without a display. The moc
// include below is needed because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TvWallManageTest)
#include "tst_TvWallManage.moc"
