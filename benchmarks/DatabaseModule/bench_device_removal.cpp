// Measures the removal of a device's stored alarms: a store holding N alarms
// of the removed device (each with its media row naming a picture that is no
// longer on disk) beside a tenth as many of other devices. The former removal
// ran two statements and read every media row into memory on the GUI thread
// at once; the removal now takes one batch of alarms a turn of the event
// loop, each with its media rows and files. Reported: the whole time and the
// longest turn the GUI thread spends (a batch), against the former removal's
// single stall on a copy of the same file. With --writer R another thread
// stores R alarms a second of other devices through the event centre's road
// while the removal runs on turns of the event loop, which must still end
// with every row gone, the writer's alarms stored. With --reader MS another
// connection reads the store for MS milliseconds from the removal's start
// (another program's export): the removal's turns must stay short meanwhile
// and the removal end with every row gone once the reader has let go.
//
//   bench_device_removal [--rows N] [--batch B] [--skip-former] [--writer R] [--reader MS]

#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

const int kDevice = 7;

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

void report(const QString &what, qint64 us, const QString &extra = QString())
{
    out() << what.leftJustified(44) << QString::number(us / 1000).rightJustified(8) << " ms  " << extra << Qt::endl;
}

qint64 microseconds(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1000;
}

bool fill(SqlEventDatabase *db, int rows, const QString &pictures)
{
    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const int others = rows / 10;
    for (int done = 0; done < rows + others; done += 5000) {
        QList<EventDBInfo> list;
        for (int i = done; i < qMin(done + 5000, rows + others); ++i) {
            EventDBInfo e;
            Utf8Text::copy(e.alarmTime, base.addSecs(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            e.alarmType = e.alarmSubType = 1 + i % 20;
            e.alarmLevel = 1 + i % 4;
            e.dev = i < rows ? kDevice : 100 + i % 50;
            e.chan = 1 + i % 16;
            Utf8Text::copy(e.picture, QStringLiteral("%1/%2_%3.jpg").arg(pictures).arg(e.dev).arg(i));
            list << e;
        }
        if (!db->addAlarmsWithMedia(list))
            return false;
    }
    return true;
}

// Stores perSecond alarms a second of other devices, a batch every tenth of
// a second, until stopped.
struct Writer
{
    std::atomic<bool> stop{false};
    std::atomic<int> stored{0};
    std::atomic<int> failedBatches{0};
    std::unique_ptr<QThread> thread;

    explicit Writer(int perSecond)
    {
        thread.reset(QThread::create([this, perSecond] {
            const QDateTime base(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC);
            const int perBatch = qMax(1, perSecond / 10);
            QElapsedTimer clock;
            clock.start();
            for (qint64 round = 1; !stop.load(); ++round) {
                QList<EventDBInfo> list;
                for (int i = 0; i < perBatch; ++i) {
                    const int n = stored.load() + i;
                    EventDBInfo e;
                    Utf8Text::copy(e.alarmTime, base.addSecs(n).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                    e.alarmType = e.alarmSubType = 1 + n % 20;
                    e.alarmLevel = 1 + n % 4;
                    e.dev = 200 + n % 50;
                    e.chan = 1 + n % 16;
                    list << e;
                }
                if (SqlEventDatabase::storeAlarmBatch(list))
                    stored += list.size();
                else
                    ++failedBatches;
                const qint64 due = round * 100 - clock.elapsed();
                if (due > 0)
                    QThread::msleep(quint64(due));
            }
        }));
        thread->start();
    }
    ~Writer()
    {
        stop = true;
        thread->wait();
    }
};

// Reads the store on a connection and thread of its own, a statement
// stepped and not finished, for holdMs from its start.
struct Reader
{
    QSemaphore reading;
    std::atomic<bool> held{false};
    std::unique_ptr<QThread> thread;

    explicit Reader(int holdMs)
    {
        const QString file = QDir::current().absoluteFilePath(QStringLiteral("db_alarm.db"));
        thread.reset(QThread::create([this, holdMs, file] {
            const QString name = QStringLiteral("bench_reader");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                if (db.open()) {
                    QSqlQuery q(db);
                    q.setForwardOnly(true);
                    held = q.exec(QStringLiteral("select id from table_alarm")) && q.next();
                    reading.release();
                    QThread::msleep(quint64(holdMs));
                } else {
                    reading.release();
                }
            }
            QSqlDatabase::removeDatabase(name);
        }));
        thread->start();
        reading.acquire();
    }
    ~Reader() { thread->wait(); }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 1000000;
    int batch = DeviceAlarmRemoval::DefaultBatch;
    bool former = true;
    int writerRate = 0;
    int readerMs = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rows") && i + 1 < args.size())
            rows = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--batch") && i + 1 < args.size())
            batch = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--skip-former"))
            former = false;
        else if (args.at(i) == QLatin1String("--writer") && i + 1 < args.size())
            writerRate = qMax(0, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--reader") && i + 1 < args.size())
            readerMs = qMax(0, args.at(++i).toInt());
    }
    QTemporaryDir temp;
    if (!temp.isValid() || !QDir::setCurrent(temp.path()))
        return 1;
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    const QString pictures = QDir(temp.path()).filePath(QStringLiteral("alarmpic"));
    QDir().mkpath(pictures);
    out() << "device removal benchmark: " << rows << " alarms of the device, " << rows / 10
          << " of others; batches of " << batch << Qt::endl;

    SqlEventDatabase *db = SqlEventDatabase::instance();
    db->setMediaFolders({pictures});
    if (!fill(db, rows, pictures)) {
        out() << "filling failed" << Qt::endl;
        return 1;
    }
    const int others = db->countDeviceAlarmRows(100);

    if (former) {
        SqlEventDatabase::release();
        QFile::copy(QStringLiteral("db_alarm.db"), QStringLiteral("former.db"));
        QFile::rename(QStringLiteral("db_alarm.db"), QStringLiteral("batched.db"));
        QFile::rename(QStringLiteral("former.db"), QStringLiteral("db_alarm.db"));
        db = SqlEventDatabase::instance();
        db->setMediaFolders({pictures});
        EventDBInfo filter;
        filter.dev = kDevice;
        filter.chan = -1;
        QElapsedTimer t;
        t.start();
        db->deleteAlarm(filter);
        db->deleteAlarmMedia(filter);
        const qint64 rowsUs = microseconds(t);
        t.restart();
        db->onSlotDelMediaDataThread();
        const qint64 filesUs = microseconds(t);
        report(QStringLiteral("former: rows in one go (one stall)"), rowsUs);
        report(QStringLiteral("former: their files a second later"), filesUs);
        SqlEventDatabase::release();
        QFile::remove(QStringLiteral("db_alarm.db"));
        QFile::rename(QStringLiteral("batched.db"), QStringLiteral("db_alarm.db"));
        db = SqlEventDatabase::instance();
        db->setMediaFolders({pictures});
    }

    db->deviceRemovals().setBatchSize(batch);
    int turns = 0;
    QVector<qint64> batches;
    qint64 longestBatch = 0;
    bool ended = false;
    bool complete = false;
    std::unique_ptr<Writer> writer;
    if (writerRate > 0)
        writer.reset(new Writer(writerRate));
    std::unique_ptr<Reader> reader;
    if (readerMs > 0)
        reader.reset(new Reader(readerMs));
    QElapsedTimer whole;
    whole.start();
    QElapsedTimer t;
    t.start();
    db->removeDeviceAlarms(kDevice, nullptr, [&ended, &complete](bool done) {
        ended = true;
        complete = done;
    });
    const qint64 counting = microseconds(t);
    if (writer || reader) {
        // The program's road: batches on turns of the event loop, with their pauses.
        while (!ended) {
            t.restart();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            batches << microseconds(t);
            longestBatch = qMax(longestBatch, batches.last());
            ++turns;
        }
    }
    while (!ended) {
        t.restart();
        db->deviceRemovals().step();
        batches << microseconds(t);
        longestBatch = qMax(longestBatch, batches.last());
        ++turns;
    }
    report(QStringLiteral("batched: counting the rows"), counting);
    std::sort(batches.begin(), batches.end());
    if (!writer && !reader) {
        report(QStringLiteral("batched: median batch of rows"), batches.at(batches.size() / 2));
        report(QStringLiteral("batched: 99th percentile batch"), batches.at(batches.size() * 99 / 100));
    }
    report(QStringLiteral("batched: longest turn of the event loop"), longestBatch);
    report(QStringLiteral("batched: whole removal"), microseconds(whole), QStringLiteral("%1 turns").arg(turns));
    if (writer) {
        writer->stop = true;
        writer->thread->wait();
        out() << "writer: " << writerRate << " alarms a second asked; " << writer->stored << " stored, "
              << writer->failedBatches << " batches failed" << Qt::endl;
    }
    if (reader) {
        reader->thread->wait();
        out() << "reader: held the store " << readerMs << " ms from the start"
              << (reader->held ? "" : " (NO READ WAS HELD)") << Qt::endl;
    }
    out() << (complete ? "the removal reported its end" : "THE REMOVAL STOPPED BEFORE ITS END") << Qt::endl;
    const bool kept = complete && db->countDeviceAlarmRows(100) == others && db->countDeviceAlarmRows(kDevice) == 0;
    out() << (kept ? "every row of the device went, the others stayed" : "ROWS LEFT OR LOST") << Qt::endl;
    SqlEventDatabase::release();
    return kept ? 0 : 1;
}
