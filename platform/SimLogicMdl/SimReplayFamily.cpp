#include "SimReplayFamily.h"

#include "SimContext.h"
#include "SimLiveFamily.h"
#include "SimDeviceFamily.h"
#include "SimSite.h"
#include "SimVideoRenderer.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QHash>
#include <QMutex>

#include <cstring>

namespace {

struct Replay
{
    QByteArray deviceId;
    int channel0 = 0;
    int stream = 0;
    qint64 begin = 0;
    qint64 end = 0;
    qint64 position = 0;  // replayed time last reported
    quint64 generation = 0;
    QString name;
};

QMutex g_lock;
QHash<int, Replay> g_replays;   // by window handle
QHash<int, int> g_forced;       // answer code -> value1
quint64 g_generation = 0;

QByteArray idOf(const LogicMessage &m)
{
    return SimDeviceFamily::fieldText(m.text1, sizeof m.text1);
}

const SimDeviceSpec *loggedIn(SimSite &site, const QByteArray &deviceId)
{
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

// Keeps the channel's playback mark while any replay of it runs (lock held).
void markPlayback(SimSite &site, const QByteArray &deviceId, int channel0)
{
    bool any = false;
    for (const Replay &r : qAsConst(g_replays))
        any |= r.deviceId == deviceId && r.channel0 == channel0;
    SimChannelActivity a = site.activity(deviceId, channel0);
    a.playback = any;
    site.setActivity(deviceId, channel0, a);
}

} // namespace

void SimReplayFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    switch (request.code) {
    case LogicCode::StartPlayback: start(request, context); break;
    case LogicCode::StopPlayback: stop(request, context); break;
    case LogicCode::CapturePlaybackPicture: snapshot(request, context); break;
    default: break;
    }
}

void SimReplayFamily::start(const LogicMessage &request, SimContext &context)
{
    const int channel0 = request.value1;
    const int handle = request.value3;
    const int stream = request.value4 == 0 ? 0 : 1;
    const QByteArray deviceId = idOf(request);
    const intptr_t requester = request.requester;
    qint64 begin = 0, end = 0;
    std::memcpy(&begin, request.text3 + 16, sizeof begin);
    std::memcpy(&end, request.text3 + 24, sizeof end);

    SimSite &site = context.site();
    const SimDeviceSpec *dev = loggedIn(site, deviceId);
    const qint64 latency = dev ? dev->latencyMs : 0;
    bool ok = dev && handle > 0 && channel0 >= 0 && channel0 < dev->videoIn && begin > 0
              && end > begin;
    int forced = 1;
    quint64 generation = 0;
    {
        QMutexLocker lock(&g_lock);
        if (g_forced.contains(LogicCode::StartPlayback)) {
            forced = g_forced.value(LogicCode::StartPlayback);
            ok = ok && forced >= 0;
        }
    }
    const QString name = dev && !dev->name.isEmpty() ? dev->name : QStringLiteral("Device");
    if (ok)
        ok = SimVideoRenderer::instance()->start(handle, deviceId.toInt(), channel0 + 1, stream,
                                                 labelFor(name, channel0 + 1, begin));
    if (ok) {
        QMutexLocker lock(&g_lock);
        generation = ++g_generation;
        g_replays.insert(handle, {deviceId, channel0, stream, begin, end, begin, generation, name});
        markPlayback(site, deviceId, channel0);
    }
    const int result = forced < 0 ? forced : (ok ? 0 : -1);
    context.answerAfter(latency, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = LogicCode::StartPlayback;
        m.requester = requester;
        m.value1 = result;
        m.value2 = channel0;
        m.value3 = handle;
        putId(m, deviceId);
    });
    if (!ok)
        return;
    // One play time a second while the replay runs, then its end.
    const qint64 seconds = end - begin;
    for (qint64 k = 1; k <= seconds + 1; ++k) {
        const bool last = k == seconds + 1;
        context.answerAfter(latency + k * 1000, [=, &context](SimSite &s, SimAnswer &a) {
            QMutexLocker lock(&g_lock);
            auto it = g_replays.find(handle);
            if (it == g_replays.end() || it->generation != generation) {
                a.send = false;
                return;
            }
            LogicMessage &m = a.message;
            m.requester = requester;
            m.value3 = handle;
            m.value2 = channel0;
            putId(m, deviceId);
            if (last) {
                m.code = EndCode;
                m.value1 = 0;
                const QByteArray text = QByteArray::number(end);
                std::memcpy(m.text3, text.constData(), size_t(text.size()));
                g_replays.erase(it);
                markPlayback(s, deviceId, channel0);
                lock.unlock();
                SimVideoRenderer::instance()->stop(handle);
                return;
            }
            const qint64 t = begin + k;
            it->position = t;
            m.code = PlayTimeCode;
            m.value4 = int(t);
            lock.unlock();
            SimVideoRenderer::instance()->start(handle, deviceId.toInt(), channel0 + 1, stream,
                                                labelFor(name, channel0 + 1, t));
            Q_UNUSED(context);
        });
    }
}

