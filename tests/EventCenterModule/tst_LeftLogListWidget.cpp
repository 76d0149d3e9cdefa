#include "LeftLogListWidget.h"
#include "EventSheetExport.h"
#include "SqlLogDatabase.h"
#include "SqlTransaction.h"
#include "Utf8Text.h"
#include "ExportedSheets.h"
#include "XlsxReadBack.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// The system-log list over a real log store in a scratch folder: its pages
// are read from the store page by page, and Export All streams every record.
class tst_LeftLogListWidget : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    QStringList m_messages;

    // count entries "entry 0" (oldest) on; three share each second, so pages
    // split records of one second. Every fourth is a download.
    static void store(int count)
    {
        SqlLogDatabase *logs = SqlLogDatabase::instance();
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_logs"));
        SqlTransaction batch(db);
        const QDateTime start(QDate(2026, 12, 14), QTime(8, 0));
        for (int i = 0; i < count; ++i) {
            LogDBInfo log;
            log.type = i % 4 == 0 ? LogTypeDownload : LogTypeLogin;
            Utf8Text::copy(log.alarmtime, start.addSecs(i / 3).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            Utf8Text::copy(log.log, QStringLiteral("entry %1").arg(i));
            QVERIFY(logs->addLog(log));
        }
        QVERIFY(batch.commit());
    }

    static SearchEventInfo wholeDay(int type = 0)
    {
        SearchEventInfo c;
        c.searchtype = 1;
        c.logtype = type;
        c.tmbegin = QStringLiteral("2026-12-14 00:00:00");
        c.tmend = QStringLiteral("2026-12-14 23:59:59");
        return c;
    }

    static QStringList shownEntries(const LeftLogListWidget &list)
    {
        QStringList s;
        for (int r = 0; r < list.table()->rowCount(); ++r)
            s << list.table()->item(r, 3)->text();
        return s;
    }

private slots:
    void init()
    {
        m_oldCwd = QDir::currentPath();
        m_dir.reset(new QTemporaryDir);
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_messages.clear();
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    void cleanup()
    {
        ZMessageBox::setAnswerHook(nullptr);
        EventSheetExport::setSheetRows(0);
        SqlLogDatabase::release();
        QDir::setCurrent(m_oldCwd);
        m_dir.reset();
    }

    void pagesShowTheirRecords_data();
    void pagesShowTheirRecords();
    void longStoredTimesPageAsStored();
    void laterRecordsWaitForTheNextSearch();
    void exportAllGoesOnOverASecondSheet();
    void exportWritesEveryColumnOfARecord_data();
    void exportWritesEveryColumnOfARecord();
};

// Each page visited on the way holds exactly its records, newest first,
// whether it was reached from its neighbour or by a jump from either end.
void tst_LeftLogListWidget::pagesShowTheirRecords_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<int>>("visits");

    QTest::newRow("first") << 0 << QVector<int>{1};
    QTest::newRow("next, page by page to the last") << 0 << QVector<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("back from the last") << 0 << QVector<int>{7, 6, 5};
    QTest::newRow("middle jumps, near either end") << 0 << QVector<int>{1, 3, 5, 2};
    QTest::newRow("last by a jump") << 0 << QVector<int>{1, 7, 1};
    QTest::newRow("one type") << int(LogTypeDownload) << QVector<int>{1, 2, 1};
}

void tst_LeftLogListWidget::pagesShowTheirRecords()
{
    QFETCH(int, type);
    QFETCH(QVector<int>, visits);
    const int stored = 330;
    store(stored);
    QStringList expected; // the search's records, newest first
    for (int i = stored - 1; i >= 0; --i) {
        if (type == 0 || i % 4 == 0)
            expected << QStringLiteral("entry %1").arg(i);
    }
    LeftLogListWidget list;
    list.searchLogs(wholeDay(type));
    QCOMPARE(list.total(), expected.size());
    QCOMPARE(list.pageCount(), (expected.size() + 49) / 50);
    for (int page : visits) {
        list.showPage(page);
        QCOMPARE(list.currentPage(), page);
        QCOMPARE(shownEntries(list), expected.mid((page - 1) * 50, 50));
        QCOMPARE(list.pageLabelText(),
                 QStringLiteral("page %1 of %2, total %3").arg(page).arg(list.pageCount()).arg(expected.size()));
    }
}

// Times stored longer than a record's copy holds (an older or imported log):
// paging to the next and the previous page goes by the stored time, so no
// row is skipped or shown twice; a page whose neighbour's row has gone since
// is still read in full.
void tst_LeftLogListWidget::longStoredTimesPageAsStored()
{
    SqlLogDatabase::instance();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_logs"));
    QVector<QPair<QString, int>> stored; // (time, number), every third time long
    {
        SqlTransaction batch(db);
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("insert into table_log (devid, chanid, type, alarmtime, user, log) "
                                         "values (0, 0, 1001, ?, '', ?)")));
        for (int i = 0; i < 160; ++i) {
            QString time = QStringLiteral("2026-12-14 08:%1:00").arg(i / 40, 2, 10, QLatin1Char('0'));
            if (i % 3 == 0)
                time += QStringLiteral(".%1 +08:00 (imported)").arg(i % 7, 6, 10, QLatin1Char('0'));
            q.addBindValue(time);
            q.addBindValue(QStringLiteral("entry %1").arg(i));
            QVERIFY(q.exec());
            stored.append({time, i});
        }
        QVERIFY(batch.commit());
    }
    std::sort(stored.begin(), stored.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    QStringList expected;
    for (const auto &row : qAsConst(stored))
        expected << QStringLiteral("entry %1").arg(row.second);

    LeftLogListWidget list;
    list.searchLogs(wholeDay());
    QCOMPARE(list.total(), expected.size());
    for (int page : {1, 2, 3, 4, 3, 2, 1}) {
        list.showPage(page);
        QCOMPARE(shownEntries(list), expected.mid((page - 1) * 50, 50));
    }
    // The last row of page 1 is deleted: page 2 is counted from the newest end.
    QSqlQuery gone(db);
    QVERIFY(gone.prepare(QStringLiteral("delete from table_log where log=?")));
    gone.addBindValue(expected.at(49));
    QVERIFY(gone.exec());
    expected.removeAt(49);
    list.showPage(2);
    QCOMPARE(shownEntries(list), expected.mid(50, 50));
}

