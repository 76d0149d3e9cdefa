/*
 * Serves live video: pictures in windows, local recordings, snapshots, zoom, and direct queries
 * about rate, size and sound. A request goes from handle to its method, which copies what it needs
 * and completes the answer through answerLater after the device's latency. Open windows,
 * recordings and sound sit in process-wide tables under g_lock, which the direct calls use too. A
 * recording is kept going by a chain of scheduled ticks, each writing the records due and booking
 * the next, until a stop takes its entry out of the table.
 */
#include "SimLiveFamily.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimSite.h"
#include "SimVideoRenderer.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSaveFile>

#include <cstring>
#include <functional>

namespace {

// What one window shows. stream is 0 for the main and 1 for the sub stream. channel counts from 1
// here, while requests and SimSite's activity count from 0, so code crossing over adds or
// subtracts 1.
struct LiveStream
{
    QByteArray deviceId;
    QString deviceKey;
    int channel = 0;  // from 1
    int stream = 0;
    qint64 openedAt = 0;
    qint64 dataDelay = 0;  // < 0: never
    qint32 zoom[4] = {0, 0, 0, 0};
    bool zoomed = false;
};

// One running local recording, with two clocks: startedAt stamps the records, startedClock decides
// how many are due. generation tells this recording from one started later under the same key, so
// that their ticks do not mix.
struct Recording
{
    QString path;
    qint64 startedAt = 0;     // wall time of the first record
    int stream = 0;
    qint64 startedClock = 0;  // the back end's clock at the start
    qint64 written = 0;       // records (seconds) in the file so far
    quint64 generation = 0;
    SimVideoRenderer::Stream picture;
};

// The one sound output. For a playback's sound deviceId is "0" and stream holds the playback's
// handle instead of a stream number.
struct SoundState
{
    bool open = false;
    QByteArray deviceId;
    int channel = 0;
    int stream = 0;
};

// One back end per process: the state is process-wide, under one lock.
QMutex g_lock;
QHash<int, LiveStream> g_live;                  // by window handle
QHash<QString, Recording> g_recordings;         // by "device/channel0/stream"
QHash<QString, qint64> g_dataDelays;            // by device key
QHash<QString, int> g_volumes;                  // by "device/channel0"
SoundState g_sound;
// Opens asked for per window handle, and how many of them a stop cancelled:
// a stop that arrives before an open is answered leaves the window dark.
QHash<int, quint64> g_opensAsked;
// For window 3 the first open takes ticket 1. A stop before its answer raises the cancelled count
// to 1, and the answer finds 1 <= 1 and refuses. The next open takes ticket 2 and passes. A count,
// unlike a flag, lets one stop refuse several waiting opens without touching later ones.
QHash<int, quint64> g_opensCancelled;
quint64 g_recordingGeneration = 0;

// One record a second: "frame <wall ms> <width>x<height> <bytes>\n", a small
// JPEG of the test picture at that time, "\n". Appends the records due at
// the back end's time nowMs (at most an hour's worth at once); false when
// the file cannot be written.
bool writeDueRecords(Recording &rec, qint64 nowMs)
{
    // The first record is due at once and one more after each full second: 2500 ms after the start
    // gives 2500 / 1000 + 1 = 3, for seconds 0, 1 and 2. qMax keeps a clock that went back from
    // giving a negative time. After the cap of 3600, a later tick carries on.
    const qint64 due = qMin(rec.written + 3600, qMax<qint64>(0, nowMs - rec.startedClock) / 1000 + 1);
    if (due <= rec.written)
        return true;
    QFile f(rec.path);
    if (!f.open(QIODevice::Append))
        return false;
    for (; rec.written < due; ++rec.written) {
        // Stamped by its place in the recording, not by the time of writing, so records written
        // late still lie 1000 ms apart.
        const qint64 when = rec.startedAt + rec.written * 1000;
        const QImage frame = SimVideoRenderer::frameImage(rec.picture, when, QSize(SimLiveFamily::RecordWidth,
                                                                                   SimLiveFamily::RecordHeight));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "JPG", 70);
        const QByteArray head = QStringLiteral("frame %1 %2x%3 %4\n")
                                    .arg(when).arg(frame.width()).arg(frame.height()).arg(jpeg.size())
                                    .toLatin1();
        if (f.write(head) != head.size() || f.write(jpeg) != jpeg.size() || f.write("\n", 1) != 1)
            return false;
    }
    return true;
}

