/*
 * Checks the paged alarm list from the database up to the cells, the page label and the exported
 * sheets. Each test gets an empty store in a fresh folder, fills it with store(), lets the list
 * run a search or show the pinned marked alarms, and compares the rows with ids it knows. A page
 * holds 50 rows; a search puts marked alarms first, then favoured ones, then the others, each
 * group newest first. The working folder has to be changed before the store is first opened, and
 * the store released before the folder goes. Message boxes and the file dialog are answered by
 * hooks, so nothing waits for an operator.
 */
#include "LeftEventListWidget.h"
#include "AlarmTypeCatalogue.h"
#include "EventGradeWidget.h"
#include "EventListTexts.h"
#include "EventSheetExport.h"
#include "LogicMdlCodes.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"
#include "ExportedSheets.h"
#include "XlsxReadBack.h"
#include "ZMessageBox.h"
#include "../MainFrameModule/ClippedTexts.h"
#include "../MainFrameModule/DesignedLooks.h"
#include "GradeTextInk.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// The stored-alarm list over a real alarm store in a scratch folder.
class tst_LeftEventListWidget : public QObject
{
    Q_OBJECT

private:
    // Has to outlive the open store, which is why cleanup() releases the database before it resets
    // this pointer.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    // Texts of the message boxes raised since init(), in order.
    QStringList m_messages;
    // Second given to the next stored alarm. It runs on across the calls of store() in a test, so
    // alarms of a later call are newer in time as well as in id.
    int m_nextSecond = 0;

    // count alarms of one category and type on device dev; returns their ids.
    QList<int> store(int count, int marked, int favorite, int dev = 1, int result = 0, int type = 1)
    {
        QList<EventDBInfo> list;
        for (int i = 0; i < count; ++i) {
            EventDBInfo e;
            // Times start at 10:00:00 and move on by one second an alarm: s = 3725 gives 11:02:05.
            // The day is left only after 50400 alarms.
            const int s = m_nextSecond++;
            Utf8Text::copy(e.alarmTime, QStringLiteral("2026-12-14 %1:%2:%3")
                                            .arg(10 + s / 3600, 2, 10, QLatin1Char('0'))
                                            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                            .arg(s % 60, 2, 10, QLatin1Char('0')));
            e.alarmType = type;
            e.alarmSubType = type;
            e.alarmLevel = 2;
            e.dev = dev;
            e.chan = 1; // from 1, as the bridge hands it over
            list << e;
        }
        // addAlarmList() writes the new ids back into list, which is why the ids can be read from
        // it below.
        SqlEventDatabase *db = SqlEventDatabase::instance();
        if (!db->addAlarmList(list))
            return {};
        QList<int> ids;
        for (EventDBInfo &e : list) {
            // The flags and the result are stored by a second step, updateAlarm(), and only where
            // one of them is set. A failure returns an empty list, so a test that compares ids
            // fails instead of running on half the data.
            e.marked = marked;
            e.favorite = favorite;
            e.dealResult = result;
            if ((marked || favorite || result) && !db->updateAlarm(e, false))
                return {};
            ids << e.id;
        }
        return ids;
    }

    // Covers the day on which store() puts its alarms, both ends included. With dealtype -1 an
    // alarm is found whatever its dispose result, which the export rows with results from 0 to
    // 1003 rely on.
    static SearchEventInfo wholeDay()
    {
        SearchEventInfo c;
        c.tmbegin = QStringLiteral("2026-12-14 00:00:00");
        c.tmend = QStringLiteral("2026-12-14 23:59:59");
        c.dealtype = -1;
        return c;
    }

    // Ids in the order of the rows, read from the event behind each row, so a test can compare
    // order and content of a page at once.
    static QList<int> shownIds(const LeftEventListWidget &list)
    {
        QList<int> ids;
        for (int r = 0; r < list.table()->rowCount(); ++r)
            ids << list.rowEvent(r)->id;
        return ids;
    }

    // The number each grade cell displays: the text after the first '#'. It is read from the cell
    // widget, so it shows whether the rows were really renumbered.
    static QStringList serials(const LeftEventListWidget &list)
    {
        QStringList s;
        for (int r = 0; r < list.table()->rowCount(); ++r)
            s << qobject_cast<EventGradeWidget *>(list.table()->cellWidget(r, 0))->gradeText().section(QLatin1Char('#'), 1);
        return s;
    }

