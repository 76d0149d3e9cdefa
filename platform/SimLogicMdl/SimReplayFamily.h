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
        NormalRate = 50
    };

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // Tests: every later answer of that code (501, 503, 504 or 505) carries
    // value1 (0 success, negative failure) instead of the simulated outcome.
    static void setAnswerResult(int code, int value1);
    static void clearAnswerResults();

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
    void start(const LogicMessage &request, SimContext &context);
    void stop(const LogicMessage &request, SimContext &context);
    void pause(const LogicMessage &request, SimContext &context);
    void sync(const LogicMessage &request);
    void snapshot(const LogicMessage &request, SimContext &context);
};
