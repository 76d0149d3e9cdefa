/*
 * Exercises simulated replay and talkback, first by handing requests straight to the two families
 * and finally through the loaded back end. The direct tests build a context on a one-device site,
 * open sessions, pass messages to a family and then advance a manual clock, whose return value is
 * the messages that fell due. Replay and talk state is also read through static functions, so it
 * is not tied to a family object; each test therefore gets a fresh surface handle, and talkback is
 * shut down after it. The back end test gathers its answers through a callback into a shared list.
 */
#include "LogicMdlLibrary.h"
#include "LogicMdlCodes.h"
#include "SimContext.h"
#include "SimManualContext.h"
#include "SimControl.h"
#include "SimReplayFamily.h"
#include "SimSite.h"
#include "SimSiteSpec.h"
#include "SimTalkFamily.h"
#include "SimTestSurface.h"
#include "SimVideoRenderer.h"
#include "VideoSurfaceRegistry.h"

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <cstring>
#include <map>

namespace {

// Guards g_answers, which onAnswer appends to and throughTheBackEnd reads and clears.
QMutex g_mutex;
QList<LogicMessage> g_answers;

// The copy is made before the lock is taken, so the lock is held for the append alone and the list
// never keeps the caller's pointer.
void onAnswer(const LogicMessage *m, int)
{
    LogicMessage copy;
    LogicMessage::copy(copy, *m);
    QMutexLocker lock(&g_mutex);
    g_answers << copy;
}

using ManualContext = SimManualContext;

// Two video inputs make channels 1 and 2 valid and channel 3 a refusal. The 100 ms latency is why
// the tests advance by 100 to collect an answer.
SimSiteSpec site()
{
    SimSiteSpec desc;
    SimDeviceSpec d;
    d.key = QStringLiteral("gate");
    d.name = QStringLiteral("Gate");
    d.ip = QStringLiteral("10.0.0.5");
    d.videoIn = 2;
    d.latencyMs = 100;
    desc.devices << d;
    return desc;
}

// End of the default replay range. Progress is compared with it: one second into a range that
// begins at kEnd - 60 must read kEnd - 59.
const qint64 kEnd = 1800000000;

// Channels are counted from 1 in the arguments and from 0 in the message, so channel 2 travels as
// 1. The default range lasts 60 seconds.
LogicMessage replayRequest(const char *id, int channelFrom1, int handle, qint64 begin = kEnd - 60,
                           qint64 end = kEnd)
{
    LogicMessage m;
    m.code = LogicCode::StartPlayback;
    m.value1 = channelFrom1 - 1;
    m.value3 = handle;
    m.value4 = 1;
    qstrncpy(m.text1, id, sizeof m.text1);
    // text3 carries binary data: three 32-bit numbers in bytes 0 to 11, the begin time at 16 and
    // the end time at 24. memcpy is used since a char array gives no alignment guarantee for
    // 64-bit values.
    const qint32 head[3] = {2, 1, 1};
    std::memcpy(m.text3, head, sizeof head);
    std::memcpy(m.text3 + 16, &begin, sizeof begin);
    std::memcpy(m.text3 + 24, &end, sizeof end);
    return m;
}

LogicMessage simple(int code, const char *id, int channelFrom1, int handle = 0)
{
    LogicMessage m;
    m.code = code;
    // StopPlayback takes the channel in value1, the other codes in value2. For StartTalk value1 is
    // then set to 1, so a talk on channel 2 has 1 in both fields.
    if (code == LogicCode::StopPlayback)
        m.value1 = channelFrom1 - 1;
    else
        m.value2 = channelFrom1 - 1;
    m.value1 = code == LogicCode::StartTalk ? 1 : m.value1;
    m.value3 = handle;
    qstrncpy(m.text1, id, sizeof m.text1);
    return m;
}

} // namespace

class TestSimReplayTalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<SimTestSurface> surface;
    int handle = 0;

