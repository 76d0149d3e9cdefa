// Blocks handed between the client and the back end.
//
// Every block the answer path frees (split blocks, rectangles, polling
// records, scene buffers, ...) is allocated with AllocBlock, zero-filled, and
// freed with FreeBlock; the back end allocates its answer blocks the same way.
#pragma once

#include <cstddef>

class LogicBlock
{
public:
    // nullptr when memory runs out or for zero bytes.
    static void *AllocBlock(size_t bytes);
    // An AllocBlock copy of bytes from 'from'; zero-filled when from is null.
    static void *CopyBlock(const void *from, size_t bytes);
    static void FreeBlock(void *block);

    // Sizes of the blocks the answer path knows.
    enum {
        RecordAttributeSize = 616,
        DecoderWindowRecordSize = 35208,
        DecoderSplitBlockSize = 132,
        VirtualMatrixSize = 544772,
        VirtualMatrixEntryOffset = 260,
        VirtualMatrixEntrySize = 17016,
        VirtualMatrixEntryMax = 32,
        VirtualMatrixScreenIdBytes = 48,
        WallSceneBufferSize = 15270552,
        FaceServerChannelSize = 720,
        FaceServerChannelField = 388,
        FaceServerDefaultEntries = 64,
        AlarmItemMax = 256,
        // The most segments one record-search answer carries.
        RecordSegmentMax = 4096
    };
};
