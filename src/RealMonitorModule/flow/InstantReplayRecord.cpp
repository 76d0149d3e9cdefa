#include "InstantReplayRecord.h"

#include <cstring>

QByteArray InstantReplayRecord::make(qint64 nowSeconds)
{
    QByteArray r(Size, '\0');
    const qint32 head[3] = {2, 1, 1};
    std::memcpy(r.data(), head, sizeof head);
    const qint64 begin = nowSeconds - Seconds;
    std::memcpy(r.data() + 16, &begin, sizeof begin);
    std::memcpy(r.data() + 24, &nowSeconds, sizeof nowSeconds);
    return r;
}