private slots:
    void init()
    {
        surface.reset(new SimTestSurface);
        handle = surface->handle;
    }
    void cleanup()
    {
        // A talk left running by one test would make the next test's StartTalk a refused second
        // one.
        SimTalkFamily::shutdown();
        surface.reset();
    }

    void replayReportsTimesThenEnds()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("gate"));
        SimReplayFamily family;
        family.handle(replayRequest("7", 2, handle), 0, ctx);
        // Exactly the device latency: the start is answered, but no second of replay has passed,
        // so there is no progress message yet.
        QList<LogicMessage> got = ctx.advance(100);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, LogicCode::StartPlayback);
        QCOMPARE(got[0].value1, 0);
        QCOMPARE(got[0].value2, 1);
        QCOMPARE(got[0].value3, handle);
        QVERIFY(ctx.site().activity("7", 1).playback);
        QVERIFY(SimVideoRenderer::instance()->isActive(handle));
        SimVideoRenderer::Stream s;
        QVERIFY(SimVideoRenderer::instance()->streamOf(handle, &s));
        QVERIFY(s.label.contains(QStringLiteral("Replay")));

        // One progress message comes for each second played; the first reads kEnd - 60 + 1.
        got = ctx.advance(1000);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, LogicCode::PlayProgress);
        QCOMPARE(got[0].value3, handle);
        QCOMPARE(qint64(got[0].value4), kEnd - 59);
        // playInfo returns the current time and accepts null for outputs the caller does not want.
        // The start value -1 in out6 shows that it was really written.
        int out1 = 0, out6 = -1;
        QCOMPARE(SimReplayFamily::playInfo(handle, &out1, nullptr, nullptr, nullptr, nullptr, &out6),
                 kEnd - 59);
        QCOMPARE(out1, 1);
        QCOMPARE(out6, 1);

        // The remaining 59 seconds give 59 messages, the last at kEnd itself. The end is reported
        // one second later as a message of its own.
        got = ctx.advance(59000);
        QCOMPARE(got.size(), 59);
        QCOMPARE(qint64(got.last().value4), kEnd);
        got = ctx.advance(1000);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, LogicCode::PlaybackEnded);
        QCOMPARE(got[0].value3, handle);
        QVERIFY(!SimReplayFamily::isReplayHandle(handle));
        QVERIFY(!ctx.site().activity("7", 1).playback);
        QVERIFY(!SimVideoRenderer::instance()->isActive(handle));
        QVERIFY(ctx.advance(10000).isEmpty());
    }

    void stopEndsTimesAtOnce()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("gate"));
        SimReplayFamily family;
        family.handle(replayRequest("7", 1, handle), 0, ctx);
        // 100 ms of latency plus two seconds of play, so the stop arrives in the middle of the
        // range.
        ctx.advance(2100);
        family.handle(simple(LogicCode::StopPlayback, "7", 1, handle), 0, ctx);
        QList<LogicMessage> got = ctx.advance(100);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, LogicCode::StopPlayback);
        QCOMPARE(got[0].value1, 0);
        // Longer than what was left of the 60 seconds, so a surviving timer would show up here as
        // progress or as an end message.
        QVERIFY(ctx.advance(70000).isEmpty());
        QVERIFY(!ctx.site().activity("7", 0).playback);
        // Nothing left to stop; handle 0 stops every replay of the channel.
        family.handle(simple(LogicCode::StopPlayback, "7", 1, handle), 0, ctx);
        QCOMPARE(ctx.advance(100).at(0).value1, -1);
        family.handle(replayRequest("7", 1, handle), 0, ctx);
        ctx.advance(100);
        family.handle(simple(LogicCode::StopPlayback, "7", 1, 0), 0, ctx);
        QCOMPARE(ctx.advance(100).at(0).value1, 0);
        QVERIFY(!SimReplayFamily::isReplayHandle(handle));
    }

    void snapshotOfRunningReplay()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("gate"));
        SimReplayFamily family;
        QTemporaryDir dir;
        // Sends one capture request and returns its first answer, or a default message if none
        // came. The replay is picked by the window handle in value3. text2 holds the folder in the
        // request and the path of the written file in the answer.
        auto capture = [&](const QString &folder) {
            LogicMessage m;
            m.code = LogicCode::CapturePlaybackPicture;
            m.value1 = 1;
            m.value3 = handle;
            qstrncpy(m.text1, "7", sizeof m.text1);
            qstrncpy(m.text2, folder.toUtf8().constData(), sizeof m.text2);
            family.handle(m, 0, ctx);
            const QList<LogicMessage> got = ctx.advance(100);
            return got.isEmpty() ? LogicMessage() : got.first();
        };
        // No replay in that window yet: refused, nothing written.
        QCOMPARE(capture(dir.path()).value1, -1);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

        family.handle(replayRequest("7", 2, handle), 0, ctx);
        ctx.advance(1100);
        const LogicMessage ok = capture(dir.path());
        QCOMPARE(ok.code, LogicCode::CapturePlaybackPicture);
        QCOMPARE(ok.value1, 0);
        QCOMPARE(ok.value3, handle);
        const QString path = QString::fromUtf8(ok.text2);
        QVERIFY(path.startsWith(dir.path()));
        // Loading the file proves that it holds a decodable picture; a path alone would not.
        QVERIFY(!QImage(path).isNull());
        // A relative folder is never written to.
        QCOMPARE(capture(QStringLiteral("relative/shots")).value1, -1);
    }

    // All five requests are queued before the clock moves, and the answers come back in the order
    // sent, so got[i] belongs to request i. The session is opened after the first request on
    // purpose.
    void replayRefusals()
    {
        ManualContext ctx(site());
        SimReplayFamily family;
        family.handle(replayRequest("7", 1, handle), 0, ctx);         // not logged in
        ctx.site().openSession("7", QStringLiteral("gate"));
        family.handle(replayRequest("7", 3, handle), 0, ctx);         // no channel 3
        family.handle(replayRequest("7", 1, handle + 1000), 0, ctx);  // no surface
        family.handle(replayRequest("7", 1, handle, kEnd, kEnd), 0, ctx);  // empty range
        // The next request is valid in session, channel, surface and range, so -7 can come only
        // from this setting and not from a refusal.
        SimReplayFamily::setAnswerResult(LogicCode::StartPlayback, -7);
        family.handle(replayRequest("7", 1, handle), 0, ctx);
        const QList<LogicMessage> got = ctx.advance(100);
        QCOMPARE(got.size(), 5);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(got[i].value1, -1);
        QCOMPARE(got[4].value1, -7);
        // Five seconds would bring progress messages if one of the refused requests had started a
        // replay after all.
        QVERIFY(ctx.advance(5000).isEmpty());
        QVERIFY(!ctx.site().activity("7", 0).playback);
    }

    // The limit holds across sessions, even when both are open on the same device. A stop must
    // name the session that is talking.
    void oneTalkbackAtATime()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("gate"));
        ctx.site().openSession("8", QStringLiteral("gate"));
        SimTalkFamily talk;
        talk.handle(simple(LogicCode::StartTalk, "7", 2), 0, ctx);
        talk.handle(simple(LogicCode::StartTalk, "8", 1), 0, ctx);   // a second session is refused
        talk.handle(simple(LogicCode::StopTalk, "8", 1), 0, ctx);   // not the running one
        QList<LogicMessage> got = ctx.advance(100);
        QCOMPARE(got.size(), 3);
        QCOMPARE(got[0].code, LogicCode::StartTalk);
        QCOMPARE(got[0].value1, 0);
        QCOMPARE(got[0].value2, 1);
        QCOMPARE(QByteArray(got[0].text1), QByteArray("7"));
        QCOMPARE(got[1].value1, -1);
        QCOMPARE(got[2].code, LogicCode::StopTalk);
        QCOMPARE(got[2].value1, -1);
        // The refused start and the mismatched stop must leave the first talk as it was, both in
        // the site's activity and in the family's own record.
        QVERIFY(ctx.site().activity("7", 1).talking);
        QByteArray id;
        int ch = -1;
        QVERIFY(SimTalkFamily::session(&id, &ch));
        QCOMPARE(id, QByteArray("7"));
        QCOMPARE(ch, 1);

        talk.handle(simple(LogicCode::StopTalk, "7", 2), 0, ctx);
        QCOMPARE(ctx.advance(100).at(0).value1, 0);
        QVERIFY(!ctx.site().activity("7", 1).talking);
        QVERIFY(!SimTalkFamily::session(nullptr, nullptr));

        // Not logged in, and a result set by the test.
        talk.handle(simple(LogicCode::StartTalk, "9", 1), 0, ctx);
        SimTalkFamily::setAnswerResult(LogicCode::StartTalk, -3);
        talk.handle(simple(LogicCode::StartTalk, "7", 1), 0, ctx);
        // Session 9 was never opened and gets -1. Session 7 is open and idle, so its -3 is the set
        // result, and no talk may begin.
        got = ctx.advance(100);
        QCOMPARE(got[0].value1, -1);
        QCOMPARE(got[1].value1, -3);
        QVERIFY(!SimTalkFamily::session(nullptr, nullptr));
    }

    // Both families answer inside the loaded back end.
    void throughTheBackEnd()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("talk.site"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("device gate encoder ip=10.0.0.5 channels=2 user=admin password=pw latency=100ms\n");
        f.close();
        // Set before create(), which picks the site; the file is closed by then, so its text is on
        // disk.
        qputenv("VMS_SIM_SITE", QFile::encodeName(f.fileName()));
        qputenv("VMS_LOGICMDL_DIR", QFile::encodeName(QCoreApplication::applicationDirPath()));
        LogicMdlEntryPoints ep;
        QString error;
        QVERIFY2(LogicMdlLibrary::resolve(&ep, &error), qPrintable(error));
        ep.init();
        ILogicMdl *mdl = ep.create();
        QVERIFY(mdl);
        // Installed before the first request so that no answer can be missed.
        mdl->setMessageCallback(onAnswer, 0);
        SimControl *ctl = SimControl::of(mdl);
        // With these two settings waitIdle() is enough to bring the answers and at least one
        // progress message; the test never advances the clock itself.
        ctl->setManualClock(true);
        ctl->setImmediate(true);

        LogicMessage login;
        login.code = LogicCode::LoginDevice;
        login.value1 = 1;
        login.value2 = 8000;
        qstrncpy(login.text1, "10.0.0.5", sizeof login.text1);
        // Two strings lie one after the other with a zero between them, 5 + 1 + 2 = 8 bytes. A
        // string copy would stop at that zero.
        std::memcpy(login.text2, "admin\0pw", 8);
        qstrncpy(login.text3, "5", sizeof login.text3);
        QCOMPARE(mdl->sendRequest(&login, 0), 0);
        // Talk and replay need session 5, so the login must be finished before they are sent.
        QVERIFY(ctl->waitIdle());

        const LogicMessage open = simple(LogicCode::StartTalk, "5", 1);
        QCOMPARE(mdl->sendRequest(&open, 0), 0);
        const LogicMessage replay = replayRequest("5", 2, handle);
        QCOMPARE(mdl->sendRequest(&replay, 0), 0);
        QVERIFY(ctl->waitIdle());
        int playing = 0, playback = 0, recording = 0, talking = 0;
        // Index 0 is channel 1, where the talk runs. The replay was asked for on channel 2, so its
        // flag is not compared here.
        mdl->getChannelState("5", 0, 0, &playing, &playback, &recording, &talking);
        QCOMPARE(talking, 1);
        QList<int> codes;
        {
            QMutexLocker lock(&g_mutex);
            for (const LogicMessage &m : qAsConst(g_answers))
                codes << m.code;
            g_answers.clear();
        }
        QVERIFY(codes.contains(LogicCode::StartTalk));
        QVERIFY(codes.contains(LogicCode::StartPlayback));
        QVERIFY(codes.contains(LogicCode::PlayProgress));

        // The order matters: stop the back end, give it back to the library that created it, then
        // uninitialise the library.
        mdl->stop();
        ep.destroy(mdl);
        ep.uninit();
        qunsetenv("VMS_SIM_SITE");
    }
};

QTEST_MAIN(TestSimReplayTalk)
#include "tst_SimReplayTalk.moc"
