// The simulated back end's local-file player: which files it accepts, and
// a playback's state, rates, steps, seek and end on a manual clock.
#include "SimLocalPlayback.h"
#include "SimManualContext.h"
#include "SimRecordingFixture.h"
#include "SimTestSurface.h"
#include "SimVideoRenderer.h"

#include "LogicMdlCodes.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Local time, which is also how the expected label text spells it, so the 10:00:00 checks don't
// depend on the machine's time zone.
const qint64 kStart = QDateTime(QDate(2026, 5, 4), QTime(10, 0)).toMSecsSinceEpoch();

struct Info
{
    int open = 0, paused = 0, stepping = 0, rate = 0, sound = 0, other = 0;
};

// The result of playInfo is not looked at. All fields start at 0, so a handle it leaves untouched
// reads as closed.
Info infoOf(int handle)
{
    Info i;
    SimLocalPlayback::playInfo(handle, &i.open, &i.paused, &i.stepping, &i.rate, &i.sound, &i.other);
    return i;
}

// Picks the ended surfaces out of a batch of answers; value3 carries the handle. Order and repeats
// are kept, so an end reported twice fails a comparison with a one-element list.
QList<int> endsOf(const QList<LogicMessage> &answers)
{
    QList<int> handles;
    for (const LogicMessage &m : answers)
        if (m.code == LogicCode::PlaybackEnded)
            handles << m.value3;
    return handles;
}

} // namespace

class TestSimLocalPlayback : public QObject
{
    Q_OBJECT
    std::unique_ptr<SimTestSurface> surface;
    std::unique_ptr<SimManualContext> context;
    QTemporaryDir dir;

private slots:
    // Runs before each test function and each data row, so every case gets its own surface and its
    // own clock.
    void init()
    {
        surface.reset(new SimTestSurface);
        context.reset(new SimManualContext(SimSiteSpec()));
    }
    // The player is reached through static calls and is not owned by the fixture. It is shut down
    // first, while the context and surface its playbacks were opened with still exist.
    void cleanup()
    {
        SimLocalPlayback::shutdown();
        context.reset();
        surface.reset();
    }

