/*
 * Wraps one reply buffer together with its kind and decoder id, frees it on destruction and gives
 * it out as a typed record only when the kind matches.
 */
#include "NvdCacheEntry.h"

#include "DecoderReplyBuffers.h"
#include "LogicBlock.h"
#include "VirtualMatrixRecord.h"

NvdCacheEntry::NvdCacheEntry(Kind kind, int deviceId, void *buffer)
    : m_kind(kind), m_deviceId(deviceId), m_buffer(buffer)
{
}

NvdCacheEntry::~NvdCacheEntry()
{
    LogicBlock::FreeBlock(m_buffer);
}

int NvdCacheEntry::sizeOf(Kind kind)
{
    switch (kind) {
    case Nodes:
        return int(sizeof(DecoderNodeBuffer));
    case Outputs:
        return int(sizeof(DecoderOutputBuffer));
    case Matrix:
        // Matrix leaves the switch for the final return, so a Kind added without a case here would
        // get the matrix size.
        break;
    }
    return int(sizeof(VirtualMatrixRecord));
}

const DecoderNodeBuffer *NvdCacheEntry::nodes() const
{
    return m_kind == Nodes ? static_cast<const DecoderNodeBuffer *>(m_buffer) : nullptr;
}

const DecoderOutputBuffer *NvdCacheEntry::outputs() const
{
    return m_kind == Outputs ? static_cast<const DecoderOutputBuffer *>(m_buffer) : nullptr;
}

const VirtualMatrixRecord *NvdCacheEntry::matrix() const
{
    return m_kind == Matrix ? static_cast<const VirtualMatrixRecord *>(m_buffer) : nullptr;
}
