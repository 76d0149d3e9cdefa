// The visit log: search (whole names, inclusive time bounds, a range that
// ends before it starts), fifty rows a page and the page moves, and the
// workbook export of a page or of every row found (file names, texts kept
// as text, a workbook that could not be written).
#include "LocalFileSaver.h"
#include "XlsxReadBack.h"
#include "PersonTestSupport.h"
#include "VisitLogPages.h"
#include "VisitorLogingQueryWidget.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Expected texts in the data tables are worked out from this moment: addVisits() puts Guest n at n
// - 1 minutes after it, so Guest 70 has the time 10:09:00 and Guest 120 has 10:59:00. Moving it
// breaks every time written out below.
const QDateTime kFirst(QDate(2025, 2, 1), QTime(9, 0, 0));

// QVERIFY leaves only this helper when the insert fails. The test is marked as failed, but its
// caller runs on, so further failures may follow from the missing row.
void addVisit(SqlVisitorDatabase *store, const QString &name, const QDateTime &at, int reason = 1)
{
    VisitorDBInfo v;
    v.personId = 1;
    Utf8Text::copy(v.name, sizeof v.name, name);
    v.passReason = reason;
    Utf8Text::copy(v.visitTime, sizeof v.visitTime, SqlVisitorDatabase::visitTimeText(at));
    QVERIFY(store->addVisitor(v));
}

// Visits "Guest 1" (oldest) to "Guest n", one a minute from kFirst on.
void addVisits(SqlVisitorDatabase *store, int n)
{
    // The transaction covers the inserts only as long as the store writes through the connection
    // of this name.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_vistor"));
    db.transaction();  // one write to the disk, not one per visit
    for (int i = 1; i <= n; ++i)
        addVisit(store, QStringLiteral("Guest %1").arg(i), kFirst.addSecs(60 * (i - 1)));
    db.commit();
}

// Spans a day on both sides of kFirst but leaves the name and passReason at the defaults of
// Filter. paging() counts on those defaults to match visits of reason 1; a test that stores
// another reason sets passReason itself.
VisitLogPages::Filter everything()
{
    VisitLogPages::Filter f;
    f.begin = kFirst.addDays(-1);
    f.end = kFirst.addDays(1);
    return f;
}

// Names of the current page only, in page order, so entry 0 is the top row and not the first visit
// stored.
QStringList names(const VisitLogPages &pages)
{
    QStringList out;
    for (const VisitorLogDBInfo *r : pages.pageRows())
        out << QString::fromUtf8(r->name);
    return out;
}

} // namespace

class tst_VisitLog : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and again before each data row. The tests count on a fresh
    // store: visitReadBack() expects its visit to get id 1, and logPageShowsRows() expects its
    // last one to get 121.
    void init() { m_fx.reset(new PersonFixture); }
    // Runs after a failed or early-ended test too. The hook set in pageExport() refers to local
    // variables of that test, so it must be gone before anything else could ask for a file name.
    void cleanup()
    {
        LocalFileSaver::setAskHook(nullptr);
        m_fx.reset();
    }
    void filters_data();
    void filters();
    void paging_data();
    void paging();
    void exportCells();
    void pageExport_data();
    void pageExport();
    void visitReadBack_data();
    void visitReadBack();
    void logPageShowsRows();
    void stopTimeFollowsTheClock();

private:
    // Owns the store that the tests hand to pages and widgets as a plain pointer. Those are locals
    // of the test function, so they are gone before cleanup() deletes the fixture.
    std::unique_ptr<PersonFixture> m_fx;
};

