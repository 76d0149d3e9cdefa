#ifndef STREAMCOPY_H
#define STREAMCOPY_H

#include <QtGlobal>

#include <functional>

class QIODevice;

// Copies one device into another a chunk at a time, so that memory stays
// bounded whatever the size, and stops once more than limit bytes came in.
class StreamCopy
{
public:
    enum Result { Done, ReadFailed, WriteFailed, TooLarge, Cancelled };
    // Told the bytes copied so far after each chunk; false stops the copy.
    using Progress = std::function<bool(qint64 copied)>;
    static Result copy(QIODevice &in, QIODevice &out, qint64 limit, qint64 *copied = nullptr,
                       const Progress &progress = Progress());
};

#endif
