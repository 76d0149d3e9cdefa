// A notice of the device family: login answers and the online search.
#pragma once

#include "NoticeView.h"

class DeviceNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    // The most video inputs, alarm inputs or alarm outputs a login answer may
    // report (the largest devices have a few hundred).
    enum { CountMax = 4096 };

    bool isLoginAnswer() const
    {
        return code() == LogicCode::LoginDevice || code() == LogicCode::ReloginDevice;
    }
    // What a successful login reports of the device.
    QString serialNumber() const { return m_n.auxText; }
    int videoInputs() const { return m_n.channel; }
    int alarmInputs() const { return m_n.param4; }
    int alarmOutputs() const { return m_n.param1; }

    // The online search: entries found, valid only during the broadcast.
    int foundCount() const { return m_n.count; }
    const void *foundEntries() const { return m_n.data; }
};
