/*
 * Plays made-up recordings in windows, with one Replay per window handle in g_replays. Starting a
 * playback starts the renderer, stores the Replay, queues the answer and then a chain of
 * one-second ticks that advance the position and report it. Control calls change the stored Replay
 * under g_lock, and the next tick picks the change up. A playback leaves the table by a stop
 * request, by shutdown or by its own tick at the end of the record; a tick that finds its Replay
 * gone or replaced sends nothing and ends the chain. Searches and downloads are passed on to their
 * own classes.
 */
#include "SimReplayFamily.h"

#include "SimContext.h"
#include "SimDownloads.h"
#include "SimLiveFamily.h"
#include "SimRecordSearch.h"
#include "SimDeviceFamily.h"
#include "SimSite.h"
#include "SimVideoRenderer.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <cstring>

namespace {

struct Replay
{
    QByteArray deviceId;
    int channel0 = 0;
    int stream = 0;
    // Record bounds are in seconds, while positionMs is in milliseconds, so comparisons between
    // them multiply by 1000.
    qint64 begin = 0;
    qint64 end = 0;
    qint64 positionMs = 0;  // recorded time reached, in ms since the epoch
    int rate = SimReplayFamily::NormalRate;
    bool paused = false;
    // Set together with paused by step(), and cleared by pausing, resuming and normal(); it lets
    // playInfo() tell a stepped picture from a plain pause.
    bool stepped = false;
    // Tells this playback from an earlier one on the same window handle, whose tick may still be
    // queued.
    quint64 generation = 0;
    QString name;
    intptr_t requester = 0;
    qint64 dueMs = 0;       // back-end time of the next report
    bool ticking = false;   // a report is scheduled
    bool kept = false;      // a recording the back end keeps (809)
    bool saving = false;    // 508 runs: from savedFromMs into saveFolder
    qint64 savedFromMs = 0;
    QString saveFolder;
};

// Rate values and the recorded milliseconds each plays per second: 25 is
// normal speed, every step halves or doubles it, as the back end reports
// the speed of a device playback.
const int kRates[] = {1, 3, 6, 12, 25, 50, 75, 100, 125};
// Runs parallel to kRates and is read with the index rateIndex() finds there, so both tables must
// change together. Rate 50 has index 5 and advances 2000 ms per tick.
const int kAdvanceMs[] = {62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
const int kRateCount = int(sizeof kRates / sizeof kRates[0]);
// The position of 25 in kRates, also used for a rate that isn't in the table.
const int kNormalIndex = 4;

// Guards all the variables below. It isn't recursive, and renderer calls are made with it
// released.
QMutex g_lock;
QHash<int, Replay> g_replays;   // by window handle
QHash<int, int> g_forced;       // answer code -> value1
QSet<int> g_lost;               // answer codes never sent
bool g_stalled = false;
QString g_lastSaved;
// Only counts up, and shutdown() leaves it alone, so a tick queued before a shutdown can't match a
// playback started later on the same handle.
quint64 g_generation = 0;

int rateIndex(int rate)
{
    for (int i = 0; i < kRateCount; ++i)
        if (kRates[i] == rate)
            return i;
    return kNormalIndex;
}

QByteArray idOf(const LogicMessage &m)
{
    return SimDeviceFamily::fieldText(m.text1, sizeof m.text1);
}

const SimDeviceSpec *loggedIn(SimSite &site, const QByteArray &deviceId)
{
    // Null covers both a device id without a session and a device that is out of reach; callers
    // treat the two alike.
    const QString key = site.sessionDevice(deviceId);
    if (key.isEmpty() || !site.isReachable(key))
        return nullptr;
    return site.device(key);
}

void putId(LogicMessage &m, const QByteArray &id)
{
    SimDeviceFamily::putText(m.text1, sizeof m.text1, id);
}

QString labelFor(const QString &name, int channel, qint64 time)
{
    return QStringLiteral("%1 / Cam %2 / Replay %3")
        .arg(name)
        .arg(channel)
        .arg(QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

// The answer to a request on a handle: its code and result, echoing the
// requester, channel, handle and device, after the device's latency.
void answerRequest(SimContext &context, const LogicMessage &request, int code, int result)
{
    const QByteArray deviceId = idOf(request);
    const intptr_t requester = request.requester;
    const int channel0 = request.value1;
    const int handle = request.value3;
    const SimDeviceSpec *dev = loggedIn(context.site(), deviceId);
    // Whether the answer gets lost is settled when the request arrives, so a later change of
    // g_lost doesn't touch answers already queued.
    bool lost = false;
    {
        QMutexLocker lock(&g_lock);
        lost = g_lost.contains(code);
    }
    context.answerAfter(dev ? dev->latencyMs : 0, [=](SimSite &, SimAnswer &a) {
        a.send = !lost;
        LogicMessage &m = a.message;
        m.code = code;
        m.requester = requester;
        m.value1 = result;
        m.value2 = channel0;
        m.value3 = handle;
        putId(m, deviceId);
    });
}

// Keeps the channel's playback mark while any replay of it runs (lock held).
void markPlayback(SimSite &site, const QByteArray &deviceId, int channel0)
{
    // Worked out afresh from the table, since two windows can play the same channel and stopping
    // one must leave the mark set. Callers therefore insert or erase their Replay first.
    bool any = false;
    for (const Replay &r : qAsConst(g_replays))
        any |= r.deviceId == deviceId && r.channel0 == channel0;
    SimChannelActivity a = site.activity(deviceId, channel0);
    a.playback = any;
    site.setActivity(deviceId, channel0, a);
}

void showFrame(int handle, const Replay &r)
{
    // The label holds the recorded time in whole seconds, so start is called again for each new
    // position. The Replay passed in is a copy, which lets this run without the lock.
    SimVideoRenderer::instance()->start(handle, r.deviceId.toInt(), r.channel0 + 1, r.stream,
                                        labelFor(r.name, r.channel0 + 1, r.positionMs / 1000));
}

// One report a second of back-end time while the playback runs: the
// recorded time at its rate, or the end once it passes the record's end or
// the device is gone. Reports fall due on a fixed grid, so a clock moved by
// several seconds gets every report. Without delays (answers at once) a
// paused playback stops reporting until it resumes.
void scheduleTick(SimContext &context, int handle, quint64 generation, qint64 dueMs)
{
    // A report that is already overdue gets delay 0. With the clock at 8200 and a report due at
    // 5000, those for 5000 to 8000 go out without delay and the one for 9000 waits 800 ms.
    context.answerAfter(qMax<qint64>(0, dueMs - context.nowMs()),
                        [&context, handle, generation](SimSite &site, SimAnswer &a) {
        QMutexLocker lock(&g_lock);
        auto it = g_replays.find(handle);
        // The handle may have been stopped, or started again with another recording, since this
        // tick was queued. Only the chain of the current generation may go on, or the position
        // would advance twice a second.
        if (it == g_replays.end() || it->generation != generation) {
            a.send = false;
            return;
        }
        LogicMessage &m = a.message;
        m.requester = it->requester;
        m.value3 = handle;
        m.value2 = it->channel0;
        putId(m, it->deviceId);
        // When stalled, reports keep coming but repeat the same recorded time.
        if (!it->paused && !g_stalled)
            it->positionMs += kAdvanceMs[rateIndex(it->rate)];
        // The end itself is still reported as a play time. A record from 100 to 110 at normal
        // speed reports 101 to 110, and the eleventh tick, at 111, becomes the end report. A
        // paused playback also ends here when its device goes away.
        if (it->positionMs > it->end * 1000 || !loggedIn(site, it->deviceId)) {
            m.code = SimReplayFamily::EndCode;
            m.value1 = 0;
            const QByteArray text = QByteArray::number(it->end);
            std::memcpy(m.text3, text.constData(), size_t(text.size()));
            // Copied before the erase, which invalidates the iterator; the erase in turn must come
            // before markPlayback() counts what is left.
            const QByteArray deviceId = it->deviceId;
            const int channel0 = it->channel0;
            g_replays.erase(it);
            markPlayback(site, deviceId, channel0);
            lock.unlock();
            SimVideoRenderer::instance()->stop(handle);
            return;
        }
        if (it->paused) {
            a.send = false;
            // Without delays a silent tick would queue the next one immediately, over and over.
            // Clearing ticking tells pause() that the chain has to be started again. With delays
            // the paused chain keeps running silently and holds its grid.
            if (context.answersAtOnce()) {
                it->ticking = false;
                return;
            }
        } else {
            m.code = SimReplayFamily::PlayTimeCode;
            m.value4 = int(it->positionMs / 1000);
        }
        // Counted from the last due time and not from the clock, so a late tick doesn't shift the
        // later ones.
        it->dueMs += 1000;
        const Replay r = *it;
        lock.unlock();
        if (!r.paused)
            showFrame(handle, r);
        scheduleTick(context, handle, generation, r.dueMs);
    });
}

// Applies a change to a running playback; -1 for an unknown handle.
template <typename Change>
int changePlayback(int handle, Change change)
{
    // The change runs on the stored Replay with g_lock held, so it must not take that lock itself.
    // The copy is for drawing the frame after the lock is released.
    Replay r;
    {
        QMutexLocker lock(&g_lock);
        auto it = g_replays.find(handle);
        if (it == g_replays.end())
            return -1;
        change(*it);
        r = *it;
    }
    showFrame(handle, r);
    return 0;
}

int forcedOr(int code, int fallback)
{
    QMutexLocker lock(&g_lock);
    return g_forced.value(code, fallback);
}

} // namespace

void SimReplayFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    switch (request.code) {
    case LogicCode::SearchRecordFiles: SimRecordSearch::search(request, context); break;
    case LogicCode::StartPlayback: start(request, context, LogicCode::StartPlayback, false); break;
    case LogicCode::PausePlayback: pause(request, context); break;
    case LogicCode::StopPlayback: stop(request, context, LogicCode::StopPlayback); break;
    case LogicCode::SaveAlarmVideo: save(request); break;
    case LogicCode::StopAlarmVideoSave: stopSave(request); break;
    case LogicCode::SyncPlayback: sync(request); break;
    case LogicCode::CapturePlaybackPicture: snapshot(request, context); break;
    case LogicCode::StartDownload:
    case LogicCode::StopDownload: SimDownloads::handle(request, context); break;
    default: break;   // CloseRecordSearch: the search keeps nothing to close
    }
}

// The same playback as an ordinary one, but answered under the alarm record code and marked kept,
// which is how pauseKept() and isKeptHandle() recognise it. With refused set, the start fails with
// -1 whatever the request holds.
void SimReplayFamily::startKept(const LogicMessage &request, SimContext &context, bool refused)
{
    start(request, context, LogicCode::StartAlarmRecord, true, refused);
}

void SimReplayFamily::stopKept(const LogicMessage &request, SimContext &context)
{
    stop(request, context, LogicCode::StopAlarmRecord);
}

int SimReplayFamily::pauseKept(const QByteArray &deviceId, int channel0, bool pause)
{
    // 0 can stand for "not found" because start() accepts only handles above 0.
    int handle = 0;
    {
        QMutexLocker lock(&g_lock);
        for (auto it = g_replays.cbegin(); it != g_replays.cend(); ++it)
            if (it->kept && it->deviceId == deviceId && it->channel0 == channel0)
                handle = it.key();
    }
    if (handle == 0)
        return -1;
    return changePlayback(handle, [pause](Replay &r) {
        r.paused = pause;
        r.stepped = false;
    });
}

bool SimReplayFamily::isKeptHandle(int handle)
{
    QMutexLocker lock(&g_lock);
    auto it = g_replays.constFind(handle);
    return it != g_replays.constEnd() && it->kept;
}

// Only notes where the saving begins; the file is written by stopSave(). No answer is sent, so an
// unknown handle or an unusable folder leaves everything as it was. Saving again while a save runs
// moves the starting point to the current position.
void SimReplayFamily::save(const LogicMessage &request)
{
    const QString folder = QString::fromUtf8(SimDeviceFamily::fieldText(request.text1, sizeof request.text1));
    QMutexLocker lock(&g_lock);
    auto it = g_replays.find(request.value3);
    if (it == g_replays.end() || !SimLiveFamily::usableFolder(folder))
        return;
    it->saving = true;
    it->savedFromMs = it->positionMs;
    it->saveFolder = folder;
}

void SimReplayFamily::stopSave(const LogicMessage &request)
{
    Replay r;
    {
        QMutexLocker lock(&g_lock);
        auto it = g_replays.find(request.value3);
        if (it == g_replays.end() || !it->saving)
            return;
        // Cleared under the lock before writing, so a second stop request finds nothing to save.
        // The file work then uses the copy with the lock released.
        it->saving = false;
        r = *it;
    }
    // At least a second of recording, in the format the local player plays.
    const qint64 from = r.savedFromMs / 1000;
    // Positions 5400 and 5900 ms both fall in second 5, so the range becomes 5 to 6. The same
    // lower limit holds when the playback was moved back behind the starting point.
    const qint64 to = qMax(from + 1, r.positionMs / 1000);
    QSaveFile f(QDir(r.saveFolder).filePath(SimDownloads::fileName(r.deviceId, r.channel0, from, to)));
    // QSaveFile puts the file in place only on commit, so a failed write leaves no partial
    // recording, and g_lastSaved keeps naming the last complete one.
    if (f.open(QIODevice::WriteOnly) && f.write(SimDownloads::recordingBytes(r.deviceId, r.channel0, from, to)) >= 0
        && f.commit()) {
        QMutexLocker lock(&g_lock);
        g_lastSaved = f.fileName();
    }
}

QString SimReplayFamily::lastSavedFile()
{
    QMutexLocker lock(&g_lock);
    return g_lastSaved;
}

void SimReplayFamily::setAnswerLost(int code, bool lost)
{
    QMutexLocker lock(&g_lock);
    if (lost)
        g_lost.insert(code);
    else
        g_lost.remove(code);
}

void SimReplayFamily::setStalled(bool stalled)
{
    QMutexLocker lock(&g_lock);
    g_stalled = stalled;
}

void SimReplayFamily::start(const LogicMessage &request, SimContext &context, int answerCode, bool kept,
                            bool refused)
{
    const int channel0 = request.value1;
    const int handle = request.value3;
    const int stream = request.value4 == 0 ? 0 : 1;
    const QByteArray deviceId = idOf(request);
    const intptr_t requester = request.requester;
    qint64 begin = 0, end = 0;
    // Copied bytewise because the 64-bit times sit inside a character field, where alignment isn't
    // assured. The offsets 16 and 24 match those of begin and end in a search record.
    std::memcpy(&begin, request.text3 + 16, sizeof begin);
    std::memcpy(&end, request.text3 + 24, sizeof end);

    SimSite &site = context.site();
    const SimDeviceSpec *dev = loggedIn(site, deviceId);
    const qint64 latency = dev ? dev->latencyMs : 0;
    bool ok = dev && handle > 0 && channel0 >= 0 && channel0 < dev->videoIn && begin > 0
              && end > begin;
    // 1 means that nothing is forced. A negative value refuses the start and is sent as it is; 0
    // or more lets the checks decide, so it can't turn a failed start into a success.
    const int forced = refused ? -1 : forcedOr(answerCode, 1);
    ok = ok && forced >= 0;
    quint64 generation = 0;
    const QString name = dev && !dev->name.isEmpty() ? dev->name : QStringLiteral("Device");
    // The renderer comes last among the checks, so a request that is already refused never opens a
    // window, and one the renderer turns down leaves no Replay behind.
    if (ok)
        ok = SimVideoRenderer::instance()->start(handle, deviceId.toInt(), channel0 + 1, stream,
                                                 labelFor(name, channel0 + 1, begin));
    if (ok) {
        QMutexLocker lock(&g_lock);
        // Inserting on a handle in use replaces its Replay; the new generation makes the old chain
        // of ticks stop at its next report.
        generation = ++g_generation;
        Replay r;
        r.deviceId = deviceId;
        r.channel0 = channel0;
        r.stream = stream;
        r.begin = begin;
        r.end = end;
        r.positionMs = begin * 1000;
        r.generation = generation;
        r.name = name;
        r.requester = requester;
        // Latency 200 at time 10000 puts the answer at 10200 and the first report at 11200.
        r.dueMs = context.nowMs() + latency + 1000;
        r.ticking = true;
        r.kept = kept;
        g_replays.insert(handle, r);
        markPlayback(site, deviceId, channel0);
    }
    answerRequest(context, request, answerCode, forced < 0 ? forced : (ok ? 0 : -1));
    if (!ok)
        return;
    // The first report a second after the start answer.
    scheduleTick(context, handle, generation, context.nowMs() + latency + 1000);
}

void SimReplayFamily::pause(const LogicMessage &request, SimContext &context)
{
    const int handle = request.value3;
    const bool pausing = request.value4 == 1;
    bool restart = false;
    quint64 generation = 0;
    qint64 due = 0;
    int result = changePlayback(handle, [&](Replay &r) {
        r.paused = pausing;
        r.stepped = false;
        // A new chain is started only if the old one has stopped; two chains of the same
        // generation would both advance the position. For an unknown handle this change never
        // runs, so restart stays false and the result is -1.
        restart = !r.ticking;
        r.ticking = true;
        generation = r.generation;
        if (restart)
            r.dueMs = context.nowMs() + 1000;
        due = r.dueMs;
    });
    if (restart)
        scheduleTick(context, handle, generation, due);
    answerRequest(context, request, LogicCode::PausePlayback, forcedOr(LogicCode::PausePlayback, result));
}

void SimReplayFamily::sync(const LogicMessage &request)
{
    const qint64 to = quint32(request.value4);
    changePlayback(request.value3, [to](Replay &r) {
        // Bounded in seconds before the conversion: in a record from 1000 to 1600, a request for
        // 2000 lands on 1600000 ms. The next tick goes on from there, and no answer is sent.
        r.positionMs = qBound(r.begin, to, r.end) * 1000;
    });
}

int SimReplayFamily::faster(int handle)
{
    return changePlayback(handle, [](Replay &r) {
        // Moves one place up the table and stays at the top: 25 becomes 50, while 125 remains 125.
        r.rate = kRates[qMin(kRateCount - 1, rateIndex(r.rate) + 1)];
    });
}

int SimReplayFamily::slower(int handle)
{
    return changePlayback(handle, [](Replay &r) { r.rate = kRates[qMax(0, rateIndex(r.rate) - 1)]; });
}

int SimReplayFamily::normal(int handle)
{
    // Also resumes a paused or stepped playback, besides resetting the rate.
    return changePlayback(handle, [](Replay &r) {
        r.rate = NormalRate;
        r.paused = false;
        r.stepped = false;
    });
}

int SimReplayFamily::step(int handle, bool backward)
{
    return changePlayback(handle, [backward](Replay &r) {
        r.paused = true;
        r.stepped = true;
        // A step is one recorded second at any rate, kept within the record. The new picture is
        // drawn by changePlayback(), because ticks draw nothing while paused.
        r.positionMs = qBound(r.begin * 1000, r.positionMs + (backward ? -1000 : 1000), r.end * 1000);
    });
}

void SimReplayFamily::stop(const LogicMessage &request, SimContext &context, int answerCode)
{
    const int channel0 = request.value1;
    const int handle = request.value3;
    const QByteArray deviceId = idOf(request);
    QList<int> stopped;
    int forced = 1;
    {
        QMutexLocker lock(&g_lock);
        for (auto it = g_replays.begin(); it != g_replays.end();) {
            // Handle 0 stops every playback of the channel. A handle alone isn't enough: its
            // device and channel must match the request too.
            const bool match = it->deviceId == deviceId && it->channel0 == channel0
                               && (handle == 0 || it.key() == handle);
            if (match) {
                // Collected here so that the renderer can be stopped after the lock is released.
                // Ticks still queued for these handles find no Replay and end by themselves.
                stopped << it.key();
                it = g_replays.erase(it);
            } else {
                ++it;
            }
        }
        markPlayback(context.site(), deviceId, channel0);
        forced = g_forced.value(answerCode, 1);
    }
    for (int h : qAsConst(stopped))
        SimVideoRenderer::instance()->stop(h);
    // Unlike in start(), a forced 0 is used as well and reports success even if nothing was
    // playing. A forced failure changes only the answer; the matching playbacks are stopped all
    // the same.
    answerRequest(context, request, answerCode, forced <= 0 ? forced : (stopped.isEmpty() ? -1 : 0));
}

void SimReplayFamily::setAnswerResult(int code, int value1)
{
    {
        QMutexLocker lock(&g_lock);
        g_forced.insert(code, value1);
    }
    // Searches are answered by SimRecordSearch, which doesn't read g_forced, so the value is
    // handed to its own steering.
    if (code == LogicCode::SearchRecordFiles)
        SimRecordSearch::setForcedResult(true, value1);
}

void SimReplayFamily::clearAnswerResults()
{
    {
        QMutexLocker lock(&g_lock);
        g_forced.clear();
        g_lost.clear();
        g_stalled = false;
    }
    SimRecordSearch::setForcedResult(false);
}

qint64 SimReplayFamily::playInfo(int handle, int *out1, int *out2, int *out3, int *out4, int *out5,
                                 int *out6)
{
    // Asked for before g_lock is taken, which keeps the call into the other family outside the
    // lock.
    const int soundHandle = SimLiveFamily::playbackSoundHandle();
    QMutexLocker lock(&g_lock);
    auto it = g_replays.constFind(handle);
    const bool known = it != g_replays.constEnd();
    int *outs[6] = {out1, out2, out3, out4, out5, out6};
    // For a known handle exactly one of the first three values is 1: playing, paused or stepped.
    // An unknown handle gives 0 everywhere, and null output pointers are skipped.
    const int values[6] = {known && !it->paused ? 1 : 0,
                           known && it->paused && !it->stepped ? 1 : 0,
                           known && it->stepped ? 1 : 0,
                           known ? it->rate : 0,
                           known && soundHandle == handle ? 1 : 0,
                           known ? it->stream : 0};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = values[i];
    return known ? it->positionMs / 1000 : 0;
}

bool SimReplayFamily::isReplayHandle(int handle)
{
    QMutexLocker lock(&g_lock);
    return g_replays.contains(handle);
}

void SimReplayFamily::shutdown()
{
    QList<int> handles;
    {
        QMutexLocker lock(&g_lock);
        handles = g_replays.keys();
        g_replays.clear();
        g_forced.clear();
        g_lost.clear();
        g_stalled = false;
        g_lastSaved.clear();
    }
    // Frees the record blocks handed out by earlier searches, so their pointers must no longer be
    // used after this.
    SimRecordSearch::reset();
    for (int h : qAsConst(handles))
        SimVideoRenderer::instance()->stop(h);
}

void SimReplayFamily::snapshot(const LogicMessage &request, SimContext &context)
{
    const int channel0 = request.value1;
    const int handle = request.value3;
    const QByteArray deviceId = idOf(request);
    const intptr_t requester = request.requester;
    const QString folder = QString::fromUtf8(
        SimDeviceFamily::fieldText(request.text2, sizeof request.text2));
    const SimDeviceSpec *dev = loggedIn(context.site(), deviceId);
    // The picture is made when the answer is due and not when the request arrives, so it shows the
    // position reached by then.
    context.answerAfter(dev ? dev->latencyMs : 0, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = LogicCode::CapturePlaybackPicture;
        m.requester = requester;
        // Failure is the preset result: the early returns below still send an answer, and only a
        // committed file turns it into 0. A handle that now plays another device counts as a
        // failure too.
        m.value1 = -1;
        m.value2 = channel0;
        m.value3 = handle;
        putId(m, deviceId);
        Replay r;
        {
            QMutexLocker lock(&g_lock);
            auto it = g_replays.constFind(handle);
            if (it == g_replays.constEnd() || it->deviceId != deviceId)
                return;
            r = *it;
        }
        if (!SimLiveFamily::usableFolder(folder))
            return;
        SimVideoRenderer::Stream s;
        s.deviceId = deviceId.toInt();
        s.channel = r.channel0 + 1;
        s.stream = r.stream;
        s.label = labelFor(r.name, r.channel0 + 1, r.positionMs / 1000);
        const QImage frame = SimVideoRenderer::frameImage(s, r.positionMs);
        const QString name = SimLiveFamily::snapshotName(deviceId, r.channel0, r.positionMs);
        QSaveFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::WriteOnly) && frame.save(&f, "JPG", 85) && f.commit()) {
            m.value1 = 0;
            SimDeviceFamily::putText(m.text2, sizeof m.text2, f.fileName().toUtf8());
        }
    });
}
