// Measures how long an answer takes from the back end's callback to
// CCommon::signalDeviceNotice on the GUI thread.
//
//     bench_notice_latency [--singles 200] [--bursts 100,10000] [--threads 4] [--seed N]
//
// 1. Single answers sent one at a time at random moments (a random pause of
//    0 to 100 ms before each, so they fall anywhere between two ticks):
//    the bridge as built, against the naive design that broadcasts one
//    queued answer per 100 ms tick (the same tick timer, measured in the same
//    run). Prints both medians and their ratio.
// 2. Bursts from several back-end threads: latency of each answer and the
//    time until the whole burst was broadcast, against the naive design's
//    one notice per tick (a burst of N needs N ticks there).
// 3. A sustained flood (--flood seconds, 0 skips it): the back-end threads
//    keep --queued answers waiting for that long while a 200 ms GUI timer
//    runs; prints how late that timer fired at worst and how many answers
//    went out.
#include "CCommon.h"
#include "FakeLogicMdl.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

namespace {
QElapsedTimer g_clock;

qint64 nowNs() { return g_clock.nsecsElapsed(); }

double ms(qint64 ns) { return double(ns) / 1e6; }

struct Figures
{
    double min = 0, median = 0, p99 = 0, max = 0;
};

Figures figuresOf(QVector<qint64> v)
{
    Figures f;
    if (v.isEmpty())
        return f;
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[qMin(v.size() - 1, int(q * v.size()))]; };
    f.min = ms(v.first());
    f.median = ms(at(0.5));
    f.p99 = ms(at(0.99));
    f.max = ms(v.last());
    return f;
}

// The naive design: answers wait in a queue and each 100 ms tick of a GUI
// timer broadcasts one of them.
class OneNoticePerTick
{
public:
    explicit OneNoticePerTick(std::function<void(qint64)> deliver)
        : m_deliver(std::move(deliver))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { tick(); });
        m_timer.start(100);
    }
    // Back-end thread: the stamp stands for the answer.
    void answer(qint64 stamp)
    {
        QMutexLocker lock(&m_mutex);
        m_queue.push_back(stamp);
    }

private:
    void tick()
    {
        qint64 stamp = 0;
        {
            QMutexLocker lock(&m_mutex);
            if (m_queue.empty())
                return;
            stamp = m_queue.front();
            m_queue.pop_front();
        }
        m_deliver(stamp);
    }

    std::function<void(qint64)> m_deliver;
    QObject m_context;
    QTimer m_timer;
    QMutex m_mutex;
    std::deque<qint64> m_queue;
};

