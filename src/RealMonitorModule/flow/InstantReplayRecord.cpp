#include "InstantReplayRecord.h"

#include <cstring>

QByteArray InstantReplayRecord::make(qint64 nowSeconds)
{
    // Filled where the compiler sees the record's bound, then copied whole.
    char r[Size] = {};
    const qint32 head[3] = {2, 1, 1};
    std::memcpy(r, head, sizeof head);
    const qint64 begin = nowSeconds - Seconds;
    std::memcpy(r + 16, &begin, sizeof begin);
    std::memcpy(r + 24, &nowSeconds, sizeof nowSeconds);
    return QByteArray(r, Size);
}
