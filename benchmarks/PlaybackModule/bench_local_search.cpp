// Local search benchmark: the playback page's local list over a picture
// folder of 100,000 snapshots and a video folder of 10,000 recordings of one
// channel (empty files named as the client names them, one a second).
//
//     bench_local_search [--pictures 100000] [--videos 10000] [--scale 1] [--dir FOLDER] [--plain]
//
// For each search prints the files found, the time until the table holds
// every row, and the longest time the GUI thread did not get back to its
// event loop (a heartbeat timer measures the gaps: the turns taking the
// search's slices of rows and those freeing an emptied list), on the clock
// and in the GUI thread's processor time, with how the thread left its
// processor in the longest gap (waiting, or preempted), beside the gaps of
// the event loop alone on the same machine. Then the
// memory the full snapshot list holds, the time emptying it takes, the
// recordings listed after the snapshots (emptying them first), and the peak
// memory of the run. --scale multiplies both counts; --plain adds the plain
// removal of the snapshot rows from a table of items, as the list once was.
#include "BenchProcess.h"
#include "LocalFileSearch.h"
#include "LocalInfoWidget.h"
#include "LocalTableWidget.h"
#include "RecordSearchCond.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include <sys/resource.h>

namespace {

const QDateTime kStart(QDate(2026, 3, 10), QTime(0, 0));

void makeFiles(const QString &folder, int count, const QString &suffix)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("7_0_%1.%2")
                                 .arg(kStart.addSecs(i).toString(QStringLiteral("yyyyMMddhhmmss")), suffix);
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::WriteOnly);
    }
    // Another channel's files the search passes over.
    for (int i = 0; i < count / 10; ++i) {
        QFile f(QDir(folder).filePath(QStringLiteral("7_10_%1.%2").arg(i).arg(suffix)));
        f.open(QIODevice::WriteOnly);
    }
}

// Processor time of the calling thread in microseconds: tells a turn's own
// work from the time the loaded machine gave the thread no processor.
qint64 threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The calling thread's switches so far: those where it waited (a lock, a
// file) and those where the machine took its processor away.
struct Switches
{
    long waited = 0;
    long preempted = 0;
};
Switches threadSwitches()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {u.ru_nvcsw, u.ru_nivcsw};
}

// The gaps between turns of the event loop, on the clock and in the GUI
// thread's processor time, from a zero-interval timer.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    }
    void start()
    {
        m_gap.start();
        m_cpuAt = threadCpuUs();
        m_switchesAt = threadSwitches();
        m_timer.start();
    }
    void stop()
    {
        beat();
        m_timer.stop();
    }
    qint64 longestMs() const { return m_longestMs; }
    qint64 longestCpuUs() const { return m_longestCpuUs; }
    // How the thread left its processor during the longest gap.
    Switches longestSwitches() const { return m_longestSwitches; }

private:
    void beat()
    {
        const qint64 gap = m_gap.restart();
        const Switches now = threadSwitches();
        if (gap >= m_longestMs) {
            m_longestMs = gap;
            m_longestSwitches = {now.waited - m_switchesAt.waited, now.preempted - m_switchesAt.preempted};
        }
        m_switchesAt = now;
        const qint64 cpu = threadCpuUs();
        m_longestCpuUs = qMax(m_longestCpuUs, cpu - m_cpuAt);
        m_cpuAt = cpu;
    }

    QTimer m_timer;
    QElapsedTimer m_gap;
    qint64 m_cpuAt = 0;
    Switches m_switchesAt;
    Switches m_longestSwitches;
    qint64 m_longestMs = 0;
    qint64 m_longestCpuUs = 0;
};

struct Run
{
    int rows = 0;
    qint64 filledMs = 0;
    qint64 longestGapMs = 0;
    // The most processor time the GUI thread spent between two turns.
    qint64 longestGapCpuUs = 0;
    Switches longestGapSwitches;
};

Run measure(LocalInfoWidget &list, int media)
{
    RecordSearchCond cond;
    cond.deviceId = 7;
    cond.channel = 1;
    cond.flagB = media;
    // The files are found by when they were written: just now.
    const QDateTime now = QDateTime::currentDateTime();
    cond.beginTime = quint32(now.addDays(-1).toSecsSinceEpoch());
    cond.endTime = quint32(now.addDays(1).toSecsSinceEpoch());
    Run run;
    QElapsedTimer total;
    Heartbeat heartbeat;
    QEventLoop loop;
    QObject::connect(&list, &LocalInfoWidget::listFilled, &loop, [&](int rows) {
        run.rows = rows;
        run.filledMs = total.elapsed();
        loop.quit();
    });
    total.start();
    heartbeat.start();
    list.searchLocalFiles(cond.toVariant());
    if (list.isFilling())
        loop.exec();
    else
        run.filledMs = total.elapsed();
    heartbeat.stop();
    run.longestGapMs = heartbeat.longestMs();
    run.longestGapCpuUs = heartbeat.longestCpuUs();
    run.longestGapSwitches = heartbeat.longestSwitches();
    QObject::disconnect(&list, &LocalInfoWidget::listFilled, &loop, nullptr);
    run.rows = list.table()->rowCount();
    return run;
}

