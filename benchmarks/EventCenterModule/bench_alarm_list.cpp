// Measures the event-processing window's lists on large stores: the
// window's opening search (the pinned marked alarms' count and first page),
// cold and warm; the stored-alarm list's search (its three category counts and first page), its
// first, middle and last page, Export All streamed to the exporter program
// (over as many sheets as the rows take) with the peak memory of the client
// and of the exporter; and the system-log list's search (a count and the
// first page) with the client's peak memory during it, and its last page.
//
//   bench_alarm_list [--rows N] [--logs N] [--dir FOLDER] [--list-only] [--window-only]
//
// First the window's own search road is timed: the event-processing window
// shown over a site of 200 devices of 16 channels with a search history of
// 10,000 rows, every channel checked in its device tree, from the click on
// Search (the history rows written, the history list reloaded, the list
// searched) to the list's rows painted; the first search and repeats, each
// checked (the rows shown, the history rows stored and listed). Run it on X
// as the client runs (xvfb-run -a); --window-only stops after it.
//
// Without --dir the stores live in a temporary folder removed afterwards; a
// folder whose alarm store already holds alarms is used as it is (brought up
// to the store's indexes first, timed), so a store of ten million alarms is
// written once. --list-only stops after the stored-alarm list's pages (typed
// far from every page seen also once the search's places were walked in the
// background). Rows
// are written outside the timed sections; times are in milliseconds, each
// with the GUI thread's processor time beside it. The list's counts and the
// rows of every page timed are checked against the rows written: a wrong
// one fails the run.
#include "BenchDeviceSite.h"
#include "CDevManager.h"
#include "DevManagerDirectorySource.h"
#include "DeviceDBInfo.h"
#include "DeviceTree.h"
#include "EventDBInfo.h"
#include "EventDealwithMainWidget.h"
#include "HistoryWidget.h"
#include "LeftEventListWidget.h"
#include "LeftLogListWidget.h"
#include "PlaybackDBInfo.h"
#include "RightEventTypeWidget.h"
#include "SqlDeviceDatabase.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "SqlTransaction.h"
#include "StoreCatalogue.h"
#include "StoreUpgrade.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QPushButton>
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
#include <QtTest>

#include <quazip.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <functional>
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