// Each row searches the same two visits stored by filters(): Ann Lee at 09:05:03 with reason 1,
// and Refused one second later with reason 4.
void tst_VisitLog::filters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QStringList>("found");

    const QDateTime visit(QDate(2025, 2, 1), QTime(9, 5, 3));
    // Start and stop are both 09:05:03, the very second of the visit, so an exclusive comparison
    // at either end would lose it.
    QTest::newRow("bounds are inclusive") << "" << 1 << visit << visit << QStringList{"Ann Lee"};
    // From 09:05:00 to 09:05:59. Refused at 09:05:04 lies in this range as well and is kept out by
    // its reason alone.
    QTest::newRow("minute around it") << "" << 1 << visit.addSecs(-3) << visit.addSecs(56) << QStringList{"Ann Lee"};
    QTest::newRow("whole name") << "Ann Lee" << 1 << visit.addDays(-1) << visit.addDays(1)
                                << QStringList{"Ann Lee"};
    QTest::newRow("first word only finds nothing") << "Ann" << 1 << visit.addDays(-1) << visit.addDays(1)
                                                   << QStringList();
    // Start is 09:05:04 and stop is 09:05:02. Ann Lee lies between the two, so a search that
    // swapped the bounds would find her and fail here.
    QTest::newRow("stop before start") << "" << 1 << visit.addSecs(1) << visit.addSecs(-1) << QStringList();
    QTest::newRow("one reason") << "" << 4 << visit.addDays(-1) << visit.addDays(1) << QStringList{"Refused"};
}

void tst_VisitLog::filters()
{
    QFETCH(QString, name);
    QFETCH(int, reason);
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QFETCH(QStringList, found);
    addVisit(m_fx->store, QStringLiteral("Ann Lee"), QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3)));
    addVisit(m_fx->store, QStringLiteral("Refused"), QDateTime(QDate(2025, 2, 1), QTime(9, 5, 4)), 4);
    VisitLogPages pages;
    VisitLogPages::Filter f;
    f.name = name;
    f.passReason = reason;
    f.begin = begin;
    f.end = end;
    QCOMPARE(pages.search(*m_fx->store, f), found.size());
    QCOMPARE(names(pages), found);
    // An empty result has 0 pages, yet the current page is still 1; callers can't assume that the
    // current page is at most the total.
    QCOMPARE(pages.totalPages(), found.isEmpty() ? 0 : 1);
    QCOMPARE(pages.currentPage(), 1);
}

// With 120 visits, newest first, page 1 holds Guest 120 to 71, page 2 holds 70 to 21 and page 3
// holds 20 to 1. The page, shown and top columns follow from that split.
void tst_VisitLog::paging_data()
{
    QTest::addColumn<int>("rows");
    // Each character is one move, so a go-to can name only the pages 0 to 9.
    QTest::addColumn<QString>("moves");  // f first, l last, n next, p previous, a number a go-to
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("top");    // newest first

    QTest::newRow("first page") << 120 << "" << 1 << 50 << "Guest 120";
    QTest::newRow("last page") << 120 << "l" << 3 << 20 << "Guest 20";
    QTest::newRow("next on the last stays") << 120 << "ln" << 3 << 20 << "Guest 20";
    QTest::newRow("previous on the first stays") << 120 << "p" << 1 << 50 << "Guest 120";
    QTest::newRow("next then previous") << 120 << "nnp" << 2 << 50 << "Guest 70";
    QTest::newRow("go to 2") << 120 << "2" << 2 << 50 << "Guest 70";
    // The 2 moves to page 2; the 4 is above the three pages and leaves the position there rather
    // than going to the nearest page.
    QTest::newRow("go to 4 refused") << 120 << "24" << 2 << 50 << "Guest 70";
    QTest::newRow("go to 0 refused") << 120 << "0" << 1 << 50 << "Guest 120";
    QTest::newRow("exactly one page") << 50 << "nl" << 1 << 50 << "Guest 50";
    // Every kind of move is tried without a single page, go to 1 included, and none may change the
    // current page.
    QTest::newRow("nothing found") << 0 << "flnp1" << 1 << 0 << "";
}

