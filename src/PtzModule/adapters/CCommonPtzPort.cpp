/*
 * Translates the PTZ pages' requests into calls on the bridge, the preset cache, the pad settings,
 * the log store and the message box. Each call looks its target up afresh, so the port holds no
 * pointer to the bridge itself and tolerates its absence. Notices run the other way: once someone
 * connects to a signal of the port, the bridge is linked and its device notices come out as
 * answered.
 */
#include "CCommonPtzPort.h"

#include "CCommon.h"
#include "HeldNotice.h"
#include "LiveNoticeView.h"
#include "LogDBInfo.h"
#include "PageRegistry.h"
#include "PresetCache.h"
#include "PtzPadSettings.h"
#include "SqlLogDatabase.h"
#include "ZMessageBox.h"

#include <QMetaMethod>

CCommonPtzPort::CCommonPtzPort()
    : m_links([this](CCommon *c) { connect(c, &CCommon::signalDeviceNotice, this, &CCommonPtzPort::onNotice); })
{
}

void CCommonPtzPort::connectNotify(const QMetaMethod &signal)
{
    PtzPort::connectNotify(signal);
    // A listener to destroyed waits for the port's end, not for notices, so it does not cause a
    // link.
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed) && CCommon::existingInstance())
        m_links.bridge();
}

void CCommonPtzPort::onNotice(void *notice)
{
    // The view is a temporary that lives until the emit returns; a directly connected receiver
    // must not keep a reference to it.
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit answered(LiveNoticeView(n)); });
}

bool CCommonPtzPort::channelPlays(int device, int channel)
{
    CCommon *c = CCommon::existingInstance();
    if (!c)
        return false;
    // Streams 0 and 1 are asked in turn, and one that plays is enough. The flag is reset for each,
    // so a call that leaves it untouched counts as not playing.
    for (int stream = 0; stream < 2; ++stream) {
        int playing = 0;
        c->GetChannelState(device, channel, stream, &playing, nullptr, nullptr, nullptr);
        if (playing == 1)
            return true;
    }
    return false;
}

void CCommonPtzPort::direction(int device, int channel, int direction, int speed, int stop)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PtzControlDirection(device, direction, channel, speed, stop);
}

void CCommonPtzPort::lens(int device, int channel, int action, int item, int speed, int stop)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PtzControlLens(device, channel, action, item, speed, stop);
}

void CCommonPtzPort::preset(int device, int channel, int command, const QString &name, int number)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PtzControlPreset(device, channel, command, name, number);
}

void CCommonPtzPort::lineScan(int device, int channel, int command, bool start)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PtzControlLineScan(device, channel, command, start);
}

void CCommonPtzPort::track(int device, int channel, int command, const QString &name, int id,
                           bool start)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PtzControlTrack(device, channel, command, name, id, start);
}

void CCommonPtzPort::set3dPositioning(bool on)
{
    // Pad settings come from the page registry and work without a bridge; with none registered the
    // request is dropped.
    if (PtzPadSettings *pad = PageRegistry::instance().ptzPadSettings())
        pad->setPositioning(on);
}

int CCommonPtzPort::ptzSpeed(int monitor)
{
    PtzPadSettings *pad = PageRegistry::instance().ptzPadSettings();
    return pad ? pad->speed(monitor) : PtzPadSettings::DefaultSpeed;
}

void CCommonPtzPort::setPtzSpeed(int monitor, int speed)
{
    if (PtzPadSettings *pad = PageRegistry::instance().ptzPadSettings())
        pad->setSpeed(monitor, speed);
}

QList<PresetPointDBInfo> CCommonPtzPort::presetsOfChannel(int device, int channel)
{
    QList<PresetPointDBInfo> list;
    // The preset cache is used only while a bridge exists; otherwise the caller gets an empty
    // list.
    if (CCommon::existingInstance())
        PresetCache::instance()->ofChannel(&list, device, channel);
    return list;
}

int CCommonPtzPort::maxPresetId()
{
    CCommon *c = CCommon::existingInstance();
    // Without a bridge the highest id is reported as 0.
    return c ? PresetCache::instance()->maxId() : 0;
}

void CCommonPtzPort::addPresetCache(const PresetPointDBInfo &preset)
{
    if (CCommon::existingInstance())
        PresetCache::instance()->add(preset);
}

void CCommonPtzPort::removePresetCache(int number)
{
    if (CCommon::existingInstance())
        PresetCache::instance()->remove(number);
}

bool CCommonPtzPort::presetCache(int number, PresetPointDBInfo *out)
{
    CCommon *c = CCommon::existingInstance();
    if (!c || !out)
        return false;
    PresetPointDBInfo found;
    PresetCache::instance()->get(&found, number);
    // A miss is recognised by the id not matching the number asked for. The caller's record is
    // written only on a hit and otherwise stays as it was.
    if (found.presetPointId != number)
        return false;
    *out = found;
    return true;
}

bool CCommonPtzPort::presetNameExists(const QString &name, int number)
{
    CCommon *c = CCommon::existingInstance();
    return c && PresetCache::instance()->nameExists(name, number);
}

QString CCommonPtzPort::userName()
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->GetUserName() : QString();
}

void CCommonPtzPort::showMessage(const QString &text, const QString &title)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok, title, 0);
}

bool CCommonPtzPort::addOperationLog(LogDBInfo &log)
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    // False means that there is no store or that the store did not take the entry.
    return store && store->addLog(log);
}
