/*
 * Checks the crash handler by letting a real process crash. The program plays two parts: run
 * normally it is the test, and run with "--crash-child" it installs the handler and writes to an
 * unmapped address. The tests start their own executable in that second role inside a temporary
 * folder, then examine how it ended, the dump it left there and what a small notifier script
 * recorded. The time stamp used in dump names is tested separately, by direct calls.
 */
#include "CrashDump.h"
#include "OwnerFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

class tst_CrashDump : public QObject
{
    Q_OBJECT
private slots:
    void stamp_data();
    void stamp();
    void crashWritesOwnerOnlyDumpAndStartsMessage();
    void crashWithoutWritableFolderStillEnds();
};

void tst_CrashDump::stamp_data()
{
    QTest::addColumn<QDateTime>("when");
    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    QTest::newRow("epoch") << utc(1970, 1, 1, 0, 0, 0);
    QTest::newRow("leap day") << utc(2024, 2, 29, 23, 59, 59);
    // 2100 is divisible by 100 but not by 400, so 1 March follows 28 February.
    QTest::newRow("century non-leap") << utc(2100, 3, 1, 0, 0, 1);
    QTest::newRow("new year") << utc(2026, 12, 31, 12, 30, 45);
    // Two seconds before the epoch, so the formatter gets -2 and has to round down to the previous
    // day.
    QTest::newRow("before 1970") << utc(1969, 12, 31, 23, 59, 58);
    // This is second 2147483648, one more than a signed 32-bit number can hold.
    QTest::newRow("2038") << utc(2038, 1, 19, 3, 14, 8);
}

void tst_CrashDump::stamp()
{
    QFETCH(QDateTime, when);
    char out[15];
    // The buffer takes 14 digits and the closing zero. Filling it with 'x' first makes a digit or
    // a terminator that was not written show up in the comparison.
    std::memset(out, 'x', sizeof out);
    CrashDump::formatStamp(when.toSecsSinceEpoch(), out);
    QCOMPARE(QString::fromLatin1(out), when.toString(QStringLiteral("yyyyMMddHHmmss")));
}

namespace {

// Creates an executable script that stores its two arguments, one per line, in the folder it is
// started in. Returns an empty string when the file cannot be created.
QString writeNotifier(const QString &dir)
{
    const QString path = dir + QStringLiteral("/notify.sh");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    // The text is written under another name and then renamed, so whoever sees notified.txt finds
    // it complete.
    f.write("#!/bin/sh\nprintf '%s\\n%s\\n' \"$1\" \"$2\" > notified.tmp && mv notified.tmp notified.txt\n");
    // Closing flushes the script and matters for the start as well: Linux refuses to execute a
    // file that is still open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

void tst_CrashDump::crashWritesOwnerOnlyDumpAndStartsMessage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString notifier = writeNotifier(dir.path());
    QVERIFY(!notifier.isEmpty());

    QProcess child;
    child.setWorkingDirectory(dir.path());
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--crash-child"), notifier});
    QVERIFY(child.waitForFinished(30000));
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    // The handler must let the signal end the process; a handler that called exit() would give a
    // normal exit here.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    const QStringList dumps = QDir(dir.path()).entryList({QStringLiteral("*.dmp")}, QDir::Files);
    QCOMPARE(dumps.size(), 1);
    const QString name = dumps.first();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{14}\\.dmp$")).match(name).hasMatch(), qPrintable(name));
    const QDateTime stamp = QDateTime::fromString(name.left(14), QStringLiteral("yyyyMMddHHmmss"));
    QVERIFY(stamp.isValid());
    // The name is parsed as local time, so it has to carry the local clock rather than UTC. One
    // second of slack is allowed on either side of the child's run.
    QVERIFY(stamp.toSecsSinceEpoch() >= before - 1 && stamp.toSecsSinceEpoch() <= after + 1);

    const QString dumpPath = dir.filePath(name);
    QCOMPARE(OwnerFile::mode(dumpPath), 0600);
    QFile dump(dumpPath);
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    QVERIFY(text.contains("signal: 11 (SIGSEGV)"));
    // Address 16, the one the child writes to in main().
    QVERIFY(text.contains("address: 0x0000000000000010"));
    QVERIFY(text.contains("registers:"));
    QVERIFY(text.contains("stack:"));
    QVERIFY(text.contains("memory map:"));

    // The message comes from a process of its own, with the text and the dump's name.
    const QString notified = dir.filePath(QStringLiteral("notified.txt"));
    // The notifier may outlive the crashed child, so its file is waited for instead of expected at
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(notified), 30000);
    QFile n(notified);
    QVERIFY(n.open(QIODevice::ReadOnly));
    QCOMPARE(n.readAll(), QByteArray("Application Exception!!!\n") + name.toLatin1() + '\n');
}

void tst_CrashDump::crashWithoutWritableFolderStillEnds()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString locked = dir.filePath(QStringLiteral("ro"));
    QVERIFY(QDir().mkdir(locked));
    // The folder can be listed and entered, but no file can be created in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QProcess child;
    child.setWorkingDirectory(locked);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--crash-child"), QString()});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--crash-child") == 0) {
        CrashDump::install(QString::fromLocal8Bit(argv[2]));
        *reinterpret_cast<volatile int *>(16) = 1;
        // Reached only if the write above did not crash; the parent then sees a normal exit and
        // fails.
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_CrashDump t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_CrashDump.moc"
