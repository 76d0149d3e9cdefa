/*
 * Checks how site text turns into a SimSiteSpec and which site a new back end takes. The parser
 * tests feed text from memory to SimSiteParser and compare the resulting fields or the error. The
 * creation tests use library entry points resolved once, and choose the site through an
 * environment variable, a config.ini in the working directory, or neither. Both the variable and
 * the directory belong to the whole process, so they are reset around each test.
 */
#include "LogicMdlLibrary.h"
#include "SimControl.h"
#include "SimDefaultSite.h"
#include "SimSiteParser.h"

#include <QtTest>

namespace {

bool isPrivateIpv4(const QString &ip)
{
    const QStringList p = ip.split(QLatin1Char('.'));
    if (p.size() != 4)
        return false;
    const int a = p[0].toInt(), b = p[1].toInt();
    return a == 10 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168);
}

} // namespace

class TestSimSiteParser : public QObject
{
    Q_OBJECT

private:
    // Filled once in initTestCase and shared by the creation tests, each of which pairs its own
    // init() with uninit().
    LogicMdlEntryPoints m_ep;
    QByteArray m_savedCwd;

private slots:
    // QtTest runs no test function if this fails, so the others can use m_ep without checking it.
    void initTestCase()
    {
        QString error;
        QVERIFY2(LogicMdlLibrary::resolve(&m_ep, &error), qPrintable(error));
    }

    void init()
    {
        m_savedCwd = QDir::currentPath().toUtf8();
        // A value inherited from the shell would win over config.ini and the built-in site, and
        // the tests of those two would then look at the wrong site.
        qunsetenv("VMS_SIM_SITE");
    }

    void cleanup()
    {
        QDir::setCurrent(QString::fromUtf8(m_savedCwd));
        qunsetenv("VMS_SIM_SITE");
    }

    void builtInSiteDescribesTheDemonstration()
    {
        SimSiteSpec site;
        QString error;
        QVERIFY2(SimSiteParser::parse(SimDefaultSite::text(), SimDefaultSite::sourceName(), &site, &error),
                 qPrintable(error));
        int encoders = 0, decoders = 0;
        // Collected over all encoders, because the search check below asks what the site offers as
        // a whole and not what one device has.
        QSet<int> makers;
        for (const SimDeviceSpec &d : site.devices) {
            QVERIFY2(isPrivateIpv4(d.ip), qPrintable(d.ip));
            QVERIFY(d.searchable);
            if (d.kind == SimDeviceSpec::Encoder) {
                ++encoders;
                QVERIFY(d.videoIn >= 4 && d.videoIn <= 16);
                QVERIFY(d.alarmIn > 0);
                makers.insert(d.maker);
            } else {
                ++decoders;
                // A master decoder with nodes and a TV wall's outputs, one of
                // them unusable; a directly driven decoder with the one output
                // the client gives every decoder it adds.
                if (d.model.startsWith(QLatin1String("KQ_DCM_5514"))) {
                    QCOMPARE(d.videoOut, 1);
                } else {
                    QVERIFY(d.model.toUpper().contains(QLatin1String("NVD")));
                    QCOMPARE(d.videoOut, 16);
                    QCOMPARE(d.nodes, 2);
                    QCOMPARE(d.unusableOutputs.size(), 1);
                }
            }
        }
        QVERIFY(encoders >= 3);
        QCOMPARE(decoders, 2);
        // Every pass of the encoder page's search (1, 2, 6) finds something.
        QVERIFY(makers.contains(1) && makers.contains(2) && makers.contains(6));
        QVERIFY(!site.events.isEmpty());
    }

