// Pictures decoded off the GUI thread: the newest request wins, refusals
// show as failures, a receiver's requests are dropped when it asks, clears
// or goes (never decoded when still waiting), and neither a loader nor a
// receiver that goes while a decode runs leaves anything behind.
#include "HeldPictureReads.h"
#include "PictureLoader.h"
#include "ShownPicture.h"

#include <QBuffer>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

QString writePicture(const QTemporaryDir &dir, const QString &name, const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

QRgb centreOf(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

}  // namespace

class tst_ShownPicture : public QObject
{
    Q_OBJECT

    enum Unwanted { AskedAgain, PanelCleared, PanelGone, ReceiverGone };
    enum { Asked = 10 };

private slots:
    void init() { QPixmapCache::clear(); }

    // A panel moves on while its decode runs: another record shown (only
    // the second's picture shows, whichever answer comes first), or the
    // panel cleared (an alarm card taken for another event stays empty when
    // that decode ends, and shows what it is asked for next).
    void movedOnWhileDecoding_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::newRow("another record shown") << false;
        QTest::newRow("cleared") << true;
    }
    void movedOnWhileDecoding()
    {
        QFETCH(bool, cleared);
        QTemporaryDir dir;
        const QString first = writePicture(dir, QStringLiteral("first.png"), Qt::red, QSize(400, 300));
        const QString second = writePicture(dir, QStringLiteral("second.png"), Qt::blue, QSize(400, 300));
        PictureLoader loader;
        HeldPictureReads reads(&loader, first);
        ShownPicture shown;
        shown.setLoader(&loader);
        shown.showFile(first, QSize(80, 60), Qt::KeepAspectRatio);
        QTRY_VERIFY(reads.started.available() > 0);
        QVERIFY(shown.isLoading());
        QCOMPARE(shown.shownOr(QPixmap()).size(), QSize(80, 60));  // the placeholder meanwhile
        if (cleared) {
            shown.clear();
        } else {
            shown.showFile(second, QSize(80, 60), Qt::KeepAspectRatio);
            QTRY_COMPARE(shown.state(), ShownPicture::State::Shown);
            QCOMPARE(centreOf(shown.pixmap()), QColor(Qt::blue).rgb());
        }
        QSignalSpy changed(&shown, &ShownPicture::changed);
        reads.release.release();
        loader.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(reads.stoppedWhenLetGo.load(), 1);  // the older decode was told to stop
        if (cleared) {
            QCOMPARE(shown.state(), ShownPicture::State::Empty);
            QVERIFY(shown.pixmap().isNull());
            shown.showFile(second, QSize(80, 60), Qt::KeepAspectRatio);
            QTRY_COMPARE(shown.state(), ShownPicture::State::Shown);
        }
        QCOMPARE(centreOf(shown.pixmap()), QColor(Qt::blue).rgb());
        QCOMPARE(shown.pixmap().size(), QSize(80, 60));  // decoded at the size shown
    }

    void failuresShowAsSuch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("missing") << QStringLiteral("none.png") << QByteArray();
        QTest::newRow("not a picture") << QStringLiteral("text.png") << QByteArray("no picture here");
        QTest::newRow("a folder") << QStringLiteral("folder") << QByteArray();
        QTest::newRow("no name") << QString() << QByteArray();
    }
    void failuresShowAsSuch()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        QString path = name.isEmpty() ? QString() : dir.filePath(name);
        if (!contents.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        if (name == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(name));
        PictureLoader loader;
        ShownPicture shown;
        shown.setLoader(&loader);
        shown.showFile(path, QSize(80, 60), Qt::KeepAspectRatio);
        QTRY_COMPARE(shown.state(), ShownPicture::State::Failed);
        QVERIFY(shown.pixmap().isNull());
        QPixmap otherwise(4, 4);
        QCOMPARE(shown.shownOr(otherwise).cacheKey(), otherwise.cacheKey());
    }

    // Bytes in memory go the same road; a file missing when asked for is
    // asked for again once it has been written.
    void bytesAndLateFiles()
    {
        QTemporaryDir dir;
        PictureLoader loader;
        ShownPicture shown;
        shown.setLoader(&loader);
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        shown.showBytes(jpeg, QSize(64, 48), Qt::IgnoreAspectRatio);
        QTRY_COMPARE(shown.state(), ShownPicture::State::Shown);
        QCOMPARE(shown.pixmap().size(), QSize(64, 48));
        shown.showBytes(QByteArray("garbage"), QSize(64, 48), Qt::IgnoreAspectRatio);
        QTRY_COMPARE(shown.state(), ShownPicture::State::Failed);

        const QString late = dir.filePath(QStringLiteral("late.png"));
        shown.ask(late, QSize(64, 48), Qt::IgnoreAspectRatio);
        QCOMPARE(shown.state(), ShownPicture::State::Failed);
        shown.ask(late, QSize(64, 48), Qt::IgnoreAspectRatio);  // still missing: nothing asked
        QCOMPARE(shown.state(), ShownPicture::State::Failed);
        writePicture(dir, QStringLiteral("late.png"), Qt::yellow, QSize(64, 48));
        shown.ask(late, QSize(64, 48), Qt::IgnoreAspectRatio);
        QTRY_COMPARE(shown.state(), ShownPicture::State::Shown);
    }

    // While a decode runs the GUI thread keeps serving its events.
    void guiThreadServesDuringADecode()
    {
        QTemporaryDir dir;
        const QString large = writePicture(dir, QStringLiteral("large.png"), Qt::gray, QSize(4000, 3000));
        PictureLoader loader;
        HeldPictureReads reads(&loader, large);
        ShownPicture shown;
        shown.setLoader(&loader);
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
        shown.showFile(large, QSize(158, 182), Qt::KeepAspectRatio);
        QTRY_VERIFY(reads.started.available() > 0);
        QTRY_VERIFY(ticks >= 5);
        QVERIFY(shown.isLoading());
        reads.release.release();
        QTRY_COMPARE(shown.state(), ShownPicture::State::Shown);
        QCOMPARE(shown.pixmap().size(), QSize(158, 118));  // fitted, never enlarged
    }

    // A receiver gone before its answer is not called; a loader destroyed
    // while a decode runs waits for it and answers nobody.
    void goneWhileDecoding()
    {
        QTemporaryDir dir;
        const QString path = writePicture(dir, QStringLiteral("p.png"), Qt::red, QSize(400, 300));
        QSemaphore started, release;
        std::atomic<int> answered{0};
        auto loader = std::make_unique<PictureLoader>();
        // A held decode goes however the test ends, before the loader waits for it.
        const auto letGo = qScopeGuard([&release] { release.release(100); });
        loader->setReader([&](const QString &p, const QSize &shown, Qt::AspectRatioMode mode,
                              const PictureFile::Stop &) {
            started.release();
            release.acquire();
            return PictureFile::read(p, PictureFile::photos(), shown, mode);
        });
        auto receiver = std::make_unique<QObject>();
        loader->load(receiver.get(), path, QSize(40, 30), Qt::KeepAspectRatio,
                     [&answered](quint64, const QImage &) { ++answered; });
        QVERIFY(started.tryAcquire(1, 30000));
        receiver.reset();
        release.release();
        loader->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(answered.load(), 0);

        QObject kept;
        loader->load(&kept, path, QSize(40, 30), Qt::KeepAspectRatio,
                     [&answered](quint64, const QImage &) { ++answered; });
        QVERIFY(started.tryAcquire(1, 30000));
        std::thread releaser([&release] {
            QThread::msleep(50);
            release.release();
        });
        loader.reset();  // waits for the decode under way
        releaser.join();
        QCoreApplication::processEvents();
        QCOMPARE(answered.load(), 0);
    }

    // Requests waiting for a worker that nobody wants any more are never
    // decoded: a panel asked again and again (only its newest request),
    // a panel cleared, a panel or another receiver gone. Both workers are
    // held by other panels meanwhile.
    void unwantedRequestsAreNotDecoded_data()
    {
        QTest::addColumn<int>("unwanted");
        QTest::addColumn<int>("decoded");  // once the workers are free
        QTest::newRow("panel asked again and again") << int(AskedAgain) << 1;
        QTest::newRow("panel cleared") << int(PanelCleared) << 0;
        QTest::newRow("panel gone") << int(PanelGone) << 0;
        QTest::newRow("receiver gone") << int(ReceiverGone) << 0;
    }
    void unwantedRequestsAreNotDecoded()
    {
        QFETCH(int, unwanted);
        QFETCH(int, decoded);
        QTemporaryDir dir;
        const QString held = writePicture(dir, QStringLiteral("held.png"), Qt::gray, QSize(40, 30));
        QStringList asked;
        for (int i = 0; i < Asked; ++i)
            asked << writePicture(dir, QStringLiteral("%1.png").arg(i), i + 1 < Asked ? Qt::red : Qt::blue,
                                  QSize(40, 30));
        PictureLoader loader;
        HeldPictureReads reads(&loader, held);
        ShownPicture busy[PictureLoader::Threads];
        for (ShownPicture &panel : busy) {
            panel.setLoader(&loader);
            panel.showFile(held, QSize(40, 30), Qt::KeepAspectRatio);
        }
        QTRY_COMPARE(reads.started.available(), int(PictureLoader::Threads));

        auto panel = std::make_unique<ShownPicture>();
        panel->setLoader(&loader);
        switch (unwanted) {
        case AskedAgain:
            for (const QString &path : asked)
                panel->showFile(path, QSize(40, 30), Qt::KeepAspectRatio);
            break;
        case PanelCleared:
            panel->showFile(asked.first(), QSize(40, 30), Qt::KeepAspectRatio);
            panel->clear();
            break;
        case PanelGone:
            panel->showFile(asked.first(), QSize(40, 30), Qt::KeepAspectRatio);
            panel.reset();
            break;
        case ReceiverGone: {
            QObject list;
            for (const QString &path : asked)
                loader.load(&list, path, QSize(40, 30), Qt::KeepAspectRatio, [](quint64, const QImage &) {});
            break;
        }
        }
        reads.release.release(int(PictureLoader::Threads));
        loader.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(reads.reads.load() - int(PictureLoader::Threads), decoded);
        if (unwanted == AskedAgain) {
            QTRY_COMPARE(panel->state(), ShownPicture::State::Shown);
            QCOMPARE(centreOf(panel->pixmap()), QColor(Qt::blue).rgb());
        }
    }

    // A list built anew drops its requests: those waiting for a worker are
    // never decoded, those under way are told to stop and answer nothing;
    // another receiver's requests go on.
    void cancelledRequestsAreDropped()
    {
        QTemporaryDir dir;
        const QString held = writePicture(dir, QStringLiteral("held.png"), Qt::red, QSize(40, 30));
        const QString other = writePicture(dir, QStringLiteral("other.png"), Qt::blue, QSize(40, 30));
        PictureLoader loader;
        HeldPictureReads reads(&loader, held);
        QObject list, panel;
        QList<quint64> answered;
        auto note = [&answered](quint64 ticket, const QImage &) { answered << ticket; };
        for (int i = 0; i < PictureLoader::Threads; ++i)
            loader.load(&list, held, QSize(40, 30), Qt::KeepAspectRatio, note);
        QTRY_COMPARE(reads.started.available(), int(PictureLoader::Threads));
        for (int i = 0; i < 3; ++i)
            loader.load(&list, other, QSize(40, 30), Qt::KeepAspectRatio, note);
        const quint64 kept = loader.load(&panel, other, QSize(40, 30), Qt::KeepAspectRatio, note);
        loader.cancel(&list);
        reads.release.release(10);
        loader.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(answered, QList<quint64>{kept});
        QCOMPARE(reads.reads.load(), int(PictureLoader::Threads) + 1);
        QCOMPARE(reads.stoppedWhenLetGo.load(), int(PictureLoader::Threads));
    }
};

QTEST_MAIN(tst_ShownPicture)
#include "tst_ShownPicture.moc"
