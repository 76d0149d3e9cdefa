// The simulated face servers' searches: by picture (906) against the
// persons of the server's libraries, by text (907), the kept comparisons
// page by page (806) with every record array handed back through 808, and
// the library face of one person (downloadFacePicture).
#include "LogicMdlCodes.h"
#include "SimControl.h"
#include "SimFaceFamily.h"
#include "SimFacePictureMatch.h"
#include "SimFaceSearch.h"
#include "SimManualContext.h"
#include "SimPersonLibrary.h"
#include "SimSiteParser.h"
#include "SimVisitorMatcher.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Checks the simulated face search through raw messages, the way a client would talk to it. Apart
// from the picture writer's test, each test builds a SearchRun, which logs in to the one face
// server of the site text below and keeps the id it gets. A request goes in through handle, and
// its answer comes out only when the context is advanced. Answers carry raw blocks, which intAt
// and textAt read at fixed byte offsets. The history tests put comparisons in directly through
// keep and give borrowed arrays back through handBack. The four persons of the site text are what
// the expected ids, names and totals rest on.
const QByteArray kSite = R"SITE(
device gate encoder ip=10.0.0.5 channels=4 password=pw
face-server face ip=10.0.1.9 port=8091 user=admin password=fpw latency=0ms
face-library face L1 name="Staff"
face-person face L1 p1 name="Ann Lee" address="1 Main St"
face-person face L1 p2 name="Bo Chen"
face-person face L1 p3 name="Cai Wen"
face-person face L1 p4 name="Dan Ho"
)SITE";

// Bytes from one item to the next in a search answer, and from one record to the next in a history
// page. The offsets used in the tests count from the start of an item or record.
const int kHit = 1080, kRecord = SimFaceSearch::RecordSize;

SimSiteSpec parsedSite()
{
    // A parse failure is only logged here. The tests would then run on whatever the parser left in
    // the setup, so look for this warning first when many of them fail together.
    SimSiteSpec setup;
    QString error;
    if (!SimSiteParser::parse(kSite, QStringLiteral("test"), &setup, &error))
        qWarning() << error;
    return setup;
}

// Copying the bytes avoids reading an int through a pointer that may not be aligned or typed for
// it.
int intAt(const void *block, size_t offset)
{
    int v = 0;
    std::memcpy(&v, static_cast<const char *>(block) + offset, sizeof v);
    return v;
}

