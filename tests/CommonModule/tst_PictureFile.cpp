// Pictures from outside are read only from regular files, within a bound on
// the file and on the size the header claims.
#include "HostilePictures.h"
#include "PictureFile.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace HostilePictures;

// Each slot writes its pictures into a temporary folder of its own, so no slot depends on
// another's files or on their order. The reason expected of a row travels as an int, which needs
// no metatype of its own in the data table.
class tst_PictureFile : public QObject
{
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void decodesAtTheSizeShown_data();
    void decodesAtTheSizeShown();
    void eachBoundHoldsOnFilesAndBytes_data();
    void eachBoundHoldsOnFilesAndBytes();
    void refusalsCloseWhatTheyOpen();
    void stopsWhenNoLongerWanted_data();
    void stopsWhenNoLongerWanted();
};

void tst_PictureFile::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("why");

    using R = PictureFile::Refusal;
    QTest::newRow("missing file") << "missing" << int(R::Missing);
    QTest::newRow("FIFO: opening would wait for a writer") << "fifo" << int(R::NotAFile);
    QTest::newRow("folder") << "folder" << int(R::NotAFile);
    QTest::newRow("file beyond the byte bound") << "long" << int(R::FileTooLarge);
    // 65,000 x 65,000 is about 4.2 billion pixels, some 17 GB at four bytes each: the refusal has
    // to come from the header, before memory is taken for the pixels.
    QTest::newRow("2 KB JPEG claiming 65,000 x 65,000") << "jpeg-huge" << int(R::PictureTooLarge);
    QTest::newRow("PNG claiming 30,000 x 30,000") << "png-huge" << int(R::PictureTooLarge);
    QTest::newRow("JPEG claiming a wide strip over the side bound") << "jpeg-strip" << int(R::PictureTooLarge);
    // 49 million pixels take 196 MB at four bytes each but 392 MB at the eight of 16-bit channels,
    // so a bound on pixels alone cannot tell the two apart.
    QTest::newRow("PNG of 16 bits a channel, 7,000 x 7,000: pixels within, memory beyond")
        << "png16-deep" << int(R::PictureTooLarge);
    // 300 scans over 12 million pixels are 3.6 billion pixel visits from a small file: the cost is
    // time here, not memory.
    QTest::newRow("progressive JPEG of 4,000 x 3,000 making 300 scans") << "jpeg-scans" << int(R::PictureTooLarge);
    QTest::newRow("text file") << "text" << int(R::NotAPicture);
    QTest::newRow("empty file") << "empty" << int(R::NotAPicture);
}

void tst_PictureFile::refusals()
{
    QFETCH(QString, kind);
    QFETCH(int, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture"));
    PictureFile::Limits limits = PictureFile::photos();
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("long")) {
        // A sound picture, so that its length is the one ground for refusing it.
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path, "PNG"));
        // One byte below the file's real length, the smallest excess there is.
        limits.bytes = QFileInfo(path).size() - 1;
    } else if (kind == QLatin1String("jpeg-huge"))
        QVERIFY(writeFile(path, claimingJpeg(65000, 65000)));
    else if (kind == QLatin1String("png-huge"))
        QVERIFY(writeFile(path, claimingPng(30000, 30000)));
    else if (kind == QLatin1String("jpeg-strip"))
        QVERIFY(writeFile(path, claimingJpeg(60000, 10)));
    else if (kind == QLatin1String("png16-deep"))
        QVERIFY(writeFile(path, claimingPng(7000, 7000, deepPng(QSize(16, 16)))));
    else if (kind == QLatin1String("jpeg-scans")) {
        // The scans are made for 16 x 16 pixels and only the header is changed to claim more,
        // which keeps the file small and quick to build.
        QByteArray jpeg = manyScansJpeg(QSize(16, 16), 300);
        const int sof = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
        QVERIFY(sof > 0);
        // After the two marker bytes of the frame header come two of length and one of sample
        // precision, so the height stands at +5 and +6 and the width at +7 and +8, high byte
        // first: 3000 is 0x0B 0xB8, 4000 is 0x0F 0xA0.
        jpeg[sof + 5] = char(3000 >> 8);
        jpeg[sof + 6] = char(3000 & 0xFF);
        jpeg[sof + 7] = char(4000 >> 8);
        jpeg[sof + 8] = char(4000 & 0xFF);
        QVERIFY(writeFile(path, jpeg));
    }
    else if (kind == QLatin1String("text"))
        QVERIFY(writeFile(path, "no picture here\n"));
    else if (kind == QLatin1String("empty"))
        QVERIFY(writeFile(path, QByteArray()));

    // Each road refuses it the same way, and none of them waits on it.
    for (const PictureFile::Limits &l : {limits, PictureFile::maps()}) {
        // The file is too long only for the bound lowered above; under the byte bound of maps() it
        // is an ordinary picture that would be read, so that pass is left out.
        if (kind == QLatin1String("long") && l.bytes != limits.bytes)
            continue;
        // No row expects None, so a call that refuses without giving its reason fails the
        // comparisons below.
        PictureFile::Refusal probed = PictureFile::Refusal::None;
        PictureFile::Refusal read = PictureFile::Refusal::None;
        PictureFile::Refusal sent = PictureFile::Refusal::None;
        QVERIFY(!PictureFile::probe(path, l, &probed).isValid());
        QVERIFY(PictureFile::read(path, l, QSize(100, 100), Qt::KeepAspectRatio, &read).isNull());
        QVERIFY(PictureFile::contents(path, l, &sent).isEmpty());
        QCOMPARE(int(probed), why);
        QCOMPARE(int(read), why);
        QCOMPARE(int(sent), why);
        QVERIFY(!PictureFile::message(probed).isEmpty());
    }
}

