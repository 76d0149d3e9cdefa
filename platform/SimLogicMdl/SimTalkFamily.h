// Talk-back of the simulated back end (family 7): 701 opens a talk-back with
// a device channel, 702 closes it. One session at a time; only its state is
// simulated (getChannelState reports it), no sound flows.
//
// Hook: register it with registerFamily(7, new SimTalkFamily).
#pragma once

#include "SimFamily.h"

#include <QByteArray>

class SimTalkFamily : public SimFamily
{
public:
    enum { FamilyNumber = LogicCode::TalkFamily };

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // Tests: every later answer of that code (701 or 702) carries value1
    // (0 success, negative failure) instead of the simulated outcome.
    static void setAnswerResult(int code, int value1);
    static void clearAnswerResults();

    // The running session (channel counted from 0); false when none.
    static bool session(QByteArray *deviceId, int *channel0);
    static void shutdown();
};
