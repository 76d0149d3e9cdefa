/*
 * Simulates pan, tilt and zoom heads, one for each device and channel. A head stores no moving
 * position: it keeps a base pose, the time of that pose and the movement in progress, and poseAt()
 * computes the pose for a given moment. A request therefore settles the head first, making the
 * current pose the new base, and only then changes the movement. Each family guards its heads with
 * its own mutex, while a global list lets a caller without a family at hand ask the newest one for
 * a position.
 */
#include "SimPtzFamily.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimSite.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace {

std::mutex g_familiesMutex;
QList<SimPtzFamily *> g_families;

// Runs on independently of the simulated clock; only differences between two readings are used.
qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

const double kZoomRate = 2.0;       // zoom factor per second while held
const double kScanRate = 15.0;      // degrees per second of a line scan
const double kFieldOfView = 60.0;   // degrees across the picture at zoom 1

}  // namespace

SimPtzFamily::SimPtzFamily()
{
    std::lock_guard<std::mutex> lock(g_familiesMutex);
    g_families.append(this);
}

SimPtzFamily::~SimPtzFamily()
{
    // currentPosition() holds this mutex for its whole run, so a family cannot go away while it is
    // being read.
    std::lock_guard<std::mutex> lock(g_familiesMutex);
    g_families.removeAll(this);
}

// Degrees per second: speed 0 still turns at 4, speed 8 at 68, and values outside that range are
// clamped.
double SimPtzFamily::turnRate(int speed)
{
    return 4.0 + 8.0 * qBound(0, speed, 8);
}

SimPtzFamily::Pose SimPtzFamily::bounded(Pose p)
{
    // fmod keeps the sign, so -30 stays -30 and needs the added turn to become 330; 725 becomes 5.
    p.pan = std::fmod(p.pan, 360.0);
    if (p.pan < 0)
        p.pan += 360.0;
    p.tilt = qBound(-90.0, p.tilt, 90.0);
    p.zoom = qBound(1.0, p.zoom, 30.0);
    return p;
}

SimPtzFamily::Pose SimPtzFamily::poseAt(const Head &h, qint64 nowMs) const
{
    const double secs = qMax<qint64>(0, nowMs - h.sinceMs) / 1000.0;
    Pose p = h.base;
    // A running track takes precedence over a scan, and a scan over a held direction or zoom.
    if (h.running && h.tracks.contains(h.running)) {
        const Track &t = h.tracks[h.running];
        // The track repeats from its start: 5000 ms into a track of 4000 ms the remainder is 1000,
        // so f is 0.25. A track without duration stands at its end.
        const double f = t.durationMs > 0
            ? double(qMax<qint64>(0, nowMs - h.sinceMs) % t.durationMs) / t.durationMs : 1.0;
        p.pan = t.from.pan + (t.to.pan - t.from.pan) * f;
        p.tilt = t.from.tilt + (t.to.tilt - t.from.tilt) * f;
        p.zoom = t.from.zoom + (t.to.zoom - t.from.zoom) * f;
        return bounded(p);
    }
    if (h.scanning) {
        const double width = qAbs(h.scanRight - h.scanLeft);
        const double lo = qMin(h.scanLeft, h.scanRight);
        if (width > 0) {
            // The sweep goes there and back in 2 * width degrees. Between 10 and 40 the width is
            // 30; after 3 s the travel is 45, so the head is on its way back at 10 + 60 - 45 = 25.
            const double travel = std::fmod(kScanRate * secs, 2 * width);
            p.pan = lo + (travel <= width ? travel : 2 * width - travel);
        }
        return bounded(p);
    }
    const double d = turnRate(h.speed) * secs;
    switch (h.direction) {
    case 1: p.tilt -= d; break;
    case 2: p.tilt += d; break;
    case 3: p.pan -= d; break;
    case 4: p.pan += d; break;
    case 5: p.pan -= d; p.tilt -= d; break;
    case 6: p.pan -= d; p.tilt += d; break;
    case 7: p.pan += d; p.tilt -= d; break;
    case 8: p.pan += d; p.tilt += d; break;
    default: break;
    }
    // Zoom changes linearly and independently of the direction, so both can run together: from 1,
    // three seconds of action 1 give 7.
    if (h.zoomAction == 1)
        p.zoom += kZoomRate * secs;
    else if (h.zoomAction == 2)
        p.zoom -= kZoomRate * secs;
    return bounded(p);
}

