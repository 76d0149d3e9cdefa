#ifndef NVDCACHEENTRY_H
#define NVDCACHEENTRY_H
#include "LogicBlock.h"

struct DecoderNodeBuffer;
struct DecoderOutputBuffer;
struct VirtualMatrixRecord;

// What one decoder reported in one reply buffer: its nodes (1006), its
// outputs (1008) or its virtual matrix (1011). Immutable once cached; the
// cache hands out shared references, so an entry a page still reads outlives
// its replacement.
class NvdCacheEntry
{
public:
    enum Kind { Nodes, Outputs, Matrix };

    // Takes a reply buffer of that kind (from LogicBlock::AllocBlock, of
    // sizeOf(kind) bytes); freed with the entry.
    NvdCacheEntry(Kind kind, int deviceId, void *buffer);
    ~NvdCacheEntry();
    NvdCacheEntry(const NvdCacheEntry &) = delete;
    NvdCacheEntry &operator=(const NvdCacheEntry &) = delete;

    static int sizeOf(Kind kind);

    Kind kind() const { return m_kind; }
    int deviceId() const { return m_deviceId; }
    const void *bytes() const { return m_buffer; }
    // The buffer as its record; null for an entry of another kind.
    const DecoderNodeBuffer *nodes() const;
    const DecoderOutputBuffer *outputs() const;
    const VirtualMatrixRecord *matrix() const;

private:
    Kind m_kind;
    int m_deviceId;
    void *m_buffer;
};

#endif
