// The event centre's writer and the real alarm store: the writer's batches
// go through a connection of the writer's own thread, opened for the batch
// and closed after it, never through the store connection of the window's
// thread, which stays free for the window's own reads and writes.
#include "EventBatchQueue.h"
#include "EventBatchWriter.h"
#include "EventTestRecords.h"
#include "SqlEventDatabase.h"
#include "SqlEventStore.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace EventTestRecords;

class AlarmWriterStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }
    void cleanup()
    {
        SqlEventDatabase::threadGate().setOpenHook(nullptr);
        SqlEventDatabase::release();
        QDir::setCurrent(m_oldCwd);
        m_dir.reset();
    }

    void batchesGoThroughAConnectionOfTheWritersThread()
    {
        SqlEventStore store;
        const QString windowConnection = QStringLiteral("sqlite_event");
        QVERIFY(QSqlDatabase::contains(windowConnection));
        EventBatchQueue queue(store);
        QList<EventDBInfo> stored;
        EventBatchWriter writer(queue, [&stored](const QList<EventDBInfo> &batch) { stored << batch; });

        QStringList connections;
        QList<QThread *> driverThreads;
        QList<QThread *> workThreads;
        SqlEventDatabase::threadGate().setOpenHook([&](const QSqlDatabase &db) {
            connections << db.connectionName();
            driverThreads << db.driver()->thread();
            workThreads << QThread::currentThread();
        });
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 3; ++i)
                queue.append(makeEvent(0, 1, 100 + i));
            writer.drain();
            QTRY_VERIFY(!writer.isDraining());
        }
        QCOMPARE(stored.size(), 6);
        QCOMPARE(connections.size(), 2);
        for (int i = 0; i < connections.size(); ++i) {
            QVERIFY(connections[i] != windowConnection);
            QVERIFY(workThreads[i] != QThread::currentThread());
            QCOMPARE(driverThreads[i], workThreads[i]);
            // Closed after its batch: nothing holds the file between two.
            QVERIFY(!QSqlDatabase::contains(connections[i]));
        }
        // The window's connection reads what the writer stored.
        QSqlQuery q(QSqlDatabase::database(windowConnection));
        QVERIFY(q.exec(QStringLiteral("select count(*) from table_alarm a join table_alarm_media m "
                                      "on m.alarmid = a.id")) && q.next());
        QCOMPARE(q.value(0).toInt(), 6);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
};

QTEST_GUILESS_MAIN(AlarmWriterStoreTest)
#include "tst_AlarmWriterStore.moc"