    // Takes the first line edit found in the list as the page field, so another one created ahead
    // of it would break the callers. The Return key sends the number down the same path as an
    // operator's typing.
    static void pressEnterWith(LeftEventListWidget &list, const QString &page)
    {
        auto *edit = list.findChild<QLineEdit *>();
        edit->setText(page);
        QTest::keyClick(edit, Qt::Key_Return);
    }

private slots:
    void init()
    {
        m_oldCwd = QDir::currentPath();
        m_dir.reset(new QTemporaryDir);
        // Must come before the first instance() call, or the store would be opened in the folder
        // the test was started from.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        QVERIFY(SqlEventDatabase::instance());
        m_messages.clear();
        m_nextSecond = 0;
        // Answers each box with Ok at once; a modal box would otherwise block the run.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    void cleanup()
    {
        ZMessageBox::setAnswerHook(nullptr);
        // A test's file hook captures its local variables by reference, so it must not survive the
        // test, even one that failed half way.
        EventSheetExport::setAskHook(nullptr);
        // Closes the database while its folder still exists. The working folder is then moved out
        // of the scratch folder, and only after that is the folder deleted.
        SqlEventDatabase::release();
        QDir::setCurrent(m_oldCwd);
        m_dir.reset();
    }

    void pagesRunOverTheCategories_data();
    void pagesRunOverTheCategories();
    void pagesListNewestFirstWithChannelsFromOne();
    void alarmsStoredAfterTheCountDoNotShiftPages();
    void typedPagesFromKeptPlaces();
    void pagesAfterARemovalBatchShowTheRowsLeft();
    void alarmIgnoredElsewhereLeavesThePage();
    void markChangedElsewhereShowsOnItsRow_data();
    void markChangedElsewhereShowsOnItsRow();
    void typedPageOutsideTheRangeIsRefused_data();
    void typedPageOutsideTheRangeIsRefused();
    void millionsReadAsWholeNumbers();
    void futureEndIsKeptAsNow();
    void starChangesOnlyItsRow();
    void handedOverEventWithOddFlagsIsOwned_data();
    void handedOverEventWithOddFlagsIsOwned();
    void handedOverAlarmCountsInTheShownTotal_data();
    void handedOverAlarmCountsInTheShownTotal();
    void exportAll_data();
    void exportAll();
    void exportPageReadsBackAsTheTable();
    void exportWritesEveryColumnOfARow_data();
    void exportWritesEveryColumnOfARow();
    void failedExportIsReported();
    void captionsFitTheirColumns_data();
    void captionsFitTheirColumns();
    void openingCountsTheMarkedAlarmsOnly();
    void selectedRowKeepsItsLevelReadable_data();
    void selectedRowKeepsItsLevelReadable();
};

void tst_LeftEventListWidget::pagesRunOverTheCategories_data()
{
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("favoured");
    QTest::addColumn<int>("others");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("rowsPerCategory"); // marked, favoured, other rows on the page
    QTest::addColumn<QString>("label");

    // Page 3 holds places 101 to 150 of the 230: the marked alarms 101 to 120, all ten favoured
    // ones at 121 to 130, and the first 20 others.
    QTest::newRow("page 3 of 5") << 120 << 10 << 100 << 3 << QList<int>{20, 10, 20} << "page 3 of 5, total 230";
    QTest::newRow("page 1 of 5") << 120 << 10 << 100 << 1 << QList<int>{50, 0, 0} << "page 1 of 5, total 230";
    QTest::newRow("last page") << 120 << 10 << 100 << 5 << QList<int>{0, 0, 30} << "page 5 of 5, total 230";
    // Three favoured alarms leave room for 47 others on page 1, so page 2 has to begin at the 48th
    // other. The 503 alarms need 11 pages, the last with 3 rows.
    QTest::newRow("3 favoured, page 1") << 0 << 3 << 500 << 1 << QList<int>{0, 3, 47} << "page 1 of 11, total 503";
    QTest::newRow("3 favoured, page 2") << 0 << 3 << 500 << 2 << QList<int>{0, 0, 50} << "page 2 of 11, total 503";
    // An empty result has a label of its own instead of a page 1 of 0.
    QTest::newRow("nothing") << 0 << 0 << 0 << 1 << QList<int>{0, 0, 0} << "no records";
}

void tst_LeftEventListWidget::pagesRunOverTheCategories()
{
    QFETCH(int, marked);
    QFETCH(int, favoured);
    QFETCH(int, others);
    QFETCH(int, page);
    QFETCH(QList<int>, rowsPerCategory);
    QFETCH(QString, label);

    // Marked alarms are stored first and are therefore the oldest. Sorted by time alone they would
    // come last, so their place at the front can only come from the category.
    const QList<int> markedIds = store(marked, 1, 0);
    const QList<int> favouredIds = store(favoured, 0, 1);
    store(others, 0, 0);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    list.showPage(page);

    QList<int> got{0, 0, 0};
    // An id found in neither list counts as one of the others.
    for (int id : shownIds(list))
        ++got[markedIds.contains(id) ? 0 : favouredIds.contains(id) ? 1 : 2];
    QCOMPARE(got, rowsPerCategory);
    QCOMPARE(list.pageLabelText(), label);
    // Categories stay in order: marked rows, then favoured, then the others.
    int last = 0;
    for (int id : shownIds(list)) {
        const int cat = markedIds.contains(id) ? 0 : favouredIds.contains(id) ? 1 : 2;
        QVERIFY(cat >= last);
        last = cat;
    }
}

// Each page lists its alarms newest first, as the pages run, and shows the
// channel counted from 1 though the store keeps it from 0.
void tst_LeftEventListWidget::pagesListNewestFirstWithChannelsFromOne()
{
    const QList<int> ids = store(120, 0, 0, 4); // ascending ids, later times
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    QList<int> newestFirst = ids;
    std::reverse(newestFirst.begin(), newestFirst.end());
    QCOMPARE(shownIds(list), newestFirst.mid(0, 50));
    // Comparing the texts is enough to compare the times, because each part has a fixed width and
    // the year comes first.
    QVERIFY(list.table()->item(0, 1)->text() > list.table()->item(49, 1)->text());
    for (int r = 0; r < list.table()->rowCount(); ++r) {
        QCOMPARE(list.rowEvent(r)->chan, 1);
        // The cell must name the channel as 1, the value store() was given, and not the 0 kept in
        // the database.
        QCOMPARE(list.table()->item(r, 4)->text(), AlarmTypeCatalogue::sourceName(4, 1, 1));
    }
    list.showPage(2);
    QCOMPARE(shownIds(list), newestFirst.mid(50, 50));
    list.showPage(3);
    QCOMPARE(shownIds(list), newestFirst.mid(100, 20));
}

// A batch of a removed device's alarms goes while the operator pages: the
// next page shows the rows left at its place, not the rows that came after
// the page shown before the batch.
void tst_LeftEventListWidget::pagesAfterARemovalBatchShowTheRowsLeft()
{
    store(100, 0, 0, 1);
    // Newest first, the 260 alarms are 100 of device 1, 60 of device 2 at places 101 to 160, then
    // 100 of device 1. The batch takes places 121 to 160, which begin on page 3 and reach into
    // page 4.
    const QList<int> removed = store(60, 0, 0, 2).mid(0, 40); // the batch takes the oldest first
    store(100, 0, 0, 1);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    list.showPage(2);
    list.showPage(3); // stands on rows of device 2, the batch's rows below it

    SqlEventDatabase *db = SqlEventDatabase::instance();
    // The batch size equals the 40 alarms expected to go, so a single step() removes just these
    // and leaves 20 of device 2 in place, as in the middle of a long removal.
    db->deviceRemovals().setBatchSize(removed.size());
    db->removeDeviceAlarms(2, [](int, int) {}, [](bool) {});
    QVERIFY(db->deviceRemovals().step());

    // The expected order is read straight from the table, past the list and its paging. The query
    // sits in its own block, so it is closed before the list reads again.
    QList<int> left;
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
        QVERIFY(q.exec(QStringLiteral("select id from table_alarm order by id desc")));
        while (q.next())
            left << q.value(0).toInt();
    }
    QCOMPARE(left.size(), 220);
    // Goes forward from the page shown before the batch, then back, then ahead over several pages.
    // Page 5 is the last, with the 20 rows from place 201 on.
    list.showPage(4);
    QCOMPARE(shownIds(list), left.mid(150, 50));
    list.showPage(2);
    QCOMPARE(shownIds(list), left.mid(50, 50));
    list.showPage(5);
    QCOMPARE(shownIds(list), left.mid(200, 50));
    db->deviceRemovals().finish();
}

