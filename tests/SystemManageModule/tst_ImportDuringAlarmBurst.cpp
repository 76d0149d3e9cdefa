// A configuration import that replaces the alarm store while the event
// centre's writer stores a burst of alarms on its thread: the import waits
// for the batch under way, which stays with the file it began in (the old
// store, replaced as a whole), and every alarm not stored by then goes to
// the store in place after the import. None is lost, none is in both. An
// archive's store of an earlier version gets this version's indexes and
// alarm counts before it is put in place.
#include "ArchiveTestSupport.h"
#include "ConfigExport.h"
#include "ConfigImport.h"
#include "ConfigStores.h"
#include "EventBatchQueue.h"
#include "EventBatchWriter.h"
#include "SqlEventDatabase.h"
#include "SqlEventStore.h"
#include "Utf8Text.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <unistd.h>

namespace {

const quint32 kAlarmEvents = 0x40;
const int kBurst = 20000;      // being stored when the import starts
const int kMeanwhile = 5000;   // queued while the import runs

QString timeOf(int n)
{
    return QDateTime(QDate(2026, 3, 1), QTime(0, 0)).addSecs(n).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

EventDBInfo alarmAt(int n, int device)
{
    EventDBInfo e;
    Utf8Text::copy(e.alarmTime, timeOf(n));
    e.alarmType = 1;
    e.alarmSubType = 1;
    e.alarmLevel = 1;
    e.dev = device;
    e.chan = 1;
    Utf8Text::copy(e.picture, QStringLiteral("p%1.jpg").arg(n));
    return e;
}

// The alarm times of a store file, each with its count; "no media" counts
// the alarms without their media row.
QMap<QString, int> alarmsIn(const QString &file, int *withoutMedia)
{
    QMap<QString, int> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("burst_check"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select alarmtime from table_alarm")))
                while (q.next())
                    ++out[q.value(0).toString()];
            if (q.exec(QStringLiteral("select count(*) from table_alarm a where not exists "
                                      "(select 1 from table_alarm_media m where m.alarmid = a.id)"))
                && q.next())
                *withoutMedia = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("burst_check"));
    return out;
}

// The names of the file's tables and indexes; with a statement run first when given.
QStringList namesIn(const QString &file, const QString &first = QString())
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("burst_names"));
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (db.open() && (first.isEmpty() || q.exec(first)) && q.exec(QStringLiteral("select name from sqlite_master")))
            while (q.next())
                out << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("burst_names"));
    return out;
}

QMap<QString, int> timesOf(int from, int to)
{
    QMap<QString, int> out;
    for (int n = from; n < to; ++n)
        out.insert(timeOf(n), 1);
    return out;
}

