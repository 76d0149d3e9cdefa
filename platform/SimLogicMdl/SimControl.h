#pragma once

#include "SimAlarm.h"
#include "SimAlarmFlood.h"
#include "SimDecoderFamily.h"
#include "SimDeviceSpec.h"
#include "SimEvent.h"
#include "SimFaceServerSpec.h"
#include "SimLogEntry.h"
#include "SimSubStationSpec.h"
#include "SimVisitorMatcher.h"
#include "SimAlarmOutputFamily.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class ILogicMdl;
class SimLogicMdl;

// Steers a running simulated back end from tests and demonstrations; the
// client itself never uses it. Every method is thread-safe and returns at
// once; answers and alarms it causes still arrive through the callback on the
// back end's worker thread. Device keys are those of the site description.
class SimControl
{
public:
    // The control of a back end made by CreateLogicMdl; null for any other object.
    static SimControl *of(ILogicMdl *backEnd);
    // Why the last CreateLogicMdl returned null (empty after a success).
    static QString lastCreateError();

    // Devices
    bool addDevice(const SimDeviceSpec &device, QString *error = nullptr);
    // The device stops answering: every login it holds gets alarm 801 of type
    // 22 (device offline) and ends; logins time out until it is restored.
    bool dropDevice(const QString &key);
    bool restoreDevice(const QString &key);
    // 0 or 1 lets logins succeed with that value; a negative code refuses them.
    bool setLoginResult(const QString &key, int result);
    bool setLatency(const QString &key, int ms);
    QStringList deviceKeys() const;
    // The client's device ids the device is logged in under.
    QStringList loginsOf(const QString &key) const;

    // Alarms (channel and alarm input counted from 0). Type 22 ends the
    // device's logins as a drop does, but the device stays reachable.
    bool fireAlarm(const QString &key, int type, int channel = 0, QString *error = nullptr);
    bool scheduleAlarm(const QString &key, int type, int channel, qint64 atMs, qint64 everyMs = 0,
                       QString *error = nullptr);
    // An alarm record (801), or an item alarm (804) with its items, with a
    // chosen time text; sent now to every login of the device. Type 22 ends
    // the logins as fireAlarm does.
    bool raiseAlarm(const SimAlarm &alarm, QString *error = nullptr);
    // A flood of alarms from now on (see SimAlarmFlood); replaces a running
    // one. Device offline (22) is refused: it would end the logins.
    bool startAlarmFlood(const SimFloodSettings &flood, QString *error = nullptr);
    void stopAlarmFlood();
    int floodAlarmsLeft() const;
    // Any site event (alarm, drop, restore, login result, latency) at its time.
    bool schedule(const SimEvent &event, QString *error = nullptr);

    // Recorded playback: segments per answer of a record search, an end
    // answer that never comes, and a fixed value1 for every later answer of
    // a family-5 code (501, 503, 504, 505); clear drops the fixed values.
    void setRecordSearchBatch(int records);
    void setLoseRecordSearchEnd(bool lose);
    void setPlaybackAnswerResult(int code, int value1);
    void clearPlaybackAnswerResults();
    // Playbacks whose recorded time stands still (reports go on), answers of
    // a playback code (503, 505, 809, 810) that never come, and the file the
    // last finished save (508, 509) wrote. Cleared with the answer results.
    void setPlaybackStalled(bool stalled);
    void setPlaybackAnswerLost(int code, bool lost);
    QString lastSavedAlarmVideo() const;
    // Downloads (510): a progress report every stepMs of back-end time,
    // stepPercent further each; a negative value1 refuses every later start
    // (0 accepts again); reports stop at a percent (-1: never); downloads
    // that never report. A dropped device stops its downloads silently.
    void setDownloadPace(int stepMs, int stepPercent);
    void setDownloadStartResult(int value1);
    void setDownloadStallAt(int percent);
    void setDownloadSilent(bool silent);
    int runningDownloads() const;

    // Face servers (keys of the site's face-server statements): the
    // channels bound on each with their libraries and analysis state, the
    // back end's ids it is logged in under, its login result (0 or 1 logs
    // in, a negative code refuses), and answers of a family-9 code that are
    // lost (the request is still carried out).
    QStringList faceServerKeys() const;
    QList<SimFaceBinding> faceBindings(const QString &serverKey) const;
    QList<int> faceSessionsOf(const QString &serverKey) const;
    bool setFaceLoginResult(const QString &serverKey, int result);
    void setLoseFaceAnswer(int code, bool lose);
    // Periodic face reports of every channel under analysis (off at start):
    // one round every everyMs, each channel reporting a capture and then a
    // comparison of a person of its libraries. Pictures go under the
    // comparison folder the client handed over. The comparisons reported so
    // far, oldest first.
    void setFaceReports(bool on, int everyMs = 1000);
    QList<SimFaceComparison> faceComparisons() const;
    // A comparison the server keeps as if reported (its hits' names and
    // pictures as given), for the history (806).
    void keepFaceComparison(const SimFaceComparison &comparison);
    // Face searches (906, 907, 806): their answer delay (200 ms at start)
    // and answers that never come. The 806 record arrays still lent to the
    // client, those handed back through 808, and 808s with any other block.
    void setFaceSearchDelay(int ms);
    void setLoseFaceSearchAnswer(int code, bool lose);
    int compareArraysLent() const;
    int compareArraysReturned() const;
    int compareArraysForeign() const;
    // Pictures to upload: the library face the back end drew for a person,
    // a look-alike of it, and a picture like nobody; the file's path, empty
    // when it could not be written.
    enum FacePicture { PersonFace, LookAlikeFace, UnrelatedPicture };
    static QString writeFacePicture(FacePicture kind, const QString &personId, const QString &path);
    // The person library: the feature length getFaceFeatureSize reports
    // (any value, also 0 or beyond what a client holds), the result the 903
    // answers carry (0 stores the person), and the features stored by id.
    // showFace: the camera's channel (from 0) captures face 1 to
    // SimFacePictures::FaceCount, or nobody for 0: a JPEG in the capture
    // folder and alarm 804 of type 154 with its path to every login.
    void setFaceFeatureSize(int words);
    void setAddPersonResult(int result);
    QList<int> libraryPersonIds() const;
    QVector<float> libraryFeature(int personId) const;
    bool showFace(const QString &key, int face, int channel = 0, QString *error = nullptr);
    // The visitor desk's matching (905): delay, lost, empty or malformed
    // answers; and the alarm-output switches (802) received, oldest first.
    void setVisitorMatch(const SimVisitorMatchSettings &settings);
    QList<SimOutputSwitch> outputSwitches() const;
    // The control of the back end made last and still alive, for tests that
    // run the whole program (which loads the back end itself); null if none.
    static SimControl *latest();