    // A null content asks for a file made by the recording fixture in the given shape; any other
    // content is written as it stands. QByteArray("") is empty but not null, so that row really
    // tests a file of 0 bytes.
    void acceptsOnlyWholeRecordings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("good") << QByteArray() << int(SimRecordingFixture::Good) << true;
        QTest::newRow("truncated") << QByteArray() << int(SimRecordingFixture::Truncated) << false;
        QTest::newRow("no trailer") << QByteArray() << int(SimRecordingFixture::NoTrailer) << false;
        QTest::newRow("foreign") << QByteArray("RIFF0000WAVEfmt and more than sixteen bytes") << 0 << false;
        QTest::newRow("under 16 bytes") << QByteArray("SIMREC:1") << 0 << false;
        QTest::newRow("empty") << QByteArray("") << 0 << false;
        // The length must be given, because the constructor would otherwise stop at the first NUL.
        // The header line is 44 bytes, the mark 8 and the NULs 8, which makes 60.
        QTest::newRow("trailer alone") << QByteArray("SIMREC1 device=1 channel=1 stream=0 start=5\nSIMREC:1\0\0\0\0\0\0\0\0", 60)
                                       << 0 << false;
    }
    void acceptsOnlyWholeRecordings()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, shape);
        QFETCH(bool, accepted);
        QString path;
        if (content.isNull()) {
            path = SimRecordingFixture::write(dir.path(), 3, 1, kStart, 10, SimRecordingFixture::Shape(shape));
        } else {
            path = dir.filePath(QStringLiteral("3_1_x.dav"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        }
        // The reader and the player must agree on every file, and a refused one must leave the
        // surface idle.
        SimLocalPlayback::Recording r;
        QCOMPARE(SimLocalPlayback::readRecording(path, &r), accepted);
        QCOMPARE(SimLocalPlayback::open(path, surface->handle, *context), accepted ? 0 : -1);
        QCOMPARE(SimVideoRenderer::instance()->isActive(surface->handle), accepted);
        if (accepted) {
            // Written with device 3, number 1 and 10 seconds, the recording reads back as device
            // "3", channel 2 and a span of 10000 ms.
            QCOMPARE(r.deviceId, QByteArray("3"));
            QCOMPARE(r.channel, 2);
            QCOMPARE(r.kind, 1);
            QCOMPARE(r.endMs - r.startMs, qint64(10000));
        }
    }

    // The last check relies on the refused opens before it: stop() answers -1 because none of them
    // left a playback on the surface.
    void missingFileOrSurfaceIsRefused()
    {
        QCOMPARE(SimLocalPlayback::open(dir.filePath(QStringLiteral("none.dav")), surface->handle, *context), -1);
        const QString path = SimRecordingFixture::write(dir.path(), 3, 1, kStart, 10);
        QCOMPARE(SimLocalPlayback::open(path, 999999, *context), -1);
        QCOMPARE(SimLocalPlayback::open(path, 0, *context), -1);
        QCOMPARE(SimLocalPlayback::stop(surface->handle), -1);
    }

    void playsTheRecordedChannelToItsEnd()
    {
        const QString path = SimRecordingFixture::write(dir.path(), 3, 1, kStart, 10);
        QCOMPARE(SimLocalPlayback::open(path, surface->handle, *context), 0);
        SimVideoRenderer::Stream s;
        QVERIFY(SimVideoRenderer::instance()->streamOf(surface->handle, &s));
        QCOMPARE(s.deviceId, 3);
        QCOMPARE(s.channel, 2);
        QVERIFY(s.label.contains(QStringLiteral("2026-05-04 10:00:00")));
        Info i = infoOf(surface->handle);
        QCOMPARE(i.open, 1);
        QCOMPARE(i.rate, int(SimLocalPlayback::NormalRate));
        QCOMPARE(SimLocalPlayback::fileSeconds(surface->handle), 10);
        // The clock moves only through advance(), which returns the answers that fell due. Four of
        // ten seconds bring no end, and the label's time follows the position.
        QVERIFY(endsOf(context->advance(4000)).isEmpty());
        QCOMPARE(SimLocalPlayback::playedSeconds(surface->handle), 4);
        QVERIFY(SimVideoRenderer::instance()->streamOf(surface->handle, &s));
        QVERIFY(s.label.contains(QStringLiteral("10:00:04")));
        // 4 s and 7 s make 11 s, past the 10 s file. The end comes once and by itself closes the
        // playback and frees the surface.
        QCOMPARE(endsOf(context->advance(7000)), QList<int>{surface->handle});
        QCOMPARE(infoOf(surface->handle).open, 0);
        QVERIFY(!SimVideoRenderer::instance()->isActive(surface->handle));
    }

    void pauseStepAndRates()
    {
        const QString path = SimRecordingFixture::write(dir.path(), 3, 1, kStart, 60);
        QCOMPARE(SimLocalPlayback::open(path, surface->handle, *context), 0);
        const int h = surface->handle;
        // pause() is a toggle: the first call holds the position at 0 while 5 s pass, and the
        // second one lets it run on.
        QCOMPARE(SimLocalPlayback::pause(h, *context), 0);
        QCOMPARE(infoOf(h).paused, 1);
        context->advance(5000);
        QCOMPARE(SimLocalPlayback::playedSeconds(h), 0);
        QCOMPARE(SimLocalPlayback::pause(h, *context), 0);
        QCOMPARE(infoOf(h).paused, 0);
        context->advance(2000);
        QCOMPARE(SimLocalPlayback::playedSeconds(h), 2);
        // A step moves on by one second, from 2 to 3, and then holds there without counting as
        // paused. Only normal() lets the clock move the position again.
        QCOMPARE(SimLocalPlayback::step(h, false), 0);
        Info i = infoOf(h);
        QCOMPARE(i.stepping, 1);
        QCOMPARE(i.paused, 0);
        QCOMPARE(SimLocalPlayback::playedSeconds(h), 3);
        context->advance(3000);
        QCOMPARE(SimLocalPlayback::playedSeconds(h), 3);
        QCOMPARE(SimLocalPlayback::normal(h, *context), 0);
        QCOMPARE(infoOf(h).stepping, 0);
        context->advance(1000);
        QCOMPARE(SimLocalPlayback::playedSeconds(h), 4);
        // Each call adds 25 up to a ceiling of 125, so the fifth changes nothing.
        for (int expected : {50, 75, 100, 125, 125}) {
            SimLocalPlayback::faster(h);
            QCOMPARE(infoOf(h).rate, expected);
        }
        // Back to the normal rate first, or the halving below would start from 125.
        SimLocalPlayback::normal(h, *context);
        // Whole-number halving: 12, 6, 3, 1. The rate stays at 1, since another halving would give
        // 0.
        for (int expected : {12, 6, 3, 1, 1}) {
            SimLocalPlayback::slower(h);
            QCOMPARE(infoOf(h).rate, expected);
        }
        // The target is a fraction of the whole length: 0.5 of 60 s is 30 s. The clock stands
        // still here, so the position reads back exactly.
        QCOMPARE(SimLocalPlayback::seek(h, 0.5f), 0);
        QCOMPARE(SimLocalPlayback::playedSeconds(h), 30);
        QCOMPARE(SimLocalPlayback::position(h), 0.5f);
        QCOMPARE(SimLocalPlayback::stop(h), 0);
        QCOMPARE(infoOf(h).open, 0);
        QCOMPARE(SimLocalPlayback::faster(h), -1);
    }

    // Both playbacks run on one clock. After 3 s the 2 s file has ended and the 30 s file has not,
    // so one handle is reported and the other stays open.
    void endTellsOnlyItsOwnHandle()
    {
        SimTestSurface other;
        const QString shortOne = SimRecordingFixture::write(dir.path(), 3, 1, kStart, 2);
        const QString longOne = SimRecordingFixture::write(dir.path(), 3, 2, kStart, 30);
        QCOMPARE(SimLocalPlayback::open(shortOne, surface->handle, *context), 0);
        QCOMPARE(SimLocalPlayback::open(longOne, other.handle, *context), 0);
        QCOMPARE(endsOf(context->advance(3000)), QList<int>{surface->handle});
        QCOMPARE(infoOf(other.handle).open, 1);
    }
};

QTEST_MAIN(TestSimLocalPlayback)
#include "tst_SimLocalPlayback.moc"