void tst_VisitLog::paging()
{
    QFETCH(int, rows);
    QFETCH(QString, moves);
    QFETCH(int, page);
    QFETCH(int, shown);
    QFETCH(QString, top);
    addVisits(m_fx->store, rows);
    VisitLogPages pages;
    QCOMPARE(pages.search(*m_fx->store, everything()), rows);
    // Rounds up in whole numbers: 120 rows give 169 / 50 = 3, 50 rows give 99 / 50 = 1, and 0 rows
    // give 49 / 50 = 0.
    QCOMPARE(pages.totalPages(), (rows + 49) / 50);
    for (QChar m : moves) {
        switch (m.toLatin1()) {
        case 'f': pages.first(); break;
        case 'l': pages.last(); break;
        case 'n': pages.next(); break;
        case 'p': pages.previous(); break;
        default: pages.goTo(m.digitValue()); break;
        }
    }
    QCOMPARE(pages.currentPage(), page);
    QCOMPARE(int(pages.pageRows().size()), shown);
    // value(0) returns an empty string for an empty list, which is what the row without visits
    // expects; at(0) would be out of range there.
    QCOMPARE(names(pages).value(0), top);
}

void tst_VisitLog::exportCells()
{
    addVisit(m_fx->store, QStringLiteral("=HYPERLINK(\"x\")"), kFirst, 3);
    VisitLogPages pages;
    VisitLogPages::Filter f = everything();
    // The visit is stored with reason 3, so the filter has to ask for 3.
    f.passReason = 3;
    QCOMPARE(pages.search(*m_fx->store, f), 1);
    // Every cell is text; a name that looks like a formula stays a name.
    QCOMPARE(pages.exportAll().value(0), (QStringList{"1", "=HYPERLINK(\"x\")", "OutsideVistor",
                                                      "2025-02-01 09:00:00", ""}));
    // The table and the workbook have separate texts for a reason, and they differ for 3 and 4. A
    // number without a reason gives an empty text in the table but Unknown in the workbook.
    QCOMPARE(VisitLogPages::tableReason(3), QStringLiteral("OutsideVisitor"));
    QCOMPARE(VisitLogPages::exportReason(4), QStringLiteral("RejectPass"));
    QCOMPARE(VisitLogPages::tableReason(7), QString());
    QCOMPARE(VisitLogPages::exportReason(7), QStringLiteral("Unknown"));
}

// pageExport() stores 121 visits and moves to page 2 before exporting, so a page export starts at
// Guest 70 and ends at Guest 21.
void tst_VisitLog::pageExport_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("answer");   // of the save dialog
    QTest::addColumn<QString>("program");  // the exporter; empty: the client's own
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstRow");  // every cell of the first and the last worksheet row
    QTest::addColumn<QStringList>("lastRow");
    QTest::addColumn<QString>("message");
    // The answer has no suffix, while the test looks for visits.xlsx. The order column starts
    // again at 1 on this page instead of going on from 51.
    QTest::newRow("page 2") << false << "visits" << "" << 50
                            << QStringList{"1", "Guest 70", "AutoRecog", "2025-02-01 10:09:00", ""}
                            << QStringList{"50", "Guest 21", "AutoRecog", "2025-02-01 09:20:00", ""}
                            << "Succeed to export!";
    // All 121 rows go out although the widget stands on page 2. The last is the visit with the
    // formula-like name, one second after the start of the search.
    QTest::newRow("all") << true << "visits.xlsx" << "" << 121
                         << QStringList{"1", "Guest 120", "AutoRecog", "2025-02-01 10:59:00", ""}
                         << QStringList{"121", "=1+2", "AutoRecog", "2025-01-31 09:00:01", ""}
                         << "Succeed to export!";
    // /bin/false ends at once with a failing exit code, so no workbook may be left behind, and the
    // message names the path in place of %1.
    QTest::newRow("exporter fails") << true << "visits" << "/bin/false" << 0 << QStringList() << QStringList()
                                    << "Could not write the workbook %1: The exporter stopped.";
    // An empty answer means the dialog was closed without a file: no message and no workbook.
    QTest::newRow("cancelled") << true << "" << "" << 0 << QStringList() << QStringList() << "";
}