// Writes the seconds of a running recording as they pass. A tick run before
// its time (immediate answers) schedules no more: the stop writes the rest.
void scheduleRecordingTick(SimContext &context, const QString &key, quint64 generation, qint64 at)
{
    // The answer queue serves as a timer here, and the tick itself sends no message. A time
    // already past gives a delay of 0, so a recording that is behind catches up in further ticks.
    // context is held by reference and must outlive them.
    context.answerAfter(qMax<qint64>(0, at - context.nowMs()), [&context, key, generation, at](SimSite &, SimAnswer &a) {
        a.send = false;
        const qint64 now = context.nowMs();
        Recording rec;
        {
            QMutexLocker lock(&g_lock);
            auto it = g_recordings.find(key);
            if (it == g_recordings.end() || it->generation != generation || now < at)
                return;
            rec = *it;
        }
        // Written without the lock: only this worker thread writes the file
        // or ends the recording.
        if (!writeDueRecords(rec, now))
            return;  // the file went away or the disk is full: no more seconds
        {
            QMutexLocker lock(&g_lock);
            auto it = g_recordings.find(key);
            if (it == g_recordings.end() || it->generation != generation)
                return;
            it->written = rec.written;
        }
        // With startedClock 10000 and two records written, the next tick is at 12000, when the
        // third falls due. Counting from the start keeps the lateness of single ticks from adding
        // up.
        scheduleRecordingTick(context, key, generation, rec.startedClock + rec.written * 1000);
    });
}

QString recordingKey(const QByteArray &device, int channel0, int stream)
{
    return QStringLiteral("%1/%2/%3").arg(QString::fromLatin1(device)).arg(channel0).arg(stream);
}

// The logged-in device behind a client's device id, or null.
const SimDeviceSpec *loggedInDevice(SimSite &site, const QByteArray &deviceId)
{
    // Gives null for an id without a session and for a device out of reach. Opens, recording
    // starts and snapshots ask again at answer time, since this may change during the latency.
    const QString key = site.sessionDevice(deviceId);
    if (key.isEmpty() || !site.isReachable(key))
        return nullptr;
    return site.device(key);
}

// Activity is kept by channel counted from 0, as the direct calls ask for it.
void setLiveActivity(SimSite &site, const QByteArray &deviceId, int channel, int stream, bool on)
{
    // Read, changed and written back, so the channel's other flags, such as recording, are kept.
    SimChannelActivity a = site.activity(deviceId, channel);
    (stream == 0 ? a.liveMain : a.liveSub) = on;
    site.setActivity(deviceId, channel, a);
}

// Schedules the answer to request after its device's latency, with the code,
// the requester and the device id filled in; fill adds the rest.
void answerLater(SimContext &context, const LogicMessage &request,
                 std::function<void(SimSite &, SimAnswer &)> fill)
{
    const int code = request.code;
    const intptr_t requester = request.requester;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    // Looked up now just for the latency; without a device the delay is 0. The lambda uses copies
    // because request need not exist any more when it runs, and fill comes last so that it can add
    // to the message.
    const SimDeviceSpec *d = loggedInDevice(context.site(), deviceId);
    context.answerAfter(d ? d->latencyMs : 0, [=](SimSite &site, SimAnswer &a) {
        a.message.code = code;
        a.message.requester = requester;
        SimDeviceFamily::putText(a.message.text1, sizeof a.message.text1, deviceId);
        fill(site, a);
    });
}

QString labelFor(const SimDeviceSpec *d, int channel)
{
    const QString name = d && !d->name.isEmpty() ? d->name : QStringLiteral("Device");
    return QStringLiteral("%1 / Cam %2").arg(name).arg(channel);
}

} // namespace

// A code without a case here is dropped without an answer.
void SimLiveFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    switch (request.code) {
    case LogicCode::StartRealPlay: open(request, context); break;
    case LogicCode::StopRealPlay: close(request, context); break;
    case LogicCode::StartLocalRecord: startRecording(request, context); break;
    case LogicCode::StopLocalRecord: stopRecording(request, context); break;
    case LogicCode::CaptureRealPicture: snapshot(request, context); break;
    case LogicCode::SetLiveWindowRect: zoom(request, context); break;
    default: break;
    }
}