void tst_LeftEventListWidget::alarmsStoredAfterTheCountDoNotShiftPages()
{
    store(120, 0, 0);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    list.showPage(2);
    const QList<int> before = shownIds(list);
    store(30, 0, 0);
    // Leaves page 2 and comes back, so that its rows are fetched again after the new alarms came
    // in. Counted from the newest alarm, the 30 new ones would have pushed its rows down by 30
    // places.
    list.showPage(3);
    list.showPage(2);
    QCOMPARE(shownIds(list), before);
    QCOMPARE(list.pageLabelText(), QStringLiteral("page 2 of 3, total 120"));
}

// The search has the store walk its categories' places in the background; a
// page typed afterwards starts from them and shows the rows the plain walk
// shows, also once alarms arrived and after a removal batch.
void tst_LeftEventListWidget::typedPagesFromKeptPlaces()
{
    store(30, 1, 0, 1);
    store(200, 0, 0, 1);
    const QList<int> removed = store(60, 0, 0, 2).mid(0, 40);
    store(300, 0, 0, 1);
    SqlEventDatabase *db = SqlEventDatabase::instance();
    // A small budget makes the store keep a place every few rows, so a jump to a typed page really
    // starts from a kept place even with only 590 alarms.
    db->setSearchBudget(7);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    // The walk runs in the background; without the wait the number of places checked next would
    // depend on timing.
    db->placeKeeper().wait();
    // With 590 alarms and a budget of 7 this asks for at least 84 - 2 = 82 places; the 2 allow for
    // the remainders at the ends of the categories.
    QVERIFY(db->placeKeeper().placeCount() >= (30 + 560) / 7 - 2);

    // The highest id at the time of the search. Alarms stored later have higher ids, and the query
    // below leaves them out just as the pages must.
    const int newest = db->getLastId(QStringLiteral("table_alarm"));
    // Gives the order a plain walk would show, read anew at each call so that it follows the
    // removal. Sorting by marked and id is enough, as no alarm here is favoured.
    const auto rowsLeft = [newest] {
        QList<int> ids;
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
        q.exec(QStringLiteral("select id from table_alarm where id <= %1 order by marked desc, id desc").arg(newest));
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    };
    // The pages are neither neighbours nor in order, so a page cannot be reached by simply going
    // on from the one before.
    for (int page : {7, 3, 11, 5}) {
        list.showPage(page);
        QCOMPARE(shownIds(list), rowsLeft().mid(50 * (page - 1), 50));
    }

    store(20, 0, 0, 1); // stored after the count: outside the pages
    db->deviceRemovals().setBatchSize(removed.size());
    db->removeDeviceAlarms(2, [](int, int) {}, [](bool) {});
    QVERIFY(db->deviceRemovals().step());
    // After the batch 550 of the counted alarms are left, 11 pages. Places kept before the removal
    // would be up to 40 rows off if they were used unchanged.
    for (int page : {8, 4, 10}) {
        list.showPage(page);
        QCOMPARE(shownIds(list), rowsLeft().mid(50 * (page - 1), 50));
    }
    // Waits for the background walk again, then makes sure that places are still kept after the
    // removal and that a page starting from them is right as well.
    db->placeKeeper().wait();
    QVERIFY(db->placeKeeper().placeCount() > 0);
    list.showPage(6);
    QCOMPARE(shownIds(list), rowsLeft().mid(250, 50));
    db->deviceRemovals().finish();
    // The budget belongs to the shared store object and not to this list, so the small value is
    // not left behind.
    db->setSearchBudget(20000);
}

