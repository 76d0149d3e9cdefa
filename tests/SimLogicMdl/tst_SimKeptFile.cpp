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

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
// kilobytes can name scenes that unpack to hundreds of megabytes. One that
// is refused (here for a byte after its entries) is refused before any
// record is unpacked.
void tst_SimKeptFile::aStateFileRefusedIsNeverUnpacked()
{
    const int scenes = 256;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("decoders.dat"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QDataStream s(&out);
        s.setVersion(QDataStream::Qt_5_0);
        const qint32 split = 2, noFullScreen = -1, noMatrices = 0, oneDecoder = 1, noWindows = 0, noPlans = 0;
        s << quint32(0x53445331) << noMatrices << oneDecoder << QStringLiteral("wall") << split << noFullScreen
          << true << noWindows << qint32(scenes);
        const QByteArray packed = qCompress(QByteArray(kSceneSize, '\0'));
        for (int i = 0; i < scenes; ++i)
            s << QByteArray::number(i) << packed;
        s << noPlans << quint8(0);
        QCOMPARE(s.status(), QDataStream::Ok);
        QVERIFY(out.size() < scenes * 4096);
    }
    const long before = peakResidentKb();
    QString error;
    QVERIFY(!readKept(QStringLiteral("decoder state"), file, &error));
    QVERIFY2(error.contains(QStringLiteral("not a file this back end wrote")), qPrintable(error));
    const long grownKb = peakResidentKb() - before;
    const long unpackedKb = long(scenes) * kSceneSize / 1024;
    QVERIFY2(grownKb < unpackedKb / 8, qPrintable(QStringLiteral("the read took %1 kB").arg(grownKb)));
}

QTEST_GUILESS_MAIN(tst_SimKeptFile)
#include "tst_SimKeptFile.moc"