// The processor time of the calling (GUI) thread, in milliseconds.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The whole process's processor time (every thread), in milliseconds.
double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The ids the list must show for the alarms fillAlarms writes (ids 1 to
// rows, alarm i with id i + 1): marked alarms (i % 100 == 0), then favoured
// (i % 100 == 1), then the others, each newest first; the favoured and the
// others only of the device channels the search takes in (alarm i is device
// 1 + i % 200's, stored channel i % 16: which is told by i % 400), the marked
// ones pinned whatever the channels.
struct ExpectedList
{
    static const int kPeriod = 400;
    long long rows = 0;
    std::vector<bool> taken = std::vector<bool>(kPeriod, true);

    enum Category { Marked, Favoured, Others };
    static Category categoryOf(int i) { return i % 100 == 0 ? Marked : i % 100 == 1 ? Favoured : Others; }
    // The category's alarms of one period, ascending.
    std::vector<int> residues(Category c) const
    {
        std::vector<int> out;
        for (int i = 0; i < kPeriod; ++i) {
            if (categoryOf(i) == c && (c == Marked || taken[std::size_t(i)]))
                out.push_back(i);
        }
        return out;
    }
    long long count(Category c) const
    {
        const std::vector<int> r = residues(c);
        return rows / kPeriod * static_cast<long long>(r.size())
               + std::count_if(r.begin(), r.end(), [this](int i) { return i < rows % kPeriod; });
    }
    long long total() const { return count(Marked) + count(Favoured) + count(Others); }

    int idAt(long long place) const
    {
        for (Category c : {Marked, Favoured, Others}) {
            const long long n = count(c);
            if (place < n) {
                const std::vector<int> r = residues(c);
                const long long ascending = n - 1 - place;
                const long long period = static_cast<long long>(r.size());
                return int(kPeriod * (ascending / period) + r[std::size_t(ascending % period)] + 1);
            }
            place -= n;
        }
        return -1;
    }
};

// Nothing when the list shows page's rows and counts, else what is wrong.
QString checkPage(const LeftEventListWidget &list, const ExpectedList &expected, int page)
{
    if (list.total() != expected.total())
        return QStringLiteral("total %1, %2 expected").arg(list.total()).arg(expected.total());
    if (list.currentPage() != page)
        return QStringLiteral("page %1 shown, %2 expected").arg(list.currentPage()).arg(page);
    const long long first = 50LL * (page - 1);
    const int rows = int(qMin<long long>(50, expected.total() - first));
    if (list.table()->rowCount() != rows)
        return QStringLiteral("%1 rows shown, %2 expected").arg(list.table()->rowCount()).arg(rows);
    for (int r = 0; r < rows; ++r) {
        const EventDBInfo *e = list.rowEvent(r);
        const int id = expected.idAt(first + r);
        if (!e || e->id != id)
            return QStringLiteral("row %1 shows alarm %2, %3 expected").arg(r).arg(e ? e->id : -1).arg(id);
    }
    return QString();
}

// Times one step of the list (clock and GUI thread) and checks the page it
// leaves; false when the page is wrong.
bool timeStep(const QString &what, LeftEventListWidget &list, const ExpectedList &expected,
              const std::function<void()> &step)
{
    QElapsedTimer t;
    const double cpu = threadCpuMs();
    t.start();
    step();
    const double ms = msSince(t);
    const double cpuMs = threadCpuMs() - cpu;
    const QString wrong = expected.rows > 0 ? checkPage(list, expected, list.currentPage()) : QString();
    out() << what.leftJustified(44) << QString::number(ms, 'f', 1).rightJustified(8) << " ms  GUI thread "
          << QString::number(cpuMs, 'f', 1) << " ms; page " << list.currentPage() << " of " << list.pageCount()
          << ", total " << list.total() << "; load " << loadAverage() << Qt::endl;
    if (!wrong.isEmpty())
        out() << "  WRONG: " << wrong << Qt::endl;
    return wrong.isEmpty();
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

// The site of the window's road: devices 1 to 200 of 16 video channels,
// each in a group of its own, as the device store keeps them; written once.
const int kSiteDevices = 200;
const int kSiteChannels = 16;

bool fillSite()
{
    SqlDeviceDatabase *store = SqlDeviceDatabase::instance();
    QMap<int, DeviceDBInfo> stored;
    if (store->queryDevices(stored) && stored.size() == kSiteDevices)
        return true;
    return BenchDeviceSite::fillDevices(store, kSiteDevices, kSiteChannels);
}

// A search history of rows earlier searches left: every channel of the
// site over one day after another, as the window writes them.
bool fillHistory(int rows)
{
    SqlLogDatabase::instance();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_logs"));
    SqlTransaction tx(db);
    if (!tx.isActive())
        return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("delete from table_searchlog")))
        return false;
    q.prepare(QStringLiteral("insert into table_searchlog (devid, chanid, tmbegin, tmend, alarmtype, dealtype, mark) "
                             "values (?, ?, ?, ?, 0, -1, '')"));
    const int site = kSiteDevices * kSiteChannels;
    for (int i = 0; i < rows; ++i) {
        const QDate day = QDate(2025, 1, 1).addDays(i / site);
        q.addBindValue(1 + i % site / kSiteChannels);
        q.addBindValue(1 + i % kSiteChannels);
        q.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
        q.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
        if (!q.exec())
            return false;
    }
    return tx.commit();
}

int storedHistory()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    return q.exec(QStringLiteral("select count(*) from table_searchlog")) && q.next() ? q.value(0).toInt() : -1;
}

