// A device's alarm removal cut short (the client killed between or inside
// its batches, or closed while it ran) goes on at the next start: every
// alarm, media row and picture of the device goes, no media row is left
// without its alarm, the other device's alarms stay whole, and no new
// device is given the removed device's id while any of its alarms is stored.
//
// The removal runs in a child process (this program started again), which
// is killed with SIGKILL where the table says.
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "EventDBInfo.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "SqlDeviceDatabase.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

const char kChildMode[] = "VMS_REMOVAL_CHILD";
// The removed device is the second: with one device left, a fresh
// directory's next id would be the removed one's.
constexpr int kKept = 1;
constexpr int kRemoved = 2;
constexpr int kRemovedAlarms = 240;
constexpr int kKeptAlarms = 30;
// Twelve batches of twenty alarms, each with its media row.
constexpr int kBatch = 20;

QString pictureFolder()
{
    return QDir::current().absoluteFilePath(QStringLiteral("alarmpic"));
}

QString picture(int device, int n)
{
    return pictureFolder() + QStringLiteral("/%1_%2.jpg").arg(device).arg(n);
}

DeviceDBInfo device(int id)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = QStringLiteral("Cam%1").arg(id);
    d.ip = QStringLiteral("10.0.0.%1").arg(id);
    d.port = 37777;
    d.devclass = 1;
    d.videoInNum = 2;
    return d;
}

// The directory and the alarm store as the client opens them, with no back end.
CDevManager *openStores()
{
    CDevManager *directory = CDevManager::instance();
    directory->links().login = nullptr;
    directory->links().relogin = nullptr;
    SqlEventDatabase *alarms = SqlEventDatabase::instance();
    alarms->setMediaFolders({pictureFolder()});
    alarms->deviceRemovals().setBatchSize(kBatch);
    return directory;
}

void closeStores()
{
    SqlEventDatabase::release();
    CDevManager::deleteInstance();
    MessageCenter::deleteInstance();
    GlobalDataCenter::deleteInstance();
}

int scalar(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

int alarmRows(int dev)
{
    return scalar(QStringLiteral("select count(*) from table_alarm where dev=%1").arg(dev));
}

int mediaRows(int dev)
{
    return scalar(QStringLiteral("select count(*) from table_alarm_media where devid=%1").arg(dev));
}

int pictures(int dev)
{
    return QDir(pictureFolder()).entryList({QStringLiteral("%1_*").arg(dev)}, QDir::Files).size();
}

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

[[noreturn]] void waitForTheKill()
{
    for (;;)
        QThread::sleep(1);
}

// The child: deletes the device with its alarms and runs the batches one by
// one, saying each; at the stop it waits for the kill ("kill"), goes on
// without waiting ("run", the kill lands wherever the batches are by then)
// or closes the store as the client's exit does ("exit").
int runChild(const QString &mode, int stop)
{
    CDevManager *directory = openStores();
    directory->deleteDevice(kRemoved, true);
    say("deleted");
    if (stop == 0 && mode == QLatin1String("kill"))
        waitForTheKill();
    DeviceAlarmRemoval &removals = SqlEventDatabase::instance()->deviceRemovals();
    for (int n = 1; removals.step(); ++n) {
        say(QByteArray("batch ").append(QByteArray::number(n)).constData());
        if (n != stop)
            continue;
        if (mode == QLatin1String("kill"))
            waitForTheKill();
        if (mode == QLatin1String("exit")) {
            SqlEventDatabase::release();
            say("closed");
            // The rest of the exit is no part of this; leave as a kill would.
            std::_Exit(0);
        }
    }
    say("done");
    waitForTheKill();
}

} // namespace

class tst_DeviceAlarmRemovalRestart : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    QString m_previousDir;

    // Waits for the child to say line; false when it ended first.
    static bool heard(QProcess &child, QByteArray &said, const QByteArray &line)
    {
        while (!said.contains(line + '\n')) {
            if (child.state() == QProcess::NotRunning && child.bytesAvailable() == 0)
                return false;
            child.waitForReadyRead(1000);
            said += child.readAllStandardOutput();
        }
        return true;
    }

