/*
 * Tests single alarms and alarm floods raised through the simulated back end's control object. A
 * test builds a fresh Fixture, fills a SimAlarm or a SimFloodSettings, hands it over and then
 * calls settle(), which runs the manual clock on and returns what was heard in that stretch.
 * Results therefore depend on how far the clock was moved, not on real time, and successive
 * settle() calls in one test cover successive stretches. A refused call must return false and also
 * leave nothing to hear.
 */
#include "SimAlarmTestFixture.h"

using namespace SimAlarmTest;

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot it
// is named after, which then runs once per row. A failed QVERIFY or QCOMPARE returns from the
// slot, so the checks after it are skipped.
class SimAlarmsTest : public QObject
{
    Q_OBJECT

private slots:
    void raisedAlarms_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("itemBytes");      // bytes the test hands over
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<QByteArray>("where");
        QTest::addColumn<int>("blockBytes");
        QTest::newRow("801 motion") << AlarmType::MotionDetect << false << 0 << 0 << LogicCode::DeviceAlarm
                                    << QByteArray() << 0;
        QTest::newRow("804 motion, 2 small items") << AlarmType::MotionDetect << true << 2 << 32
                                                   << LogicCode::ItemAlarm << QByteArray("data") << 32;
        QTest::newRow("804 face capture") << AlarmType::FaceCapture << true << 1 << 244 << LogicCode::ItemAlarm
                                          << QByteArray("items244") << 244;
        // Two face compare items take 2 * 1080 = 2160 bytes. The test hands over 1000, so the
        // other 1160 must arrive as zeros.
        QTest::newRow("804 face compare, short items zero-filled")
            << AlarmType::FaceCompare << true << 2 << 1000 << LogicCode::ItemAlarm << QByteArray("items1080") << 2160;
        QTest::newRow("804 without items") << AlarmType::LineCross << true << 0 << 0 << LogicCode::ItemAlarm
                                           << QByteArray() << 0;
    }

    void raisedAlarms()
    {
        QFETCH(int, type);
        QFETCH(bool, withItems);
        QFETCH(int, itemCount);
        QFETCH(int, itemBytes);
        QFETCH(int, expectedCode);
        QFETCH(QByteArray, where);
        QFETCH(int, blockBytes);
        Fixture f;
        SimAlarm a;
        a.device = QStringLiteral("cam");
        a.type = type;
        a.channel = 6;
        a.timeText = QStringLiteral("2026-12-14 08:15:00");
        a.withItems = withItems;
        a.itemCount = itemCount;
        a.items = pattern(itemBytes);
        a.param = 77;
        a.extraText = QStringLiteral("door 3");
        QString error;
        QVERIFY2(f.control->raiseAlarm(a, &error), qPrintable(error));
        const QList<Heard> got = f.settle();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, expectedCode);
        QCOMPARE(got[0].type, type);
        QCOMPARE(got[0].channel, 6);
        QCOMPARE(got[0].param, 77);
        QCOMPARE(got[0].device, QByteArray("21"));
        QCOMPARE(got[0].time, QByteArray("2026-12-14 08:15:00"));
        // Without items the alarm is still heard with a count of 1, although itemCount is 0, and
        // the extra text is dropped.
        QCOMPARE(got[0].count, withItems ? itemCount : 1);
        QCOMPARE(got[0].extra, withItems ? QByteArray("door 3") : QByteArray());
        QCOMPARE(got[0].where, where);
        QCOMPARE(got[0].items.size(), blockBytes);
        // The block is compared in two parts, the bytes handed over and then the padding. Where
        // both sizes agree, the second part compares two empty arrays.
        QCOMPARE(got[0].items.left(itemBytes), pattern(itemBytes));
        QCOMPARE(got[0].items.mid(itemBytes), QByteArray(blockBytes - itemBytes, '\0'));
    }

    void anAlarmWithoutATimeTakesTheClock()
    {
        Fixture f;
        SimAlarm a;
        a.device = QStringLiteral("nvr");
        QVERIFY(f.control->raiseAlarm(a));
        const QList<Heard> got = f.settle();
        QCOMPARE(got.size(), 1);
        // The time comes from a clock, so its form is checked and not its value: fromString()
        // gives an invalid QDateTime for text that does not fit the pattern.
        QVERIFY(QDateTime::fromString(QString::fromUtf8(got[0].time), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    }

    void refusedAlarms_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("itemBytes");
        QTest::newRow("unknown device") << "nobody" << AlarmType::MotionDetect << 0 << 0 << 0;
        // Channels count from 0, so 8 is the ninth channel of a device that has eight.
        QTest::newRow("channel 9 of 8") << "cam" << AlarmType::MotionDetect << 8 << 0 << 0;
        QTest::newRow("no alarm input") << "nvr" << AlarmType::AlarmInput << 0 << 0 << 0;
        // One motion item has room for 16 bytes, so 17 is one too many.
        QTest::newRow("items beyond the count") << "cam" << AlarmType::MotionDetect << 0 << 1 << 17;
        QTest::newRow("negative count") << "cam" << AlarmType::MotionDetect << 0 << -1 << 0;
    }

    void refusedAlarms()
    {
        QFETCH(QString, device);
        QFETCH(int, type);
        QFETCH(int, channel);
        QFETCH(int, itemCount);
        QFETCH(int, itemBytes);
        Fixture f;
        SimAlarm a;
        a.device = device;
        a.type = type;
        a.channel = channel;
        // Zero items are accepted with this flag, as raisedAlarms() shows, so the first three rows
        // are refused for their device, channel or type.
        a.withItems = true;
        a.itemCount = itemCount;
        a.items = pattern(itemBytes);
        QString error;
        QVERIFY(!f.control->raiseAlarm(a, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(f.settle(1000).isEmpty());
    }

    // 100 alarms per second for 1000 ms make 100 alarms, 10 ms apart, the last at 990 ms. The
    // three settle() calls split them into 1 + 9 + 90.
    void floodKeepsItsRateOnTheManualClock()
    {
        Fixture f;
        SimFloodSettings settings;
        settings.perSecond = 100;
        settings.lengthMs = 1000;
        QVERIFY(f.control->startAlarmFlood(settings));
        QCOMPARE(f.settle().size(), 1);            // alarm 0 is due at once
        QCOMPARE(f.settle(95).size(), 9);          // 10, 20 ... 90 ms
        QCOMPARE(f.control->floodAlarmsLeft(), 90);
        const QList<Heard> rest = f.settle(10000);
        QCOMPARE(rest.size(), 90);
        QCOMPARE(f.control->floodAlarmsLeft(), 0);
        for (const Heard &h : rest) {
            const bool cam = h.device == "21";
            QVERIFY(cam || h.device == "22");
            const QList<int> mix = {AlarmType::MotionDetect, AlarmType::VideoLost, AlarmType::AlarmInput,
                                    AlarmType::VideoBlock};
            QVERIFY(mix.contains(h.type));
            if (h.type == AlarmType::AlarmInput)
                QVERIFY(cam && h.channel < 2);   // the nvr has no alarm inputs
            else
                QVERIFY(h.channel >= 0 && h.channel < (cam ? 8 : 4));
        }
    }

    // Runs 0 and 1 share seed 7 and run 2 takes seed 8, each on its own fixture so that no
    // generator state carries over. 1000 per second for 200 ms gives 200 alarms a run.
    void theSameSeedGivesTheSameFlood()
    {
        QList<QByteArray> runs[3];
        const quint32 seeds[3] = {7, 7, 8};
        for (int r = 0; r < 3; ++r) {
            Fixture f;
            SimFloodSettings settings;
            settings.perSecond = 1000;
            settings.lengthMs = 200;
            settings.seed = seeds[r];
            settings.timeText = QStringLiteral("2026-12-14 07:59:00");
            QVERIFY(f.control->startAlarmFlood(settings));
            for (const Heard &h : f.settle(1000)) {
                QCOMPARE(h.time, QByteArray("2026-12-14 07:59:00"));
                runs[r].append(h.device + '/' + QByteArray::number(h.type) + '/' + QByteArray::number(h.channel));
            }
        }
        QCOMPARE(runs[0].size(), 200);
        QCOMPARE(runs[0], runs[1]);
        QVERIFY(runs[0] != runs[2]);
    }

    void floodsStopAndRefuse()
    {
        Fixture f;
        SimFloodSettings settings;
        settings.perSecond = 10;
        settings.lengthMs = 60000;
        settings.devices = QStringList{QStringLiteral("nvr")};
        settings.types = {AlarmType::VideoLost};
        QVERIFY(f.control->startAlarmFlood(settings));
        // At 10 per second alarms fall due at 0, 100 ... 1000 ms. Both ends count, which makes 11
        // and not 10.
        QCOMPARE(f.settle(1000).size(), 11);
        f.control->stopAlarmFlood();
        QVERIFY(f.settle(5000).isEmpty());

        QString error;
        settings.types = {AlarmType::DeviceOffline};
        QVERIFY(!f.control->startAlarmFlood(settings, &error));
        // The settings object is reused, so the previous reason for refusal is cleared before the
        // next one is set; otherwise a check could pass for the wrong reason.
        settings.types.clear();
        settings.devices = QStringList{QStringLiteral("hall")};   // a decoder raises no channel alarms
        QVERIFY(!f.control->startAlarmFlood(settings, &error));
        settings.devices = QStringList{QStringLiteral("nobody")};
        QVERIFY(!f.control->startAlarmFlood(settings, &error));
        QVERIFY(error.contains(QStringLiteral("nobody")));
        settings.devices.clear();
        settings.perSecond = 0;
        QVERIFY(!f.control->startAlarmFlood(settings, &error));
        QVERIFY(f.settle(5000).isEmpty());
    }
};

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included below it or the
// test does not link.
QTEST_GUILESS_MAIN(SimAlarmsTest)
#include "tst_SimAlarms.moc"
