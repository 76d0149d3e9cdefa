// The files the simulated back end keeps between runs (the decoders' state,
// the face servers' bindings, the face library) are read at its start: what
// is found under their names never holds the start up, and a file refused is
// refused before it costs memory.
#include "SimDecoderStateFile.h"
#include "SimFaceBindingFile.h"
#include "SimPersonLibrary.h"

#include <QtTest>

#include <chrono>
#include <future>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

const int kMatrixSize = 544772;
const int kSceneSize = 1908808;

bool readKept(const QString &which, const QString &file, QString *error)
{
    if (which == QLatin1String("decoder state")) {
        SimDecoderStateFile::Content content;
        return SimDecoderStateFile::read(file, &content, error);
    }
    if (which == QLatin1String("face bindings")) {
        QList<SimFaceBindingFile::Entry> entries;
        return SimFaceBindingFile::read(file, &entries, error);
    }
    SimPersonLibrary library;
    return library.keepIn(file, error);
}

// A record as the file holds it (the unpacked size claimed, big-endian, then
// the zlib stream) of 'bytes' zero bytes, packed a piece at a time so that
// the test itself never holds them unpacked.
QByteArray packedZeros(qint64 bytes, quint32 claim)
{
    QByteArray out(4, '\0');
    qToBigEndian(claim, out.data());
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        return QByteArray();
    std::vector<Bytef> zeros(64 * 1024, 0), chunk(64 * 1024);
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const uInt piece = uInt(qMin<qint64>(bytes, qint64(zeros.size())));
        bytes -= piece;
        flush = bytes == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = zeros.data();
        z.avail_in = piece;
        do {
            z.next_out = chunk.data();
            z.avail_out = uInt(chunk.size());
            deflate(&z, flush);
            out.append(reinterpret_cast<const char *>(chunk.data()), int(chunk.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// A decoder state file of zeroed matrices and one decoder's zeroed scenes;
// 'lastScene', when given, stands for the last scene record. A 'lastLength'
// claims that many bytes for the last record's packed length, which the
// file then holds: it is made that long with zeros (a sparse file, which
// costs no disk) and ends as a decoder's entries end.
bool writeStateFile(const QString &file, int matrices, int scenes, const QByteArray &lastScene, bool byteAfter,
                    quint32 lastLength = 0)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&out);
    s.setVersion(QDataStream::Qt_5_0);
    s << quint32(0x53445331) << qint32(matrices);
    const QByteArray matrix = qCompress(QByteArray(kMatrixSize, '\0'));
    for (int i = 0; i < matrices; ++i)
        s << QString::number(i) << matrix;
    const qint32 split = 2, noFullScreen = -1, oneDecoder = 1, noWindows = 0, noPlans = 0;
    s << oneDecoder << QStringLiteral("wall") << split << noFullScreen << true << noWindows << qint32(scenes);
    const QByteArray scene = qCompress(QByteArray(kSceneSize, '\0'));
    for (int i = 0; i < scenes - 1; ++i)
        s << QByteArray::number(i) << scene;
    if (scenes > 0) {
        const QByteArray last = lastScene.isEmpty() ? scene : lastScene;
        s << QByteArray::number(scenes - 1);
        if (lastLength != 0) {
            s << lastLength;
            s.writeRawData(last.constData(), last.size());
            // What follows is zeros, the last of them the count of plans.
            return s.status() == QDataStream::Ok && out.resize(out.pos() - last.size() + lastLength + sizeof noPlans);
        }
        s << last;
    }
    s << noPlans;
    if (byteAfter)
        s << quint8(0);
    return s.status() == QDataStream::Ok;
}

// The shape of the task plans of a decoder state file: so many decoders,
// each with no windows nor scenes and so many plans, each plan so many tasks
// of so many scenes of so many windows of so many sources.
struct PlanShape
{
    int decoders = 1;
    int plans = 0;
    int tasks = 0;
    int scenes = 0;
    int windows = 0;
    int sources = 0;
};

bool writePlanFile(const QString &file, const PlanShape &p)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&out);
    s.setVersion(QDataStream::Qt_5_0);
    const qint32 noMatrices = 0, split = 1, noFullScreen = -1, none = 0;
    s << quint32(0x53445331) << noMatrices << qint32(p.decoders);
    for (int d = 0; d < p.decoders; ++d) {
        s << QStringLiteral("wall%1").arg(d) << split << noFullScreen << true << none << none << qint32(p.plans);
        for (int plan = 0; plan < p.plans; ++plan) {
            s << QByteArray::number(plan) << qint32(p.tasks);
            for (int t = 0; t < p.tasks; ++t) {
                s << qint64(t * 3600) << qint64(t * 3600 + 1800) << qint32(p.scenes);
                for (int sc = 0; sc < p.scenes; ++sc) {
                    s << qint32(p.windows);
                    for (int w = 0; w < p.windows; ++w) {
                        s << qint32(p.sources);
                        for (int k = 0; k < p.sources; ++k)
                            s << QByteArray("10.0.0.1") << qint32(8000) << QByteArray("admin") << QByteArray("pw")
                              << qint32(k) << qint32(10);
                    }
                }
            }
        }
    }
    return s.status() == QDataStream::Ok;
}

