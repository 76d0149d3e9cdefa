// bench_alarm_flood [--rate 1000] [--seconds 60] [--channels 10000] [--plans 1000] [--sources 10000]
//                   [--kill-after 5] [--no-kill]
//
// A steady alarm flood on simulated time: every alarm passes the
// subscription filter (as on the back end's thread), then the plan match and
// the TV-wall push (as on the GUI thread); the push board runs one pass per
// 200 ms of simulated time and decoders answer every open at once. Prints
// the filter's time per alarm, the longest GUI-thread step (match and push
// of one alarm, or one board pass) and the windows left open at the end.
//
// The event centre takes every alarm that passes the filter as the program
// does: a level from the plans, the queue, one batch a second stored on the
// writer thread into a fresh alarm store and the newest cards of both lists.
// Prints the longest GUI-thread step of the centre (a drain handing over its
// batch, or a turn showing a stored batch's cards: the GUI frame it delays;
// goal under 50 ms) beside the longest batch store, which a drain storing on
// the GUI thread would add; the alarms stored and the inserts a second the
// batches reached, and the longest idle turn before the flood (the page
// builds its reused cards while idle). Run it with
// QT_QPA_PLATFORM=offscreen on a machine without a display.
//
// Then the same flood runs again in a child process that reports every
// committed batch and is killed with SIGKILL after --kill-after of them; the
// alarm store it leaves must pass integrity_check and hold at least every
// alarm reported committed (the batch under way may be lost, nothing else).
#include "AlarmSubscribeManage.h"
#include "ChannelKey.h"
#include "DEVICENOTICE.h"
#include "EventCenterWidget.h"
#include "SqlEventDatabase.h"
#include "SqlEventStore.h"
#include "VmsResources.h"
#include "EventPlanManage.h"
#include "TvWallPushBoard.h"
#include "WeeklySchedule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <cstring>
#include <limits>

namespace {

// The alarm store, timing its batches.
class TimedStore : public SqlEventStore
{
public:
    bool storeBatch(QList<EventDBInfo> &batch) override
    {
        QElapsedTimer t;
        t.start();
        const int rows = batch.size();
        const bool ok = SqlEventStore::storeBatch(batch);
        const qint64 spent = t.nsecsElapsed();
        totalNs += spent;
        longestNs = std::max(longestNs, spent);
        if (ok) {
            committed += rows;
            largestBatch = std::max(largestBatch, rows);
            if (onCommitted)
                onCommitted(committed);
        }
        return ok;
    }
    qint64 totalNs = 0;
    qint64 longestNs = 0;
    qint64 committed = 0;
    int largestBatch = 0;
    std::function<void(qint64)> onCommitted;
};

const int ChildSetUpMs = 15 * 60 * 1000;

// Runs the flood in a child process, kills it after some committed batches
// and checks the store it left. Returns false when a committed alarm is
// missing or the store is damaged.
bool killDuringFlood(const QStringList &args, int killAfter, QTextStream &out)
{
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    QStringList childArgs = args.mid(1);
    childArgs << QStringLiteral("--child") << folder.path();
    child.start(QCoreApplication::applicationFilePath(), childArgs);
    if (!child.waitForStarted()) {
        out << "kill -9: the child did not start\n";
        return false;
    }
    qint64 reported = 0;
    int batches = 0, largest = 0;
    while (batches < killAfter && child.state() == QProcess::Running) {
        // The child first builds its subscriptions and plans: minutes at full size.
        if (!child.canReadLine() && !child.waitForReadyRead(ChildSetUpMs))
            break;
        while (child.canReadLine()) {
            const QList<QByteArray> words = child.readLine().trimmed().split(' ');
            if (words.size() == 3 && words.at(0) == "committed") {
                reported = words.at(1).toLongLong();
                largest = std::max(largest, words.at(2).toInt());
                ++batches;
            }
        }
    }
    child.kill();  // SIGKILL
    child.waitForFinished();
    qint64 found = -1;
    QString integrity;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("killcheck"));
        db.setDatabaseName(QDir(folder.path()).filePath(QStringLiteral("db_alarm.db")));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("pragma integrity_check")) && q.next())
                integrity = q.value(0).toString();
            if (q.exec(QStringLiteral("select count(*) from table_alarm")) && q.next())
                found = q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("killcheck"));
    if (batches == 0) {
        out << "kill -9: the child committed no batch before it ended\n";
        return false;
    }
    const bool sound = integrity == QLatin1String("ok") && found >= reported;
    out << "kill -9 after " << batches << " committed batches: " << reported << " alarms reported committed, "
        << found << " in the store (lost " << std::max<qint64>(0, reported - found)
        << "; the batch under way may add up to " << largest << "), integrity_check: "
        << (integrity.isEmpty() ? QStringLiteral("not run") : integrity) << (sound ? "" : "  FAILED") << "\n";
    return sound;
}

