// An alarm notice: alarm records of the alarm road and 801 reports.
#pragma once

#include "NoticeView.h"

class AlarmNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    int alarmType() const { return m_n.subCode; }
    // Counted from 1 on the alarm road; as the back end counts it on the
    // answer queue.
    int channel() const { return m_n.channel; }
    QString timeText() const { return m_n.timeText; }
    bool isDeviceOffline() const { return alarmType() == AlarmType::DeviceOffline; }

    // Item alarms (804): the alarm picture's file, the back end's own value,
    // and the detected objects (16- or 244-byte items, by type; null when the
    // alarm carried none of that size). The count is bounded by the bridge.
    QString picturePath() const { return m_n.text; }
    int noticeValue() const { return m_n.param5; }
    int itemCount() const { return m_n.itemCount; }
    const unsigned char *items16() const { return static_cast<const unsigned char *>(m_n.items16); }
    const unsigned char *items244() const { return static_cast<const unsigned char *>(m_n.items244); }
};