// The file's size and its bytes up to the first megabyte of zeros: what a
// file that is mostly a hole holds, without reading the hole.
QByteArray shapeOf(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray zeros(1 << 20, '\0');
    QByteArray shape = QByteArray::number(in.size()) + ':';
    while (!in.atEnd()) {
        const QByteArray piece = in.read(zeros.size());
        shape += piece;
        if (piece == zeros)
            break;
    }
    return shape;
}

// The process's peak resident memory (kB) since the last startPeak, so that
// a row that grew much leaves the next rows their own measure.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Starts the peak over at what is resident now; returns it.
long startPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    return peakResidentKb();
}

} // namespace

Q_DECLARE_METATYPE(PlanShape)

class tst_SimKeptFile : public QObject
{
    Q_OBJECT

private slots:
    void aPipeIsRefusedAtOnce_data();
    void aPipeIsRefusedAtOnce();
    void aStateFileRefusedIsNeverUnpacked_data();
    void aStateFileRefusedIsNeverUnpacked();
    void aTextClaimingGigabytesIsRefusedAtOnce_data();
    void taskPlansAreBoundedInTotal_data();
    void taskPlansAreBoundedInTotal();
    void aTextClaimingGigabytesIsRefusedAtOnce();
};

// A pipe under the file's name would hold the read until something writes
// into it, and the client would never show a window.
void tst_SimKeptFile::aPipeIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("decoder state") << "decoder state";
    QTest::newRow("face bindings") << "face bindings";
    QTest::newRow("face library") << "face library";
}

void tst_SimKeptFile::aPipeIsRefusedAtOnce()
{
    QFETCH(QString, which);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.dat"));
    const QByteArray pipe = QFile::encodeName(file);
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    QString error;
    std::future<bool> read = std::async(std::launch::async, [&] { return readKept(which, file, &error); });
    // The bound only keeps a hanging read from holding the test run.
    const bool atOnce = read.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!atOnce) {
        // A writer that comes and goes lets the waiting read end.
        const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    const bool readable = read.get();
    QVERIFY(atOnce);
    QVERIFY(!readable);
    QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
}

// The decoders' records are kept compressed: a file of a few hundred
// kilobytes can name records that unpack to gigabytes. A file refused (for
// a byte after its entries, a record that claims or holds more than a
// record is, records more than a site holds together, a record that does
// not unpack) is refused before any record is unpacked, and left as it is.
void tst_SimKeptFile::aStateFileRefusedIsNeverUnpacked_data()
{
    QTest::addColumn<int>("matrices");
    QTest::addColumn<int>("scenes");
    QTest::addColumn<QByteArray>("lastScene");  // empty: as the back end writes it
    QTest::addColumn<bool>("byteAfter");
    QTest::addColumn<quint32>("lastLength");    // 0: the last record's own
    QTest::addColumn<qint64>("unpacked");       // what reading it whole would take
    const qint64 big = qint64(128) << 20;
    const QByteArray scene = qCompress(QByteArray(kSceneSize, '\0'));
    const quint32 none = 0;
    QTest::newRow("a byte after the entries")
        << 0 << 64 << QByteArray() << true << none << 64 * qint64(kSceneSize);
    QTest::newRow("a record claiming too much")
        << 0 << 1 << packedZeros(big, 2000000000u) << false << none << big;
    QTest::newRow("a record holding more than it claims")
        << 0 << 1 << packedZeros(big, quint32(kSceneSize)) << false << none << big;
    QTest::newRow("records each plausible, too many together")
        << 1000 << 0 << QByteArray() << false << none << 1000 * qint64(kMatrixSize);
    QTest::newRow("a spoilt last record")
        << 0 << 64 << scene.left(scene.size() - 8) << false << none << 63 * qint64(kSceneSize);
    // The file does hold the bytes its last record claims, as zeros.
    QTest::newRow("a record packed into 2,000,000,000 bytes")
        << 0 << 1 << QByteArray() << false << 2000000000u << qint64(2000000000);
}

