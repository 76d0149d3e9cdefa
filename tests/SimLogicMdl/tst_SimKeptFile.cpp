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
// 'lastScene', when given, stands for the last scene record.
bool writeStateFile(const QString &file, int matrices, int scenes, const QByteArray &lastScene, bool byteAfter)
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
    for (int i = 0; i < scenes; ++i)
        s << QByteArray::number(i) << (i == scenes - 1 && !lastScene.isEmpty() ? lastScene : scene);
    s << noPlans;
    if (byteAfter)
        s << quint8(0);
    return s.status() == QDataStream::Ok;
}

QByteArray contentOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class tst_SimKeptFile : public QObject
{
    Q_OBJECT

private slots:
    void aPipeIsRefusedAtOnce_data();
    void aPipeIsRefusedAtOnce();
    void aStateFileRefusedIsNeverUnpacked_data();
    void aStateFileRefusedIsNeverUnpacked();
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
    QTest::addColumn<qint64>("unpacked");       // what reading it whole would take
    const qint64 big = qint64(128) << 20;
    const QByteArray scene = qCompress(QByteArray(kSceneSize, '\0'));
    QTest::newRow("a byte after the entries") << 0 << 64 << QByteArray() << true << 64 * qint64(kSceneSize);
    QTest::newRow("a record claiming too much")
        << 0 << 1 << packedZeros(big, 2000000000u) << false << big;
    QTest::newRow("a record holding more than it claims")
        << 0 << 1 << packedZeros(big, quint32(kSceneSize)) << false << big;
    QTest::newRow("records each plausible, too many together")
        << 1000 << 0 << QByteArray() << false << 1000 * qint64(kMatrixSize);
    QTest::newRow("a spoilt last record")
        << 0 << 64 << scene.left(scene.size() - 8) << false << 63 * qint64(kSceneSize);
}

void tst_SimKeptFile::aStateFileRefusedIsNeverUnpacked()
{
    QFETCH(int, matrices);
    QFETCH(int, scenes);
    QFETCH(QByteArray, lastScene);
    QFETCH(bool, byteAfter);
    QFETCH(qint64, unpacked);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("decoders.dat"));
    QVERIFY(writeStateFile(file, matrices, scenes, lastScene, byteAfter));
    const QByteArray written = contentOf(file);
    QVERIFY(written.size() < unpacked / 100);

    const long before = peakResidentKb();
    QString error;
    QVERIFY(!readKept(QStringLiteral("decoder state"), file, &error));
    const long grownKb = peakResidentKb() - before;
    QVERIFY2(error.contains(QStringLiteral("not a file this back end wrote")), qPrintable(error));
    QVERIFY2(grownKb < unpacked / 1024 / 8, qPrintable(QStringLiteral("the read took %1 kB").arg(grownKb)));
    QCOMPARE(contentOf(file), written);
}

QTEST_GUILESS_MAIN(tst_SimKeptFile)
#include "tst_SimKeptFile.moc"
