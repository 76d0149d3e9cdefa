// Instant replay of the simulated back end (family 5): 503 plays the asked
// time range of a channel's recording into a window handle (the same test
// picture, marked as a replay with the replayed time), 507 reports the
// replayed time (seconds since the epoch) every second, 516 tells the end,
// 505 stops a replay (handle 0: every replay of the channel), 517 saves a
// picture of a running replay into the asked folder.
//
// Hook: register it with registerFamily(5, new SimReplayFamily) and let
// getPlayInfo with kind 1 answer through playInfo() below. Call shutdown()
// on the GUI thread before the library is unloaded.
#pragma once

#include "SimFamily.h"

#include <QtGlobal>

class SimReplayFamily : public SimFamily
{
public:
    enum { FamilyNumber = LogicCode::RecordFamily, PlayTimeCode = LogicCode::PlayProgress, EndCode = LogicCode::PlaybackEnded };

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // Tests: every later answer of that code (503 or 505) carries value1
    // (0 success, negative failure) instead of the simulated outcome.
    static void setAnswerResult(int code, int value1);
    static void clearAnswerResults();

    // Direct calls for replay handles: out1 1 while the handle replays,
    // out2 and out3 the picture size, out6 the stream; returns the replayed
    // time, 0 for an unknown handle.
    static qint64 playInfo(int handle, int *out1, int *out2, int *out3, int *out4, int *out5,
                           int *out6);
    static bool isReplayHandle(int handle);

    // Stops every replay picture and clears the state (GUI thread).
    static void shutdown();

private:
    void start(const LogicMessage &request, SimContext &context);
    void stop(const LogicMessage &request, SimContext &context);
    void snapshot(const LogicMessage &request, SimContext &context);
};
