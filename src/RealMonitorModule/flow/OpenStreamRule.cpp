/*
 * Picks the stream by path first, then by split: a group dropped into 4 windows gets playProfile,
 * into 6 stream 1, unless maximised.
 */
#include "OpenStreamRule.h"

int OpenStreamRule::streamFor(Path path, int windowCount, bool maximised, int requestedStream,
                              int playProfile)
{
    if (path == RightKey)
        return requestedStream;
    const bool small = windowCount <= 4 || maximised;
    if (!small)
        return 1;
    return path == GroupDrop ? playProfile : requestedStream;
}
