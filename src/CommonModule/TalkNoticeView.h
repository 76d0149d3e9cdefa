// A notice of the talk-back family.
#pragma once

#include "NoticeView.h"

class TalkNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    // Counted from 1, as the request named it.
    int channel() const { return m_n.channel; }
};
