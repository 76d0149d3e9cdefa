/*
 * Follows an alarm through the event centre, from device notice to card. A notice dispatched to
 * the widget waits in its queue, a drain hands the waiting ones to the store as one batch, and
 * cards are built in the tab lists once the store has taken them. Tests build the centre over a
 * fake store and a made-up plan-level function, call the timer slot by hand, and read the outcome
 * from the cards, the queue's count and the batches the store recorded. Where storing runs on the
 * writer thread, a test waits until the writer stops draining before it reads the result.
 */
#include "CDevManager.h"
#include "EventCenterWidget.h"
#include "EventDetailWidget.h"
#include "EventListWidget.h"
#include "EventTestRecords.h"
#include "EventViewWidget.h"
#include "FakeEventStore.h"
#include "PreviewEventWidget.h"
#include "RWBellaPrivate.h"
#include "RWBellaWidget.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include "LayoutPushButton.h"

#include <QPushButton>
#include <QSemaphore>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

using namespace EventTestRecords;

namespace {

// Tab numbers run against the stored level: the highest level, 4, belongs to tab 1 and level 1 to
// tab 4, so a level from 1 to 4 has its card in tab 5 - level, besides the one in Total.
enum Tab { Total = 0, AlarmTab = 1, ImportantTab = 2, NormalTab = 3, NoticeTab = 4 };

// An event centre over a fake store; plan levels by device: device d has plan level d % 10 - 1.
struct Centre
{
    // Declared before the widget so that it is destroyed after it: a closing widget still stores
    // the alarms left in its queue.
    FakeEventStore store;
    std::unique_ptr<EventCenterWidget> widget;

    explicit Centre(bool storeOnThread = false)
    {
        EventCenterWidget::Parts parts;
        parts.store = &store;
        // Device 101 gives plan level 0 and device 2 gives 1, while device 10 gives -1, which
        // stands for no plan. Tests choose the level of an alarm through the last digit of its
        // device.
        parts.level = [](int, int device, int) { return device % 10 - 1; };
        parts.listen = false;
        parts.storeOnThread = storeOnThread;
        widget = std::make_unique<EventCenterWidget>(nullptr, parts);
        // The tests drain by hand.
        widget->drainTimer()->setInterval(std::numeric_limits<int>::max());
        // Stopping alone would not be enough, because the widget starts this timer again when an
        // alarm arrives. The huge interval, more than 24 days, keeps a restarted timer from firing
        // in the middle of a test.
        widget->drainTimer()->stop();
        widget->resize(1200, 700);
        // The store announces changes as the alarm store does.
        store.onUpdate = [this](const EventDBInfo &e) { widget->onSlotEventChanged(e); };
    }
    // Only queues the alarm; a test has to call onSlotTimerRunning() before there is a batch or a
    // card. The reference taken around the dispatch keeps the notice alive for the length of the
    // call.
    void alarm(int device, int type = AlarmType::MotionDetect, const QString &picture = QString())
    {
        DEVICENOTICE *n = makeNotice(type, picture, 1, device);
        n->AddRef();
        widget->dispatchMessage(n);
        n->Release();
    }
    QList<PreviewEventWidget *> cards(int tab) const
    {
        return widget->view()->list(tab)->cardList()->panel()->cards();
    }
    // Ids follow the order of the cards, newest first, so three alarms stored in turn read 3, 2,
    // 1.
    QList<int> ids(int tab) const
    {
        QList<int> out;
        for (PreviewEventWidget *c : cards(tab))
            out.append(c->eventId());
        return out;
    }
};

}  // namespace

class EventCenterWidgetTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_messages;

