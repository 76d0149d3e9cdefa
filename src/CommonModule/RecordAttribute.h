// One recorded segment as the back end reports it in answer 501 and takes it
// back in requests 503 and 510: a 616-byte little-endian record. The client
// reads only the times; every other byte is the back end's and goes back
// unchanged.
#pragma once

#include <QMetaType>
#include <QtGlobal>

struct RecordAttribute
{
    enum { Size = 616, RangeKind = 2 };

    qint32 kind = 0;        // the back end's segment kind; RangeKind in a built record
    qint32 flagA = 0;       // 1 in a built record
    qint32 flagB = 0;       // 1 in a built record
    qint32 backEndValue = 0;
    qint64 begin = 0;       // seconds since 1970-01-01 00:00 UTC
    qint64 end = 0;
    unsigned char backEndData[64] = {};
    qint32 size = 0;        // Size in every record
    unsigned char backEndTail[516] = {};

    // A record for a time range: zero bytes, kind 2, the two flags 1, size 616.
    static RecordAttribute forRange(qint64 begin, qint64 end);
    // The record at the start of a raw block (Size bytes).
    static RecordAttribute fromBytes(const void *bytes);
};

static_assert(sizeof(RecordAttribute) == RecordAttribute::Size, "the back end's record layout");

Q_DECLARE_METATYPE(RecordAttribute)
