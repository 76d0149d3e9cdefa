// The bridge to the back end and the application-wide hub.
//
// CCommon is the one owner of the back end (ILogicMdl): every request to a
// device, every direct call and every answer goes through it. Answers arrive
// on the back end's threads and reach the pages as DEVICENOTICE objects on the
// GUI thread through signalDeviceNotice. Pages that do not know each other
// meet through its signals.
#pragma once

#include "AnswerPump.h"
#include "WallSceneRequests.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "EventDBInfo.h"
#include "IAddRefAble.h"
#include "LogicMdl.h"
#include "LogicBlock.h"
#include "LogicMdlLibrary.h"
#include "NoticeRoad.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>

class QTimer;
class IAlarmSubscriptionFilter;
class IDeviceIdSource;
class ILiveScreenRegistry;
class QFont;
class QWidget;

class CCommon : public IAddRefAble, private NoticeRoad, private LogicBlock
{
    Q_OBJECT
public:
    // ---- Lifecycle -------------------------------------------------------
    // The process-wide bridge; created (without parent) on the first call,
    // which must be made on the GUI thread. Creating it loads and starts the
    // back end.
    static CCommon *instance();
    // Stops and unloads the back end, then deletes the bridge.
    static void DeleteInstance();
    // The bridge when it exists; never creates it.
    static CCommon *existingInstance();

    // Installs the alarm-subscription filter the callback asks (nullptr puts
    // back the pass-all filter). Install it on the GUI thread before the
    // bridge is created; the filter must outlive the back end.
    static void SetAlarmSubscriptionFilter(IAlarmSubscriptionFilter *filter);
    static IAlarmSubscriptionFilter *alarmSubscriptionFilter();

    // Installs the device directory's id list used by DevVerifyTime.
    static void SetDeviceIdSource(IDeviceIdSource *source);

    // Stops the back end's threads: no answer arrives afterwards. Shutdown
    // calls it before deleting the singletons the callback can reach (the
    // subscription filter, the stores); the bridge itself goes last.
    void StopBackEnd();

    // True while a back-end interface object is held.
    bool hasBackEnd() const { return m_logic != nullptr; }
    // True while the back end may still answer (held and not stopped).
    bool isBackEndRunning() const { return m_logic != nullptr && !m_backEndStopped; }

    // ---- Answer road -----------------------------------------------------
    // The callback registered with the back end; runs on the back end's threads.
    static void onLogicMdlMessage(const LogicMessage *msg, int userValue);

    // Starts the 100 ms notice tick (the main window calls it after login;
    // answers received earlier wait in the queue). From then on an answer
    // also wakes the GUI thread as it arrives; the tick is the fallback and
    // lets go of old notices. The argument is not used.
    void StartNoticeTimer(int unused = 0);

    // Hands the pending alarm notices to the caller (exchanging lists): the
    // caller then owns one reference of each. Only MessageCenter calls it.
    int TakePendingAlarms(QList<DEVICENOTICE *> &out);

    // Play-time table fed by the back end's play-progress answers (507).
    void SetPlayTime(int handle, qint64 time);
    qint64 GetPlayTimeOf(int handle);
    void RemovePlayTime(int handle);
    void ClearPlayTimeMap();

    // Seam for tests and tools: the clock (seconds since 1970) that stamps
    // notices and decides their release, times the view preview's dwell and
    // the online search's time-out; and the share of a tick spent draining
    // the answer queue.
    void SetNoticeClock(std::function<qint64()> nowSeconds);
    // Now on that clock (the view preview's dwell is timed on it too).
    qint64 NoticeNow() const { return m_clock(); }
    void SetTickBudgetMs(int ms);
    int queuedAnswerCount() const;
    int heldNoticeCount() const;
    int pendingAlarmCount() const;
    // The delay the notice tick was last set to (ms); -1 while none is due.
    int noticeTickDelayMs() const;

