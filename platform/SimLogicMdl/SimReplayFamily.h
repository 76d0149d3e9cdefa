// Recorded playback of the simulated back end (family 5). 501 searches the
// channel's recorded history (SimRecordSearch); 503 plays a recording from
// the record's start into a window handle (the test picture, marked as a
// replay with the recorded time); 507 reports the recorded time each second,
// moving at the playback's rate; 516 tells the end; 504 pauses (value4 1) or
// resumes (0); 505 stops (handle 0: every playback of the channel); 506
// moves a playback to the time in value4; 517 saves a picture of a running
// playback into the asked folder; 510 and 511 download a recorded range
// (SimDownloads). A device that is no longer logged in ends
// its playbacks (516).
//
// 508 saves what a playback plays from then on and 509 writes it as a
// recording file into the folder 508 named. The recordings the back end
// keeps of alarms (809 start, 810 stop, pauseAlarmVideo) play through the
// same machinery and answer getPlayInfo kind 3 (SimAlarmRecordFamily).
//
// Hook: register it with registerFamily(5, new SimReplayFamily), let
// getPlayInfo with kind 1 answer through playInfo() and the playback direct
// calls through faster/slower/normal/step. Call shutdown() on the GUI thread
// before the library is unloaded.
#pragma once

#include "SimFamily.h"

#include <QtGlobal>

class SimReplayFamily : public SimFamily
{
public:
    enum {
        FamilyNumber = LogicCode::RecordFamily,
        PlayTimeCode = LogicCode::PlayProgress,
        EndCode = LogicCode::PlaybackEnded,
        NormalRate = 25
    };

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // Tests: every later answer of that code (501, 503, 504 or 505) carries
    // value1 (0 success, negative failure) instead of the simulated outcome.
    static void setAnswerResult(int code, int value1);
    static void clearAnswerResults();
    // Tests: answers of that code are never sent; a stall stops the
    // recorded time of every playback (reports go on with the same time).
    static void setAnswerLost(int code, bool lost);
    static void setStalled(bool stalled);

    // A kept alarm recording: 809 starts it (answered with 809), 810 stops it
    // (answered with 810); pausing by device and channel.
    static void startKept(const LogicMessage &request, SimContext &context, bool refused);
    static void stopKept(const LogicMessage &request, SimContext &context);
    static int pauseKept(const QByteArray &deviceId, int channel0, bool pause);
    static bool isKeptHandle(int handle);
    // The file a finished save wrote, empty before the first.
    static QString lastSavedFile();

    // Direct calls for playback handles: out1 1 while playing, out2 1 while
    // paused, out3 1 after a frame step, out4 the rate value (1, 3, 6, 12,
    // 50 normal, 75, 100, 125), out5 1 while the handle's sound is open,
    // out6 the stream; returns the recorded time, 0 for an unknown handle.
    static qint64 playInfo(int handle, int *out1, int *out2, int *out3, int *out4, int *out5,
                           int *out6);
    static bool isReplayHandle(int handle);
    // Rate one level up or down, back to normal (also ends a pause), one
    // frame (a second of recording) forward or back, leaving it paused.
    // -1 for an unknown handle.
    static int faster(int handle);
    static int slower(int handle);
    static int normal(int handle);
    static int step(int handle, bool backward);

    // Stops every replay picture and clears the state (GUI thread).
    static void shutdown();

private:
    static void start(const LogicMessage &request, SimContext &context, int answerCode, bool kept,
                      bool refused = false);
    static void stop(const LogicMessage &request, SimContext &context, int answerCode);
    static void save(const LogicMessage &request);
    static void stopSave(const LogicMessage &request);
    void pause(const LogicMessage &request, SimContext &context);
    void sync(const LogicMessage &request);
    void snapshot(const LogicMessage &request, SimContext &context);
};