// Must run before a movement field changes; otherwise poseAt() would apply the new movement to the
// time already spent in the old one.
void SimPtzFamily::settle(Head &h, qint64 nowMs) const
{
    h.base = poseAt(h, nowMs);
    h.sinceMs = nowMs;
}

void SimPtzFamily::answer(const LogicMessage &request, bool ok, SimContext &context,
                          const QByteArray &id)
{
    // Stays 0 when no device is found for the id, so a refusal goes out without delay.
    int latency = 0;
    const QString key = context.site().sessionDevice(id);
    if (const SimDeviceSpec *d = context.site().device(key))
        latency = d->latencyMs;
    const int code = request.code;
    const intptr_t requester = request.requester;
    const int channel = request.value2;
    const int v3 = request.value3;
    const int v4 = request.value4;
    context.answerAfter(latency, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = code;
        m.requester = requester;
        m.value1 = ok ? 0 : -1;
        m.value2 = channel;
        m.value3 = v3;
        m.value4 = v4;
        // Cuts an id that is too long and always ends the text with a zero.
        qstrncpy(m.text1, id.constData(), sizeof m.text1);
    });
}

void SimPtzFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    const QByteArray id = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    const int channel = request.value2;
    const qint64 now = context.nowMs();
    bool valid = false;
    const QString key = id.isEmpty() ? QString() : context.site().sessionDevice(id);
    // Channels count from 0 in requests, while the query methods below take them from 1.
    if (const SimDeviceSpec *d = key.isEmpty() ? nullptr : context.site().device(key))
        valid = channel >= 0 && channel < d->videoIn;

    std::lock_guard<std::mutex> lock(m_mutex);
    // Noted for invalid requests too: the pair ties the simulated time to the steady clock for
    // currentPosition().
    m_lastSeenMs = now;
    m_lastSeenSteadyMs = steadyMs();
    // Only direction and lens requests get an answer, so the other codes are dropped silently
    // here.
    if (!valid) {
        if (request.code == LogicCode::PtzDirection || request.code == LogicCode::PtzLens)
            answer(request, false, context, id);
        return;
    }
    // The first valid request for a channel creates its head.
    Head &h = m_heads[Key(id, channel)];
    // Turning, zooming, positioning, scans and tracks move the head off its preset.
    const bool lensOnly = request.code == LogicCode::PtzLens && request.value3 != 1;
    if (request.code != LogicCode::PtzPreset && !lensOnly)
        h.atPreset = 0;
    switch (request.code) {
    case LogicCode::PtzDirection: {
        settle(h, now);
        h.scanning = false;
        h.running = 0;
        // 0 in value4 starts the turn and anything else stops it. A direction outside 1 to 8 also
        // leaves the head still.
        if (request.value4 == 0) {
            h.direction = request.value1 >= 1 && request.value1 <= 8 ? request.value1 : 0;
            h.speed = request.value3;
        } else {
            h.direction = 0;
        }
        answer(request, true, context, id);
        break;
    }
    case LogicCode::PtzLens: {
        settle(h, now);
        // Only the zoom changes the picture; focus and iris are accepted.
        if (request.value3 == 1)
            h.zoomAction = request.wide1 == 0 ? request.value1 : 0;
        answer(request, true, context, id);
        break;
    }
    case LogicCode::PtzPreset: {
        settle(h, now);
        if (request.value1 == 22) {
            // Stores the pose reached at this moment; a movement in progress goes on.
            h.presets[request.value3] = h.base;
        } else if (request.value1 == 21 && h.presets.contains(request.value3)) {
            h.direction = 0;
            h.scanning = false;
            h.running = 0;
            // The head jumps to the preset without travelling. Recalling a number that was never
            // stored changes nothing.
            h.base = h.presets[request.value3];
            h.atPreset = request.value3;
        }
        break;
    }
    case LogicCode::PtzPosition3D: {
        // +8 zoom ratio (negative: zoom out), +28 x and +32 y of the drawn
        // rectangle's centre in 1/16384 of the picture from its middle.
        settle(h, now);
        h.direction = 0;
        h.running = 0;
        h.scanning = false;
        // The visible angle shrinks with the zoom, so it is taken before the zoom changes. At zoom
        // 2 it is 30 degrees, and an offset of 8192 turns the head by 15.
        const double fov = kFieldOfView / h.base.zoom;
        h.base.pan += fov * request.value3 / 16384.0;
        h.base.tilt += fov * request.value4 / 16384.0;
        // The root turns a ratio of areas into one of lengths: 4 doubles the zoom, -4 halves it,
        // and 0, 1 or -1 leave it as it is.
        const double ratio = std::sqrt(qMax(1.0, double(qAbs(request.value1))));
        h.base.zoom = request.value1 < 0 ? h.base.zoom / ratio : h.base.zoom * ratio;
        h.base = bounded(h.base);
        break;
    }
    case LogicCode::PtzLineScan: {
        settle(h, now);
        if (request.value1 == 51)
            h.scanLeft = h.base.pan;
        else if (request.value1 == 52)
            h.scanRight = h.base.pan;
        else if (request.value1 == 53) {
            // Starts the sweep for 0 in value3 and ends it for other values; settle() has already
            // fixed the pose where it stops.
            h.scanning = request.value3 == 0;
            h.direction = 0;
            h.running = 0;
        }
        break;
    }
    case LogicCode::PtzTrack: {
        settle(h, now);
        const int track = request.value4;
        const QString name = QString::fromLocal8Bit(
            SimDeviceFamily::fieldText(request.text2, sizeof request.text2));
        if (request.value1 == 61 && request.value3 == 0) {
            h.recording = track;
            h.recordFrom = h.base;
            h.recordSince = now;
        } else if (request.value1 == 61 && h.recording != 0) {
            Track t;
            t.name = name;
            t.from = h.recordFrom;
            // Only the two end poses and the duration are kept, so playback is a straight line
            // between them, whatever the head did on the way.
            t.to = h.base;
            // At least one second, which also keeps the divisor in poseAt() above zero.
            t.durationMs = qMax<qint64>(1000, now - h.recordSince);
            h.tracks[track] = t;
            h.recording = 0;
        } else if (request.value1 == 62) {
            if (request.value3 == 0 && h.tracks.contains(track)) {
                h.direction = 0;
                h.scanning = false;
                h.running = track;
            } else if (h.running == track) {
                h.running = 0;
            }
        } else if (request.value1 == 63) {
            // Stopped before the track is removed, so the head rests at the pose settled above.
            if (h.running == track)
                h.running = 0;
            h.tracks.remove(track);
        }
        break;
    }
    default:
        break;
    }
}

