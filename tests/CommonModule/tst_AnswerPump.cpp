// When queued answers are turned into notices: wake-ups on arrival, their
// coalescing, the time budget of a round, and fairness to other timers.
#include "AnswerPump.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// A queue of answers whose dispatch costs manual-clock time, and a count of
// the wake-ups the pump asks for. The hooks stand for a listener's work and
// for the event loop that delivers a wake-up.
struct PumpFixture
{
    int queued = 0;
    int dispatched = 0;
    qint64 now = 0;
    qint64 costMs = 0;
    std::atomic<int> posts{0};
    std::function<void()> duringDispatch;
    std::function<void()> onPost;
    AnswerPump pump{[this] {
                        if (queued == 0)
                            return false;
                        --queued;
                        ++dispatched;
                        now += costMs;
                        if (duringDispatch)
                            duringDispatch();
                        return true;
                    },
                    [this] {
                        ++posts;
                        if (onPost)
                            onPost();
                    },
                    [this] { return now; }};
};

class TestAnswerPump : public QObject
{
    Q_OBJECT
private slots:
    void answersBeforeArmingWaitForTheTick();
    void aBurstFromSeveralThreadsWakesOnce();
    void anAnswerDuringARoundWakesAgain();
    void budgetBoundsARound_data();
    void budgetBoundsARound();
    void disarmedPumpPostsNothing();
    void otherTimersRunBetweenSlowRounds();
    void aSustainedFloodGoesOnInRoundsNotPosts();
};

void TestAnswerPump::answersBeforeArmingWaitForTheTick()
{
    PumpFixture f;
    f.queued = 3;
    f.pump.answerQueued();
    f.pump.answerQueued();
    QCOMPARE(f.posts.load(), 0);
    // A tick before arming drains without asking for more.
    f.pump.drain();
    QCOMPARE(f.dispatched, 3);
    QCOMPARE(f.posts.load(), 0);
    f.queued = 1;
    f.pump.arm();
    QCOMPARE(f.posts.load(), 1);
    f.pump.onWake();
    QCOMPARE(f.dispatched, 4);
}

void TestAnswerPump::aBurstFromSeveralThreadsWakesOnce()
{
    PumpFixture f;
    f.pump.arm();
    f.pump.onWake();
    const int before = f.posts.load();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                f.pump.answerQueued();
        });
    for (auto &t : threads)
        t.join();
    QCOMPARE(f.posts.load() - before, 1);
    f.pump.onWake();
    f.pump.answerQueued();
    QCOMPARE(f.posts.load() - before, 2);
}

void TestAnswerPump::anAnswerDuringARoundWakesAgain()
{
    PumpFixture f;
    f.queued = 1;
    f.pump.arm();
    QCOMPARE(f.posts.load(), 1);
    // The listener's work makes the back end answer again.
    f.duringDispatch = [&] {
        if (f.posts.load() == 1) {
            ++f.queued;
            f.pump.answerQueued();
        }
    };
    f.pump.onWake();
    // The second answer went out in the same round, and a wake-up was asked
    // for: the flag had dropped before the round began.
    QCOMPARE(f.dispatched, 2);
    QCOMPARE(f.posts.load(), 2);
}

void TestAnswerPump::budgetBoundsARound_data()
{
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("costMs");
    QTest::addColumn<int>("budgetMs");
    QTest::addColumn<int>("perRound");
    QTest::addColumn<bool>("asksForMore");

    QTest::newRow("fast answers all go") << 500 << 0 << 20 << 500 << false;
    QTest::newRow("empty queue") << 0 << 5 << 20 << 0 << false;
    QTest::newRow("two fit") << 10 << 15 << 20 << 2 << true;
    QTest::newRow("one fills the budget") << 10 << 20 << 20 << 1 << true;
    QTest::newRow("a slow one still goes") << 10 << 500 << 20 << 1 << true;
    QTest::newRow("last one ends the round") << 3 << 5 << 20 << 3 << false;
}

void TestAnswerPump::budgetBoundsARound()
{
    QFETCH(int, queued);
    QFETCH(int, costMs);
    QFETCH(int, budgetMs);
    QFETCH(int, perRound);
    QFETCH(bool, asksForMore);

    PumpFixture f;
    f.pump.arm();
    f.pump.onWake();
    const int before = f.posts.load();
    f.queued = queued;
    f.costMs = costMs;
    f.pump.setBudgetMs(budgetMs);
    QCOMPARE(f.pump.drain(), perRound);
    QCOMPARE(f.posts.load() - before, asksForMore ? 1 : 0);
}

void TestAnswerPump::disarmedPumpPostsNothing()
{
    PumpFixture f;
    f.pump.arm();
    f.pump.onWake();
    f.pump.disarm();
    const int before = f.posts.load();
    f.queued = 10;
    f.costMs = 30;
    f.pump.answerQueued();
    f.pump.drain();
    QCOMPARE(f.posts.load(), before);
}

void TestAnswerPump::otherTimersRunBetweenSlowRounds()
{
    // Every answer costs more than a round's budget; a zero-interval timer
    // of the GUI must still fire between any two of them.
    QString order;
    QObject context;
    PumpFixture f;
    f.queued = 5;
    f.costMs = 30;
    f.duringDispatch = [&] { order += 'A'; };
    f.onPost = [&] {
        QMetaObject::invokeMethod(&context, [&] { f.pump.onWake(); }, Qt::QueuedConnection);
    };
    QTimer other;
    other.setInterval(0);
    QObject::connect(&other, &QTimer::timeout, [&] { order += 'T'; });
    other.start();
    f.pump.arm();
    for (int i = 0; i < 200 && f.queued > 0; ++i)
        QCoreApplication::processEvents();
    other.stop();
    QCOMPARE(order.count('A'), 5);
    QVERIFY2(!order.contains(QLatin1String("AA")), qPrintable(order));
}

// Rounds asked through the scheduler while the queue stays full: the back
// end's arrivals post nothing meanwhile, and once the queue is empty the next
// arrival posts again at once.
void TestAnswerPump::aSustainedFloodGoesOnInRoundsNotPosts()
{
    PumpFixture f;
    int rounds = 0;
    f.pump.setRoundScheduler([&] { ++rounds; }, [&] { return f.queued > 0; });
    f.costMs = 30;
    f.duringDispatch = [&] {
        // Two more arrive for each one dispatched.
        f.queued += 2;
        f.pump.answerQueued();
        f.pump.answerQueued();
    };
    f.queued = 1;
    f.pump.arm();
    QCOMPARE(f.posts.load(), 1);
    for (int step = 1; step <= 50; ++step) {
        f.pump.onWake();
        QCOMPARE(rounds, step);
    }
    QCOMPARE(f.posts.load(), 1);
    // The flood ends: the rounds empty the queue and the flag drops.
    f.duringDispatch = nullptr;
    f.costMs = 0;
    f.pump.onWake();
    QCOMPARE(f.queued, 0);
    QCOMPARE(rounds, 50);
    f.queued = 1;
    f.pump.answerQueued();
    QCOMPARE(f.posts.load(), 2);
}

QTEST_GUILESS_MAIN(TestAnswerPump)
#include "tst_AnswerPump.moc"
