// The record an instant replay asks the back end for: the last minute of the
// channel's recording on the device.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class InstantReplayRecord
{
public:
    enum { Size = 616, Seconds = 60 };
    // Zero-filled: record type 2, then 1 and 1, begin = now - 60 s, end = now
    // (64-bit seconds since the epoch at offsets 16 and 24).
    static QByteArray make(qint64 nowSeconds);
};
