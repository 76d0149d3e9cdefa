/*
 * Checks what happens when an edited wall is finished: the refusals, the save to the database and
 * the calls sent out afterwards. The helpers put a 1 x 2 wall into the store's edit state and
 * build the matching input, then WallFinish::finish runs against a fake port that lists its calls
 * in order. Results are read from three places: the port's list, the row counts in the database
 * and the store's edit mode. A refused or failed finish must leave all three as they were, while a
 * successful one saves first and then sends.
 */
#include "FakeWallFinishPort.h"
#include "WallEditFixture.h"
#include "WallFinish.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

const int Master = 12;

// Returns the first column of the first row as a number, or -1 if the statement fails or gives no
// row, so a broken query can't pass for a count of zero. The false argument keeps Qt from opening
// the connection, which must already be open.
int rows(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall"), false));
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Puts a 1 x 2 wall into the edit state: both screens bound to Master, one
// virtual screen each (unless screens says otherwise).
void editWall(TvWallManage *s, int mode, int wallId, int familyFlag = 0, int screens = 2)
{
    s->setEditMode(mode);
    // A stored wall is made the current one before its edit values are set; a new wall has nothing
    // stored to select.
    if (mode == TvWallManage::EditStoredWall)
        s->setCurrentData(wallId);
    s->setEditMaster(Master);
    s->setEditFamilyFlag(familyFlag);
    s->removeEditDecodings(0);
    QList<VirtualScreenRecord> list;
    for (int n = 1; n <= 2; ++n) {
        DecodingRecord d = WallEditFixture::binding(wallId, Master, "O" + QByteArray::number(n), n, 0, n - 1);
        // The binding and the virtual screen below share the same screenID text, which ties output
        // O1 to screen 1 and O2 to screen 2.
        Utf8Text::copy(d.screenID, QByteArray::number(n));
        s->updateEditDecoding(d);
    }
    // The count may exceed the two bindings: with 33, screens 3 to 33 have no output but still
    // count towards the wall's size.
    for (int n = 1; n <= screens; ++n) {
        VirtualScreenRecord v;
        Utf8Text::copy(v.screenID, QByteArray::number(n));
        Utf8Text::copy(v.name, "virtualscreen_" + QByteArray::number(n));
        list << v;
    }
    s->setEditVirtualScreens(list);
}

WallFinish::Input input(const QString &name, const QString &note = QString(), bool layoutChanged = false)
{
    WallFinish::Input in;
    in.name = name;
    in.note = note;
    in.rows = 1;
    in.cols = 2;
    in.layoutChanged = layoutChanged;
    // The same record is appended twice: first for column 0, then with column and index set to 1
    // for the second cell.
    GridItemRecord g;
    in.cells << g;
    g.col = 1;
    g.indxx = 1;
    in.cells << g;
    return in;
}

// A stored wall "hall" (id 1) with one task plan and two grid cells.
void storeHall(TvWallManage *s)
{
    // Uses a port of its own, so the calls made during setup don't show up in the list that a test
    // checks.
    FakeWallFinishPort port;
    editWall(s, TvWallManage::EditNewWall, 1);
    // A failed QCOMPARE returns from this helper alone; the calling test is marked as failed but
    // runs on.
    QCOMPARE(WallFinish::finish(s, port, input(QStringLiteral("hall"))), WallFinish::Finished);
    TaskPlanRecord plan;
    plan.tvSN = 1;
    plan.week = 1;
    plan.task[0].view = 3;
    QVERIFY(s->saveTaskPlans(plan, {plan}));
}

} // namespace

Q_DECLARE_METATYPE(WallFinish::Outcome)

class WallFinishTest : public QObject
{
    Q_OBJECT

private slots:
    void newWall()
    {
        WallEditFixture f;
        TvWallManage *s = f.store();
        FakeWallFinishPort port;
        editWall(s, TvWallManage::EditNewWall, 1);
        QCOMPARE(WallFinish::finish(s, port, input(QStringLiteral("hall"), QStringLiteral("lobby"))),
                 WallFinish::Finished);
        // The order counts: the matrix goes out before the wall list.
        QCOMPARE(port.calls, QStringList({"matrix", "walls"}));
        QCOMPARE(port.matrixMaster, Master);
        QCOMPARE(port.matrix->usedEntries(), 2);
        QCOMPARE(QByteArray(port.matrix->wallName), QByteArray("hall"));
        TvWallRecord wall;
        QVERIFY(s->getTvWall(1, wall));
        // The screen count is the wall's size, so the TV-wall page lists it.
        QCOMPARE(wall.tvsize, 2);
        QCOMPARE(QByteArray(wall.note), QByteArray("lobby"));
        QCOMPARE(rows(QStringLiteral("select count(*) from gridItem where tvSN=1")), 2);
        QCOMPARE(s->editMode(), int(TvWallManage::EditNone));
    }

