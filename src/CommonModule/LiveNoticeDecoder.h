// Notices of the live family: live video, local recording, snapshots, window rectangles.
#pragma once

class NoticeDecoderTable;

class LiveNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
};
