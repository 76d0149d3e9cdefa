// Alarm recordings of the simulated back end: the recordings it keeps (809,
// 810, pause, play information kind 3), saves of a playback (508, 509), and
// the failures tests set (no record, a stalled play time, a lost answer).
#include "SimAlarmRecordFamily.h"
#include "SimManualContext.h"
#include "SimReplayFamily.h"
#include "SimTestSurface.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// One device with a latency of 100 ms, which is why the tests advance the clock by 100 to get the
// answer to a request.
SimSiteSpec site()
{
    SimSiteSpec desc;
    SimDeviceSpec d;
    d.key = QStringLiteral("cam");
    d.name = QStringLiteral("Gate");
    d.ip = QStringLiteral("10.0.0.9");
    d.videoIn = 4;
    d.latencyMs = 100;
    desc.devices << d;
    return desc;
}

// In seconds, read as local time; the play times in the answers are compared with it.
const qint64 kBegin = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 5)).toSecsSinceEpoch();

// Builds a request for 15 seconds of device "7". The begin and end go into text3 as raw 64-bit
// values at bytes 16 and 24, copied with memcpy because a char array promises no alignment for
// them.
LogicMessage rangeRequest(int code, int handle)
{
    LogicMessage m;
    m.code = code;
    m.value1 = 1;  // channel 2
    m.value3 = handle;
    qstrncpy(m.text1, "7", sizeof m.text1);
    const qint64 end = kBegin + 15;
    std::memcpy(m.text3 + 16, &kBegin, sizeof kBegin);
    std::memcpy(m.text3 + 24, &end, sizeof end);
    return m;
}

// What one test needs. Members are destroyed in reverse order, so the surface goes before the
// families and the context.
struct Run
{
    SimManualContext ctx{site()};
    SimAlarmRecordFamily kept;
    SimReplayFamily replay;
    SimTestSurface surface;

    // Opens the session under the id "7" that the requests carry in text1.
    Run() { ctx.site().openSession("7", QStringLiteral("cam")); }
    // The families keep state behind static functions, which outlives these objects, so it is
    // cleared here for the next test.
    ~Run()
    {
        SimReplayFamily::shutdown();
        SimAlarmRecordFamily::reset();
    }
    int info(int kind, int *open, int *paused)
    {
        int speed = 0, stepped = 0, sound = 0, stream = 0;
        Q_UNUSED(kind);
        return int(SimReplayFamily::playInfo(surface.handle, open, paused, &stepped, &speed, &sound, &stream));
    }
};

}  // namespace

class tst_SimAlarmRecordings : public QObject
{
    Q_OBJECT
private slots:
    void keptRecordingPlaysOnlyWithTheSwitch_data();
    void keptRecordingPlaysOnlyWithTheSwitch();
    void keptRecordingPausesAndStops();
    void saveWritesThePlayedRange();
    void noRecordStallAndLostAnswer();
};

void tst_SimAlarmRecordings::keptRecordingPlaysOnlyWithTheSwitch_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::newRow("switched on") << true;
    QTest::newRow("switched off") << false;
}

// With keeping on, request 809 is answered with 0 and the handle becomes a kept one; with it off,
// the answer is -1 and the handle stays unused.
void tst_SimAlarmRecordings::keptRecordingPlaysOnlyWithTheSwitch()
{
    QFETCH(bool, switchOn);
    Run r;
    SimAlarmRecordFamily::setKeeping("7", switchOn);
    r.kept.handle(rangeRequest(809, r.surface.handle), 0, r.ctx);
    const QList<LogicMessage> got = r.ctx.advance(100);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().code, 809);
    QCOMPARE(got.first().value1, switchOn ? 0 : -1);
    QCOMPARE(SimReplayFamily::isKeptHandle(r.surface.handle), switchOn);
    if (switchOn)
        QCOMPARE(qint64(r.ctx.advance(1000).at(0).value4), kBegin + 1);
}

