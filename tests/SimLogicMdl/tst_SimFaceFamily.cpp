// The simulated face servers: the site statements, each request of family 9
// on a manual clock, and the control interface of a running back end.
#include "LogicMdlCodes.h"
#include "SimAnswerInbox.h"
#include "SimControl.h"
#include "SimFaceFamily.h"
#include "SimLogicMdl.h"
#include "SimManualContext.h"
#include "SimSiteParser.h"

#include <QImage>
#include <QTemporaryDir>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The tests rely on these numbers: a latency of 50 ms times the login answers, and a capacity of 2
// makes the third analysis fail. The password of the face server differs from that of the device.
const QByteArray kSite = R"SITE(
device gate encoder ip=10.0.0.5 channels=4 password=pw
face-server face ip=10.0.1.9 port=8091 user=admin password=fpw latency=50ms capacity=2
face-library face L1 name="Staff"
face-library face L2 name="Visitors" flag=1
face-person face L1 p1 name="Ann Lee" address="1 Main St" licence=A123
face-channel face CH-1 ip=10.0.0.5 port=8000 channel=1
face-channel face CH-2 ip=10.0.0.5 port=8000 channel=2
)SITE";

// A camera under analysis, bound to a library of several persons.
const QByteArray kReportSite = R"SITE(
device gate encoder ip=10.0.0.5 channels=4 password=pw
face-server face ip=10.0.1.9 port=8091 user=admin password=fpw latency=0ms
face-library face L1 name="Staff"
face-person face L1 p1 name="Ann Lee" address="1 Main St"
face-person face L1 p2 name="Bo Chen"
face-person face L1 p3 name="Cai Wen"
face-person face L1 p4 name="Dan Ho"
face-channel face CH-1 ip=10.0.0.5 port=8000 channel=2
)SITE";

// A parse error is only logged and whatever the parser filled in is returned, so a mistake in a
// site text shows up as a warning followed by failing checks in the test that uses it.
SimSiteSpec parsedSite(const QByteArray &text = kSite)
{
    SimSiteSpec setup;
    QString error;
    if (!SimSiteParser::parse(text, QStringLiteral("test"), &setup, &error))
        qWarning() << error;
    return setup;
}

// The requester 77 is an arbitrary mark that login() expects back in the answer. The server
// argument is the session number a login returned in value3, not a port or a key; the login
// request itself leaves it at 0.
LogicMessage request(int code, int server = 0)
{
    LogicMessage m;
    m.code = code;
    m.requester = 77;
    m.value3 = server;
    return m;
}

LogicMessage loginRequest(const char *ip, int port, const char *user, const char *password)
{
    LogicMessage m = request(LogicCode::LoginFaceServer);
    m.value1 = port;
    qstrncpy(m.text1, ip, sizeof m.text1);
    qstrncpy(m.text2, user, sizeof m.text2);
    qstrncpy(m.text3, password, sizeof m.text3);
    return m;
}

// Copies the bytes instead of casting the pointer, because a field inside a raw byte block need
// not be aligned for an int.
int intAt(const void *block, size_t offset)
{
    int v = 0;
    std::memcpy(&v, static_cast<const char *>(block) + offset, sizeof v);
    return v;
}

// Reads up to the first zero byte, so the field must be terminated within the block.
QString textAt(const void *block, size_t offset)
{
    return QString::fromUtf8(static_cast<const char *>(block) + offset);
}

// A 720-byte channel entry as the client sends it (channel counted from 0).
std::vector<unsigned char> channelEntry(const char *code, const char *address, int port, int channel0)
{
    // The zero fill matters: bytes after the last field, up to the entry size, go to the server as
    // zeros. The code takes bytes 0 to 127, the address 128 to 383, the port 384 to 387 and the
    // channel 388 to 391.
    std::vector<unsigned char> e(SimFaceFamily::ChannelEntrySize, 0);
    qstrncpy(reinterpret_cast<char *>(e.data()), code, 128);
    qstrncpy(reinterpret_cast<char *>(e.data() + 128), address, 256);
    std::memcpy(e.data() + 384, &port, 4);
    std::memcpy(e.data() + 388, &channel0, 4);
    return e;
}

// The family on a manual clock, logged in to the site's face server.
struct FaceRun
{
    FaceRun() = default;
    // Replaces the default initializer of setup. Since setup is declared before context and
    // family, both are built from the site passed in here.
    explicit FaceRun(const QByteArray &site) : setup(parsedSite(site)) {}

