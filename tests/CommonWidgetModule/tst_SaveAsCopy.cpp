// The save-as copy: sizes around the block size, a sparse file beyond
// 2 GiB, cancel, a target that cannot take the bytes, a second save while
// one runs.
#include "DownloadProgressDialog.h"
#include "WorkThread.h"
#include "ZMessageBox.h"

#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Runs real file copies through DownloadProgressDialog and its WorkThread and checks the bytes,
// the progress and the messages. Each copy test makes its source in a shared temporary folder,
// attaches signal spies, calls startCopy and waits for copyEnded, whose first argument tells
// success. The return value of startCopy says only whether a copy was begun. Texts given to
// ZMessageBox are caught by a hook and compared at the end.
const qint64 MiB = 1024 * 1024;

// Bytes that are not all zeros, so every block is written.
QString writeFile(const QString &path, qint64 size)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray block(int(MiB), '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char('a' + i % 23);
    // Each turn writes a full block or what is left: for 1 MiB + 1 the second turn writes one
    // byte. Size 0 skips the loop and leaves an empty file.
    for (qint64 left = size; left > 0; left -= MiB)
        f.write(block.constData(), qMin(left, MiB));
    return path;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Lowers the file-size limit of the process while it lives, so writes
// beyond it fail as on a full disk.
struct FileSizeLimit
{
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Crossing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write return an error instead, so this must come before the limit is lowered.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit lower = old;
        // Only the soft limit changes. The hard one is kept from old, so the destructor may raise
        // the soft limit again without privileges.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
    rlimit old{};
};

} // namespace

// The temporary folder lives as long as the test object, so all slots share it and file names must
// not clash between them, except where a file is meant to be written anew.
class tst_SaveAsCopy : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QStringList messages;

