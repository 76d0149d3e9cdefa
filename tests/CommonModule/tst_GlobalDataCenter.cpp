/*
 * Checks how GlobalDataCenter reads and writes config.ini and how it holds back sounds that come
 * too close together. Each test function gets an empty temporary directory as its current one, so
 * the relative name config.ini means a new file every time. A test that needs given settings
 * writes the file before it first asks for the instance, because missing sound keys are filled in
 * on disk from then on. The sound test swaps in its own clock and player, so no real time passes.
 */
#include "GlobalDataCenter.h"
#include "ISoundPlayer.h"
#include "SdlSoundPlayer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the audio output. A request is noted in played before its result is decided, so a
// failing path is listed there too.
struct FakePlayer : ISoundPlayer
{
    QStringList played;
    QStringList failing;   // paths whose play fails
    int stops = 0;
    bool play(const QString &path) override
    {
        played << path;
        return !failing.contains(path);
    }
    void stop() override { ++stops; }
};

// Truncate replaces older content, and the QFile destructor closes the file, so the bytes are on
// disk when the caller goes on. A failed QVERIFY returns from this helper only; the calling test
// still runs on with its failure recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestGlobalDataCenter : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    QString m_previousDir;

    QString folder() const { return QDir(m_dir->path()).canonicalPath(); }

