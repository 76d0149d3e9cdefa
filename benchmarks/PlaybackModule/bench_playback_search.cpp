// Playback search benchmark: a month of recordings on 36 channels (about
// 20,000 segments from the simulated back end's recorded history) answered
// to the playback page, one answer per turn of the event loop; then paging
// through the month and opening a 64-window view. Last, the same search asked
// on a page over the program's port, answered by the simulated back end
// (answers without device latency) through the bridge.
//
//     bench_playback_search [--days 30] [--channels 36] [--batch 200]
//
// Prints the answers and segments, the wall time from the search being asked
// to the last channel's answer being shown through the bridge, the longest
// time the GUI thread spent on one answer, the time of one day's paging, the
// memory the results take and the time to open the view.
#include "BenchProcess.h"
#include "CCommon.h"
#include "CCommonPlaybackPort.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "FakeLiveBridge.h"
#include "FakePlaybackBackEnd.h"
#include "LogicMdlLibrary.h"
#include "PageRegistry.h"
#include "PlanViewDatabase.h"
#include "PlaybackWidget.h"
#include "RealMonitorPages.h"
#include "RealTimeMonitor.h"
#include "RecordNoticeView.h"
#include "SimEntryPoints.h"
#include "SimManualContext.h"
#include "SimRecordSearch.h"
#include "SimReplayFamily.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// The notice the bridge makes of one answer 501: its own copy of the block.
DEVICENOTICE *noticeOf(const LogicMessage &m)
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->code = m.code;
    n->subCode = LogicCode::RecordSearchSubCode;
    n->requester = m.requester;
    n->deviceId = QString::fromLatin1(m.text1);
    n->channel = m.value2;
    n->result = m.value1 + 1;
    n->count = int(m.wide2);
    if (n->count > 0 && m.data) {
        auto *copy = new unsigned char[size_t(n->count) * RecordAttribute::Size];
        std::memcpy(copy, m.data, size_t(n->count) * RecordAttribute::Size);
        n->ownedBlock = copy;
        n->data = copy;
    }
    return n;
}

// The search asked on a page and answered through the bridge.
struct RoadRun
{
    double answeredMs = -1;   // the page handled the answer ending the last channel's search
    double drawnMs = -1;      // and the next turn of the event loop drew it
    int answers = 0;
    qint64 segments = 0;
};

