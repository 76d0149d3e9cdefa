// Notices of the PTZ family.
#pragma once

class NoticeDecoderTable;

class PtzNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
};