    // Every refusal comes before anything is written or sent.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("screens");
        QTest::addColumn<WallFinish::Outcome>("outcome");
        QTest::newRow("empty name") << QString() << QString() << 2 << WallFinish::NameEmpty;
        QTest::newRow("name used") << QStringLiteral("hall") << QString() << 2 << WallFinish::NameUsed;
        // 255 one-byte characters are already too many for the note.
        QTest::newRow("note too long") << QStringLiteral("new") << QString(255, QLatin1Char('n')) << 2
                                       << WallFinish::TextTooLong;
        // The limit is in bytes, not characters: this character takes three bytes in UTF-8, so 128
        // of them make 384.
        QTest::newRow("name too long in bytes") << QString(128, QChar(0x4e2d)) << QString() << 2
                                                << WallFinish::TextTooLong;
        QTest::newRow("over 32 virtual screens") << QStringLiteral("new") << QString() << 33
                                                 << WallFinish::WallTooLarge;
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(int, screens);
        QFETCH(WallFinish::Outcome, outcome);
        WallEditFixture f;
        TvWallManage *s = f.store();
        // Provides the name that the "name used" row collides with, and the single wall row
        // counted at the end.
        storeHall(s);
        FakeWallFinishPort port;
        editWall(s, TvWallManage::EditNewWall, 2, 0, screens);
        QCOMPARE(WallFinish::finish(s, port, input(name, note, true)), outcome);
        QVERIFY(port.calls.isEmpty());
        QCOMPARE(rows(QStringLiteral("select count(*) from tvwall")), 1);
        // The edit stays open after a refusal, so the user can correct the input and finish again.
        QCOMPARE(s->editMode(), int(TvWallManage::EditNewWall));
    }

    // A failed save sends nothing and keeps the wall, its cells and its plans.
    void failedSaveKeepsEverything()
    {
        WallEditFixture f;
        TvWallManage *s = f.store();
        storeHall(s);
        FakeWallFinishPort port;
        editWall(s, TvWallManage::EditStoredWall, 1);
        // Makes each later insert into gridItem fail. It must come after storeHall, which inserts
        // cells itself. The abort undoes just the failing statement, so the old name and cells
        // survive only if the save as a whole is rolled back.
        QVERIFY(QSqlQuery(QSqlDatabase::database(QStringLiteral("tvwall"), false))
                    .exec(QStringLiteral("create trigger refuse before insert on gridItem "
                                         "begin select raise(abort, 'full'); end")));
        // A new name and a changed layout make a partial save visible: the name would turn to
        // hall2, or the task plan would be gone.
        WallFinish::Input in = input(QStringLiteral("hall2"), QString(), true);
        QCOMPARE(WallFinish::finish(s, port, in), WallFinish::SaveFailed);
        QVERIFY(port.calls.isEmpty());
        TvWallRecord wall;
        QVERIFY(s->getTvWall(1, wall));
        QCOMPARE(QByteArray(wall.name), QByteArray("hall"));
        QCOMPARE(rows(QStringLiteral("select count(*) from gridItem where tvSN=1")), 2);
        QCOMPARE(rows(QStringLiteral("select count(*) from taskPlan where tvSN=1")), 1);
        QCOMPARE(s->editMode(), int(TvWallManage::EditStoredWall));
    }

    // Task plans go only when a stored wall's layout changed, and only
    // after it was saved; a KQ_DCM_5514 wall sends no matrix.
    void afterTheSave_data()
    {
        QTest::addColumn<bool>("layoutChanged");
        QTest::addColumn<int>("familyFlag");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("plansLeft");
        QTest::newRow("layout kept") << false << 0 << QStringList({"matrix", "walls"}) << 1;
        // Views and pushes are dealt with before the matrix and the wall list go out, and the one
        // plan from storeHall is deleted.
        QTest::newRow("layout changed") << true << 0 << QStringList({"views", "pushes", "matrix", "walls"}) << 0;
        QTest::newRow("direct decoders") << false << 1 << QStringList({"walls"}) << 1;
    }
    void afterTheSave()
    {
        QFETCH(bool, layoutChanged);
        QFETCH(int, familyFlag);
        QFETCH(QStringList, calls);
        QFETCH(int, plansLeft);
        WallEditFixture f;
        TvWallManage *s = f.store();
        storeHall(s);
        FakeWallFinishPort port;
        editWall(s, TvWallManage::EditStoredWall, 1, familyFlag);
        QCOMPARE(WallFinish::finish(s, port, input(QStringLiteral("hall"), QString(), layoutChanged)),
                 WallFinish::Finished);
        QCOMPARE(port.calls, calls);
        QCOMPARE(rows(QStringLiteral("select count(*) from taskPlan where tvSN=1")), plansLeft);
        // Finishing resets the flag, which shows in the row that started with 1.
        QCOMPARE(s->editFamilyFlag(), 0);
    }
};

QTEST_GUILESS_MAIN(WallFinishTest)
#include "tst_WallFinish.moc"