void tst_LeftEventListWidget::alarmIgnoredElsewhereLeavesThePage()
{
    const QList<int> ids = store(5, 0, 0);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    // The middle one of five rows, so that rows both above and below it have to stay.
    const int row = list.rowOfEvent(ids.at(2));
    QVERIFY(row >= 0);
    EventDBInfo ignored = *list.rowEvent(row);
    // 1002 is the result shown as "Ignored". The change reaches the list only through the slot;
    // the store is not updated here.
    ignored.dealResult = 1002;
    list.onSlotEventChanged(ignored);
    QCOMPARE(list.rowOfEvent(ids.at(2)), -1);
    // The rows that are left are numbered afresh, without a gap where the ignored alarm stood.
    QCOMPARE(serials(list), (QStringList{"1", "2", "3", "4"}));
}

void tst_LeftEventListWidget::markChangedElsewhereShowsOnItsRow_data()
{
    QTest::addColumn<int>("storedMark");
    QTest::addColumn<int>("changedMark");
    QTest::newRow("unmarked") << 1 << 0;
    QTest::newRow("marked") << 0 << 1;
    QTest::newRow("stays marked") << 1 << 1;
}

void tst_LeftEventListWidget::markChangedElsewhereShowsOnItsRow()
{
    QFETCH(int, storedMark);
    QFETCH(int, changedMark);
    // Stored first and so the oldest: as a marked alarm it stands on top, unmarked it stands below
    // the two others. If storing failed, value(0) gives id 0 and the row is not found.
    const int id = store(1, storedMark, 0).value(0);
    store(2, 0, 0);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    const int row = list.rowOfEvent(id);
    QVERIFY(row >= 0);
    EventDBInfo changed = *list.rowEvent(row);
    changed.marked = changedMark;
    list.onSlotEventChanged(changed);
    // The row is looked up again by id, since a changed mark may move it. The check reads the cell
    // widget, because the event behind the row could be right while the cell still shows the old
    // mark.
    auto *grade = qobject_cast<EventGradeWidget *>(list.table()->cellWidget(list.rowOfEvent(id), 0));
    QVERIFY(grade);
    QCOMPARE(grade->isMarked(), changedMark >= 1);
}

void tst_LeftEventListWidget::typedPageOutsideTheRangeIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("refused");
    QTest::newRow("page 0") << "0" << 1 << true;
    // 120 alarms make 3 pages, so 4 is the first number above the range and 3 the last one
    // allowed.
    QTest::newRow("above the count") << "4" << 1 << true;
    QTest::newRow("not a number") << "x" << 1 << true;
    QTest::newRow("last page") << "3" << 3 << false;
}

void tst_LeftEventListWidget::typedPageOutsideTheRangeIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(int, page);
    QFETCH(bool, refused);
    store(120, 0, 0);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    pressEnterWith(list, typed);
    QCOMPARE(list.currentPage(), page);
    // Holds in both directions: a refused number has to raise the message, and an accepted one
    // must not.
    QCOMPARE(m_messages.contains(QStringLiteral("Invalid page number!")), refused);
    // A refused number does not stay in the field.
    QCOMPARE(list.findChild<QLineEdit *>()->text(), QString::number(page));
}

void tst_LeftEventListWidget::millionsReadAsWholeNumbers()
{
    // Formatted as a floating point value with the default precision, the total would read 1e+06.
    QCOMPARE(EventListTexts::pageLabel(1, 20000, 1000000), QStringLiteral("page 1 of 20000, total 1000000"));
}

void tst_LeftEventListWidget::futureEndIsKeptAsNow()
{
    store(3, 0, 0);
    LeftEventListWidget list;
    // The alarms lie at 10:00:00, 10:00:01 and 10:00:02. With the clock at 10:00:01 the end of the
    // day is cut back to that second, which itself still counts, so two are found.
    QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-14 10:00:01"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The clock holds now by reference, so moving the variable later moves the list's time too.
    list.setClock([&now] { return now; });
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    QCOMPARE(list.total(), 2LL);
    // First runs the kept search again: later alarms stay outside.
    now = now.addSecs(3600);
    // Takes the first button found in the list, so this depends on First being created before the
    // other buttons.
    list.findChildren<QPushButton *>().first()->click();
    QCOMPARE(list.total(), 2LL);
}