// Reads up to the first zero byte, so the field must be terminated inside its block.
QString textAt(const void *block, size_t offset)
{
    return QString::fromUtf8(static_cast<const char *>(block) + offset);
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// One wired back end per test, so no kept comparison, lent array or counter carries over from one
// test or data row to the next.
struct SearchRun
{
    SearchRun()
    {
        // The wiring comes before the login, and all the members declared further down are already
        // built when this body runs.
        family.setFaceSearch(&search);
        family.setVisitorMatcher(&visitors);  // as the back end wires it
        family.setCompareFolder(dir.filePath(QStringLiteral("intelcompare")));
        LogicMessage login;
        login.code = LogicCode::LoginFaceServer;
        login.value1 = 8091;
        qstrncpy(login.text1, "10.0.1.9", sizeof login.text1);
        qstrncpy(login.text2, "admin", sizeof login.text2);
        qstrncpy(login.text3, "fpw", sizeof login.text3);
        family.handle(login, 0, context);
        // The login's answer carries the server id in value3. Should no answer come, value(0)
        // yields a default message instead of failing here, and the searches that use the id would
        // fail later.
        server = context.advance(1000).value(0).value3;
    }

    // 906 with the picture bytes; the bytes are read when the answer is built.
    LogicMessage pictureSearch(QByteArray &bytes, int threshold, int serverId)
    {
        LogicMessage m;
        m.code = LogicCode::ManuIntelCompare;
        m.value1 = threshold;
        // The message holds a bare pointer into the caller's array, so that array must stay alive
        // and must not be reallocated until advance has returned.
        m.data = bytes.data();
        m.value3 = bytes.size();
        m.value4 = serverId;
        family.handle(m, 0, context);
        return context.advance(1000).value(0);
    }
    // Rates of the answer's items, in answer order (the block stays the back end's).
    static QList<int> rates(LogicMessage &answer, QStringList *ids = nullptr)
    {
        // value2 gives the number of items. Each starts with the person id, and the rate stands 64
        // bytes in: for the third item, i = 2, that is byte 2 * 1080 + 64 = 2224.
        QList<int> out;
        for (int i = 0; i < answer.value2; ++i) {
            out << intAt(answer.data, size_t(i) * kHit + 64);
            if (ids)
                *ids << textAt(answer.data, size_t(i) * kHit);
        }
        return out;
    }
    LogicMessage history(int page, const QString &keyword = QString(), qint64 from = 0, qint64 to = 0xfffffffe)
    {
        LogicMessage m;
        m.code = LogicCode::QueryIntelCompare;
        // Two numbers share each int: the kind stands in the upper 16 bits here, and below, the
        // page size stands above the page number. The page must therefore stay under 65536 or it
        // would spill into the size.
        m.value1 = SimFaceSearch::HistoryKind * 65536 + 1;
        m.value2 = SimFaceSearch::PageRecords * 65536 + page;
        // The times travel as unsigned 32-bit seconds in signed fields. The default end 0xfffffffe
        // arrives as -2 and has to be read back as unsigned to mean the far end of the range.
        m.value3 = int(quint32(from));
        m.value4 = int(quint32(to));
        // In the request wide2 names the server, while in the answer the same field holds the
        // total of matching records.
        m.wide2 = server;
        qstrncpy(m.text2, keyword.toUtf8().constData(), sizeof m.text2);
        search.handle(m, 0, context);
        return context.advance(1000).value(0);
    }
    // There is no advance here: the tests read the lent and returned counts directly after this
    // call.
    void handBack(void *array)
    {
        LogicMessage m;
        m.code = LogicCode::QueryIntelCompareDetail;
        m.data = array;
        search.handle(m, 0, context);
    }
    // Stores comparisons without running a search, one second apart from 'first' on, each with a
    // single hit. The server key must be the id of the face server in the site text.
    void keep(int count, const QDateTime &first, const QString &person = QStringLiteral("p1"))
    {
        for (int i = 0; i < count; ++i) {
            SimFaceComparison c;
            c.serverKey = QStringLiteral("face");
            c.clientDeviceId = "4";
            c.channel = 2;
            // The time is kept as local text in whole seconds, so milliseconds of 'first' are lost
            // and range limits should leave some room.
            c.time = first.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            SimFaceHit h;
            h.personId = person;
            h.rate = 90;
            c.hits << h;
            family.keepComparison(c);
        }
    }

    // The order of these members matters. Each is built from ones above it, and they are destroyed
    // in reverse, so the search goes before the family it points to and the folder is removed
    // last.
    QTemporaryDir dir;
    SimSiteSpec setup = parsedSite();
    SimManualContext context{setup};
    SimFaceFamily family{setup};
    SimFaceSearch search{&family};
    SimPersonLibrary persons;
    SimVisitorMatcher visitors{persons};
    int server = 0;
};

} // namespace

class TestSimFaceSearch : public QObject
{
    Q_OBJECT

private slots:
    void pictureSearch_data();
    void pictureSearch();
    void picturesAreReadWhenAnswered();
    void refusals_data();
    void refusals();
    void textSearch();
    void historyPages();
    void historyConditions_data();
    void historyConditions();
    void arraysGoBackOnce();
    void download();
    void controlWritesPictures();
};

// The rows split the rates into three bands: 95 to 100 for the same face, 65 to 94 for a
// look-alike and below 65 for anything else. The upper limit is exclusive, hence 101 in the first
// row.
void TestSimFaceSearch::pictureSearch_data()
{
    QTest::addColumn<int>("kind");       // of the picture the control writes, when no picture is given
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("bestAtLeast");
    QTest::addColumn<int>("bestBelow");
    QTest::addColumn<bool>("bestIsP1");
    QTest::newRow("the person's own face") << int(SimControl::PersonFace) << QImage() << 95 << 101 << true;
    QTest::newRow("a look-alike") << int(SimControl::LookAlikeFace) << QImage() << 65 << 95 << true;
    QTest::newRow("an unrelated picture") << int(SimControl::UnrelatedPicture) << QImage() << 0 << 65 << false;
    // Light pictures without the face: as near the pale library faces as a look-alike is.
    QImage plan(400, 300, QImage::Format_RGB32);
    // A new QImage of this size holds undefined pixels until it is filled.
    plan.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is copied into a row.
        QPainter p(&plan);
        p.setPen(QPen(Qt::black, 3));
        p.drawRect(10, 10, 380, 280);
        p.drawLine(200, 10, 200, 180);
        p.drawLine(10, 150, 140, 150);
        p.drawLine(260, 150, 390, 150);
        p.drawRect(60, 40, 60, 40);  // a desk
    }
    // The kind -1 is never used: a row that brings its own picture does not go through the
    // control's writer.
    QTest::newRow("a floor plan") << -1 << plan << 0 << 65 << false;
    QImage page(120, 150, QImage::Format_RGB32);
    page.fill(QColor(245, 245, 240));
    QTest::newRow("a blank page") << -1 << page << 0 << 65 << false;
}