// Serves the event loop until done, failing after a generous bound instead
// of hanging.
template <class Condition>
bool serveUntil(Condition done)
{
    QDeadlineTimer bound(60000);
    while (!done()) {
        if (bound.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace

class tst_ImportDuringAlarmBurst : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        SqlEventDatabase::threadGate().setOpenHook(nullptr);
        ArchiveTestSupport::releaseStores();
        QDir::setCurrent(QDir::tempPath());
    }

    void everyAlarmLandsInOneStore()
    {
        QTemporaryDir outside;
        QTemporaryDir source(outside.filePath(QStringLiteral("a-XXXXXX")));
        QTemporaryDir site(outside.filePath(QStringLiteral("b-XXXXXX")));
        const QString archive = outside.filePath(QStringLiteral("alarms.cfg"));

        // The archive's store holds three alarms of its own.
        QDir::setCurrent(source.path());
        QVERIFY(ArchiveTestSupport::makeStores(QStringLiteral("pw")));
        QList<EventDBInfo> imported{alarmAt(90000, 900), alarmAt(90001, 900), alarmAt(90002, 900)};
        QVERIFY(SqlEventDatabase::instance()->addAlarmsWithMedia(imported));
        SqlEventDatabase::release();
        // As an earlier version left it: without the channels' index.
        QVERIFY(!namesIn(source.filePath(QStringLiteral("db_alarm.db")), QStringLiteral("drop index idx_alarm_channel_id"))
                     .contains(QStringLiteral("idx_alarm_channel_id")));
        QVERIFY(ConfigExport::run(source.path(), archive, kAlarmEvents, QString()).ok);

        // This installation's store holds two; the file it is in is kept
        // apart (a second name for it) to be read after the import.
        QDir::setCurrent(site.path());
        QVERIFY(ArchiveTestSupport::makeStores(QStringLiteral("pw")));
        QList<EventDBInfo> older{alarmAt(80000, 800), alarmAt(80001, 800)};
        QVERIFY(SqlEventDatabase::instance()->addAlarmsWithMedia(older));
        const QString target = QDir(site.path()).filePath(QStringLiteral("db_alarm.db"));
        const QString oldFile = outside.filePath(QStringLiteral("old-store.db"));
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(oldFile).constData()), 0);
        ConfigImport import(site.path());
        QString error;
        QVERIFY2(import.read(archive, &error), qPrintable(error));

        SqlEventStore store;
        EventBatchQueue queue(store, kBurst + kMeanwhile);
        QList<EventDBInfo> shown;
        EventBatchWriter writer(queue, [&shown](const QList<EventDBInfo> &stored) { shown << stored; });

        // The first batch is being written when the import asks for the store.
        StoreThreadGate &gate = SqlEventDatabase::threadGate();
        std::atomic<bool> first{true};
        QSemaphore writing;
        gate.setOpenHook([&](const QSqlDatabase &) {
            if (!first.exchange(false))
                return;
            writing.release();
            QDeadlineTimer bound(60000);
            while (!gate.isClosing() && !bound.hasExpired())
                QThread::yieldCurrentThread();
        });
        for (int n = 0; n < kBurst; ++n)
            queue.append(alarmAt(n, 100 + n % 7));
        writer.drain();
        QVERIFY(writing.tryAcquire(1, 60000));
        for (int n = kBurst; n < kBurst + kMeanwhile; ++n)
            queue.append(alarmAt(n, 100 + n % 7));

        // Once the old file is out of the way and before the new one is in,
        // the writer asks to store what came meanwhile.
        bool askedInTheGap = false;
        QStringList putInPlace;
        import.setStepHook([&](int) {
            const bool gap = !QFileInfo::exists(target) && QFileInfo::exists(target + QStringLiteral(".import-new"));
            if (!gap || askedInTheGap)
                return true;
            askedInTheGap = true;
            putInPlace = namesIn(target + QStringLiteral(".import-new"));
            serveUntil([&] { return !writer.isDraining(); });
            writer.drain();
            serveUntil([&] { return gate.waitingWork() > 0 || !writer.isDraining(); });
            return true;
        });
        bool replaced = false;
        {
            ConfigStores stores;
            replaced = import.replace(kAlarmEvents, [&stores](int kind) { stores.release(kind); }, &error);
        }
        QVERIFY2(replaced, qPrintable(error));
        QVERIFY(askedInTheGap);
        QVERIFY(putInPlace.contains(QStringLiteral("idx_alarm_channel_id")));
        QVERIFY(putInPlace.contains(QStringLiteral("table_alarm_block")));
        QVERIFY(serveUntil([&] { return !writer.isDraining(); }));
        writer.finish();

        // Every alarm of the burst came back stored, in order, with an id.
        QCOMPARE(shown.size(), kBurst + kMeanwhile);
        for (int n = 0; n < shown.size(); ++n) {
            QCOMPARE(Utf8Text::read(shown[n].alarmTime), timeOf(n));
            QVERIFY(shown[n].id >= 1);
        }
        QCOMPARE(queue.pendingCount(), 0);
        QCOMPARE(queue.droppedCount(), 0);

        // The batch under way stayed with the old store, the rest went to
        // the imported one, beside the archive's own alarms.
        int oldWithoutMedia = -1;
        int newWithoutMedia = -1;
        QMap<QString, int> expectedOld = timesOf(0, kBurst);
        expectedOld.insert(timeOf(80000), 1);
        expectedOld.insert(timeOf(80001), 1);
        QMap<QString, int> expectedNew = timesOf(kBurst, kBurst + kMeanwhile);
        for (int n : {90000, 90001, 90002})
            expectedNew.insert(timeOf(n), 1);
        QCOMPARE(alarmsIn(oldFile, &oldWithoutMedia), expectedOld);
        QCOMPARE(alarmsIn(target, &newWithoutMedia), expectedNew);
        QCOMPARE(oldWithoutMedia, 0);
        QCOMPARE(newWithoutMedia, 0);
    }
};

QTEST_MAIN(tst_ImportDuringAlarmBurst)
#include "tst_ImportDuringAlarmBurst.moc"