// Sends `count` answers one at a time from a back-end thread, each after a
// random pause and only once the previous one was delivered; the event loop
// runs meanwhile.
void singles(int count, quint32 seed, const std::function<void()> &send,
             const std::atomic<int> &delivered)
{
    std::atomic<bool> done{false};
    std::thread sender([&] {
        QRandomGenerator random(seed);
        for (int i = 0; i < count; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(100000)));
            const int before = delivered.load();
            send();
            while (delivered.load() == before)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        done = true;
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            QCoreApplication::quit();
    });
    poll.start(20);
    QCoreApplication::exec();
    sender.join();
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption singlesOpt("singles", "Single answers at random moments.", "n", "200");
    QCommandLineOption burstsOpt("bursts", "Comma-separated burst sizes.", "list", "100,10000");
    QCommandLineOption threadsOpt("threads", "Back-end threads per burst.", "n", "4");
    QCommandLineOption seedOpt("seed", "Seed of the random pauses.", "n", "1");
    QCommandLineOption floodOpt("flood", "Seconds of a sustained flood (0: none).", "s", "5");
    QCommandLineOption queuedOpt("queued", "Answers the flood keeps waiting.", "n", "20000");
    parser.addOption(floodOpt);
    parser.addOption(queuedOpt);
    parser.addOption(singlesOpt);
    parser.addOption(burstsOpt);
    parser.addOption(threadsOpt);
    parser.addOption(seedOpt);
    parser.process(app);
    const int threads = qMax(1, parser.value(threadsOpt).toInt());
    const int singleCount = qMax(1, parser.value(singlesOpt).toInt());
    const quint32 seed = parser.value(seedOpt).toUInt();

    QTemporaryDir data;
    QDir::setCurrent(data.path());
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    g_clock.start();

    LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
    CCommon *bridge = CCommon::instance();
    FakeLogicMdl *fake = FakeLogicMdl::current();

    QVector<qint64> latencies;
    std::atomic<int> delivered{0};
    int expected = -1;
    const auto record = [&](qint64 stamp) {
        latencies.append(nowNs() - stamp);
        ++delivered;
        if (latencies.size() == expected)
            QCoreApplication::quit();
    };
    QObject ctx;
    QObject::connect(bridge, &CCommon::signalDeviceNotice, &ctx, [&](void *p) {
        record(static_cast<DEVICENOTICE *>(p)->deviceId.toLongLong());
    });
    bridge->StartNoticeTimer();

    const auto sendStamped = [&] {
        LogicMessage m = FakeLogicMdl::makeAnswer(416);
        const QByteArray stamp = QByteArray::number(nowNs());
        qstrncpy(m.text1, stamp.constData(), sizeof m.text1);
        fake->answer(m);
    };

    // 1. Single answers.
    latencies.clear();
    singles(singleCount, seed, sendStamped, delivered);
    const Figures today = figuresOf(latencies);
    latencies.clear();
    delivered = 0;
    Figures naive;
    {
        OneNoticePerTick perTick(record);
        singles(singleCount, seed, [&] { perTick.answer(nowNs()); }, delivered);
        naive = figuresOf(latencies);
    }
    std::printf("single answers at random moments (%d each):\n", singleCount);
    std::printf("  %-28s %10s %10s %10s\n", "", "median ms", "p99 ms", "max ms");
    std::printf("  %-28s %10.3f %10.3f %10.3f\n", "bridge", today.median, today.p99, today.max);
    std::printf("  %-28s %10.3f %10.3f %10.3f\n", "one notice per tick (naive)", naive.median,
                naive.p99, naive.max);
    std::printf("  median: %.0fx sooner than the naive design\n\n",
                today.median > 0 ? naive.median / today.median : 0.0);

    // 2. Bursts.
    std::printf("bursts from %d back-end threads:\n", threads);
    std::printf("%8s %10s %10s %10s %10s %12s %14s %10s\n", "burst", "min ms", "median ms",
                "p99 ms", "max ms", "all done ms", "naive done ms", "ratio");
    for (const QString &b : parser.value(burstsOpt).split(',', Qt::SkipEmptyParts)) {
        const int burst = b.toInt();
        if (burst <= 0)
            continue;
        latencies.clear();
        latencies.reserve(burst);
        expected = burst;
        // Each answer is stamped just before its callback runs, on the
        // back-end threads, as the back end would deliver it.
        QTimer::singleShot(0, [&] {
            std::vector<std::thread> workers;
            for (int t = 0; t < threads; ++t)
                workers.emplace_back([&, t] {
                    for (int i = t; i < burst; i += threads)
                        sendStamped();
                });
            for (auto &w : workers)
                w.join();
        });
        const qint64 begin = nowNs();
        QCoreApplication::exec();
        const double total = ms(nowNs() - begin);
        const Figures f = figuresOf(latencies);
        // One notice per 100 ms tick: the last of N answers goes out N ticks on.
        const double naiveTotal = burst * 100.0;
        std::printf("%8d %10.3f %10.3f %10.3f %10.3f %12.3f %14.0f %9.0fx\n", burst, f.min,
                    f.median, f.p99, f.max, total, naiveTotal, naiveTotal / qMax(total, 1e-3));
    }
    expected = -1;

    // 3. A sustained flood.
    const int floodSeconds = parser.value(floodOpt).toInt();
    const int keepQueued = qMax(1, parser.value(queuedOpt).toInt());
    if (floodSeconds > 0) {
        std::atomic<bool> stop{false};
        std::vector<std::thread> workers;
        const int before = delivered.load();
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                while (!stop.load()) {
                    if (bridge->queuedAnswerCount() < keepQueued)
                        sendStamped();
                    else
                        std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
            });
        QElapsedTimer since;
        since.start();
        qint64 lastFire = 0;
        qint64 worstLate = 0;
        QTimer gui;
        QObject::connect(&gui, &QTimer::timeout, [&] {
            const qint64 now = since.elapsed();
            worstLate = qMax(worstLate, now - lastFire - 200);
            lastFire = now;
            if (now >= floodSeconds * 1000)
                QCoreApplication::quit();
        });
        gui.start(200);
        QCoreApplication::exec();
        stop = true;
        for (auto &w : workers)
            w.join();
        std::printf("\nsustained flood of %d s, %d answers kept waiting by %d threads:\n", floodSeconds,
                    keepQueued, threads);
        std::printf("  200 ms GUI timer late by at most %lld ms; %d answers went out\n", worstLate,
                    delivered.load() - before);
    }
    CCommon::DeleteInstance();
    return 0;
}
