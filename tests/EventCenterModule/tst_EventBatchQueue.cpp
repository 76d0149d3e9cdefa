/*
 * Checks how a batch queue hands its alarms to a store, using a fake store that counts batch calls
 * and can be told to fail some. Appended alarms wait until drain, which stores them in one call
 * and returns them with their ids. A failed call returns an empty list and leaves the alarms
 * pending for the next drain.
 */
#include "EventBatchQueue.h"
#include "EventTestRecords.h"
#include "FakeEventStore.h"

#include <QtTest>

using namespace EventTestRecords;

class EventBatchQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void tenAlarmsMakeOneBatchWithIdsInArrivalOrder()
    {
        FakeEventStore store;
        EventBatchQueue queue(store);
        for (int i = 0; i < 10; ++i)
            queue.append(makeEvent(0, 1, 100 + i));
        const QList<EventDBInfo> stored = queue.drain();
        QCOMPARE(store.batchCalls, 1);
        QCOMPARE(stored.size(), 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(stored.at(i).dev, 100 + i);
            QCOMPARE(stored.at(i).id, i + 1);
        }
        // With nothing pending, drain makes no store call, so the count stays at 1.
        QVERIFY(queue.drain().isEmpty());
        QCOMPARE(store.batchCalls, 1);
    }

    void failedBatchIsRetriedWithLaterAlarms()
    {
        FakeEventStore store;
        store.failBatches = 1;
        EventBatchQueue queue(store);
        queue.append(makeEvent(0, 1, 1));
        queue.append(makeEvent(0, 1, 2));
        QVERIFY(queue.drain().isEmpty());
        QCOMPARE(queue.pendingCount(), 2);
        queue.append(makeEvent(0, 1, 3));
        const QList<EventDBInfo> stored = queue.drain();
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0).dev, 1);
        QCOMPARE(stored.at(2).dev, 3);
        for (const EventDBInfo &e : stored)
            QVERIFY(e.id > 0);
        QCOMPARE(queue.pendingCount(), 0);
    }

    void keptAlarmsAreBounded()
    {
        FakeEventStore store;
        store.failBatches = 2;
        EventBatchQueue queue(store, 3);
        for (int i = 1; i <= 5; ++i)
            queue.append(makeEvent(0, 1, i));
        QVERIFY(queue.drain().isEmpty());
        QCOMPARE(queue.pendingCount(), 3);
        QCOMPARE(queue.droppedCount(), 2);
        queue.append(makeEvent(0, 1, 6));
        QVERIFY(queue.drain().isEmpty());
        const QList<EventDBInfo> stored = queue.drain();
        QCOMPARE(stored.size(), 3);
        // The newest are kept.
        QCOMPARE(stored.last().dev, 6);
        // Of alarms 1 to 5 the limit of 3 keeps 3, 4 and 5 and counts 2 as dropped. Alarm 6 then
        // pushes out 3, so the third drain, the first to succeed, stores 4, 5 and 6.
        QCOMPARE(stored.first().dev, 4);
    }
};

QTEST_GUILESS_MAIN(EventBatchQueueTest)
#include "tst_EventBatchQueue.moc"