// Tells when a widget has painted.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The window's own road with every channel of the site checked: from the
// click on Search to the list's rows painted, clock and GUI thread, with
// the part up to the search handed to the list. False when a run went
// wrong: the list's page, or the history rows stored and listed.
bool measureWindowSearch(const ExpectedList &expected, int historyRows)
{
    const bool siteWritten = fillSite();
    SqlDeviceDatabase::release();
    if (!siteWritten || !fillHistory(historyRows)) {
        out() << "FAILED: the site or the search history could not be written" << Qt::endl;
        return false;
    }
    // The directory read the device store before the site was written.
    CDevManager::instance()->reloadAll();
    DeviceDirectorySource::setInstance(new DevManagerDirectorySource(CDevManager::instance(), nullptr));
    bool right = true;
    {
        EventDealwithMainWidget window;
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            out() << "FAILED: the window was not shown" << Qt::endl;
            return false;
        }
        window.pageShown();
        QCoreApplication::processEvents();
        RightEventTypeWidget *pane = window.conditions();
        for (int dev = 1; dev <= kSiteDevices; ++dev) {
            for (int chan = 1; chan <= kSiteChannels; ++chan)
                pane->deviceTree()->setChannelChecked(dev, chan, 1, true);
        }
        pane->beginEdit()->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)));
        pane->endEdit()->setDateTime(QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
        QCoreApplication::processEvents();
        out() << "the window's road on " << QGuiApplication::platformName() << ", " << kSiteDevices * kSiteChannels
              << " channels checked, a history of " << storedHistory() << " rows" << Qt::endl;

        LeftEventListWidget *list = window.eventList();
        // When the history list had its last entry and when the list had
        // searched (the window takes the condition before this benchmark).
        double historyMs = 0;
        double searchedMs = 0;
        QElapsedTimer clock;
        QObject::connect(pane->historyTree()->model(), &QAbstractItemModel::rowsInserted, &window,
                         [&] { historyMs = msSince(clock); });
        QObject::connect(pane, &RightEventTypeWidget::goSearchLog, &window,
                         [&](SearchEventInfo &) { searchedMs = msSince(clock); });
        const int site = kSiteDevices * kSiteChannels;
        const char *const names[] = {"window: first search, click to rows", "window: search again", "window: search again"};
        for (const char *name : names) {
            PaintWatch watch(list->table()->viewport());
            const double cpu = threadCpuMs();
            clock.start();
            pane->searchButton()->click();
            while (!watch.painted)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double ms = msSince(clock);
            const double cpuMs = threadCpuMs() - cpu;
            QString wrong = expected.rows > 0 ? checkPage(*list, expected, 1) : QString();
            const int stored = storedHistory();
            const int listed = pane->historyTree()->topLevelItemCount();
            if (stored != historyRows + site)
                wrong += QStringLiteral(" %1 history rows stored, %2 expected").arg(stored).arg(historyRows + site);
            if (listed != stored)
                wrong += QStringLiteral(" %1 history entries listed, %2 stored").arg(listed).arg(stored);
            out() << QString::fromLatin1(name).leftJustified(44) << QString::number(ms, 'f', 1).rightJustified(8)
                  << " ms  GUI thread " << QString::number(cpuMs, 'f', 1) << " ms; history listed at "
                  << QString::number(historyMs, 'f', 1) << " ms, list searched at "
                  << QString::number(searchedMs, 'f', 1) << " ms; total " << list->total() << "; load "
                  << loadAverage() << Qt::endl;
            if (!wrong.isEmpty()) {
                out() << "  WRONG:" << (wrong.startsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" "))
                      << wrong << Qt::endl;
                right = false;
            }
        }
    }
    DeviceDirectorySource::setInstance(nullptr);
    return right;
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
    long long stored = 0;
    // Stores written before: brought up to the stores' indexes as the
    // client's start-up does, then used as they are.
    for (const QString &name : StoreCatalogue::files()) {
        if (!QFileInfo::exists(name))
            continue;
        t.restart();
        int steps = 0;
        QString error;
        const StoreUpgrade::Outcome upgrade = StoreUpgrade::run(
            QDir::current().absoluteFilePath(name), [&steps](int, int) { return ++steps > 0; }, &error);
        report(QStringLiteral("upgrading the store %1 found").arg(name), t.elapsed(),
               upgrade == StoreUpgrade::Upgraded ? QStringLiteral("indexes and counts built")
               : upgrade == StoreUpgrade::Current ? QStringLiteral("nothing to build")
                                                 : QStringLiteral("failed: ") + error);
    }
    if (QFileInfo::exists(QStringLiteral("db_alarm.db"))) {
        SqlEventDatabase::instance();
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
        if (q.exec(QStringLiteral("select count(*) from table_alarm")) && q.next())
            stored = q.value(0).toLongLong();
    }
    if (stored > 0) {
        out() << "using the " << stored << " alarms stored in " << dir << Qt::endl;
    } else {
        t.restart();
        fillAlarms(rows);
        stored = rows;
        report(QStringLiteral("writing %1 alarms (not part of the list)").arg(rows), t.elapsed());
    }
    // Checked against the rows written when the store holds just those.
    ExpectedList expected;
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
        if (q.exec(QStringLiteral("select min(id), max(id), count(*) from table_alarm")) && q.next()
            && q.value(0).toLongLong() == 1 && q.value(1).toLongLong() == stored && q.value(2).toLongLong() == stored)
            expected.rows = stored;
        else
            out() << "  (the store holds other rows: pages are timed, not checked)" << Qt::endl;
    }
    measureOpening();
    bool windowRight = measureWindowSearch(expected, 10000);
    if (args.contains(QStringLiteral("--window-only")) || !windowRight) {
        if (!windowRight)
            out() << "FAILED: the window's search went wrong" << Qt::endl;
        SqlEventDatabase::release();
        SqlLogDatabase::release();
        return windowRight ? 0 : 1;
    }

    LeftEventListWidget list;
    SearchEventInfo all;
    all.tmbegin = QStringLiteral("2000-01-01 00:00:00");
    all.tmend = QStringLiteral("2099-12-31 23:59:59");
    all.dealtype = -1;
    out() << "load average before the list: " << loadAverage() << Qt::endl;
    bool right = timeStep(QStringLiteral("search: three counts and page 1"), list, expected,
                          [&] { list.onClickedSearchLog(all); });
    right = timeStep(QStringLiteral("search again (warm)"), list, expected, [&] { list.onClickedSearchLog(all); })
            && right;
    const auto stepsOver = [](int pages) {
        const int farPage = qMin(10000, pages);
        return std::vector<std::pair<const char *, int>>{
            {"Next: page 2", 2},
            {"page 10,000 typed", farPage},
            {"Next after it", farPage + 1},
            {"Last", pages},
            {"Prev from the last", pages - 1},
            {"the middle page typed", pages / 2},
            {"page 10,000 typed again", farPage},
        };
    };
    const int pages = list.pageCount();
    const auto steps = stepsOver(pages);
    for (const auto &step : steps) {
        const int page = qBound(1, step.second, qMax(1, pages));
        right = timeStep(QStringLiteral("%1 (page %2)").arg(QLatin1String(step.first)).arg(page), list, expected,
                         [&] { list.showPage(page); })
                && right;
    }
    {
        QElapsedTimer pinned;
        pinned.start();
        list.TopFixedMarkedAlarm();
        report(QStringLiteral("pinned marked alarms, page 1"), pinned.elapsed(),
               QStringLiteral("total %1").arg(list.total()));
    }
    // Pages typed far from every page seen once the search's places are kept:
    // the search again with its places walked afresh, the wait for the walk
    // (the whole process's processor time beside it, the GUI thread's
    // included), then pages each the first since the search.
    {
        SqlEventDatabase *store = SqlEventDatabase::instance();
        store->keepPlaces({});
        QElapsedTimer walk;
        const double processCpu = processCpuMs();
        walk.start();
        right = timeStep(QStringLiteral("search, its places walked afresh"), list, expected,
                         [&] { list.onClickedSearchLog(all); })
                && right;
        store->placeKeeper().wait();
        out() << QStringLiteral("the search and the walk of its places").leftJustified(44)
              << QString::number(msSince(walk), 'f', 1).rightJustified(8) << " ms  process "
              << QString::number(processCpuMs() - processCpu, 'f', 1) << " ms; "
              << store->placeKeeper().placeCount() << " places; load " << loadAverage() << Qt::endl;
        for (const int page : {pages / 2, pages / 4, pages * 3 / 4, pages / 3 + 7}) {
            const int p = qBound(1, page, qMax(1, pages));
            right = timeStep(QStringLiteral("far page typed, places kept (page %1)").arg(p), list, expected,
                             [&] { list.showPage(p); })
                    && right;
        }
        // What an operator sees who types at once: the walk under way.
        store->keepPlaces({});
        right = timeStep(QStringLiteral("search, its places walked afresh"), list, expected,
                         [&] { list.onClickedSearchLog(all); })
                && right;
        const int p = qBound(1, pages * 2 / 5, qMax(1, pages));
        right = timeStep(QStringLiteral("far page typed at once (page %1)").arg(p), list, expected,
                         [&] { list.showPage(p); })
                && right;
        out() << "  (" << store->placeKeeper().placeCount() << " places kept by then)" << Qt::endl;
    }
    // The client's own road: its search carries the channels checked in the
    // device tree. A search with the devices' channels, then its pages.
    const auto searchChannels = [&](const QString &what, int fromDevice, int toDevice,
                                     const QList<QPair<int, int>> &leftOut, const ExpectedList &shown) {
        SearchEventInfo checked = all;
        for (int dev = fromDevice; dev <= toDevice; ++dev) {
            for (int chan = 1; chan <= 16; ++chan) {
                if (!leftOut.contains(qMakePair(dev, chan)))
                    checked.channels << qMakePair(dev, chan);
            }
        }
        right = timeStep(what + QStringLiteral(": counts and page 1"), list, shown,
                         [&] { list.onClickedSearchLog(checked); })
                && right;
        const int listPages = list.pageCount();
        for (const auto &step : stepsOver(listPages)) {
            const int page = qBound(1, step.second, qMax(1, listPages));
            right = timeStep(QStringLiteral("  %1 (page %2)").arg(QLatin1String(step.first)).arg(page), list, shown,
                             [&] { list.showPage(page); })
                    && right;
        }
    };
    // The whole site's (the store's 200 devices of 16 channels), which every
    // alarm stored matches.
    searchChannels(QStringLiteral("every channel checked"), 1, 200, {}, expected);
    // Every channel but one (device 3's channel 3, whose alarms are all among
    // the others): a list that selects most but not all alarms.
    ExpectedList butOne = expected;
    butOne.taken[2] = false;
    searchChannels(QStringLiteral("every channel but one"), 1, 200, {qMakePair(3, 3)}, butOne);
    // Ten devices of the 200 (160 channels): each channel walked on its own.
    ExpectedList tenDevices = expected;
    for (int i = 0; i < ExpectedList::kPeriod; ++i)
        tenDevices.taken[std::size_t(i)] = i % 200 < 10;
    searchChannels(QStringLiteral("ten devices checked"), 1, 10, {}, tenDevices);
    // Fifty devices (800 channels): one list of values, neither most of the
    // site nor a few channels.
    ExpectedList fiftyDevices = expected;
    for (int i = 0; i < ExpectedList::kPeriod; ++i)
        fiftyDevices.taken[std::size_t(i)] = i % 200 < 50;
    searchChannels(QStringLiteral("fifty devices checked"), 1, 50, {}, fiftyDevices);
    // Half the site: as many alarms left out as taken in.
    ExpectedList halfTheSite = expected;
    for (int i = 0; i < ExpectedList::kPeriod; ++i)
        halfTheSite.taken[std::size_t(i)] = i % 200 < 100;
    searchChannels(QStringLiteral("a hundred devices checked"), 1, 100, {}, halfTheSite);
    if (!right) {
        out() << "FAILED: a page showed the wrong rows" << Qt::endl;
        SqlEventDatabase::release();
        return 1;
    }
    if (args.contains(QStringLiteral("--list-only"))) {
        SqlEventDatabase::release();
        return 0;
    }
    list.onClickedSearchLog(all);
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
