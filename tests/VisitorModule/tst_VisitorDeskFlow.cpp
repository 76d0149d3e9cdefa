// The visitor desk's decisions without a window: which candidate a match
// answer names and what follows (visit row, door), answers that are lost,
// late or malformed (every block freed once: run under AddressSanitizer),
// and the door's timing on a clock the test moves. Captures are decoded on
// the shared picture loader's workers; tests hold a decode under way.
#include "HeldPictureReads.h"
#include "HostilePictures.h"
#include "LateMatchAnswers.h"
#include "NoticeView.h"
#include "PictureLoader.h"
#include "SqlVisitorDatabase.h"
#include "VisitLogPages.h"
#include "VisitorDeskFlow.h"
#include "VisitorDeskSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

const int Device = 12;

} // namespace

class tst_VisitorDeskFlow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void matchTable_data();
    void matchTable();
    void lostAnswerDoesNotStopMatching();
    void captureWhilePendingIsNotMatched();
    void capturesThatAreNoPhotoAreNotMatched_data();
    void capturesThatAreNoPhotoAreNotMatched();
    void captureDecodedOffTheGuiThread();
    void capturesTakenInTurn_data();
    void capturesTakenInTurn();
    void laterCaptureWaitsForEarlierDecode();
    void flowGoneDuringDecode();
    void answersAfterTheDeskWentAreFreed();
    void foreignAnswerIsLeftAlone();
    void visitRow_data();
    void visitRow();
    void failedVisitKeepsDoorDecision();
    void operatorDecisionsAreRecorded_data();
    void operatorDecisionsAreRecorded();
    void doorTiming_data();
    void doorTiming();

private:
    // Hands over one capture of the picture and waits for its decode; true
    // when a match request went out.
    bool decodeOne(const QString &picture, int device = Device);
    // Sends one capture; the feature the desk sent with it.
    void *captureOne();

    std::unique_ptr<PersonFixture> m_fx;
    std::unique_ptr<SqlVisitorDatabase> m_desk;
    FakePersonLibrary m_features;
    FakeVisitorDesk m_port;
    ManualClock m_clock;
    std::unique_ptr<VisitorDeskFlow> m_flow;
    QString m_picture;
};

void tst_VisitorDeskFlow::init()
{
    m_fx.reset(new PersonFixture);
    m_desk.reset(new SqlVisitorDatabase);
    m_features = FakePersonLibrary();
    m_port = FakeVisitorDesk();
    m_clock = ManualClock();
    m_flow.reset(new VisitorDeskFlow(m_features, m_port, *m_desk, [this] { return m_clock(); }));
    m_picture = m_fx->capturePicture();
}

void tst_VisitorDeskFlow::cleanup()
{
    m_flow.reset();
    m_desk.reset();
    m_fx.reset();
}

bool tst_VisitorDeskFlow::decodeOne(const QString &picture, int device)
{
    const size_t before = m_port.requests.size();
    if (!m_flow->capture(device, picture))
        return false;
    if (!QTest::qWaitFor([this] { return !m_flow->decoding(); }, 30000))
        return false;
    return m_port.requests.size() == before + 1;
}

void *tst_VisitorDeskFlow::captureOne()
{
    return decodeOne(m_picture) ? m_port.requests.back() : nullptr;
}

