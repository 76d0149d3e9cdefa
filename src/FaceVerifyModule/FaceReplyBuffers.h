#pragma once

#include "FaceServerDevice.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

class FaceNoticeView;

// The reply buffers and channel records one requester hands the back end
// with its face-server requests. Each stays here until its answer comes
// back and is freed then, or with the owner; a block this requester did not
// hand out is never freed here.
class FaceReplyBuffers
{
public:
    FaceReplyBuffers() = default;
    ~FaceReplyBuffers();
    FaceReplyBuffers(const FaceReplyBuffers &) = delete;
    FaceReplyBuffers &operator=(const FaceReplyBuffers &) = delete;

    // A zeroed reply buffer; null when none could be had.
    void *newBuffer(size_t bytes);
    // A heap copy of the record for a binding request.
    FaceServerDevice *newRecord(const FaceServerDevice &record);
    // Frees a buffer or record of this requester; false for any other block.
    bool release(void *block);
    bool holds(void *block) const { return m_buffers.contains(block) || m_records.contains(block); }
    int pendingBuffers() const { return m_buffers.size(); }

    // A binding answer (914) to requester: frees its record and tells whether
    // the channel is bound, so that its analysis may start.
    bool takeBindAnswer(const FaceNoticeView &answer, intptr_t requester);

private:
    QSet<void *> m_buffers;
    QSet<void *> m_records;
};
