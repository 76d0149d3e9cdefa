// A notice of the decoder family (10xx): the decoder, the requester, and the
// block the answer carries (a reply buffer of 1006, 1008 or 1011 belongs to
// its requester, which frees it with CCommon::FreeBlock after reading it).
#pragma once

#include "NoticeView.h"

class DecoderNoticeView : public NoticeView
{
public:
    using NoticeView::NoticeView;

    bool isFor(const void *requester) const { return m_n.requester == reinterpret_cast<intptr_t>(requester); }
    void *payload() const { return m_n.data; }
    // The sub-operation of 1005, 1012 to 1016.
    int operation() const { return m_n.subCode; }
    // 1004: the decoders found (the answer's own word, not yet bounded).
    int count() const { return m_n.count; }
    // 1001: the sub-operation (3 split, 4 window record) and, for 3, the
    // windows of the split.
    int sceneOperation() const { return m_n.param3; }
    int sceneWindows() const { return m_n.param4; }
    // 1005: the node identifier; 1007: the output.
    QString text() const { return m_n.text; }
};
