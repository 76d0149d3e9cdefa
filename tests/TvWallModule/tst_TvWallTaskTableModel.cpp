/*
 * Checks a table model that holds one wall's weekly plan: a row per day, a task count in column 0,
 * then view, start and stop for each of four tasks. Tests edit cells through setData, or load
 * PLAN.xml, and then compare what the cells show with the counts and the rows the model would
 * store. The model's view list and clock are injected, so preset times can be predicted. Day
 * numbers in records, in the file and in copy calls run from 1, while table rows run from 0, so
 * day 7 is row 6.
 */
#include "TvWallTaskTableModel.h"

#include "TvWallManage.h"
#include "TvWallTaskPlanFile.h"
#include "WallEditFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// ViewA's value also appears as the literal View="5" in the XML texts below; changing it here
// means changing it there too.
enum { ViewA = 5, ViewB = 6, Wall = 4 };

PlanViewDBInfo view(int id, const QString &name)
{
    PlanViewDBInfo v;
    v.id = id;
    v.planviewId = id;
    v.name = name;
    return v;
}

// A model with two cached views, a fixed time of day, and the data folder
// (PLAN.xml and the wall store) in a temporary folder.
struct ModelFixture
{
    ModelFixture()
    {
        // These two ids are the only ones the model can name. Id 9, used in a later plan file, is
        // deliberately absent from the list.
        model.setViewList([] { return QList<PlanViewDBInfo>{view(ViewA, "lobby"), view(ViewB, "gate")}; });
        // The lambda captures this and reads now at each call, so a test may change now after
        // construction. The fixture must therefore stay where it was built and not be copied.
        model.setClock([this] { return now; });
    }
    QModelIndex at(int row, int column) const { return model.index(row, column); }
    // Chooses a view for task (1..4) of day row as the editor does.
    void choose(int row, int task, int viewId, const QString &name)
    {
        // Each task takes three columns: task 1 has its view in column 1, start in 2 and stop in
        // 3; task 4 has its view in column 10.
        const QModelIndex v = at(row, 3 * task - 2);
        model.setData(v, viewId, Qt::UserRole);
        model.setData(v, name, Qt::EditRole);
    }
    QString shown(int row, int column) const { return model.data(at(row, column)).toString(); }

    // Declared before the model so that the folder exists first and is removed only after the
    // model is destroyed.
    WallEditFixture folder;
    TvWallTaskTableModel model;
    QTime now = QTime(10, 0, 0);
};

// Builds a day's record with task 1 and optionally task 3, leaving the slot between them without a
// view. Task 3 gets no times here.
TaskPlanRecord row(int week, int view1, const char *start1, const char *stop1, int view3 = 0)
{
    TaskPlanRecord r;
    r.tvSN = Wall;
    std::strcpy(r.screenID, "1");
    r.week = week;
    r.task[0].view = view1;
    std::strcpy(r.task[0].timestart, start1);
    std::strcpy(r.task[0].timestop, stop1);
    r.task[2].view = view3;
    return r;
}

