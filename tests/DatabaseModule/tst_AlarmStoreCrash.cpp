// The alarm store killed at random points while it writes alarms with their
// media rows: the file stays sound, every alarm the store reported as written
// is there, and none is without its media row.
//
// The test runs itself a second time as the writer ("--flood DIR SEED"),
// which reports each written batch on its standard output until it is killed.
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {

const char kFloodOption[] = "--flood";

// Writes batches of alarms with media until killed; prints "ok FIRST LAST"
// after each batch the store reported as written.
int flood(const QString &dir, quint32 seed)
{
    if (!QDir::setCurrent(dir))
        return 2;
    SqlEventDatabase *db = SqlEventDatabase::instance();
    QRandomGenerator random(seed);
    for (int batch = 0; batch < 100000; ++batch) {
        QList<EventDBInfo> list;
        const int size = 1 + int(random.bounded(40));
        for (int i = 0; i < size; ++i) {
            EventDBInfo e;
            Utf8Text::copy(e.alarmTime, QStringLiteral("2026-01-01 00:%1:%2")
                                            .arg(batch / 60 % 60, 2, 10, QLatin1Char('0'))
                                            .arg(batch % 60, 2, 10, QLatin1Char('0')));
            e.alarmType = 1 + int(random.bounded(30));
            e.alarmSubType = e.alarmType;
            e.alarmLevel = 1 + int(random.bounded(4));
            e.dev = 1 + int(random.bounded(8));
            e.chan = 1 + i;
            Utf8Text::copy(e.picture, QStringLiteral("alarmpic/%1_%2.jpg").arg(batch).arg(i));
            Utf8Text::copy(e.video, QStringLiteral("alarmvideo/%1_%2.dav").arg(batch).arg(i));
            list << e;
        }
        if (!db->addAlarmsWithMedia(list))
            continue;
        std::printf("ok %d %d\n", list.first().id, list.last().id);
        std::fflush(stdout);
    }
    return 0;
}

// Takes the ids of one "ok FIRST LAST" line into written; says whether the
// line was one.
bool takeWritten(const QByteArray &line, QSet<int> &written)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() != 3 || parts.at(0) != "ok")
        return false;
    for (int id = parts.at(1).toInt(); id <= parts.at(2).toInt(); ++id)
        written.insert(id);
    return true;
}

struct StoreState
{
    QString integrity;
    QSet<int> alarms;
    int alarmsWithoutMedia = -1;
};

StoreState inspect(const QString &file)
{
    StoreState s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash_check"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("pragma integrity_check")) && q.next())
                s.integrity = q.value(0).toString();
            if (q.exec(QStringLiteral("select id from table_alarm")))
                while (q.next())
                    s.alarms.insert(q.value(0).toInt());
            if (q.exec(QStringLiteral("select count(*) from table_alarm a where not exists "
                                      "(select 1 from table_alarm_media m where m.alarmid = a.id)"))
                && q.next())
                s.alarmsWithoutMedia = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crash_check"));
    return s;
}

} // namespace

class tst_AlarmStoreCrash : public QObject
{
    Q_OBJECT
private slots:
    void killedWriterLosesNothingWritten();
};

void tst_AlarmStoreCrash::killedWriterLosesNothingWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("db_alarm.db"));
    QRandomGenerator random(20261214);
    QSet<int> written;
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QLatin1String(kFloodOption), dir.path(), QString::number(random.generate())});
        QVERIFY2(writer.waitForStarted(10000), qPrintable(writer.errorString()));
        // Killed after a random number of written batches and a random
        // moment more, wherever the writer then is.
        const int batches = 1 + int(random.bounded(30));
        // One read may bring several lines, or part of one: whole lines are
        // counted, and those past the count wait for the reading after the kill.
        int seen = 0;
        while (seen < batches) {
            if (!writer.canReadLine()
                && (writer.state() != QProcess::Running || !writer.waitForReadyRead(30000)))
                break;
            while (seen < batches && writer.canReadLine()) {
                if (takeWritten(writer.readLine(), written))
                    ++seen;
            }
        }
        QCOMPARE(seen, batches);
        // Anywhere in the batches that follow: a batch takes milliseconds.
        QThread::usleep(random.bounded(50000));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        // What the writer printed before it died was written too.
        while (writer.canReadLine())
            takeWritten(writer.readLine(), written);

        const StoreState s = inspect(file);
        QCOMPARE(s.integrity, QStringLiteral("ok"));
        QCOMPARE(s.alarmsWithoutMedia, 0);
        const QSet<int> lost = written - s.alarms;
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("round %1: %2 written alarms lost").arg(round).arg(lost.size())));
    }
    QVERIFY(!written.isEmpty());
}

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], kFloodOption) == 0) {
        QCoreApplication app(argc, argv);
        return flood(QString::fromLocal8Bit(argv[2]), quint32(QByteArray(argv[3]).toUInt()));
    }
    QCoreApplication app(argc, argv);
    tst_AlarmStoreCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AlarmStoreCrash.moc"