    // Must stay the first member: members are initialised in the order of declaration, and the
    // next two read it.
    SimSiteSpec setup = parsedSite();
    SimManualContext context{setup};
    SimFaceFamily family{setup};
    int server = 0;

    // Moves the clock by the whole site timeout, so that a request which is answered only by
    // timing out also has its answer in the returned list. Everything else that falls due in that
    // time is returned as well.
    QList<LogicMessage> send(const LogicMessage &m)
    {
        family.handle(m, 0, context);
        return context.advance(context.site().timeoutMs());
    }
    void login()
    {
        const QList<LogicMessage> a = send(loginRequest("10.0.1.9", 8091, "admin", "fpw"));
        // Without an answer value(0) yields a default message instead of failing, so a broken
        // login shows up only in the requests that use the session afterwards.
        server = a.value(0).value3;
    }
    // The tests use source type 1 for a picture channel, found by address, port and channel, and
    // type 2 for a video channel, found by its code. The entry is passed as a raw pointer that
    // comes back in the answer, so the caller's vector must stay alive and keep its size until
    // then.
    LogicMessage bind(std::vector<unsigned char> &entry, int sourceType, const char *library)
    {
        LogicMessage m = request(LogicCode::AddDevToFaceServer, server);
        m.value1 = sourceType;
        m.data = entry.data();
        qstrncpy(m.text1, library, sizeof m.text1);
        return send(m).value(0);
    }
    // The key is the address for source type 1 and the channel code for type 2. The library goes
    // into text2 here, while bind() puts it into text1; an empty library removes the channel with
    // all its libraries.
    LogicMessage unbind(const char *key, int port, int channel0, int sourceType, const char *library)
    {
        LogicMessage m = request(LogicCode::DelDevFromFaceServer, server);
        m.value1 = sourceType;
        m.value2 = port;
        m.value4 = channel0;
        qstrncpy(m.text1, key, sizeof m.text1);
        qstrncpy(m.text2, library, sizeof m.text2);
        return send(m).value(0);
    }
    LogicMessage analyse(int code, const QString &channelCode)
    {
        LogicMessage m = request(code, server);
        qstrncpy(m.text1, channelCode.toUtf8().constData(), sizeof m.text1);
        return send(m).value(0);
    }
};


// The reports of one analysed channel logged in under client id "7".
struct ReportRun : FaceRun
{
    QTemporaryDir folder;

    // The steps build on each other: the login gives the session number that bind() and analyse()
    // send, and the channel must be bound before its analysis starts. The client session on the
    // device supplies the id "7" that the reports carry. Reports themselves stay off until a test
    // calls setReports().
    explicit ReportRun(const QByteArray &site = kReportSite) : FaceRun(site)
    {
        login();
        std::vector<unsigned char> entry = channelEntry("CH-1", "", 0, 0);
        bind(entry, 2, "L1");
        analyse(LogicCode::StartFaceServerAnalyze, QStringLiteral("CH-1"));
        context.site().openSession("7", QStringLiteral("gate"));
        family.setCompareFolder(folder.path());
    }
    // The reports of the next rounds; their item blocks are freed here.
    QList<LogicMessage> next(qint64 ms)
    {
        QList<LogicMessage> out = context.advance(ms);
        for (LogicMessage &m : out) {
            // The bytes are copied before the blocks are freed. Each message adds one entry to
            // both lists, an empty one where it has no such block, so the two lists stay in step
            // with the messages.
            m_items244 << QByteArray(static_cast<const char *>(m.items244), m.items244 ? 244 * m.value2 : 0);
            m_items1080 << QByteArray(static_cast<const char *>(m.items1080), m.items1080 ? 1080 * m.value2 : 0);
            // The receiver of a report owns its item blocks; without these two lines each round
            // would leak them.
            delete[] static_cast<unsigned char *>(m.items244);
            delete[] static_cast<unsigned char *>(m.items1080);
            // The returned messages still carry the counts in value2, but no pointer to freed
            // memory.
            m.items244 = m.items1080 = nullptr;
        }
        return out;
    }
    // Collected over all calls of next(), not just the latest one; last() therefore belongs to the
    // most recent message.
    QList<QByteArray> m_items244, m_items1080;
};

} // namespace

