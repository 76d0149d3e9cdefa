// Names, trailers and save-as targets of the client's local pictures and
// recordings.
#include "LocalMediaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class tst_LocalMediaFile : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Truncate lets rows reuse one name, such as t.dav. The QFile closes when it goes out of
    // scope, so the bytes are written out by the time the caller uses the path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }

private slots:
    void trailerOfAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        // The length is passed because the literal holds zero bytes, at which QByteArray would
        // otherwise stop. 37 = 15 + 6 + 8 + 8, so the last 16 bytes are "SIMREC:1" and eight
        // zeros, and the number after the colon is the answer.
        QTest::newRow("recording") << QByteArray("SIMREC1 header\nend=1\nSIMREC:1\0\0\0\0\0\0\0\0", 37) << 1;
        QTest::newRow("other kind") << QByteArray("xxxxxxxxSIMREC:7\0\0\0\0\0\0\0\0", 24) << 7;
        QTest::newRow("no colon keeps the kind") << QByteArray(40, 'a') << 9;
        // This has a colon and a number but just 8 bytes, so the fallback 9 comes back instead of
        // 2.
        QTest::newRow("under 16 bytes") << QByteArray("SIMREC:2") << 9;
        QTest::newRow("empty") << QByteArray() << 9;
        QTest::newRow("colon without number") << QByteArray("abcdefgh:xyz\0\0\0\0", 16) << 9;
    }
    void trailerOfAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        // 9 is the fallback; no row holds a 9 in its trailer, so that result can't be mistaken for
        // a value read.
        QCOMPARE(LocalMediaFile::trailerValueOf(write(QStringLiteral("t.dav"), bytes), 9), kind);
    }

    void missingFileKeepsTheKind()
    {
        QCOMPARE(LocalMediaFile::trailerValueOf(dir.filePath(QStringLiteral("none.dav")), 4), 4);
    }

    void names_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("time");
        // Names read device, channel, time. The channel in the name counts from 0 while
        // fileChannel() reports it from 1: 0 becomes 1, 9 becomes 10.
        QTest::newRow("recording") << "12_0_20260310101010" << true << 12 << 1 << "2026-03-10 10:10:10";
        QTest::newRow("download with stop time") << "7_9_20260310101010_20260310111010" << true << 7 << 10
                                                << "2026-03-10 10:10:10";
        QTest::newRow("saved copy") << "12_0_clip" << true << 12 << 1 << "";
        QTest::newRow("no numbers") << "clip" << false << 0 << 0 << "";
        // Numbers and time are read independently: a bad device number spoils the channel but not
        // the time, and the 10-digit time in the next row leaves the channel intact.
        QTest::newRow("device not a number") << "x_1_20260310101010" << false << 0 << 0 << "2026-03-10 10:10:10";
        QTest::newRow("time too short") << "1_1_2026031010" << true << 1 << 2 << "";
        QTest::newRow("empty") << "" << false << 0 << 0 << "";
    }
    void names()
    {
        QFETCH(QString, base);
        QFETCH(bool, numbered);
        QFETCH(int, device);
        QFETCH(int, channel);
        QFETCH(QString, time);
        // The failing rows expect zero in both, so a failed fileChannel() must not leave half a
        // result behind.
        int d = 0, c = 0;
        QCOMPARE(LocalMediaFile::fileChannel(base, &d, &c), numbered);
        QCOMPARE(d, device);
        QCOMPARE(c, channel);
        const QDateTime t = LocalMediaFile::nameTime(base);
        QCOMPARE(t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString(), time);
    }

    void creationTimeIsWhenTheFileWasWritten()
    {
        // Recorded on 5 May (its name), written here now: now counts.
        const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 1);
        const QString path = write(QStringLiteral("3_0_20260505050505.jpg"), "x");
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        const QDateTime written = LocalMediaFile::creationTime(QFileInfo(path));
        QVERIFY2(written >= before && written <= after, qPrintable(written.toString(Qt::ISODate)));
        QVERIFY(!LocalMediaFile::creationTime(QFileInfo(dir.filePath(QStringLiteral("3_0_gone.jpg")))).isValid());
    }

    void channelPrefixAndVideo()
    {
        // The reverse of fileChannel(): channel 1 is written as 0. The closing underscore keeps a
        // prefix such as "12_1_" from also matching "12_10_".
        QCOMPARE(LocalMediaFile::channelPrefix(12, 1), QStringLiteral("12_0_"));
        QVERIFY(LocalMediaFile::isVideo(QStringLiteral("/a/1_0_x.DAV")));
        QVERIFY(LocalMediaFile::isVideo(QStringLiteral("1_0_x.dav")));
        QVERIFY(!LocalMediaFile::isVideo(QStringLiteral("1_0_x.jpg")));
    }

    void copyTargets_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        // The source's device and channel go in front of the chosen file name, not of its folder,
        // so the copy's name still tells its channel.
        QTest::newRow("prefix kept") << "/v/12_0_20260310101010.dav" << "D/clip.dav" << "D/12_0_clip.dav";
        QTest::newRow("picture") << "/c/3_2_20260310101010.jpg" << "D/shot.jpg" << "D/3_2_shot.jpg";
        QTest::newRow("backslash stays a character") << "/v/1_0_x.dav" << "D/a\\b.dav" << "D/1_0_a\\b.dav";
        QTest::newRow("source without numbers") << "/v/clip.dav" << "D/clip.dav" << "";
        QTest::newRow("nothing chosen") << "/v/1_0_x.dav" << "" << "";
    }
    void copyTargets()
    {
        QFETCH(QString, source);
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        // Empty stays empty: filePath() of an empty name would give the folder itself and hide the
        // refusal.
        const QString expected = target.isEmpty() ? QString() : QDir(dir.path()).filePath(target);
        const QString chosenPath = chosen.isEmpty() ? QString() : QDir(dir.path()).filePath(chosen);
        QCOMPARE(LocalMediaFile::copyTarget(source, chosenPath), expected);
    }

    void liesInsideFollowsLinks()
    {
        QDir(dir.path()).mkpath(QStringLiteral("store"));
        // "storeroom" begins with "store", so a plain comparison of path beginnings would take its
        // file as inside.
        QDir(dir.path()).mkpath(QStringLiteral("storeroom"));
        const QString inside = write(QStringLiteral("store/1_0_a.dav"), "x");
        const QString outside = write(QStringLiteral("storeroom/1_0_a.dav"), "x");
        const QString link = dir.filePath(QStringLiteral("store/link.dav"));
        // The link sits in store but leads to storeroom; what counts is where it leads.
        QVERIFY(QFile::link(outside, link));
        const QStringList folders{dir.filePath(QStringLiteral("store"))};
        QVERIFY(LocalMediaFile::liesInside(inside, folders));
        QVERIFY(!LocalMediaFile::liesInside(outside, folders));
        QVERIFY(!LocalMediaFile::liesInside(link, folders));
        QVERIFY(!LocalMediaFile::liesInside(dir.filePath(QStringLiteral("store/../storeroom/1_0_a.dav")), folders));
        // A path has to exist to lie inside, even when its folder is right.
        QVERIFY(!LocalMediaFile::liesInside(dir.filePath(QStringLiteral("store/none.dav")), folders));
        QVERIFY(!LocalMediaFile::liesInside(inside, {QString()}));
    }
};

QTEST_MAIN(tst_LocalMediaFile)
#include "tst_LocalMediaFile.moc"
