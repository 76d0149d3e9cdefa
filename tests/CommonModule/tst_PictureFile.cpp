// Pictures from outside are read only from regular files, within a bound on
// the file and on the size the header claims.
#include "HostilePictures.h"
#include "PictureFile.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace HostilePictures;

class tst_PictureFile : public QObject
{
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void decodesAtTheSizeShown_data();
    void decodesAtTheSizeShown();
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
    QTest::newRow("2 KB JPEG claiming 65,000 x 65,000") << "jpeg-huge" << int(R::PictureTooLarge);
    QTest::newRow("PNG claiming 30,000 x 30,000") << "png-huge" << int(R::PictureTooLarge);
    QTest::newRow("JPEG claiming a wide strip over the side bound") << "jpeg-strip" << int(R::PictureTooLarge);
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
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path, "PNG"));
        limits.bytes = QFileInfo(path).size() - 1;
    } else if (kind == QLatin1String("jpeg-huge"))
        QVERIFY(writeFile(path, claimingJpeg(65000, 65000)));
    else if (kind == QLatin1String("png-huge"))
        QVERIFY(writeFile(path, claimingPng(30000, 30000)));
    else if (kind == QLatin1String("jpeg-strip"))
        QVERIFY(writeFile(path, claimingJpeg(60000, 10)));
    else if (kind == QLatin1String("text"))
        QVERIFY(writeFile(path, "no picture here\n"));
    else if (kind == QLatin1String("empty"))
        QVERIFY(writeFile(path, QByteArray()));

    // Each road refuses it the same way, and none of them waits on it.
    for (const PictureFile::Limits &l : {limits, PictureFile::maps()}) {
        if (kind == QLatin1String("long") && l.bytes != limits.bytes)
            continue;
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
    PictureFile::Refusal why = PictureFile::Refusal::Missing;
    const QImage read = PictureFile::read(path, PictureFile::photos(), shown, Qt::AspectRatioMode(mode), &why, &own);
    QCOMPARE(int(why), int(PictureFile::Refusal::None));
    QCOMPARE(read.size(), expected);
    QCOMPARE(own, QSize(400, 200));
    QCOMPARE(QColor(read.pixel(0, 0)), QColor(Qt::green));
    QCOMPARE(PictureFile::probe(path, PictureFile::photos()), QSize(400, 200));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(PictureFile::contents(path, PictureFile::photos()), file.readAll());
}

QTEST_MAIN(tst_PictureFile)
#include "tst_PictureFile.moc"