// Apart from controlAndLog(), the tests that send requests drive the family directly on a manual
// clock, so their answers and reports come at exact milliseconds and without real waiting. Each
// builds its own FaceRun or ReportRun, so bindings and sessions do not carry over between tests.
class TestSimFaceFamily : public QObject
{
    Q_OBJECT

private slots:
    void siteStatements();
    void siteFaults_data();
    void siteFaults();
    void login_data();
    void login();
    void librarySearch();
    void pictureBindingLivesThroughItsLibraries();
    void videoBindingByCode();
    void bindingsOutliveTheBackEnd_data();
    void bindingsOutliveTheBackEnd();
    void serverChannelsAndCounters();
    void controlAndLog();
    void reportsOfAnalysedChannels();
    void reportsRepeatWithTheSameSettings();
    void hitsBestFirstAndBounded_data();
    void hitsBestFirstAndBounded();
    void namesLeftToTheClientWereSentBefore_data();
    void namesLeftToTheClientWereSentBefore();
};

void TestSimFaceFamily::siteStatements()
{
    const SimSiteSpec setup = parsedSite();
    QCOMPARE(setup.faceServers.size(), 1);
    const SimFaceServerSpec &s = setup.faceServers[0];
    QCOMPARE(s.port, 8091);
    QCOMPARE(s.capacity, 2);
    QCOMPARE(s.latencyMs, 50);
    QCOMPARE(s.libraries.size(), 2);
    QCOMPARE(s.libraries[1].flag, 1);
    QCOMPARE(s.libraries[0].persons.size(), 1);
    QCOMPARE(s.libraries[0].persons[0].licence, QStringLiteral("A123"));
    QCOMPARE(s.channels.size(), 2);
    QCOMPARE(s.channels[1].channel, 2);
}

// The error column holds only a part of the expected message, as siteFaults() looks for it with
// contains(); wording around it may change freely.
void TestSimFaceFamily::siteFaults_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    QTest::newRow("library before its server") << QByteArray("face-library x L1\n") << "no face server 'x'";
    QTest::newRow("bad address") << QByteArray("face-server f ip=10.0.1\n") << "bad value '10.0.1'";
    QTest::newRow("port out of range") << QByteArray("face-server f ip=10.0.1.1 port=70000\n") << "port";
    QTest::newRow("same address twice")
        << QByteArray("face-server f ip=10.0.1.1\nface-server g ip=10.0.1.1\n") << "repeats";
    QTest::newRow("person of an unknown library")
        << QByteArray("face-server f ip=10.0.1.1\nface-person f L9 p1\n") << "no library 'L9'";
    QTest::newRow("channel without number")
        << QByteArray("face-server f ip=10.0.1.1\nface-channel f C1 ip=10.0.0.1\n") << "channel";
    QTest::newRow("unknown field") << QByteArray("face-server f ip=10.0.1.1 colour=red\n") << "colour";
}

void TestSimFaceFamily::siteFaults()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    SimSiteSpec setup;
    QString got;
    QVERIFY(!SimSiteParser::parse(text, QStringLiteral("t"), &setup, &got));
    QVERIFY2(got.contains(error), qPrintable(got));
}

void TestSimFaceFamily::login_data()
{
    QTest::addColumn<QByteArray>("ip");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("loginResult");
    QTest::addColumn<int>("value1");
    // The exact moment of the answer: the latency of 50 ms when the server is there, whatever it
    // decides, and 3000 ms when no server has the address.
    QTest::addColumn<qint64>("afterMs");

    QTest::newRow("right account") << QByteArray("10.0.1.9") << QByteArray("fpw") << 1 << 0 << qint64(50);
    QTest::newRow("wrong password") << QByteArray("10.0.1.9") << QByteArray("x") << 1
                                    << int(SimFaceFamily::ResultWrongPassword) << qint64(50);
    // The account is right here, so the answer -9996 can only come from the login result set
    // beforehand; the rows with 1 leave the decision to the account check.
    QTest::newRow("refusing server") << QByteArray("10.0.1.9") << QByteArray("fpw") << -9996 << -9996 << qint64(50);
    QTest::newRow("nobody there") << QByteArray("10.0.1.8") << QByteArray("fpw") << 1
                                  << int(SimFaceFamily::ResultTimeout) << qint64(3000);
}