int option(const QStringList &args, const char *name, int fallback)
{
    const int i = args.indexOf(QLatin1String(name));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

const int Decoder = 900;
// Event-loop turns the centre gets between being built and the first alarm.
const int IdleTurns = 100;
const int Wall = 1;
const int ChannelsPerDevice = 16;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initResources();
    const QStringList args = app.arguments();
    const int rate = option(args, "--rate", 1000);
    const int seconds = option(args, "--seconds", 60);
    const int channels = option(args, "--channels", 10000);
    const int plans = option(args, "--plans", 1000);
    const int sources = option(args, "--sources", 10000);
    QTextStream out(stdout);
    // The child of the kill check runs in the folder it is given and reports
    // every committed batch.
    const int childAt = args.indexOf(QLatin1String("--child"));
    const QString childFolder = childAt >= 0 ? args.value(childAt + 1) : QString();
    QTemporaryDir ownDir;
    QDir dir(childFolder.isEmpty() ? ownDir.path() : childFolder);

    // Subscriptions: every channel armed all week for its family.
    AlarmSubscribeManage subscriptions(dir.filePath(QStringLiteral("db_subscribe.db")));
    QMap<int, AlarmParameterRecord> armed;
    armed.insert(1, AlarmParameterRecord{1, WeeklySchedule::allArmed()});
    for (int c = 0; c < channels; ++c)
        subscriptions.setSubscription(1, 1 + c / ChannelsPerDevice, 1 + c % ChannelsPerDevice, 1, 1, armed);

    // Plans: sources spread over the channels, each plan pushing to the wall.
    TvWallPushBoard *board = nullptr;
    EventPlanLinks links;
    links.getDevice = [](int id, DeviceDBInfo &d) {
        d.devstyle = id == Decoder ? QStringLiteral("DCM2207") : QStringLiteral("IPC");
        return true;
    };
    links.wallOfDecoder = [](int) { return Wall; };
    links.weekday = &WeeklySchedule::today;
    qint64 now = 0;
    links.addTvWallTask = [&](int level, int wall, int dwell, const QList<int> &keys) {
        board->addTask(level, wall, dwell, keys, now / 1000);
    };
    EventPlanManage store(dir.filePath(QStringLiteral("db_eventplan.db")), links);
    const int perPlan = std::max(1, sources / std::max(1, plans));
    for (int p = 0; p < plans; ++p) {
        store.resetEditState();
        const int id = store.getEditPlanId();
        EventPlanRecord plan;
        store.getEditPlan(plan);
        plan.Level = p % 4;
        plan.Active = 1;
        std::memset(plan.Time, WeeklySchedule::Armed, sizeof(plan.Time));
        store.setEditPlan(plan);
        QList<EPChannelRecord> list;
        for (int s = 0; s < perPlan; ++s) {
            const int c = (p * perPlan + s) % channels;
            EPChannelRecord r;
            r.parentSN = id;
            r.DeviceId = 1 + c / ChannelsPerDevice;
            r.Num = 1 + c % ChannelsPerDevice;
            r.AlarmType = 3;
            r.ChannelId = ChannelKey::MakeChannelKey(r.DeviceId, r.Num, 1);
            list.append(r);
            store.setEditTvTargets(r.ChannelId, {Decoder}, {20});
        }
        store.setEditSources(list);
        store.addPlan();
    }

    QList<int> opened;  // seqs waiting for their answer
    TvWallPushPort port;
    port.wallScreen = [](int, int &master, QString &screen) {
        master = Decoder;
        screen = QStringLiteral("1");
        return true;
    };
    port.screenRect = [](int, const QString &) { return TvWallWindowRect{0, 0, 1920, 1080}; };
    port.getDevice = links.getDevice;
    port.openWindow = [&](int, const QString &, int seq, const TvWallWindowRect &) { opened.append(seq); };
    int openWindows = 0;
    port.closeWindow = [&](int, const QString &, int window, bool) {
        if (window > 0)
            --openWindows;
    };
    port.play = [](int, const QString &, int, const TvWallSceneSource &) {};
    TvWallPushBoard pushes(port);
    board = &pushes;


    const qint64 total = qint64(rate) * seconds;
    qint64 filterNs = 0, longestGuiNs = 0, passed = 0;
    qint64 nextPassMs = 0;
    QElapsedTimer t;

    // The event centre over a fresh alarm store in the same folder.
    QDir::setCurrent(dir.path());
    SqlEventDatabase::instance();
    TimedStore timedStore;
    if (!childFolder.isEmpty()) {
        timedStore.onCommitted = [&out, &timedStore](qint64 committed) {
            out << "committed " << committed << ' ' << timedStore.largestBatch << Qt::endl;
        };
    }
    EventCenterWidget::Parts parts;
    parts.store = &timedStore;
    parts.level = [&store](int type, int device, int channel) { return store.getAlarmLevel(type, device, channel); };
    parts.listen = false;
    parts.storeOnThread = true;
    auto *centre = new EventCenterWidget(nullptr, parts);
    // Drained by hand only.
    centre->drainTimer()->setInterval(std::numeric_limits<int>::max());
    centre->drainTimer()->stop();
    centre->resize(1280, 720);
    centre->show();
    // The page is built at start-up, before the first alarm: its idle turns
    // build the reused cards. The longest such turn is a GUI step too.
    qint64 longestIdleNs = 0;
    for (int turn = 0; turn < IdleTurns; ++turn) {
        t.start();
        QCoreApplication::processEvents();
        longestIdleNs = std::max(longestIdleNs, t.nsecsElapsed());
    }
    // A drain hands the batch to the writer thread; its cards come on a
    // later turn (taken at every drain and push-board pass). The first second's steps also create and style the reused
    // cards: told apart.
    qint64 nextDrainMs = 1000, longestDrainNs = 0, firstDrainNs = -1, drainNs = 0;
    auto guiStep = [&](const std::function<void()> &step) {
        const bool waiting = centre->writer()->isDraining();
        t.start();
        step();
        const qint64 spent = t.nsecsElapsed();
        drainNs += spent;
        if (firstDrainNs < 0 && waiting && !centre->writer()->isDraining())
            firstDrainNs = spent;
        else
            longestDrainNs = std::max(longestDrainNs, spent);
    };
    // The stored batches come back as calls queued to the writer: taken
    // alone (nothing is painted here, as before the writer). The first one
    // shown also creates the cards.
    auto pump = [&] { guiStep([centre] { QCoreApplication::sendPostedEvents(centre->writer(), QEvent::MetaCall); }); };
    auto drain = [&] {
        guiStep([centre] { centre->onSlotTimerRunning(); });
        pump();
    };
    for (qint64 i = 0; i < total; ++i) {
        now = i * 1000 / rate;
        const int c = int((i * 7919) % channels);
        const int device = 1 + c / ChannelsPerDevice, channel = 1 + c % ChannelsPerDevice;
        const QString time = QStringLiteral("2026-12-14 10:%1:%2")
                                 .arg((now / 60000) % 60, 2, 10, QLatin1Char('0'))
                                 .arg((now / 1000) % 60, 2, 10, QLatin1Char('0'));
        t.start();
        const bool in = subscriptions.isAlarmSubscribed(device, channel, 3, time);
        filterNs += t.nsecsElapsed();
        if (in) {
            ++passed;
            t.start();
            store.handleAlarm(device, channel, 3, time);
            auto *notice = new DEVICENOTICE;
            notice->AddRef();
            notice->deviceId = QString::number(device);
            notice->channel = channel;
            notice->subCode = 3;
            notice->result = 1;
            notice->timeText = time;
            centre->dispatchMessage(notice);
            notice->Release();
            longestGuiNs = std::max(longestGuiNs, t.nsecsElapsed());
        }
        while (nextDrainMs <= now) {
            drain();
            nextDrainMs += 1000;
        }
        while (nextPassMs <= now) {
            t.start();
            pushes.pass(nextPassMs / 1000);
            for (int seq : qAsConst(opened)) {
                pushes.windowOpened(Decoder, QStringLiteral("1"), seq, 5000 + seq);
                ++openWindows;
            }
            opened.clear();
            longestGuiNs = std::max(longestGuiNs, t.nsecsElapsed());
            nextPassMs += 200;
            pump();
        }
    }
    // Closing the centre stores what is left.
    delete centre;
    int storedAlarms = 0;
    SqlEventDatabase::instance()->getAlarmCount(EventDBInfo(), &storedAlarms, nullptr);
    SqlEventDatabase::release();
    int stillOpen = 0;
    for (const TvWallOpenWindow &w : pushes.windows())
        stillOpen += w.window > 0 ? 1 : 0;
    out << "alarms " << total << ", passed the filter " << passed << "\n"
        << "filter per alarm (back end's thread): " << (total ? filterNs / total : 0) << " ns\n"
        << "longest GUI-thread step: " << longestGuiNs / 1000 << " us\n"
        << "windows open at the end: " << stillOpen << " (of " << pushes.windows().size() << " records)\n"
        << "event centre: longest idle turn before the flood " << longestIdleNs / 1000000
        << " ms (cards built), first drain " << firstDrainNs / 1000000 << " ms, longest later drain (GUI frame) "
        << longestDrainNs / 1000000 << " ms, alarms stored "
        << storedAlarms << ", inserts a second " << (timedStore.totalNs ? qint64(storedAlarms) * 1000000000 / timedStore.totalNs : 0)
        << " (longest batch store on the writer thread " << timedStore.longestNs / 1000000
        << " ms, what a drain storing on the GUI thread would add; GUI thread "
        << drainNs / 1000000 << " ms in all)\n";
    if (!childFolder.isEmpty() || args.contains(QLatin1String("--no-kill")))
        return 0;
    out.flush();
    return killDuringFlood(args, option(args, "--kill-after", 5), out) ? 0 : 1;
}
