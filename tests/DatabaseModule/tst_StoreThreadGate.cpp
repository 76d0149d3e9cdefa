// Threads writing to a store's file through the gate while the store's own
// thread releases the store or puts another file in its place.
#include "StoreThreadGate.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

const QString kFile = QStringLiteral("db_alarm.db");

// Writes one alarm of the device on the working thread.
bool insertAlarm(QSqlDatabase &db, int device)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, dev) "
                                 "values ('2026-01-01 00:00:00', 1, 1, 1, %1)")
                      .arg(device));
}

// The devices of the alarms in a file, in id order.
QList<int> devicesIn(const QString &file)
{
    QList<int> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gate_check"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select dev from table_alarm order by id")))
                while (q.next())
                    out << q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gate_check"));
    return out;
}

// Runs fn on a thread of its own; joined by the destructor.
struct Worker
{
    std::unique_ptr<QThread> thread;
    explicit Worker(std::function<void()> fn) : thread(QThread::create(std::move(fn))) { thread->start(); }
    ~Worker() { thread->wait(); }
    bool finished() const { return thread->isFinished(); }
};

// Waits for a condition another thread brings about, failing after a
// generous bound instead of hanging.
template <class Condition>
bool eventually(Condition done)
{
    QDeadlineTimer bound(30000);
    while (!done()) {
        if (bound.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace

class tst_StoreThreadGate : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_gate.reset(new StoreThreadGate(QStringLiteral("gate_test"), kFile));
    }
    void cleanup()
    {
        m_gate.reset();
        QDir::setCurrent(m_oldCwd);
        m_dir.reset();
    }

    // Every piece of work has a connection of the working thread, made for
    // it (with the store's tables) and gone after it.
    void eachWorkHasAConnectionOfItsOwnThread()
    {
        QString name;
        QThread *driverThread = nullptr;
        QThread *workThread = nullptr;
        m_gate->setOpenHook([&](const QSqlDatabase &db) {
            name = db.connectionName();
            driverThread = db.driver()->thread();
            workThread = QThread::currentThread();
        });
        bool ok = false;
        {
            Worker w([&] { ok = m_gate->run([](QSqlDatabase &db) { return insertAlarm(db, 5); }, "test"); });
        }
        QVERIFY(ok);
        QVERIFY(!name.isEmpty());
        QVERIFY(workThread != QThread::currentThread());
        QCOMPARE(driverThread, workThread);
        QVERIFY(!QSqlDatabase::contains(name));
        QCOMPARE(devicesIn(kFile), QList<int>{5});
    }

    // Closing the gate waits for the work under way, which ends in the file
    // it began on.
    void closeWaitsForTheWorkUnderWay()
    {
        std::atomic<bool> written{false};
        QSemaphore inside;
        Worker w([&] {
            m_gate->run(
                [&](QSqlDatabase &db) {
                    inside.release();
                    // Still writing when the close is asked for.
                    if (!eventually([&] { return m_gate->isClosing(); }))
                        return false;
                    const bool ok = insertAlarm(db, 1);
                    written = ok;
                    return ok;
                },
                "test");
        });
        QVERIFY(inside.tryAcquire(1, 30000));
        {
            const StoreThreadGate::Closed closed = m_gate->close();
            QVERIFY(closed.holds());
            QVERIFY(written);
            QCOMPARE(devicesIn(kFile), QList<int>{1});
        }
        QVERIFY(!m_gate->isClosing());
    }

    // Work asked for while the gate is closed waits, then goes to the file
    // put in place meanwhile; the file taken away gets nothing.
    void workWhileClosedGoesToTheFileInPlaceAfterwards()
    {
        QVERIFY(m_gate->run([](QSqlDatabase &db) { return insertAlarm(db, 1); }, "test"));
        StoreThreadGate::Closed closed = m_gate->close();
        bool ok = false;
        Worker w([&] { ok = m_gate->run([](QSqlDatabase &db) { return insertAlarm(db, 2); }, "test"); });
        QVERIFY(eventually([&] { return m_gate->waitingWork() == 1; }));
        QVERIFY(QFile::rename(kFile, QStringLiteral("taken-away.db")));
        {
            StoreThreadGate other(QStringLiteral("gate_other"), kFile);
            Worker maker([&] { other.run([](QSqlDatabase &db) { return insertAlarm(db, 9); }, "test"); });
        }
        QVERIFY(!w.finished());
        closed.open();
        QVERIFY(w.thread->wait(30000));
        QVERIFY(ok);
        QCOMPARE(devicesIn(QStringLiteral("taken-away.db")), QList<int>{1});
        QCOMPARE(devicesIn(kFile), (QList<int>{9, 2}));
    }

    // The closing thread's own work would wait for itself: it is refused at
    // once; a second close on that thread holds nothing of its own.
    void closingThreadIsRefusedInsteadOfWaitingForItself()
    {
        StoreThreadGate::Closed closed = m_gate->close();
        QVERIFY(!m_gate->run([](QSqlDatabase &db) { return insertAlarm(db, 3); }, "test"));
        {
            const StoreThreadGate::Closed again = m_gate->close();
            QVERIFY(!again.holds());
        }
        QVERIFY(m_gate->isClosing());
        closed.open();
        QVERIFY(m_gate->run([](QSqlDatabase &db) { return insertAlarm(db, 4); }, "test"));
        QCOMPARE(devicesIn(kFile), QList<int>{4});
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    std::unique_ptr<StoreThreadGate> m_gate;
};

QTEST_GUILESS_MAIN(tst_StoreThreadGate)
#include "tst_StoreThreadGate.moc"