    void readsEveryStatement()
    {
        // One text mixes CRLF and LF line ends, a blank line, a full-line and a trailing comment,
        // quoted values with spaces and escaped quotes, so that a single parse has to cope with
        // them together.
        const QByteArray text =
            "# comment line\r\n"
            "option timeout=2s search-latency=250ms\r\n"
            "option face-reports=20s face-library=\"faces of the site.dat\" face-bindings=bound.dat\n"
            "option decoder-state=walls.dat\n"
            "\r\n"
            "device cam encoder name=\"Gate \\\"east\\\"\" ip=10.0.0.5 port=9000 maker=2 channels=8 "
            "alarm-in=3 user=op password=\"p w\" latency=1m30s login=-9996 search=no reverse=yes  # tail\r\n"
            "at 1500ms alarm cam alarm-in channel=3 every=2s\n"
            "at 1h drop cam\n"
            "at 2h restore cam\n"
            "at 5s login cam 0\n"
            "at 5s latency cam 40ms\n"
            "at 10s alarm cam offline\n";
        SimSiteSpec site;
        QString error;
        QVERIFY2(SimSiteParser::parse(text, "t", &site, &error), qPrintable(error));
        QCOMPARE(site.timeoutMs, qint64(2000));
        QCOMPARE(site.searchLatencyMs, qint64(250));
        QCOMPARE(site.faceReportsEveryMs, qint64(20000));
        QCOMPARE(site.faceLibraryFile, QStringLiteral("faces of the site.dat"));
        QCOMPARE(site.faceBindingsFile, QStringLiteral("bound.dat"));
        QCOMPARE(site.decoderStateFile, QStringLiteral("walls.dat"));
        QCOMPARE(site.devices.size(), 1);
        const SimDeviceSpec &d = site.devices[0];
        QCOMPARE(d.name, QStringLiteral("Gate \"east\""));
        QCOMPARE(d.password, QStringLiteral("p w"));
        QCOMPARE(d.port, 9000);
        QCOMPARE(d.maker, 2);
        QCOMPARE(d.videoIn, 8);
        QCOMPARE(d.alarmIn, 3);
        // Parts of a duration add up: 1m30s is 60000 + 30000 ms.
        QCOMPARE(d.latencyMs, 90000);
        QCOMPARE(d.loginResult, -9996);
        QVERIFY(!d.searchable);
        QVERIFY(d.reverseLogin);
        // The text gives none of these three, so the parser has to fill them in.
        QVERIFY(!d.serial.isEmpty() && !d.identity.isEmpty() && !d.model.isEmpty());
        // Events keep the order of the file and are not sorted by time: the drop at 1h stays at
        // index 1, ahead of the login event at 5s.
        QCOMPARE(site.events.size(), 6);
        QCOMPARE(site.events[0].kind, SimEvent::Alarm);
        QCOMPARE(site.events[0].atMs, qint64(1500));
        QCOMPARE(site.events[0].everyMs, qint64(2000));
        // For an alarm, value holds the number of the alarm type: alarm-in gives 5 here and
        // offline gives 22 in the last event.
        QCOMPARE(site.events[0].value, 5);
        QCOMPARE(site.events[0].channel, 2);   // counted from 1 in the file
        QCOMPARE(site.events[1].kind, SimEvent::Drop);
        QCOMPARE(site.events[1].atMs, qint64(3600000));
        QCOMPARE(site.events[3].kind, SimEvent::LoginResult);
        QCOMPARE(site.events[3].value, 0);
        // The same field holds milliseconds for a latency event and the result code for a login
        // event.
        QCOMPARE(site.events[4].value, 40);
        QCOMPARE(site.events[5].value, 22);
    }

