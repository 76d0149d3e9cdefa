// The face records as they travel: inside a QVariant, and the channel
// record built from a managed device with texts cut to fit.
#include "FaceServerDevice.h"
#include "FaceServer_Groups.h"
#include "VerifyServerInfo.h"

#include <QtTest>

#include <cstring>

// Checks the record types by value and by raw byte position. The channel record is read back at
// fixed offsets, so moving or resizing one of its fields fails here even though the code still
// compiles. Each test builds its own records, so none depends on another having run.
class TestFaceRecords : public QObject
{
    Q_OBJECT

private slots:
    void serverKeepsItsChannelsInAVariant();
    void channelRecordFromDevice_data();
    void channelRecordFromDevice();
    void libraryTexts();
};

void TestFaceRecords::serverKeepsItsChannelsInAVariant()
{
    VerifyServerInfo s;
    s.name = QStringLiteral("face");
    VerifyChannelInfo c;
    c.channel = 3;
    s.channels << c << c;
    const VerifyServerInfo back = QVariant::fromValue(s).value<VerifyServerInfo>();
    QCOMPARE(back.channels.size(), 2);
    QCOMPARE(back.channels[1].channel, 3);
    QCOMPARE(back.name, s.name);
}

void TestFaceRecords::channelRecordFromDevice_data()
{
    QTest::addColumn<int>("addressLength");
    QTest::addColumn<int>("userLength");
    QTest::addColumn<int>("keptAddress");
    QTest::addColumn<int>("keptUser");
    QTest::newRow("short") << 12 << 5 << 12 << 5;
    // One byte of each field goes to the terminator: the address runs from 128 to 384, so 400
    // characters keep 255; the user runs from 396 to 460, so 100 keep 63.
    QTest::newRow("cut to fit") << 400 << 100 << 255 << 63;
}

void TestFaceRecords::channelRecordFromDevice()
{
    QFETCH(int, addressLength);
    QFETCH(int, userLength);
    QFETCH(int, keptAddress);
    QFETCH(int, keptUser);
    DeviceDBInfo d;
    d.ip = QString(addressLength, QLatin1Char('a'));
    d.port = 37777;
    d.user = QString(userLength, QLatin1Char('u'));
    d.passwd = QString(userLength, QLatin1Char('p'));
    d.manufactory = 6;
    const FaceServerDevice r = FaceServerDevice::fromDevice(d, 4);
    const auto *bytes = reinterpret_cast<const unsigned char *>(&r);
    int at388 = 0, at384 = 0, at524 = 0;
    // Copying the bytes out avoids reading the record through an aliased int pointer.
    std::memcpy(&at384, bytes + 384, 4);
    std::memcpy(&at388, bytes + 388, 4);
    std::memcpy(&at524, bytes + 524, 4);
    QCOMPARE(at384, 37777);
    QCOMPARE(at388, 4);
    QCOMPARE(at524, 6);
    QCOMPARE(int(qstrlen(reinterpret_cast<const char *>(bytes + 128))), keptAddress);
    QCOMPARE(int(qstrlen(reinterpret_cast<const char *>(bytes + 396))), keptUser);
    QCOMPARE(int(qstrlen(reinterpret_cast<const char *>(bytes + 460))), keptUser);
    QVERIFY(r.codeText().isEmpty());
    // The int at 524 ends at 528; the bytes from there to 720 must be zero, not leftover memory.
    for (int i = 528; i < 720; ++i)
        QCOMPARE(int(bytes[i]), 0);
}

void TestFaceRecords::libraryTexts()
{
    FaceServer_Groups g;
    std::memset(g.id, 'i', sizeof g.id);  // no terminator
    qstrncpy(g.name, "Staff", sizeof g.name);
    // With all 64 bytes in use, idText() has to stop at the field's end; a plain C string read
    // would run past it.
    QCOMPARE(g.idText().size(), 64);
    QCOMPARE(g.nameText(), QStringLiteral("Staff"));
    const FaceServer_Groups back = QVariant::fromValue(g).value<FaceServer_Groups>();
    QCOMPARE(back.nameText(), QStringLiteral("Staff"));
}

QTEST_MAIN(TestFaceRecords)
#include "tst_FaceRecords.moc"
