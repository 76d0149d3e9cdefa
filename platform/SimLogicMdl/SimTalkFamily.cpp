/*
 * Answers talk-back requests from a single session record shared by the whole process. handle
 * settles the outcome at once, updating the record and the channel's talking flag together, and
 * then schedules the answer with the result already fixed. State changes during the device's
 * latency therefore don't alter that answer.
 */
#include "SimTalkFamily.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimSite.h"

#include <QHash>
#include <QMutex>

#include <cstring>

namespace {

// Guards the four variables below. handle calls into the site while holding it, so the site must
// not call back into this class from there.
QMutex g_lock;
bool g_open = false;
QByteArray g_device;
int g_channel0 = 0;
QHash<int, int> g_forced;

void setTalking(SimSite &site, const QByteArray &deviceId, int channel0, bool on)
{
    // Reads the whole activity and writes it back so that its other fields survive.
    SimChannelActivity a = site.activity(deviceId, channel0);
    a.talking = on;
    site.setActivity(deviceId, channel0, a);
}

} // namespace

void SimTalkFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    if (request.code != LogicCode::StartTalk && request.code != LogicCode::StopTalk)
        return;
    const int code = request.code;
    const int channel0 = request.value2;
    const intptr_t requester = request.requester;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    SimSite &site = context.site();
    const QString key = site.sessionDevice(deviceId);
    // Null for an unknown session or an unreachable device; a start then fails and the answer goes
    // out without delay.
    const SimDeviceSpec *dev = key.isEmpty() || !site.isReachable(key) ? nullptr : site.device(key);

    int result = -1;
    {
        QMutexLocker lock(&g_lock);
        // value() returns 0 for a code that was not set, so contains() is asked as well. A forced
        // negative wins over the outcome: with -5 set for StartTalk, the answer carries -5 and no
        // session opens.
        const bool forcedSet = g_forced.contains(code);
        const int forced = g_forced.value(code);
        if (code == LogicCode::StartTalk) {
            // With videoIn 4, channels 0 to 3 pass. A second start is refused while a session is
            // open, even for the same channel.
            const bool ok = dev && channel0 >= 0 && channel0 < dev->videoIn && !g_open
                            && (!forcedSet || forced >= 0);
            if (ok) {
                g_open = true;
                g_device = deviceId;
                g_channel0 = channel0;
                setTalking(site, deviceId, channel0, true);
                result = 0;
            } else {
                result = forcedSet && forced < 0 ? forced : -1;
            }
        } else {
            // Does not look at dev, so a session can still be closed after its device became
            // unreachable.
            const bool match = g_open && g_device == deviceId && g_channel0 == channel0;
            if (match && (!forcedSet || forced >= 0)) {
                g_open = false;
                setTalking(site, deviceId, channel0, false);
                g_device.clear();
                result = 0;
            } else {
                result = forcedSet && forced < 0 ? forced : -1;
            }
        }
    }
    context.answerAfter(dev ? dev->latencyMs : 0, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = code;
        m.requester = requester;
        m.value1 = result;
        m.value2 = channel0;
        SimDeviceFamily::putText(m.text1, sizeof m.text1, deviceId);
    });
}

void SimTalkFamily::setAnswerResult(int code, int value1)
{
    QMutexLocker lock(&g_lock);
    g_forced.insert(code, value1);
}

void SimTalkFamily::clearAnswerResults()
{
    QMutexLocker lock(&g_lock);
    g_forced.clear();
}

// The outputs are written even when the result is false; channel0 may then still hold the last
// session's channel.
bool SimTalkFamily::session(QByteArray *deviceId, int *channel0)
{
    QMutexLocker lock(&g_lock);
    if (deviceId)
        *deviceId = g_device;
    if (channel0)
        *channel0 = g_channel0;
    return g_open;
}

void SimTalkFamily::shutdown()
{
    QMutexLocker lock(&g_lock);
    g_open = false;
    g_device.clear();
    g_channel0 = 0;
    g_forced.clear();
}
