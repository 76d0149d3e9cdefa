#include "SdlSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// An 8-bit mono PCM WAV of the given samples.
QByteArray wavBytes(const QByteArray &samples, int rate = 8000)
{
    QByteArray b;
    auto u32 = [&b](quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); };
    auto u16 = [&b](quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); };
    b.append("RIFF");
    u32(36 + samples.size());
    b.append("WAVEfmt ");
    u32(16); u16(1); u16(1); u32(rate); u32(rate); u16(1); u16(8);
    b.append("data");
    u32(samples.size());
    b.append(samples);
    return b;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A tenth of a second of tone.
QByteArray tone()
{
    return wavBytes(QByteArray(800, char(0x90)));
}

} // namespace

class TestSdlSoundPlayer : public QObject
{
    Q_OBJECT
private slots:
    void shortDataIsPaddedWithSilence()
    {
        const uint8_t data[3] = {1, 2, 3};
        uint8_t stream[8];
        memset(stream, 0xEE, sizeof stream);
        uint32_t pos = 0;
        SdlSoundPlayer::fillStream(stream, 8, data, 3, pos, 0x80);
        QCOMPARE(pos, 3u);
        const uint8_t expected[8] = {1, 2, 3, 0x80, 0x80, 0x80, 0x80, 0x80};
        QVERIFY(memcmp(stream, expected, 8) == 0);

        // Played out: only silence, the position stays at the end.
        SdlSoundPlayer::fillStream(stream, 8, data, 3, pos, 0);
        QCOMPARE(pos, 3u);
        for (uint8_t v : stream)
            QCOMPARE(int(v), 0);
    }

    void longDataIsHandedOutInBuffers()
    {
        QByteArray data(10, 0);
        for (int i = 0; i < 10; ++i)
            data[i] = char(i + 1);
        uint8_t stream[4];
        uint32_t pos = 0;
        const auto *d = reinterpret_cast<const uint8_t *>(data.constData());
        SdlSoundPlayer::fillStream(stream, 4, d, 10, pos, 0);
        SdlSoundPlayer::fillStream(stream, 4, d, 10, pos, 0);
        QCOMPARE(int(stream[0]), 5);
        SdlSoundPlayer::fillStream(stream, 4, d, 10, pos, 0x80);
        QCOMPARE(int(stream[1]), 10);
        QCOMPARE(int(stream[2]), 0x80);
        QCOMPARE(pos, 10u);
    }

    // Runs on SDL's dummy audio driver (the test environment sets it).
    void playsWavAndSurvivesBadFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString good = dir.filePath("tone.wav");
        QVERIFY(writeFile(good, tone()));
        const QString junk = dir.filePath("junk.wav");
        QVERIFY(writeFile(junk, "not a wave file at all"));

        SdlSoundPlayer player;
        if (!player.play(good))
            QSKIP("SDL audio unavailable");
        QVERIFY(player.deviceOpen());
        // A bad file stops what plays and reports failure.
        QVERIFY(!player.play(junk));
        QVERIFY(!player.deviceOpen());
        QVERIFY(!player.play(dir.filePath("missing.wav")));
        QVERIFY(!player.play(QString()));
        QVERIFY(player.play(good));
        QVERIFY(player.play(good));
        player.stop();
        QVERIFY(!player.deviceOpen());
        QVERIFY(!player.audioReady());
    }

    // The audio subsystem and the device are up only while a sound plays:
    // they close once it has played out, or when it is stopped.
    void audioIsOpenOnlyWhileASoundPlays()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString sound = dir.filePath("tone.wav");
        QVERIFY(writeFile(sound, tone()));

        SdlSoundPlayer player;
        QVERIFY(!player.audioReady());
        QVERIFY(!player.endPending());
        if (!player.play(sound))
            QSKIP("SDL audio unavailable");
        QVERIFY(player.audioReady());
        QVERIFY(player.endPending());
        QTRY_VERIFY(!player.deviceOpen());
        QVERIFY(!player.audioReady());
        QVERIFY(!player.endPending());

        QVERIFY(player.play(sound));
        player.stop();
        QVERIFY(!player.audioReady());
        QVERIFY(!player.endPending());
        // A file that does not load leaves nothing open either.
        QVERIFY(!player.play(dir.filePath("missing.wav")));
        QVERIFY(!player.audioReady());
    }

    // Runs last: it leaves SDL pointed at a driver that does not exist.
    void withoutAudioNothingPlays()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath("tone.wav");
        QVERIFY(writeFile(good, tone()));

        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        SdlSoundPlayer player;
        QVERIFY(!player.audioReady());
        QVERIFY(!player.play(good));
        QVERIFY(!player.deviceOpen());
        player.stop();
    }
};

QTEST_GUILESS_MAIN(TestSdlSoundPlayer)
#include "tst_SdlSoundPlayer.moc"