// Needs a live ModelFixture, because that puts the plan file's folder in a temporary place. It
// returns void because QVERIFY leaves the function with a bare return.
void writeFile(const QByteArray &text)
{
    QFile f(TvWallTaskPlanFile::defaultPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

class tst_TvWallTaskTableModel : public QObject
{
    Q_OBJECT
private slots:
    void editRules_data();
    void editRules();
    void presetTimes_data();
    void presetTimes();
    void clearingATaskEmptiesItAndRecounts();
    void countColumnIsNeverEditable();
    void copyOverwritesTheTarget();
    void clearRowEmptiesTheDay();
    void planFileRoundTrip();
    void planFileUnknownViewAndOddDays();
    void planFileMalformedOrMissing_data();
    void planFileMalformedOrMissing();
    void storedRowsOnePerDayWithATask();
    void planFileWriteReplacesALinkNotItsTarget();
};

void tst_TvWallTaskTableModel::editRules_data()
{
    QTest::addColumn<int>("column");  // 2 start, 3 stop of task 1
    QTest::addColumn<QTime>("value");
    QTest::addColumn<bool>("accepted");
    // Task 1 runs 10:00:00 to 11:00:00.
    QTest::newRow("start after stop") << 2 << QTime(11, 0, 1) << false;
    QTest::newRow("start equal to stop") << 2 << QTime(11, 0, 0) << true;
    QTest::newRow("earlier start") << 2 << QTime(9, 0, 0) << true;
    QTest::newRow("stop before start") << 3 << QTime(9, 59, 59) << false;
    QTest::newRow("stop equal to start") << 3 << QTime(10, 0, 0) << true;
    // A null QTime orders before every valid time, so as a stop it lies before 10:00:00, while as
    // a start it is not later than 11:00:00.
    QTest::newRow("null stop") << 3 << QTime() << false;
    QTest::newRow("null start") << 2 << QTime() << true;
}

void tst_TvWallTaskTableModel::editRules()
{
    QFETCH(int, column);
    QFETCH(QTime, value);
    QFETCH(bool, accepted);
    ModelFixture f;
    f.choose(0, 1, ViewA, "lobby");
    // Kept so that a refused edit can be shown to leave the old time in the cell.
    const QTime before = f.model.data(f.at(0, column), Qt::EditRole).toTime();
    QSignalSpy refused(&f.model, &TvWallTaskTableModel::signalTaskInvalidTime);
    QCOMPARE(f.model.setData(f.at(0, column), value), accepted);
    QCOMPARE(refused.count(), accepted ? 0 : 1);
    QCOMPARE(f.model.data(f.at(0, column), Qt::EditRole).toTime(), accepted ? value : before);
}

// The start is the clock plus one hour for each earlier task, wrapping at midnight: 22:30:15 plus
// two hours gives 00:30:15. The stop is an hour later but does not wrap; 23:00:00 plus an hour
// becomes 23:59:59.
void tst_TvWallTaskTableModel::presetTimes_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::newRow("task 1 at ten") << QTime(10, 0, 0) << 1 << "10:00:00" << "11:00:00";
    QTest::newRow("task 2 an hour later") << QTime(10, 0, 0) << 2 << "11:00:00" << "12:00:00";
    QTest::newRow("task 3 at 22:30:15") << QTime(22, 30, 15) << 3 << "00:30:15" << "01:30:15";
    // The hour would pass midnight: the task ends with the day.
    QTest::newRow("task 1 at 23:30") << QTime(23, 30, 0) << 1 << "23:30:00" << "23:59:59";
    QTest::newRow("task 4 at 20:00") << QTime(20, 0, 0) << 4 << "23:00:00" << "23:59:59";
}

void tst_TvWallTaskTableModel::presetTimes()
{
    QFETCH(QTime, now);
    QFETCH(int, task);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    ModelFixture f;
    // Must come before choose(), since the times are preset from the clock when the view is
    // chosen.
    f.now = now;
    f.choose(2, task, ViewB, "gate");
    QCOMPARE(f.shown(2, 3 * task - 2), QStringLiteral("gate"));
    QCOMPARE(f.shown(2, 3 * task - 1), start);
    QCOMPARE(f.shown(2, 3 * task), stop);
    // The count is the number of tasks with a view, not the highest slot used: choosing only task
    // 4 still gives 1.
    QCOMPARE(f.shown(2, 0), QStringLiteral("1"));
}

void tst_TvWallTaskTableModel::clearingATaskEmptiesItAndRecounts()
{
    ModelFixture f;
    f.choose(1, 1, ViewA, "lobby");
    f.choose(1, 2, ViewB, "gate");
    QCOMPARE(f.shown(1, 0), QStringLiteral("2"));
    // Created after both tasks are chosen, so it records only the signals of the clearing.
    QSignalSpy counted(&f.model, &TvWallTaskTableModel::signalTaskCountChanged);
    f.choose(1, 1, 0, QString());  // "Clear"
    QCOMPARE(f.shown(1, 1), QString());
    QCOMPARE(f.shown(1, 2), QString());
    QCOMPARE(f.shown(1, 3), QString());
    QCOMPARE(f.shown(1, 0), QStringLiteral("1"));
    QVERIFY(counted.count() > 0);
    // Without a view the start cannot be set: the stop is null.
    QVERIFY(!f.model.setData(f.at(1, 2), QTime(8, 0)));
}

void tst_TvWallTaskTableModel::countColumnIsNeverEditable()
{
    ModelFixture f;
    QVERIFY(!(f.model.flags(f.at(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(f.model.flags(f.at(0, 1)) & Qt::ItemIsEditable);
}

void tst_TvWallTaskTableModel::copyOverwritesTheTarget()
{
    ModelFixture f;
    f.choose(0, 1, ViewA, "lobby");
    f.choose(1, 1, ViewB, "gate");
    f.choose(1, 2, ViewB, "gate");
    // The arguments are source day, source task, target days and target tasks. Day 1 task 1 goes
    // to day 2 task 2, which is row 1, columns 4 to 6.
    QVERIFY(f.model.copyPlanTask(1, 1, {2}, {2}));
    QCOMPARE(f.shown(1, 4), QStringLiteral("lobby"));
    QCOMPARE(f.model.data(f.at(1, 4), Qt::UserRole).toInt(), int(ViewA));
    QCOMPARE(f.shown(1, 5), QStringLiteral("10:00:00"));
    // Still 2, because the copy replaced a task instead of adding one.
    QCOMPARE(f.shown(1, 0), QStringLiteral("2"));
    // An empty source task empties the target.
    QVERIFY(f.model.copyPlanTask(3, 1, {2}, {1}));
    QCOMPARE(f.shown(1, 1), QString());
    QCOMPARE(f.shown(1, 2), QString());
    QCOMPARE(f.shown(1, 0), QStringLiteral("1"));
    // Day 0 is refused, since days start at 1.
    QVERIFY(!f.model.copyPlanTask(0, 1, {2}, {1}));
}

void tst_TvWallTaskTableModel::clearRowEmptiesTheDay()
{
    ModelFixture f;
    f.choose(4, 1, ViewA, "lobby");
    f.choose(4, 4, ViewB, "gate");
    f.choose(5, 1, ViewB, "gate");
    QSignalSpy refused(&f.model, &TvWallTaskTableModel::signalTaskInvalidTime);
    // Only the row of the index matters; column 7 is the view cell of task 3, which is empty here.
    f.model.clearRow(f.at(4, 7));
    // A null stop on its own is refused as an edit, so clearing a day has to empty the times
    // without raising that signal.
    QCOMPARE(refused.count(), 0);
    for (int c = 1; c < TvWallTaskTableModel::Columns; ++c)
        QCOMPARE(f.shown(4, c), QString());
    QCOMPARE(f.shown(4, 0), QStringLiteral("0"));
    QCOMPARE(f.shown(5, 0), QStringLiteral("1"));
    QCOMPARE(f.model.totalTasks(), 1);
}

void tst_TvWallTaskTableModel::planFileRoundTrip()
{
    ModelFixture f;
    const QList<TaskPlanRecord> rows = {row(1, ViewA, "08:00:00", "09:00:00", ViewB), row(7, ViewB, "", "")};
    QVERIFY(TvWallTaskPlanFile::write(rows));
    QFile file(TvWallTaskPlanFile::defaultPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("<!DOCTYPE Tasks>"));
    // Two tasks on day 1 and one on day 7.
    QVERIFY(text.contains("total=\"3\""));
    QVERIFY(f.model.reloadFromPlanFile());
    QCOMPARE(f.shown(0, 1), QStringLiteral("lobby"));
    QCOMPARE(f.shown(0, 2), QStringLiteral("08:00:00"));
    QCOMPARE(f.shown(0, 3), QStringLiteral("09:00:00"));
    QCOMPARE(f.shown(0, 7), QStringLiteral("gate"));
    QCOMPARE(f.shown(0, 0), QStringLiteral("2"));
    QCOMPARE(f.shown(6, 1), QStringLiteral("gate"));
    // An empty time that was written comes back empty, unlike a Plan element with no time
    // attributes, which reads as midnight.
    QCOMPARE(f.shown(6, 2), QString());
    QCOMPARE(f.model.totalTasks(), 3);
    // Days without a task give no record, so day 7 is the second entry.
    const QList<TaskPlanRecord> back = f.model.storedRows(Wall, "1");
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0].task[2].view, int(ViewB));
    QCOMPARE(QByteArray(back[0].task[0].timestart), QByteArray("08:00:00"));
    QCOMPARE(back[1].week, 7);
}

void tst_TvWallTaskTableModel::planFileUnknownViewAndOddDays()
{
    ModelFixture f;
    // Days 0 and 8 lie outside 1 to 7 and are skipped, and the stated total of 9 is not taken
    // over. On day 3 the fifth Plan names a known view, so the count would be 2 if it were read.
    writeFile("<!DOCTYPE Tasks>\n<Tasks total=\"9\">\n"
              " <Week Day=\"0\" Count=\"1\"><Plan View=\"5\" BeginTime=\"01:00:00\" EndTime=\"02:00:00\"/></Week>\n"
              " <Week Day=\"8\" Count=\"1\"><Plan View=\"5\" BeginTime=\"01:00:00\" EndTime=\"02:00:00\"/></Week>\n"
              " <Week Day=\"3\" Count=\"1\"><Plan View=\"9\" BeginTime=\"01:00:00\" EndTime=\"02:00:00\"/>"
              "<Plan/><Plan/><Plan/><Plan View=\"5\"/></Week>\n"
              "</Tasks>\n");
    QVERIFY(f.model.reloadFromPlanFile());
    QCOMPARE(f.shown(2, 1), QStringLiteral("Unknown View"));
    QCOMPARE(f.shown(2, 0), QStringLiteral("1"));
    QCOMPARE(f.model.totalTasks(), 1);
    // A fifth Plan is ignored; missing times read as midnight.
    QCOMPARE(f.shown(2, 4), QString());
    QCOMPARE(f.shown(2, 5), QStringLiteral("00:00:00"));
    // The unknown view is stored again with its id.
    const QList<TaskPlanRecord> rows = f.model.storedRows(Wall, "1");
    QCOMPARE(rows.size(), 1);
    // The raw id is kept although its name is unknown, so saving the plan again does not lose the
    // reference.
    QCOMPARE(rows[0].task[0].view, 9);
}

void tst_TvWallTaskTableModel::planFileMalformedOrMissing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("malformed") << QByteArray("<Tasks><Week Day=\"1\"");
    // A valid day with one task. Where a row includes it, a total of 0 shows that the whole file
    // was rejected, not just the bad part.
    const QByteArray week = "<Week Day=\"1\" Count=\"1\"><Plan View=\"5\" BeginTime=\"01:00:00\"/></Week>";
    QTest::newRow("deeply nested")
        << QByteArray("<Tasks>") + week + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000)
            + QByteArray("</Tasks>");
    // About 100 KB of text that would expand to 100 times 100000, or ten million, characters.
    QTest::newRow("entity expansion")
        << QByteArray("<!DOCTYPE Tasks [<!ENTITY big \"") + QByteArray(100000, 'x') + "\">]><Tasks>" + week
            + QByteArray("<Week Day=\"2\">") + QByteArray("<Plan BeginTime=\"&big;\"/>").repeated(100)
            + "</Week></Tasks>";
    QTest::newRow("undeclared entity") << QByteArray("<Tasks><Week Day=\"1\" Count=\"&x;\"/></Tasks>");
    // 2147483647 is the largest 32-bit int, so adding up two such counts would overflow.
    QTest::newRow("count beyond a day")
        << QByteArray("<Tasks>") + week + "<Week Day=\"2\" Count=\"2147483647\"/><Week Day=\"3\" Count=\"2147483647\"/></Tasks>";
    QTest::newRow("negative count") << QByteArray("<Tasks>") + week + "<Week Day=\"2\" Count=\"-1\"/></Tasks>";
    // 100000 elements of 7 bytes make about 700 KB, less than the "too large" row, so this case
    // does not depend on that size.
    QTest::newRow("too many elements")
        << QByteArray("<Tasks>") + week + QByteArray("<Week/>").repeated(100000) + "</Tasks>";
    // Well-formed XML whose padding alone is 1 MiB, so only its size can be the ground for
    // refusal.
    QTest::newRow("too large") << QByteArray("<Tasks>") + week + QByteArray(1024 * 1024, ' ') + "</Tasks>";
}

void tst_TvWallTaskTableModel::planFileMalformedOrMissing()
{
    QFETCH(QByteArray, text);
    ModelFixture f;
    // Gives the model a task beforehand: a failed reload must leave it empty, not showing the
    // previous plan.
    f.choose(0, 1, ViewA, "lobby");
    // Empty text stands for the missing file, so nothing is written.
    if (!text.isEmpty())
        writeFile(text);
    QVERIFY(!f.model.reloadFromPlanFile());
    QCOMPARE(f.model.totalTasks(), 0);
    QCOMPARE(f.shown(0, 1), QString());
}

void tst_TvWallTaskTableModel::storedRowsOnePerDayWithATask()
{
    ModelFixture f;
    f.choose(0, 1, ViewA, "lobby");
    // Slot 2 is skipped on purpose: the stored record must keep the gap, with view 0 and empty
    // times, and not move task 3 down.
    f.choose(0, 3, ViewB, "gate");
    f.choose(4, 2, ViewB, "gate");
    QCOMPARE(f.model.countDaysWithTasks(), 2);
    QVERIFY(f.model.saveToDatabase(Wall, "1"));
    TaskPlanRecord filter;
    filter.tvSN = Wall;
    std::strcpy(filter.screenID, "1");
    TaskPlanRecord *rows = nullptr;
    int count = 0;
    TvWallManage::instance()->queryTaskPlans(filter, &rows, &count);
    QCOMPARE(count, 2);
    QCOMPARE(rows[0].week, 1);
    QCOMPARE(rows[0].task[0].view, int(ViewA));
    QCOMPARE(rows[0].task[1].view, 0);
    QCOMPARE(QByteArray(rows[0].task[1].timestart), QByteArray());
    QCOMPARE(rows[0].task[2].view, int(ViewB));
    QCOMPARE(rows[1].week, 5);
    // The query allocates the array for the caller, who hands it back with its count.
    TvWallManage::freeRowArray(rows, count);
}

void tst_TvWallTaskTableModel::planFileWriteReplacesALinkNotItsTarget()
{
    ModelFixture f;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    {
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep me");
    }
    // The link takes the plan file's own name, so a write that opened that path directly would go
    // through it and overwrite the victim.
    QVERIFY(QFile::link(victim, TvWallTaskPlanFile::defaultPath()));
    QVERIFY(TvWallTaskPlanFile::write({row(1, ViewA, "08:00:00", "09:00:00")}));

    QFile v(victim);
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("keep me"));
    QVERIFY(!QFileInfo(TvWallTaskPlanFile::defaultPath()).isSymLink());
    QVERIFY(f.model.reloadFromPlanFile());
    QCOMPARE(f.shown(0, 1), QStringLiteral("lobby"));
    // The wildcard also catches any temporary file left beside the plan, and QDir::System makes
    // broken links show up in the listing.
    QCOMPARE(QDir::current().entryList({QStringLiteral("PLAN.xml*")}, QDir::Files | QDir::System),
             QStringList{QStringLiteral("PLAN.xml")});
}

QTEST_MAIN(tst_TvWallTaskTableModel)
#include "tst_TvWallTaskTableModel.moc"