void tst_SimKeptFile::aStateFileRefusedIsNeverUnpacked()
{
    QFETCH(int, matrices);
    QFETCH(int, scenes);
    QFETCH(QByteArray, lastScene);
    QFETCH(bool, byteAfter);
    QFETCH(quint32, lastLength);
    QFETCH(qint64, unpacked);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("decoders.dat"));
    QVERIFY(writeStateFile(file, matrices, scenes, lastScene, byteAfter, lastLength));
    const QByteArray written = shapeOf(file);
    QVERIFY(written.size() < unpacked / 100);

    const long before = startPeak();
    QString error;
    QVERIFY(!readKept(QStringLiteral("decoder state"), file, &error));
    const long grownKb = peakResidentKb() - before;
    QVERIFY2(error.contains(QStringLiteral("not a file this back end wrote")), qPrintable(error));
    // What a normal start takes at most, and far below the file's worth.
    const long mostKb = long(qMin<qint64>(unpacked / 1024 / 8, 64 * 1024));
    QVERIFY2(grownKb < mostKb, qPrintable(QStringLiteral("the read took %1 kB").arg(grownKb)));
    QCOMPARE(shapeOf(file), written);
}

// The first key of a kept file claims 2,000,000,000 bytes, and the file (a
// hole of zeros) holds them: refused on its claim, never read.
void tst_SimKeptFile::aTextClaimingGigabytesIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<quint32>("magic");
    QTest::newRow("decoder state") << "decoder state" << quint32(0x53445331);
    QTest::newRow("face bindings") << "face bindings" << quint32(0x53464231);
}

void tst_SimKeptFile::aTextClaimingGigabytesIsRefusedAtOnce()
{
    QFETCH(QString, which);
    QFETCH(quint32, magic);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.dat"));
    const quint32 claim = 2000000000u;
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QDataStream s(&out);
        s << magic << qint32(1) << claim;
        QVERIFY(out.resize(out.pos() + claim + 64));
    }
    const QByteArray written = shapeOf(file);

    const long before = startPeak();
    QString error;
    QVERIFY(!readKept(which, file, &error));
    const long grownKb = peakResidentKb() - before;
    QVERIFY2(error.contains(QStringLiteral("not a file this back end wrote")), qPrintable(error));
    QVERIFY2(grownKb < 64 * 1024, qPrintable(QStringLiteral("the read took %1 kB").arg(grownKb)));
    QCOMPARE(shapeOf(file), written);
}

// Every count of a task plan within its own bound, and all plans together
// more than the decoders of a site keep: refused, and the file left as it is.
void tst_SimKeptFile::taskPlansAreBoundedInTotal_data()
{
    QTest::addColumn<PlanShape>("shape");
    QTest::addColumn<bool>("accepted");
    // decoders, plans each, tasks, scenes, windows, sources
    QTest::newRow("a plan on each of 256 screens") << PlanShape{256, 1, 1, 1, 1, 1} << true;
    QTest::newRow("257 plans, one a decoder") << PlanShape{257, 1, 0, 0, 0, 0} << false;
    QTest::newRow("257 plans of one decoder") << PlanShape{1, 257, 0, 0, 0, 0} << false;
    QTest::newRow("a week of the largest views") << PlanShape{1, 1, 28, 1, 64, 48} << true;
    // 48 plans of 29 tasks of 8 scenes of 128 windows: 1,425,408 windows.
    QTest::newRow("windows past the total") << PlanShape{1, 48, 29, 8, 128, 0} << false;
    QTest::newRow("windows past the total over decoders") << PlanShape{48, 1, 29, 8, 128, 0} << false;
}

void tst_SimKeptFile::taskPlansAreBoundedInTotal()
{
    QFETCH(PlanShape, shape);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("decoders.dat"));
    QVERIFY(writePlanFile(file, shape));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray written = in.readAll();
    in.close();

    SimDecoderStateFile::Content content;
    QString error;
    QCOMPARE(SimDecoderStateFile::read(file, &content, &error), accepted);
    if (accepted) {
        QCOMPARE(content.states.size(), shape.decoders);
        const QList<SimWallTask> plan = content.states.value(QStringLiteral("wall0")).taskPlans.value("0");
        QCOMPARE(plan.size(), shape.tasks);
        QCOMPARE(plan.last().scenes.last().size(), shape.windows);
        QCOMPARE(plan.last().scenes.last().last().size(), shape.sources);
        QCOMPARE(plan.last().scenes.last().last().last().address, QByteArray("10.0.0.1"));
    } else {
        QVERIFY2(error.contains(QStringLiteral("not a file this back end wrote")), qPrintable(error));
        QVERIFY(content.states.isEmpty());
    }
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), written);
}

QTEST_GUILESS_MAIN(tst_SimKeptFile)
#include "tst_SimKeptFile.moc"
