// A notice of the decoder family (10xx): the decoder, the requester, and the
// block the answer carries (a reply buffer of 1006, 1008 or 1011 belongs to
// its requester, which frees it with LogicBlock::FreeBlock after reading it).
#pragma once

#include "NoticeView.h"
#include "LogicBlock.h"

class DecoderNoticeView : public NoticeView
{
public:
    explicit DecoderNoticeView(const DEVICENOTICE &notice) : NoticeView(notice) {}
    // A view that may hand the reply buffer over (takePayload).
    explicit DecoderNoticeView(DEVICENOTICE &notice) : NoticeView(notice), m_writable(&notice) {}

    bool isFor(const void *requester) const { return m_n.requester == reinterpret_cast<intptr_t>(requester); }
    void *payload() const { return m_n.data; }
    // The requester's reply buffer, taken out of the notice so that listeners
    // after this one no longer see it; the caller frees it. Null on a view
    // made of a read-only notice.
    void *takePayload() const;
    // The sub-operation of 1005, 1012 to 1016.
    int operation() const { return m_n.subCode; }
    // 1004: the decoders found (the answer's own word, not yet bounded).
    int count() const { return m_n.count; }
    // 1001: the sub-operation (3 split, 4 window record) and, for 3, the
    // windows of the split.
    int sceneOperation() const { return m_n.param3; }
    int sceneWindows() const { return m_n.param4; }
    // 1005: the node identifier; 1007: the output; 1012 to 1016: the screen.
    QString text() const { return m_n.text; }
    // 1012: the decoder's window id and the number the screen gave the
    // window it drew; 1013, 1014: the window id.
    int wallWindowId() const { return m_n.param3; }
    int wallWindowNumber() const { return m_n.param4; }
    // 1016: the screen's polling state (0 while it runs).
    int scenePollingState() const { return m_n.param3; }
    // 1003: the polling operation that was answered, when it returned a block.
    int pollingOperation() const { return m_n.param2; }

private:
    DEVICENOTICE *m_writable = nullptr;
};