// Takes its ticket at once but does the work in the delayed answer, so a stop arriving meanwhile
// can still refuse it. A stream number other than 0 counts as the sub stream.
void SimLiveFamily::open(const LogicMessage &request, SimContext &context)
{
    const int stream = request.value1 == 0 ? 0 : 1;
    const int channel0 = request.value2;
    const int handle = request.value3;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    quint64 ticket = 0;
    {
        QMutexLocker lock(&g_lock);
        ticket = ++g_opensAsked[handle];
    }
    answerLater(context, request, [=, &context](SimSite &site, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.value2 = channel0;
        m.value4 = handle;
        bool cancelled = false;
        {
            QMutexLocker lock(&g_lock);
            cancelled = ticket <= g_opensCancelled.value(handle, 0);
        }
        const SimDeviceSpec *dev = loggedInDevice(site, deviceId);
        const bool valid = dev && handle > 0 && channel0 >= 0 && channel0 < dev->videoIn;
        // The order matters: the renderer is started only for an open that is neither cancelled
        // nor invalid, so a refused one leaves no picture behind.
        if (cancelled || !valid
            || !SimVideoRenderer::instance()->start(handle, deviceId.toInt(), channel0 + 1, stream,
                                                    labelFor(dev, channel0 + 1))) {
            m.value1 = -1;  // result 0
            return;
        }
        m.value1 = 0;  // result 1
        QMutexLocker lock(&g_lock);
        LiveStream &s = g_live[handle];
        s.deviceId = deviceId;
        s.deviceKey = dev->key;
        s.channel = channel0 + 1;
        s.stream = stream;
        s.openedAt = context.nowMs();
        // Copied at the open, so a later setDataDelay affects windows opened after it, not this
        // one.
        s.dataDelay = g_dataDelays.value(dev->key, 0);
        s.zoomed = false;
        lock.unlock();
        setLiveActivity(site, deviceId, channel0, stream, true);
    });
}

// Answers 0 when the window had a picture or was asked to open since its last stop; a second stop
// in a row answers -1.
void SimLiveFamily::close(const LogicMessage &request, SimContext &context)
{
    const int channel0 = request.value2;
    const int handle = request.value3;
    // The picture stops at once; the answer only confirms it.
    SimVideoRenderer::instance()->stop(handle);
    bool stopped = false;
    bool cancelled = false;
    bool otherWindow = false;
    LiveStream was;
    {
        QMutexLocker lock(&g_lock);
        // A stop names the window: what it shows ends, whatever stream the
        // request carries.
        auto it = g_live.find(handle);
        if (it != g_live.end()) {
            was = *it;
            g_live.erase(it);
            stopped = true;
        }
        // Opens of this window still waiting for their answer are refused.
        const quint64 asked = g_opensAsked.value(handle, 0);
        if (asked > g_opensCancelled.value(handle, 0)) {
            g_opensCancelled.insert(handle, asked);
            cancelled = true;
        }
        // Runs after the erase, so it sees just the other windows. Activity is kept per device,
        // channel and stream: with windows 1 and 2 on the same stream, stopping 1 leaves it marked
        // live and stopping 2 clears the mark.
        for (const LiveStream &s : qAsConst(g_live))
            otherWindow |= s.deviceId == was.deviceId && s.channel == was.channel && s.stream == was.stream;
    }
    if (stopped && !otherWindow)
        setLiveActivity(context.site(), was.deviceId, was.channel - 1, was.stream, false);
    const bool done = stopped || cancelled;
    answerLater(context, request, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.value1 = done ? 0 : -1;
        m.value2 = channel0;
        m.value4 = handle;
    });
}