void tst_LeftEventListWidget::starChangesOnlyItsRow()
{
    const QList<int> ids = store(3, 0, 0);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    const QList<int> order = shownIds(list);
    list.onClickedFavorateItem(ids.at(1), true);
    // A favoured alarm belongs ahead of the others, but the row keeps its place until the next
    // search, so that rows do not jump under the operator's pointer.
    QCOMPARE(shownIds(list), order);
    QCOMPARE(list.rowEvent(list.rowOfEvent(ids.at(1)))->favorite, 1);
    QCOMPARE(list.rowEvent(list.rowOfEvent(ids.at(0)))->favorite, 0);
    // Stored: a new search finds it among the favoured.
    list.onClickedSearchLog(c);
    QCOMPARE(shownIds(list).first(), ids.at(1));
}

void tst_LeftEventListWidget::handedOverEventWithOddFlagsIsOwned_data()
{
    // The flags reach beyond 0 and 1 to -1, 2 and 7. None of them may make the list drop or
    // duplicate the alarm, or change the value kept for its row.
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("favorite");
    QTest::newRow("plain") << 0 << 0;
    QTest::newRow("marked 2") << 2 << 0;
    QTest::newRow("favourite -1") << 0 << -1;
    QTest::newRow("favourite 7") << 0 << 7;
}

void tst_LeftEventListWidget::handedOverEventWithOddFlagsIsOwned()
{
    QFETCH(int, marked);
    QFETCH(int, favorite);
    LeftEventListWidget list;
    EventDBInfo e;
    // No alarm with this id is stored; the list has to work from the event it is handed alone.
    e.id = 99;
    e.marked = marked;
    e.favorite = favorite;
    const int row = list.appendHandedOver(e);
    QCOMPARE(row, 0);
    QCOMPARE(list.rowOfEvent(99), 0);
    QCOMPARE(list.rowEvent(0)->favorite, favorite);
    list.resetList();
    QCOMPARE(list.rowOfEvent(99), -1);
}

namespace {

// The alarm handed over: one in no stored count (unmarked, the list
// pinned), the oldest marked one (the last page's), or the newest one the
// counts took (unmarked, stored last, behind the marked pages in a search).
enum Handed { InNoCount, OldestMarked, NewestCounted };

} // namespace

void tst_LeftEventListWidget::handedOverAlarmCountsInTheShownTotal_data()
{
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("handed");
    QTest::addColumn<bool>("searchMode"); // else pinned
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("one marked alarm on the page") << 1 << int(InNoCount) << false
        << QStringLiteral("page 1 of 1, total 1") << QStringLiteral("page 1 of 1, total 2");
    // The 51st row is added to a page that is already full: the total in the label grows, but the
    // page count stays at 1, as it follows the stored counts.
    QTest::newRow("a full page of marked alarms") << 50 << int(InNoCount) << false
        << QStringLiteral("page 1 of 1, total 50") << QStringLiteral("page 1 of 1, total 51");
    // A single handed-over alarm is enough to turn "no records" into a page label.
    QTest::newRow("no marked alarm") << 0 << int(InNoCount) << false
        << QStringLiteral("no records") << QStringLiteral("page 1 of 1, total 1");
    // Already in the stored counts, on a page not shown: counted once.
    QTest::newRow("a marked alarm of page 2") << 60 << int(OldestMarked) << false
        << QStringLiteral("page 1 of 2, total 60") << QStringLiteral("page 1 of 2, total 60");
    // The newest alarm the counts took, behind the marked ones on page 2.
    QTest::newRow("search: the newest alarm counted, of page 2") << 60 << int(NewestCounted) << true
        << QStringLiteral("page 1 of 2, total 61") << QStringLiteral("page 1 of 2, total 61");
}

