// Playback search benchmark: a month of recordings on 36 channels (about
// 24,000 segments from the simulated back end's recorded history) answered
// to the playback page, one answer per notice tick as the bridge delivers
// them; then paging through the month and opening a 64-window view.
//
//     bench_playback_search [--days 30] [--channels 36] [--batch 200]
//
// Prints the answers and segments, the time to the last answer at the
// bridge's 100 ms tick, the longest time the GUI thread spent on one answer,
// the time of one day's paging, the memory the results take and the time to
// open the view.
#include "BenchProcess.h"
#include "DEVICENOTICE.h"
#include "FakeLiveBridge.h"
#include "FakePlaybackBackEnd.h"
#include "PageRegistry.h"
#include "PlanViewDatabase.h"
#include "PlaybackWidget.h"
#include "RealMonitorPages.h"
#include "RealTimeMonitor.h"
#include "RecordNoticeView.h"
#include "SimManualContext.h"
#include "SimRecordSearch.h"
#include "SimReplayFamily.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

const int kTickMs = 100;   // the bridge turns one answer into a notice per tick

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
    PlaybackParts parts;
    parts.backEnd = backEnd;
    PlaybackWidget page(nullptr, parts);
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
    const qint64 rssBefore = BenchProcess::residentKb();

    page.onSlotSearchRecord(cond.toVariant());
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
    }
    const QList<LogicMessage> answers = sim.take();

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
        for (LogicMessage m : answers) {
            m.requester = requester;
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

    std::printf("channels %d, days %d: %d answers, %lld segments\n", channels, days,
                int(answers.size()), segments);
    std::printf("time to the last answer at one answer per %d ms tick: %.1f s (GUI thread busy %.1f ms)\n",
                kTickMs, answers.size() * kTickMs / 1000.0 + busyMs / 1000.0, busyMs);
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
    return 0;
}
