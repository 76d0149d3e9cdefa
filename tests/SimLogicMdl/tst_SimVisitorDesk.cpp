// What the simulated back end does for the visitor desk: request 905 matches
// a feature against its face library (candidates and similarities in
// percent, blocks for the client to free; delayed, lost, empty and malformed
// answers), and request 802 switches a device's alarm output, kept with its
// time and shown on the device's test picture.
#include "LogicMdlCodes.h"
#include "SimAnswerInbox.h"
#include "SimControl.h"
#include "SimFacePictures.h"
#include "SimLogicMdl.h"
#include "SimVideoRenderer.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Counted in floats, so a block is 64 * 4 = 256 bytes. Tests that send features give the back end
// the same count through setFaceFeatureSize(), and the two must agree.
const int kWords = 64;

SimSiteSpec site()
{
    SimSiteSpec s;
    s.timeoutMs = 1000;
    return s;
}

// A feature block of the face's capture, allocated as the client does.
void *featureBlock(int face, int shot, const QString &folder)
{
    // The shot number selects one capture of a face: the library gets shot 1 and the visitor shot
    // 7, so the match is not made with the very picture that was enrolled.
    const QVector<float> f = SimFacePictures::feature(QImage(SimFacePictures::write(face, shot, folder)), kWords);
    // Whoever ends up owning the block must release it with delete[] as unsigned char, as
    // freeBlocks() does.
    auto *block = new unsigned char[kWords * sizeof(float)];
    std::memcpy(block, f.constData(), kWords * sizeof(float));
    return block;
}

// The 0 checked here only says that the request was accepted; its outcome comes later through the
// callback. Only the pointer to data is passed on, so the block has to outlive this call.
void send(SimLogicMdl &sim, int code, int value1, void *data)
{
    LogicMessage m;
    m.code = code;
    m.value1 = value1;
    m.value2 = 1;
    m.data = data;
    QCOMPARE(sim.sendRequest(&m, 0), 0);
}

// A null block gives count zeros, which lets matching() read the malformed answer, whose
// similarities are missing, without a special case.
QVector<int> ints(const void *block, int count)
{
    QVector<int> out(count);
    if (block)
        std::memcpy(out.data(), block, size_t(count) * sizeof(int));
    return out;
}

// Null blocks are fine, since delete[] ignores them. The message keeps its old pointers, so call
// this once per answer and read the blocks before it.
void freeBlocks(const LogicMessage &m)
{
    delete[] static_cast<unsigned char *>(m.data);
    delete[] static_cast<unsigned char *>(m.items244);
    delete[] static_cast<unsigned char *>(m.items1080);
}

} // namespace

class TestSimVisitorDesk : public QObject
{
    Q_OBJECT
private slots:
    // The inbox is shared by all tests, so answers left from an earlier one are dropped first.
    void init() { SimAnswerInbox::take(); }
    void matching_data();
    void matching();
    void lostAnswerFreesItsBlocks();
    void doorOutputs();
};

void TestSimVisitorDesk::matching_data()
{
    QTest::addColumn<int>("face");     // persons 101 to 103 are faces 1 to 3
    QTest::addColumn<QString>("mode"); // "", "empty", "malformed"
    QTest::addColumn<int>("best");     // person id of the first candidate; 0 none
    QTest::addColumn<bool>("passes");  // first similarity 81 or more
    QTest::newRow("registered face 2") << 2 << "" << 102 << true;
    // With -1 the first candidate's id is not checked, only that its similarity stays below 81. A
    // best of 0 demands no candidates at all, and a positive one must come first.
    QTest::newRow("unknown face 4") << 4 << "" << -1 << false;
    QTest::newRow("empty answer") << 2 << "empty" << 0 << false;
    QTest::newRow("malformed answer") << 2 << "malformed" << 102 << false;
}

