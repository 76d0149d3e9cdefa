#include "ProcessLock.h"
#include "SingleInstance.h"
#include "LoginAuthenticator.h"
#include "SqlLogDatabase.h"
#include "StartupSteps.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The client, the guard and the restart as real processes. Every test has
// its own TMPDIR (segment key and lock file) and its own working folder.
class tst_ProcessLife : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondStartRefusedKilledFirstThenStartAllowed();
    void guardWaitsForLockThenStartsClient();
    void guardRefusesPathsAndUnknownNames_data();
    void guardRefusesPathsAndUnknownNames();
    void restartCodeStartsGuardWithOwnName();
    void noDisplayEndsWithOneLine();
    void rememberedUserLogsInWithoutDialog();

private:
    QProcessEnvironment env() const;
    QProcess *startClient();
    bool waitRunning(QProcess *p, int ms);
    QString binDir() const { return QCoreApplication::applicationDirPath(); }

    // Both folders live for one test: init() creates them, and deleting the objects in cleanup()
    // removes the folders from disk.
    QTemporaryDir *m_tmp = nullptr;
    QTemporaryDir *m_work = nullptr;
    QByteArray m_oldTmp;
    // Owns the clients made by startClient(); a QProcess on a test's own stack is not listed here.
    QList<QProcess *> m_procs;
};

// Qt Test calls this before each test function and before each row of a data-driven one, so no row
// sees another's lock or files.
void tst_ProcessLife::init()
{
    m_tmp = new QTemporaryDir;
    m_work = new QTemporaryDir;
    QVERIFY(m_tmp->isValid() && m_work->isValid());
    m_oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
    // A working folder as a new installation has it.
    QFile lang(m_work->filePath(QStringLiteral("language.ini")));
    QVERIFY(lang.open(QIODevice::WriteOnly));
    lang.write("#languages\nEnglish-vmsclient_en.qm\n");
    lang.close();
    QFile config(m_work->filePath(QStringLiteral("config.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The file object goes out of scope here, which flushes and closes it before a test can start
    // a client.
    config.write("[system]\nsyslang=0\n");
}

void tst_ProcessLife::cleanup()
{
    // A failed QVERIFY returns from the test at once, so clients may still be running here. They
    // are ended before the folders they work in are deleted.
    for (QProcess *p : m_procs) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    m_procs.clear();
    // A killed client leaves its segment; remove it with the test's key.
    QSharedMemory leftover(SingleInstance::segmentKey());
    // On Unix, Qt destroys a segment when the last process attached to it detaches, so attaching
    // and detaching again is enough to remove it.
    if (leftover.attach())
        leftover.detach();
    // Comes after the segment is removed, because its key depends on the test's TMPDIR.
    qputenv("TMPDIR", m_oldTmp);
    delete m_work;
    delete m_tmp;
    m_work = m_tmp = nullptr;
}

// Starts from the inherited environment and overrides three entries. The offscreen platform lets a
// client with windows run on a machine without a display.
QProcessEnvironment tst_ProcessLife::env() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("TMPDIR"), m_tmp->path());
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("VMS_DATA_DIR"), m_work->path());
    return e;
}

// Returns without waiting for the process to come up; callers follow with waitRunning() or poll
// its output. The pointer stays owned by m_procs, so callers must not delete it.
QProcess *tst_ProcessLife::startClient()
{
    auto *p = new QProcess;
    m_procs << p;
    p->setProcessEnvironment(env());
    p->setWorkingDirectory(m_work->path());
    p->start(binDir() + QStringLiteral("/vmsclient"), QStringList());
    return p;
}

// True once the lock is held and the marker reads "AAA"; false if p ends first or ms runs out.
// Neither sign is tied to p, so the answer is about p only while no other client runs under this
// TMPDIR.
bool tst_ProcessLife::waitRunning(QProcess *p, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (p->state() == QProcess::NotRunning)
            return false;
        if (ProcessLock::isHeld(ProcessLock::defaultPath()) && SingleInstance::readMarker() == "AAA")
            return true;
        // Serves as the pause between polls and also lets QProcess notice that p has ended, as no
        // event loop runs here. It returns early if p ends.
        p->waitForFinished(50);
    }
    return false;
}

