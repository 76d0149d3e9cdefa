/*
 * Decides whether a device may play its kept alarm recordings and leaves the playing to
 * SimReplayFamily. The device switches and the folder are shared by all instances and guarded by
 * one mutex. The static accessors lock it themselves and it is not recursive, so they must not be
 * called with it held.
 */
#include "SimAlarmRecordFamily.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimReplayFamily.h"

#include <QMutex>
#include <QSet>

namespace {
QMutex g_lock;
QSet<QByteArray> g_keeping;
QString g_folder;
}  // namespace

void SimAlarmRecordFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    switch (request.code) {
    case LogicCode::StartAlarmRecord: {
        // Nothing kept without the device's switch: a failed start.
        const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
        // isKeeping() has released the mutex before startKept() runs, so it is not held while the
        // replay starts.
        SimReplayFamily::startKept(request, context, !isKeeping(deviceId));
        break;
    }
    case LogicCode::StopAlarmRecord: SimReplayFamily::stopKept(request, context); break;
    default: break;
    }
}

void SimAlarmRecordFamily::setKeeping(const QByteArray &deviceId, bool keep)
{
    QMutexLocker lock(&g_lock);
    if (keep)
        g_keeping.insert(deviceId);
    else
        g_keeping.remove(deviceId);
}

bool SimAlarmRecordFamily::isKeeping(const QByteArray &deviceId)
{
    QMutexLocker lock(&g_lock);
    return g_keeping.contains(deviceId);
}

void SimAlarmRecordFamily::setFolder(const QString &folder)
{
    QMutexLocker lock(&g_lock);
    g_folder = folder;
}

QString SimAlarmRecordFamily::folder()
{
    QMutexLocker lock(&g_lock);
    return g_folder;
}

int SimAlarmRecordFamily::pause(const QByteArray &deviceId, int channel0, bool pause)
{
    return SimReplayFamily::pauseKept(deviceId, channel0, pause);
}

void SimAlarmRecordFamily::reset()
{
    // Forgets the switches and the folder only; a playback already running is not stopped here.
    QMutexLocker lock(&g_lock);
    g_keeping.clear();
    g_folder.clear();
}