    // Turns the oldest queued answer into a notice and broadcasts it as its
    // code says. Returns false when the queue was empty.
    bool dispatchNotices();

    // ---- Direct calls ----------------------------------------------------
    // Channels are counted from 1 and passed to the back end from 0. Outputs
    // may be null.
    int OpenSound(int deviceId, int channel, int stream);        // -1 when not logged in
    int CloseSound();
    int SetVolume(int deviceId, int channel, int stream, int volume);  // -1 when not logged in
    int GetVolume(int deviceId, int channel, int stream, int *volume);
    // Sound of a playback, named by its window handle (device 0, channel 0):
    // no login check, the playback already holds the device.
    int OpenPlaySound(int handle);
    int SetPlayVolume(int handle, int volume);
    int GetPlayVolume(int handle, int *volume);
    int PlaybackFaster(int handle);
    int PlaybackSlower(int handle);
    int PlaybackNormal(int handle);
    int PlaybackStep(int handle, int backward);
    int OpenLocalFile(int valueA, const QString &path, int valueB);
    int StopPlayHandle(int handle);
    int PausePlayHandle(int handle);
    int LocalPlayFaster(int handle);
    int LocalPlaySlower(int handle);
    int LocalPlayNormal(int handle);
    int LocalPlayStep(int handle, int backward);
    int GetDeviceState(int deviceId, int *loggedIn, int *out2 = nullptr, int *out3 = nullptr,
                       int *out4 = nullptr, int *out5 = nullptr);
    // True when the back end reports the device logged in.
    bool IsDeviceLoggedIn(int deviceId);
    int GetChannelState(int deviceId, int channel, int stream, int *playing, int *playback,
                        int *recording, int *talking);
    qint64 GetPlayInfo(int kind, int handle, int *out1, int *out2, int *out3, int *out4,
                       int *out5, int *out6);
    // deviceId receives the id of the open audio output, channel counted from 1.
    int GetSoundState(int *a, int *b, int *kind, int *deviceId, int *channel, int *f, int *g);
    int GetVideoSize(int handle, int *value, int *width, int *height);
    int GetBitRate(int handle, int deviceId, int channel, int *state, int *byteRate);
    void SeekPlayback(int handle, float position);
    float GetPlayPosition(int handle);
    int GetPlayTime(int handle);
    int GetFileTime(int handle);
    int GetFaceFeatureSize();
    // picture: JPEG bytes or a picture file path (UTF-8), or null.
    int ExtractFaceFeature(const char *picture, const unsigned char *rawBits, int zero1, int zero2,
                           int width, int height, int byteCount, float *feature);
    void DownloadFacePicture(int id, char *destination, void *record);
    int SetSubStationChannels(int stationId, const void *block);
    int AddSubStationUser(int stationId, const QString &userName, const QString &password);
    int DeleteSubStationUser(int stationId, const QString &userName, const QString &password);
    void SetAlarmVideoLocalAbility(const QString &deviceId, bool storeLocally);
    void PauseAlarmVideo(const QString &deviceId, int channel, int pause);

    // Byte layout of the sub-station user record.
    enum {
        SubStationUserNameOffset = 4,
        SubStationUserNameBytes = 16,
        SubStationPasswordOffset = 20,
        SubStationPasswordBytes = LOGICMDL_SUBSTATION_USER_SIZE - 20 - 1
    };

    // A device id as the back end's text fields carry it.
    static QByteArray DeviceText(int deviceId);

    // Records the capacity (in entries) of a reply buffer a request hands to
    // the back end, so the answer's entry count cannot run past it.
    void RegisterReplyBuffer(const void *buffer, int entries);