// Writes the header and the first record before the recording enters the table, so a failure up to
// there leaves nothing registered and no tick booked. value1 starts at -1, which makes an early
// return a refusal.
void SimLiveFamily::startRecording(const LogicMessage &request, SimContext &context)
{
    const int channel0 = request.value1;
    const int stream = request.value3 == 0 ? 0 : 1;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    const QString folder = QString::fromUtf8(SimDeviceFamily::fieldText(request.text2, sizeof request.text2));
    answerLater(context, request, [=, &context](SimSite &site, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.value2 = channel0;
        m.value1 = -1;
        const SimDeviceSpec *dev = loggedInDevice(site, deviceId);
        // usableFolder is tested last because it creates the folder; a request with a bad device
        // or channel makes none.
        if (!dev || channel0 < 0 || channel0 >= dev->videoIn || !SimLiveFamily::usableFolder(folder))
            return;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const QString path = QDir(folder).filePath(recordingName(deviceId, channel0, now));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        // A small header the local-file player reads; a record a second
        // follows while it runs, the trailer is written at the stop.
        f.write(QStringLiteral("SIMREC1 device=%1 channel=%2 stream=%3 start=%4\n")
                    .arg(QString::fromLatin1(deviceId)).arg(channel0 + 1).arg(stream).arg(now)
                    .toUtf8());
        f.close();
        const QString key = recordingKey(deviceId, channel0, stream);
        Recording rec;
        rec.path = path;
        rec.startedAt = now;
        rec.stream = stream;
        rec.startedClock = context.nowMs();
        rec.picture.deviceId = deviceId.toInt();
        rec.picture.channel = channel0 + 1;
        rec.picture.stream = stream;
        rec.picture.label = labelFor(dev, channel0 + 1);
        // No time has passed since startedClock, so this writes exactly one record and sets
        // written to 1; the tick booked below is for the second.
        if (!writeDueRecords(rec, rec.startedClock))
            return;
        {
            QMutexLocker lock(&g_lock);
            rec.generation = ++g_recordingGeneration;
            g_recordings.insert(key, rec);
        }
        scheduleRecordingTick(context, key, rec.generation, rec.startedClock + 1000);
        SimChannelActivity act = site.activity(deviceId, channel0);
        act.recording = true;
        site.setActivity(deviceId, channel0, act);
        m.value1 = 0;
    });
}

// Takes the entry out of the table first, so a tick still waiting finds no recording and does not
// write behind the trailer.
void SimLiveFamily::stopRecording(const LogicMessage &request, SimContext &context)
{
    const int channel0 = request.value1;
    const int stream = request.value3 == 0 ? 0 : 1;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    Recording rec;
    bool found = false;
    bool otherStream = false;
    {
        QMutexLocker lock(&g_lock);
        const QString key = recordingKey(deviceId, channel0, stream);
        found = g_recordings.contains(key);
        rec = g_recordings.take(key);
        // The site has one recording flag per channel, but both streams may be recorded at once;
        // the flag is cleared when neither is left. 1 - stream is the other stream.
        otherStream = g_recordings.contains(recordingKey(deviceId, channel0, 1 - stream));
    }
    if (found) {
        // The seconds up to the stop belong to the recording.
        writeDueRecords(rec, context.nowMs());
        QFile f(rec.path);
        if (f.open(QIODevice::Append)) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            f.write(QStringLiteral("end=%1 frames=%2\n").arg(now).arg(rec.written).toUtf8());
            QByteArray trailer = QByteArray("SIMREC:") + QByteArray::number(int(RecordingKind));
            // Zero bytes fill the mark up to TrailerSize, so it takes up the last TrailerSize
            // bytes of the file and can be found from the end.
            trailer.append(QByteArray(TrailerSize - trailer.size(), '\0'));
            f.write(trailer);
            f.close();
        }
        if (!otherStream) {
            SimChannelActivity act = context.site().activity(deviceId, channel0);
            act.recording = false;
            context.site().setActivity(deviceId, channel0, act);
        }
    }
    answerLater(context, request, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.value1 = found ? 0 : -1;
        m.value2 = channel0;
    });
}

// Draws the picture afresh for the present time instead of copying a window's, so the channel need
// not be open. The answer counts the channel from 1, unlike those for recordings.
void SimLiveFamily::snapshot(const LogicMessage &request, SimContext &context)
{
    const int channel0 = request.value1;
    const int stream = request.value2 == 0 ? 0 : 1;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    const QString folder = QString::fromUtf8(SimDeviceFamily::fieldText(request.text2, sizeof request.text2));
    answerLater(context, request, [=](SimSite &site, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.value2 = channel0 + 1;
        m.value1 = -1;
        const SimDeviceSpec *dev = loggedInDevice(site, deviceId);
        if (!dev || channel0 < 0 || channel0 >= dev->videoIn || !SimLiveFamily::usableFolder(folder))
            return;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        SimVideoRenderer::Stream s;
        s.deviceId = deviceId.toInt();
        s.channel = channel0 + 1;
        s.stream = stream;
        s.label = labelFor(dev, channel0 + 1);
        const QImage frame = SimVideoRenderer::frameImage(s, now);
        QSaveFile f(QDir(folder).filePath(snapshotName(deviceId, channel0, now)));
        // The QSaveFile puts the picture in place at commit, so a failed save leaves no partial
        // file under the name. The path is returned on success alone.
        if (f.open(QIODevice::WriteOnly) && frame.save(&f, "JPG", 85) && f.commit()) {
            m.value1 = 0;
            SimDeviceFamily::putText(m.text2, sizeof m.text2, f.fileName().toUtf8());
        }
    });
}

