/*
 * Alternates reads and writes through one 64 KiB buffer, counting bytes, until the input ends or a
 * step fails.
 */
#include "StreamCopy.h"

#include <QByteArray>
#include <QIODevice>

StreamCopy::Result StreamCopy::copy(QIODevice &in, QIODevice &out, qint64 limit, qint64 *copied,
                                    const Progress &progress)
{
    const qint64 chunk = 64 * 1024;
    QByteArray buffer(int(chunk), '\0');
    qint64 size = 0;
    for (;;) {
        const qint64 n = in.read(buffer.data(), chunk);
        if (n < 0)
            return ReadFailed;
        if (n == 0)
            break;
        size += n;
        if (copied)
            *copied = size;
        // Tested before the write, so out never receives more than limit bytes, although copied
        // may already show more.
        if (size > limit)
            return TooLarge;
        if (out.write(buffer.constData(), n) != n)
            return WriteFailed;
        if (progress && !progress(size))
            return Cancelled;
    }
    return Done;
}
