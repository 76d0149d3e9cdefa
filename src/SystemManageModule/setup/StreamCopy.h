#ifndef STREAMCOPY_H
#define STREAMCOPY_H

#include <QtGlobal>

class QIODevice;

// Copies one device into another a chunk at a time, so that memory stays
// bounded whatever the size, and stops once more than limit bytes came in.
class StreamCopy
{
public:
    enum Result { Done, ReadFailed, WriteFailed, TooLarge };
    static Result copy(QIODevice &in, QIODevice &out, qint64 limit, qint64 *copied = nullptr);
};

#endif