private slots:
    void initTestCase()
    {
        initResources();
        QVERIFY(m_dir.isValid());
        // Files opened by a relative path now land in the scratch folder and go away with it.
        QDir::setCurrent(m_dir.path());
        // Qt can pass an EventDBInfo through a queued connection, as between the writer thread and
        // the window, only if the type is registered under its name.
        qRegisterMetaType<EventDBInfo>("EventDBInfo");
        // A modal box would block the run, so the hook answers Ok at once and keeps the text for
        // the tests to compare.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            m_messages.append(text);
            return int(ZMessageBox::Ok);
        });
    }
    void cleanupTestCase()
    {
        // The hook captures this object, so it is taken out before the object goes.
        ZMessageBox::setAnswerHook(nullptr);
        CDevManager::deleteInstance();
    }
    void init() { m_messages.clear(); }

    // The devices are 101, 111 and so on up to 191, all ending in 1 and so all of plan level 0.
    // The newest card comes first, which makes it the tenth alarm's, from device 100 + 9 * 10 + 1
    // = 191.
    void tenAlarmsInASecondMakeOneBatch()
    {
        Centre c;
        for (int i = 0; i < 10; ++i)
            c.alarm(100 + i * 10 + 1);  // plan level 0: "Alarm"
        QVERIFY(c.cards(Total).isEmpty());
        c.widget->onSlotTimerRunning();
        QCOMPARE(c.store.batchCalls, 1);
        QCOMPARE(c.store.batches.first().size(), 10);
        QCOMPARE(c.ids(Total), (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
        QCOMPARE(c.ids(AlarmTab), c.ids(Total));
        QCOMPARE(c.cards(Total).first()->event().dev, 191);
        QVERIFY(c.cards(ImportantTab).isEmpty());
    }

    void levelsGoToTheirTabs_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("tab");
        QTest::newRow("plan 0") << 1 << int(AlarmTab);
        QTest::newRow("plan 1") << 2 << int(ImportantTab);
        QTest::newRow("plan 2") << 3 << int(NormalTab);
        QTest::newRow("no plan") << 10 << int(NoticeTab);
    }
    void levelsGoToTheirTabs()
    {
        QFETCH(int, device);
        QFETCH(int, tab);
        Centre c;
        c.alarm(device);
        c.widget->onSlotTimerRunning();
        // The alarm must show in Total and in its own level's tab and nowhere else, so the two
        // other level tabs are checked to be empty as well.
        for (int t = 0; t < EventViewWidget::TabCount; ++t)
            QCOMPARE(c.cards(t).size(), t == Total || t == tab ? 1 : 0);
    }

    // Of four notices one survives: type 0 and type 50 without a picture are dropped, and so is a
    // face capture with result 3. The face capture with result 1 is stored under its group number,
    // 150.
    void droppedNoticesMakeNoEvent()
    {
        Centre c;
        c.alarm(1, 0);
        c.alarm(1, 50);
        c.alarm(1, AlarmType::FaceCapture, QStringLiteral("/p.jpg"));  // result 1: kept
        DEVICENOTICE *match = makeNotice(AlarmType::FaceCapture, QStringLiteral("/p.jpg"), 3, 1);
        match->AddRef();
        c.widget->dispatchMessage(match);
        match->Release();
        c.widget->onSlotTimerRunning();
        QCOMPARE(c.store.batches.first().size(), 1);
        QCOMPARE(c.store.batches.first().first().alarmType, 150);
    }

    void failedBatchShowsNoCardUntilStored()
    {
        Centre c;
        // Makes the store refuse one batch. The two alarms must stay queued and go out with the
        // third, and since the refused batch used up no ids, the three cards are numbered from 1.
        c.store.failBatches = 1;
        c.alarm(1);
        c.alarm(2);
        c.widget->onSlotTimerRunning();
        QVERIFY(c.cards(Total).isEmpty());
        c.alarm(3);
        c.widget->onSlotTimerRunning();
        QCOMPARE(c.ids(Total), (QList<int>{3, 2, 1}));
    }

    void queuedAlarmsAreStoredAtShutdown_data()
    {
        QTest::addColumn<bool>("onThread");
        QTest::newRow("window's thread") << false;
        QTest::newRow("writer thread") << true;
    }
    void queuedAlarmsAreStoredAtShutdown()
    {
        QFETCH(bool, onThread);
        // Lives outside the block so that it outlasts the centre and can be read after the centre
        // has gone. No drain is called here: destroying the centre is what must store the alarm.
        FakeEventStore store;
        {
            EventCenterWidget::Parts parts;
            parts.store = &store;
            parts.level = [](int, int, int) { return -1; };
            parts.listen = false;
            parts.storeOnThread = onThread;
            EventCenterWidget centre(nullptr, parts);
            DEVICENOTICE *n = makeNotice(AlarmType::MotionDetect);
            n->AddRef();
            centre.dispatchMessage(n);
            n->Release();
        }
        QCOMPARE(store.batches.size(), 1);
        QCOMPARE(store.batches.first().size(), 1);
        // With a writer the batch must have come from another thread, without one from this
        // thread, so the comparison has to equal the flag in both rows.
        QCOMPARE(store.batchThread != QThread::currentThread(), onThread);
    }

    void batchesAreStoredOffTheWindowThread()
    {
        // The store's hook releases syncing to say that a batch has begun, then waits on disk
        // until the test lets it go on. Both are declared outside the block because the writer
        // thread may use them until the centre is destroyed.
        QSemaphore disk, syncing;
        {
            Centre c(true);
            c.store.beforeBatch = [&disk, &syncing] {
                syncing.release();
                disk.acquire();
            };
            c.alarm(101);
            c.widget->onSlotTimerRunning();
            // The drain returns while the store still syncs its batch.
            QVERIFY(syncing.tryAcquire(1, 30000));
            QVERIFY(c.widget->writer()->isDraining());
            QVERIFY(c.cards(Total).isEmpty());
            // A drain asked for meanwhile leaves its alarm to the next one.
            c.alarm(111);
            c.widget->onSlotTimerRunning();
            disk.release();
            // QTRY_VERIFY runs the event loop while it waits, so what the writer thread posts to
            // the window can be handled and the card can appear.
            QTRY_VERIFY(!c.widget->writer()->isDraining());
            QVERIFY(c.store.batchThread != QThread::currentThread());
            QCOMPARE(c.store.batches.size(), 1);
            QCOMPARE(c.ids(Total), QList<int>{1});
            QCOMPARE(c.widget->queue().pendingCount(), 1);
            // Closing the centre stores the alarm still queued.
            disk.release();
            // The permit has to be given before this call: the closing batch passes through the
            // same hook and would otherwise wait on disk without end. The store is a separate
            // member of Centre and can still be read afterwards.
            c.widget.reset();
            QCOMPARE(c.store.batches.size(), 2);
        }
    }

    // The drain timer runs only while alarms wait: the first alarm after a
    // quiet spell starts it and is stored when it fires, with those that
    // came meanwhile; a batch the store refused keeps it running.
    void drainTimerRunsOnlyWhileAlarmsWait_data()
    {
        QTest::addColumn<bool>("onThread");
        QTest::newRow("stored on the window thread") << false;
        QTest::newRow("stored on the writer thread") << true;
    }
    void drainTimerRunsOnlyWhileAlarmsWait()
    {
        QFETCH(bool, onThread);
        Centre c(onThread);
        QTimer *timer = c.widget->drainTimer();
        // Calls the slot in place of a real timeout, after checking that the timer would have
        // fired. A failed check returns from the lambda only, so the test function goes on, though
        // the failure is recorded.
        const auto fire = [&] {
            QVERIFY(timer->isActive());
            c.widget->onSlotTimerRunning();
            if (onThread)
                QTRY_VERIFY(!c.widget->writer()->isDraining());
        };
        QVERIFY(!timer->isActive());
        for (int i = 0; i < 3; ++i)
            c.alarm(101 + i * 10);
        fire();
        QCOMPARE(c.store.batches.size(), 1);
        QCOMPARE(c.store.batches.first().size(), 3);
        QVERIFY(!timer->isActive());

        // The refused batch is not recorded in batches: alarm 131 stays queued, 141 joins it, and
        // the second recorded batch holds both.
        c.store.failBatches = 1;
        c.alarm(131);
        fire();
        QCOMPARE(c.widget->queue().pendingCount(), 1);
        c.alarm(141);
        fire();
        QCOMPARE(c.store.batches.size(), 2);
        QCOMPARE(c.store.batches.last().size(), 2);
        QCOMPARE(c.widget->queue().pendingCount(), 0);
        QVERIFY(!timer->isActive());
        QCOMPARE(c.ids(Total), (QList<int>{5, 4, 3, 2, 1}));
    }

    // Alarms a batch leaves behind (refused by the store, or come while the
    // writer was storing) are drained again on the timer's next round, with
    // no further alarm to start it.
    void alarmsLeftAfterABatchAreDrainedAgain_data()
    {
        QTest::addColumn<bool>("onThread");
        QTest::addColumn<bool>("refused");
        QTest::newRow("window thread, batch refused") << false << true;
        QTest::newRow("writer thread, batch refused") << true << true;
        QTest::newRow("writer thread, alarm came while storing") << true << false;
    }
    void alarmsLeftAfterABatchAreDrainedAgain()
    {
        QFETCH(bool, onThread);
        QFETCH(bool, refused);
        QSemaphore disk, syncing;
        Centre c(onThread);
        QTimer *timer = c.widget->drainTimer();
        // On the window's thread the drain has finished when the slot returns; with a writer the
        // result has to be waited for.
        const auto settle = [&] {
            if (onThread)
                QTRY_VERIFY(!c.widget->writer()->isDraining());
        };
        if (refused) {
            c.store.failBatches = 1;
        } else {
            c.store.beforeBatch = [&disk, &syncing] {
                syncing.release();
                disk.acquire();
            };
        }
        c.alarm(101);
        c.widget->onSlotTimerRunning();
        if (!refused) {
            QVERIFY(syncing.tryAcquire(1, 30000));
            c.alarm(111);
            c.widget->onSlotTimerRunning();
            // One permit is for the batch held now and one for the batch of the next drain, which
            // runs through the same hook.
            disk.release(2);
        }
        settle();
        QCOMPARE(c.widget->queue().pendingCount(), 1);
        QVERIFY(timer->isActive());

        c.widget->onSlotTimerRunning();
        settle();
        QCOMPARE(c.widget->queue().pendingCount(), 0);
        QVERIFY(!timer->isActive());
        // A refused batch leaves its single alarm to be stored on the second drain, which makes
        // one card. In the other case the alarm that came while storing adds a second.
        QCOMPARE(c.cards(Total).size(), refused ? 1 : 2);
    }

    // The slot is a toggle. An alarm that arrives while paused is stored but gets no card later
    // either: after the pause only event 2 is shown, not 1.
    void pauseRefreshStoresWithoutCards()
    {
        Centre c;
        bool lastPaused = false;
        c.widget->connectShell(nullptr, [&lastPaused](bool p) { lastPaused = p; });
        c.widget->onSlotPauseCardAlarm();
        QVERIFY(lastPaused);
        c.alarm(1);
        c.widget->onSlotTimerRunning();
        QCOMPARE(c.store.batches.size(), 1);
        QVERIFY(c.cards(Total).isEmpty());
        c.widget->onSlotPauseCardAlarm();
        QVERIFY(!lastPaused);
        c.alarm(2);
        c.widget->onSlotTimerRunning();
        QCOMPARE(c.ids(Total), QList<int>{2});
    }

    void raiseAndIgnoreMoveCardsBetweenTabs()
    {
        Centre c;
        c.alarm(2);  // plan 1: "Important"
        c.widget->onSlotTimerRunning();
        QCOMPARE(c.ids(ImportantTab), QList<int>{1});
        // Device 2 has plan level 1 and so level 3. Raising makes it level 4, which takes its card
        // from the Important tab to the Alarm tab under the same id.
        c.cards(ImportantTab).first()->button(PreviewEventWidget::UpdateButton)->click();
        QCoreApplication::processEvents();
        QVERIFY(c.cards(ImportantTab).isEmpty());
        QCOMPARE(c.ids(AlarmTab), QList<int>{1});
        QCOMPARE(c.cards(Total).first()->event().alarmLevel, 4);
        QCOMPARE(c.store.raisedFlags.first(), true);

        // Ignoring through the card in Total must also remove the card in the Alarm tab. The store
        // gets the event with deal result 1002, the value for ignored.
        c.cards(Total).first()->button(PreviewEventWidget::IgnoreButton)->click();
        QCoreApplication::processEvents();
        for (int t = 0; t < EventViewWidget::TabCount; ++t)
            QVERIFY(c.cards(t).isEmpty());
        QCOMPARE(c.store.updates.last().dealResult, 1002);
    }

    void showLevelTabSelectsOneTab_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("tab");
        QTest::newRow("alarm") << 1 << 1;
        QTest::newRow("notice") << 4 << 4;
        QTest::newRow("total") << 0 << 0;
        QTest::newRow("other") << 9 << 0;
    }
    void showLevelTabSelectsOneTab()
    {
        QFETCH(int, level);
        QFETCH(int, tab);
        Centre c;
        // Leaves the view on tab 3 first, so the rows that expect tab 0 can't pass merely because
        // nothing moved. A level without a tab, such as 9, falls back to Total.
        c.widget->showLevelTab(3);
        c.widget->showLevelTab(level);
        QCOMPARE(c.widget->view()->currentTab(), tab);
        for (int t = 0; t < EventViewWidget::TabCount; ++t)
            QCOMPARE(c.widget->view()->tab(t)->isChecked(), t == tab);
    }

    void detailPane()
    {
        Centre c;
        EventDetailWidget *detail = c.widget->detail();
        // No event shown: the star and the actions change nothing.
        detail->favoriteButton()->click();
        for (int a = 0; a < EventDetailWidget::ActionCount; ++a)
            detail->actionButton(EventDetailWidget::Action(a))->click();
        QVERIFY(c.store.updates.isEmpty());

        c.alarm(1);  // level 4
        c.widget->onSlotTimerRunning();
        c.cards(Total).first()->button(PreviewEventWidget::HandleButton)->click();
        QCoreApplication::processEvents();
        QCOMPARE(detail->current().id, 1);
        QCOMPARE(detail->timeText(), QStringLiteral("10:11:12"));
        // The alarm came without a picture, so the pane shows one from the program's own Qt
        // resources.
        QCOMPARE(detail->picturePath(), QStringLiteral(":/event/alarm-test"));

        // The event already has level 4, so raising it only brings up the message and writes
        // nothing to the store.
        detail->actionButton(EventDetailWidget::UpdateAction)->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Event is the highest level!")});
        QVERIFY(c.store.updates.isEmpty());

        detail->favoriteButton()->click();
        QCOMPARE(c.store.updates.size(), 1);
        QCOMPARE(c.store.updates.last().id, 1);
        QCOMPARE(c.store.updates.last().favorite, 1);

        // Ignoring from the pane does three things together: it stores the result, empties the
        // pane and removes the event's cards.
        detail->actionButton(EventDetailWidget::IgnoreAction)->click();
        QCOMPARE(c.store.updates.last().dealResult, 1002);
        QVERIFY(!detail->hasEvent());
        QVERIFY(c.cards(Total).isEmpty());
    }

    void handleRequestReachesTheShell()
    {
        Centre c;
        QList<int> handled;
        c.widget->connectShell([&handled](const EventDBInfo &e, bool) { handled.append(e.id); }, nullptr);
        c.alarm(1);
        c.widget->onSlotTimerRunning();
        c.cards(Total).first()->button(PreviewEventWidget::HandleButton)->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(handled, QList<int>{1});
    }

    void descriptionIsCutTo512()
    {
        EventDetailWidget detail;
        detail.description()->setEnabled(true);
        detail.description()->setPlainText(QString(600, QLatin1Char('x')));
        QCOMPARE(detail.description()->toPlainText().size(), 512);
    }

    // Even turns use device 2 and odd ones device 1, so each of the two levels gets 150 alarms.
    // Three lists of 24 cards make the 72 widgets counted at the end, which shows that no further
    // cards are built and kept out of sight.
    void floodBatchBuildsAtMost24CardsPerList()
    {
        Centre c;
        for (int i = 0; i < 300; ++i)
            c.alarm(i % 2 ? 1 : 2);
        c.widget->onSlotTimerRunning();
        QCOMPARE(c.cards(Total).size(), 24);
        QCOMPARE(c.cards(AlarmTab).size(), 24);
        QCOMPARE(c.cards(ImportantTab).size(), 24);
        QCOMPARE(c.ids(Total).first(), 300);
        QCOMPARE(c.widget->findChildren<PreviewEventWidget *>().size(), 72);
    }
};

QTEST_MAIN(EventCenterWidgetTest)
#include "tst_EventCenterWidget.moc"
