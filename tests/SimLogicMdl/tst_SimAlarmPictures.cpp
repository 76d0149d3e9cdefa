/*
 * Raises alarms with pictures on the simulated back end and checks what its callback heard, and
 * the files on disk. Each test builds a Fixture, names the picture folder where one is wanted,
 * raises its alarms through the control object and collects them with settle(). The folder has to
 * be set before the alarm is raised, because the alarm carries the finished file's path.
 */
#include "SimAlarmTestFixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace SimAlarmTest;

// Alarms with pictures: the device writes a JPEG into a folder per day under
// the alarm-picture folder the client named, names it in the item alarm and
// adds the target item the type carries.
class SimAlarmPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    // where names the message block expected to carry the item, and rectOffset the byte in it
    // where four ints begin. For the face row they fill bytes 200 to 215 of a 244-byte item.
    void alarmWithPicture_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("where");
        QTest::addColumn<int>("rectOffset");
        QTest::newRow("motion") << int(AlarmType::MotionDetect) << QByteArray("data") << 0;
        QTest::newRow("line cross") << int(AlarmType::LineCross) << QByteArray("data") << 0;
        QTest::newRow("face detect") << int(AlarmType::FaceDetect) << QByteArray("items244") << 200;
    }
    void alarmWithPicture()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, where);
        QFETCH(int, rectOffset);
        QTemporaryDir dir;
        Fixture f;
        const QByteArray pictures = QFile::encodeName(dir.path() + QStringLiteral("/alarmpic"));
        f.backEnd->setStorePaths(pictures.constData(), "", "");
        SimAlarm a;
        a.device = QStringLiteral("cam");
        a.type = type;
        a.channel = 3;
        // The day in this text picks the subfolder, here /2026-12-14/, whatever today's date is.
        a.timeText = QStringLiteral("2026-12-14 08:15:00");
        a.withPicture = true;
        QVERIFY(f.control->raiseAlarm(a));
        const QList<Heard> heard = f.settle();
        QCOMPARE(heard.size(), 1);
        const Heard &h = heard.first();
        QCOMPARE(h.code, LogicCode::ItemAlarm);
        QCOMPARE(h.count, 1);
        QCOMPARE(h.where, where);
        const QString file = QString::fromUtf8(h.extra);
        QVERIFY(file.startsWith(QString::fromUtf8(pictures) + QStringLiteral("/2026-12-14/")));
        QImage image;
        QVERIFY(image.load(file, "JPEG"));
        QVERIFY(image.width() > 0);
        // Copied out rather than cast, as the bytes at the offset need not be aligned for int. The
        // last two values have to be positive.
        int rect[4] = {};
        std::memcpy(rect, h.items.constData() + rectOffset, sizeof rect);
        QVERIFY(rect[2] > 0 && rect[3] > 0);
    }

    // No setStorePaths() call here: the alarm must still arrive, with an empty picture name.
    void withoutFolderTheAlarmNamesNoPicture()
    {
        Fixture f;
        SimAlarm a;
        a.device = QStringLiteral("cam");
        a.withPicture = true;
        QVERIFY(f.control->raiseAlarm(a));
        const QList<Heard> heard = f.settle();
        QCOMPARE(heard.size(), 1);
        QVERIFY(heard.first().extra.isEmpty());
    }

    void floodCarriesPictures()
    {
        QTemporaryDir dir;
        Fixture f;
        const QByteArray pictures = QFile::encodeName(dir.path());
        f.backEnd->setStorePaths(pictures.constData(), "", "");
        SimFloodSettings settings;
        // 10 alarms a second for 1000 ms makes 10, and settle(1000) moves the manual clock over
        // the whole length.
        settings.perSecond = 10;
        settings.lengthMs = 1000;
        settings.withPictures = true;
        settings.timeText = QStringLiteral("2026-12-14 07:59:00");
        QVERIFY(f.control->startAlarmFlood(settings));
        const QList<Heard> heard = f.settle(1000);
        QCOMPARE(heard.size(), 10);
        // The alarms share one time text, so a file name built from the time alone would repeat;
        // ten distinct entries show that no picture replaced another.
        QSet<QByteArray> files;
        for (const Heard &h : heard) {
            QCOMPARE(h.code, LogicCode::ItemAlarm);
            QVERIFY(QFile::exists(QString::fromUtf8(h.extra)));
            files.insert(h.extra);
        }
        QCOMPARE(files.size(), 10);
    }
};

QTEST_MAIN(SimAlarmPicturesTest)
#include "tst_SimAlarmPictures.moc"