RoadRun searchThroughBridge(PlaybackWidget &page, IPlaybackBackEnd &port, const RecordSearchCond &cond)
{
    RoadRun run;
    QEventLoop loop;
    QElapsedTimer clock;
    // Connected after the page: runs once the page has handled the answer.
    QObject::connect(&port, &IPlaybackBackEnd::recordAnswered, &loop, [&](const RecordNoticeView &v) {
        if (v.requester() != page.session().requester() || run.answeredMs >= 0)
            return;
        ++run.answers;
        run.segments += qMax(0, v.segmentCount());
        if (page.session().pendingSearches() == 0) {
            run.answeredMs = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(5 * 60 * 1000, &loop, &QEventLoop::quit);
    clock.start();
    page.onSlotSearchRecord(cond.toVariant());
    loop.exec();
    QCoreApplication::processEvents();
    if (run.answeredMs >= 0)
        run.drawnMs = clock.nsecsElapsed() / 1e6;
    return run;
}

// The bridge over the simulated back end, with one device of videoIn video
// inputs logged in as device 7; two searches of the condition on a page
// over the program's port: the first, and the same one again.
QVector<RoadRun> measureRoad(int videoIn, const RecordSearchCond &cond)
{
    QVector<RoadRun> runs;
    const QString site = QDir::current().filePath(QStringLiteral("road-site.txt"));
    QFile f(site);
    if (!f.open(QIODevice::WriteOnly))
        return runs;
    f.write(QStringLiteral("device nvr encoder ip=10.0.0.9 channels=%1 latency=0ms\n").arg(videoIn).toUtf8());
    f.close();
    qputenv("VMS_SIM_SITE", QFile::encodeName(site));
    LogicMdlEntryPoints entry;
    entry.init = &InitLogicMdl;
    entry.create = &CreateLogicMdl;
    entry.destroy = &DestroyLogicMdl;
    entry.uninit = &UninitLogicMdl;
    LogicMdlLibrary::setOverride(entry);
    CCommon *bridge = CCommon::instance();
    bridge->StartNoticeTimer();
    DeviceDBInfo nvr;
    nvr.deviceId = 7;
    nvr.ip = QStringLiteral("10.0.0.9");
    nvr.port = 8000;
    nvr.user = QStringLiteral("admin");
    nvr.manufactory = 1;
    nvr.addingMode = 1;
    nvr.devclass = 1;
    bridge->LoginDevice(nvr, false);
    QElapsedTimer login;
    login.start();
    while (!bridge->IsDeviceLoggedIn(nvr.deviceId) && login.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    if (bridge->IsDeviceLoggedIn(nvr.deviceId)) {
        auto *port = new CCommonPlaybackPort;
        PlaybackParts wiring;
        wiring.backEnd = port;
        PlaybackWidget page(nullptr, wiring);
        page.resize(1280, 800);
        page.show();
        QCoreApplication::processEvents();
        runs << searchThroughBridge(page, *port, cond) << searchThroughBridge(page, *port, cond);
    }
    CCommon::DeleteInstance();
    LogicMdlLibrary::clearOverride();
    return runs;
}

} // namespace

int main(int argc, char **argv)
{
    BenchProcess::choosePlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption daysOpt("days", "Days searched.", "n", "30");
    QCommandLineOption channelsOpt("channels", "Channels searched (at most 64).", "n", "36");
    QCommandLineOption batchOpt("batch", "Segments per answer.", "n", "200");
    parser.addOptions({daysOpt, channelsOpt, batchOpt});
    parser.process(app);
    const int days = qMax(1, parser.value(daysOpt).toInt());
    const int channels = qBound(1, parser.value(channelsOpt).toInt(), 64);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    // A message the page shows is answered at once and printed.
    QStringList told;
    ZMessageBox::setAnswerHook([&told](const QString &text, int, const QString &, int) {
        told << text;
        return int(ZMessageBox::Ok);
    });

    QTemporaryDir data;
    QDir::setCurrent(data.path());
    FakeLiveBridge bridge;
    RealMonitorPages::registerWith(PageRegistry::instance());
    auto *backEnd = new FakePlaybackBackEnd;
    PlaybackParts wiring;
    wiring.backEnd = backEnd;
    PlaybackWidget page(nullptr, wiring);
    page.resize(1280, 800);
    page.show();
    QCoreApplication::processEvents();

    // The simulated device: one more channel than searched (its last one
    // records nothing).
    SimSiteSpec site;
    SimDeviceSpec nvr;
    nvr.key = QStringLiteral("nvr");
    nvr.ip = QStringLiteral("10.0.0.9");
    nvr.videoIn = qMin(64, channels + 1);
    nvr.latencyMs = 0;
    site.devices << nvr;
    SimManualContext sim(site);
    sim.site().openSession("7", QStringLiteral("nvr"));
    SimRecordSearch::setBatchSize(qMax(1, parser.value(batchOpt).toInt()));
    SimReplayFamily family;

    const QDate last = QDate::currentDate();
    const QDate first = last.addDays(1 - days);
    RecordSearchCond cond;
    for (int c = 1; c <= channels; ++c) {
        TreeNodeData n;
        n.nodeType = TreeNodeData::VideoChannel;
        n.deviceId = 7;
        n.channel = c;
        cond.channels << n;
    }
    cond.beginTime = quint32(QDateTime(first, QTime(0, 0)).toSecsSinceEpoch());
    cond.endTime = quint32(QDateTime(last, QTime(23, 59, 59)).toSecsSinceEpoch());
    page.onSlotSearchRecord(cond.toVariant());
    // Each channel's answers are copied as they are made: the back end keeps
    // only its most recent blocks.
    struct Answer
    {
        LogicMessage message;
        QByteArray block;
    };
    QVector<Answer> answers;
    for (const auto &s : backEnd->searches) {
        LogicMessage m;
        m.code = LogicCode::SearchRecordFiles;
        m.requester = s.requester;
        m.value1 = s.type * 65536 + 1;
        m.value2 = s.channel - 1;
        m.value3 = int(cond.beginTime);
        m.value4 = int(cond.endTime);
        qstrncpy(m.text1, "7", sizeof m.text1);
        family.handle(m, 0, sim);
        for (const LogicMessage &a : sim.take()) {
            const int count = int(a.wide2);
            answers.append({a, count > 0 && a.data ? QByteArray(static_cast<const char *>(a.data),
                                                                count * RecordAttribute::Size)
                                                    : QByteArray()});
        }
    }
    // What the page holds is counted from here, without the answers made for it.
    const qint64 rssBefore = BenchProcess::residentKb();

    // Every answer delivered as the bridge does, one per turn of the event
    // loop; each answer's slot and each later turn are timed on their own.
    // The plain form shows the whole first day on every row after each
    // answer, as the page once did.
    struct Run
    {
        double busyMs = 0;
        qint64 longestNs = 0;      // one answer's slot or one later turn
        qint64 longestSlotNs = 0;  // the slot alone
        qint64 segments = 0;
    };
    auto deliver = [&](bool plain, bool again) {
        if (again)
            page.onSlotSearchRecord(cond.toVariant());
        const intptr_t requester = page.session().requester();
        Run run;
        auto timed = [&run](const std::function<void()> &step) {
            QElapsedTimer one;
            one.start();
            step();
            const qint64 ns = one.nsecsElapsed();
            run.longestNs = std::max(run.longestNs, ns);
            run.busyMs += ns / 1e6;
            return ns;
        };
        for (const Answer &a : answers) {
            LogicMessage m = a.message;
            m.requester = requester;
            m.data = a.block.isEmpty() ? nullptr : const_cast<char *>(a.block.constData());
            DEVICENOTICE *n = noticeOf(m);
            run.segments += qMax(0, n->count);
            run.longestSlotNs = std::max(run.longestSlotNs, timed([&] {
                page.onRecordAnswer(RecordNoticeView(*n));
                if (plain)
                    page.onSlotRefreshPlaybackRecord();
            }));
            timed([] { QCoreApplication::processEvents(); });
            n->Release();
        }
        for (int turn = 0; turn < 20; ++turn)
            timed([] { QCoreApplication::processEvents(); });
        return run;
    };
    // The first answers also build and lay out what the page shows them
    // with: a search before the measured ones.
    const Run warm = deliver(false, false);
    const qint64 rssAfter = BenchProcess::residentKb();
    const Run plain = deliver(true, true);
    const Run now = deliver(false, true);
    const qint64 segments = now.segments;
    const double busyMs = now.busyMs;
    const qint64 longestNs = now.longestNs;

    QElapsedTimer paging;
    paging.start();
    int pages = 0;
    while (page.currentDay() < last && pages < days) {
        page.onSlotPageNextDay();
        ++pages;
    }
    const double pageMs = pages ? paging.nsecsElapsed() / 1e6 / pages : 0;

    // A view of 64 windows, each bound to a channel, opened for playback.
    PlanViewDatabase views;
    views.open();
    views.createTables();
    PlanViewDBInfo view;
    view.planviewId = 123456;
    view.wndNum = 64;
    QList<ChannelBindDBInfo> binds;
    for (int w = 1; w <= 64; ++w) {
        ChannelBindDBInfo b;
        b.wndIndex = w;
        b.deviceId = 7;
        b.waynum = (w - 1) % channels + 1;
        b.planViewId = view.planviewId;
        binds << b;
    }
    views.savePlanView(view.planviewId, view, binds);
    views.close();
    page.onSlotCurrentSelectPlanviewId(view.planviewId);
    backEnd->searches.clear();
    QElapsedTimer opening;
    opening.start();
    page.onSlotPlanviewDoubleClicked(QStringLiteral("1234563"));
    QCoreApplication::processEvents();
    const double openMs = opening.nsecsElapsed() / 1e6;

    const QVector<RoadRun> road = measureRoad(nvr.videoIn, cond);
    const bool roadComplete = road.size() == 2 && std::all_of(road.cbegin(), road.cend(), [&](const RoadRun &r) {
        return r.answeredMs >= 0 && r.segments == segments;
    });

    std::printf("channels %d, days %d: %d answers, %lld segments\n", channels, days,
                int(answers.size()), segments);
    std::printf("GUI thread busy on the answers, one a turn: %.1f ms\n", busyMs);
    for (int i = 0; i < road.size(); ++i) {
        const RoadRun &r = road[i];
        if (r.answeredMs < 0) {
            std::printf("through the bridge, %s search: the last channel's answer did not come "
                        "(%d answers, %lld segments)\n", i ? "same" : "first", r.answers, r.segments);
            continue;
        }
        std::printf("through the bridge, %s search: last channel's answer handled after %.3f s, "
                    "drawn after %.3f s (%d answers, %lld segments)\n",
                    i ? "same" : "first", r.answeredMs / 1000.0, r.drawnMs / 1000.0, r.answers, r.segments);
    }
    std::printf("longest GUI-thread stall on one answer or turn: %.2f ms, the answer's slot alone %.2f ms "
                "(plain full refresh per answer: %.2f ms, slot %.2f ms, busy %.1f ms; first search %.2f ms)\n",
                longestNs / 1e6, now.longestSlotNs / 1e6, plain.longestNs / 1e6, plain.longestSlotNs / 1e6,
                plain.busyMs, warm.longestNs / 1e6);
    std::printf("paging one day: %.2f ms (%d days)\n", pageMs, pages);
    std::printf("memory of the results: %lld KiB resident (%lld bytes of segments)\n",
                rssAfter - rssBefore, segments * RecordAttribute::Size);
    std::printf("64-window view opened for playback: %.1f ms, %d searches sent, %d windows\n", openMs,
                int(backEnd->searches.size()), page.panel()->windowCount());
    for (const QString &text : qAsConst(told))
        std::printf("message shown: %s\n", qPrintable(text));
    ZMessageBox::setAnswerHook(nullptr);
    SimReplayFamily::shutdown();
    if (!roadComplete)
        std::printf("the search through the bridge did not bring the %lld segments\n", segments);
    return roadComplete ? 0 : 1;
}
