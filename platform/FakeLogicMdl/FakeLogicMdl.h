// A recording back end for tests.
//
// Put it in place before the bridge is created:
//     LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
//     CCommon::instance();
//     FakeLogicMdl *fake = FakeLogicMdl::current();
// It records every request (a copy of the record and the send flag) and every
// direct call (name and arguments), answers the direct calls from states the
// test sets, and delivers answers through the registered callback on the
// calling thread or on threads of its own, as the real back end does.
#pragma once

#include "LogicMdl.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class FakeLogicMdl : public ILogicMdl
{
public:
    struct Request
    {
        LogicMessage msg;
        int flag = 0;
    };
    struct Call
    {
        QString name;
        QVariantList args;  // texts as QByteArray, numbers as int/qint64/float/bool
    };

    // ---- Entry points --------------------------------------------------
    static LogicMdlEntryPoints entryPoints();
    // The object made by the last CreateLogicMdl, until DestroyLogicMdl.
    static FakeLogicMdl *current();
    // "init", "create", "destroy", "uninit" and the interface's "setMessageCallback",
    // "stop", "setStorePaths", "setSpaceLimit", in the order they happened.
    static QStringList lifecycleLog();
    static void resetLifecycle();
    // Makes CreateLogicMdl return no object.
    static void setCreateReturnsNull(bool on);

    FakeLogicMdl();
    ~FakeLogicMdl() override;

    // ---- What the client sent ------------------------------------------
    QList<Request> requests() const;
    QList<Request> requestsWithCode(int code) const;
    int requestCount() const;
    Request lastRequest() const;
    void clearRequests();

    QList<Call> calls() const;
    QList<Call> callsNamed(const QString &name) const;
    void clearCalls();

    QByteArray alarmPicDir() const;
    QByteArray alarmVideoDir() const;
    QByteArray compareDir() const;
    int64_t spaceLimit() const;

    // Called (on the sending thread) for every request after it is recorded.
    void setRequestHook(std::function<void(const LogicMessage &, int)> hook);
    // Fills the record downloadFacePicture is given (after recording the call).
    void setFacePictureHook(std::function<void(int id, const char *destination, void *record)> hook);

    // ---- States the direct calls report --------------------------------
    void setLoggedIn(int deviceId, bool loggedIn);
    // channel counted from 0, as the back end sees it
    void setChannelState(int deviceId, int channel, int stream, int playing, int playback,
                         int recording, int talking);
    void setSoundState(int a, int b, int kind, const QByteArray &deviceText, int channel, int f,
                       int g);
    void setPlayInfo(int handle, const QList<int> &outputs, int64_t result = 0);
    void setVideoSize(int width, int height);
    void setBitRate(int state, int byteRate);
    void setVolume(int volume);
    void setFaceFeatureSize(int floats);
    // Result returned by a named call (default 0).
    void setResult(const QString &call, int value);

    // ---- Answering -----------------------------------------------------
    bool hasCallback() const;
    bool isStopped() const;
    // Runs the callback on the calling thread (nothing after stop()).
    void answer(const LogicMessage &msg);
    // Runs the callback on a new thread and joins it.
    void answerFromThread(const LogicMessage &msg);
    // Splits msgs into `threads` runs (round robin) and delivers each run in
    // order from its own thread, all threads at once; joins them.
    void answerFromThreads(const QList<LogicMessage> &msgs, int threads);

    // A record filled the way the back end answers; texts are cut to their fields.
    static LogicMessage makeAnswer(int code, int value1 = 0, int value2 = 0, int value3 = 0,
                                   int value4 = 0, const QByteArray &text1 = QByteArray(),
                                   const QByteArray &text2 = QByteArray(),
                                   const QByteArray &text3 = QByteArray());

    // ---- ILogicMdl -----------------------------------------------------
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
    int64_t getPlayInfo(int kind, int handle, int *out1, int *out2, int *out3, int *out4,
                        int *out5, int *out6) override;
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

    // The last sub-station user record received (912 bytes).
    QByteArray lastSubStationUserRecord() const;

private:
    int record(const QString &name, const QVariantList &args);
    int resultOf(const QString &name) const;

    mutable QMutex m_mutex;
    LogicMdlMessageCallback m_callback = nullptr;
    int m_userValue = 0;
    bool m_stopped = false;
    QList<Request> m_requests;
    QList<Call> m_calls;
    QHash<QString, int> m_results;
    QHash<QByteArray, bool> m_loggedIn;
    QHash<QString, QList<int>> m_channelStates;
    QList<int> m_sound{0, 0, 0, 0, 0, 0};
    QByteArray m_soundDevice;
    QHash<int, QList<int>> m_playInfo;
    QHash<int, int64_t> m_playInfoResult;
    int m_width = 0, m_height = 0, m_bitState = 0, m_byteRate = 0, m_volume = 0;
    int m_featureSize = 0;
    QByteArray m_picDir, m_videoDir, m_compareDir;
    int64_t m_spaceLimit = 0;
    QByteArray m_subStationUser;
    std::function<void(const LogicMessage &, int)> m_hook;
    std::function<void(int, const char *, void *)> m_facePictureHook;
};