void TestSimVisitorDesk::matching()
{
    QFETCH(int, face);
    QFETCH(QString, mode);
    QFETCH(int, best);
    QFETCH(bool, passes);
    QTemporaryDir dir;
    SimLogicMdl sim(site());
    sim.setMessageCallback(SimAnswerInbox::onAnswer, 0);
    SimControl *control = sim.control();
    control->setManualClock(true);
    control->setFaceFeatureSize(kWords);
    // The test keeps the enrolled blocks and frees them itself once the library requests are
    // answered. The visitor's block is different: it returns in the answer and is freed with it.
    std::vector<void *> copies;
    for (int f = 1; f <= 3; ++f) {
        copies.push_back(featureBlock(f, 1, dir.path()));
        send(sim, LogicCode::AddPersonToLibrary, 100 + f, copies.back());
    }
    SimVisitorMatchSettings settings;
    settings.delayMs = 300;
    settings.empty = mode == QLatin1String("empty");
    settings.malformed = mode == QLatin1String("malformed");
    control->setVisitorMatch(settings);
    void *feature = featureBlock(face, 7, dir.path());
    send(sim, LogicCode::AddVisitorPerson, 12, feature);
    QVERIFY(control->waitIdle());  // every request taken in at the same back-end time
    // Brings out the enrolment answers well before the match is due at 300 ms, so that they can be
    // taken away and the later count sees the match alone.
    control->advanceClock(100);
    QVERIFY(control->waitIdle());
    SimAnswerInbox::take();  // the 903 answers
    for (void *c : copies)
        delete[] static_cast<unsigned char *>(c);
    // 100 + 199 = 299 ms, one short of the delay of 300.
    control->advanceClock(199);
    QVERIFY(control->waitIdle());
    QVERIFY(SimAnswerInbox::take().isEmpty());  // not yet
    control->advanceClock(1);
    QVERIFY(control->waitIdle());

    const QList<LogicMessage> answers = SimAnswerInbox::take();
    QCOMPARE(answers.size(), 1);
    const LogicMessage &a = answers[0];
    QCOMPARE(a.code, int(LogicCode::AddVisitorPerson));
    QCOMPARE(a.value3, 12);          // the capturing device
    QCOMPARE(a.data, feature);       // handed back
    const QVector<int> ids = ints(a.items244, a.value2);
    const QVector<int> similarities = ints(a.items1080, a.value2);
    if (best == 0) {
        QCOMPARE(a.value2, 0);
        QVERIFY(!a.items244 && !a.items1080);
    } else if (best > 0) {
        QVERIFY(a.value2 >= 1);
        QCOMPARE(ids.first(), best);
    }
    if (mode == QLatin1String("malformed")) {
        // Malformed here means a positive count with ids but no similarity block, so the
        // similarities read as zeros and are not judged.
        QVERIFY(a.value2 > 0);
        QVERIFY(a.items244 && !a.items1080);
    } else if (a.value2 > 0) {
        QCOMPARE(similarities.first() >= 81, passes);
        // Ascending when read from the back means highest first, for example 95, 60, 40; equal
        // neighbours are allowed.
        QVERIFY(std::is_sorted(similarities.rbegin(), similarities.rend()));
        QVERIFY(similarities.last() <= 100 && similarities.last() > 0);
    }
    freeBlocks(a);
}

void TestSimVisitorDesk::lostAnswerFreesItsBlocks()
{
    QTemporaryDir dir;
    SimLogicMdl sim(site());
    sim.setMessageCallback(SimAnswerInbox::onAnswer, 0);
    SimControl *control = sim.control();
    // No delay is under test here, so answers need no clock steps.
    control->setImmediate(true);
    control->setFaceFeatureSize(kWords);
    SimVisitorMatchSettings lost;
    lost.lose = true;
    control->setVisitorMatch(lost);
    send(sim, LogicCode::AddVisitorPerson, 12, featureBlock(1, 1, dir.path()));  // freed by the back end
    QVERIFY(control->waitIdle());
    QVERIFY(SimAnswerInbox::take().isEmpty());
    // Default settings switch the loss off again. The second request shows that the back end still
    // answers after dropping one.
    control->setVisitorMatch(SimVisitorMatchSettings());
    send(sim, LogicCode::AddVisitorPerson, 12, featureBlock(1, 2, dir.path()));
    QVERIFY(control->waitIdle());
    const QList<LogicMessage> answers = SimAnswerInbox::take();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers[0].value2, 0);  // an empty library
    freeBlocks(answers[0]);
}

void TestSimVisitorDesk::doorOutputs()
{
    SimLogicMdl sim(site());
    SimControl *control = sim.control();
    control->setManualClock(true);
    // Outputs count from 0 in the request but from 1 in the renderer and the switch log, so
    // door(0, 1) shows up as output 1.
    auto door = [&](int output0, int on) {
        LogicMessage m;
        m.code = LogicCode::ControlAlarmOutput;
        m.value1 = output0;
        m.value2 = on;
        qstrncpy(m.text1, "12", sizeof m.text1);
        QCOMPARE(sim.sendRequest(&m, 0), 0);
        QVERIFY(control->waitIdle());
    };
    door(0, 1);
    QCOMPARE(SimVideoRenderer::outputsOf(12), QList<int>{1});
    QCOMPARE(SimVideoRenderer::outputsOf(13), QList<int>());
    SimVideoRenderer::Stream stream;
    stream.deviceId = 12;
    stream.channel = 1;
    // Both pictures are asked for with the same stream, second argument and size, so none of these
    // can explain the difference found after the door is switched off.
    const QImage open = SimVideoRenderer::frameImage(stream, 0, QSize(320, 240));
    control->advanceClock(2000);
    door(0, 0);
    QCOMPARE(SimVideoRenderer::outputsOf(12), QList<int>());
    QVERIFY(SimVideoRenderer::frameImage(stream, 0, QSize(320, 240)) != open);  // the picture says so

    const QList<SimOutputSwitch> switches = control->outputSwitches();
    QCOMPARE(switches.size(), 2);
    QCOMPARE(switches[0].deviceId, QByteArray("12"));
    QCOMPARE(switches[0].output, 1);
    QVERIFY(switches[0].on);
    QVERIFY(!switches[1].on);
    QCOMPARE(switches[1].clockMs - switches[0].clockMs, qint64(2000));
}

QTEST_MAIN(TestSimVisitorDesk)
#include "tst_SimVisitorDesk.moc"
