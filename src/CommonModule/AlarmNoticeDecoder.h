// Notices of the alarm family that travel the answer queue: device reports, comparison history, alarm recording. (Alarm records themselves take the alarm road.)
#pragma once

class NoticeDecoderTable;

class AlarmNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
};