void tst_SimAlarmRecordings::keptRecordingPausesAndStops()
{
    Run r;
    SimAlarmRecordFamily::setKeeping("7", true);
    r.kept.handle(rangeRequest(809, r.surface.handle), 0, r.ctx);
    // 100 ms for the answer plus 1000 ms of playing.
    r.ctx.advance(1100);
    // Found by device id and channel from 0, the same 1 that rangeRequest() puts in value1.
    QCOMPARE(SimAlarmRecordFamily::pause("7", 1, true), 0);
    int open = 0, paused = 0;
    r.info(3, &open, &paused);
    QCOMPARE(paused, 1);
    QCOMPARE(SimAlarmRecordFamily::pause("7", 3, true), -1);  // nothing kept plays there
    QCOMPARE(SimAlarmRecordFamily::pause("7", 1, false), 0);
    r.info(3, &open, &paused);
    QCOMPARE(open, 1);
    QCOMPARE(paused, 0);

    r.kept.handle(rangeRequest(810, r.surface.handle), 0, r.ctx);
    const QList<LogicMessage> got = r.ctx.advance(100);
    // Looks at the last answer, so others due in the same 100 ms do not matter.
    QCOMPARE(got.last().code, 810);
    QCOMPARE(got.last().value1, 0);
    QVERIFY(!SimReplayFamily::isReplayHandle(r.surface.handle));
}

void tst_SimAlarmRecordings::saveWritesThePlayedRange()
{
    Run r;
    QTemporaryDir dir;
    r.replay.handle(rangeRequest(503, r.surface.handle), 0, r.ctx);
    // Lets the playback run for a second, so the save begins in the middle of it.
    r.ctx.advance(1100);
    LogicMessage save;
    // A save names the playback by its handle and the target folder in text1; it carries no time
    // range of its own.
    save.code = 508;
    save.value3 = r.surface.handle;
    qstrncpy(save.text1, dir.path().toUtf8().constData(), sizeof save.text1);
    r.replay.handle(save, 0, r.ctx);
    r.ctx.advance(3000);
    LogicMessage stop;
    stop.code = 509;
    stop.value3 = r.surface.handle;
    r.replay.handle(stop, 0, r.ctx);
    const QString file = SimReplayFamily::lastSavedFile();
    QVERIFY(file.startsWith(dir.path()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("SIMREC1"));
    // A second stop saves nothing more.
    QFile::remove(file);
    // With the file removed, a second write to the same path would bring it back and be noticed.
    r.replay.handle(stop, 0, r.ctx);
    QVERIFY(!QFile::exists(file));
}

// Three failures in turn on one handle. The first two settings are taken back before the next
// step, which would otherwise inherit them.
void tst_SimAlarmRecordings::noRecordStallAndLostAnswer()
{
    Run r;
    // The forced -5 must reach the answer, and no playback may be left on the handle.
    SimReplayFamily::setAnswerResult(503, -5);
    r.replay.handle(rangeRequest(503, r.surface.handle), 0, r.ctx);
    QCOMPARE(r.ctx.advance(100).at(0).value1, -5);
    QVERIFY(!SimReplayFamily::isReplayHandle(r.surface.handle));
    SimReplayFamily::clearAnswerResults();

    SimReplayFamily::setStalled(true);
    r.replay.handle(rangeRequest(503, r.surface.handle), 0, r.ctx);
    r.ctx.advance(100);
    // Two seconds pass on the clock while the reported play time stays at kBegin.
    QCOMPARE(qint64(r.ctx.advance(1000).at(0).value4), kBegin);
    QCOMPARE(qint64(r.ctx.advance(1000).at(0).value4), kBegin);
    SimReplayFamily::setStalled(false);
    // Goes on from where it stood: kBegin + 1, not kBegin + 3, though three seconds have passed
    // since the start.
    QCOMPARE(qint64(r.ctx.advance(1000).at(0).value4), kBegin + 1);

    // Losing the answer must not lose the stop: nothing comes back, yet the handle is no longer a
    // replay.
    SimReplayFamily::setAnswerLost(505, true);
    LogicMessage stop = rangeRequest(505, r.surface.handle);
    r.replay.handle(stop, 0, r.ctx);
    QVERIFY(r.ctx.advance(100).isEmpty());
    QVERIFY(!SimReplayFamily::isReplayHandle(r.surface.handle));
}

QTEST_MAIN(tst_SimAlarmRecordings)
#include "tst_SimAlarmRecordings.moc"