private slots:
    void init()
    {
        m_previousDir = QDir::currentPath();
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        QDir::setCurrent(m_dir->path());
        QVERIFY(QDir().mkpath(pictureFolder()));

        CDevManager *directory = openStores();
        for (int id : {kKept, kRemoved}) {
            DeviceDBInfo d = device(id);
            QVERIFY(directory->addDevice(d, true));
        }
        SqlEventDatabase *alarms = SqlEventDatabase::instance();
        int n = 0;
        for (const auto &stored : {qMakePair(kKept, kKeptAlarms), qMakePair(kRemoved, kRemovedAlarms)}) {
            QList<EventDBInfo> list;
            for (int i = 0; i < stored.second; ++i, ++n) {
                EventDBInfo e;
                Utf8Text::copy(e.alarmTime, QStringLiteral("2026-01-01 00:%1:%2").arg(n / 60, 2, 10, QLatin1Char('0'))
                                                .arg(n % 60, 2, 10, QLatin1Char('0')));
                e.alarmType = e.alarmSubType = 2;
                e.alarmLevel = 1;
                e.dev = stored.first;
                e.chan = 1;
                const QString file = picture(stored.first, i);
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                Utf8Text::copy(e.picture, file);
                list << e;
            }
            QVERIFY(alarms->addAlarmsWithMedia(list));
        }
        closeStores();
    }

    void cleanup()
    {
        closeStores();
        QDir::setCurrent(m_previousDir);
        delete m_dir;
        m_dir = nullptr;
    }

    void removalCutShortEndsAtTheNextStart_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("alarmsLeft");   // -1: wherever the kill landed
        QTest::newRow("killed before the first batch") << "kill" << 0 << kRemovedAlarms;
        QTest::newRow("killed after the first batch") << "kill" << 1 << kRemovedAlarms - kBatch;
        QTest::newRow("killed after seven batches") << "kill" << 7 << kRemovedAlarms - 7 * kBatch;
        QTest::newRow("killed after the last alarm went") << "kill" << 12 << 0;
        QTest::newRow("killed while the batches run") << "run" << 2 << -1;
        QTest::newRow("closed after three batches") << "exit" << 3 << kRemovedAlarms - 3 * kBatch;
    }
    void removalCutShortEndsAtTheNextStart()
    {
        QFETCH(QString, mode);
        QFETCH(int, stop);
        QFETCH(int, alarmsLeft);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildMode), mode + QLatin1Char(' ') + QString::number(stop));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(m_dir->path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        QByteArray said;
        if (mode == QLatin1String("exit")) {
            QVERIFY2(heard(child, said, "closed"), said.constData());
            QVERIFY(child.waitForFinished());
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        } else {
            const QByteArray at = stop == 0 ? QByteArray("deleted") : "batch " + QByteArray::number(stop);
            QVERIFY2(heard(child, said, at), said.constData());
            child.kill();
            QVERIFY(child.waitForFinished());
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        }

        // The next start: the device is gone and its id is kept back while
        // its alarms are stored.
        CDevManager *directory = openStores();
        QVERIFY(!directory->getDevice(kRemoved, nullptr));
        const bool pending = directory->isRemovingAlarms(kRemoved);
        if (alarmsLeft >= 0) {
            QVERIFY(pending);
            QCOMPARE(alarmRows(kRemoved), alarmsLeft);
            QCOMPARE(mediaRows(kRemoved), alarmsLeft);
            QCOMPARE(pictures(kRemoved), alarmsLeft);
        }
        if (pending) {
            QCOMPARE(directory->newDeviceId(), kRemoved + 1);
            DeviceDBInfo same = device(kRemoved);
            QVERIFY(!directory->addDevice(same, true));
        }

        directory->resumeAlarmRemovals();
        while (SqlEventDatabase::instance()->deviceRemovals().step()) {
        }
        QVERIFY(!directory->isRemovingAlarms(kRemoved));
        QVERIFY(SqlDeviceDatabase::instance()->pendingAlarmRemovals().isEmpty());
        QCOMPARE(alarmRows(kRemoved) + mediaRows(kRemoved) + pictures(kRemoved), 0);
        QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm_media where alarmid not in "
                                       "(select id from table_alarm)")),
                 0);
        QCOMPARE(alarmRows(kKept), kKeptAlarms);
        QCOMPARE(mediaRows(kKept), kKeptAlarms);
        QCOMPARE(pictures(kKept), kKeptAlarms);

        // A new device starts with no alarms.
        DeviceDBInfo added = device(directory->newDeviceId());
        QVERIFY(directory->addDevice(added, true));
        QVERIFY(!SqlEventDatabase::instance()->hasDeviceAlarms(added.deviceId));

        // Nothing is taken up again at the start after.
        closeStores();
        directory = openStores();
        QVERIFY(!directory->isRemovingAlarms(kRemoved));
        QVERIFY(directory->getDevice(added.deviceId, nullptr));
    }

    // Alarms kept when their devices went stay theirs: no new device is
    // given those ids while they are stored.
    void keptAlarmsKeepTheirIdsBack()
    {
        CDevManager *directory = openStores();
        directory->deleteDevice(kKept, false);
        directory->deleteDevice(kRemoved, false);
        QCOMPARE(alarmRows(kKept) + alarmRows(kRemoved), kKeptAlarms + kRemovedAlarms);
        MessageCenter *alarms = MessageCenter::instance();
        alarms->setAlarmSource([](QList<DEVICENOTICE *> &) {}, [] { return false; });
        alarms->onSlotDispatchAlarmMessage();
        QVERIFY(!alarms->isDeletingDevice(kKept) && !alarms->isDeletingDevice(kRemoved));
        QCOMPARE(directory->newDeviceId(), 3);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString child = qEnvironmentVariable(kChildMode);
    if (!child.isEmpty())
        return runChild(child.section(QLatin1Char(' '), 0, 0), child.section(QLatin1Char(' '), 1).toInt());
    tst_DeviceAlarmRemovalRestart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DeviceAlarmRemovalRestart.moc"
