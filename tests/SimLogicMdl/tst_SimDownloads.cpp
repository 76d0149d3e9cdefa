// Recording downloads of the simulated back end on a manual clock: the
// file it writes, the answers and progress, and what tests can make it do.
#include "SimDownloads.h"
#include "SimLocalPlayback.h"
#include "SimManualContext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

SimSiteSpec site()
{
    SimSiteSpec desc;
    SimDeviceSpec d;
    d.key = QStringLiteral("nvr");
    d.ip = QStringLiteral("10.0.0.6");
    d.videoIn = 4;
    desc.devices << d;
    return desc;
}

// Ten o'clock is local time, so the number depends on the machine's time zone; the tests compare
// against this constant and not against a literal.
const qint64 kBegin = QDateTime(QDate(2026, 3, 10), QTime(10, 0)).toSecsSinceEpoch();
const qint64 kEnd = kBegin + 600;

// The channel travels counted from 0, so the default 1 asks for channel 2. In text3 three 32-bit
// numbers fill bytes 0 to 11, then the begin stands at byte 16 and the end at byte 24, each as
// eight raw bytes of epoch seconds.
LogicMessage request(int code, const QString &folder, int channel0 = 1)
{
    LogicMessage m;
    m.code = code;
    m.value2 = channel0;
    qstrncpy(m.text1, "7", sizeof m.text1);
    qstrncpy(m.text2, QFile::encodeName(folder).constData(), sizeof m.text2);
    const qint32 head[3] = {2, 1, 1};
    std::memcpy(m.text3, head, sizeof head);
    std::memcpy(m.text3 + 16, &kBegin, sizeof kBegin);
    std::memcpy(m.text3 + 24, &kEnd, sizeof kEnd);
    return m;
}

QList<int> percents(const QList<LogicMessage> &answers)
{
    QList<int> out;
    for (const LogicMessage &m : answers)
        if (m.code == LogicCode::DownloadProgress)
            out << m.value1;
    return out;
}

} // namespace

// SimDownloads is reached through static calls, so a running download would be visible to the
// following test; init() and cleanup() both shut it down.
class TestSimDownloads : public QObject
{
    Q_OBJECT
    std::unique_ptr<SimManualContext> context;
    std::unique_ptr<QTemporaryDir> dir;

    QString file() const
    {
        return dir->filePath(SimDownloads::fileName("7", 1, kBegin, kEnd));
    }
    QList<LogicMessage> send(int code)
    {
        // No time passes between the request and take(), so the result holds just the immediate
        // answers; progress needs a later advance() of the clock.
        SimDownloads::handle(request(code, dir->path()), *context);
        return context->take();
    }

private slots:
    void init()
    {
        // Runs before the context and the folder are replaced, because a download left running was
        // started on the old ones.
        SimDownloads::shutdown();
        context.reset(new SimManualContext(site()));
        context->site().openSession("7", QStringLiteral("nvr"));
        dir.reset(new QTemporaryDir);
    }
    void cleanup() { SimDownloads::shutdown(); }

    void downloadCompletesIntoAPlayableFile()
    {
        const QList<LogicMessage> started = send(LogicCode::StartDownload);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().code, int(LogicCode::StartDownload));
        QCOMPARE(started.first().value1, 0);
        QCOMPARE(std::memcmp(started.first().text3 + 16, &kBegin, sizeof kBegin), 0);
        QList<int> seen;
        // One step of 10 percent comes each second, so the tenth second brings 100; the two
        // further seconds show that nothing is reported after the end.
        for (int i = 0; i < 12; ++i)
            seen << percents(context->advance(1000));
        QCOMPARE(seen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), SimDownloads::recordingBytes("7", 1, kBegin, kEnd));
        SimLocalPlayback::Recording r;
        QVERIFY(SimLocalPlayback::readRecording(file(), &r));
        QCOMPARE(r.channel, 2);
        QCOMPARE(r.startMs, kBegin * 1000);
        QCOMPARE(r.endMs, kEnd * 1000);
        QCOMPARE(SimDownloads::runningCount(), 0);
    }

    void progressNamesTheFileWithoutItsExtension()
    {
        send(LogicCode::StartDownload);
        const QList<LogicMessage> a = context->advance(1000);
        QCOMPARE(a.size(), 1);
        QCOMPARE(QFile::decodeName(a.first().text2) + QStringLiteral(".dav"), file());
        QCOMPARE(qint64(a.first().value3), kBegin);
        QCOMPARE(qint64(a.first().value4), kEnd);
    }

    void stopClosesTheFileBeforeItAnswers()
    {
        send(LogicCode::StartDownload);
        context->advance(3000);
        // Taken just before the stop and compared ten seconds later: neither the stop itself nor a
        // step still queued on the clock may add bytes to the file.
        const qint64 size = QFileInfo(file()).size();
        const QList<LogicMessage> stopped = send(LogicCode::StopDownload);
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(stopped.first().value1, 0);
        QVERIFY(percents(context->advance(10000)).isEmpty());
        QCOMPARE(QFileInfo(file()).size(), size);
        QCOMPARE(send(LogicCode::StopDownload).first().value1, -1);
    }

    void controls_data()
    {
        QTest::addColumn<int>("startResult");
        QTest::addColumn<int>("stallAt");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("refused") << -1 << -1 << false << false << QList<int>();
        QTest::newRow("stall at 30") << 0 << 30 << false << false << QList<int>{10, 20, 30};
        QTest::newRow("silent") << 0 << -1 << true << false << QList<int>();
        QTest::newRow("device drops") << 0 << -1 << false << true << QList<int>();
    }
    void controls()
    {
        QFETCH(int, startResult);
        QFETCH(int, stallAt);
        QFETCH(bool, silent);
        QFETCH(bool, drop);
        QFETCH(QList<int>, expected);
        SimDownloads::setStartResult(startResult);
        SimDownloads::setStallAt(stallAt);
        SimDownloads::setSilent(silent);
        QCOMPARE(send(LogicCode::StartDownload).first().value1, startResult);
        // The device goes away after the start was accepted and before the first second passes, so
        // not even the 10 percent step is reported.
        if (drop)
            context->site().setReachable(QStringLiteral("nvr"), false);
        QList<int> seen;
        for (int i = 0; i < 15; ++i)
            seen << percents(context->advance(1000));
        QCOMPARE(seen, expected);
        // A stalled download stays open and still counts as running. The refused, silent and
        // dropped ones are gone after 15 seconds, more than the ten a full download takes.
        QCOMPARE(SimDownloads::runningCount(), stallAt >= 0 ? 1 : 0);
    }
};

QTEST_MAIN(TestSimDownloads)
#include "tst_SimDownloads.moc"