    // ---- Live video, snapshots, local recording, talk-back ---------------
    // Channels are counted from 1. Methods with a login test return -1 and
    // send nothing unless the device is logged in; otherwise 0.
    static void SetLiveScreenRegistry(ILiveScreenRegistry *registry);
    int StartRealPlay(int hwnd, int streamType, int channel, int deviceId, int unused, int groupId);
    int StopRealPlay(int hwnd, int streamType, int channel, int deviceId, int keepRegistration);
    int StartLocalRecord(int channel, int valueA, int deviceId, const QString &path, int valueB,
                         int flag);
    int StopLocalRecord(int channel, int valueA, int deviceId, int flag);
    int CaptureRealPicture(int channel, int streamType, int hwnd, int deviceId, const QString &path);
    // rect: 16 bytes (four 32-bit values); playback 1 sends 515, else 219.
    int SetWindowRect(int valueA, int valueB, int deviceId, int valueC, int valueD,
                      const void *rect, int playback, int unused = 0);
    int CapturePlaybackPicture(int deviceId, int channel, int hwnd, const QString &path, int value);
    int StartTalk(int deviceId, int mode, int channel);
    int StopTalk(int deviceId, int channel);

    // ---- Device login, logout, search ------------------------------------
    void LoginDevice(const DeviceDBInfo &device, bool test);
    void ReloginDevice(const DeviceDBInfo &device);
    void ReleaseDevice(int deviceId, int deviceClass);
    // False (nothing sent) while a search runs; a search unanswered for
    // SearchTimeoutSecs no longer counts as running.
    bool SearchOnlineDevices(int mode);
    bool IsOnlineSearchRunning() const;
    enum { SearchTimeoutSecs = 30 };

    // ---- Record search, playback, downloads ------------------------------
    // recording: a 616-byte record attribute as the search answer gave it.
    // Times are "yyyy-MM-dd hh:mm:ss" local time; a time that does not read
    // is refused with -1 and nothing is sent.
    // The requester comes back in every answer 501, so a searcher can tell
    // its own answers from those of an earlier search.
    int SearchRecordFiles(int kind, int subKind, int channel, const QString &begin,
                          const QString &end, int deviceId, const QString &card, int extra,
                          intptr_t requester = 0);
    int CloseRecordSearch(int deviceId, int channel, int handle);
    int StartPlayback(int hwnd, int channel, int deviceId, const void *recording, int value);
    int PausePlayback(int channel, int handle, int deviceId, int pause);
    int StopPlayback(int deviceId, int channel, int handle, int flag, int value);
    int SyncPlayback(int deviceId, int handle, int channel, int value);
    void SaveAlarmVideo(int valueA, int valueB, const QString &path);
    void StopAlarmVideoSave(int handle);
    void StartDownload(int deviceId, int channel, const void *recording, const QString &path,
                       int value);
    void StopDownload(int deviceId, int channel, const void *recording);

    // ---- PTZ ---------------------------------------------------------------
    // The start/stop values are passed through as the caller gives them.
    int PtzControlDirection(int deviceId, int direction, int channel, int speed, int start);
    void PtzControlLens(int deviceId, int channel, int action, int item, int speed, int on);
    void PtzControlPreset(int deviceId, int channel, int command, const QString &name,
                          int presetNumber);
    void PtzPosition3D(int deviceId, int channel, int valueA, int valueB, int valueC);
    void PtzControlLineScan(int deviceId, int channel, int command, bool flag);
    void PtzControlTrack(int deviceId, int channel, int command, const QString &text, int value,
                         bool flag);

    // ---- Alarm output, alarm recording, comparison history ---------------
    int ControlAlarmOutput(int output, int value, int deviceId);
    int QueryIntelCompare(int kind, const QString &text, const QString &begin, const QString &end,
                          int index, int count, int server, int flag);
    void QueryIntelCompareDetail(int index, void *buffer);
    void StartAlarmRecord(const QString &deviceId, int channel, int value, const void *recording,
                          intptr_t requester);
    void StopAlarmRecord(const QString &deviceId, int channel, int value, intptr_t requester);