// An alarm handed over from the event centre is appended to the page; the
// label counts it with the rest, while the pages run over the stored counts.
void tst_LeftEventListWidget::handedOverAlarmCountsInTheShownTotal()
{
    QFETCH(int, marked);
    QFETCH(int, handed);
    QFETCH(bool, searchMode);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The oldest marked alarms are the last page's.
    const QList<int> markedIds = store(marked, 1, 0);
    const QList<int> other = store(1, 0, 0);
    LeftEventListWidget list;
    // Shows the first page again in the mode of the row. It is used once to begin with and once at
    // the end, to prove that handed-over rows do not survive it.
    const auto showAfresh = [&list, searchMode] {
        if (searchMode) {
            SearchEventInfo c = wholeDay();
            list.onClickedSearchLog(c);
        } else {
            list.TopFixedMarkedAlarm();
        }
    };
    showAfresh();
    QCOMPARE(list.pageLabelText(), before);
    // total() and pageCount() describe the stored counts. They are kept here to show that only the
    // label and the table take in the handed-over row.
    const long long total = list.total();
    const int pages = list.pageCount();
    const int shown = list.table()->rowCount();
    EventDBInfo e;
    // Each row of data picks its alarm from the stored ones by id. The first marked id is the
    // oldest and so on the last page; the unmarked one is outside the pinned list but inside a
    // search.
    e.id = handed == OldestMarked ? markedIds.first() : other.first();
    e.alarmLevel = 3;
    // The alarm must not be on the shown page beforehand, or appending it would not show whether
    // it is counted twice.
    QCOMPARE(list.rowOfEvent(e.id), -1);
    list.appendHandedOver(e);
    QCOMPARE(list.table()->rowCount(), shown + 1);
    QCOMPARE(list.pageLabelText(), after);
    QCOMPARE(list.total(), total);
    QCOMPARE(list.pageCount(), pages);
    // Ignored elsewhere, the row leaves the page and the count.
    e.dealResult = 1002;
    list.onSlotEventChanged(e);
    QCOMPARE(list.table()->rowCount(), shown);
    QCOMPARE(list.pageLabelText(), before);
    // A page shown afresh holds no handed-over row any more.
    list.appendHandedOver(e);
    showAfresh();
    QCOMPARE(list.pageLabelText(), before);
}

void tst_LeftEventListWidget::exportAll_data()
{
    QTest::addColumn<bool>("searchMode");
    QTest::addColumn<int>("rows");
    QTest::newRow("pinned: the marked alarms") << false << 3;
    // In a search the 3 marked alarms of device 9 are added to the 4 plain and 2 favoured ones of
    // device 1, which makes 9. The 5 of device 2 stay out.
    QTest::newRow("search: marked, then the matches") << true << 3 + 4 + 2;
}

void tst_LeftEventListWidget::exportAll()
{
    QFETCH(bool, searchMode);
    QFETCH(int, rows);
    store(3, 1, 0, 9); // marked on another device: taken whatever the condition
    store(4, 0, 0, 1);
    store(2, 0, 1, 1);
    store(5, 0, 0, 2); // outside the condition
    LeftEventListWidget list;
    if (searchMode) {
        SearchEventInfo c = wholeDay();
        // Limits the search to device 1, channel 1. Marked alarms are exported in spite of it.
        c.channels << qMakePair(1, 1);
        list.onClickedSearchLog(c);
    } else {
        list.TopFixedMarkedAlarm();
    }
    const QString file = m_dir->filePath(QStringLiteral("all.xlsx"));
    list.exportAll(file);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Succeed to export!")});
    const XlsxSheet sheet = readXlsxSheet(file);
    // One row more than the alarms, for the captions.
    QCOMPARE(sheet.rows.size(), rows + 1);
    QCOMPARE(sheet.rows.first().first(), QStringLiteral("Order"));
    // Newest first, numbered from 1; the numbers are number cells, the rest text.
    QStringList orderCells;
    for (int r = 2; r <= rows + 1; ++r)
        orderCells << QStringLiteral("A%1").arg(r);
    QCOMPARE(sheet.nonTextCells, orderCells);
    // The time has to fall over the whole sheet and not just within a category. The marked alarms
    // were stored first, so they end up in the last rows even in a search, unlike on the pages.
    for (int r = 1; r < sheet.rows.size(); ++r) {
        QCOMPARE(sheet.rows.at(r).at(0), QString::number(r));
        if (r > 1)
            QVERIFY(sheet.rows.at(r).at(1) <= sheet.rows.at(r - 1).at(1));
    }
}

void tst_LeftEventListWidget::exportPageReadsBackAsTheTable()
{
    store(3, 0, 0);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    QString asked;
    // Takes the place of the file dialog and returns a name without a suffix. The sheet is read
    // from page.xlsx below, so the export has to add the suffix itself.
    EventSheetExport::setAskHook([&](QWidget *, const QString &caption, const QString &, const QString &) {
        asked = caption;
        return m_dir->filePath(QStringLiteral("page"));
    });
    list.findChild<QPushButton *>(QString(), Qt::FindChildrenRecursively); // built
    // The button is found by its caption. If the caption changed nothing would be clicked, and the
    // check of asked would fail first.
    for (QPushButton *b : list.findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("Export Page"))
            b->click();
    }
    QCOMPARE(asked, QStringLiteral("Save File"));
    const XlsxSheet sheet = readXlsxSheet(m_dir->filePath(QStringLiteral("page.xlsx")));
    QVERIFY(sheet.readable);
    QCOMPARE(sheet.rows.size(), 4);
    QCOMPARE(sheet.nonTextCells, (QStringList{"A2", "A3", "A4"}));
    // In the table's order: newest first, as Export All writes.
    QVERIFY(sheet.rows.at(1).at(1) > sheet.rows.at(3).at(1));
    // Sheet rows are one ahead of table rows because of the captions. The number is compared with
    // r + 1, since the table keeps it in a widget and not in an item.
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(sheet.rows.at(r + 1).at(0), QString::number(r + 1));
        QCOMPARE(sheet.rows.at(r + 1).at(1), list.table()->item(r, 1)->text());
        QCOMPARE(sheet.rows.at(r + 1).at(5), list.table()->item(r, 5)->text());
    }
    QCOMPARE(sheet.rowHeights.at(1), 16.0);
}

