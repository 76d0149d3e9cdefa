// Notices of the record family: record search, playback, downloads and their reports.
#pragma once

class NoticeDecoderTable;
struct LogicMessage;

class RecordNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
    // Callback thread, on the bridge's copy of a record search answer: the
    // back end keeps only its most recent search blocks, so the segments are
    // copied before the callback returns; the answer path frees that copy.
    static void keepSearchBlock(LogicMessage &answer);
};
