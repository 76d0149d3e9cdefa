// A notice of the record family (playback, instant replay, downloads).
#pragma once

#include "AnswerFields.h"
#include "NoticeView.h"

class RecordNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    // Playback start and stop: the window the playback shows in.
    int playHandle() const { return m_n.param3; }
    // These answers count channels from 0.
    int channelFromOne() const { return AnswerFields::plusOne(m_n.channel); }
    // Record search (501): the notice's own copy of count segment records
    // (RecordAttribute); a count of 0 or less ends the search.
    int segmentCount() const { return m_n.data ? m_n.count : qMin(m_n.count, 0); }
    const void *segments() const { return m_n.data; }
    intptr_t requester() const { return m_n.requester; }
    // Downloads (510, 511, 512): the notice's own copy of the recording
    // block (RecordAttribute size), null when none came.
    const void *recordingCopy() const { return m_n.data; }
    // Download progress (512): the percent and the file's path without its
    // extension.
    int downloadPercent() const { return m_n.param4; }
    QString downloadPath() const { return m_n.text; }
};
