#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class DEVICENOTICE;
class GlobalDataCenter;
class MessageDispatcher;

// The alarm road: once a second it takes the pending alarm notices from the
// bridge, hands each to the registered listeners (all of them while the
// pop-up link is on, else only those that receive always) and plays the alarm
// type's sound when alarm sound is on. Alarms of a device being removed are
// dropped, and all alarms while a configuration import is flagged.
class MessageCenter : public QObject
{
    Q_OBJECT
public:
    static MessageCenter *instance();
    // The centre when it exists; never creates it.
    static MessageCenter *existingInstance();
    static void deleteInstance();

    // Starts the one-second dispatch unless it runs.
    void start();
    bool isRunning() const { return m_timer.isActive(); }

    // Listeners in registration order; the same one may be added twice and
    // then hears each alarm twice. Null is ignored. removeListener takes out
    // every occurrence.
    void addListener(MessageDispatcher *listener);
    void removeListener(MessageDispatcher *listener);
    int listenerCount() const;

    void setPopupLink(bool on) { m_popupLink = on; }
    bool isPopupLink() const { return m_popupLink; }
    void setSoundEnabled(bool on) { m_soundEnabled = on; }
    bool isSoundEnabled() const { return m_soundEnabled; }

    // Marks a device whose removal has begun: its alarms are dropped from now
    // on. endDeletingDevice ends the removal: the mark stays for one more
    // dispatch round, to drop alarms the back end sent before the device was
    // let go, and is cleared afterwards. While marked, the id is not handed
    // out again (see isDeletingDevice).
    void setDeletingDevice(int deviceId);
    void endDeletingDevice(int deviceId);
    bool isDeletingDevice(int deviceId) const;

    // One notice to the listeners and the sound (not released here).
    void dispatchAlarm(DEVICENOTICE *notice);

    // The sound file for an alarm type; empty for types without a sound.
    static QString alarmSoundPath(int alarmType, const GlobalDataCenter &settings);

    // Where alarms come from: the taker moves the pending notices into the
    // list (one reference each for the centre), by default from the bridge;
    // the flag tells whether a configuration import is in progress too.
    using AlarmTaker = std::function<void(QList<DEVICENOTICE *> &)>;
    using ImportFlag = std::function<bool()>;
    void setAlarmSource(AlarmTaker taker, ImportFlag configImported);

    // Set when a configuration import starts; nothing clears it before the
    // program ends (the import restarts it).
    void setConfigImported(bool on) { m_imported = on; }
    bool isConfigImported() const;

signals:
    void synchSoundStatus();
    void synchPopupStatus();

public slots:
    // One round of the dispatch timer: takes the pending alarms and hands
    // them to the listeners.
    void onSlotDispatchAlarmMessage();

private:
    MessageCenter();
    ~MessageCenter() override;

    struct Listener
    {
        MessageDispatcher *listener;
        std::weak_ptr<const bool> alive;
    };
    enum MarkState { Deleting = 1, Ending = 2 };

    bool isRegistered(MessageDispatcher *listener) const;

    mutable QMutex m_mutex;          // listeners and deletion marks
    QList<Listener> m_listeners;
    bool m_soundEnabled = false;
    QTimer m_timer;
    bool m_popupLink = true;
    QMap<int, int> m_deleting;       // device id -> MarkState
    AlarmTaker m_taker;
    ImportFlag m_configImported;
    bool m_imported = false;

    static MessageCenter *s_instance;
};