void TestSimFaceSearch::pictureSearch()
{
    QFETCH(int, kind);
    QFETCH(QImage, picture);
    QFETCH(int, bestAtLeast);
    QFETCH(int, bestBelow);
    QFETCH(bool, bestIsP1);
    SearchRun run;
    QByteArray bytes;
    // A null picture in the row means that the control writes one of the given kind for p1, and
    // the file's bytes are sent as they are on disk.
    if (picture.isNull()) {
        const QString path = SimControl::writeFacePicture(SimControl::FacePicture(kind), QStringLiteral("p1"),
                                                          run.dir.filePath(QStringLiteral("upload.jpg")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    } else {
        bytes = jpeg(picture);
    }
    // With a threshold of 0 the low bands can be seen too, which the upper limits of the rows
    // depend on.
    LogicMessage answer = run.pictureSearch(bytes, 0, run.server);
    QCOMPARE(answer.code, int(LogicCode::ManuIntelCompare));
    QCOMPARE(answer.value1, 0);
    QStringList ids;
    const QList<int> rates = SearchRun::rates(answer, &ids);
    // No hits at all is a valid outcome for the rows that are not p1's face. The best rate then
    // reads as 0, which lies inside their band of 0 to 64.
    QVERIFY(!rates.isEmpty() || !bestIsP1);
    const int best = rates.value(0);
    QVERIFY2(best >= bestAtLeast && best < bestBelow, qPrintable(QString::number(best)));
    if (bestIsP1) {
        QCOMPARE(ids.first(), QStringLiteral("p1"));
        // The others are look-alikes in lower bands.
        for (int r : rates.mid(1))
            QVERIFY2(r < 95, qPrintable(QString::number(r)));
    }
}

// Sends the request for p2's face, then overwrites the same buffer with p3's before the answer is
// made. It calls handle itself because the helper would advance at once and leave no moment for
// the change.
void TestSimFaceSearch::picturesAreReadWhenAnswered()
{
    SearchRun run;
    QByteArray face = jpeg(SimFacePictureMatch::personPicture(QStringLiteral("p2")));
    QByteArray bytes = face;
    LogicMessage m;
    m.code = LogicCode::ManuIntelCompare;
    m.value1 = 95;
    // The non-const data() detaches this array from 'face', so the overwriting below changes only
    // the buffer the message points to.
    m.data = bytes.data();
    m.value3 = bytes.size();
    m.value4 = run.server;
    run.family.handle(m, 0, run.context);
    // What the client holds when the answer is made is what counts.
    QByteArray other = jpeg(SimFacePictureMatch::personPicture(QStringLiteral("p3")));
    // Filling keeps the size and the storage, so the pointer already sent stays valid.
    bytes.fill(0);
    // The request still announces the old length. A longer p3 picture is cut to it, and a shorter
    // one is followed by zeros; so the test asks only that p2 is gone, not that p3 is found.
    std::memcpy(bytes.data(), other.constData(), size_t(qMin(other.size(), bytes.size())));
    // The search's answer alone: the visitor desk's matching is not asked.
    const QList<LogicMessage> answers = run.context.advance(1000);
    QCOMPARE(answers.size(), 1);
    LogicMessage answer = answers[0];
    QCOMPARE(answer.code, int(LogicCode::ManuIntelCompare));
    QStringList ids;
    SearchRun::rates(answer, &ids);
    QVERIFY(!ids.contains(QStringLiteral("p2")));
}

// The two refusals differ in value1: -1 for a server id that no login gave, 0 for bytes that
// cannot be decoded. Both come without items and without a block.
void TestSimFaceSearch::refusals_data()
{
    QTest::addColumn<bool>("knownServer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("value1");
    QTest::newRow("server not logged in") << false << jpeg(SimFacePictureMatch::personPicture("p1")) << -1;
    QTest::newRow("bytes that are no picture") << true << QByteArray("not a picture") << 0;
}

void TestSimFaceSearch::refusals()
{
    QFETCH(bool, knownServer);
    QFETCH(QByteArray, bytes);
    QFETCH(int, value1);
    SearchRun run;
    LogicMessage answer = run.pictureSearch(bytes, 0, knownServer ? run.server : run.server + 40);
    QCOMPARE(answer.value1, value1);
    QCOMPARE(answer.value2, 0);
    QVERIFY(!answer.data);
}

// The word "Chen" is only part of the name "Bo Chen", yet p2 comes back with the full rate of 100,
// and nobody else does. No server id is set in this request.
void TestSimFaceSearch::textSearch()
{
    SearchRun run;
    LogicMessage m;
    m.code = LogicCode::ManuIntelCompareText;
    m.value1 = 50;
    qstrncpy(m.text1, "Chen", sizeof m.text1);
    run.family.handle(m, 0, run.context);
    LogicMessage answer = run.context.advance(1000).value(0);
    QCOMPARE(answer.code, int(LogicCode::ManuIntelCompareText));
    QStringList ids;
    QCOMPARE(SearchRun::rates(answer, &ids), QList<int>{100});
    QCOMPARE(ids, QStringList{QStringLiteral("p2")});
}

void TestSimFaceSearch::historyPages()
{
    SearchRun run;
    // An hour back, so that all 23 seconds of records lie in the past.
    const QDateTime first = QDateTime::currentDateTime().addSecs(-3600);
    run.keep(23, first);
    QList<int> used;
    for (int page = 1; page <= 3; ++page) {
        const LogicMessage answer = run.history(page);
        QCOMPARE(answer.code, int(LogicCode::QueryIntelCompare));
        QCOMPARE(answer.value1, int(SimFaceSearch::HistoryKind));
        QCOMPARE(int(answer.wide2), 23);
        QCOMPARE(int(answer.wide1), 4);
        // Every slot of the page is looked at, not just the used ones. The third page holds 3
        // records, and its remaining slots must still be readable and have an empty time text at
        // byte 80.
        int withTime = 0;
        for (int r = 0; r < SimFaceSearch::PageRecords; ++r)
            withTime += textAt(answer.data, size_t(r) * kRecord + 80).isEmpty() ? 0 : 1;
        used << withTime;
        QCOMPARE(intAt(answer.data, 68), int(SimFaceSearch::HistoryKind));
        QCOMPARE(intAt(answer.data, 64), 1);
        QCOMPARE(intAt(answer.data, 380), 1);
        QCOMPARE(textAt(answer.data, 384), QStringLiteral("p1"));
        // Hand the array back only after the last read from it, since it belongs to the back end
        // again from here on.
        run.handBack(answer.data);
    }
    QCOMPARE(used, (QList<int>{10, 10, 3}));
    QCOMPARE(run.search.arraysReturned(), 3);
}

// The data are five comparisons of p1 from an hour ago and three of p2 from ten minutes ago. A
// start 7200 seconds back takes in all 8, one 1800 seconds back only the 3 of p2, and "Bo" finds
// the same 3 by p2's name.
void TestSimFaceSearch::historyConditions_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("fromOffset");
    QTest::addColumn<int>("total");
    QTest::newRow("everything") << QString() << -7200 << 8;
    QTest::newRow("the keyword names a matched person") << QStringLiteral("Bo") << -7200 << 3;
    QTest::newRow("the range leaves the older ones out") << QString() << -1800 << 3;
    QTest::newRow("nobody of that name") << QStringLiteral("Zed") << -7200 << 0;
}

void TestSimFaceSearch::historyConditions()
{
    QFETCH(QString, keyword);
    QFETCH(int, fromOffset);
    QFETCH(int, total);
    SearchRun run;
    const QDateTime now = QDateTime::currentDateTime();
    run.keep(5, now.addSecs(-3600), QStringLiteral("p1"));
    run.keep(3, now.addSecs(-600), QStringLiteral("p2"));
    // The end lies ten seconds past now, well clear of the newest record at about now - 598.
    const LogicMessage answer = run.history(1, keyword, now.addSecs(fromOffset).toSecsSinceEpoch(),
                                            now.toSecsSinceEpoch() + 10);
    QCOMPARE(int(answer.wide2), total);
    // A query that matches nothing answers with a null block rather than an empty page.
    QCOMPARE(answer.data != nullptr, total > 0);
    run.handBack(answer.data);
}

void TestSimFaceSearch::arraysGoBackOnce()
{
    SearchRun run;
    run.keep(12, QDateTime::currentDateTime().addSecs(-60));
    const LogicMessage one = run.history(1);
    const LogicMessage two = run.history(2);
    // Twelve records fill one page and start a second, so two separate arrays are out at the same
    // time.
    QCOMPARE(run.search.arraysLent(), 2);
    run.handBack(one.data);
    QCOMPARE(run.search.arraysLent(), 1);
    QCOMPARE(run.search.arraysReturned(), 1);
    run.handBack(one.data);  // a second time: not the back end's any more
    int stranger = 0;
    run.handBack(&stranger);
    // The repeated return and the address of a local variable are both counted as foreign, and
    // neither changes the count of proper returns.
    QCOMPARE(run.search.foreignReturns(), 2);
    QCOMPARE(run.search.arraysReturned(), 1);
    Q_UNUSED(two)  // still lent: freed with the back end
}

void TestSimFaceSearch::download()
{
    SearchRun run;
    unsigned char record[kHit];
    // Filling with a non-zero byte first shows that download ends its texts itself; a missing
    // terminator would leave 0x5a characters in the compared strings.
    std::memset(record, 0x5a, sizeof record);
    QCOMPARE(run.search.download("p1", record), 0);
    QCOMPARE(textAt(record, 0), QStringLiteral("p1"));
    QCOMPARE(textAt(record, 68), QStringLiteral("Ann Lee"));
    QCOMPARE(textAt(record, 248), QStringLiteral("1 Main St"));
    const QString path = textAt(record, 568);
    // The picture lands beside the compare folder set in SearchRun, not inside it, under the
    // person's id.
    QCOMPARE(path, run.dir.filePath(QStringLiteral("p1.jpg")));
    QVERIFY(!QImage(path).isNull());
    // An unknown id, one shaped like a path and an empty one all fail with -1, as does a missing
    // record below.
    for (const char *bad : {"nobody", "../p1", ""})
        QCOMPARE(run.search.download(bad, record), -1);
    QCOMPARE(run.search.download("p1", nullptr), -1);
}

void TestSimFaceSearch::controlWritesPictures()
{
    QTemporaryDir dir;
    // The folder "a" does not exist yet, so the writer has to create it.
    const QString own = SimControl::writeFacePicture(SimControl::PersonFace, QStringLiteral("p1"), dir.filePath("a/own.jpg"));
    const QString alike = SimControl::writeFacePicture(SimControl::LookAlikeFace, QStringLiteral("p1"), dir.filePath("alike.jpg"));
    const QString other = SimControl::writeFacePicture(SimControl::UnrelatedPicture, QString(), dir.filePath("other.jpg"));
    const QImage reference = SimFacePictureMatch::personPicture(QStringLiteral("p1"));
    // JPEG is lossy, so even the person's own picture is held to a tolerance and not to a
    // difference of 0. The look-alike must fall between the two limits and the unrelated picture
    // beyond the second.
    const int same = SimFacePictureMatch::difference(QImage(own), reference);
    QVERIFY2(same <= SimFacePictureMatch::SameAtMost, qPrintable(QString::number(same)));
    const int d = SimFacePictureMatch::difference(QImage(alike), reference);
    QVERIFY2(d > SimFacePictureMatch::SameAtMost && d <= SimFacePictureMatch::AlikeAtMost, qPrintable(QString::number(d)));
    QVERIFY(SimFacePictureMatch::difference(QImage(other), reference) > SimFacePictureMatch::AlikeAtMost);
}

// A main without a GUI is enough for images and plain shapes. Painting text in a test picture
// would need a QGuiApplication.
QTEST_GUILESS_MAIN(TestSimFaceSearch)
#include "tst_SimFaceSearch.moc"
