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
#include <QtTest>

namespace {

const QDateTime kFirst(QDate(2025, 2, 1), QTime(9, 0, 0));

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
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_vistor"));
    db.transaction();  // one write to the disk, not one per visit
    for (int i = 1; i <= n; ++i)
        addVisit(store, QStringLiteral("Guest %1").arg(i), kFirst.addSecs(60 * (i - 1)));
    db.commit();
}

VisitLogPages::Filter everything()
{
    VisitLogPages::Filter f;
    f.begin = kFirst.addDays(-1);
    f.end = kFirst.addDays(1);
    return f;
}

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
    void init() { m_fx.reset(new PersonFixture); }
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
    void logPageShowsRows();
    void stopTimeFollowsTheClock();

private:
    std::unique_ptr<PersonFixture> m_fx;
};

void tst_VisitLog::filters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QStringList>("found");

    const QDateTime visit(QDate(2025, 2, 1), QTime(9, 5, 3));
    QTest::newRow("bounds are inclusive") << "" << 1 << visit << visit << QStringList{"Ann Lee"};
    QTest::newRow("minute around it") << "" << 1 << visit.addSecs(-3) << visit.addSecs(56) << QStringList{"Ann Lee"};
    QTest::newRow("whole name") << "Ann Lee" << 1 << visit.addDays(-1) << visit.addDays(1)
                                << QStringList{"Ann Lee"};
    QTest::newRow("first word only finds nothing") << "Ann" << 1 << visit.addDays(-1) << visit.addDays(1)
                                                   << QStringList();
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
    QCOMPARE(pages.totalPages(), found.isEmpty() ? 0 : 1);
    QCOMPARE(pages.currentPage(), 1);
}

void tst_VisitLog::paging_data()
{
    QTest::addColumn<int>("rows");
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
    QTest::newRow("go to 4 refused") << 120 << "24" << 2 << 50 << "Guest 70";
    QTest::newRow("go to 0 refused") << 120 << "0" << 1 << 50 << "Guest 120";
    QTest::newRow("exactly one page") << 50 << "nl" << 1 << 50 << "Guest 50";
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
    QCOMPARE(names(pages).value(0), top);
}

void tst_VisitLog::exportCells()
{
    addVisit(m_fx->store, QStringLiteral("=HYPERLINK(\"x\")"), kFirst, 3);
    VisitLogPages pages;
    VisitLogPages::Filter f = everything();
    f.passReason = 3;
    QCOMPARE(pages.search(*m_fx->store, f), 1);
    // Every cell is text; a name that looks like a formula stays a name.
    QCOMPARE(pages.exportAll().value(0), (QStringList{"1", "=HYPERLINK(\"x\")", "OutsideVistor",
                                                      "2025-02-01 09:00:00", ""}));
    QCOMPARE(VisitLogPages::tableReason(3), QStringLiteral("OutsideVisitor"));
    QCOMPARE(VisitLogPages::exportReason(4), QStringLiteral("RejectPass"));
    QCOMPARE(VisitLogPages::tableReason(7), QString());
    QCOMPARE(VisitLogPages::exportReason(7), QStringLiteral("Unknown"));
}

void tst_VisitLog::pageExport_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("answer");   // of the save dialog
    QTest::addColumn<QString>("program");  // the exporter; empty: the client's own
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("message");
    QTest::newRow("page 2") << false << "visits" << "" << 50 << "Guest 21" << "Succeed to export!";
    QTest::newRow("all") << true << "visits.xlsx" << "" << 121 << "=1+2" << "Succeed to export!";
    QTest::newRow("exporter fails") << true << "visits" << "/bin/false" << 0 << ""
                                    << "Could not write the workbook %1: The exporter stopped.";
    QTest::newRow("cancelled") << true << "" << "" << 0 << "" << "";
}

void tst_VisitLog::pageExport()
{
    QFETCH(bool, all);
    QFETCH(QString, answer);
    QFETCH(QString, program);
    QFETCH(int, rows);
    QFETCH(QString, lastName);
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
    QCOMPARE(m_fx->messages, message.isEmpty() ? QStringList() : QStringList{message.arg(file)});
    QCOMPARE(QFile::exists(file), rows > 0);
    if (!rows)
        return;
    const XlsxSheet sheet = readXlsxSheet(file);
    QVERIFY(sheet.readable);
    // The order is a number; every other cell, the names included, is text.
    QStringList orderCells;
    for (int r = 1; r <= rows; ++r)
        orderCells << QStringLiteral("A%1").arg(r);
    QCOMPARE(sheet.nonTextCells, orderCells);
    QVERIFY(!sheet.hasFormula);
    QCOMPARE(sheet.rows.size(), rows);  // no heading row
    QCOMPARE(sheet.rows.first().value(0), QStringLiteral("1"));
    QCOMPARE(sheet.rows.last().value(0), QString::number(rows));
    QCOMPARE(sheet.rows.last().value(1), lastName);
    QCOMPARE(sheet.rows.last().value(2), QStringLiteral("AutoRecog"));
}

void tst_VisitLog::logPageShowsRows()
{
    addVisits(m_fx->store, 120);
    addVisit(m_fx->store, QStringLiteral("Outside"), kFirst, 3);
    VisitorLogingQueryWidget log(nullptr, m_fx->store);
    QCOMPARE(log.typeBox()->count(), 4);  // no "all"
    log.startEdit()->setDateTime(kFirst.addDays(-1));
    log.stopEdit()->setDateTime(kFirst.addDays(1));
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.table()->rowCount(), 50);
    QCOMPARE(log.totalLabel()->text(), QStringLiteral("3"));
    QCOMPARE(log.table()->item(0, 1)->text(), QStringLiteral("Guest 120"));
    log.onclickedLastPage();
    QCOMPARE(log.table()->rowCount(), 20);
    QCOMPARE(log.table()->item(19, 0)->text(), QStringLiteral("20"));
    QCOMPARE(log.pageEdit()->text(), QStringLiteral("3"));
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
    QVERIFY(log.stopEdit()->dateTime().secsTo(QDateTime::currentDateTime()) < 5);
    QCOMPARE(log.startEdit()->dateTime(), start);
}

// Visits stored after the page was built are found by a later search, up to
// the moment of that search; a stop time the operator picked stays until the
// page is brought to the front again.
void tst_VisitLog::stopTimeFollowsTheClock()
{
    QDateTime now = kFirst;
    VisitorLogingQueryWidget log(nullptr, m_fx->store);
    log.setClock([&now] { return now; });
    log.resetStopTime();
    log.startEdit()->setDateTime(kFirst.addDays(-1));
    QVERIFY(log.stopFollowsClock());
    addVisit(m_fx->store, QStringLiteral("Later"), kFirst.addSecs(600));
    addVisit(m_fx->store, QStringLiteral("Future"), kFirst.addSecs(1800));
    now = kFirst.addSecs(1200);
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.stopEdit()->dateTime(), now);
    QCOMPARE(log.table()->rowCount(), 1);
    QCOMPARE(log.table()->item(0, 1)->text(), QStringLiteral("Later"));

    // The operator's stop time holds, however late the search.
    log.stopEdit()->setDateTime(kFirst.addSecs(300));
    QVERIFY(!log.stopFollowsClock());
    now = kFirst.addSecs(3600);
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.stopEdit()->dateTime(), kFirst.addSecs(300));
    QCOMPARE(log.table()->rowCount(), 0);

    log.resetStopTime();
    log.onclickedSearchLoginInfo();
    QCOMPARE(log.table()->rowCount(), 2);
}

QTEST_MAIN(tst_VisitLog)
#include "tst_VisitLog.moc"
