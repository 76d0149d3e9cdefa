// Measures the event-processing window's lists on large stores: the
// window's opening search (the pinned marked alarms' count and first page),
// cold and warm; the stored-alarm list's search (its three category counts and first page), its
// first, middle and last page, Export All streamed to the exporter program
// (over as many sheets as the rows take) with the peak memory of the client
// and of the exporter; and the system-log list's search (a count and the
// first page) with the client's peak memory during it, and its last page.
//
//   bench_alarm_list [--rows N] [--logs N] [--dir FOLDER]
//
// Without --dir the stores live in a temporary folder removed afterwards.
// Rows are written outside the timed sections; times are in milliseconds.
#include "EventDBInfo.h"
#include "LeftEventListWidget.h"
#include "LeftLogListWidget.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <quazip.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

void report(const QString &what, qint64 ms, const QString &extra = QString())
{
    out() << what.leftJustified(44) << QString::number(ms).rightJustified(8) << " ms  " << extra << Qt::endl;
}

long peakKb(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_maxrss;
}

// The process's peak resident memory since the last reset (VmHWM), in kB.
long residentPeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Starts the peak over at the memory resident now.
void resetResidentPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The store's share of the opening search: the marked alarms' count and
// first page as the list asks for them, in milliseconds.
QPair<double, double> storeOpening()
{
    QElapsedTimer t;
    t.start();
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo marked = EventDBInfo::flagsOnly(1, -1);
    int count = 0;
    store->getAlarmCount(marked, &count, &marked.maxId);
    const double countMs = msSince(t);
    t.restart();
    EventDBInfo *rows = nullptr;
    int delivered = 0;
    int found = 0;
    store->queryAlarmsByPage(marked, &rows, &delivered, &found, 0, 50);
    store->freeAlarms(rows, delivered);
    return {countMs, msSince(t)};
}

QString range(const QVector<double> &ms)
{
    const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
    return QStringLiteral("%1-%2").arg(*low, 0, 'f', 1).arg(*high, 0, 'f', 1);
}

// The window's opening search (the pinned marked alarms: their count and the
// first page), on a fresh connection as when the window first opens after the
// store was opened, then five times again on the same connection. The list's
// widgets are built once before, so cold and warm differ by the store alone.
void measureOpening()
{
    LeftEventListWidget(nullptr).TopFixedMarkedAlarm();
    SqlEventDatabase::release();
    LeftEventListWidget list;
    QElapsedTimer t;
    t.start();
    list.TopFixedMarkedAlarm();
    const double cold = msSince(t);
    QVector<double> warm;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        list.TopFixedMarkedAlarm();
        warm << msSince(t);
    }
    out() << QStringLiteral("opening search: count and page 1").leftJustified(44)
          << QString::number(cold, 'f', 1).rightJustified(8) << " ms  cold (store just opened); warm " << range(warm)
          << " ms; total " << list.total() << ", " << list.table()->rowCount() << " rows shown" << Qt::endl;
    SqlEventDatabase::release();
    const QPair<double, double> coldStore = storeOpening();
    QVector<double> warmCount;
    QVector<double> warmPage;
    for (int i = 0; i < 5; ++i) {
        const QPair<double, double> ms = storeOpening();
        warmCount << ms.first;
        warmPage << ms.second;
    }
    out() << "  the store's share: count " << QString::number(coldStore.first, 'f', 1) << " ms cold, "
          << range(warmCount) << " ms warm; page 1 " << QString::number(coldStore.second, 'f', 1) << " ms cold, "
          << range(warmPage) << " ms warm" << Qt::endl;
}

QString argValue(const QStringList &args, const QString &name, const QString &fallback)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

// The sheets of a written workbook, read from its zip directory only.
int sheetsIn(const QString &workbook)
{
    QuaZip zip(workbook);
    if (!zip.open(QuaZip::mdUnzip))
        return 0;
    static const QRegularExpression sheet(QStringLiteral("^xl/worksheets/sheet[0-9]+\\.xml$"));
    return zip.getFileNameList().filter(sheet).size();
}

// One in a hundred alarms marked, one in a hundred favoured, the rest plain;
// written straight through the store's connection in one transaction. The
// newest is dated at the start of 2026, in the past, since the window's
// search ends now: the search counts every row stored.
void fillAlarms(int rows)
{
    SqlEventDatabase::instance();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_event"));
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, "
                             "dealstate, dealresult, dealview, favorate, marked) values (?,?,?,?,?,?,0,?,?,?,?)"));
    const QDateTime base = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(-20 * qint64(rows));
    for (int i = 0; i < rows; ++i) {
        q.addBindValue(base.addSecs(i * 20).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        q.addBindValue(1);
        q.addBindValue(1);
        q.addBindValue(1 + i % 4);
        q.addBindValue(1 + i % 200);
        q.addBindValue(i % 16);
        q.addBindValue(i % 7 == 0 ? 1001 : 0);
        q.addBindValue(i % 7 == 0 ? QStringLiteral("checked on site") : QString());
        q.addBindValue(i % 100 == 1 ? 1 : 0);
        q.addBindValue(i % 100 == 0 ? 1 : 0);
        q.exec();
    }
    db.commit();
}