void tst_VisitorDeskFlow::matchTable_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("ids");   // 1 and 2 are guests, 3 black-listed, 4 deleted, 9 unknown
    QTest::addColumn<QVector<int>>("similarities");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("door");

    const QStringList none;
    const QStringList opened{"12:1:on"};
    QTest::newRow("nobody") << 0 << QVector<int>{} << QVector<int>{} << int(VisitorDeskFlow::NoCandidate) << ""
                            << none;
    QTest::newRow("tie keeps the first") << 2 << QVector<int>{1, 2} << QVector<int>{90, 90}
                                         << int(VisitorDeskFlow::Passed) << "Ann" << opened;
    QTest::newRow("81 passes, 80 does not") << 2 << QVector<int>{1, 2} << QVector<int>{80, 81}
                                            << int(VisitorDeskFlow::Passed) << "Bob" << opened;
    QTest::newRow("80 alone") << 1 << QVector<int>{1} << QVector<int>{80} << int(VisitorDeskFlow::NotFound) << ""
                              << none;
    QTest::newRow("black-listed 95") << 1 << QVector<int>{3} << QVector<int>{95}
                                     << int(VisitorDeskFlow::BlackListed) << "Eve" << none;
    QTest::newRow("unknown id") << 1 << QVector<int>{9} << QVector<int>{99} << int(VisitorDeskFlow::NotFound) << ""
                                << none;
    // The face library keeps a deleted person's face: the guest enrolled
    // again from the same face is the one recognised.
    QTest::newRow("a deleted record outranks the guest") << 2 << QVector<int>{4, 1} << QVector<int>{99, 90}
                                                         << int(VisitorDeskFlow::Passed) << "Ann" << opened;
    QTest::newRow("a deleted record ties the guest") << 2 << QVector<int>{4, 2} << QVector<int>{90, 90}
                                                     << int(VisitorDeskFlow::Passed) << "Bob" << opened;
    QTest::newRow("a deleted record above a guest too far") << 2 << QVector<int>{4, 1} << QVector<int>{99, 80}
                                                            << int(VisitorDeskFlow::NotFound) << "" << none;
    QTest::newRow("count without arrays") << 2 << QVector<int>{} << QVector<int>{}
                                          << int(VisitorDeskFlow::NoCandidate) << "" << none;
    QTest::newRow("count without similarities") << 2 << QVector<int>{1, 2} << QVector<int>{}
                                                << int(VisitorDeskFlow::NoCandidate) << "" << none;
    QTest::newRow("negative count") << -5 << QVector<int>{1} << QVector<int>{99}
                                    << int(VisitorDeskFlow::NoCandidate) << "" << none;
    // Candidates beyond the bound are never read.
    QVector<int> manyIds(VisitorDeskFlow::MaxCandidates + 4, 9), manySims(VisitorDeskFlow::MaxCandidates + 4, 10);
    manyIds.last() = 1;
    manySims.last() = 99;
    QTest::newRow("count above the bound") << manyIds.size() << manyIds << manySims
                                           << int(VisitorDeskFlow::NotFound) << "" << none;
}

void tst_VisitorDeskFlow::matchTable()
{
    QFETCH(int, count);
    QFETCH(QVector<int>, ids);
    QFETCH(QVector<int>, similarities);
    QFETCH(int, verdict);
    QFETCH(QString, name);
    QFETCH(QStringList, door);
    QCOMPARE(m_fx->addPerson(1, "Ann"), 1);
    QCOMPARE(m_fx->addPerson(1, "Bob"), 2);
    QCOMPARE(m_fx->addPerson(-1, "Eve"), 3);
    QCOMPARE(m_fx->addPerson(1, "Dan"), 4);
    m_fx->store->deletePerson(4);

    void *feature = captureOne();
    QVERIFY(feature);
    QVERIFY(m_flow->matchPending());
    MatchAnswer a(feature, count, std::vector<int>(ids.cbegin(), ids.cend()),
                  std::vector<int>(similarities.cbegin(), similarities.cend()));
    const VisitorDeskFlow::Match m = m_flow->answer(NoticeView(*a.n));
    QCOMPARE(int(m.verdict), verdict);
    QCOMPARE(m.person ? QString::fromUtf8(m.person->name) : QString(), name);
    QCOMPARE(m_port.switches, door);
    QCOMPARE(m.recorded, !name.isEmpty());
    QVERIFY(!m_flow->matchPending());
    QVERIFY(!m_desk->isOpen());  // open only while an answer is handled
    m_clock.ms += 2000;
    m_flow->door().closeDue(m_clock.ms);
    QCOMPARE(m_port.switches.size(), door.size() * 2);  // and off again
}

