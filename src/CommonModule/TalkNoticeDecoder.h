// Notices of the talk-back family.
#pragma once

class NoticeDecoderTable;

class TalkNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
};