    // Decoders (family 10), per decoder key and request code (1006, 1008,
    // 1010, 1011, 1016): a fixed value1 for every later answer, a latency in
    // place of the device's, an answer that never comes (its block stays
    // with the client); clear drops them. What a decoder keeps: the last
    // matrix it accepted (empty before one) and the outputs it reports.
    bool setDecoderAnswerResult(const QString &key, int code, int value1);
    bool setDecoderAnswerLatency(const QString &key, int code, int ms);
    bool setDecoderAnswerLost(const QString &key, int code, bool lost);
    void clearDecoderAnswers();
    QByteArray decoderMatrix(const QString &key) const;
    // What each window of the decoder shows (SimDecoderFamily::windowsShown).
    QStringList decoderWindowsShown(const QString &key) const;
    QList<SimDecoderOutput> decoderOutputs(const QString &key) const;
    // A master's nodes as 1006 reports them (links and unlinks through 1005
    // change them), set wholesale or one node's link state; the outputs whose
    // position 1007 shows (identifiers, sorted).
    QList<SimDecoderNode> decoderNodes(const QString &key) const;
    bool setDecoderNodes(const QString &key, const QList<SimDecoderNode> &nodes);
    bool setDecoderNodeLinkState(const QString &key, const QByteArray &nodeId, int state);
    QStringList decoderPositionsShown(const QString &key) const;
    // What a decoder keeps, as the raw records the client sent (read them with
    // the client's record layouts): a KQ decoder's split code and window
    // records (the polling lists, sources and rectangles of each window); a
    // master's scene per screen id and whether it polls.
    int decoderSplit(const QString &key) const;
    QList<QByteArray> decoderWindows(const QString &key) const;
    QStringList decoderSceneScreens(const QString &key) const;
    QByteArray decoderScene(const QString &key, const QString &screenId) const;
    bool decoderPolling(const QString &key) const;
    // A master's weekly task plan of a screen (1016 operation 1), and what
    // the screen shows by it now: the clock's time of the week, clock 0
    // being Sunday 00:00:00 (SimDecoderFamily::taskPlanShown).
    QList<SimWallTask> decoderTaskPlan(const QString &key, const QString &screenId) const;
    QStringList decoderTaskShown(const QString &key, const QString &screenId) const;

    // Sub-stations: their accounts and the channel block the client handed
    // last. Taking one offline reports alarm 801 of type 22 to every login
    // it holds and ends them; its logins then time out until it is back.
    // A non-zero push result makes every later user record (or channel
    // block) fail with it; 0 puts the normal answers back.
    bool addSubStation(const SimSubStationSpec &station, QString *error = nullptr);
    QStringList subStationKeys() const;
    bool setSubStationReachable(const QString &key, bool reachable);
    QStringList subStationAccounts(const QString &key) const;
    bool subStationAccepts(const QString &key, const QString &user, const QString &password) const;
    QByteArray subStationChannels(const QString &key) const;
    void setSubStationUserResult(int result);
    void setSubStationChannelsResult(int result);

    // Requests and direct calls received, oldest first (device and face-server login passwords blanked).
    QList<SimLogEntry> log() const;
    QList<SimLogEntry> requests(int code) const;
    void clearLog();

    // Time. A manual clock moves only through advanceClock; immediate mode
    // answers every request without its latency.
    void setManualClock(bool manual);
    void advanceClock(qint64 ms);
    qint64 clockMs() const;
    void setImmediate(bool immediate);
    // Waits until every answer due by now has been delivered (never call it
    // from the callback). False on time-out; the bound is for a loaded
    // machine, the wait ends as soon as the back end is idle.
    bool waitIdle(int timeoutMs = 30000);

    static void setLastCreateError(const QString &error);

    ~SimControl();

private:
    friend class SimLogicMdl;
    explicit SimControl(SimLogicMdl *backEnd);
    SimDecoderFamily *decoders() const;  // with the back end's lock held

    SimLogicMdl *m_backEnd;
};