    // ---- Face servers and the person library -----------------------------
    void AddPersonToLibrary(int kind, void *person);
    void AddVisitorPerson(int kind, void *person, int valueA, int valueB);
    // mode 0 (906) or 1 (907); -1 when refused.
    int ManuIntelCompare(int value, const void *picture, int byteCount, const QString &text,
                         int mode, int flag);
    void LoginFaceServer(const QString &address, int server, const QString &user,
                         const QString &password, intptr_t requester);
    void LogoutFaceServer(int server, intptr_t requester);
    void SearchFaceServerGroups(int kind, int maxEntries, void *buffer, const QString &filter,
                                int server, intptr_t requester);
    void SearchFaceServerPersons(int kind, int maxEntries, void *buffer, const QString &filter,
                                 int server, intptr_t requester);
    void SearchFaceServerFaces(int kind, int maxEntries, void *buffer, const QString &filter,
                               int server, intptr_t requester);
    // entry: the caller's 720-byte channel entry, handed over with the request.
    void AddDevToFaceServer(void *entry, int value, const QString &deviceText, int server,
                            intptr_t requester);
    void DelDevFromFaceServer(const QString &textA, int valueB, int channel, int valueC,
                              const QString &textD, int server, intptr_t requester);
    void GetDevsFromFaceServer(int maxEntries, void *buffer, int server, intptr_t requester);
    void StartFaceServerAnalyze(const QString &text, int server, intptr_t requester);
    void StopFaceServerAnalyze(const QString &text, int server, intptr_t requester);
    void GetFaceServerAnalyzeInfo(int server, intptr_t requester);

    // ---- Decoders and TV walls ---------------------------------------------
    // Blocks the answer path frees (split blocks, polling blocks, the virtual
    // matrix) must come from AllocBlock.
    void SyncDecodeScene(int valueA, int valueB, int decoderId);
    void GetDecodeScene(int valueA, int valueB, int decoderId);
    void SetDecoderFullScreen(int valueA, int window, int decoderId);
    void SetDecoderSplit(int valueA, int windowCount, int decoderId, bool fit);
    static int DecoderSplitCode(int windowCount, bool fit);
    void StartDecodePolling(void *block, int decoderId);
    void SetDecodePolling(void *block, int decoderId, int valueA, int valueB);
    void StopAllDecodePolling(int decoderId);
    void StopDecodePolling(int valueA, int valueB, int decoderId);
    void RefreshDecoderOnline(int value, void *buffer, const QString &decoder, intptr_t requester,
                              int flag);
    void ModifyNVDecoder(int action, void *record, const QString &textB, const QString &master,
                         intptr_t requester, int flag);
    void GetDecoderNodes(void *buffer, const QString &decoder, intptr_t requester, int flag);
    void PositionDecoderNode(int value, const QString &textB, const QString &textA,
                             intptr_t requester, int flag);
    void GetDecoderMonitors(void *buffer, const QString &decoder, intptr_t requester, int flag);
    void SetVirtualMatrix(int value, void *matrix, const QString &decoder, intptr_t requester,
                          int flag);
    void GetDecoderVirtualScreens(int value, void *buffer, const QString &decoder,
                                  intptr_t requester, int flag);
    // May also be called from the TV-wall linkage thread.
    void OperateWallWindow(int operation, void *data, int valueA, int valueB, const QString &textB,
                           const QString &textA, intptr_t requester, int flag);
    void SelectWallWindow(int window, const QString &textB, const QString &textA,
                          intptr_t requester, int flag);
    // May also be called from the TV-wall linkage thread.
    void PlayOnWallWindow(int operation, int channel, void *data, const QString &textB,
                          const QString &textA, intptr_t requester, int flag);
    void GetWallScene(int operation, void *buffer, const QString &textB, const QString &textA,
                      intptr_t requester, int flag);
    void SetWallScene(int operation, int valueB, const int *valueA, void *block,
                      const QString &textB, const QString &textA, intptr_t requester, int flag);