void tst_LeftEventListWidget::exportWritesEveryColumnOfARow_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("levelText");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("opinion");
    const QString longest(511, QLatin1Char('v')); // the opinion's field holds 511 bytes
    // This row and the next lie on the first and the last second of the searched day, so both ends
    // of the range have to be included.
    QTest::newRow("alarm, ignored, first second")
        << 4 << "alarm level" << 1002 << "Ignored" << "2026-12-14 00:00:00" << int(AlarmType::VideoLost) << 1
        << QString();
    QTest::newRow("important, disposed, last second")
        << 3 << "important level" << 1001 << "Disposed" << "2026-12-14 23:59:59" << int(AlarmType::MotionDetect)
        << 16 << longest;
    QTest::newRow("normal, received") << 2 << "normal level" << 100 << "Alarm Receipt" << "2026-12-14 12:00:00"
                                      << int(AlarmType::VideoBlock) << 2 << "checked on site";
    QTest::newRow("notice, not received") << 1 << "notice level" << 0 << "Not Receipt" << "2026-12-14 12:00:01"
                                          << int(AlarmType::DeviceOffline) << 1 << "a";
    // Levels 0 and 5 lie outside 1 to 4 and read as a notice. Results 99 and 1003 lie just beside
    // known ones and read as not received, so neither text may be chosen by a plain comparison
    // with a limit.
    QTest::newRow("level 0 and a result just below receipt")
        << 0 << "notice level" << 99 << "Not Receipt" << "2026-12-14 12:00:02" << int(AlarmType::DiskFull) << 3
        << "x";
    QTest::newRow("level 5 and a result past ignored")
        << 5 << "notice level" << 1003 << "Not Receipt" << "2026-12-14 12:00:03" << int(AlarmType::DiskError) << 4
        << "y";
}

// Each export writes every column of an alarm's row: number, time, type,
// level, source, dispose result and opinion, for every level and result.
void tst_LeftEventListWidget::exportWritesEveryColumnOfARow()
{
    QFETCH(int, level);
    QFETCH(QString, levelText);
    QFETCH(int, result);
    QFETCH(QString, resultText);
    QFETCH(QString, time);
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(QString, opinion);
    const int device = 3;
    EventDBInfo e;
    Utf8Text::copy(e.alarmTime, time);
    e.alarmType = type;
    e.alarmSubType = type;
    e.alarmLevel = level;
    e.dev = device;
    e.chan = channel;
    // The list holds a copy of e, and the new id is written into that copy. It is read back before
    // the update, which would otherwise not find the stored alarm.
    QList<EventDBInfo> added{e};
    SqlEventDatabase *db = SqlEventDatabase::instance();
    QVERIFY(db->addAlarmList(added));
    e = added.first();
    // Result and opinion are stored by an update after the alarm was added, the same two steps
    // store() takes.
    e.dealResult = result;
    Utf8Text::copy(e.dealView, opinion);
    QVERIFY(db->updateAlarm(e, false));

    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    QCOMPARE(list.table()->rowCount(), 1);
    const QStringList expected{QStringLiteral("1"), time, AlarmTypeCatalogue::name(type), levelText,
                               AlarmTypeCatalogue::sourceName(device, channel, type), resultText, opinion};
    const QVector<XlsxSheet> sheets = exportedSheets(list, *m_dir);
    // Two messages, because both ways of exporting are run and each reports its own success.
    QCOMPARE(m_messages, (QStringList{QStringLiteral("Succeed to export!"), QStringLiteral("Succeed to export!")}));
    for (const XlsxSheet &sheet : sheets) {
        QVERIFY(sheet.readable);
        QCOMPARE(sheet.rows.size(), 2);
        QStringList cells = sheet.rows.at(1);
        while (cells.size() < expected.size())
            cells << QString(); // an empty opinion leaves its cell out
        QCOMPARE(cells, expected);
    }
}

void tst_LeftEventListWidget::failedExportIsReported()
{
    store(2, 0, 0);
    LeftEventListWidget list;
    SearchEventInfo c = wholeDay();
    list.onClickedSearchLog(c);
    // The folder does not exist, so the file cannot be created. The operator must get one message,
    // and it must not be the one for success.
    list.exportPage(m_dir->filePath(QStringLiteral("no/such/folder/page.xlsx")));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(QStringLiteral("Export failed")), qPrintable(m_messages.first()));
}

void tst_LeftEventListWidget::captionsFitTheirColumns_data()
{
    QTest::addColumn<int>("width");
    // At a twelfth of the list the narrow columns get about 83 pixels here and about 108 in the
    // wide window.
    QTest::newRow("beside the detail pane") << 1000;
    QTest::newRow("wide window") << 1300;
}