void tst_PictureFile::decodesAtTheSizeShown_data()
{
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("expected");

    // An invalid size asks for no scaling. For the fitted row the smaller of 100/400 and 100/200
    // counts, a quarter, which gives 100 x 50. Fitting into 800 x 800 would double the picture, so
    // there its own size stays.
    QTest::newRow("own size") << QSize() << int(Qt::KeepAspectRatio) << QSize(400, 200);
    QTest::newRow("fitted, shape kept") << QSize(100, 100) << int(Qt::KeepAspectRatio) << QSize(100, 50);
    QTest::newRow("exactly the size shown") << QSize(79, 91) << int(Qt::IgnoreAspectRatio) << QSize(79, 91);
    QTest::newRow("never enlarged") << QSize(800, 800) << int(Qt::KeepAspectRatio) << QSize(400, 200);
}

void tst_PictureFile::decodesAtTheSizeShown()
{
    QFETCH(QSize, shown);
    QFETCH(int, mode);
    QFETCH(QSize, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.png"));
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(path));

    QSize own;
    // Starts at a refusal, so that success has to be written by read() and cannot be a value left
    // from before.
    PictureFile::Refusal why = PictureFile::Refusal::Missing;
    const QImage read = PictureFile::read(path, PictureFile::photos(), shown, Qt::AspectRatioMode(mode), &why, &own);
    QCOMPARE(int(why), int(PictureFile::Refusal::None));
    QCOMPARE(read.size(), expected);
    // The size reported beside the image is that of the stored picture, whatever size was decoded.
    QCOMPARE(own, QSize(400, 200));
    // One plain colour in a lossless format survives scaling unchanged, so the pixel can be
    // compared exactly.
    QCOMPARE(QColor(read.pixel(0, 0)), QColor(Qt::green));
    QCOMPARE(PictureFile::probe(path, PictureFile::photos()), QSize(400, 200));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // contents() hands out the file's bytes as they are, not a picture encoded anew.
    QCOMPARE(PictureFile::contents(path, PictureFile::photos()), file.readAll());
}

