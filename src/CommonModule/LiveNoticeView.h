// A notice of the live family (live video, local recording, snapshots).
#pragma once

#include "NoticeView.h"

class LiveNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    // Open and close answers: the window the stream plays in.
    int windowHandle() const { return m_n.param3; }
    // Counted from 1 (the snapshot answer keeps the back end's count from 0).
    int channel() const { return m_n.channel; }
};