void tst_VisitLog::pageExport()
{
    QFETCH(bool, all);
    QFETCH(QString, answer);
    QFETCH(QString, program);
    QFETCH(int, rows);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, lastRow);
    QFETCH(QString, message);
    addVisits(m_fx->store, 120);
    addVisit(m_fx->store, QStringLiteral("=1+2"), kFirst.addDays(-1).addSecs(1));  // the oldest
    VisitorLogingQueryWidget log(nullptr, m_fx->store);
    log.setExporterProgram(program);
    log.startEdit()->setDateTime(kFirst.addDays(-1));
    log.stopEdit()->setDateTime(kFirst.addDays(1));
    log.onclickedSearchLoginInfo();
    log.onclickedNextPage();
    QString asked;
    // Takes the place of the save dialog and notes what it was asked. An empty answer is passed on
    // as it is, because joined to the directory it would no longer be empty and so no longer mean
    // a cancel.
    LocalFileSaver::setAskHook([&](QWidget *, const QString &caption, const QString &, const QString &filter) {
        asked = caption + QLatin1Char('|') + filter;
        return answer.isEmpty() ? answer : m_fx->dir.filePath(answer);
    });
    if (all)
        log.onclickedExportAll();
    else
        log.onclickedExportPage();
    QCOMPARE(asked, QStringLiteral("Save File|Save Excel Files (*.xlsx)"));
    const QString file = m_fx->dir.filePath(QStringLiteral("visits.xlsx"));
    // arg() leaves a text without %1 unchanged, so one line serves both the success and the
    // failure message.
    QCOMPARE(m_fx->messages, message.isEmpty() ? QStringList() : QStringList{message.arg(file)});
    QCOMPARE(QFile::exists(file), rows > 0);
    if (!rows)
        return;
    const XlsxSheet sheet = readXlsxSheet(file);
    QVERIFY(sheet.readable);
    // The order is a number; every other cell, the names included, is text.
    QStringList orderCells;
    // Worksheet rows count from 1, and with no heading the first visit is in A1.
    for (int r = 1; r <= rows; ++r)
        orderCells << QStringLiteral("A%1").arg(r);
    QCOMPARE(sheet.nonTextCells, orderCells);
    QVERIFY(!sheet.hasFormula);
    QCOMPARE(sheet.rows.size(), rows);  // no heading row
    // Brings a row to five cells, with value() filling the gaps. A row read back without its empty
    // last cell then still equals the expected one.
    const auto cells = [](const QStringList &row) {
        QStringList five;
        for (int c = 0; c < 5; ++c)
            five << row.value(c);
        return five;
    };
    QCOMPARE(cells(sheet.rows.first()), firstRow);
    QCOMPARE(cells(sheet.rows.last()), lastRow);
}

// Covers the four reasons and the numbers just outside them, 0 and 5, together with names and
// details of set lengths. The fill letters are ASCII, so a character is one byte.
void tst_VisitLog::visitReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("visitReason");
    QTest::addColumn<QString>("readName");    // as the log reads it back
    QTest::addColumn<QString>("tableText");   // the reason as the table shows it
    QTest::addColumn<QString>("exportText");  // and as the workbook gets it
    const QString n31(31, QLatin1Char('n'));
    QTest::newRow("first reason, empty detail") << "Ann" << 1 << "" << "Ann" << "AutoRecog" << "AutoRecog";
    QTest::newRow("operator, name of 31 bytes") << n31 << 2 << "known" << n31 << "ManuRecog" << "ManuRecog";
    // The widest name a visit row holds is read back whole.
    const QString n63(63, QLatin1Char('o'));
    QTest::newRow("outside, name of 63 bytes") << n63 << 3 << "delivery" << n63 << "OutsideVisitor"
                                               << "OutsideVistor";
    QTest::newRow("last reason, detail of 255 bytes") << "Eve" << 4 << QString(255, QLatin1Char('r')) << "Eve"
                                                       << "RejectVisit" << "RejectPass";
    QTest::newRow("no reason assigned") << "Dan" << 0 << "x" << "Dan" << "" << "Unknown";
    QTest::newRow("above the last reason") << "Kim" << 5 << "y" << "Kim" << "" << "Unknown";
}

