// Download benchmark: 100 recording downloads over 10 channels in the
// download window over a plain port: adding them, "start all", the ten
// running downloads reporting each second for ten minutes of an injected
// clock (each completes after a minute and the next of its channel
// starts), then "cancel all" on what is left.
//
//     bench_downloads [--tasks 100] [--channels 10] [--minutes 10]
//
// Prints the time of each phase, the longest time the GUI thread spent on
// one step (one press, one report with its rows) and the total time.
#include "BenchProcess.h"
#include "DownloadDetailWidget.h"
#include "DownloadQueue.h"
#include "FakeDownloadPort.h"
#include "VideoDownloadWidget.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPushButton>

#include <cstdio>
#include <functional>

namespace {

// Keeps only the longest step seen and its name; on a tie the earlier one stays.
struct Stall
{
    qint64 longestNs = 0;
    QString where;

    void measure(const QString &what, const std::function<void()> &step)
    {
        QElapsedTimer t;
        t.start();
        step();
        // Events posted by the step, such as repaints, are handled before the clock is read, so
        // their cost counts towards that step.
        QCoreApplication::processEvents();
        const qint64 ns = t.nsecsElapsed();
        if (ns > longestNs) {
            longestNs = ns;
            where = what;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    BenchProcess::choosePlatform();
    QApplication app(argc, argv);
    qRegisterMetaType<TaskDownInfo>("TaskDownInfo");
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"tasks", "Tasks to queue.", "n", "100"});
    parser.addOption({"channels", "Channels they spread over.", "n", "10"});
    parser.addOption({"minutes", "Minutes of reports.", "n", "10"});
    parser.process(app);
    // Zero, negative or unreadable values become 1, which also keeps the divisions by the channel
    // count below valid.
    const int taskCount = qMax(1, parser.value("tasks").toInt());
    const int channels = qMax(1, parser.value("channels").toInt());
    const int minutes = qMax(1, parser.value("minutes").toInt());

    // Shared with the window, so the requests it received can still be counted at the end.
    auto port = std::make_shared<FakeDownloadPort>();
    QDateTime now(QDate(2026, 3, 10), QTime(8, 0));
    VideoDownloadWidget window(nullptr, port);
    DownloadQueue *queue = window.queue();
    // The queue reads this variable by reference: advancing it moves the queue's time without
    // waiting. It is declared before the window and therefore outlives it.
    queue->setClock([&now] { return now; });
    window.show();
    Stall stall;
    QElapsedTimer total;
    total.start();

    QElapsedTimer phase;
    phase.start();
    for (int i = 0; i < taskCount; ++i) {
        TaskDownInfo t;
        t.taskId = i + 1;
        t.devId = 1;
        t.channel = i % channels + 1;
        // Each round over the channels moves on by ten minutes, so recordings of one channel never
        // overlap. With 10 channels, i = 25 gives channel 6 from 00:20 to 00:30.
        t.start = QDateTime(QDate(2026, 3, 9), QTime(0, 0)).addSecs(600 * (i / channels));
        t.stop = t.start.addSecs(600);
        t.path = QStringLiteral("/data/download");
        stall.measure(QStringLiteral("add"), [&] { window.addDownloadTask(t); });
    }
    const qint64 addMs = phase.elapsed();

    phase.restart();
    stall.measure(QStringLiteral("start all"), [&] { window.detailPage()->startAllButton()->click(); });
    const qint64 startMs = phase.elapsed();

    phase.restart();
    QHash<int, QDateTime> startedAt;
    int reports = 0, completed = 0;
    // One pass is one second of the injected clock, so ten minutes take 600 passes however long
    // they really last.
    for (int second = 1; second <= minutes * 60; ++second) {
        now = now.addSecs(1);
        for (const TaskDownInfo &t : queue->tasks()) {
            if (t.state != TaskDownInfo::Running)
                continue;
            // A task is noted when first seen running, dated one second back, so its first report
            // already covers one second.
            if (!startedAt.contains(t.taskId))
                startedAt.insert(t.taskId, now.addSecs(-1));
            DownloadNotice n;
            n.code = DownloadNotice::Progress;
            n.deviceId = t.devId;
            n.channel = t.channel;
            n.start = t.start;
            n.stop = t.stop;
            // Sixty seconds make a full download: 1 s gives 1 %, 30 s gives 50 %, 60 s gives 100
            // %, and anything later stays at 100.
            n.percent = qMin(100, int(startedAt.value(t.taskId).secsTo(now) * 100 / 60));
            n.path = QStringLiteral("/data/download/x%1").arg(t.taskId);
            // Adds 1 for each report at 100 %. The count equals the finished tasks only if the
            // queue takes a task out of Running on that report; otherwise it would be counted
            // again every second.
            completed += n.percent >= 100;
            ++reports;
            stall.measure(QStringLiteral("report"), [&] { queue->handleNotice(n); });
        }
        // The timeout check runs every second simulated second, 300 times in ten minutes, and is
        // measured as a step of its own.
        if (second % 2 == 0)
            stall.measure(QStringLiteral("watch"), [&] { queue->checkTimeouts(); });
    }
    const qint64 reportMs = phase.elapsed();

    phase.restart();
    // Taken before the press, since cancelling may change the list; this is the number printed as
    // cancelled.
    const int left = queue->tasks().size();
    stall.measure(QStringLiteral("cancel all"), [&] { window.detailPage()->cancelAllButton()->click(); });
    const qint64 cancelMs = phase.elapsed();

    std::printf("tasks %d over %d channels, %d reports, %d completed, %d cancelled\n", taskCount, channels,
                reports, completed, left);
    std::printf("add %lld ms, start all %lld ms, %d min of reports %lld ms, cancel all %lld ms\n",
                static_cast<long long>(addMs), static_cast<long long>(startMs), minutes,
                static_cast<long long>(reportMs), static_cast<long long>(cancelMs));
    // The total starts after the window is shown, so building it is not included.
    std::printf("longest GUI-thread stall %.2f ms (%s), total %lld ms\n", stall.longestNs / 1e6,
                qPrintable(stall.where), static_cast<long long>(total.elapsed()));
    std::printf("requests: %d starts, %d stops; %d rows stored\n", port->count("start"), port->count("stop"),
                int(port->stored.size()));
    return 0;
}
