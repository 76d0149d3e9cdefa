#pragma once

#include "LogicMdl.h"

// One record on its way to the client's callback.
struct SimAnswer
{
    LogicMessage message;
    bool send = true;        // false: the builder decided to answer nothing
    // True when data, items244 and items1080 are blocks this back end
    // allocated (new unsigned char[]) for the client to free; they are freed
    // here when the record is never delivered.
    bool ownsBlocks = false;
    // True when the client only copies the blocks during the callback (alarm
    // items): the back end frees them once the record was delivered.
    bool lentBlocks = false;
    // True when data is the client's own block coming back with the answer
    // (decoder records): freed here only when the answer is never delivered.
    bool returnsClientBlock = false;
};