// A visit row as stored, found by the log, shown and exported: every field
// each step writes is read back.
void tst_VisitLog::visitReadBack()
{
    QFETCH(QString, name);
    QFETCH(int, reason);
    QFETCH(QString, visitReason);
    QFETCH(QString, readName);
    QFETCH(QString, tableText);
    QFETCH(QString, exportText);
    VisitorDBInfo v;
    v.personId = 7;
    Utf8Text::copy(v.name, name);
    v.sex = 1;
    v.type = 3;
    Utf8Text::copy(v.certificate, QStringLiteral("C-7"));
    Utf8Text::copy(v.company, QStringLiteral("Unit"));
    Utf8Text::copy(v.tovistorName, QStringLiteral("Lee"));
    v.passReason = reason;
    Utf8Text::copy(v.visitReason, visitReason);
    Utf8Text::copy(v.visitTime, SqlVisitorDatabase::visitTimeText(kFirst));
    Utf8Text::copy(v.picturePath, QStringLiteral("/facedb/7.jpg"));
    QVERIFY(m_fx->store->addVisitor(v));

    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    // The order of the columns here is the order of the expected list below; change both together.
    QVERIFY(q.exec(QStringLiteral("select id, personId, name, sex, type, certificate, company, tovistorName, "
                                  "passReason, visitReason, visitTime, picturePath from vistorInfoTable")));
    QVERIFY(q.next());
    QStringList stored;
    for (int c = 0; c < 12; ++c)
        stored << q.value(c).toString();
    QCOMPARE(stored, (QStringList{"1", "7", name, "1", "3", "C-7", "Unit", "Lee", QString::number(reason),
                                  visitReason, "2025-02-01 09:00:00", "/facedb/7.jpg"}));
    QVERIFY(!q.next());

    VisitLogPages pages;
    VisitLogPages::Filter f = everything();
    f.passReason = reason;
    // The filter accepts 0 and 5 as well, so visits with such a reason can be found here although
    // the log page can't ask for them.
    QCOMPARE(pages.search(*m_fx->store, f), 1);
    const VisitorLogDBInfo *row = pages.pageRows().at(0);
    QCOMPARE(row->id, 1);
    QCOMPARE(QString::fromUtf8(row->name), readName);
    QCOMPARE(row->passReason, reason);
    QCOMPARE(QString::fromUtf8(row->visitTime), QStringLiteral("2025-02-01 09:00:00"));
    QCOMPARE(QString::fromUtf8(row->visitReason), visitReason);
    // The first cell is the place in the export, not the id; both happen to be 1 here.
    QCOMPARE(pages.exportAll(),
             (QList<QStringList>{{"1", readName, exportText, "2025-02-01 09:00:00", visitReason}}));
    QCOMPARE(pages.exportPage(), pages.exportAll());
    QCOMPARE(VisitLogPages::tableReason(reason), tableText);

    // The log page offers only the four reasons.
    if (reason < 1 || reason > 4)
        return;
    VisitorLogingQueryWidget log(nullptr, m_fx->store);
    log.startEdit()->setDateTime(kFirst.addDays(-1));
    log.stopEdit()->setDateTime(kFirst.addDays(1));
    // The box lists the reasons from 1 on, so the index is one less than the reason.
    log.typeBox()->setCurrentIndex(reason - 1);
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.table()->rowCount(), 1);
    QStringList shown;
    for (int c = 0; c < 5; ++c)
        shown << log.table()->item(0, c)->text();
    QCOMPARE(shown, (QStringList{"1", readName, tableText, "2025-02-01 09:00:00", visitReason}));
    // The first cell shows the order but carries the visit's id as user data. logPageShowsRows()
    // tells them apart, with order 1 and id 121.
    QCOMPARE(log.table()->item(0, 0)->data(Qt::UserRole).toInt(), 1);
}

