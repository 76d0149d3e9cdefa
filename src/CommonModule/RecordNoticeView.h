// A notice of the record family (playback, instant replay, downloads).
#pragma once

#include "NoticeView.h"

class RecordNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    // Playback start and stop: the window the playback shows in.
    int playHandle() const { return m_n.param3; }
    // These answers count channels from 0.
    int channelFromOne() const { return m_n.channel + 1; }
};
