// Measures the alarm store on a large file: batched inserts (alarm rows and
// their media rows, as the event centre writes them once a second), the
// count of a filtered search, its first and deepest page, and the export.
//
//   bench_alarm_store [--rows N] [--batch B] [--dir FOLDER]
//
// Without --dir the store lives in a temporary folder that is removed after.

#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

void report(const char *what, qint64 ms, const QString &extra = QString())
{
    out() << QString::fromLatin1(what).leftJustified(34) << QString::number(ms).rightJustified(8) << " ms  " << extra
          << Qt::endl;
}

EventDBInfo makeAlarm(int i, const QDateTime &base)
{
    EventDBInfo e;
    Utf8Text::copy(e.alarmTime, base.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    static const int types[] = {1, 5, 50, 75, 100, 22};
    e.alarmType = types[i % 6];
    e.alarmSubType = e.alarmType == 50 ? 51 : e.alarmType;
    e.alarmLevel = 1 + i % 4;
    e.dev = 1 + i % 200;
    e.chan = 1 + i % 16;
    Utf8Text::copy(e.picture, QStringLiteral("alarmpic/%1.jpg").arg(i));
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 1000000;
    int batch = 1000;
    QString dir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rows"))
            rows = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--batch"))
            batch = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--dir"))
            dir = args.at(++i);
    }
    std::unique_ptr<QTemporaryDir> temp;
    if (dir.isEmpty()) {
        temp.reset(new QTemporaryDir);
        dir = temp->path();
    }
    if (!QDir().mkpath(dir) || !QDir::setCurrent(dir)) {
        out() << "cannot use folder " << dir << Qt::endl;
        return 1;
    }
    qputenv("QT_LOGGING_RULES", "*.debug=false");

    SqlEventDatabase *db = SqlEventDatabase::instance();
    out() << "alarm store benchmark: " << rows << " rows in batches of " << batch << " (" << dir << ")" << Qt::endl;

    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0));
    QElapsedTimer t;
    t.start();
    for (int done = 0; done < rows; done += batch) {
        QList<EventDBInfo> list;
        const int n = qMin(batch, rows - done);
        list.reserve(n);
        for (int i = 0; i < n; ++i)
            list << makeAlarm(done + i, base);
        if (!db->addAlarmList(list) || !db->addAlarmMediaList(list)) {
            out() << "insert failed at row " << done << Qt::endl;
            return 1;
        }
    }
    const qint64 insertMs = t.elapsed();
    report("insert (alarm + media rows)", insertMs,
           QStringLiteral("%1 alarms/s").arg(insertMs > 0 ? qint64(rows) * 1000 / insertMs : rows));

    // The event-processing window's search: one device's level-3 alarms of any handling state.
    EventDBInfo cond;
    cond.dealResult = -1;
    cond.marked = -1;
    cond.favorite = -1;
    cond.alarmLevel = 3;
    const int devs[] = {7};
    const int chans[] = {-1};
    cond.setDeviceList(devs, chans, 1);

    int count = 0;
    int newest = 0;
    t.restart();
    db->getAlarmCount(cond, &count, &newest);
    report("count (device 7, level 3)", t.elapsed(), QStringLiteral("%1 rows, newest id %2").arg(count).arg(newest));

    EventDBInfo all;
    all.dealResult = -1;
    all.marked = -1;
    all.favorite = -1;
    int allCount = 0;
    int allNewest = 0;
    t.restart();
    db->getAlarmCount(all, &allCount, &allNewest);
    report("count (everything but type 5)", t.elapsed(), QStringLiteral("%1 rows").arg(allCount));

    const int pageSize = 50;
    auto page = [&](const EventDBInfo &c, int offset, const char *label) {
        EventDBInfo *list = nullptr;
        int delivered = 0;
        int found = 0;
        QElapsedTimer pt;
        pt.start();
        db->queryAlarmsByPage(c, &list, &delivered, &found, offset, pageSize);
        report(label, pt.elapsed(), QStringLiteral("%1 rows from offset %2").arg(delivered).arg(offset));
        db->freeAlarms(list, delivered);
    };
    cond.maxId = newest;
    page(cond, 0, "first page (device 7, level 3)");
    page(cond, qMax(0, (count - 1) / pageSize * pageSize), "deepest page (device 7, level 3)");
    all.maxId = allNewest;
    page(all, 0, "first page (everything)");
    page(all, qMax(0, (allCount - 1) / pageSize * pageSize), "deepest page (everything)");

    cond.maxId = 0;
    EventDBInfo *exported = nullptr;
    int exportedCount = 0;
    t.restart();
    db->queryAlarms(cond, &exported, &exportedCount);
    report("export (device 7, level 3)", t.elapsed(), QStringLiteral("%1 rows with media paths").arg(exportedCount));
    db->freeAlarms(exported, exportedCount);

    SqlEventDatabase::release();
    out() << "file size: " << QFileInfo(QStringLiteral("db_alarm.db")).size() / (1024 * 1024) << " MiB" << Qt::endl;
    return 0;
}
