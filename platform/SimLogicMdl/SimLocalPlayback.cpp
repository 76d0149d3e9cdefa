/*
 * Keeps a table of open playbacks by window handle and moves each one on with a report that
 * schedules its own successor in the back end's queue. open() checks the file, starts the picture,
 * enters the playback and queues the first report; a report finds its entry again by handle and
 * generation, advances the position, redraws and queues the next. The controls edit the entry
 * under g_lock and redraw from a copy after releasing it, so g_lock is not held across a renderer
 * call. open(), pause() and normal() may schedule reports and therefore need the back end's lock;
 * the other calls do without it.
 */
#include "SimLocalPlayback.h"

#include "SimContext.h"
#include "SimLiveFamily.h"
#include "SimVideoRenderer.h"

#include "LogicMdlCodes.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <cstring>

namespace {

struct Playing
{
    SimLocalPlayback::Recording file;
    // Recorded time in milliseconds since the epoch, kept between the file's startMs and endMs.
    qint64 positionMs = 0;
    int rate = SimLocalPlayback::NormalRate;
    bool paused = false;
    // Set together with paused by step(); playInfo() then reports a step instead of a pause.
    bool stepped = false;
    // True while a report is queued for this entry. A pause and resume within one second finds it
    // still set, so the queued report carries on and no second chain starts.
    bool ticking = false;
    // Tells this playback from an earlier one on the same handle, whose queued report may still
    // come due.
    quint64 generation = 0;
    qint64 dueMs = 0;       // back-end time of the next report
};

// Rate values and the recorded milliseconds each plays per second.
const int kRates[] = {1, 3, 6, 12, 25, 50, 75, 100, 125};
// Runs parallel to kRates, so both need the same length and order: rate 25 at index 4 advances
// 1000 ms a report, rate 50 at index 5 advances 2000.
const int kAdvanceMs[] = {62, 125, 250, 500, 1000, 2000, 3000, 4000, 8000};
const int kRateCount = int(sizeof kRates / sizeof kRates[0]);
const int kNormalIndex = 4;
const QByteArray kHeader("SIMREC1 ");
const QByteArray kTrailer("SIMREC:");
// The end line sits just before the trailer; it is far shorter than this.
const int kTailBytes = 128;

QMutex g_lock;
QHash<int, Playing> g_playing;   // by window handle
quint64 g_generation = 0;

int rateIndex(int rate)
{
    for (int i = 0; i < kRateCount; ++i)
        if (kRates[i] == rate)
            return i;
    // A rate outside the table plays at normal speed.
    return kNormalIndex;
}

// "name=value" of a line of blank-separated fields.
QByteArray field(const QByteArray &line, const QByteArray &name)
{
    for (const QByteArray &part : line.split(' ')) {
        if (part.startsWith(name + '='))
            return part.mid(name.size() + 1);
    }
    // An empty result makes the number conversions of readRecording() fail, which is how a missing
    // field is noticed.
    return QByteArray();
}

void showFrame(int handle, const Playing &p)
{
    SimVideoRenderer::instance()->start(
        handle, p.file.deviceId.toInt(), p.file.channel, p.file.stream,
        QStringLiteral("Local %1").arg(QDateTime::fromMSecsSinceEpoch(p.positionMs)
                                           .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
}

// A report a second of back-end time while the playback runs; past the
// file's end the playback ends with 516. A paused playback stops reporting
// until it resumes. Reports fall due on a fixed grid, so a clock moved by
// several seconds gets every report.
void scheduleTick(SimContext &context, int handle, quint64 generation, qint64 dueMs)
{
    // A due time already passed gives delay 0. With reports due from 5000 on and the clock moved
    // to 8000, those of 5000, 6000, 7000 and 8000 all run, one after the other.
    context.answerAfter(qMax<qint64>(0, dueMs - context.nowMs()),
                        [&context, handle, generation](SimSite &, SimAnswer &a) {
        // An ordinary report only does its work here; the client gets a message only at the end of
        // the file.
        a.send = false;
        Playing p;
        {
            QMutexLocker lock(&g_lock);
            auto it = g_playing.find(handle);
            // The playback was stopped, or the handle was opened again with a newer generation:
            // this chain ends here.
            if (it == g_playing.end() || it->generation != generation)
                return;
            if (it->paused) {
                it->ticking = false;
                return;
            }
            it->positionMs += kAdvanceMs[rateIndex(it->rate)];
            // A position exactly at the end is still shown. A 10-second file at normal rate shows
            // ten reports and ends with the eleventh.
            if (it->positionMs > it->file.endMs) {
                g_playing.erase(it);
                // The entry is gone already, so the renderer can be called without the lock.
                lock.unlock();
                SimVideoRenderer::instance()->stop(handle);
                a.send = true;
                a.message.code = LogicCode::PlaybackEnded;
                a.message.value1 = 0;
                a.message.value3 = handle;
                return;
            }
            // Counted from the previous due time and not from the clock, which keeps the grid free
            // of drift.
            it->dueMs += 1000;
            p = *it;
        }
        showFrame(handle, p);
        scheduleTick(context, handle, generation, p.dueMs);
    });
}

// Applies a change to an open playback; -1 for an unknown handle.
template <typename Change>
int change(int handle, Change apply)
{
    Playing p;
    {
        QMutexLocker lock(&g_lock);
        auto it = g_playing.find(handle);
        if (it == g_playing.end())
            return -1;
        apply(*it);
        // The copy is drawn after the lock is released, when the entry itself may already have
        // changed or gone.
        p = *it;
    }
    showFrame(handle, p);
    return 0;
}

// Starts the reports again after a pause (lock not held).
void resumeTicks(int handle, SimContext &context)
{
    quint64 generation = 0;
    qint64 due = 0;
    {
        QMutexLocker lock(&g_lock);
        auto it = g_playing.find(handle);
        // Also returns when a toggle has just paused the playback, so pause() can call this after
        // either outcome.
        if (it == g_playing.end() || it->paused || it->ticking)
            return;
        it->ticking = true;
        // A new grid starts at the resume; the time spent paused is not made up.
        it->dueMs = context.nowMs() + 1000;
        generation = it->generation;
        due = it->dueMs;
    }
    scheduleTick(context, handle, generation, due);
}

// Reads one value under the lock, 0 for an unknown handle. It takes a plain function pointer, so
// the lambdas passed in cannot capture anything.
template <typename Value>
Value read(int handle, Value (*of)(const Playing &))
{
    QMutexLocker lock(&g_lock);
    auto it = g_playing.constFind(handle);
    return it == g_playing.constEnd() ? Value(0) : of(*it);
}

} // namespace

bool SimLocalPlayback::readRecording(const QString &path, Recording *out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const QByteArray head = f.readLine(256);
    if (!head.startsWith(kHeader) || size < head.size() + TrailerSize)
        return false;
    // The tail never reaches back into the header line: a 5000-byte file is read from 4872, a
    // 150-byte file with a 60-byte header from 60 and not from 22.
    const qint64 tailStart = qMax<qint64>(head.size(), size - kTailBytes);
    if (!f.seek(tailStart))
        return false;
    const QByteArray tail = f.read(size - tailStart);
    const QByteArray trailer = tail.right(TrailerSize);
    if (trailer.size() != TrailerSize || !trailer.startsWith(kTrailer))
        return false;
    bool kindOk = false;
    // The number stands between "SIMREC:" and the first zero byte that pads the trailer.
    const int kind = trailer.mid(kTrailer.size()).split('\0').value(0).toInt(&kindOk);
    // The last line before the trailer: "end=<ms> frames=<n>".
    const QByteArray body = tail.left(tail.size() - TrailerSize);
    // The search starts before the last byte, which skips the newline closing the end line and
    // finds the one in front of it. Without such a newline the line starts at 0.
    const int lineStart = body.lastIndexOf('\n', body.size() - 2) + 1;
    const QByteArray endLine = body.mid(lineStart).trimmed();
    bool startOk = false, endOk = false, channelOk = false;
    Recording r;
    r.deviceId = field(head.trimmed(), "device");
    r.channel = field(head.trimmed(), "channel").toInt(&channelOk);
    r.stream = field(head.trimmed(), "stream").toInt();
    r.startMs = field(head.trimmed(), "start").toLongLong(&startOk);
    r.endMs = field(endLine, "end").toLongLong(&endOk);
    // The records run a second each on the back end's clock, which a test
    // may move faster than the wall clock that stamped the end.
    r.endMs = qMax(r.endMs, r.startMs + field(endLine, "frames").toLongLong() * 1000);
    r.kind = kind;
    if (!kindOk || !startOk || !endOk || !channelOk || r.deviceId.isEmpty() || r.channel < 1
        || r.endMs < r.startMs)
        return false;
    // A null out only checks the file.
    if (out)
        *out = r;
    return true;
}

int SimLocalPlayback::open(const QString &path, int handle, SimContext &context)
{
    Recording file;
    if (handle <= 0 || !readRecording(path, &file))
        return -1;
    Playing p;
    p.file = file;
    p.positionMs = file.startMs;
    p.ticking = true;
    p.dueMs = context.nowMs() + 1000;
    {
        QMutexLocker lock(&g_lock);
        // Reports still queued for a former playback on this handle no longer match once the entry
        // is replaced.
        p.generation = ++g_generation;
    }
    // The picture first: without a surface under the handle nothing plays.
    if (!SimVideoRenderer::instance()->start(handle, file.deviceId.toInt(), file.channel, file.stream,
                                             QString()))
        return -1;
    {
        QMutexLocker lock(&g_lock);
        g_playing.insert(handle, p);
    }
    showFrame(handle, p);
    scheduleTick(context, handle, p.generation, p.dueMs);
    return 0;
}

// The queued report finds no entry and sends nothing, so a stopped playback gives no 516.
int SimLocalPlayback::stop(int handle)
{
    {
        QMutexLocker lock(&g_lock);
        if (!g_playing.remove(handle))
            return -1;
    }
    SimVideoRenderer::instance()->stop(handle);
    return 0;
}

int SimLocalPlayback::pause(int handle, SimContext &context)
{
    const int result = change(handle, [](Playing &p) {
        // A stepped playback counts as paused: the toggle resumes it.
        p.paused = p.stepped ? false : !p.paused;
        p.stepped = false;
    });
    resumeTicks(handle, context);
    return result;
}

int SimLocalPlayback::faster(int handle)
{
    // Clamped at the table's end: 25 becomes 50, 125 stays. The new rate counts from the next
    // report on.
    return change(handle, [](Playing &p) { p.rate = kRates[qMin(kRateCount - 1, rateIndex(p.rate) + 1)]; });
}

int SimLocalPlayback::slower(int handle)
{
    return change(handle, [](Playing &p) { p.rate = kRates[qMax(0, rateIndex(p.rate) - 1)]; });
}

int SimLocalPlayback::normal(int handle, SimContext &context)
{
    const int result = change(handle, [](Playing &p) {
        p.rate = NormalRate;
        p.paused = false;
        p.stepped = false;
    });
    resumeTicks(handle, context);
    return result;
}

// The position moves at once, limited to the recording. A report still queued sees paused and ends
// its chain, so playing on takes pause() or normal().
int SimLocalPlayback::step(int handle, bool backward)
{
    return change(handle, [backward](Playing &p) {
        p.paused = true;
        p.stepped = true;
        p.positionMs = qBound(p.file.startMs, p.positionMs + (backward ? -1000 : 1000), p.file.endMs);
    });
}

int SimLocalPlayback::seek(int handle, float position)
{
    const double at = qBound(0.0, double(position), 1.0);
    return change(handle, [at](Playing &p) {
        // For a recording from 1000 to 11000, a position of 0.5 gives 6000. Pause state and report
        // times stay as they are.
        p.positionMs = p.file.startMs + qint64(at * double(p.file.endMs - p.file.startMs));
    });
}

float SimLocalPlayback::position(int handle)
{
    return read<float>(handle, [](const Playing &p) {
        const qint64 total = p.file.endMs - p.file.startMs;
        // A recording of zero length is answered with 0 instead of a division by zero.
        return total > 0 ? float(double(p.positionMs - p.file.startMs) / double(total)) : 0.0f;
    });
}

int SimLocalPlayback::playedSeconds(int handle)
{
    return read<int>(handle, [](const Playing &p) { return int((p.positionMs - p.file.startMs) / 1000); });
}

int SimLocalPlayback::fileSeconds(int handle)
{
    return read<int>(handle, [](const Playing &p) { return int((p.file.endMs - p.file.startMs) / 1000); });
}

qint64 SimLocalPlayback::playInfo(int handle, int *out1, int *out2, int *out3, int *out4, int *out5,
                                  int *out6)
{
    // Asked before g_lock is taken, so the live family is not called under it.
    const int soundHandle = SimLiveFamily::playbackSoundHandle();
    QMutexLocker lock(&g_lock);
    auto it = g_playing.constFind(handle);
    const bool known = it != g_playing.constEnd();
    int *outs[6] = {out1, out2, out3, out4, out5, out6};
    const int values[6] = {known ? 1 : 0,
                           known && it->paused && !it->stepped ? 1 : 0,
                           known && it->stepped ? 1 : 0,
                           known ? it->rate : 0,
                           known && soundHandle == handle ? 1 : 0,
                           0};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = values[i];
    return known ? it->positionMs / 1000 : 0;
}

bool SimLocalPlayback::isLocalHandle(int handle)
{
    QMutexLocker lock(&g_lock);
    return g_playing.contains(handle);
}

// The table is emptied before the pictures stop, so reports still queued find nothing.
// g_generation runs on, which keeps them from matching a playback opened later.
void SimLocalPlayback::shutdown()
{
    QList<int> handles;
    {
        QMutexLocker lock(&g_lock);
        handles = g_playing.keys();
        g_playing.clear();
    }
    for (int h : qAsConst(handles))
        SimVideoRenderer::instance()->stop(h);
}
