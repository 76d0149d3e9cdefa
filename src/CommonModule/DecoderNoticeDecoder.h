// Notices of the decoder family: decoders, their windows and polling, TV walls.
#pragma once

class NoticeDecoderTable;

class DecoderNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
};