    // ---- Current user and flags ---------------------------------------------
    // Name and password are limited in UTF-8 bytes (32 and 64). The password
    // is only checked for length, never kept: the lock screen verifies against
    // the user store.
    bool SetCurrentUser(const QString &name, const QString &password, int right);
    int GetUserRight() const;
    QString GetUserName() const;
    // The password output is always empty (see SetCurrentUser).
    bool GetUserAccount(QString *name, QString *password) const;
    void UpdateCurrentUserRight(const QString &name, int right);
    enum { UserNameBytes = 32, UserPasswordBytes = 64 };

signals:
    void signalDeviceNotice(void *notice);
    void signalDeviceDown(int deviceId);

public slots:
    // Sends the time-synchronisation request to every known device.
    void DevVerifyTime();
    // One round of the notice timer: routes the answers still queued,
    // releases expired notices and sends a scene request whose predecessor's
    // answer is overdue; then sets the timer for the next thing due, or
    // stops it when nothing waits.
    void onTimerTick();

private:
    CCommon();
    ~CCommon() override;
    Q_DISABLE_COPY(CCommon)

    void startBackEnd();
    void handOverStorage();
    void routeAnswer(LogicMessage *copy);
    void routeAlarm801(LogicMessage *copy);
    void routeAlarm804(LogicMessage *copy);
    void enqueueAnswer(LogicMessage *copy);
    void appendPendingAlarm(DEVICENOTICE *notice);
    void releaseExpiredNotices();
    void scheduleNoticeTick();
    void fillAndBroadcast(DEVICENOTICE *n, LogicMessage *m);
    // NoticeRoad: what the answer decoders ask of the bridge.
    void onlineSearchFinished() override;
    void deviceDown(int deviceId) override;
    int takeReplyCapacity(const void *buffer, int fallbackEntries) override;
    void requestWallScenes(const QString &decoder, const unsigned char *matrix) override;
    void wallSceneAnswered(intptr_t requester, const QString &decoder, const QString &screen) override;
    void sendNextWallScene();
    static void freeUnclaimedBlocks(LogicMessage *m, intptr_t self);
    int send(LogicMessage &msg, int flag);
    bool loggedIn(int deviceId) { return IsDeviceLoggedIn(deviceId); }

    // 1. pending alarms
    QList<DEVICENOTICE *> m_pendingAlarms;
    mutable QMutex m_pendingMutex;
    // 2. play times
    QMap<int, qint64> m_playTimes;
    QMutex m_playTimeMutex;
    // answer queue
    std::deque<LogicMessage *> m_answerQueue;
    mutable QMutex m_queueMutex;
    // 5. delayed release, oldest first
    std::deque<DEVICENOTICE *> m_delayedRelease;
    mutable QMutex m_delayedMutex;
    // reply buffers in flight and their capacities in entries
    QMap<const void *, int> m_replyCapacity;
    QMutex m_replyMutex;

    std::atomic<bool> m_onlineSearchRunning{false};
    qint64 m_searchStarted = 0;

    // 3. small state; 6. current user; 11. page state
    QByteArray m_userName;
    int m_userRight = 0;

    std::function<qint64()> m_clock;
    AnswerPump m_pump;
    QTimer m_pumpRound;
    std::atomic<int> m_answersGivenWay{0};
    // the virtual matrix's scene requests, one out at a time (GUI thread)
    WallSceneRequests m_wallScenes;

    // 7. notice tick: runs only while something waits for it
    QTimer m_noticeTimer;
    bool m_noticeTickStarted = false;

    // 12. the back end
    LogicMdlEntryPoints m_entry;
    bool m_entryResolved = false;
    ILogicMdl *m_logic = nullptr;
    bool m_backEndStopped = false;

    static std::atomic<CCommon *> s_instance;
    static std::atomic<IAlarmSubscriptionFilter *> s_filter;
    static IDeviceIdSource *s_deviceIds;
    static ILiveScreenRegistry *s_liveScreens;
};
