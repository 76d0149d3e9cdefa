/*
 * Keeps lent blocks in two sets of untyped pointers, where membership alone tells whether a block
 * is freed through LogicBlock or deleted as a FaceServerDevice.
 */
#include "FaceReplyBuffers.h"

#include "FaceNoticeView.h"
#include "LogicBlock.h"

FaceReplyBuffers::~FaceReplyBuffers()
{
    for (void *b : qAsConst(m_buffers))
        LogicBlock::FreeBlock(b);
    for (void *r : qAsConst(m_records))
        delete static_cast<FaceServerDevice *>(r);
}

void *FaceReplyBuffers::newBuffer(size_t bytes)
{
    void *b = LogicBlock::AllocBlock(bytes);
    if (b)
        m_buffers.insert(b);
    return b;
}

FaceServerDevice *FaceReplyBuffers::newRecord(const FaceServerDevice &record)
{
    auto *r = new FaceServerDevice(record);
    m_records.insert(r);
    return r;
}

bool FaceReplyBuffers::release(void *block)
{
    // The pointer leaves its set before the block is freed, so releasing it a second time finds it
    // in neither set and returns false.
    if (m_buffers.remove(block)) {
        LogicBlock::FreeBlock(block);
        return true;
    }
    if (m_records.remove(block)) {
        delete static_cast<FaceServerDevice *>(block);
        return true;
    }
    return false;
}

bool FaceReplyBuffers::takeBindAnswer(const FaceNoticeView &answer, intptr_t requester)
{
    if (answer.requester() != requester)
        return false;
    release(answer.channelRecord());
    return answer.succeeded();
}