void TestSimFaceFamily::login()
{
    QFETCH(QByteArray, ip);
    QFETCH(QByteArray, password);
    QFETCH(int, loginResult);
    QFETCH(int, value1);
    QFETCH(qint64, afterMs);

    FaceRun run;
    run.family.setLoginResult(QStringLiteral("face"), loginResult);
    run.family.handle(loginRequest(ip.constData(), 8091, "admin", password.constData()), 0, run.context);
    // One millisecond short of the expected time nothing may have arrived, and the next
    // millisecond must bring the answer. For a latency of 50 ms the clock stops at 49 and then at
    // 50.
    QVERIFY(run.context.advance(afterMs - 1).isEmpty());
    const QList<LogicMessage> a = run.context.advance(1);
    QCOMPARE(a.size(), 1);
    QCOMPARE(a[0].value1, value1);
    QCOMPARE(a[0].value2, 8091);
    QCOMPARE(a[0].requester, intptr_t(77));
    QCOMPARE(QString::fromUtf8(a[0].text1), QString::fromUtf8(ip));
    // A positive session number is handed out exactly when the login succeeded, and the next check
    // expects the server to hold one session in that case and none otherwise.
    QCOMPARE(a[0].value3 > 0, value1 == 0);
    QCOMPARE(run.family.sessionsOf(QStringLiteral("face")).size(), value1 == 0 ? 1 : 0);
}

void TestSimFaceFamily::librarySearch()
{
    FaceRun run;
    run.login();
    // Filled with a pattern and not with zeros, so that bytes the server did not write can be told
    // from zeros it wrote.
    std::vector<unsigned char> buffer(64 * SimFaceFamily::LibraryEntrySize, 0xee);
    LogicMessage m = request(LogicCode::SearchFaceServerGroups, run.server);
    m.value1 = 3;
    // The room in the buffer, counted in entries and not in bytes; it must not exceed what the
    // vector was sized for.
    m.value2 = 64;
    m.data = buffer.data();
    LogicMessage a = run.send(m).value(0);
    QCOMPARE(a.value1, 0);
    QCOMPARE(a.value2, 2);
    QCOMPARE(a.value4, 3);
    QCOMPARE(a.data, static_cast<void *>(buffer.data()));
    QCOMPARE(textAt(buffer.data(), 0), QStringLiteral("L1"));
    QCOMPARE(textAt(buffer.data(), 64), QStringLiteral("Staff"));
    // The second entry starts at byte 268 and its flag lies 192 bytes further on; the 1 is the
    // flag that the site text gives to L2.
    QCOMPARE(intAt(buffer.data(), 268 + 192), 1);

    // Kind 0: the libraries a channel code is bound to; never past the capacity.
    std::vector<unsigned char> entry = channelEntry("CH-2", "", 0, 0);
    QCOMPARE(run.bind(entry, 2, "L1").value1, 0);
    std::fill(buffer.begin(), buffer.end(), 0xee);
    m.value1 = 0;
    m.value2 = 1;
    qstrncpy(m.text1, "CH-2", sizeof m.text1);
    a = run.send(m).value(0);
    QCOMPARE(a.value2, 1);
    QCOMPARE(QString::fromUtf8(a.text1), QStringLiteral("CH-2"));
    QCOMPARE(intAt(buffer.data(), 268), int(0xeeeeeeee));  // the second entry untouched

    // Without a login: refused, nothing written.
    m.value3 = 99;
    QCOMPARE(run.send(m).value(0).value1, -1);
}

void TestSimFaceFamily::pictureBindingLivesThroughItsLibraries()
{
    FaceRun run;
    run.login();
    // The entry has no code, so the server must make one and return it in text2. The channel 2 is
    // counted from 0 and therefore appears as 3 in the bindings.
    std::vector<unsigned char> entry = channelEntry("", "10.0.0.5", 8000, 2);
    LogicMessage a = run.bind(entry, 1, "L1");
    QCOMPARE(a.value1, 0);
    QCOMPARE(a.data, static_cast<void *>(entry.data()));
    QCOMPARE(QString::fromUtf8(a.text1), QStringLiteral("L1"));
    const QString code = QString::fromUtf8(a.text2);
    QVERIFY(!code.isEmpty());
    // The same address, port and channel again: the library joins the existing binding instead of
    // making a second one, and the unknown library after it is refused without leaving a trace.
    QCOMPARE(run.bind(entry, 1, "L2").value1, 0);
    QCOMPARE(run.bind(entry, 1, "nope").value1, -1);

    QList<SimFaceBinding> b = run.family.bindings(QStringLiteral("face"));
    QCOMPARE(b.size(), 1);
    QCOMPARE(b[0].channel, 3);
    QCOMPARE(b[0].libraries, QStringList({QStringLiteral("L1"), QStringLiteral("L2")}));

    QCOMPARE(run.analyse(LogicCode::StartFaceServerAnalyze, code).value1, 0);
    QVERIFY(run.family.bindings(QStringLiteral("face"))[0].analysing);

    // Removing one library leaves the binding with the other; only when the last library goes does
    // the channel disappear, even though its analysis was started.
    run.unbind("10.0.0.5", 8000, 2, 1, "L1");
    QCOMPARE(run.family.bindings(QStringLiteral("face"))[0].libraries, QStringList{QStringLiteral("L2")});
    run.unbind("10.0.0.5", 8000, 2, 1, "L2");
    QVERIFY(run.family.bindings(QStringLiteral("face")).isEmpty());
}