// One bound at a time, just kept and just broken, on a picture held in
// memory and on the same picture in a file. The limits are those of a
// 64 x 64 picture of 32 bits a pixel; -1 bytes stands for the picture's own
// length.
void tst_PictureFile::eachBoundHoldsOnFilesAndBytes_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("side");
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<int>("why");

    using R = PictureFile::Refusal;
    const QSize size(64, 64);
    const QByteArray png = picture(size, QImage::Format_RGB32, "PNG");
    // 4,096 pixels, hence 16,384 bytes of memory at four bytes a pixel; the rows below move one of
    // these figures at a time.
    const qint64 pixels = 64 * 64;
    QTest::newRow("every bound just kept") << png << qint64(-1) << 64 << pixels << pixels * 4 << int(R::None);
    QTest::newRow("one byte over the byte bound") << png << qint64(png.size() - 1) << 64 << pixels << pixels * 4
                                                  << int(R::FileTooLarge);
    QTest::newRow("one side over the side bound") << png << qint64(-1) << 63 << pixels << pixels * 4
                                                  << int(R::PictureTooLarge);
    // 4,095 pixels allowed against 4,096, with both sides still at 64: a check of the sides alone
    // would let it through.
    QTest::newRow("one pixel over the pixel bound, both sides within")
        << png << qint64(-1) << 64 << pixels - 1 << pixels * 4 << int(R::PictureTooLarge);
    // Eight bytes a pixel make 32,768 against the 16,384 allowed; the next row doubles the bound
    // and the same picture passes.
    QTest::newRow("16 bits a channel: twice the memory") << deepPng(size) << qint64(-1) << 64 << pixels << pixels * 4
                                                         << int(R::PictureTooLarge);
    QTest::newRow("16 bits a channel within a memory bound for them")
        << deepPng(size) << qint64(-1) << 64 << pixels << pixels * 8 << int(R::None);
    QTest::newRow("progressive JPEG as usually written") << picture(size, QImage::Format_RGB32, "JPG", true)
                                                         << qint64(-1) << 64 << pixels << pixels * 4 << int(R::None);
    // 13 passes over 4,096 pixels make 53,248 visits, refused at a bound of 4,096 pixels and
    // accepted in the next row at 16,384. The number of scans allowed thus depends on the
    // picture's size against the limits and is not one fixed count.
    QTest::newRow("progressive JPEG passing over its pixels 13 times at the pixel bound")
        << manyScansJpeg(size, 13) << qint64(-1) << 64 << pixels << pixels * 4 << int(R::PictureTooLarge);
    QTest::newRow("the same JPEG, a quarter of the pixel bound") << manyScansJpeg(size, 13) << qint64(-1) << 64
                                                                 << pixels * 4 << pixels * 16 << int(R::None);
}

void tst_PictureFile::eachBoundHoldsOnFilesAndBytes()
{
    QFETCH(QByteArray, picture);
    QFETCH(qint64, bytes);
    QFETCH(int, side);
    QFETCH(qint64, pixels);
    QFETCH(qint64, memory);
    QFETCH(int, why);
    // The length is filled in here because it differs between the encoded pictures; a row with -1
    // then sits exactly on its byte bound.
    const PictureFile::Limits limits{bytes < 0 ? picture.size() : bytes, side, pixels, memory};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    QVERIFY(writeFile(path, picture));

    // Missing is expected by no row, so a reason left unset shows up, in the rows that pass as
    // well.
    PictureFile::Refusal decoded = PictureFile::Refusal::Missing;
    PictureFile::Refusal read = PictureFile::Refusal::Missing;
    const QImage fromBytes = PictureFile::decode(picture, limits, QSize(), Qt::KeepAspectRatio, &decoded);
    const QImage fromFile = PictureFile::read(path, limits, QSize(), Qt::KeepAspectRatio, &read);
    QCOMPARE(int(decoded), why);
    QCOMPARE(int(read), why);
    const bool passes = why == int(PictureFile::Refusal::None);
    // A null QImage reports 0 x 0, so one comparison covers both the refused and the decoded case.
    QCOMPARE(fromBytes.size(), passes ? QSize(64, 64) : QSize(0, 0));
    QCOMPARE(fromFile.size(), passes ? QSize(64, 64) : QSize(0, 0));
}

// Counts the process's open descriptors through Linux's /proc. The System filter keeps entries
// that lead to pipes, sockets and devices. Reading the folder may itself hold a descriptor, but it
// does so in both counts compared below and cancels out.
int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

