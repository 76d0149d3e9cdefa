// Measures the search history's catch-up after a long hold of the log store:
// another connection holds the store's write lock while the operator makes
// N searches over C channels each (their history rows kept in memory); the
// holder then commits and one more search is made. Reported: the hold's
// searches (each waits only briefly), the next search's own time on the GUI
// thread, and the catch-up that follows on the event loop: its whole time
// and its longest turn, seen as the longest gap between the firings of a
// 1 ms probe timer. The run fails when a row is missing afterwards that was
// not logged as given up.
//
//   bench_search_history [--searches N] [--channels C] [--history H]

#include "PlaybackDBInfo.h"
#include "SqlLogDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <memory>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QString load()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

void report(const QString &what, qint64 us, const QString &extra = QString())
{
    out() << what.leftJustified(44) << QString::number(us / 1000).rightJustified(8) << " ms  " << extra << Qt::endl;
}

// One search's rows: every channel of devices of 16 channels, on a day of its own.
QVector<SearchLogDBInfo> searchRows(int search, int channels)
{
    QVector<SearchLogDBInfo> rows;
    rows.reserve(channels);
    const QDate day = QDate(2026, 1, 1).addDays(search);
    for (int c = 0; c < channels; ++c) {
        SearchLogDBInfo s;
        s.devid = 1 + c / 16;
        s.chanid = 1 + c % 16;
        Utf8Text::copy(s.tmbegin, day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        Utf8Text::copy(s.tmend, day.toString(QStringLiteral("yyyy-MM-dd 23:59:59")));
        s.alarmtype = 0;
        s.dealtype = -1;
        rows << s;
    }
    return rows;
}

// Another connection's write transaction on the store, on a thread of its
// own, held until released.
struct Holder
{
    QSemaphore holding, released;
    std::atomic<bool> began{false};
    std::unique_ptr<QThread> thread;

    explicit Holder(const QString &file)
    {
        thread.reset(QThread::create([this, file] {
            const QString name = QStringLiteral("bench_holder");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                QSqlQuery q(db);
                began = db.open() && q.exec(QStringLiteral("begin immediate"));
                holding.release();
                released.acquire();
                if (began)
                    q.exec(QStringLiteral("commit"));
            }
            QSqlDatabase::removeDatabase(name);
        }));
        thread->start();
        holding.acquire();
    }
    ~Holder()
    {
        released.release();
        thread->wait();
    }
};

// Rows the queue logged as given up ("... N rows, is lost").
qint64 g_lostRows = 0;

void countLost(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    static const QRegularExpression lost(QStringLiteral("(\\d+) rows, is lost"));
    const QRegularExpressionMatch m = lost.match(text);
    if (m.hasMatch())
        g_lostRows += m.captured(1).toLongLong();
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

qint64 storedRows(const QString &file)
{
    const QString name = QStringLiteral("bench_counter");
    qint64 n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("select count(*) from table_searchlog")) && q.next())
            n = q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int searches = 113;
    int channels = 3200;
    int history = 10000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--searches"))
            searches = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--channels"))
            channels = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--history"))
            history = qMax(0, args.at(++i).toInt());
    }
    QTemporaryDir temp;
    if (!temp.isValid() || !QDir::setCurrent(temp.path()))
        return 1;
    qInstallMessageHandler(countLost);
    out() << "search history catch-up: " << searches << " searches of " << channels
          << " channels kept during a hold, " << history << " rows stored before; load " << load() << Qt::endl;

    SqlLogDatabase *store = SqlLogDatabase::instance();
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("db_log.db"));
    int made = 0;
    for (int done = 0; done < history; done += channels) {
        QVector<SearchLogDBInfo> rows = searchRows(-1 - made++, qMin(channels, history - done));
        store->addSearchLogs(rows);
    }
    const qint64 before = storedRows(file);

    QElapsedTimer clock;
    qint64 longestAdd = 0;
    int kept = 0;
    {
        Holder holder(file);
        if (!holder.began) {
            out() << "the holder could not take the store" << Qt::endl;
            return 1;
        }
        clock.start();
        for (int s = 0; s < searches; ++s) {
            QVector<SearchLogDBInfo> rows = searchRows(s, channels);
            QElapsedTimer one;
            one.start();
            store->addSearchLogs(rows);
            longestAdd = std::max(longestAdd, one.nsecsElapsed() / 1000);
        }
        kept = store->searchHistoryQueue().keptRows();
        report(QStringLiteral("searches during the hold, all"), clock.nsecsElapsed() / 1000,
               QStringLiteral("longest %1 ms; %2 rows kept").arg(longestAdd / 1000).arg(kept));
    }

    // The store is free: the next search, then the turns of the event loop.
    clock.restart();
    QVector<SearchLogDBInfo> next = searchRows(searches, channels);
    store->addSearchLogs(next);
    const qint64 nextSearch = clock.nsecsElapsed() / 1000;
    report(QStringLiteral("the next search (GUI thread)"), nextSearch,
           QStringLiteral("%1 rows kept after it").arg(store->searchHistoryQueue().keptRows()));

    qint64 longestGap = 0;
    qint64 lastProbe = clock.nsecsElapsed();
    int turns = 0;
    QVector<qint64> longGaps; // those of 20 ms or more: the queue's turns
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 gap = (now - lastProbe) / 1000;
        longestGap = std::max(longestGap, gap);
        if (gap >= 20000)
            longGaps << gap;
        lastProbe = now;
        ++turns;
        if (store->searchHistoryQueue().keptRows() == 0 || clock.elapsed() > 600000)
            app.quit();
    });
    probe.start();
    app.exec();
    report(QStringLiteral("catch-up on the event loop, all"), clock.nsecsElapsed() / 1000,
           QStringLiteral("longest turn %1 ms; %2 probe turns").arg(longestGap / 1000).arg(turns));
    std::sort(longGaps.begin(), longGaps.end());
    if (!longGaps.isEmpty())
        report(QStringLiteral("catch-up turns of 20 ms or more, median"), longGaps.at(longGaps.size() / 2),
               QStringLiteral("%1 such turns; 90th percentile %2 ms")
                   .arg(longGaps.size())
                   .arg(longGaps.at(longGaps.size() * 9 / 10) / 1000));
    report(QStringLiteral("longest GUI turn from the next search on"), std::max(nextSearch, longestGap));

    SqlLogDatabase::release();
    const qint64 after = storedRows(file);
    // Every search's rows but those given up past the bound on what is kept.
    const qint64 expected = before + qint64(searches + 1) * channels - g_lostRows;
    out() << "rows stored " << after << " of " << expected << " (" << g_lostRows << " given up and logged); load "
          << load() << Qt::endl;
    return after == expected ? 0 : 2;
}