void SimLiveFamily::zoom(const LogicMessage &request, SimContext &context)
{
    const int draw = request.value2;
    const int handle = request.value3;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    // The client's copy of the rectangle stays valid until the answer, which
    // hands it back to be freed.
    qint32 rect[4] = {0, 0, 0, 0};
    if (request.data)
        std::memcpy(rect, request.data, sizeof rect);
    bool known = false;
    {
        QMutexLocker lock(&g_lock);
        auto it = g_live.find(handle);
        known = it != g_live.end();
        if (known) {
            std::memcpy(it->zoom, rect, sizeof rect);
            it->zoomed = draw == 1;
        }
    }
    // The pointer goes back for an unknown window too, since the client gets its block back
    // through the answer.
    void *block = request.data;
    answerLater(context, request, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.value1 = known ? 0 : -1;
        m.value2 = draw;
        m.value3 = handle;
        m.data = block;
        a.ownsBlocks = block != nullptr;
    });
}

void SimLiveFamily::setDataDelay(const QString &deviceKey, qint64 delayMs)
{
    QMutexLocker lock(&g_lock);
    g_dataDelays.insert(deviceKey, delayMs);
}

void SimLiveFamily::clearDataDelays()
{
    QMutexLocker lock(&g_lock);
    g_dataDelays.clear();
}

// Null outputs are skipped. An unknown window sets the others to 0 and returns -1, so callers need
// not clear them first.
int SimLiveFamily::bitRate(int handle, qint64 nowMs, int *state, int *byteRate)
{
    QMutexLocker lock(&g_lock);
    auto it = g_live.constFind(handle);
    int rate = 0;
    int kind = 0;
    if (it != g_live.constEnd()) {
        kind = it->stream;
        // Opened at 5000 with a delay of 2000, the rate is 0 at 6999 and full from 7000 on; a
        // negative delay keeps it at 0.
        const bool flowing = it->dataDelay >= 0 && nowMs - it->openedAt >= it->dataDelay;
        if (flowing)
            rate = it->stream == 0 ? MainByteRate : SubByteRate;
    }
    if (state)
        *state = kind;
    if (byteRate)
        *byteRate = rate;
    return it != g_live.constEnd() ? 0 : -1;
}

int SimLiveFamily::videoSize(int handle, int *value, int *width, int *height)
{
    QMutexLocker lock(&g_lock);
    auto it = g_live.constFind(handle);
    const QSize size = it != g_live.constEnd() ? SimVideoRenderer::resolutionFor(it->stream) : QSize(0, 0);
    if (value)
        *value = 0;
    if (width)
        *width = size.width();
    if (height)
        *height = size.height();
    return it != g_live.constEnd() ? 0 : -1;
}

// Returns whole seconds since the open, so 3999 ms gives 3. An unknown window gives 0, as one just
// opened does; out1 tells the two apart.
qint64 SimLiveFamily::playInfo(int handle, qint64 nowMs, int *out1, int *out2, int *out3, int *out4,
                               int *out5, int *out6)
{
    QMutexLocker lock(&g_lock);
    auto it = g_live.constFind(handle);
    const bool known = it != g_live.constEnd();
    const QSize size = known ? SimVideoRenderer::resolutionFor(it->stream) : QSize(0, 0);
    int *outs[6] = {out1, out2, out3, out4, out5, out6};
    const int values[6] = {known ? 1 : 0, size.width(), size.height(), known ? 8 : 0,
                           known ? it->channel : 0, known ? it->stream : 0};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = values[i];
    return known ? qMax<qint64>(0, nowMs - it->openedAt) / 1000 : 0;
}

bool SimLiveFamily::isLiveHandle(int handle)
{
    QMutexLocker lock(&g_lock);
    return g_live.contains(handle);
}