void fillLogs(int rows)
{
    SqlLogDatabase::instance();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_logs"));
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into table_log (devid, chanid, type, alarmtime, user, log, favorite) "
                             "values (0, 0, ?, ?, 'admin', ?, 0)"));
    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < rows; ++i) {
        q.addBindValue(1001 + i % 6);
        q.addBindValue(base.addSecs(i * 20).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        q.addBindValue(QStringLiteral("operation %1 by the operator").arg(i));
        q.exec();
    }
    db.commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = argValue(args, QStringLiteral("--rows"), QStringLiteral("1000000")).toInt();
    const int logs = argValue(args, QStringLiteral("--logs"), QStringLiteral("1000000")).toInt();
    std::unique_ptr<QTemporaryDir> temp;
    QString dir = argValue(args, QStringLiteral("--dir"), QString());
    if (dir.isEmpty()) {
        temp.reset(new QTemporaryDir);
        dir = temp->path();
    }
    QDir::setCurrent(dir);
    ZMessageBox::setAnswerHook([](const QString &text, int, const QString &, int) {
        out() << "  (" << text << ")" << Qt::endl;
        return int(ZMessageBox::Ok);
    });

    QElapsedTimer t;
    t.start();
    fillAlarms(rows);
    report(QStringLiteral("writing %1 alarms (not part of the list)").arg(rows), t.elapsed());
    measureOpening();

    LeftEventListWidget list;
    SearchEventInfo all;
    all.tmbegin = QStringLiteral("2000-01-01 00:00:00");
    all.tmend = QStringLiteral("2099-12-31 23:59:59");
    all.dealtype = -1;
    t.restart();
    list.onClickedSearchLog(all);
    report(QStringLiteral("search: three counts and page 1"), t.elapsed(),
           QStringLiteral("total %1, %2 pages").arg(list.total()).arg(list.pageCount()));
    t.restart();
    list.TopFixedMarkedAlarm();
    report(QStringLiteral("pinned marked alarms, page 1"), t.elapsed(), QStringLiteral("total %1").arg(list.total()));
    list.onClickedSearchLog(all);
    for (int page : {1, list.pageCount() / 2, list.pageCount()}) {
        t.restart();
        list.showPage(page);
        report(QStringLiteral("page %1").arg(page), t.elapsed());
    }
    const long clientBefore = peakKb(RUSAGE_SELF);
    const QString workbook = dir + QStringLiteral("/all.xlsx");
    t.restart();
    list.exportAll(workbook);
    report(QStringLiteral("Export All, search mode"), t.elapsed(),
           QStringLiteral("%1 of %2 rows stored, %3 sheets, %4 MB; client peak %5 MB (before %6 MB), exporter peak %7 MB")
               .arg(list.total())
               .arg(rows)
               .arg(sheetsIn(workbook))
               .arg(QFileInfo(workbook).size() / (1024 * 1024))
               .arg(peakKb(RUSAGE_SELF) / 1024)
               .arg(clientBefore / 1024)
               .arg(peakKb(RUSAGE_CHILDREN) / 1024));

    t.restart();
    fillLogs(logs);
    report(QStringLiteral("writing %1 log rows (not part of the list)").arg(logs), t.elapsed());
    LeftLogListWidget logList;
    SearchEventInfo logSearch;
    logSearch.searchtype = 1;
    logSearch.tmbegin = all.tmbegin;
    logSearch.tmend = all.tmend;
    resetResidentPeak();
    const long logBefore = residentPeakKb();
    t.restart();
    logList.searchLogs(logSearch);
    report(QStringLiteral("log search: count and page 1"), t.elapsed(),
           QStringLiteral("total %1 of %2 rows stored, client peak %3 MB during it (%4 MB before)")
               .arg(logList.total())
               .arg(logs)
               .arg(residentPeakKb() / 1024)
               .arg(logBefore / 1024));
    t.restart();
    logList.showPage(logList.pageCount());
    report(QStringLiteral("log list, last page"), t.elapsed());
    ZMessageBox::setAnswerHook(nullptr);
    SqlEventDatabase::release();
    SqlLogDatabase::release();
    return 0;
}
