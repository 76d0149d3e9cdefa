// A full week for one virtual screen of a DCM2207 wall: 28 tasks of views of
// 64 windows with 48 sources each. The weekly block is built (about 442 MB,
// one allocation), handed to the simulated master, which checks and keeps
// it (the send), and wiped and released as after the answer. Prints the
// time of each step and the process's peak memory.
#include "SimDecoderFamily.h"
#include "SimManualContext.h"
#include "SimSiteParser.h"
#include "TvWallTaskBlock.h"

#include "LogicMdlCodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

namespace {

// The block size follows from the product of the first three: 28 x 64 x 48 = 86,016 combinations
// of task, window and source.
enum { Tasks = 28, Windows = 64, SourcesPerWindow = 48, Devices = 16 };

// Linux reports ru_maxrss in kilobytes, hence the division. The value is a high-water mark, so
// reading it after the block is released still counts the block.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    QList<TvWallTaskBlock::Item> items;
    // Each week value from 1 to 7 gets four six-hour slots that do not overlap: t = 5 gives week
    // 2, view 6, 06:00:00 to 11:59:59.
    for (int t = 0; t < Tasks; ++t) {
        TvWallTaskBlock::Item item;
        item.week = t / 4 + 1;
        item.viewId = t + 1;
        item.start = QStringLiteral("%1:00:00").arg(6 * (t % 4), 2, 10, QLatin1Char('0'));
        item.stop = QStringLiteral("%1:59:59").arg(6 * (t % 4) + 5, 2, 10, QLatin1Char('0'));
        items.append(item);
    }
    QList<ChannelBindDBInfo> bindings;
    // The 48 sources of a window go three times round the 16 devices. As 16 is a multiple of 4, a
    // device comes with the same waynum each time: s = 17 gives device 2 and waynum 2, just as s =
    // 1 does.
    for (int w = 1; w <= Windows; ++w) {
        for (int s = 0; s < SourcesPerWindow; ++s) {
            ChannelBindDBInfo b;
            b.wndIndex = w;
            b.deviceId = 1 + s % Devices;
            b.waynum = 1 + s % 4;
            b.playTime = 20;
            bindings.append(b);
        }
    }
    TvWallTaskBlock::Sources sources;
    sources.view = [](int id) {
        PlanViewDBInfo v;
        v.planviewId = id;
        v.name = QStringLiteral("view %1").arg(id);
        v.wndNum = Windows;
        return v;
    };
    // The view id is ignored, so all views share the same 3,072 rows. The list is captured by
    // reference and must outlive the build call.
    sources.bindings = [&bindings](int) { return bindings; };
    sources.device = [](int id) {
        DeviceDBInfo d;
        d.deviceId = id;
        d.ip = QStringLiteral("10.0.1.%1").arg(id);
        d.port = 37777;
        d.user = QStringLiteral("admin");
        d.passwd = QStringLiteral("pw1");
        d.manufactory = 2;
        return d;
    };
    sources.screen = {0, 0, 4096, 4096};
    std::unique_ptr<TvWallScene> current(new TvWallScene());

    QElapsedTimer clock;
    clock.start();
    const TvWallTaskBlock::Built built = TvWallTaskBlock::build(items, sources, *current);
    const qint64 buildMs = clock.elapsed();
    // A null block means the build was refused, with the reason in error.
    if (!built.block) {
        out << "build refused: " << built.error << "\n";
        return 1;
    }
    // Widening before the multiplication keeps the byte count in 64 bits.
    const qint64 bytes = qint64(sizeof(WallTaskEntry)) * built.entries;

    SimSiteSpec site;
    QString error;
    SimSiteParser::parse("device wall decoder ip=10.0.0.50 model=DCM2207-NVD outputs=4\n", QStringLiteral("bench"),
                         &site, &error);
    SimManualContext context(site);
    context.site().openSession("7", QStringLiteral("wall"));
    SimDecoderFamily master;
    LogicMessage m;
    m.code = LogicCode::SetWallScene;
    m.value1 = 1;
    m.value3 = built.entries;
    // The message carries a bare pointer, so value3 has to give the entry count. text1 repeats the
    // session opened above, and text2 the number taskPlanOf is asked for below.
    m.data = built.block;
    qstrncpy(m.text1, "7", sizeof m.text1);
    qstrncpy(m.text2, "1", sizeof m.text2);
    clock.restart();
    master.handle(m, 0, context);
    // The answers are collected here and not from handle, so the timed span covers both calls.
    const QList<LogicMessage> answers = context.advance(1000);
    const qint64 sendMs = clock.elapsed();
    const int kept = master.taskPlanOf(QStringLiteral("wall"), "1").size();

    clock.restart();
    TvWallTaskBlock::release(built.block, built.entries);
    const qint64 releaseMs = clock.elapsed();

    out << "weekly block: " << built.entries << " entries, " << bytes << " bytes\n";
    out << "build: " << buildMs << " ms\n";
    // -99 stands for no answer at all, when there is no first message to read.
    out << "send (simulated master checks and keeps it): " << sendMs << " ms, answer value1 "
        << (answers.isEmpty() ? -99 : answers.first().value1) << ", tasks kept " << kept << "\n";
    out << "wipe and release: " << releaseMs << " ms\n";
    out << "peak memory: " << peakMegabytes() << " MB\n";
    return 0;
}
