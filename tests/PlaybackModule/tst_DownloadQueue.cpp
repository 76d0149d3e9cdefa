// The download queue over a plain port on an injected clock: grouping,
// one download per channel, the next task, the watch, the stored rows and
// the answers of the back end.
#include "BridgeTestSupport.h"
#include "CCommonDownloadPort.h"
#include "CCommonPlaybackPort.h"
#include "DownloadNotice.h"
#include "DownloadQueue.h"
#include "DownloadRecords.h"
#include "FakeDownloadPort.h"
#include "PlaybackNotice.h"
#include "RecordNoticeView.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Where the injected clock starts, at 08:00; the recordings take just the date from it.
const QDateTime kDay(QDate(2026, 3, 10), QTime(8, 0));

// Channel letters: A is device 1 channel 1, B device 1 channel 2, C device 2 channel 1.
TaskDownInfo task(int id, char channel, int hour)
{
    // A letter other than B or C gives channel A. Two tasks with the same letter and hour cover
    // the same range whatever their ids, and the queue takes them for the same download.
    TaskDownInfo t;
    t.taskId = id;
    t.devId = channel == 'C' ? 2 : 1;
    t.channel = channel == 'B' ? 2 : 1;
    t.start = QDateTime(kDay.date(), QTime(hour, 0));
    t.stop = t.start.addSecs(600);
    t.path = QStringLiteral("/data/download");
    return t;
}

// One value fills both result and percent, because the code decides which of them counts: -1 or 1
// for Started, a percentage for Progress. The path is the expected file without its extension, as
// the queue adds ".dav" itself.
DownloadNotice notice(const TaskDownInfo &t, int code, int value)
{
    DownloadNotice n;
    n.code = code;
    n.deviceId = t.devId;
    n.channel = t.channel;
    n.start = t.start;
    n.stop = t.stop;
    n.result = value;
    n.percent = value;
    n.path = QStringLiteral("/data/download/") + DownloadRecords::baseName(t);
    return n;
}

} // namespace

// Most tests drive the queue from two sides: they call it as the window would and feed it notices
// as the back end would. They then compare what the port was sent and stored with the queue's own
// list. Time passes just when a test changes now.
class tst_DownloadQueue : public QObject
{
    Q_OBJECT
    std::shared_ptr<FakeDownloadPort> port;
    std::unique_ptr<DownloadQueue> queue;
    // The queue's clock reads this member, so assigning to it moves the time on without waiting.
    QDateTime now;