void TestSimFaceFamily::videoBindingByCode()
{
    FaceRun run;
    run.login();
    // The address and port are valid, yet a video channel is looked up by its code alone, so the
    // unknown CH-9 is refused.
    std::vector<unsigned char> unknown = channelEntry("CH-9", "10.0.0.5", 8000, 0);
    QCOMPARE(run.bind(unknown, 2, "L1").value1, -1);
    std::vector<unsigned char> entry = channelEntry("CH-1", "", 0, 0);
    LogicMessage a = run.bind(entry, 2, "L1");
    QCOMPARE(QString::fromUtf8(a.text2), QStringLiteral("CH-1"));

    // Capacity 2: a third analysis is refused.
    std::vector<unsigned char> second = channelEntry("CH-2", "", 0, 0);
    run.bind(second, 2, "L1");
    std::vector<unsigned char> picture = channelEntry("", "10.0.0.5", 8000, 3);
    const QString pictureCode = QString::fromUtf8(run.bind(picture, 1, "L1").text2);
    QCOMPARE(run.analyse(LogicCode::StartFaceServerAnalyze, QStringLiteral("CH-1")).value1, 0);
    QCOMPARE(run.analyse(LogicCode::StartFaceServerAnalyze, QStringLiteral("CH-2")).value1, 0);
    // Two analyses already run and the capacity is 2. The picture channel counts against the same
    // limit as the video channels.
    QCOMPARE(run.analyse(LogicCode::StartFaceServerAnalyze, pictureCode).value1, -1);
    QCOMPARE(run.analyse(LogicCode::StopFaceServerAnalyze, QStringLiteral("CH-1")).value1, 0);
    // Index 0 is CH-1, as the bindings are listed in the order in which they were made.
    QVERIFY(!run.family.bindings(QStringLiteral("face"))[0].analysing);

    // The empty library name drops CH-1 altogether, which leaves CH-2 and the picture channel out
    // of three.
    run.unbind("CH-1", 0, 0, 2, "");
    QCOMPARE(run.family.bindings(QStringLiteral("face")).size(), 2);
}

void TestSimFaceFamily::bindingsOutliveTheBackEnd_data()
{
    QTest::addColumn<QByteArray>("before");  // the file's bytes at the start; "-" none
    QTest::addColumn<bool>("kept");          // the bindings of an earlier run come back
    QTest::newRow("first run") << QByteArray("-") << false;
    // The empty value stands for a file written by a real earlier run, not for an empty file.
    QTest::newRow("later run") << QByteArray() << true;
    QTest::newRow("foreign file") << QByteArray("not bindings") << false;
    QTest::newRow("truncated") << QByteArray("SFB1") << false;
}