// A FIFO, a folder or a device named as a picture is refused after the file
// was opened: each refusal closes it, or a client running for weeks runs
// out of descriptors.
void tst_PictureFile::refusalsCloseWhatTheyOpen()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    QVERIFY(makeFifo(fifo));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(huge, claimingPng(30000, 30000)));
    // With 16 bytes allowed, the PNG is over the byte bound as well as over the picture bounds, so
    // refusals on both grounds are walked through.
    const PictureFile::Limits tight{16, 100, 100, 400};
    // Counted once the files above are written and closed, so that only the refused calls can
    // change the number.
    const int before = openDescriptors();
    // 20 rounds of 4 paths, 2 limits and 3 calls are 480 refusals. A leak in a single one of these
    // combinations still leaves 20 descriptors more.
    for (int round = 0; round < 20; ++round) {
        for (const QString &path : {fifo, folder, QStringLiteral("/dev/null"), huge}) {
            for (const PictureFile::Limits &limits : {PictureFile::photos(), tight}) {
                QVERIFY(!PictureFile::probe(path, limits).isValid());
                QVERIFY(PictureFile::read(path, limits).isNull());
                QVERIFY(PictureFile::contents(path, limits).isEmpty());
            }
        }
    }
    QCOMPARE(openDescriptors(), before);
}

// The slots defined further down run all the same: the class declaration above names them, and a
// member's definition may stand anywhere in the file.
QTEST_MAIN(tst_PictureFile)
#include "tst_PictureFile.moc"

void tst_PictureFile::stopsWhenNoLongerWanted_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("PNG file") << QByteArray("PNG") << true;
    QTest::newRow("JPEG file") << QByteArray("JPG") << true;
    QTest::newRow("PNG bytes") << QByteArray("PNG") << false;
    QTest::newRow("JPEG bytes") << QByteArray("JPG") << false;
}

// A decode is asked whether it is still wanted as it reads, and ends at the
// first no with a null picture, reading no further.
void tst_PictureFile::stopsWhenNoLongerWanted()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, fromFile);
    // Noise compresses badly: the decoder reads many times.
    QImage picture(800, 600, QImage::Format_RGB32);
    // A fixed seed gives the same noise, and so about the same number of reads, in each run. The
    // product wraps at 32 bits, and the shift drops the low bits, which repeat soonest in such a
    // generator.
    quint32 seed = 1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.setPixel(x, y, seed >> 8);
        }
    const QByteArray bytes = encoded(picture, format.constData());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("capture"));
    writeFile(path, bytes);

    int asked = 0;
    int stopAt = -1;  // never
    // The count comes first in the condition, so questions are counted even while stopAt is -1 and
    // the answer stays no. With stopAt at 20, the first 20 questions are answered no and the 21st
    // says stop.
    const PictureFile::Stop stop = [&] { return ++asked > stopAt && stopAt >= 0; };
    // Sets the count back for each run; stop holds asked and stopAt by reference, so a later
    // change of stopAt reaches it.
    const auto decode = [&](PictureFile::Refusal *why) {
        asked = 0;
        return fromFile ? PictureFile::read(path, PictureFile::photos(), QSize(), Qt::KeepAspectRatio, why, nullptr, stop)
                        : PictureFile::decode(bytes, PictureFile::photos(), QSize(), Qt::KeepAspectRatio, why, stop);
    };
    PictureFile::Refusal why = PictureFile::Refusal::Missing;
    QCOMPARE(decode(&why).size(), QSize(800, 600));
    QCOMPARE(int(why), int(PictureFile::Refusal::None));
    // The undisturbed run gives the number of questions a whole decode asks, the measure for the
    // stop below.
    const int wanted = asked;
    // With more than ten questions, half of them falls well inside the decode, neither at its
    // first read nor at its last.
    QVERIFY2(wanted > 10, qPrintable(QStringLiteral("asked %1 times").arg(wanted)));

    stopAt = wanted / 2;
    QVERIFY(decode(&why).isNull());
    // A stopped decode gives the same reason as a file that is no picture; a caller who must tell
    // them apart has to remember that it asked for the stop.
    QCOMPARE(int(why), int(PictureFile::Refusal::NotAPicture));
    // The no, then at most a read the decoder retries and the last question.
    QVERIFY2(asked <= stopAt + 3, qPrintable(QStringLiteral("asked %1 times, stopped at %2").arg(asked).arg(stopAt)));
}
