// The fields of a back-end notice that the playback page reads (codes 501,
// 503, 505, 516), taken out of the bridge's notice in one place.
#pragma once

#include "LogicMdlCodes.h"
#include "RecordAttribute.h"

#include <cstdint>

class RecordNoticeView;

struct PlaybackNotice
{
    enum Code {
        Search = LogicCode::SearchRecordFiles,
        Started = LogicCode::StartPlayback,
        Stopped = LogicCode::StopPlayback,
        Ended = LogicCode::PlaybackEnded
    };

    int code = 0;
    intptr_t requester = 0;
    int deviceId = 0;
    int channel = 0;        // counted from 1
    int result = 0;         // 1 success
    int handle = 0;         // window handle of a playback
    int count = 0;          // segments in records (501); 0 or less ends a search
    const RecordAttribute *records = nullptr;   // the notice's own copy

    static PlaybackNotice from(const RecordNoticeView &v);
};