void print(const char *what, const Run &r)
{
    std::printf("%s: %d rows, table filled after %lld ms, longest GUI stall %lld ms (in it the thread waited %ld "
                "and was preempted %ld times; most processor time between two turns %.1f ms)\n",
                what, r.rows, static_cast<long long>(r.filledMs), static_cast<long long>(r.longestGapMs),
                r.longestGapSwitches.waited, r.longestGapSwitches.preempted, r.longestGapCpuUs / 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"pictures", "Snapshots in the picture folder.", "n", "100000"});
    parser.addOption({"videos", "Recordings in the video folder.", "n", "10000"});
    parser.addOption({"scale", "Multiplies both counts.", "factor", "1"});
    parser.addOption({"dir", "Folder for the files (default: a temporary one).", "folder"});
    parser.addOption({"plain", "Also times the plain removal of the rows from a table of items."});
    parser.process(app);
    const int scale = qMax(1, parser.value("scale").toInt());
    const int pictures = parser.value("pictures").toInt() * scale;
    const int videos = parser.value("videos").toInt() * scale;
    QTemporaryDir temp;
    const QString root = parser.isSet("dir") ? parser.value("dir") : temp.path();
    ZMessageBox::setAnswerHook([](const QString &, int, const QString &, int) { return int(ZMessageBox::Ok); });

    QElapsedTimer made;
    made.start();
    LocalFileSearch::Folders folders{QDir(root).filePath("capture"), QDir(root).filePath("video"),
                                     QDir(root).filePath("download")};
    makeFiles(folders.capture, pictures, QStringLiteral("jpg"));
    makeFiles(folders.video, videos, QStringLiteral("dav"));
    std::printf("files made: %d snapshots, %d recordings (+10%% of another channel) in %lld ms\n", pictures,
                videos, static_cast<long long>(made.elapsed()));

    {
        // What the loaded machine alone does to the event loop, for scale.
        Heartbeat alone;
        QEventLoop loop;
        alone.start();
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        alone.stop();
        std::printf("the event loop alone for 3 s: longest gap %lld ms (in it the thread waited %ld and was "
                    "preempted %ld times; most processor time between two turns %.1f ms)\n",
                    static_cast<long long>(alone.longestMs()), alone.longestSwitches().waited,
                    alone.longestSwitches().preempted, alone.longestCpuUs() / 1000.0);
    }
    LocalInfoWidget list;
    list.resize(1000, 176);
    list.show();
    list.setFolders(folders);
    const qint64 emptyKb = BenchProcess::residentKb();
    const Run p = measure(list, LocalFileSearch::Pictures);
    const qint64 fullKb = BenchProcess::residentKb();
    print("snapshots", p);
    std::printf("memory: %lld MB resident with the full list (%lld bytes a row), peak so far %lld MB\n",
                static_cast<long long>(fullKb / 1024),
                static_cast<long long>(p.rows > 0 ? (fullKb - emptyKb) * 1024 / p.rows : 0),
                static_cast<long long>(BenchProcess::peakResidentKb() / 1024));
    // Emptying the full table alone, as the next search does first.
    QElapsedTimer emptying;
    emptying.start();
    list.clearList();
    std::printf("emptying %d rows: %lld ms\n", p.rows, static_cast<long long>(emptying.elapsed()));
    const Run again = measure(list, LocalFileSearch::Pictures);
    print("snapshots again", again);
    // The recordings after the full snapshot list: its rows are emptied and
    // freed over the turns the recordings arrive in.
    const Run v = measure(list, LocalFileSearch::Videos);
    print("recordings", v);
    std::printf("peak memory: %lld MB\n", static_cast<long long>(BenchProcess::peakResidentKb() / 1024));
    if (parser.isSet("plain")) {
        // The plain removal of the same rows from a table of items, which
        // deletes every item at once.
        QTableWidget plain(0, LocalTableWidget::ColumnCount);
        plain.resize(1000, 176);
        plain.setRowCount(p.rows);
        for (int row = 0; row < p.rows; ++row)
            for (int column = 0; column < LocalTableWidget::ColumnCount; ++column)
                plain.setItem(row, column, new QTableWidgetItem(QStringLiteral("7_0_%1").arg(row)));
        emptying.restart();
        plain.setRowCount(0);
        std::printf("plain removal of %d rows of items: %lld ms\n", p.rows,
                    static_cast<long long>(emptying.elapsed()));
    }
    ZMessageBox::setAnswerHook(nullptr);
    return p.rows == pictures && again.rows == pictures && v.rows == videos ? 0 : 1;
}