private slots:
    // Qt Test calls this before every test function, and before each data row of nodeLinkPassword.
    void init()
    {
        m_previousDir = QDir::currentPath();
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        QDir::setCurrent(m_dir->path());
    }

    void cleanup()
    {
        // The singleton goes first, so the next test builds a new one in its own directory. The
        // current directory is then moved back before the temporary one is deleted, since some
        // platforms refuse to remove a directory in use.
        GlobalDataCenter::deleteInstance();
        QDir::setCurrent(m_previousDir);
        delete m_dir;
        m_dir = nullptr;
    }

    void freshInstallWritesSoundKeysAndReadsZeros()
    {
        GlobalDataCenter *g = GlobalDataCenter::instance();
        QCOMPARE(g->dataFolder(), QDir::currentPath());
        QVERIFY(QFile::exists(QStringLiteral("config.ini")));

        QSettings s(QStringLiteral("config.ini"), QSettings::IniFormat);
        // The two lists are paired by index, and the key often differs from the file name: at
        // index 4, SoundFile/zonebreak must hold wave/earainvade.wav under the data folder. Keep
        // both lists in step when adding a sound.
        const QStringList keys = {"videoblock", "motiondetect", "videolost", "linebreak",
                                  "zonebreak", "facedetect", "diskerror", "outalarm"};
        const QStringList files = {"videoshelter", "motiondetect", "videolost", "lineinvade",
                                   "earainvade", "facedetect", "diskerror", "externalalarm"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(s.value("SoundFile/" + keys[i]).toString(),
                     g->dataFolder() + "/wave/" + files[i] + ".wav");

        QCOMPARE(g->getVideoBlockSound(), g->dataFolder() + "/wave/videoshelter.wav");
        QCOMPARE(g->getZoneBreakSound(), g->dataFolder() + "/wave/earainvade.wav");
        QCOMPARE(g->getOutAlarmSound(), g->dataFolder() + "/wave/externalalarm.wav");

        // None of these keys is in the new file, and a missing number reads as 0.
        QCOMPARE(g->getAlarmPicOver(), 0);
        QCOMPARE(g->getAspect(), 0);
        QCOMPARE(g->getSysLang(), 0);
        QCOMPARE(g->getSysLayout(), 0);
        QCOMPARE(g->getLogKeep(), 0);
        QCOMPARE(g->getPassTip(), 0);
        QCOMPARE(g->getPlayProfile(), 0);
        QCOMPARE(g->getTimeFormat(), 0);
        QVERIFY(!g->isSmartEnabled());

        // Default folders lie inside the data folder.
        QCOMPARE(g->getCaptureDir(), g->dataFolder() + "/capture");
        QCOMPARE(g->getVideoDir(), g->dataFolder() + "/video");
        QCOMPARE(g->getDownloadDir(), g->dataFolder() + "/download");
        QCOMPARE(g->getStorePath(), g->dataFolder());

        // The arguments go in as the caller's defaults and come back unchanged when no size is
        // stored.
        int w = 1024, h = 768;
        g->getWindowSize(w, h);
        QCOMPARE(w, 1024);
        QCOMPARE(h, 768);
    }

    void existingKeysAreKeptAndEmptyOnesFallBack()
    {
        // Each line is a different case: an empty value, an absolute path, a relative path, a
        // number out of the expected range, a padded number and text where a number belongs.
        // videolost is left out on purpose to show that only absent keys are added.
        writeFile("config.ini",
                  "[SoundFile]\n"
                  "linebreak=\n"
                  "outalarm=/home/op/sounds/siren.wav\n"
                  "facedetect=mine/face.wav\n"
                  "[system]\n"
                  "enablesmart=2\n"
                  "syslayout=2\n"
                  "width=1600\n"
                  "height=abc\n"
                  "playprofile= 1 \n"
                  "aspect=x3\n"
                  "[FilePath]\n"
                  "capturefile=/data/shots\n"
                  "videofile=clips\n");
        GlobalDataCenter *g = GlobalDataCenter::instance();
        const QString base = g->dataFolder();

        // A separate QSettings shows what is on disk: the empty linebreak stays empty, the
        // operator's siren path is untouched, and the absent videolost has been written.
        QSettings s(QStringLiteral("config.ini"), QSettings::IniFormat);
        QCOMPARE(s.value("SoundFile/linebreak").toString(), QString());
        QCOMPARE(s.value("SoundFile/outalarm").toString(), QStringLiteral("/home/op/sounds/siren.wav"));
        QCOMPARE(s.value("SoundFile/videolost").toString(), base + "/wave/videolost.wav");

        // An empty key falls back to sound/linebreak.wav, which is not the wave/lineinvade.wav
        // that an absent key is given.
        QCOMPARE(g->getLineBreakSound(), base + "/sound/linebreak.wav");
        QCOMPARE(g->getOutAlarmSound(), QStringLiteral("/home/op/sounds/siren.wav"));
        // Relative paths belong to the data folder.
        QCOMPARE(g->getFaceDetectSound(), base + "/mine/face.wav");
        QCOMPARE(g->getCaptureDir(), QStringLiteral("/data/shots"));
        QCOMPARE(g->getVideoDir(), base + "/clips");

        // Only the switch value matters here: 2 does not turn the feature on, while
        // readersSeeChangesOnDisk shows that 1 does.
        QVERIFY(!g->isSmartEnabled());
        QCOMPARE(g->getSysLayout(), 2);
        // The spaces around 1 do no harm, while x3 is no number and gives 0.
        QCOMPARE(g->getPlayProfile(), 1);
        QCOMPARE(g->getAspect(), 0);
        // The overloads with an out parameter must agree with the returning ones. Starting at -1
        // exposes an overload that leaves its argument alone.
        int layout = -1;
        g->getSysLayout(layout);
        QCOMPARE(layout, 2);
        int profile = -1;
        g->getPlayProfile(&profile);
        QCOMPARE(profile, 1);

        // Width and height are judged separately: 1600 replaces 1024, but abc is no number, so 768
        // stays.
        int w = 1024, h = 768;
        g->getWindowSize(w, h);
        QCOMPARE(w, 1600);
        QCOMPARE(h, 768);
    }

    void readersSeeChangesOnDisk()
    {
        GlobalDataCenter *g = GlobalDataCenter::instance();
        QVERIFY(!g->isSmartEnabled());
        {
            // The inner scope matters: the QSettings destructor writes the changes out before the
            // getters are asked again.
            QSettings s(QStringLiteral("config.ini"), QSettings::IniFormat);
            s.setValue("system/enablesmart", 1);
            s.setValue("system/timefmt", 3);
        }
        // The same instance gives the new values with no reload call, so these getters must not
        // hold on to what they read earlier.
        QVERIFY(g->isSmartEnabled());
        QCOMPARE(g->getTimeFormat(), 3);
    }

    // The node link password is a setting; without the key the shipped
    // default holds, and a stored value (sealed or not) is handed on as stored.
    void nodeLinkPassword_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no key") << QByteArray("[system]\naspect=1\n") << QStringLiteral("730981");
        QTest::newRow("set") << QByteArray("[decoder]\nnodepass=S3cret\n") << QStringLiteral("S3cret");
        QTest::newRow("sealed") << QByteArray("[decoder]\nnodepass=$sb1$abc\n") << QStringLiteral("$sb1$abc");
    }
    void nodeLinkPassword()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, expected);
        // Registers the compiled-in resource by hand, which Qt needs when the resource sits in a
        // static library. It has to happen before anything looks for the shipped defaults.
        Q_INIT_RESOURCE(defaults);
        writeFile("config.ini", config);
        QCOMPARE(GlobalDataCenter::instance()->getNodeLinkPassword(), expected);
    }

    void garbageConfigGivesDefaults()
    {
        // The length is given because the first byte is NUL, and a plain C string would end there
        // and leave the file empty.
        writeFile("config.ini", QByteArray("\x00\xff\xfe[[[=\n==\nsystem/aspect\n", 24));
        GlobalDataCenter *g = GlobalDataCenter::instance();
        QCOMPARE(g->getAspect(), 0);
        QCOMPARE(g->getCaptureDir(), g->dataFolder() + "/capture");
    }

    void shippedSoundsPlay()
    {
        Q_INIT_RESOURCE(defaults);
        // QFile::copy never overwrites, so this must come before the instance is created and
        // writes a config.ini of its own.
        QVERIFY(QFile::copy(":/defaults/config.ini", "config.ini"));
        // QFile::copy does not create directories either, so wave has to exist before the loop.
        QDir().mkpath("wave");
        QDirIterator it(":/defaults/wave");
        while (it.hasNext()) {
            it.next();
            QVERIFY(QFile::copy(it.filePath(), "wave/" + it.fileName()));
        }
        GlobalDataCenter *g = GlobalDataCenter::instance();
        SdlSoundPlayer player;
        // A machine without audio is no failure. QSKIP leaves the function, so the folder checks
        // at the end are skipped as well.
        if (!player.audioReady())
            QSKIP("SDL audio subsystem unavailable");
        const QStringList sounds = {g->getVideoBlockSound(), g->getMotionDetectSound(), g->getVideoLostSound(),
                                    g->getLineBreakSound(), g->getZoneBreakSound(), g->getFaceDetectSound(),
                                    g->getOutAlarmSound()};
        for (const QString &path : sounds) {
            // The path is checked before playing, to prove that the shipped settings lead to the
            // copied files; the message names the sound that failed.
            QVERIFY2(path.startsWith(g->dataFolder() + "/wave/"), qPrintable(path));
            QVERIFY2(player.play(path), qPrintable(path));
        }
        QCOMPARE(g->getStorePath(), g->dataFolder());
        QCOMPARE(g->getCaptureDir(), g->dataFolder() + "/capture");
    }

    void soundThrottle()
    {
        GlobalDataCenter *g = GlobalDataCenter::instance();
        qint64 now = 100000;
        // The clock captures now by reference, so adding to now moves time for the throttle. It
        // starts at 100000, which makes 103000 the first moment a sound may play.
        g->setClock([&now] { return now; });
        auto *player = new FakePlayer;
        // The centre owns the player from here; the raw pointer is only for looking at played and
        // is valid until cleanup.
        g->setSoundPlayer(std::unique_ptr<ISoundPlayer>(player));

        // Nothing within three seconds of the start, and nothing for empty paths.
        g->playSound("a.wav");
        now += 2999;
        g->playSound("a.wav");
        QVERIFY(player->played.isEmpty());
        now += 1;
        // At 103000 the wait is over, but an empty path plays nothing and does not use up the
        // turn: a.wav is accepted at the same moment.
        g->playSound(QString());
        QVERIFY(player->played.isEmpty());

        g->playSound("a.wav");                 // 3000 ms after the start
        QCOMPARE(player->played, QStringList{"a.wav"});
        now += 1000;
        g->playSound("b.wav");                 // 1 s later: dropped
        QCOMPARE(player->played.size(), 1);
        now += 2000;
        // The clock is at 106000, 3000 after a.wav played at 103000. The request dropped at 104000
        // did not restart the wait, or this one would be 1000 too early.
        g->playSound("b.wav");                 // 3 s after the last start
        QCOMPARE(player->played, (QStringList{"a.wav", "b.wav"}));

        // A failing file does not restart the timer: the next request one
        // second later is accepted.
        player->failing << "missing.wav";
        now += 3000;
        // Tried at 109000 and refused by the player, so c.wav at 110000 need not wait until
        // 112000.
        g->playSound("missing.wav");
        now += 1000;
        g->playSound("c.wav");
        QCOMPARE(player->played, (QStringList{"a.wav", "b.wav", "missing.wav", "c.wav"}));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestGlobalDataCenter)
#include "tst_GlobalDataCenter.moc"
