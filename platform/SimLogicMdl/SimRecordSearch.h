// Record search of the simulated back end (501; 502 has nothing to close): the segments of the
// channel's recorded history in batches of 616-byte records, then an end
// answer with count 0, each echoing the requester. A device that is not
// logged in ends the search at once with -1.
//
// The back end keeps the batch blocks it hands out (the client copies them
// when it gets to the answer): the most recent ones, up to KeptBytes, stay
// alive; older ones are freed.
#pragma once

#include "LogicMdl.h"

class SimContext;

class SimRecordSearch
{
public:
    enum { RecordSize = 616, DefaultBatch = 200, KeptBytes = 64 * 1024 * 1024 };

    static void search(const LogicMessage &request, SimContext &context);

    // Steering (tests): segments per batch; an end answer that never comes;
    // every later 501 answers with value1 (negative: refused, no segments).
    static void setBatchSize(int records);
    static void setLoseEndAnswer(bool lose);
    static void setForcedResult(bool forced, int value1 = 0);
    static void reset();   // frees the kept blocks, clears the steering
};
