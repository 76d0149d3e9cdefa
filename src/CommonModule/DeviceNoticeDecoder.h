// Notices of the device family: login, logout, the online search and device reports.
#pragma once

class NoticeDecoderTable;

class DeviceNoticeDecoder
{
public:
    static void addTo(NoticeDecoderTable &table);
};