void tst_ProcessLife::secondStartRefusedKilledFirstThenStartAllowed()
{
    QProcess *first = startClient();
    QVERIFY2(waitRunning(first, 30000), first->readAllStandardError().constData());

    // The second start tells the operator (its message box would wait for a
    // person, so the test reads the line it prints and then ends it).
    QProcess *second = startClient();
    // Each read drains the pipe and the line may come in pieces, so the polls add up what they
    // get.
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += second->readAllStandardError()).contains("another instance is already running"),
                             30000);
    QCOMPARE(first->state(), QProcess::Running);
    second->kill();
    second->waitForFinished(5000);

    // A killed client leaves its segment behind; the next start is allowed.
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    // SIGKILL cannot be caught, so the first client does no tidying up. The lock must be free all
    // the same once the process is gone.
    QVERIFY(first->waitForFinished(30000));
    QVERIFY(!ProcessLock::isHeld(ProcessLock::defaultPath()));
    QProcess *third = startClient();
    QVERIFY2(waitRunning(third, 30000), third->readAllStandardError().constData());
    QVERIFY(!third->readAllStandardError().contains("another instance"));
}

namespace {

// A stand-in client: records its working folder and arguments, then ends.
bool writeFakeClient(const QString &dir)
{
    QFile f(dir + QStringLiteral("/fakeclient"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The output goes to a temporary name and is renamed when complete, so a test polling for
    // started.txt never reads half of it.
    f.write("#!/bin/sh\npwd > started.tmp && echo \"$#\" >> started.tmp && mv started.tmp started.txt\n");
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

void tst_ProcessLife::guardWaitsForLockThenStartsClient()
{
    // The guard finds its client in its own folder: give it a folder of its own.
    QTemporaryDir guardDir;
    QVERIFY(guardDir.isValid());
    QVERIFY(QFile::copy(binDir() + QStringLiteral("/gd"), guardDir.filePath(QStringLiteral("gd"))));
    QFile::setPermissions(guardDir.filePath(QStringLiteral("gd")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(writeFakeClient(guardDir.path()));

    // The test itself plays the old client: it holds the lock that the guard looks up through the
    // same TMPDIR.
    ProcessLock oldClient;
    QVERIFY(oldClient.tryLock());

    QProcess guard;
    guard.setProcessEnvironment(env());
    guard.setWorkingDirectory(m_work->path());
    guard.start(guardDir.filePath(QStringLiteral("gd")), {QStringLiteral("fakeclient")});
    QVERIFY(guard.waitForStarted(30000));
    const QString started = m_work->filePath(QStringLiteral("started.txt"));
    // While the old client holds the lock nothing is started.
    QVERIFY(!guard.waitForFinished(700));
    QVERIFY(!QFile::exists(started));

    oldClient.unlock();
    QVERIFY(guard.waitForFinished(30000));
    QCOMPARE(guard.exitCode(), 0);
    // The guard may exit before the script it started has written its file, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 30000);
    QFile f(started);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    // Canonical paths are compared because the shell may report the temporary folder with symbolic
    // links resolved.
    QCOMPARE(QDir(QString::fromLocal8Bit(lines.at(0))).canonicalPath(), QDir(m_work->path()).canonicalPath());
    // The guard's own argument, the client's name, is not handed on.
    QCOMPARE(lines.at(1), QByteArray("0"));
}

void tst_ProcessLife::guardRefusesPathsAndUnknownNames_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("absolute path") << "/bin/sh";
    QTest::newRow("relative path") << "../bin/sh";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("not there") << "nosuchclient";
    QTest::newRow("empty") << "";
}

void tst_ProcessLife::guardRefusesPathsAndUnknownNames()
{
    QFETCH(QString, argument);
    QProcess guard;
    guard.setProcessEnvironment(env());
    guard.start(binDir() + QStringLiteral("/gd"), {argument});
    QVERIFY(guard.waitForFinished(30000));
    // A crash would also give a non-zero code, so a normal exit is required first.
    QCOMPARE(guard.exitStatus(), QProcess::NormalExit);
    QVERIFY(guard.exitCode() != 0);
}

void tst_ProcessLife::restartCodeStartsGuardWithOwnName()
{
    // A stand-in guard records how the client started it.
    const QString guard = m_work->filePath(QStringLiteral("gd"));
    QFile f(guard);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The subshell gathers three lines, the folder, the argument count and the first argument,
    // into one file that is renamed when complete.
    f.write("#!/bin/sh\n(pwd; echo \"$#\"; echo \"$1\") > guard.tmp && mv guard.tmp guard.txt\n");
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QVERIFY(StartupSteps::restartApplication(guard, QStringLiteral("vmsclient"), m_work->path()));
    const QString out = m_work->filePath(QStringLiteral("guard.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 30000);
    QFile r(out);
    QVERIFY(r.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = r.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(QDir(QString::fromLocal8Bit(lines.at(0))).canonicalPath(), QDir(m_work->path()).canonicalPath());
    QCOMPARE(lines.at(1), QByteArray("1"));
    QCOMPARE(lines.at(2), QByteArray("vmsclient"));
    QCOMPARE(StartupSteps::guardPath(QStringLiteral("/opt/vms")), QStringLiteral("/opt/vms/gd"));
}

void tst_ProcessLife::noDisplayEndsWithOneLine()
{
    QProcessEnvironment e = env();
    // env() asks for the offscreen platform, which needs no display, so it has to go along with
    // the two display variables.
    e.remove(QStringLiteral("QT_QPA_PLATFORM"));
    e.remove(QStringLiteral("DISPLAY"));
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess p;
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(m_work->path());
    p.start(binDir() + QStringLiteral("/vmsclient"), QStringList());
    // A sanitized start takes long on a busy machine; the bound only ends a hang.
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY(p.exitCode() != 0);
    const QByteArray err = p.readAllStandardError();
    // Exactly one line feed is allowed: a further warning line would make the count 2 and fail the
    // test.
    QVERIFY2(err.startsWith("vmsclient: no display found") && err.count('\n') == 1, err.constData());
}

void tst_ProcessLife::rememberedUserLogsInWithoutDialog()
{
    // A store with one user who chose "Auto Login" last time.
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(m_work->path());
    UserDBInfo user;
    Utf8Text::copy(user.name, QStringLiteral("admin"));
    Utf8Text::copy(user.password, UserPasswordHash::make(QStringLiteral("secret"), 1000));
    user.right = 0x3FFF;
    QVERIFY(SqlLogDatabase::instance()->addUser(&user));
    UserDBInfo *users = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->queryUsers(UserDBInfo(), &users, &count);
    QCOMPARE(count, 1);
    LoginAuthenticator(SqlLogDatabase::instance()).remember(users[0], true, true);
    SqlLogDatabase::instance()->freeUsers(users, count);
    // The store is released before the folder changes back and before the client starts to work on
    // the same data.
    SqlLogDatabase::release();
    QDir::setCurrent(oldCwd);

    QProcess *client = startClient();
    QVERIFY2(waitRunning(client, 30000), client->readAllStandardError().constData());
    // The login row appears without anyone touching a dialog.
    const auto loggedIn = [this] {
        // Each poll enters the work folder, queries the store, releases it and goes back, so
        // nothing stays open here between polls while the client writes.
        const QString oldCwd = QDir::currentPath();
        QDir::setCurrent(m_work->path());
        LogDBInfo filter;
        filter.type = 1001;
        LogDBInfo *rows = nullptr;
        int n = 0;
        SqlLogDatabase::instance()->queryLogs(filter, &rows, &n);
        if (rows)
            SqlLogDatabase::instance()->freeBuffer(rows, n);
        SqlLogDatabase::release();
        QDir::setCurrent(oldCwd);
        // Exactly one row is wanted: 0 keeps the polling going, and a second login row would make
        // it fail.
        return n == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(loggedIn(), 30000);
    QCOMPARE(client->state(), QProcess::Running);
}

// The test process needs no display of its own; only the clients it starts have windows.
QTEST_GUILESS_MAIN(tst_ProcessLife)
#include "tst_ProcessLife.moc"