    void malformedLineIsNamed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("fragment");
        const QByteArray ok = "device a encoder ip=10.0.0.1 channels=4 alarm-in=1\n";
        QTest::newRow("unknown statement") << ok + "camera b\n" << 2 << "unknown statement";
        QTest::newRow("unknown field") << ok + "device b encoder ip=10.0.0.2 chanels=4\n" << 2 << "chanels";
        QTest::newRow("bad address") << QByteArray("\ndevice b encoder ip=10.0.0.256\n") << 2 << "ip";
        QTest::newRow("port zero") << ok + "device b encoder ip=10.0.0.2 port=0\n" << 2 << "port";
        QTest::newRow("no address") << QByteArray("device b encoder channels=4\n") << 1 << "ip=";
        QTest::newRow("kind") << QByteArray("device b camera ip=10.0.0.2\n") << 1 << "encoder or decoder";
        QTest::newRow("no channels") << QByteArray("device b encoder ip=10.0.0.2 channels=0\n") << 1 << "channels";
        QTest::newRow("65 channels") << QByteArray("device b encoder ip=10.0.0.2 channels=65\n") << 1 << "channels";
        QTest::newRow("twice") << ok + ok << 2 << "twice";
        QTest::newRow("same address") << ok + "device b encoder ip=10.0.0.1 port=8000\n" << 2 << "line 1";
        QTest::newRow("quote") << ok + "device b encoder name=\"open ip=10.0.0.2\n" << 2 << "quoted";
        QTest::newRow("login code") << QByteArray("device b encoder ip=10.0.0.2 login=2\n") << 1 << "login";
        QTest::newRow("time unit") << ok + "at 30 alarm a motion\n" << 2 << "time";
        QTest::newRow("alarm type") << ok + "at 30s alarm a smoke\n" << 2 << "alarm type";
        QTest::newRow("unknown device") << ok + "at 30s drop b\n" << 2 << "unknown device";
        // The event stands before its device, so it can be checked only once the device is known.
        // Device a has 4 channels, so channel 5 is refused, and the error still names the event's
        // line.
        QTest::newRow("device defined later is fine, channel not")
            << "at 1s alarm a motion channel=5\n" + ok << 1 << "channel 5";
        // For this alarm type the channel counts alarm inputs: device a has 4 video channels but 1
        // alarm input, so 2 is out of range.
        QTest::newRow("alarm input") << ok + "at 1s alarm a alarm-in channel=2\n" << 2 << "alarm input 2";
        QTest::newRow("short period") << ok + "at 1s alarm a motion every=50ms\n" << 2 << "period";
        QTest::newRow("action") << ok + "at 1s explode a\n" << 2 << "unknown action";
        QTest::newRow("option") << QByteArray("option speed=2\n") << 1 << "unknown option";
        QTest::newRow("face reports too often") << QByteArray("option face-reports=50ms\n") << 1 << "face-reports";
        QTest::newRow("face library without a file") << QByteArray("option face-library=\n") << 1 << "file name";
        QTest::newRow("face bindings without a file") << QByteArray("option face-bindings=\n") << 1 << "file name";
        QTest::newRow("long serial") << "device b encoder ip=10.0.0.2 serial=" + QByteArray(64, 'x') + "\n"
                                     << 1 << "serial";
    }

    void malformedLineIsNamed()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, fragment);
        SimSiteSpec site;
        // A marker value: if a failing parse wrote into the caller's spec, it would no longer be
        // 77.
        site.timeoutMs = 77;
        QString error;
        QVERIFY(!SimSiteParser::parse(text, QStringLiteral("my.site"), &site, &error));
        QVERIFY2(error.startsWith(QStringLiteral("my.site, line %1: ").arg(line)), qPrintable(error));
        QVERIFY2(error.contains(fragment), qPrintable(error));
        QCOMPARE(site.timeoutMs, qint64(77));   // untouched
    }

    // A row with -1 expects a refusal. Units are required and numbers must be whole and unsigned,
    // so 30, 1.5s and -3s all fail, as does empty text.
    void durations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("ms") << "250ms" << qint64(250);
        QTest::newRow("s") << "3s" << qint64(3000);
        QTest::newRow("m s") << "1m30s" << qint64(90000);
        QTest::newRow("h") << "2h" << qint64(7200000);
        QTest::newRow("bare") << "30" << qint64(-1);
        QTest::newRow("negative") << "-3s" << qint64(-1);
        QTest::newRow("fraction") << "1.5s" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }

    void durations()
    {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        qint64 got = -1;
        const bool ok = SimSiteParser::parseDuration(text, &got);
        // The expected outcome follows from the sign of ms; the parsed value is compared only on
        // success, so a refusal may leave anything in it.
        QCOMPARE(ok, ms >= 0);
        if (ok)
            QCOMPARE(got, ms);
    }

    // A failed creation returns null, so there is no object to ask for the reason; it is read
    // through the static lastCreateError() and must hold both the line and the full path.
    void malformedFileStopsCreation()
    {
        const QString path = QStringLiteral(VMS_TEST_DATA_DIR "/malformed.site");
        qputenv("VMS_SIM_SITE", QFile::encodeName(path));
        m_ep.init();
        ILogicMdl *mdl = m_ep.create();
        QVERIFY(!mdl);   // the built-in site does not stand in for it
        const QString error = SimControl::lastCreateError();
        QVERIFY2(error.contains(QStringLiteral("line 4")), qPrintable(error));
        QVERIFY2(error.contains(path), qPrintable(error));
        m_ep.uninit();
    }

    void missingFileStopsCreation()
    {
        QTemporaryDir dir;
        // The directory is new and nothing is written to it, so the path is certain not to exist.
        qputenv("VMS_SIM_SITE", QFile::encodeName(dir.filePath("none.site")));
        m_ep.init();
        QVERIFY(!m_ep.create());
        QVERIFY(SimControl::lastCreateError().contains(QStringLiteral("none.site")));
        m_ep.uninit();
    }

    void configIniNamesTheSite()
    {
        QTemporaryDir dir;
        // Must come before create(), since config.ini is looked for in the working directory. The
        // site name inside it is relative too.
        QVERIFY(QDir::setCurrent(dir.path()));
        QFile site(dir.filePath("mine.site"));
        QVERIFY(site.open(QIODevice::WriteOnly));
        site.write("device only encoder ip=10.9.9.9 channels=4\n");
        site.close();
        QSettings ini(dir.filePath("config.ini"), QSettings::IniFormat);
        ini.setValue("sim/site", "mine.site");
        // QSettings may hold changes back in memory; sync() puts them in the file before the back
        // end reads it.
        ini.sync();

        m_ep.init();
        ILogicMdl *mdl = m_ep.create();
        QVERIFY2(mdl, qPrintable(SimControl::lastCreateError()));
        // The key exists only in mine.site, so this tells the named site apart from the built-in
        // one.
        QCOMPARE(SimControl::of(mdl)->deviceKeys(), QStringList{QStringLiteral("only")});
        mdl->stop();
        m_ep.destroy(mdl);

        // The environment variable wins over config.ini.
        qputenv("VMS_SIM_SITE", QFile::encodeName(QStringLiteral(VMS_TEST_DATA_DIR "/malformed.site")));
        // config.ini still names a good site at this point, so the failure shows that the variable
        // was followed and that there is no falling back.
        QVERIFY(!m_ep.create());
        m_ep.uninit();
    }

    void builtInSiteWhenNothingIsNamed()
    {
        QTemporaryDir dir;
        // An empty directory without a config.ini, together with the variable cleared in init(),
        // leaves the built-in site as the only choice.
        QVERIFY(QDir::setCurrent(dir.path()));
        m_ep.init();
        ILogicMdl *mdl = m_ep.create();
        QVERIFY(mdl);
        // In a full run the test before this one ends with a failed creation, so an empty text
        // also shows that a successful create() clears the old error.
        QVERIFY(SimControl::lastCreateError().isEmpty());
        // A loose lower bound: the built-in site is checked above to have at least three encoders
        // and exactly two decoders.
        QVERIFY(SimControl::of(mdl)->deviceKeys().size() >= 4);
        mdl->stop();
        m_ep.destroy(mdl);
        m_ep.uninit();
    }
};

// Nothing here opens a window, so an application object without GUI support is enough and the
// tests run without a display.
QTEST_GUILESS_MAIN(TestSimSiteParser)
#include "tst_SimSiteParser.moc"