    void progress(const TaskDownInfo &t, int percent)
    {
        queue->handleNotice(notice(t, DownloadNotice::Progress, percent));
    }
    // The states in queue order, 0 for a waiting task and 1 for a running one.
    QList<int> states() const
    {
        QList<int> out;
        for (const TaskDownInfo &t : queue->tasks())
            out << t.state;
        return out;
    }
    // The ids in queue order, which makes the grouping by channel visible.
    QList<int> ids() const
    {
        QList<int> out;
        for (const TaskDownInfo &t : queue->tasks())
            out << t.taskId;
        return out;
    }
    // Emptying the port's list afterwards lets a test count requests from zero.
    void addAll(const QList<TaskDownInfo> &tasks)
    {
        for (const TaskDownInfo &t : tasks)
            queue->add(t);
        port->sent.clear();
    }

private slots:
    // The bridge's ports pass each broadcast answer on as the record family's
    // view: the download port's progress as the queue reads it, the playback
    // port's start with its window.
    void bridgePortsAnswerAsRecordViews()
    {
        BridgeUnderTest bridge;
        CCommonDownloadPort downloads;
        CCommonPlaybackPort playback;
        QList<DownloadNotice> progress;
        QList<PlaybackNotice> started;
        // Declared after the two lists the lambdas write to, so it is destroyed before them and
        // its connections end while the lists still exist.
        QObject context;
        // A notice is kept just when from() returns true, so the playback answer sent below must
        // not add a second entry.
        connect(&downloads, &DownloadPort::recordAnswered, &context, [&progress](const RecordNoticeView &view) {
            DownloadNotice d;
            if (DownloadNotice::from(view, &d))
                progress << d;
        });
        connect(&playback, &IPlaybackBackEnd::recordAnswered, &context, [&started](const RecordNoticeView &view) {
            if (view.code() == LogicCode::StartPlayback)
                started << PlaybackNotice::from(view);
        });
        // The answer counts channels from 0, the notice from 1: the 2 sent here is expected as
        // channel 3. The device arrives as the text "7" and comes out as a number.
        bridge.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::DownloadProgress, 40, 2, 1000, 2000, "7", "/rec/a"));
        bridge.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::StartPlayback, 0, 1, 555, 0, "7"));
        // The answers have to be delivered before the lists are checked.
        bridge.drain();
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress[0].deviceId, 7);
        QCOMPARE(progress[0].channel, 3);
        QCOMPARE(progress[0].percent, 40);
        QCOMPARE(progress[0].path, QStringLiteral("/rec/a"));
        QCOMPARE(progress[0].start.toSecsSinceEpoch(), qint64(1000));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0].deviceId, 7);
        QCOMPARE(started[0].channel, 2);
        QCOMPARE(started[0].handle, 555);
    }

    // Over the bridge: a download first stops a recorded playback of its
    // channel, which the back end cannot serve beside it; a channel that
    // only plays live keeps its video.
    void aDownloadStopsOnlyTheRecordedPlaybackOfItsChannel()
    {
        BridgeUnderTest bridge;
        bridge.fake->setLoggedIn(1, true);
        // Channels as the back end counts them: A (1) plays back, B (2) is live.
        bridge.fake->setChannelState(1, 0, 0, 0, 1, 0, 0);
        // The 1 stands one place earlier than in the call for A: here it marks live video, there a
        // recorded playback.
        bridge.fake->setChannelState(1, 1, 0, 1, 0, 0, 0);
        // A queue of its own over the real bridge port; the one from init() with the plain port
        // stays unused here.
        DownloadQueue downloads(std::make_shared<CCommonDownloadPort>());
        downloads.add(task(1, 'A', 9));
        downloads.add(task(2, 'B', 9));
        downloads.startAll();
        QStringList sent;
        // Keeps the two kinds of request in the order they were sent and skips the rest. The
        // channel is in value1 for a stop and in value2 for a download.
        for (const FakeLogicMdl::Request &r : bridge.fake->requests()) {
            if (r.msg.code == LogicCode::StopPlayback)
                sent << QStringLiteral("stop playback %1").arg(r.msg.value1);
            else if (r.msg.code == LogicCode::StartDownload)
                sent << QStringLiteral("download %1").arg(r.msg.value2);
        }
        // The order matters as much as the content: the stop for channel 0 must come before its
        // download, and channel 1 gets no stop at all.
        QCOMPARE(sent, (QStringList{QStringLiteral("stop playback 0"), QStringLiteral("download 0"),
                                    QStringLiteral("download 1")}));
        // The stop names no window: every playback of the channel ends.
        QCOMPARE(bridge.fake->requestsWithCode(LogicCode::StopPlayback).first().msg.value3, 0);
    }

    // Runs before each test, so requests, stored rows and queued tasks do not carry over from one
    // to the next.
    void init()
    {
        port = std::make_shared<FakeDownloadPort>();
        queue.reset(new DownloadQueue(port));
        now = kDay;
        // Captures this and not the time, so a later change of now is seen by the queue.
        queue->setClock([this] { return now; });
    }

    // ---- adding ----------------------------------------------------------

    void addingGroupsByChannelAndDropsTheSameRange()
    {
        QVERIFY(queue->add(task(1, 'A', 9)));
        QVERIFY(queue->add(task(2, 'B', 9)));
        QVERIFY(queue->add(task(3, 'A', 10)));
        // Same device, channel and range as task 3 but another id and name, which shows that
        // neither of these makes a task new.
        TaskDownInfo again = task(4, 'A', 10);
        again.name = QStringLiteral("other");
        QVERIFY(!queue->add(again));
        // Task 3 was added last but stands behind task 1, the other task of channel A, and before
        // task 2 of channel B.
        QCOMPARE(ids(), (QList<int>{1, 3, 2}));
        QCOMPARE(states(), (QList<int>{0, 0, 0}));
        // Three entries for four calls: the refused add writes no log.
        QCOMPARE(port->logs.size(), 3);
        const LogDBInfo &log = port->logs.first();
        QCOMPARE(log.type, int(LogTypeDownload));
        QCOMPARE(QString::fromUtf8(log.user), QStringLiteral("ann"));
        // The log names the task as its file and its row do: channel 1 is "_0_".
        QCOMPARE(QString::fromUtf8(log.log), QStringLiteral("user ann add new download(1_0_20260310090000) task!"));
        QVERIFY(DownloadRecords::baseName(task(1, 'A', 9)).startsWith(QStringLiteral("1_0_20260310090000_")));
        // Adding just queues a task; a download needs start() or startAll().
        QVERIFY(port->sent.isEmpty());
    }

    // ---- starting ----------------------------------------------------------

    void startingASecondRangeOfAChannelPausesTheFirst()
    {
        addAll({task(1, 'A', 9), task(2, 'A', 10)});
        // Marks device 1 channel 1 as playing back, so the first start has to send a stop for the
        // playback before its own request.
        port->playing.insert(qMakePair(1, 1));
        queue->start(task(1, 'A', 9));
        QCOMPARE(port->what(), (QStringList{"stopPlayback 1.1", "start 1.1"}));
        progress(task(1, 'A', 9), 40);
        queue->start(task(2, 'A', 10));
        QCOMPARE(port->what().mid(2), (QStringList{"stop 1.1", "start 1.1"}));
        // The port's short text names device and channel but not the range. The begin times prove
        // that the stop is for the first range and the start for the second.
        QCOMPARE(port->sent.at(2).begin, task(1, 'A', 9).start.toSecsSinceEpoch());
        QCOMPARE(port->sent.at(3).begin, task(2, 'A', 10).start.toSecsSinceEpoch());
        QCOMPARE(states(), (QList<int>{0, 1}));
        // Pausing drops the 40 % reached before; the task waits again at 0.
        QCOMPARE(queue->tasks().first().progress, 0);
    }

    void startAllStartsOneTaskPerFreeChannel()
    {
        addAll({task(1, 'A', 9), task(2, 'A', 10), task(3, 'B', 9)});
        queue->startAll();
        QCOMPARE(ids(), (QList<int>{1, 2, 3}));
        QCOMPARE(states(), (QList<int>{1, 0, 1}));
        // Both channels are busy by now, so a second call must leave task 2 waiting and send
        // nothing.
        queue->startAll();
        QCOMPARE(port->count("start"), 2);
        // A running task at 0 % stays running: no second start.
        queue->start(task(1, 'A', 9));
        QCOMPARE(port->count("start"), 2);
        // The watch runs while downloads do; cancelAllStartsNothing() shows it off again with an
        // empty queue.
        QVERIFY(queue->isWatching());
    }

    // ---- ending ------------------------------------------------------------

    void completionStoresTheTaskAndStartsTheNextOnce()
    {
        addAll({task(1, 'A', 9), task(2, 'A', 10), task(3, 'B', 9)});
        queue->startAll();
        port->sent.clear();
        QSignalSpy finished(queue.get(), &DownloadQueue::finishedStored);
        progress(task(1, 'A', 9), 50);
        // Moves the clock to 08:00:05, so the stored time can be told from the time of the start.
        now = now.addSecs(5);
        // The back end may report the end twice; the second finds nothing.
        progress(task(1, 'A', 9), 100);
        progress(task(1, 'A', 9), 100);
        // One start and no stop: a download that ended by itself needs no stop request, and the
        // repeated end must not start or store anything more.
        QCOMPARE(port->what(), (QStringList{"start 1.1"}));
        QCOMPARE(port->sent.first().begin, task(2, 'A', 10).start.toSecsSinceEpoch());
        QCOMPARE(ids(), (QList<int>{2, 3}));
        QCOMPARE(states(), (QList<int>{1, 1}));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(port->stored.size(), 1);
        const DownloadDBInfo &row = port->stored.first();
        QCOMPARE(row.pos, 100);
        QCOMPARE(row.devid, 1);
        // The row keeps the channel counted from 1, while the file name checked below counts it
        // from 0.
        QCOMPARE(row.chanid, 1);
        QCOMPARE(row.start, task(1, 'A', 9).start.toSecsSinceEpoch());
        QCOMPARE(QString::fromUtf8(row.name), DownloadRecords::baseName(task(1, 'A', 9)));
        QCOMPARE(QString::fromUtf8(row.path), "/data/download/" + DownloadRecords::baseName(task(1, 'A', 9)) + ".dav");
        QCOMPARE(QString::fromUtf8(row.time), now.toString("yyyy-MM-dd hh:mm:ss"));
    }

    void completionWithEveryOtherChannelRunningStartsNothing()
    {
        addAll({task(1, 'A', 9), task(2, 'B', 9), task(3, 'C', 9)});
        queue->startAll();
        port->sent.clear();
        // Task 1 was the last one waiting or running on A, and B and C are busy, so the end sends
        // neither a stop nor a start.
        progress(task(1, 'A', 9), 100);
        QVERIFY(port->sent.isEmpty());
        QCOMPARE(states(), (QList<int>{1, 1}));
    }

    void theFirstProgressNamesTheFileInsideTheFolderOnly_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("name");
        QTest::newRow("in the folder") << "/data/download/1_0_x" << "1_0_x";
        // A path outside the task's folder is not taken over; the name then comes from the task
        // itself.
        QTest::newRow("elsewhere") << "/etc/passwd" << DownloadRecords::baseName(task(1, 'A', 9));
        // Begins with the folder but leaves it through "..", so comparing the beginning of the
        // path would not be enough.
        QTest::newRow("climbing out") << "/data/download/../x" << DownloadRecords::baseName(task(1, 'A', 9));
        QTest::newRow("empty") << "" << DownloadRecords::baseName(task(1, 'A', 9));
    }
    void theFirstProgressNamesTheFileInsideTheFolderOnly()
    {
        QFETCH(QString, reported);
        QFETCH(QString, name);
        addAll({task(1, 'A', 9)});
        queue->start(task(1, 'A', 9));
        DownloadNotice n = notice(task(1, 'A', 9), DownloadNotice::Progress, 10);
        n.path = reported;
        queue->handleNotice(n);
        // A second report with another path: the name fixed by the first report has to stay.
        n.path = QStringLiteral("/data/download/later");
        queue->handleNotice(n);
        const TaskDownInfo t = queue->tasks().first();
        QCOMPARE(t.name, name);
        QCOMPARE(t.path, "/data/download/" + name + ".dav");
        QCOMPARE(t.lastReport, now);
    }

    void progressOfAnotherRangeChangesNothing()
    {
        addAll({task(1, 'A', 9)});
        QSignalSpy changed(queue.get(), &DownloadQueue::taskChanged);
        // The channel is right but the range is not. Matching by channel alone would end task 1 at
        // 100 % and store it.
        progress(task(9, 'A', 11), 100);
        QCOMPARE(changed.count(), 0);
        QVERIFY(port->stored.isEmpty());
        QCOMPARE(ids(), QList<int>{1});
    }

    // ---- the watch -----------------------------------------------------------

    void theWatchBreaksOffSilentRunningDownloads_data()
    {
        QTest::addColumn<int>("reportAfter");   // seconds after the start; -1 never
        QTest::addColumn<int>("checkAfter");
        QTest::addColumn<bool>("brokenOff");
        // The limit is more than 30 seconds of silence, counted from the start or from the last
        // report. With a report at 10 s, 40 s is still within it and 41 s, 31 after the report, is
        // not.
        QTest::newRow("no progress, 30 s") << -1 << 30 << false;
        QTest::newRow("no progress, 31 s") << -1 << 31 << true;
        QTest::newRow("report at 10 s, 40 s") << 10 << 40 << false;
        QTest::newRow("report at 10 s, 41 s") << 10 << 41 << true;
    }
    void theWatchBreaksOffSilentRunningDownloads()
    {
        QFETCH(int, reportAfter);
        QFETCH(int, checkAfter);
        QFETCH(bool, brokenOff);
        // A stale waiting task stands first: paused after a report long ago.
        addAll({task(1, 'A', 9), task(2, 'B', 9), task(3, 'A', 10)});
        queue->start(task(1, 'A', 9));
        progress(task(1, 'A', 9), 20);
        queue->pause(task(1, 'A', 9));
        // Puts the last report of the paused task 1 far beyond the limit. It must still be left
        // alone, because the watch judges running tasks.
        now = now.addSecs(120);
        queue->start(task(2, 'B', 9));
        const QDateTime started = now;
        // With -1 the task stays silent, and the time counts from its start.
        if (reportAfter >= 0) {
            now = started.addSecs(reportAfter);
            progress(task(2, 'B', 9), 5);
        }
        port->sent.clear();
        now = started.addSecs(checkAfter);
        queue->checkTimeouts();
        // Task 3 was queued behind task 1 of its channel, so the full order is 1, 3, 2; breaking
        // off takes out task 2.
        QCOMPARE(ids(), brokenOff ? (QList<int>{1, 3}) : (QList<int>{1, 3, 2}));
        QCOMPARE(port->stored.size(), brokenOff ? 1 : 0);
        if (!brokenOff)
            return;
        // The row keeps the last reported percentage: 5, or 0 if no report came.
        QCOMPARE(port->stored.first().pos, reportAfter >= 0 ? 5 : 0);
        QCOMPARE(port->stored.first().chanid, 2);
        // Stopped, and the freed channel starts nothing of channel A twice:
        // the first waiting task of a free channel starts.
        QCOMPARE(port->what(), (QStringList{"stop 1.2", "start 1.1"}));
        QCOMPARE(states(), (QList<int>{1, 0}));
    }

    // ---- the back end's answers -------------------------------------------------

    void aRefusedStartWaitsAndLetsTheNextStart()
    {
        addAll({task(1, 'A', 9), task(2, 'A', 10), task(3, 'B', 9)});
        queue->start(task(1, 'A', 9));
        QSignalSpy refused(queue.get(), &DownloadQueue::startRefused);
        QSignalSpy changed(queue.get(), &DownloadQueue::taskChanged);
        port->sent.clear();
        // A result of -1 is a refusal. The task goes back to waiting and is not tried again at
        // once, though it stands first; otherwise a refused start could repeat without end.
        queue->handleNotice(notice(task(1, 'A', 9), DownloadNotice::Started, -1));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(states(), (QList<int>{0, 1, 0}));
        QCOMPARE(port->what(), (QStringList{"start 1.1"}));
        // Both tasks of channel A would read "start 1.1", so the begin time shows that task 2 was
        // started.
        QCOMPARE(port->sent.first().begin, task(2, 'A', 10).start.toSecsSinceEpoch());
        // Only the refused row and the started one change.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).value<TaskDownInfo>().taskId, 1);
        QCOMPARE(changed.at(1).at(0).value<TaskDownInfo>().taskId, 2);
    }

    void anAcceptedStartStaysRunning()
    {
        addAll({task(1, 'A', 9)});
        queue->start(task(1, 'A', 9));
        // Created after start(), so the change that the start itself reports is not counted.
        QSignalSpy changed(queue.get(), &DownloadQueue::taskChanged);
        queue->handleNotice(notice(task(1, 'A', 9), DownloadNotice::Started, 1));
        QCOMPARE(states(), QList<int>{1});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<TaskDownInfo>().state, int(TaskDownInfo::Running));
    }

    // ---- cancelling -----------------------------------------------------------

    void aCancelledFileGoesOnlyOnceTheStopIsConfirmed()
    {
        addAll({task(1, 'A', 9), task(2, 'A', 10)});
        queue->start(task(1, 'A', 9));
        progress(task(1, 'A', 9), 30);
        port->sent.clear();
        // The task leaves the list and the next one starts at once, but the file stays until the
        // back end confirms the stop. The queue therefore has to remember the cancelled task after
        // it has left tasks().
        queue->cancel(task(1, 'A', 9));
        QCOMPARE(port->what(), (QStringList{"stop 1.1", "start 1.1"}));
        QVERIFY(port->removed.isEmpty());
        QCOMPARE(ids(), QList<int>{2});
        queue->handleNotice(notice(task(1, 'A', 9), DownloadNotice::Stopped, 1));
        QCOMPARE(port->removed,
                 QStringList{"/data/download/" + DownloadRecords::baseName(task(1, 'A', 9)) + ".dav"});
        // A cancelled download leaves no finished row, unlike one that is broken off.
        QVERIFY(port->stored.isEmpty());
    }

    void cancelAllStartsNothing()
    {
        QList<TaskDownInfo> tasks;
        // Gives A, B, C, A, B, C at 9 to 14 o'clock, two tasks per channel, so startAll() runs
        // three and leaves three waiting.
        for (int i = 0; i < 6; ++i)
            tasks << task(i + 1, "ABC"[i % 3], 9 + i);
        addAll(tasks);
        queue->startAll();
        port->sent.clear();
        queue->cancelAll();
        QCOMPARE(port->count("start"), 0);
        // Six stops for three running downloads: cancelling sends one for a waiting task too. No
        // start may come between them, or a task about to be cancelled would begin first.
        QCOMPARE(port->count("stop"), 6);
        QVERIFY(queue->tasks().isEmpty());
        QVERIFY(!queue->isWatching());
    }

    // ---- devices and the program's exit ----------------------------------------------

    void aChangedDeviceStoresItsTasksAsBrokenOff()
    {
        addAll({task(1, 'A', 9), task(2, 'A', 10), task(3, 'C', 9)});
        queue->startAll();
        progress(task(1, 'A', 9), 57);
        port->sent.clear();
        QSignalSpy finished(queue.get(), &DownloadQueue::finishedStored);
        // Device 1 holds the running task 1 and the waiting task 2; task 3 on device 2 must go on
        // untouched.
        queue->cancelDevice(1);
        QCOMPARE(ids(), QList<int>{3});
        // Just the running task is stopped, and task 2 is not started in its place, since it
        // leaves with the device.
        QCOMPARE(port->what(), (QStringList{"stop 1.1"}));
        QCOMPARE(port->stored.size(), 2);
        QCOMPARE(port->stored.at(0).pos, 57);
        QCOMPARE(port->stored.at(1).pos, 0);
        // One signal for the two stored rows.
        QCOMPARE(finished.count(), 1);
    }

    void theExitStopsAndStoresRunningDownloads()
    {
        addAll({task(1, 'A', 9), task(2, 'A', 10), task(3, 'B', 9)});
        queue->start(task(1, 'A', 9));
        progress(task(1, 'A', 9), 40);
        port->sent.clear();
        // Stops and stores the running download with its 40 %. The waiting tasks stay queued
        // without a row, and the freed channel does not start task 2.
        queue->stopForExit();
        QCOMPARE(port->what(), (QStringList{"stop 1.1"}));
        QCOMPARE(port->stored.size(), 1);
        QCOMPARE(port->stored.first().pos, 40);
        QCOMPARE(ids(), (QList<int>{2, 3}));
    }
};

// Supplies main(), which runs the private slots as tests; the moc code included below makes them
// known to Qt.
QTEST_MAIN(tst_DownloadQueue)
#include "tst_DownloadQueue.moc"