void SimReplayFamily::stop(const LogicMessage &request, SimContext &context)
{
    const int channel0 = request.value1;
    const int handle = request.value3;
    const QByteArray deviceId = idOf(request);
    const intptr_t requester = request.requester;
    QList<int> stopped;
    int forced = 1;
    {
        QMutexLocker lock(&g_lock);
        for (auto it = g_replays.begin(); it != g_replays.end();) {
            const bool match = it->deviceId == deviceId && it->channel0 == channel0
                               && (handle == 0 || it.key() == handle);
            if (match) {
                stopped << it.key();
                it = g_replays.erase(it);
            } else {
                ++it;
            }
        }
        markPlayback(context.site(), deviceId, channel0);
        forced = g_forced.value(LogicCode::StopPlayback, 1);
    }
    for (int h : qAsConst(stopped))
        SimVideoRenderer::instance()->stop(h);
    const SimDeviceSpec *dev = loggedIn(context.site(), deviceId);
    const int result = forced <= 0 ? forced : (stopped.isEmpty() ? -1 : 0);
    context.answerAfter(dev ? dev->latencyMs : 0, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = LogicCode::StopPlayback;
        m.requester = requester;
        m.value1 = result;
        m.value2 = channel0;
        m.value3 = handle;
        putId(m, deviceId);
    });
}

void SimReplayFamily::setAnswerResult(int code, int value1)
{
    QMutexLocker lock(&g_lock);
    g_forced.insert(code, value1);
}

void SimReplayFamily::clearAnswerResults()
{
    QMutexLocker lock(&g_lock);
    g_forced.clear();
}

qint64 SimReplayFamily::playInfo(int handle, int *out1, int *out2, int *out3, int *out4, int *out5,
                                 int *out6)
{
    QMutexLocker lock(&g_lock);
    auto it = g_replays.constFind(handle);
    const bool known = it != g_replays.constEnd();
    const QSize size = known ? SimVideoRenderer::resolutionFor(it->stream) : QSize(0, 0);
    int *outs[6] = {out1, out2, out3, out4, out5, out6};
    const int values[6] = {known ? 1 : 0, size.width(), size.height(), known ? 8 : 0,
                           known ? it->channel0 + 1 : 0, known ? it->stream : 0};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = values[i];
    return known ? it->position : 0;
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
    }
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
    context.answerAfter(dev ? dev->latencyMs : 0, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = LogicCode::CapturePlaybackPicture;
        m.requester = requester;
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
        s.label = labelFor(r.name, r.channel0 + 1, r.position);
        const QImage frame = SimVideoRenderer::frameImage(s, r.position * 1000);
        const QString name = SimLiveFamily::snapshotName(deviceId, r.channel0, r.position * 1000);
        QSaveFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::WriteOnly) && frame.save(&f, "JPG", 85) && f.commit()) {
            m.value1 = 0;
            SimDeviceFamily::putText(m.text2, sizeof m.text2, f.fileName().toUtf8());
        }
    });
}
