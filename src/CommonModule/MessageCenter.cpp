/*
 * Once a second takes the waiting alarm notices from the bridge, hands each to the registered
 * listeners and then, if sound is on, plays the sound for its type. start() sets the rounds going,
 * and setAlarmSource() can replace where alarms come from. Alarms of devices under removal are
 * dropped, as are all alarms of a round that begins while isConfigImported() holds. The listener
 * list and the removal marks share one mutex, which is not held while a listener runs.
 */
#include "MessageCenter.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "MessageDispatcher.h"

#include <QMutexLocker>

MessageCenter *MessageCenter::s_instance = nullptr;

MessageCenter *MessageCenter::instance()
{
    if (!s_instance)
        s_instance = new MessageCenter;
    return s_instance;
}

MessageCenter *MessageCenter::existingInstance()
{
    return s_instance;
}

void MessageCenter::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

MessageCenter::MessageCenter()
{
    // Without a bridge the list stays empty, and the round only clears ended removals.
    m_taker = [](QList<DEVICENOTICE *> &out) {
        if (CCommon *bridge = CCommon::existingInstance())
            bridge->TakePendingAlarms(out);
    };
    // The round falls on the whole second, as the pages' clocks do: one
    // wake-up a second serves them all.
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MessageCenter::onSlotDispatchAlarmMessage);
}

MessageCenter::~MessageCenter()
{
    m_timer.stop();
    QMutexLocker lock(&m_mutex);
    m_listeners.clear();
    // Covers an object destroyed other than through deleteInstance(), so that instance() does not
    // return a dangling pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

void MessageCenter::start()
{
    // Starting a running QTimer again would restart its interval, so repeated calls leave it
    // alone.
    if (!m_timer.isActive())
        m_timer.start(1000);
}

void MessageCenter::addListener(MessageDispatcher *listener)
{
    if (!listener)
        return;
    QMutexLocker lock(&m_mutex);
    // Duplicates are not filtered: a listener added twice is called twice for each alarm. The life
    // token lets a round notice that the listener has been destroyed.
    m_listeners.append(Listener{listener, listener->lifeToken()});
}

void MessageCenter::removeListener(MessageDispatcher *listener)
{
    if (!listener)
        return;
    QMutexLocker lock(&m_mutex);
    // Removes every entry of this listener; going backwards keeps removeAt from shifting entries
    // not yet looked at.
    for (int i = m_listeners.size() - 1; i >= 0; --i) {
        if (m_listeners.at(i).listener == listener)
            m_listeners.removeAt(i);
    }
}

int MessageCenter::listenerCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_listeners.size();
}

bool MessageCenter::isRegistered(MessageDispatcher *listener) const
{
    QMutexLocker lock(&m_mutex);
    for (const Listener &l : m_listeners) {
        if (l.listener == listener)
            return true;
    }
    return false;
}

void MessageCenter::setDeletingDevice(int deviceId)
{
    QMutexLocker lock(&m_mutex);
    // Also turns a mark that was already ending back into a running removal.
    m_deleting.insert(deviceId, Deleting);
}

void MessageCenter::endDeletingDevice(int deviceId)
{
    QMutexLocker lock(&m_mutex);
    // The mark is not erased at once, because alarms of the device may still be waiting. If
    // removal of device 7 ends between two rounds, the next round still drops its alarms and only
    // then forgets the mark. An id that was never marked stays unmarked.
    if (m_deleting.contains(deviceId))
        m_deleting.insert(deviceId, Ending);
}

bool MessageCenter::isDeletingDevice(int deviceId) const
{
    QMutexLocker lock(&m_mutex);
    return m_deleting.contains(deviceId);
}

void MessageCenter::setAlarmSource(AlarmTaker taker, ImportFlag configImported)
{
    m_taker = std::move(taker);
    m_configImported = std::move(configImported);
}

bool MessageCenter::isConfigImported() const
{
    // Either the own flag or the supplied function is enough; an empty function counts as no.
    return m_imported || (m_configImported && m_configImported());
}

QString MessageCenter::alarmSoundPath(int alarmType, const GlobalDataCenter &settings)
{
    switch (alarmType) {
    case AlarmType::VideoLost:
        return settings.getVideoLostSound();
    case AlarmType::MotionDetect:
        return settings.getMotionDetectSound();
    case AlarmType::VideoBlock:
        return settings.getVideoBlockSound();
    case AlarmType::AlarmInput:
        return settings.getOutAlarmSound();
    case AlarmType::FaceDetect:
    case AlarmType::FaceDetectOther:
    case AlarmType::FaceCapture:
    case AlarmType::FaceCaptureOther:
        return settings.getFaceDetectSound();
    case AlarmType::LineCross:
    case AlarmType::LineCrossOther:
        return settings.getLineBreakSound();
    case AlarmType::ZoneIntrusion:
        return settings.getZoneBreakSound();
    // Types without a sound of their own, such as DiskFull (20), give an empty path.
    default:
        return QString();
    }
}

void MessageCenter::dispatchAlarm(DEVICENOTICE *notice)
{
    if (!notice)
        return;
    bool ok = false;
    const int deviceId = notice->deviceId.trimmed().toInt(&ok);
    // No managed device has an id of 0 or below; such an alarm cannot be
    // placed by any listener.
    if (!ok || deviceId <= 0 || isDeletingDevice(deviceId))
        return;

    // Listeners run outside the lock on a copy of the list, so one may open a
    // modal box or add and remove listeners. One removed or destroyed earlier
    // in the round is not called.
    QList<Listener> listeners;
    {
        QMutexLocker lock(&m_mutex);
        listeners = m_listeners;
    }
    for (const Listener &entry : listeners) {
        if (!entry.listener)
            continue;
        // The token is checked before the pointer is used. isRegistered() compares addresses only,
        // so by itself it would accept a new listener created where a destroyed one had been.
        const std::shared_ptr<const bool> alive = entry.alive.lock();
        if (!alive || !*alive || !isRegistered(entry.listener))
            continue;
        // Listeners with receiveAlways at 0 get alarms only while m_popupLink is on.
        if (entry.listener->receiveAlways != 0 || m_popupLink)
            entry.listener->dispatchMessage(notice);
    }

    // Played once per alarm, after the listeners have returned and however many there were.
    if (m_soundEnabled) {
        GlobalDataCenter *settings = GlobalDataCenter::instance();
        settings->playSound(alarmSoundPath(notice->subCode, *settings));
    }
}

void MessageCenter::onSlotDispatchAlarmMessage()
{
    QList<DEVICENOTICE *> alarms;
    if (m_taker)
        m_taker(alarms);
    // Asked once, so the answer holds for the whole round even if it changes while listeners run.
    const bool importing = isConfigImported();

    while (!alarms.isEmpty()) {
        DEVICENOTICE *notice = alarms.takeFirst();
        if (!notice)
            continue;
        if (!importing)
            dispatchAlarm(notice);
        // Every notice taken is released here once, including those dropped for an import or a
        // removal; leaving early from the loop would leak the rest.
        notice->Release();
    }

    // Removals that have ended have had their last round of drops.
    QMutexLocker lock(&m_mutex);
    // Must come after the loop, since dispatchAlarm() still needs the ending marks to drop alarms.
    // Marks in the Deleting state stay for later rounds.
    for (auto it = m_deleting.begin(); it != m_deleting.end();) {
        if (it.value() == Ending)
            it = m_deleting.erase(it);
        else
            ++it;
    }
}