// The narrow columns (a twelfth of the list) still show their whole captions.
void tst_LeftEventListWidget::captionsFitTheirColumns()
{
    QFETCH(int, width);
    LeftEventListWidget list;
    list.resize(width, 500);
    list.show();
    // The columns get their final widths when the list is laid out on showing, so the captions are
    // measured only after that.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QStringList faults = ClippedTexts::clippedSections(list.table()->horizontalHeader());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The window opens on the pinned marked alarms: the count and the pages are
// theirs alone (alarm-output alarms only when asked for by type), the same
// after a search and the window closed and opened again.
void tst_LeftEventListWidget::openingCountsTheMarkedAlarmsOnly()
{
    store(60, 1, 0);
    store(2, 0, 1);
    store(5, 0, 0);
    // The last argument is the type, 5. The alarm is marked, so without its type being left out
    // the pinned total would be 61.
    QCOMPARE(store(1, 1, 0, 1, 0, 5).size(), 1); // an alarm-output alarm
    LeftEventListWidget list;
    // The second round begins after a search and resetList(), so a condition or count left over
    // from the search would show in the pinned numbers.
    for (int opening = 0; opening < 2; ++opening) {
        list.TopFixedMarkedAlarm();
        QCOMPARE(list.total(), 60LL);
        QCOMPARE(list.pageCount(), 2);
        QCOMPARE(list.table()->rowCount(), 50);
        QCOMPARE(list.pageLabelText(), QStringLiteral("page 1 of 2, total 60"));
        SearchEventInfo c = wholeDay();
        list.onClickedSearchLog(c);
        // The search adds the 2 favoured and 5 other alarms to the 60 marked ones. The
        // alarm-output alarm is missing here too, as no type was asked for.
        QCOMPARE(list.total(), 67LL);
        list.resetList();
    }
}

void tst_LeftEventListWidget::selectedRowKeepsItsLevelReadable_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QColor>("ink");
    // The level's own colour where it reads on the selection's green, else
    // the row's white.
    QTest::newRow("alarm, red") << 4 << QColor(Qt::white);
    QTest::newRow("important, orange") << 3 << QColor(Qt::white);
    // By the usual formula for relative luminance, amber on the green #228833 gives about 2.4:1
    // and so keeps its colour, the only one of the four levels that does.
    QTest::newRow("normal, amber") << 2 << QColor(QStringLiteral("#FAAC0C"));
    QTest::newRow("notice, green") << 1 << QColor(Qt::white);
}

// The grade cell's level and number on the green of a selected row: painted
// in the level's colour where that reads at least 2:1 there, else in white.
void tst_LeftEventListWidget::selectedRowKeepsItsLevelReadable()
{
    QFETCH(int, level);
    QFETCH(QColor, ink);
    LeftEventListWidget list;
    list.resize(900, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Four rows are needed: the first two are selected in turn, and the fourth is never selected
    // and lies on the alternate grey.
    for (int id : {1, 2, 3, 4}) {
        EventDBInfo e;
        e.id = id;
        e.alarmLevel = level;
        list.appendHandedOver(e);
    }
    QTableWidget *table = list.table();
    auto *cell = qobject_cast<EventGradeWidget *>(table->cellWidget(0, 0));
    list.selectRow(0);
    // Reads the colours from the cell as painted, so the check covers what the operator sees and
    // not just the colours that were set.
    const GradeTextInk selected = GradeTextInk::of(cell);
    QCOMPARE(QColor(selected.behind).name(), QStringLiteral("#228833"));
    // Allows a small distance from the expected colour instead of asking for an exact match.
    QVERIFY2(DesignedLooks::distance(selected.ink, ink.rgb()) <= 12, qPrintable(QColor(selected.ink).name()));
    const double contrast = RenderedContrast::ratio(selected.ink, selected.behind);
    QVERIFY2(contrast >= 2.0, qPrintable(QString::number(contrast)));
    // Another row chosen: the first shows its level's colour again.
    list.selectRow(1);
    QVERIFY(!cell->isSelected());
    QVERIFY(qobject_cast<EventGradeWidget *>(table->cellWidget(1, 0))->isSelected());
    // The rows not selected, on white and on the alternate grey: the level's
    // plain ink, readable at 2:1 at least.
    const QColor plainInk = EventGradeWidget::lookOf(level).plainInk;
    // The first cell was selected a moment ago and lies on white; the other was never selected.
    // Both have to show the same plain ink, so nothing of the selection may remain.
    for (EventGradeWidget *plainCell : {cell, qobject_cast<EventGradeWidget *>(table->cellWidget(3, 0))}) {
        const GradeTextInk plain = GradeTextInk::of(plainCell);
        QVERIFY2(DesignedLooks::distance(plain.ink, plainInk.rgb()) <= 12, qPrintable(QColor(plain.ink).name()));
        const double plainContrast = RenderedContrast::ratio(plain.ink, plain.behind);
        QVERIFY2(plainContrast >= 2.0, qPrintable(QStringLiteral("%1 on %2: %3")
                                                      .arg(QColor(plain.ink).name(), QColor(plain.behind).name())
                                                      .arg(plainContrast)));
    }
}

// The tests show widgets and send key presses, so main() has to create a QApplication, as this
// macro does when Qt Widgets is in use.
QTEST_MAIN(tst_LeftEventListWidget)
#include "tst_LeftEventListWidget.moc"
