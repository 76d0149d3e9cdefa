// A decode queue dropped (or gone) while the loader's workers are busy or
// its picture is decoded: the picture waiting at the loader is never read,
// the one under way is told to stop, neither answers, and the queue takes
// the next picture as before.
#include "DecodeQueue.h"
#include "HeldPictureReads.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString writePicture(const QTemporaryDir &dir, const QString &name, const QColor &colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

}  // namespace

class tst_DecodeQueue : public QObject
{
    Q_OBJECT
private slots:
    void droppedPicturesAreNotDecoded_data();
    void droppedPicturesAreNotDecoded();
};

void tst_DecodeQueue::droppedPicturesAreNotDecoded_data()
{
    QTest::addColumn<bool>("underWay");  // else waiting for a worker another owner holds
    QTest::addColumn<bool>("queueGone"); // else dropped
    QTest::newRow("waiting at the loader, dropped") << false << false;
    QTest::newRow("under way, dropped") << true << false;
    QTest::newRow("under way, queue gone") << true << true;
}

void tst_DecodeQueue::droppedPicturesAreNotDecoded()
{
    QFETCH(bool, underWay);
    QFETCH(bool, queueGone);
    QTemporaryDir dir;
    const QString held = writePicture(dir, QStringLiteral("held.png"), Qt::gray);
    const QString capture = writePicture(dir, QStringLiteral("capture.png"), Qt::red);
    const QString next = writePicture(dir, QStringLiteral("next.png"), Qt::blue);
    PictureLoader loader;
    HeldPictureReads reads(&loader, underWay ? capture : held);
    QObject other;
    if (!underWay) {
        for (int i = 0; i < PictureLoader::Threads; ++i)
            loader.load(&other, held, QSize(40, 30), Qt::KeepAspectRatio, [](quint64, const QImage &) {});
        QTRY_COMPARE(reads.started.available(), int(PictureLoader::Threads));
    }

    int answers = 0;
    QImage taken;
    const auto take = [&answers, &taken](const QImage &picture) {
        ++answers;
        taken = picture;
        return true;
    };
    auto queue = std::make_unique<DecodeQueue>(&loader);
    QVERIFY(queue->addFile(capture, QImage::Format_Invalid, nullptr, take));
    if (underWay)
        QVERIFY(reads.started.tryAcquire(1, 30000));
    QVERIFY(queue->isBusy());
    if (queueGone)
        queue.reset();
    else
        queue->drop();
    reads.release.release(int(PictureLoader::Threads));
    loader.waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
    // The workers' held reads, and the capture only when it was under way.
    QCOMPARE(reads.reads.load(), underWay ? 1 : int(PictureLoader::Threads));
    QCOMPARE(reads.stoppedWhenLetGo.load(), underWay ? 1 : 0);
    if (queueGone)
        return;

    QVERIFY(!queue->isBusy());
    QVERIFY(queue->addFile(next, QImage::Format_Invalid, nullptr, take));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(taken.pixel(20, 15), QColor(Qt::blue).rgb());
    QVERIFY(!queue->isBusy());
}

QTEST_MAIN(tst_DecodeQueue)
#include "tst_DecodeQueue.moc"