// A server keeps its channels, their libraries and their analysis whatever
// its clients do: a back end made again over the same file finds them, and
// a file it cannot read is never overwritten.
void TestSimFaceFamily::bindingsOutliveTheBackEnd()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bound.dat"));
    QString error;
    if (before.isEmpty()) {  // an earlier run bound a video channel to both libraries
        // Lives only inside this block, so the earlier back end is gone before the next one opens
        // the same file. keepBindingsIn() comes before the changes that are to be kept.
        FaceRun earlier;
        QVERIFY(earlier.family.keepBindingsIn(file, &error));
        earlier.login();
        std::vector<unsigned char> entry = channelEntry("CH-1", "", 0, 0);
        QCOMPARE(earlier.bind(entry, 2, "L1").value1, 0);
        QCOMPARE(earlier.bind(entry, 2, "L2").value1, 0);
        QCOMPARE(earlier.analyse(LogicCode::StartFaceServerAnalyze, QStringLiteral("CH-1")).value1, 0);
    } else if (before != "-") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // No file at all counts as readable, since a first run starts that way; only a file with
    // foreign or cut content is refused.
    const bool readable = before == "-" || before.isEmpty();
    {
        FaceRun run;
        QCOMPARE(run.family.keepBindingsIn(file, &error), readable);
        // Fetched before the unbinding below, so it shows what came from the file and not what
        // this run changed.
        const QList<SimFaceBinding> found = run.family.bindings(QStringLiteral("face"));
        QCOMPARE(found.size(), kept ? 1 : 0);
        run.login();
        if (kept) {
            QCOMPARE(found[0].code, QStringLiteral("CH-1"));
            QCOMPARE(found[0].libraries, (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
            QVERIFY(found[0].analysing);
            // The client asks which libraries the channel is compared against.
            std::vector<unsigned char> buffer(64 * SimFaceFamily::LibraryEntrySize, 0);
            LogicMessage m = request(LogicCode::SearchFaceServerGroups, run.server);
            m.value2 = 64;
            m.data = buffer.data();
            qstrncpy(m.text1, "CH-1", sizeof m.text1);
            QCOMPARE(run.send(m).value(0).value2, 2);
            QCOMPARE(run.unbind("CH-1", 0, 0, 2, "L1").value1, 0);
        }
        std::vector<unsigned char> picture = channelEntry("", "10.0.0.5", 8000, 2);
        // Binding works even when the file was refused; the change then lives in memory only,
        // which the comparison of the file's bytes at the end confirms.
        QCOMPARE(run.bind(picture, 1, "L1").value1, 0);
    }
    FaceRun after;
    QCOMPARE(after.family.keepBindingsIn(file, &error), readable);
    QStringList bound;
    for (const SimFaceBinding &b : after.family.bindings(QStringLiteral("face")))
        bound << b.code + QLatin1Char('=') + b.libraries.join(QLatin1Char(','));
    if (readable) {
        QCOMPARE(bound, kept ? QStringList({QStringLiteral("CH-1=L2"), QStringLiteral("P-10.0.0.5-8000-3=L1")})
                             : QStringList{QStringLiteral("P-10.0.0.5-8000-3=L1")});
    } else {
        QVERIFY(bound.isEmpty());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
}

void TestSimFaceFamily::serverChannelsAndCounters()
{
    FaceRun run;
    run.login();
    std::vector<unsigned char> buffer(64 * SimFaceFamily::ChannelEntrySize, 0);
    LogicMessage m = request(LogicCode::GetDevsFromFaceServer, run.server);
    m.value1 = 1;  // room for one entry only
    m.data = buffer.data();
    LogicMessage a = run.send(m).value(0);
    // The site has two channels, but the answer counts only what was written. The zero at byte
    // 720, where a second entry would begin, shows that the limit was kept.
    QCOMPARE(a.value2, 1);
    QCOMPARE(textAt(buffer.data(), 0), QStringLiteral("CH-1"));
    QCOMPARE(textAt(buffer.data(), 128), QStringLiteral("10.0.0.5"));
    QCOMPARE(intAt(buffer.data(), 384), 8000);
    QCOMPARE(intAt(buffer.data(), 388), 0);
    QCOMPARE(intAt(buffer.data(), 720), 0);

    std::vector<unsigned char> entry = channelEntry("CH-1", "", 0, 0);
    run.bind(entry, 2, "L1");
    run.analyse(LogicCode::StartFaceServerAnalyze, QStringLiteral("CH-1"));
    a = run.send(request(LogicCode::GetFaceServerAnalyzeInfo, run.server)).value(0);
    QCOMPARE(a.value1, 0);
    // The capacity from the site comes in value2 and the number of running analyses in value3,
    // here one of two; wide1 returns the session number.
    QCOMPARE(a.value2, 2);
    QCOMPARE(a.value3, 1);
    QCOMPARE(a.wide1, qint64(run.server));

    a = run.send(request(LogicCode::LogoutFaceServer, run.server)).value(0);
    QCOMPARE(a.value1, 0);
    QVERIFY(run.family.sessionsOf(QStringLiteral("face")).isEmpty());
}

void TestSimFaceFamily::controlAndLog()
{
    SimLogicMdl sim(parsedSite());
    sim.setMessageCallback(SimAnswerInbox::onAnswer, 0);
    SimControl *control = sim.control();
    control->setImmediate(true);
    QCOMPARE(control->faceServerKeys(), QStringList{QStringLiteral("face")});

    // Only the answer is lost: the request is still carried out, so the inbox stays empty while
    // the session exists.
    control->setLoseFaceAnswer(LogicCode::LoginFaceServer, true);
    LogicMessage login = loginRequest("10.0.1.9", 8091, "admin", "fpw");
    QCOMPARE(sim.sendRequest(&login, 0), 0);
    // The answers arrive through the callback, so the inbox may be read only after the back end
    // has come to rest.
    QVERIFY(control->waitIdle());
    QVERIFY(SimAnswerInbox::take().isEmpty());
    // The login happened all the same; the log keeps no password.
    QCOMPARE(control->faceSessionsOf(QStringLiteral("face")).size(), 1);
    const QList<SimLogEntry> logged = control->requests(LogicCode::LoginFaceServer);
    QCOMPARE(logged.size(), 1);
    QCOMPARE(QByteArray(logged[0].message.text3), QByteArray());
    QCOMPARE(QByteArray(logged[0].message.text2), QByteArray("admin"));

    control->setLoseFaceAnswer(LogicCode::LoginFaceServer, false);
    QVERIFY(control->setFaceLoginResult(QStringLiteral("face"), -9996));
    QCOMPARE(sim.sendRequest(&login, 0), 0);
    QVERIFY(control->waitIdle());
    const QList<LogicMessage> answers = SimAnswerInbox::take();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers[0].value1, -9996);
}

void TestSimFaceFamily::reportsOfAnalysedChannels()
{
    ReportRun run;
    QVERIFY(run.next(1000).isEmpty());   // off at start
    run.family.setReports(true, 100, run.context);

    // The rounds alternate: the first brings a capture with one item of 244 bytes, the second a
    // comparison with items of 1080 bytes.
    const QList<LogicMessage> capture = run.next(100);
    QCOMPARE(capture.size(), 1);
    QCOMPARE(capture[0].code, int(LogicCode::ItemAlarm));
    QCOMPARE(capture[0].value1, int(AlarmType::FaceCaptureAlike));
    QCOMPARE(capture[0].value2, 1);
    QCOMPARE(run.m_items244.last().size(), 244);
    QCOMPARE(capture[0].value3, 1);   // channel 2, counted from 0
    QCOMPARE(QByteArray(capture[0].text1), QByteArray("7"));
    const QString capturePath = QString::fromUtf8(capture[0].text3);
    QVERIFY(capturePath.startsWith(run.folder.path()));
    QVERIFY(!QImage(capturePath).isNull());

    const QList<LogicMessage> comparison = run.next(100);
    QCOMPARE(comparison.size(), 1);
    QCOMPARE(comparison[0].value1, int(AlarmType::FaceCompare));
    const int hits = comparison[0].value2;
    // The number of hits varies from one comparison to another, so only its bounds are checked;
    // the library has four persons.
    QVERIFY(hits >= 1 && hits <= 5);
    const QByteArray items = run.m_items1080.last();
    QCOMPARE(items.size(), hits * 1080);
    QCOMPARE(textAt(items.constData(), 0), QStringLiteral("p1"));   // the person seen comes first
    QCOMPARE(textAt(items.constData(), 68), QStringLiteral("Ann Lee"));
    QVERIFY(!QImage(textAt(items.constData(), 568)).isNull());      // the library picture
    // An item has the id at byte 0, the rate at 64, the name at 68 and the picture path at 568.
    // Equal rates may follow each other, but none may rise.
    for (int i = 1; i < hits; ++i)
        QVERIFY(intAt(items.constData(), size_t(i) * 1080 + 64) <= intAt(items.constData(), size_t(i - 1) * 1080 + 64));

    const QList<SimFaceComparison> kept = run.family.comparisons();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].hits.size(), hits);
    QCOMPARE(kept[0].channel, 2);

    // A channel no longer analysed reports nothing; off ends the rounds.
    run.analyse(LogicCode::StopFaceServerAnalyze, QStringLiteral("CH-1"));
    // Reports are still switched on here, so the silence comes from the stopped analysis alone.
    QVERIFY(run.next(100).isEmpty());
    run.family.setReports(false, 100, run.context);
    QVERIFY(run.next(100).isEmpty());
    // An empty queue shows that the rounds have stopped scheduling themselves, and not merely that
    // they had nothing to report.
    QVERIFY(run.context.due.empty());
}

