// The simulated person library: the synthetic face pictures and the feature
// drawn from them, request 903 and its face library, and a camera that
// captures a face on cue.
#include "LogicMdlCodes.h"
#include "SimAnswerInbox.h"
#include "SimControl.h"
#include "SimFacePictures.h"
#include "SimLogicMdl.h"
#include "SimSiteParser.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// The channel in this text counts from 1, and the parser turns channel=3 into index 2, as
// siteScheduleAndFaults checks. The event lies an hour ahead so that it cannot add a capture of
// its own to the two answers cameraCapturesAFace counts.
const QByteArray kSite = R"SITE(
device gate encoder ip=10.0.0.5 channels=4 password=pw
at 1h face gate 2 channel=3
)SITE";

// A parse error is only logged and the spec is returned as it stands, so a mistake in kSite shows
// up as a warning followed by failures in the tests that use the site.
SimSiteSpec parsedSite()
{
    SimSiteSpec setup;
    QString error;
    if (!SimSiteParser::parse(kSite, QStringLiteral("test"), &setup, &error))
        qWarning() << error;
    return setup;
}

// A capture as the camera writes it and the back end reads it again.
QImage capture(int face, int shot, const QString &folder)
{
    return QImage(SimFacePictures::write(face, shot, folder));
}

} // namespace

class TestSimPersonLibrary : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs this before every data row as well as every plain test. The inbox is static, so
    // answers left over from one row would otherwise be counted in the next.
    void init() { SimAnswerInbox::take(); }
    void featuresTellFacesApart_data();
    void featuresTellFacesApart();
    void extractionThroughTheBackEnd_data();
    void extractionThroughTheBackEnd();
    void addPersonKeepsTheFeatureAndHandsTheCopyBack_data();
    void addPersonKeepsTheFeatureAndHandsTheCopyBack();
    void libraryOutlivesTheBackEnd_data();
    void libraryOutlivesTheBackEnd();
    void cameraCapturesAFace();
    void siteScheduleAndFaults();
};

void TestSimPersonLibrary::featuresTellFacesApart_data()
{
    QTest::addColumn<int>("faceA");
    QTest::addColumn<int>("faceB");
    QTest::addColumn<bool>("alike");
    for (int f = 1; f <= SimFacePictures::FaceCount; ++f) {
        QTest::newRow(qPrintable(QStringLiteral("face %1 twice").arg(f))) << f << f << true;
        // Pairs each face with the next one and wraps at the end: face 1 goes with 2, and the last
        // face, where the remainder is 0, goes with 1.
        const int other = f % SimFacePictures::FaceCount + 1;
        QTest::newRow(qPrintable(QStringLiteral("faces %1 and %2").arg(f).arg(other))) << f << other << false;
    }
}

void TestSimPersonLibrary::featuresTellFacesApart()
{
    QFETCH(int, faceA);
    QFETCH(int, faceB);
    QFETCH(bool, alike);
    QTemporaryDir dir;
    const QImage a = capture(faceA, 1, dir.path());
    // Shot 6 against shot 1 makes the "twice" rows compare two different captures of one face.
    // With equal shot numbers the inequality check below would have nothing to tell apart.
    const QImage b = capture(faceB, 6, dir.path());
    QCOMPARE(SimFacePictures::faceOf(a), faceA);
    QCOMPARE(SimFacePictures::faceOf(b), faceB);
    const double s = SimFacePictures::similarity(SimFacePictures::feature(a, 256), SimFacePictures::feature(b, 256));
    // The limits leave a wide gap: the same face must score above 0.95 and another face below 0.5,
    // so a threshold chosen between them separates the two cases.
    if (alike) {
        QVERIFY2(s > 0.95, qPrintable(QString::number(s)));
        QVERIFY(SimFacePictures::feature(a, 256) != SimFacePictures::feature(b, 256));  // two captures differ
    } else {
        QVERIFY2(s < 0.5, qPrintable(QString::number(s)));
    }
    // A picture without a face gives an empty feature rather than one of zeros, so callers can
    // test isEmpty() before comparing.
    QVERIFY(SimFacePictures::feature(capture(SimFacePictures::NoFace, 2, dir.path()), 256).isEmpty());
}

// The words column is the feature length in floats, and expected is the return value of
// extractFaceFeature: 1 for a feature written, 0 when the picture shows nobody or the length is 0.
void TestSimPersonLibrary::extractionThroughTheBackEnd_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("expected");
    QTest::newRow("face") << 512 << 1 << 1;
    QTest::newRow("nobody") << 512 << 0 << 0;
    QTest::newRow("no feature length") << 0 << 1 << 0;
    QTest::newRow("longer than a client record") << 5000 << 3 << 1;
}

