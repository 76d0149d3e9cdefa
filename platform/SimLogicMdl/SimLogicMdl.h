#pragma once

#include "LogicMdl.h"
#include "SimAlarm.h"
#include "SimAlarmFlood.h"
#include "SimClock.h"
#include "SimPersonLibrary.h"
#include "SimContext.h"
#include "SimEvent.h"
#include "SimFamily.h"
#include "SimLogEntry.h"
#include "SimSite.h"
#include "SimSiteSpec.h"
#include "SimVisitorMatcher.h"

#include <QList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>
#include <mutex>
#include <thread>
#include <utility>

class SimControl;
class SimFaceSearch;
class SimAlarmOutputFamily;

// The simulated back end. sendRequest copies the record into the inbox and
// returns; one worker thread runs the request families and the site's
// schedule and calls the client's callback, never while holding the lock.
// Direct calls take the lock only for a short look at the site's state.
class SimLogicMdl : public ILogicMdl, private SimContext
{
public:
    explicit SimLogicMdl(const SimSiteSpec &site);
    ~SimLogicMdl() override;

    SimControl *control() const { return m_control.get(); }

    // ILogicMdl
    void setMessageCallback(LogicMdlMessageCallback callback, int userValue) override;
    void stop() override;
    int sendRequest(const LogicMessage *msg, int flag) override;

    int openSound(const char *deviceId, int channel, int stream) override;
    int closeSound() override;
    int setVolume(const char *deviceId, int channel, int stream, int volume) override;
    int getVolume(const char *deviceId, int channel, int stream, int *volume) override;
    int playbackFaster(int handle) override;
    int playbackSlower(int handle) override;
    int playbackNormal(int handle) override;
    int playbackStep(int handle, int backward) override;
    int openLocalFile(int valueA, const char *path, int valueB) override;
    int stopPlay(int handle) override;
    int pausePlay(int handle) override;
    int localPlayFaster(int handle) override;
    int localPlaySlower(int handle) override;
    int localPlayNormal(int handle) override;
    int localPlayStep(int handle, int backward) override;
    int getDeviceState(const char *deviceId, int *loggedIn, int *out2, int *out3, int *out4,
                       int *out5) override;
    int getChannelState(const char *deviceId, int channel, int stream, int *playing, int *playback,
                        int *recording, int *talking) override;
    int64_t getPlayInfo(int kind, int handle, int *out1, int *out2, int *out3, int *out4, int *out5,
                        int *out6) override;
    int getSoundState(int *a, int *b, int *kind, char *deviceIdText, int *channel, int *f,
                      int *g) override;
    int getVideoSize(int handle, int *value, int *width, int *height) override;
    int getBitRate(int handle, const char *deviceId, int channel, int *state, int *byteRate) override;
    void setStorePaths(const char *alarmPicDir, const char *alarmVideoDir,
                       const char *compareDir) override;
    void setSpaceLimit(int64_t bytes) override;
    int getFaceFeatureSize() override;
    int extractFaceFeature(const unsigned char *jpeg, const unsigned char *rawBits, int zero1,
                           int zero2, int width, int height, int byteCount, float *feature) override;
    int downloadFacePicture(int id, char *destination, void *record) override;
    int setSubStationChannels(const char *stationId, const void *block) override;
    int setSubStationUser(const char *stationId, const void *record) override;
    int seekPlay(int handle, float position) override;
    float getPlayPos(int handle) override;
    int getPlayTime(int handle) override;
    int getFileTime(int handle) override;
    int setAlarmVideoLocalAbility(const char *deviceId, bool storeLocally) override;
    int pauseAlarmVideo(const char *deviceId, int channel, int *pause) override;

private:
    friend class SimControl;

    struct Inbound
    {
        LogicMessage message;
        int flag;
    };
    using DueKey = std::pair<qint64, quint64>;   // due time, arrival order

    // SimContext
    SimSite &site() override { return m_site; }
    qint64 nowMs() const override { return m_clock.nowMs(); }
    void answerAfter(qint64 delayMs, Builder build) override;
    bool answersAtOnce() const override { return m_immediate; }
    QDateTime wallTime() const override { return m_clock.wallTime(m_clock.nowMs()); }

    void run();

    // Hands the requests received to their handlers (the lock held).

    void handleInboxLocked();
    void registerFamily(int family, SimFamily *handler);
    // Codes of a family that another handler answers (the alarm family's
    // codes are shared by alarm recordings, face comparisons and outputs).
    void registerCodes(std::initializer_list<int> codes, SimFamily *handler);
    bool isIdleLocked() const;
    qint64 nextDueLocked() const;
    void fireDueEventsLocked(qint64 now);
    // Applies one event now; used by the schedule and by the control interface.
    void executeLocked(const SimEvent &event);
    void reportAlarmLocked(const QString &key, int type, int channel);
    void reportAlarmLocked(const SimAlarm &alarm);
    // The camera captures a face (or nobody): the picture goes into the
    // capture folder and every login of the device gets 804 of type 154.
    void reportFaceLocked(const QString &key, int face, int channel);
    void logCall(const char *name, const char *deviceId, const QStringList &args = QStringList());
    void appendLogLocked(const SimLogEntry &entry);
    static void freeBlocks(SimAnswer &answer);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::thread m_worker;
    std::atomic<bool> m_stopping{false};
    bool m_delivering = false;
    bool m_immediate = false;

    LogicMdlMessageCallback m_callback = nullptr;
    int m_userValue = 0;

    SimClock m_clock;
    SimSite m_site;
    std::deque<Inbound> m_inbox;
    std::map<DueKey, Builder> m_pending;
    quint64 m_sequence = 0;
    QList<SimEvent> m_events;
    SimAlarmFlood m_flood;
    // Where alarm pictures go (setStorePaths); empty: alarms take none.
    QString m_alarmPictureFolder;
    QList<SimLogEntry> m_log;
    std::map<int, std::unique_ptr<SimFamily>> m_families;
    std::unique_ptr<SimControl> m_control;
    SimPersonLibrary m_persons;
    std::map<int, SimFamily *> m_codeHandlers;  // before the family's handler
    std::vector<std::unique_ptr<SimFamily>> m_codeOwners;
    SimFaceSearch *m_faceSearch = nullptr;  // owned by m_codeOwners
    SimAlarmOutputFamily *m_alarmOutputs = nullptr;  // owned by m_codeOwners
    SimVisitorMatcher m_visitors{m_persons};
    int m_faceShots = 0;
    int m_subStationUserResult = 0;       // non-zero: every user record fails with it
    int m_subStationChannelsResult = 0;   // non-zero: every channel block fails with it
};