void tst_VisitLog::logPageShowsRows()
{
    addVisits(m_fx->store, 120);
    addVisit(m_fx->store, QStringLiteral("Outside"), kFirst, 3);
    VisitorLogingQueryWidget log(nullptr, m_fx->store);
    QCOMPARE(log.typeBox()->count(), 4);  // no "all"
    log.startEdit()->setDateTime(kFirst.addDays(-1));
    log.stopEdit()->setDateTime(kFirst.addDays(1));
    // The box still stands on its first entry, reason 1, so Outside isn't found and 120 visits
    // make three pages.
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.table()->rowCount(), 50);
    // The label counts pages, not visits.
    QCOMPARE(log.totalLabel()->text(), QStringLiteral("3"));
    QCOMPARE(log.table()->item(0, 1)->text(), QStringLiteral("Guest 120"));
    log.onclickedLastPage();
    QCOMPARE(log.table()->rowCount(), 20);
    // The order is counted within the page: the last row shows 20, not 120.
    QCOMPARE(log.table()->item(19, 0)->text(), QStringLiteral("20"));
    QCOMPARE(log.pageEdit()->text(), QStringLiteral("3"));
    // Page 9 is above the three pages. The move is refused with a message, and the edit goes back
    // to the page still shown.
    log.pageEdit()->setText(QStringLiteral("9"));
    log.onclickedGotoPage();
    QCOMPARE(m_fx->messages, QStringList{"Invalid page num!"});
    QCOMPARE(log.pageEdit()->text(), QStringLiteral("3"));

    log.typeBox()->setCurrentIndex(2);  // outside visitors
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.table()->rowCount(), 1);
    QCOMPARE(log.table()->item(0, 2)->text(), QStringLiteral("OutsideVisitor"));
    QCOMPARE(log.table()->item(0, 0)->data(Qt::UserRole).toInt(), 121);

    const QDateTime start = log.startEdit()->dateTime();
    log.stopEdit()->setDateTime(kFirst);
    log.resetStopTime();
    // No clock was set, so the widget uses the real time and the test allows a few seconds. The
    // stop time was put on kFirst just before, so a reset that did nothing would fail.
    QVERIFY(log.stopEdit()->dateTime().secsTo(QDateTime::currentDateTime()) < 5);
    QCOMPARE(log.startEdit()->dateTime(), start);
}

// Visits stored after the page was built are found by a later search, up to
// the moment of that search; a stop time the operator picked stays until the
// page is brought to the front again.
void tst_VisitLog::stopTimeFollowsTheClock()
{
    // Declared before the widget, whose clock reads it by reference, so that it outlives the
    // widget.
    QDateTime now = kFirst;
    VisitorLogingQueryWidget log(nullptr, m_fx->store);
    log.setClock([&now] { return now; });
    // The clock is replaced only after the widget was built, so the stop time has to be set again
    // from the new one.
    log.resetStopTime();
    log.startEdit()->setDateTime(kFirst.addDays(-1));
    QVERIFY(log.stopFollowsClock());
    addVisit(m_fx->store, QStringLiteral("Later"), kFirst.addSecs(600));
    addVisit(m_fx->store, QStringLiteral("Future"), kFirst.addSecs(1800));
    // The clock now says 09:20, between Later at 09:10 and Future at 09:30. The search itself has
    // to move the stop time from 09:00 to 09:20 to find just the first.
    now = kFirst.addSecs(1200);
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.stopEdit()->dateTime(), now);
    QCOMPARE(log.table()->rowCount(), 1);
    QCOMPARE(log.table()->item(0, 1)->text(), QStringLiteral("Later"));

    // The operator's stop time holds, however late the search.
    log.stopEdit()->setDateTime(kFirst.addSecs(300));
    // Setting the edit from code counts as the operator's choice too, and ends the following of
    // the clock.
    QVERIFY(!log.stopFollowsClock());
    now = kFirst.addSecs(3600);
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.stopEdit()->dateTime(), kFirst.addSecs(300));
    // With the stop time held at 09:05, both visits are too late, although the clock says 10:00.
    QCOMPARE(log.table()->rowCount(), 0);

    // The reset takes up the clock again, at 10:00, so both visits are in range.
    log.resetStopTime();
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.table()->rowCount(), 2);
}

QTEST_MAIN(tst_VisitLog)
#include "tst_VisitLog.moc"
