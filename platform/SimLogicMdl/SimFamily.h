#pragma once

#include "LogicMdl.h"

class SimContext;

// The handler of one family of request codes (code / 100: 2 live video,
// 4 devices, 5 records, 6 PTZ, 7 talk-back, 9 face servers, 10 decoders).
class SimFamily
{
public:
    virtual ~SimFamily() = default;
    // request is the back end's own copy; its pointers belong to the client
    // and are not followed unless the family's protocol says the block stays
    // valid until the answer.
    virtual void handle(const LogicMessage &request, int flag, SimContext &context) = 0;
};
