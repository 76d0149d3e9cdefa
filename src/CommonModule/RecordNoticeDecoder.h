// Notices of the record family: record search, playback, downloads and their reports.
#pragma once

class NoticeDecoderTable;

class RecordNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
};
