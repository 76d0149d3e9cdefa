/*
 * Builds a record from a time range or copies one from raw bytes.
 */
#include "RecordAttribute.h"

#include <cstring>

RecordAttribute RecordAttribute::forRange(qint64 begin, qint64 end)
{
    RecordAttribute r;
    r.kind = RangeKind;
    r.flagA = 1;
    r.flagB = 1;
    r.begin = begin;
    r.end = end;
    r.size = Size;
    return r;
}

RecordAttribute RecordAttribute::fromBytes(const void *bytes)
{
    RecordAttribute r;
    // Copying bytewise works whatever the block's alignment.
    std::memcpy(&r, bytes, sizeof r);
    return r;
}