// A search keeps its records while new ones are logged: its count and pages
// stay as searched until the next search.
void tst_LeftLogListWidget::laterRecordsWaitForTheNextSearch()
{
    store(60);
    LeftLogListWidget list;
    list.searchLogs(wholeDay());
    LogDBInfo later;
    later.type = LogTypeLogin;
    Utf8Text::copy(later.alarmtime, QByteArray("2026-12-14 09:00:00"));
    Utf8Text::copy(later.log, QByteArray("later"));
    QVERIFY(SqlLogDatabase::instance()->addLog(later));
    list.showPage(2);
    list.showPage(1);
    QCOMPARE(list.total(), 60);
    QCOMPARE(shownEntries(list).first(), QStringLiteral("entry 59"));
    list.searchLogs(wholeDay());
    QCOMPARE(list.total(), 61);
    QCOMPARE(shownEntries(list).first(), QStringLiteral("later"));
}

// One record more than a sheet takes below its header: the last one goes on
// a second sheet under the same header, none lost or written twice.
void tst_LeftLogListWidget::exportAllGoesOnOverASecondSheet()
{
    const int perSheet = 59;
    store(perSheet + 1);
    EventSheetExport::setSheetRows(perSheet + 1);
    LeftLogListWidget list;
    list.searchLogs(wholeDay());
    const QString file = m_dir->filePath(QStringLiteral("logs.xlsx"));
    list.exportAll(file);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Succeed to export!")});
    QCOMPARE(xlsxSheetCount(file), 2);
    const XlsxSheet first = readXlsxSheet(file, 1);
    const XlsxSheet second = readXlsxSheet(file, 2);
    QCOMPARE(first.rows.size(), perSheet + 1);
    QCOMPARE(second.rows.size(), 2);
    QCOMPARE(second.rows.first(), first.rows.first());
    QCOMPARE(first.rows.first().first(), QStringLiteral("Order"));
    const QVector<QStringList> rows = first.rows.mid(1) + second.rows.mid(1);
    for (int r = 0; r < rows.size(); ++r) {
        QCOMPARE(rows.at(r).at(0), QString::number(r + 1));
        QCOMPARE(rows.at(r).at(3), QStringLiteral("entry %1").arg(perSheet - r));
    }
}

void tst_LeftLogListWidget::exportWritesEveryColumnOfARecord_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("text");
    const QString longest(511, QLatin1Char('t')); // the log text's field holds 511 bytes
    QTest::newRow("login, first second") << 1001 << "User Login" << "2026-12-14 00:00:00" << "admin" << "in";
    QTest::newRow("logout, last second") << 1002 << "User Logout" << "2026-12-14 23:59:59" << "a" << longest;
    QTest::newRow("shutdown") << 1003 << "Shutdown" << "2026-12-14 12:00:00" << "op" << "off";
    QTest::newRow("download") << 1004 << "Video Download" << "2026-12-14 12:00:01" << "op" << "clip";
    QTest::newRow("PTZ") << 1005 << "PTZ Control" << "2026-12-14 12:00:02" << "op" << "left";
    QTest::newRow("plan") << 1006 << "Plan Config" << "2026-12-14 12:00:03" << QString(31, QLatin1Char('u'))
                          << "plan";
    QTest::newRow("just below the codes") << 1000 << "Unknown" << "2026-12-14 12:00:04" << "op" << "low";
    QTest::newRow("just above the codes") << 1007 << "Unknown" << "2026-12-14 12:00:05" << "op" << "high";
}

// Each export writes every column of a record's row: number, time, type,
// log text and user, for every type code and either side of them.
void tst_LeftLogListWidget::exportWritesEveryColumnOfARecord()
{
    QFETCH(int, type);
    QFETCH(QString, typeText);
    QFETCH(QString, time);
    QFETCH(QString, user);
    QFETCH(QString, text);
    LogDBInfo log;
    log.type = type;
    Utf8Text::copy(log.alarmtime, time);
    Utf8Text::copy(log.user, user);
    Utf8Text::copy(log.log, text);
    QVERIFY(SqlLogDatabase::instance()->addLog(log));
    LeftLogListWidget list;
    list.searchLogs(wholeDay());
    QCOMPARE(list.table()->rowCount(), 1);
    const QStringList expected{QStringLiteral("1"), time, typeText, text, user};
    const QVector<XlsxSheet> sheets = exportedSheets(list, *m_dir);
    QCOMPARE(m_messages, (QStringList{QStringLiteral("Succeed to export!"), QStringLiteral("Succeed to export!")}));
    for (const XlsxSheet &sheet : sheets) {
        QVERIFY(sheet.readable);
        QCOMPARE(sheet.rows.size(), 2);
        QCOMPARE(sheet.rows.at(1), expected);
    }
}

QTEST_MAIN(tst_LeftLogListWidget)
#include "tst_LeftLogListWidget.moc"