int SimLiveFamily::openSound(const char *deviceId, int channel, int stream)
{
    QMutexLocker lock(&g_lock);
    g_sound.open = true;
    g_sound.deviceId = deviceId ? QByteArray(deviceId) : QByteArray();
    g_sound.channel = channel;
    g_sound.stream = stream;
    return 0;
}

int SimLiveFamily::closeSound()
{
    QMutexLocker lock(&g_lock);
    // The volumes stay in g_volumes, so a channel whose sound is opened again has its old volume.
    g_sound = SoundState();
    return 0;
}

// Clamped to the range 0 to 100, so 130 is stored as 100, and kept whether or not the channel's
// sound is open.
int SimLiveFamily::setVolume(const char *deviceId, int channel, int, int volume)
{
    QMutexLocker lock(&g_lock);
    g_volumes.insert(QStringLiteral("%1/%2").arg(QString::fromLatin1(deviceId ? deviceId : "")).arg(channel),
                     qBound(0, volume, 100));
    return 0;
}

// A stored volume of 70 reads as 0 while another channel has the sound, and as 70 again once this
// one is opened. A volume that was not set reads as 0 too.
int SimLiveFamily::getVolume(const char *deviceId, int channel, int, int *volume)
{
    QMutexLocker lock(&g_lock);
    const QByteArray id = deviceId ? QByteArray(deviceId) : QByteArray();
    int v = g_volumes.value(QStringLiteral("%1/%2").arg(QString::fromLatin1(id)).arg(channel), 0);
    if (!g_sound.open || g_sound.deviceId != id || g_sound.channel != channel)
        v = 0;  // only the open sound output has a volume
    if (volume)
        *volume = v;
    return 0;
}

// Null outputs are skipped. deviceIdText needs room for 64 bytes, the size handed to putText.
int SimLiveFamily::getSoundState(int *open, int *b, int *kind, char *deviceIdText, int *channel, int *f,
                                 int *g)
{
    QMutexLocker lock(&g_lock);
    // Kind 1 the live sound of a channel; kind 2 a playback's, named by its handle.
    const bool playback = g_sound.open && g_sound.deviceId == "0";
    if (open)
        *open = g_sound.open ? 1 : 0;
    if (b)
        *b = 0;
    if (kind)
        *kind = g_sound.open ? (playback ? 2 : 1) : 0;
    if (deviceIdText)
        SimDeviceFamily::putText(deviceIdText, 64, g_sound.deviceId);
    if (channel)
        *channel = g_sound.channel;
    if (f)
        *f = playback ? g_sound.stream : 0;
    if (g)
        *g = 0;
    return 0;
}

// Returns 0 both when the output is closed and when a live channel has it.
int SimLiveFamily::playbackSoundHandle()
{
    QMutexLocker lock(&g_lock);
    return g_sound.open && g_sound.deviceId == "0" ? g_sound.stream : 0;
}

// Device 7 and channel0 0 give 7_0_ followed by fourteen digits of local time. The channel here
// counts from 0, the one in the file's header from 1.
QString SimLiveFamily::recordingName(const QByteArray &deviceId, int channel0, qint64 msecs)
{
    return QStringLiteral("%1_%2_%3.dav")
        .arg(QString::fromLatin1(deviceId))
        .arg(channel0)
        .arg(QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("yyyyMMddhhmmss")));
}

bool SimLiveFamily::usableFolder(const QString &folder)
{
    // A relative path would depend on the process's working directory. mkpath creates missing
    // parents and also succeeds when the folder is already there.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    return QDir().mkpath(folder);
}

QString SimLiveFamily::snapshotName(const QByteArray &deviceId, int channel0, qint64 msecs)
{
    return QStringLiteral("%1_%2_%3.jpg")
        .arg(QString::fromLatin1(deviceId))
        .arg(channel0)
        .arg(QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("yyyyMMddhhmmss")));
}

// The renderer goes first, outside the lock. g_recordingGeneration is not reset, so a tick left
// over from before cannot match a recording started later.
void SimLiveFamily::shutdown()
{
    SimVideoRenderer::destroyInstance();
    QMutexLocker lock(&g_lock);
    g_live.clear();
    g_recordings.clear();
    g_dataDelays.clear();
    g_volumes.clear();
    g_sound = SoundState();
    g_opensAsked.clear();
    g_opensCancelled.clear();
}