void TestSimPersonLibrary::extractionThroughTheBackEnd()
{
    QFETCH(int, words);
    QFETCH(int, face);
    QFETCH(int, expected);
    QTemporaryDir dir;
    SimLogicMdl sim(parsedSite());
    sim.control()->setFaceFeatureSize(words);
    QCOMPARE(sim.getFaceFeatureSize(), words);
    // The picture argument is the UTF-8 path of the file, not pixel data. The byte array needs a
    // name because constData() has to stay valid during the call.
    const QByteArray path = SimFacePictures::write(face, 1, dir.path()).toUtf8();
    // At least one element is allocated, so data() points at real storage even in the row with
    // length 0. The zero fill is what gives the check of the last element its meaning.
    std::vector<float> feature(size_t(qMax(words, 1)), 0.0f);
    QCOMPARE(sim.extractFaceFeature(reinterpret_cast<const unsigned char *>(path.constData()), nullptr, 0, 0,
                                    SimFacePictures::Width, SimFacePictures::Height, 0, feature.data()),
             expected);
    // A feature cut short would leave the tail at zero. In the row of 5000 words this looks at
    // element 4999.
    if (expected == 1)
        QVERIFY(feature.back() != 0.0f);
}

void TestSimPersonLibrary::addPersonKeepsTheFeatureAndHandsTheCopyBack_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("stored") << 0;
    QTest::newRow("refused") << -3;
}

// Sending succeeds in both rows, because sendRequest only reports that the request was accepted.
// The verdict arrives later as value1 of the answer, and only a verdict of 0 may leave person 42
// in the library.
void TestSimPersonLibrary::addPersonKeepsTheFeatureAndHandsTheCopyBack()
{
    QFETCH(int, result);
    SimLogicMdl sim(parsedSite());
    sim.setMessageCallback(SimAnswerInbox::onAnswer, 0);
    SimControl *control = sim.control();
    control->setImmediate(true);
    control->setFaceFeatureSize(8);
    control->setAddPersonResult(result);
    // The message holds a bare pointer to these floats and no length, so their number must match
    // the feature size of 8 set above, and the vector must live until the answer has been taken.
    std::vector<float> copy = {1, 2, 3, 4, 5, 6, 7, 8};
    LogicMessage m;
    m.code = LogicCode::AddPersonToLibrary;
    m.value1 = 42;
    m.value2 = 1;
    m.data = copy.data();
    QCOMPARE(sim.sendRequest(&m, 0), 0);
    QVERIFY(control->waitIdle());
    const QList<LogicMessage> answers = SimAnswerInbox::take();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers[0].code, int(LogicCode::AddPersonToLibrary));
    // The answer carries the very pointer that was sent, in the refused row too, so a sender can
    // recognise its own buffer and release it.
    QCOMPARE(answers[0].data, static_cast<void *>(copy.data()));
    QCOMPARE(answers[0].value1, result);
    if (result == 0) {
        QCOMPARE(control->libraryPersonIds(), QList<int>{42});
        QCOMPARE(control->libraryFeature(42), QVector<float>({1, 2, 3, 4, 5, 6, 7, 8}));
    } else {
        QVERIFY(control->libraryPersonIds().isEmpty());
    }
}

// An empty value in the before column stands for a library written by a real earlier run, not for
// an empty file. Other values except "-" are written to the file as they are.
void TestSimPersonLibrary::libraryOutlivesTheBackEnd_data()
{
    QTest::addColumn<QByteArray>("before");  // the file's bytes at the start; "-" none
    QTest::addColumn<bool>("kept");          // the persons of earlier runs come back
    QTest::newRow("first run") << QByteArray("-") << false;
    QTest::newRow("later run") << QByteArray() << true;
    QTest::newRow("foreign file") << QByteArray("not a library") << false;
    QTest::newRow("truncated") << QByteArray("SFL1") << false;
}