private slots:
    void init()
    {
        messages.clear();
        // The hook notes the text and answers Ok, so no test depends on a user. It captures this,
        // which is why cleanup takes it out again after every test.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    void cleanup() { ZMessageBox::setAnswerHook(nullptr); }

    void copiesByBlocks_data()
    {
        QTest::addColumn<qint64>("size");
        // The expected arguments of the progress signal, which carries the size of each block and
        // not a running total: 1 MiB + 1 gives MiB, then 1. An empty file gives no signal at all.
        QTest::addColumn<QList<qint64>>("blocks");
        QTest::newRow("empty") << qint64(0) << QList<qint64>{};
        QTest::newRow("one byte") << qint64(1) << QList<qint64>{1};
        QTest::newRow("1 MiB") << MiB << QList<qint64>{MiB};
        QTest::newRow("1 MiB + 1") << MiB + 1 << QList<qint64>{MiB, 1};
    }
    void copiesByBlocks()
    {
        QFETCH(qint64, size);
        QFETCH(QList<qint64>, blocks);
        const QString source = writeFile(dir.filePath(QStringLiteral("1_0_a.dav")), size);
        const QString target = dir.filePath(QStringLiteral("1_0_copy.dav"));
        DownloadProgressDialog dialog;
        dialog.thread()->setBlockPause(0);
        // Both spies are attached before startCopy so that no early signal is missed.
        QSignalSpy progress(dialog.thread(), &WorkThread::progress);
        QSignalSpy ended(&dialog, &DownloadProgressDialog::copyEnded);
        dialog.show();
        QVERIFY(dialog.startCopy(source, target));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        QVERIFY(!dialog.isVisible());
        QList<qint64> seen;
        for (const auto &args : progress)
            seen << args.at(0).toLongLong();
        QCOMPARE(seen, blocks);
        QCOMPARE(dialog.copiedBytes(), size);
        // Holds for the empty file too, where no block ever moved the bar.
        QCOMPARE(dialog.progressBox()->value(), int(DownloadProgressDialog::ProgressSteps));
        QCOMPARE(contents(target), contents(source));
        QVERIFY(messages.isEmpty());
    }

    // Steps are thousandths of the total. An empty total counts as finished, and a copied size
    // above the total is held at 1000. The GiB rows do not fit 32-bit arithmetic: 3 GiB is
    // 3221225472 bytes, more than a signed int holds.
    void progressSteps_data()
    {
        QTest::addColumn<qint64>("copied");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("step");
        QTest::newRow("nothing to copy") << qint64(0) << qint64(0) << 1000;
        QTest::newRow("half") << qint64(50) << qint64(100) << 500;
        QTest::newRow("3 GiB half way") << 3 * 512 * MiB << 3 * 1024 * MiB << 500;
        QTest::newRow("5 GiB all") << 5 * 1024 * MiB << 5 * 1024 * MiB << 1000;
        QTest::newRow("past the end") << qint64(200) << qint64(100) << 1000;
    }
    void progressSteps()
    {
        QFETCH(qint64, copied);
        QFETCH(qint64, total);
        QFETCH(int, step);
        QCOMPARE(DownloadProgressDialog::progressStep(copied, total), step);
    }

    void sparseFileBeyondTwoGiB()
    {
        const qint64 size = 3 * 1024 * MiB;
        const QString source = dir.filePath(QStringLiteral("1_0_sparse.dav"));
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize sets the length without writing data, and the three bytes at the end then lie
        // beyond the 2 GiB mark. Finding them in the target shows that offsets of this size
        // survive the copy.
        QVERIFY(f.resize(size));
        f.seek(size - 3);
        f.write("end");
        f.close();
        const QString target = dir.filePath(QStringLiteral("1_0_sparse_copy.dav"));
        DownloadProgressDialog dialog;
        dialog.thread()->setBlockPause(0);
        QSignalSpy ended(&dialog, &DownloadProgressDialog::copyEnded);
        QVERIFY(dialog.startCopy(source, target));
        QVERIFY(ended.wait(120000));
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        QCOMPARE(dialog.copiedBytes(), size);
        QCOMPARE(dialog.progressBox()->value(), int(DownloadProgressDialog::ProgressSteps));
        QCOMPARE(QFileInfo(target).size(), size);
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QVERIFY(t.seek(size - 3));
        QCOMPARE(t.read(3), QByteArray("end"));
        // Both files are removed at once to give the space back before the tests that follow.
        QFile::remove(target);
        QFile::remove(source);
    }

    void cancelLeavesNoTarget()
    {
        const QString source = writeFile(dir.filePath(QStringLiteral("1_0_long.dav")), 8 * MiB);
        const QString target = dir.filePath(QStringLiteral("1_0_cancelled.dav"));
        DownloadProgressDialog dialog;
        QSignalSpy ended(&dialog, &DownloadProgressDialog::copyEnded);
        QSignalSpy progress(dialog.thread(), &WorkThread::progress);
        QVERIFY(dialog.startCopy(source, target));
        // Waiting for the first block makes sure the copy is under way when the button is clicked.
        // The block pause is left as it is here, not set to 0, so the eight blocks do not rush
        // past the click.
        QVERIFY(progress.wait(10000));
        dialog.progressBox()->findChild<QPushButton *>()->click();
        QVERIFY(ended.wait(10000));
        QCOMPARE(ended.at(0).at(0).toBool(), false);
        QVERIFY(!QFile::exists(target));
    }

    void secondSaveIsRefused()
    {
        const QString source = writeFile(dir.filePath(QStringLiteral("1_0_first.dav")), 4 * MiB);
        DownloadProgressDialog dialog;
        QSignalSpy ended(&dialog, &DownloadProgressDialog::copyEnded);
        QVERIFY(dialog.startCopy(source, dir.filePath(QStringLiteral("1_0_one.dav"))));
        // The refusal is immediate: false and one message, with no target created. The first copy
        // must go on unharmed, which the comparison below checks.
        QVERIFY(!dialog.startCopy(source, dir.filePath(QStringLiteral("1_0_two.dav"))));
        QCOMPARE(messages.size(), 1);
        QVERIFY(ended.wait(10000));
        QCOMPARE(contents(dir.filePath(QStringLiteral("1_0_one.dav"))), contents(source));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("1_0_two.dav"))));
    }

    void fullTargetStopsAndSaysSo()
    {
        const QString source = writeFile(dir.filePath(QStringLiteral("1_0_big.dav")), 3 * MiB);
        const QString target = dir.filePath(QStringLiteral("1_0_full.dav"));
        DownloadProgressDialog dialog;
        dialog.thread()->setBlockPause(0);
        QSignalSpy ended(&dialog, &DownloadProgressDialog::copyEnded);
        {
            // The limit is 1.5 MiB against a 3 MiB source: the first block fits, the second
            // crosses it. The source is written earlier because the limit holds for the whole
            // process, and the inner scope lifts it again even when a check fails.
            FileSizeLimit limit(rlim_t(MiB + MiB / 2));
            QVERIFY(dialog.startCopy(source, target));
            QVERIFY(ended.wait(10000));
        }
        QCOMPARE(ended.at(0).at(0).toBool(), false);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith(QStringLiteral("Cannot write file 1_0_full.dav")));
    }

    void unreadableSourceSaysSo()
    {
        DownloadProgressDialog dialog;
        QSignalSpy ended(&dialog, &DownloadProgressDialog::copyEnded);
        dialog.show();
        // A missing source is still accepted; the failure arrives later through copyEnded,
        // together with a message that names the file without its folder.
        QVERIFY(dialog.startCopy(dir.filePath(QStringLiteral("none.dav")), dir.filePath(QStringLiteral("x.dav"))));
        QVERIFY(ended.wait(10000));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.dav"))));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith(QStringLiteral("Cannot read file none.dav")));
    }
};

QTEST_MAIN(tst_SaveAsCopy)
#include "tst_SaveAsCopy.moc"
