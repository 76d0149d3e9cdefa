// Notices of the face-server family: servers, person libraries, comparisons.
#pragma once

class NoticeDecoderTable;

class FaceNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
};