void TestSimFaceFamily::reportsRepeatWithTheSameSettings()
{
    QList<QByteArray> items[2];
    // Each pass builds a complete new run with its own folder, so equal results cannot come from
    // state shared between the two.
    for (QList<QByteArray> &got : items) {
        ReportRun run;
        run.family.setReports(true, 50, run.context);
        for (int round = 0; round < 12; ++round)
            run.next(50);
        for (const QByteArray &b : run.m_items1080) {
            // Captures leave an empty entry in this list and are skipped; only comparisons have
            // 1080-byte items.
            if (b.isEmpty())
                continue;
            QByteArray ids;
            for (int at = 0; at < b.size(); at += 1080)   // ids and rates; paths differ by folder
                ids += textAt(b.constData(), at).toUtf8() + ':' + QByteArray::number(intAt(b.constData(), at + 64)) + ' ';
            got << ids;
        }
    }
    // Twelve rounds alternate between capture and comparison, which makes six comparisons. The
    // check also keeps two empty lists from passing as equal.
    QCOMPARE(items[0].size(), 6);
    QCOMPARE(items[0], items[1]);
}

void TestSimFaceFamily::hitsBestFirstAndBounded_data()
{
    QTest::addColumn<int>("persons");
    QTest::newRow("one person") << 1;
    QTest::newRow("five") << 5;
    QTest::newRow("twelve") << 12;
}

