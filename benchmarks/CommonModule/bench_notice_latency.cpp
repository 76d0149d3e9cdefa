// Measures how long an answer takes from the back end's callback to
// CCommon::signalDeviceNotice on the GUI thread, with the real 100 ms tick,
// for bursts of 1, 100 and 10,000 answers delivered from four back-end threads.
//
//     bench_notice_latency [--bursts 1,100,10000] [--threads 4]
//
// Prints one line per burst: count, min, median, 99th percentile and max in
// milliseconds, and the time until the whole burst was broadcast.
#include "CCommon.h"
#include "FakeLogicMdl.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
QElapsedTimer g_clock;

qint64 nowNs() { return g_clock.nsecsElapsed(); }

double ms(qint64 ns) { return double(ns) / 1e6; }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption burstsOpt("bursts", "Comma-separated burst sizes.", "list", "1,100,10000");
    QCommandLineOption threadsOpt("threads", "Back-end threads per burst.", "n", "4");
    parser.addOption(burstsOpt);
    parser.addOption(threadsOpt);
    parser.process(app);
    const int threads = qMax(1, parser.value(threadsOpt).toInt());

    QTemporaryDir data;
    QDir::setCurrent(data.path());
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    g_clock.start();

    LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
    CCommon *bridge = CCommon::instance();
    FakeLogicMdl *fake = FakeLogicMdl::current();

    QVector<qint64> latencies;
    int expected = 0;
    QObject ctx;
    QObject::connect(bridge, &CCommon::signalDeviceNotice, &ctx, [&](void *p) {
        auto *n = static_cast<DEVICENOTICE *>(p);
        latencies.append(nowNs() - n->deviceId.toLongLong());
        if (latencies.size() == expected)
            app.quit();
    });
    bridge->StartNoticeTimer();

    std::printf("%8s %10s %10s %10s %10s %12s\n", "burst", "min ms", "median ms", "p99 ms",
                "max ms", "all done ms");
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
                    LogicMessage m = FakeLogicMdl::makeAnswer(416);
                    for (int i = t; i < burst; i += threads) {
                        const QByteArray stamp = QByteArray::number(nowNs());
                        qstrncpy(m.text1, stamp.constData(), sizeof m.text1);
                        fake->answer(m);
                    }
                });
            for (auto &w : workers)
                w.join();
        });
        const qint64 begin = nowNs();
        app.exec();
        const qint64 total = nowNs() - begin;
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double q) { return latencies[qMin(latencies.size() - 1, int(q * latencies.size()))]; };
        std::printf("%8d %10.2f %10.2f %10.2f %10.2f %12.2f\n", burst, ms(latencies.first()),
                    ms(at(0.5)), ms(at(0.99)), ms(latencies.last()), ms(total));
    }
    CCommon::DeleteInstance();
    return 0;
}