// A server keeps the persons it was given: a back end made again over the
// same site file finds them; a file it cannot read is never overwritten.
void TestSimPersonLibrary::libraryOutlivesTheBackEnd()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    SimSiteSpec site = parsedSite();
    site.faceLibraryFile = dir.filePath(QStringLiteral("faces.dat"));
    // QCOMPARE and QVERIFY return from the lambda only, so a failure in here is recorded but the
    // test body carries on. The feature size is set on each call because each back end is a new
    // object.
    const auto addPerson = [](SimLogicMdl &sim, int id, std::vector<float> &copy) {
        sim.setMessageCallback(SimAnswerInbox::onAnswer, 0);
        sim.control()->setImmediate(true);
        sim.control()->setFaceFeatureSize(int(copy.size()));
        LogicMessage m;
        m.code = LogicCode::AddPersonToLibrary;
        m.value1 = id;
        m.value2 = 1;
        m.data = copy.data();
        QCOMPARE(sim.sendRequest(&m, 0), 0);
        QVERIFY(sim.control()->waitIdle());
        SimAnswerInbox::take();
    };
    std::vector<float> first = {1, 2, 3, 4}, second = {5, 6, 7, 8};
    if (before != "-") {
        if (before.isEmpty()) {  // an earlier run registered person 7
            // This back end is destroyed at the end of the block, before the one under test opens
            // the same file.
            SimLogicMdl earlier(site);
            addPerson(earlier, 7, first);
        } else {
            QFile f(site.faceLibraryFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
    }
    // The bytes are read before the back end under test exists, so they are the reference for
    // showing that an unreadable file stays untouched.
    const QByteArray start = QFile::exists(site.faceLibraryFile) ? [&] {
        QFile f(site.faceLibraryFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }() : QByteArray();
    {
        // The inner block ends this back end before the next is made, so whatever "after" knows
        // must have come from the file.
        SimLogicMdl sim(site);
        QCOMPARE(sim.control()->libraryPersonIds(), kept ? QList<int>{7} : QList<int>());
        if (kept)
            QCOMPARE(sim.control()->libraryFeature(7), QVector<float>({1, 2, 3, 4}));
        addPerson(sim, 9, second);
    }
    SimLogicMdl after(site);
    const bool readable = before == "-" || before.isEmpty();
    // Person 9 is added in every row, but reaches the next back end only if the file was readable:
    // {9} after a first run, {7, 9} after a later one, nothing for the foreign and truncated
    // files.
    QCOMPARE(after.control()->libraryPersonIds(), readable ? (kept ? QList<int>{7, 9} : QList<int>{9}) : QList<int>());
    if (readable) {
        QCOMPARE(after.control()->libraryFeature(9), QVector<float>({5, 6, 7, 8}));
    } else {
        QFile f(site.faceLibraryFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), start);
    }
}

void TestSimPersonLibrary::cameraCapturesAFace()
{
    QTemporaryDir dir;
    SimLogicMdl sim(parsedSite());
    sim.setMessageCallback(SimAnswerInbox::onAnswer, 0);
    SimControl *control = sim.control();
    control->setImmediate(true);
    sim.setStorePaths(dir.path().toUtf8().constData(), "", "");
    LogicMessage login;
    login.code = LogicCode::LoginDevice;
    login.value2 = 8000;
    login.value4 = 1;
    qstrncpy(login.text1, "10.0.0.5", sizeof login.text1);
    // The field holds two strings, user name and password, with a zero byte between them. A string
    // copy would stop at that byte, so all 9 bytes are copied, the final zero included.
    std::memcpy(login.text2, "admin\0pw", 9);
    qstrncpy(login.text3, "7", sizeof login.text3);
    login.wide1 = 1;
    QCOMPARE(sim.sendRequest(&login, 0), 0);
    QVERIFY(control->waitIdle());
    // Drops the answer to the login, so that the count of 2 below covers the captures alone.
    SimAnswerInbox::take();

    QString error;
    QVERIFY(!control->showFace(QStringLiteral("gate"), 1, 4, &error));  // channels 0 to 3
    // Face numbers end at FaceCount. Neither refused call may produce an alarm, or the count of
    // answers below would be wrong.
    QVERIFY(!control->showFace(QStringLiteral("gate"), SimFacePictures::FaceCount + 1, 0, &error));
    QVERIFY2(control->showFace(QStringLiteral("gate"), 3, 2, &error), qPrintable(error));
    // NoFace is a valid request: the camera still raises an alarm with a picture, only with nobody
    // in it. The error argument may be left out.
    QVERIFY(control->showFace(QStringLiteral("gate"), SimFacePictures::NoFace, 0));
    QVERIFY(control->waitIdle());
    const QList<LogicMessage> answers = SimAnswerInbox::take();
    QCOMPARE(answers.size(), 2);
    QCOMPARE(answers[0].code, int(LogicCode::ItemAlarm));
    QCOMPARE(answers[0].value1, int(AlarmType::FaceCaptureAlike));
    QCOMPARE(answers[0].value3, 2);
    // Alarms name the device by the login id given in text3 of the login, not by its site key
    // "gate".
    QCOMPARE(QByteArray(answers[0].text1), QByteArray("7"));
    const QString picture = QString::fromUtf8(answers[0].text3);
    QVERIFY(picture.startsWith(dir.path()));
    QCOMPARE(SimFacePictures::faceOf(QImage(picture)), 3);
    QCOMPARE(SimFacePictures::faceOf(QImage(QString::fromUtf8(answers[1].text3))), int(SimFacePictures::NoFace));
}

void TestSimPersonLibrary::siteScheduleAndFaults()
{
    const SimSiteSpec site = parsedSite();
    QCOMPARE(site.events.size(), 1);
    QCOMPARE(site.events[0].kind, SimEvent::Face);
    QCOMPARE(site.events[0].value, 2);
    QCOMPARE(site.events[0].channel, 2);
    // The device line put in front of each bad event is there so that "gate" can be resolved and
    // the fault lies in the event line: a face number of 9, no face number, or a bare every=1.
    for (const char *bad : {"at 1s face gate 9", "at 1s face gate", "at 1s face gate 1 every=1"}) {
        SimSiteSpec setup;
        QString error;
        QVERIFY2(!SimSiteParser::parse(QByteArray("device gate encoder ip=10.0.0.5\n") + bad, QStringLiteral("t"),
                                       &setup, &error),
                 bad);
        QVERIFY(!error.isEmpty());
    }
}

QTEST_MAIN(TestSimPersonLibrary)
#include "tst_SimPersonLibrary.moc"