void tst_VisitorDeskFlow::lostAnswerDoesNotStopMatching()
{
    QCOMPARE(m_fx->addPerson(1, "Ann"), 1);
    void *lost = captureOne();
    QVERIFY(lost);
    m_clock.ms += VisitorDeskFlow::AnswerWaitMs - 1;
    QVERIFY(!captureOne());  // still waiting
    m_clock.ms += 1;
    void *next = captureOne();
    QVERIFY(next && next != lost);

    {   // The lost answer comes after all: freed (with its arrays) and ignored.
        MatchAnswer late(lost, 1, {1}, {99});
        QCOMPARE(int(m_flow->answer(NoticeView(*late.n)).verdict), int(VisitorDeskFlow::Ignored));
        QVERIFY(m_port.switches.isEmpty());
        QVERIFY(m_flow->matchPending());
        // A second listener's view of it frees nothing again.
        QCOMPARE(int(m_flow->answer(NoticeView(*late.n)).verdict), int(VisitorDeskFlow::Ignored));
    }
    MatchAnswer current(next, 1, {1}, {99});
    QCOMPARE(int(m_flow->answer(NoticeView(*current.n)).verdict), int(VisitorDeskFlow::Passed));
    QCOMPARE(m_port.switches, QStringList{"12:1:on"});
}

void tst_VisitorDeskFlow::captureWhilePendingIsNotMatched()
{
    void *feature = captureOne();
    QVERIFY(feature);
    QVERIFY(!m_flow->capture(Device, m_picture));
    QVERIFY(!m_flow->capture(Device, m_fx->dir.filePath("missing.jpg")));
    MatchAnswer a(feature, 0, {}, {});
    m_flow->answer(NoticeView(*a.n));
    QVERIFY(!decodeOne(m_fx->dir.filePath("missing.jpg")));  // no picture, no request
    m_features.extractResult = 0;
    QVERIFY(!decodeOne(m_picture));  // no face, feature freed
    QCOMPARE(m_port.requests.size(), size_t(1));
}

void tst_VisitorDeskFlow::capturesThatAreNoPhotoAreNotMatched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << "pipe";  // reading it would hold the GUI thread
    QTest::newRow("claims too many pixels") << "claims";
    QTest::newRow("no picture") << "text";
    QTest::newRow("a sound header, damaged data") << "damaged";
}

// Only a capture that loads within the photo bounds is matched; what is no
// photo sends no request and holds nothing.
void tst_VisitorDeskFlow::capturesThatAreNoPhotoAreNotMatched()
{
    QFETCH(QString, kind);
    const QString path = m_fx->dir.filePath(QStringLiteral("capture-") + kind + QStringLiteral(".png"));
    if (kind == QLatin1String("pipe"))
        QVERIFY(HostilePictures::makeFifo(path));
    else
        QVERIFY(HostilePictures::writeFile(path, kind == QLatin1String("claims")
                                                     ? HostilePictures::claimingPng(60000, 60000)
                                                 : kind == QLatin1String("damaged")
                                                     ? HostilePictures::damagedPng(QSize(500, 200))
                                                     : QByteArray("no picture")));
    QVERIFY(!decodeOne(path));
    QCOMPARE(m_features.extractCalls, 0);
    QVERIFY(m_port.requests.empty());
    QVERIFY(captureOne());  // a photo after it is matched
    MatchAnswer a(m_port.requests.back(), 0, {}, {});
    m_flow->answer(NoticeView(*a.n));
}

// The capture's whole picture is decoded on a worker: while it is, the GUI
// thread serves on and nothing is sent; the match follows its decode.
void tst_VisitorDeskFlow::captureDecodedOffTheGuiThread()
{
    HeldPictureReads reads(PictureLoader::shared(), m_picture);
    QVERIFY(m_flow->capture(Device, m_picture));
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QVERIFY(m_flow->decoding());
    QCoreApplication::processEvents();
    QVERIFY(m_port.requests.empty());
    QCOMPARE(m_flow->shownVisitor().device, 0);  // shown once sent
    reads.release.release();
    QTRY_COMPARE(m_port.requests.size(), size_t(1));
    QVERIFY(!m_flow->decoding());
    QVERIFY(m_flow->matchPending());
    QCOMPARE(m_flow->shownVisitor().device, Device);
    QCOMPARE(m_features.extractedFrom, QStringList{m_picture});
    QCOMPARE(reads.guiThreadReads.load(), 0);
    MatchAnswer a(m_port.requests.back(), 0, {}, {});
    QCOMPARE(int(m_flow->answer(NoticeView(*a.n)).verdict), int(VisitorDeskFlow::NoCandidate));
}

