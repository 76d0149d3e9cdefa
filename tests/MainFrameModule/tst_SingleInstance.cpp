/*
 * Runs the single-instance guard against real System V shared memory and a real lock file. It
 * checks what start() answers when a client is already running, has asked for a restart, was
 * killed, or holds only the lock. Two guard objects in one process take the parts of two clients.
 * The test framework calls init() before each test and cleanup() after it.
 */
#include "ProcessLock.h"
#include "SingleInstance.h"

#include <QSharedMemory>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

// Each test gets its own temporary folder as TMPDIR, so its segment key and
// lock file are its own.
class tst_SingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartsSecondIsTold();
    void restartMarkerEndsSecondSilently();
    void staleSegmentOfCrashedClientIsRemoved();
    void endingClientLeavesNothingBehind();
    void lockHeldWithoutSegmentRefuses();

private:
    // Held by pointer so that each test can have a new folder; deleting it also removes the folder
    // from disk.
    QTemporaryDir *m_tmp = nullptr;
    QByteArray m_oldTmp;
};

void tst_SingleInstance::init()
{
    m_tmp = new QTemporaryDir;
    QVERIFY(m_tmp->isValid());
    m_oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
}

void tst_SingleInstance::cleanup()
{
    qputenv("TMPDIR", m_oldTmp);
    delete m_tmp;
    m_tmp = nullptr;
}

void tst_SingleInstance::firstStartsSecondIsTold()
{
    SingleInstance first;
    QCOMPARE(first.start(), SingleInstance::Started);
    QVERIFY(first.isRunning());
    QCOMPARE(SingleInstance::readMarker(), QByteArray("AAA"));
    QVERIFY(ProcessLock::isHeld(ProcessLock::defaultPath()));

    SingleInstance second;
    QCOMPARE(second.start(), SingleInstance::AlreadyRunning);
    QVERIFY(!second.isRunning());
    // The refused start changed nothing of the running one.
    QCOMPARE(SingleInstance::readMarker(), QByteArray("AAA"));
}

void tst_SingleInstance::restartMarkerEndsSecondSilently()
{
    SingleInstance first;
    QCOMPARE(first.start(), SingleInstance::Started);
    // With the marker at "BBB" instead of "AAA", the same second start ends in Refused and not in
    // AlreadyRunning.
    QVERIFY(SingleInstance::writeRestartMarker());
    QCOMPARE(SingleInstance::readMarker(), QByteArray("BBB"));
    SingleInstance second;
    QCOMPARE(second.start(), SingleInstance::Refused);
}

void tst_SingleInstance::staleSegmentOfCrashedClientIsRemoved()
{
    // A segment holding "AAA" that no process is attached to, as a killed
    // client leaves it: made with the same native key Qt uses.
    QSharedMemory probe(SingleInstance::segmentKey());
    QVERIFY(probe.create(3));
    // Read before detach(), because the last one to detach destroys the segment and, with it, Qt's
    // key file.
    const QString keyFile = probe.nativeKey();
    probe.detach();
    QFile f(keyFile);
    // The file has to be there again before ftok(), which derives the key from an existing file
    // and the given letter.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const key_t key = ::ftok(QFile::encodeName(keyFile).constData(), 'Q');
    QVERIFY(key != -1);
    // IPC_EXCL makes the call fail if a segment with this key already exists, so a valid id means
    // a new one. Three bytes hold the marker without a terminating zero.
    const int id = ::shmget(key, 3, IPC_CREAT | IPC_EXCL | 0600);
    QVERIFY(id >= 0);
    void *mem = ::shmat(id, nullptr, 0);
    // shmat() reports failure as -1 cast to a pointer, not as null.
    QVERIFY(mem != reinterpret_cast<void *>(-1));
    std::memcpy(mem, "AAA", 3);
    ::shmdt(mem);
    QCOMPARE(SingleInstance::readMarker(), QByteArray("AAA"));

    SingleInstance next;
    QCOMPARE(next.start(), SingleInstance::Started);
    QCOMPARE(SingleInstance::readMarker(), QByteArray("AAA"));
}

void tst_SingleInstance::endingClientLeavesNothingBehind()
{
    {
        // The inner block ends the life of the first guard, so its destructor has run before the
        // checks below.
        SingleInstance first;
        QCOMPARE(first.start(), SingleInstance::Started);
    }
    QVERIFY(!ProcessLock::isHeld(ProcessLock::defaultPath()));
    QVERIFY(SingleInstance::readMarker().isEmpty());
    SingleInstance again;
    QCOMPARE(again.start(), SingleInstance::Started);
}

void tst_SingleInstance::lockHeldWithoutSegmentRefuses()
{
    ProcessLock starting;
    QVERIFY(starting.tryLock());
    // The lock is taken but there is no segment and so no marker to read, which gives Refused
    // rather than AlreadyRunning.
    SingleInstance second;
    QCOMPARE(second.start(), SingleInstance::Refused);
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