SimPtzPosition SimPtzFamily::position(const QByteArray &deviceId, int channel, qint64 nowMs) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SimPtzPosition out;
    // Channel 1 of the caller is key 0. A head that no valid request has addressed yields the
    // default position.
    const auto it = m_heads.constFind(Key(deviceId, channel - 1));
    if (it == m_heads.constEnd())
        return out;
    const Pose p = poseAt(*it, nowMs);
    out.pan = p.pan;
    out.tilt = p.tilt;
    out.zoom = p.zoom;
    out.direction = it->direction;
    out.scanning = it->scanning;
    out.runningTrack = it->running;
    out.recordingTrack = it->recording;
    out.preset = it->atPreset;
    return out;
}

bool SimPtzFamily::currentPosition(const QByteArray &deviceId, int channel, SimPtzPosition *out)
{
    std::lock_guard<std::mutex> lock(g_familiesMutex);
    if (g_families.isEmpty() || !out)
        return false;
    const SimPtzFamily *f = g_families.last();
    qint64 now;
    {
        // Released before position() is called, which locks the same mutex; std::mutex cannot be
        // locked twice by one thread.
        std::lock_guard<std::mutex> inner(f->m_mutex);
        if (!f->m_heads.contains(Key(deviceId, channel - 1)))
            return false;
        // Without a context the simulated time is carried forward from the last request: seen at
        // 10000 and 250 ms ago gives 10250.
        now = f->m_lastSeenMs + (steadyMs() - f->m_lastSeenSteadyMs);
    }
    *out = f->position(deviceId, channel, now);
    return true;
}

QList<int> SimPtzFamily::presetsOf(const QByteArray &deviceId, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // value() returns a default head for an unknown channel, so the list is empty and no head is
    // created.
    return m_heads.value(Key(deviceId, channel - 1)).presets.keys();
}

QList<int> SimPtzFamily::tracksOf(const QByteArray &deviceId, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heads.value(Key(deviceId, channel - 1)).tracks.keys();
}
