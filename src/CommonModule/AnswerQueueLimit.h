#pragma once

#include "LogicMdl.h"

#include <cstddef>
#include <deque>

// What becomes of an answer that arrives while the answer queue is full.
// Below the bound every answer is queued. At the bound only what the notice
// kinds allow gives way: a report that is never broadcast is dropped, and a
// download's progress replaces the one of the same download still queued
// (the newest tells all). Alarms, answers a request waits for and everything
// else are still queued: the bound is soft, and the bridge says so in its log.
class AnswerQueueLimit
{
public:
    enum { Bound = 4096 };
    enum Action { Append, Drop, Replace };
    struct Decision
    {
        Action action = Append;
        std::size_t index = 0;  // the queued record a Replace takes the place of
    };

    static Decision decide(const std::deque<LogicMessage *> &queue, const LogicMessage &incoming);
};