void tst_VisitorDeskFlow::capturesTakenInTurn_data()
{
    QTest::addColumn<QStringList>("faceless");   // of "guest" (device 12) and "next" (device 13)
    QTest::addColumn<QStringList>("extracted");  // in turn
    QTest::addColumn<int>("matchedDevice");      // 0: no request, nothing shown
    QTest::newRow("a guest, then a capture without a face")
        << QStringList{"next"} << QStringList{"guest"} << Device;
    QTest::newRow("two faces") << QStringList() << QStringList{"guest"} << Device;
    QTest::newRow("no face, then a guest") << QStringList{"guest"} << QStringList{"guest", "next"} << Device + 1;
    QTest::newRow("no face in either") << QStringList{"guest", "next"} << QStringList{"guest", "next"} << 0;
}

// Captures handed over in one round (a guest's and a report's) are taken in
// the order they came: the first that yields a feature is matched, shown
// and, for a guest, recorded; those behind it are only listed. A capture
// that yields no feature is never shown: it would part the capture shown
// from its verdict.
void tst_VisitorDeskFlow::capturesTakenInTurn()
{
    QFETCH(QStringList, faceless);
    QFETCH(QStringList, extracted);
    QFETCH(int, matchedDevice);
    QCOMPARE(m_fx->addPerson(1, "Ann"), 1);
    const QMap<QString, QString> pictures{{"guest", m_fx->capturePicture(QStringLiteral("guest.jpg"))},
                                          {"next", m_fx->capturePicture(QStringLiteral("next.jpg"))}};
    for (const QString &name : faceless)
        m_features.faceless << pictures[name];
    QStringList shownPictures;
    m_flow->setCaptureShown([&shownPictures](const QString &picture, const QString &) { shownPictures << picture; });
    QVERIFY(m_flow->capture(Device, pictures["guest"]));
    QVERIFY(m_flow->capture(Device + 1, pictures["next"]));
    QTRY_VERIFY(!m_flow->decoding());
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QStringList expectExtracted;
    for (const QString &name : extracted)
        expectExtracted << pictures[name];
    QCOMPARE(m_features.extractedFrom, expectExtracted);
    const QStringList expectShown = matchedDevice ? QStringList{expectExtracted.last()} : QStringList();
    QCOMPARE(shownPictures, expectShown);
    QCOMPARE(m_flow->shownVisitor().device, matchedDevice);
    QCOMPARE(m_port.requests.size(), size_t(matchedDevice ? 1 : 0));
    if (!matchedDevice)
        return;
    MatchAnswer a(m_port.requests.back(), 1, {1}, {93}, matchedDevice);
    const VisitorDeskFlow::Match m = m_flow->answer(NoticeView(*a.n));
    QCOMPARE(int(m.verdict), int(VisitorDeskFlow::Passed));
    QVERIFY(m.recorded);
    QCOMPARE(m_port.switches, QStringList{QStringLiteral("%1:1:on").arg(matchedDevice)});
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(q.exec(QStringLiteral("select name from vistorInfoTable")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Ann"));
    QVERIFY(!q.next());
}

// A capture of another device comes while the first is still decoded: it
// waits, and once the first yields a feature it is never decoded; the first
// stays the one shown and matched however long its decode takes.
void tst_VisitorDeskFlow::laterCaptureWaitsForEarlierDecode()
{
    const QString earlier = m_fx->capturePicture(QStringLiteral("earlier.jpg"));
    HeldPictureReads reads(PictureLoader::shared(), earlier);
    QVERIFY(m_flow->capture(Device, earlier));
    QVERIFY(reads.started.tryAcquire(1, 30000));
    QVERIFY(m_flow->capture(Device + 1, m_picture));
    QCoreApplication::processEvents();
    QCOMPARE(m_flow->shownVisitor().device, 0);
    QVERIFY(m_port.requests.empty());
    reads.release.release();
    QTRY_COMPARE(m_port.requests.size(), size_t(1));
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!m_flow->decoding());
    QCOMPARE(reads.reads.load(), 1);
    QCOMPARE(m_features.extractedFrom, QStringList{earlier});
    QCOMPARE(m_flow->shownVisitor().device, Device);
    QVERIFY(m_flow->matchPending());
    MatchAnswer a(m_port.requests.back(), 0, {}, {});
    QCOMPARE(int(m_flow->answer(NoticeView(*a.n)).verdict), int(VisitorDeskFlow::NoCandidate));
}

// The desk goes while a capture is decoded: its decode answers nobody.
void tst_VisitorDeskFlow::flowGoneDuringDecode()
{
    HeldPictureReads reads(PictureLoader::shared(), m_picture);
    QVERIFY(m_flow->capture(Device, m_picture));
    QVERIFY(reads.started.tryAcquire(1, 30000));
    m_flow.reset();
    reads.release.release();
    PictureLoader::shared()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(m_features.extractCalls, 0);
    QVERIFY(m_port.requests.empty());
}

// The desk goes while one answer is awaited and another was given up on:
// their answers, when they come, are freed with their blocks once (else
// LeakSanitizer reports them) and act on nothing.
void tst_VisitorDeskFlow::answersAfterTheDeskWentAreFreed()
{
    QCOMPARE(m_fx->addPerson(1, "Ann"), 1);
    void *givenUp = captureOne();
    QVERIFY(givenUp);
    m_clock.ms += VisitorDeskFlow::AnswerWaitMs;
    void *awaited = captureOne();
    QVERIFY(awaited && awaited != givenUp);
    QVERIFY(m_flow->matchPending());
    const int before = LateMatchAnswers::outstanding();
    m_flow.reset();
    QCOMPARE(LateMatchAnswers::outstanding(), before + 2);
    for (void *feature : {awaited, givenUp}) {
        MatchAnswer late(feature, 1, {1}, {99});
        QVERIFY(LateMatchAnswers::releaseAnswered(NoticeView(*late.n)));
        QVERIFY(!LateMatchAnswers::releaseAnswered(NoticeView(*late.n)));
    }
    QCOMPARE(LateMatchAnswers::outstanding(), before);
    QVERIFY(m_port.switches.isEmpty());
}

void tst_VisitorDeskFlow::foreignAnswerIsLeftAlone()
{
    // An answer carrying a feature this desk never sent is not its to free.
    float other[4] = {};
    DEVICENOTICE n;
    n.code = LogicCode::AddVisitorPerson;
    n.param4 = 1;
    n.data = other;
    QCOMPARE(int(m_flow->answer(NoticeView(n)).verdict), int(VisitorDeskFlow::Ignored));
    n.code = LogicCode::AddPersonToLibrary;
    QCOMPARE(int(m_flow->answer(NoticeView(n)).verdict), int(VisitorDeskFlow::Ignored));
}

void tst_VisitorDeskFlow::visitRow_data()
{
    QTest::addColumn<int>("org");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("passReason");
    QTest::addColumn<QString>("visitReason");
    QTest::addColumn<QString>("exported");  // the reason as the workbook gets it
    QTest::newRow("guest") << 1 << int(VisitorDeskFlow::Passed) << 1 << "" << "AutoRecog";
    // Kept out: logged as the refusal it is, not as an automatic pass.
    QTest::newRow("black-listed") << -1 << int(VisitorDeskFlow::BlackListed) << 4 << "black list" << "RejectPass";
}

void tst_VisitorDeskFlow::visitRow()
{
    QFETCH(int, org);
    QFETCH(int, verdict);
    QFETCH(int, passReason);
    QFETCH(QString, visitReason);
    QFETCH(QString, exported);
    QCOMPARE(m_fx->addPerson(org, "Ann", true), 1);
    MatchAnswer a(captureOne(), 1, {1}, {93});
    const VisitorDeskFlow::Match m = m_flow->answer(NoticeView(*a.n));
    QCOMPARE(int(m.verdict), verdict);
    QVERIFY(m.recorded);
    QCOMPARE(m.similarity, 93);
    QCOMPARE(m_port.switches, verdict == VisitorDeskFlow::Passed ? QStringList{"12:1:on"} : QStringList());

    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(q.exec(QStringLiteral("select personId, name, sex, type, certificate, company, tovistorName, "
                                  "passReason, visitReason, visitTime, picturePath from vistorInfoTable")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Ann"));
    QCOMPARE(q.value(2).toInt(), 0);
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toString(), QStringLiteral("C-1"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("Unit"));
    QCOMPARE(q.value(6).toString(), QString());
    QCOMPARE(q.value(7).toInt(), passReason);
    QCOMPARE(q.value(8).toString(), visitReason);
    QCOMPARE(q.value(9).toString(),
             SqlVisitorDatabase::visitTimeText(QDateTime::fromMSecsSinceEpoch(m_clock.ms)));
    QCOMPARE(q.value(10).toString(), QString::fromUtf8(m.person->picturePath));
    QVERIFY(!q.value(10).toString().isEmpty());
    QVERIFY(!q.next());

    // The log finds it under its own reason, and exports it so.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(m_clock.ms);
    VisitLogPages log;
    VisitLogPages::Filter f;
    f.passReason = passReason;
    f.begin = at;
    f.end = at;
    QCOMPARE(log.search(*m_fx->store, f), 1);
    QCOMPARE(log.exportAll(), (QList<QStringList>{{"1", "Ann", exported,
                                                    SqlVisitorDatabase::visitTimeText(at), visitReason}}));
    f.passReason = passReason == 1 ? 4 : 1;
    QCOMPARE(log.search(*m_fx->store, f), 0);
}

void tst_VisitorDeskFlow::failedVisitKeepsDoorDecision()
{
    QCOMPARE(m_fx->addPerson(1, "Ann"), 1);
    QSqlQuery refuse(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(refuse.exec(QStringLiteral("create trigger refuse before insert on vistorInfoTable "
                                       "begin select raise(fail, 'disk full'); end")));
    MatchAnswer a(captureOne(), 1, {1}, {95});
    const VisitorDeskFlow::Match m = m_flow->answer(NoticeView(*a.n));
    QCOMPARE(int(m.verdict), int(VisitorDeskFlow::Passed));
    QVERIFY(!m.recorded);
    QCOMPARE(m_port.switches, QStringList{"12:1:on"});
}

void tst_VisitorDeskFlow::operatorDecisionsAreRecorded_data()
{
    QTest::addColumn<QVector<int>>("ids");  // the answer of the capture shown: 1 a guest, 2 black-listed
    QTest::addColumn<QVector<int>>("similarities");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("reason");         // of the manual pass
    QTest::addColumn<QStringList>("row");    // personId, name, type, certificate, company, tovistorName,
                                             // passReason, visitReason
    QTest::newRow("refusing the black-listed person shown")
        << QVector<int>{2} << QVector<int>{95} << true << 0
        << QStringList{"2", "Eve", "1", "C-2", "Unit", "", "4", "no appointment"};
    QTest::newRow("refusing nobody recognised")
        << QVector<int>{} << QVector<int>{} << true << 0 << QStringList{"-1", "", "-1", "", "", "", "4", "no appointment"};
    QTest::newRow("letting in someone the operator knows")
        << QVector<int>{1} << QVector<int>{70} << false << int(ManualPass::OperatorRecognised)
        << QStringList{"-1", "", "-1", "", "", "", "2", "the driver"};
    QTest::newRow("letting in the guest shown without a reason")
        << QVector<int>{1} << QVector<int>{93} << false << int(ManualPass::Unstated)
        << QStringList{"1", "Ann", "1", "C-1", "Unit", "", "2", ""};
    QTest::newRow("letting in a visitor from outside")
        << QVector<int>{} << QVector<int>{} << false << int(ManualPass::OutsideVisitor)
        << QStringList{"-1", "Bob Black", "2", "P-77", "Haulage Ltd", "Ann", "3", "delivery"};
}

// Manual passes and refusals are visit rows of their own: the person the
// answer of the capture shown named, or what the operator typed.
void tst_VisitorDeskFlow::operatorDecisionsAreRecorded()
{
    QFETCH(QVector<int>, ids);
    QFETCH(QVector<int>, similarities);
    QFETCH(bool, refuse);
    QFETCH(int, reason);
    QFETCH(QStringList, row);
    QCOMPARE(m_fx->addPerson(1, "Ann"), 1);
    QCOMPARE(m_fx->addPerson(-1, "Eve"), 2);
    MatchAnswer a(captureOne(), ids.size(), std::vector<int>(ids.cbegin(), ids.cend()),
                  std::vector<int>(similarities.cbegin(), similarities.cend()));
    m_flow->answer(NoticeView(*a.n));
    QSqlQuery clear(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(clear.exec(QStringLiteral("delete from vistorInfoTable")));
    m_clock.ms += 5000;
    ManualPass pass;
    pass.reason = reason;
    pass.memo = QStringLiteral("the driver");
    pass.visitor = QStringLiteral("Bob Black");
    pass.employee = QStringLiteral("Ann");
    pass.credential = 1;
    pass.number = QStringLiteral("P-77");
    pass.company = QStringLiteral("Haulage Ltd");
    pass.visitReason = QStringLiteral("delivery");
    QVERIFY(refuse ? m_flow->recordRefusal(QStringLiteral("no appointment")) : m_flow->recordManualPass(pass));
    QVERIFY(!m_desk->isOpen());

    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(q.exec(QStringLiteral("select personId, name, type, certificate, company, tovistorName, passReason, "
                                  "visitReason, visitTime from vistorInfoTable")));
    QVERIFY(q.next());
    QStringList stored;
    for (int c = 0; c < row.size(); ++c)
        stored << q.value(c).toString();
    QCOMPARE(stored, row);
    QCOMPARE(q.value(8).toString(), SqlVisitorDatabase::visitTimeText(QDateTime::fromMSecsSinceEpoch(m_clock.ms)));
    QVERIFY(!q.next());
}

void tst_VisitorDeskFlow::doorTiming_data()
{
    QTest::addColumn<int>("doorDevice");
    QTest::addColumn<bool>("captureShown");
    QTest::addColumn<QList<int>>("releasesAt");  // ms; -1 a manual release at 0
    QTest::addColumn<QStringList>("at1999");
    QTest::addColumn<QStringList>("at3499");
    QTest::addColumn<QStringList>("at3500");

    const QStringList on12{"12:1:on"}, twice12{"12:1:on", "12:1:on"};
    QTest::newRow("one release") << 0 << true << QList<int>{0} << on12 << (on12 + QStringList{"12:1:off"})
                                 << (on12 + QStringList{"12:1:off"});
    QTest::newRow("second release at 1.5 s keeps it open")
        << 0 << true << QList<int>{0, 1500} << twice12 << twice12 << (twice12 + QStringList{"12:1:off"});
    QTest::newRow("manual with a door device") << 7 << false << QList<int>{-1} << QStringList{"7:1:on"}
                                               << QStringList{"7:1:on", "7:1:off"}
                                               << QStringList{"7:1:on", "7:1:off"};
    QTest::newRow("manual opens the shown capture's device")
        << 0 << true << QList<int>{-1} << on12 << (on12 + QStringList{"12:1:off"}) << (on12 + QStringList{"12:1:off"});
    QTest::newRow("manual with nothing to open") << 0 << false << QList<int>{-1} << QStringList() << QStringList()
                                                 << QStringList();
}

void tst_VisitorDeskFlow::doorTiming()
{
    QFETCH(int, doorDevice);
    QFETCH(bool, captureShown);
    QFETCH(QList<int>, releasesAt);
    QFETCH(QStringList, at1999);
    QFETCH(QStringList, at3499);
    QFETCH(QStringList, at3500);
    m_flow->setDoorDevice(doorDevice);
    QCOMPARE(m_fx->addPerson(1, "Ann"), 1);
    void *feature = captureShown ? captureOne() : nullptr;
    if (feature) {  // the capture's own answer opens nothing here
        MatchAnswer a(feature, 0, {}, {});
        m_flow->answer(NoticeView(*a.n));
    }
    const qint64 start = m_clock.ms;
    for (int at : releasesAt) {
        m_clock.ms = start + qMax(0, at);
        if (at < 0) {
            QCOMPARE(m_flow->manualRelease(), doorDevice != 0 || captureShown);
        } else {
            m_flow->door().release(Device, m_clock.ms);
        }
        m_flow->door().closeDue(m_clock.ms);
    }
    m_flow->door().closeDue(start + 1999);
    QCOMPARE(m_port.switches, at1999);
    m_flow->door().closeDue(start + 3499);
    QCOMPARE(m_port.switches, at3499);
    m_flow->door().closeDue(start + 3500);
    QCOMPARE(m_port.switches, at3500);
    QCOMPARE(m_flow->door().nextCloseMs(), qint64(-1));
}

QTEST_GUILESS_MAIN(tst_VisitorDeskFlow)
#include "tst_VisitorDeskFlow.moc"