void TestSimFaceFamily::hitsBestFirstAndBounded()
{
    QFETCH(int, persons);
    QList<SimFacePersonSpec> library;
    // Each person has an id and a name only, and the first is id0, the person that hitsFor() is
    // told was seen.
    for (int i = 0; i < persons; ++i)
        library << SimFacePersonSpec{QStringLiteral("id%1").arg(i), QStringLiteral("n%1").arg(i), {}, {}};
    // The number changes the outcome of hitsFor(), so the bounds and the order are checked over
    // twenty of them for each library size.
    for (int number = 0; number < 20; ++number) {
        const QList<SimFaceHit> hits = SimFaceReports::hitsFor(library, QStringLiteral("id0"), number);
        QVERIFY(!hits.isEmpty());
        QVERIFY(hits.size() <= int(SimFaceReports::MaxHits));
        for (int i = 1; i < hits.size(); ++i)
            QVERIFY(hits[i].rate <= hits[i - 1].rate);
        for (const SimFaceHit &h : hits)
            QVERIFY(h.rate >= 0 && h.rate <= 100);
    }
}

void TestSimFaceFamily::namesLeftToTheClientWereSentBefore_data()
{
    QTest::addColumn<int>("persons");
    QTest::newRow("one person") << 1;
    QTest::newRow("three") << 3;  // the person seen every third comparison was always the same
    QTest::newRow("six") << 6;
}

// Some comparisons leave the hits' names and pictures to the client, which
// completes them from what earlier reports told it: only a person the
// channel's reports named before is left out.
void TestSimFaceFamily::namesLeftToTheClientWereSentBefore()
{
    QFETCH(int, persons);
    QByteArray site = "device gate encoder ip=10.0.0.5 channels=4 password=pw\n"
                      "face-server face ip=10.0.1.9 port=8091 user=admin password=fpw latency=0ms\n"
                      "face-library face L1 name=\"Staff\"\n"
                      "face-channel face CH-1 ip=10.0.0.5 port=8000 channel=2\n";
    for (int i = 1; i <= persons; ++i)
        site += QByteArray("face-person face L1 p") + QByteArray::number(i) + " name=\"N" + QByteArray::number(i) + "\"\n";
    ReportRun run(site);
    run.family.setReports(true, 50, run.context);
    // One call is one round, and every second round is a comparison: for three persons 72 rounds
    // give 36 comparisons, twelve for each person.
    for (int round = 0; round < 4 * 6 * persons; ++round)
        run.next(50);
    // Grows while the reports are read in the order they were sent, so a hit without a name is
    // compared only with what came before it.
    QSet<QString> named;
    int left = 0, comparisons = 0;
    for (const QByteArray &b : run.m_items1080) {
        comparisons += b.isEmpty() ? 0 : 1;
        for (int at = 0; at < b.size(); at += 1080) {
            const QString id = textAt(b.constData(), at);
            const QString name = textAt(b.constData(), at + 68);
            const QString picture = textAt(b.constData(), at + 568);
            // Name and picture are left out together or sent together; a hit with just one of them
            // would be an error.
            QCOMPARE(name.isEmpty(), picture.isEmpty());
            if (name.isEmpty()) {
                QVERIFY2(named.contains(id), qPrintable(id));
                ++left;
            } else {
                QCOMPARE(name, QStringLiteral("N") + id.mid(1));
                named << id;
            }
        }
    }
    // Each person must have been sent with a name at least once, so the loop above has covered the
    // whole library.
    QCOMPARE(named.size(), persons);
    // At least one hit must have come without a name, or the check above never ran. The upper
    // bound sets such hits against the number of comparison messages, not against the number of
    // all hits.
    QVERIFY2(left > 0 && left < comparisons, qPrintable(QStringLiteral("%1 of %2").arg(left).arg(comparisons)));
}

QTEST_MAIN(TestSimFaceFamily)
#include "tst_SimFaceFamily.moc"
