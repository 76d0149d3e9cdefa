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
    // A face capture (804): the captured picture's file.
    QString picturePath() const { return m_n.extraText; }
    bool isDeviceOffline() const { return alarmType() == AlarmType::DeviceOffline; }
};
