#ifndef PUSHMONITORPORT_H
#define PUSHMONITORPORT_H

#include "PlayData.h"

// The video panel of the alarm pop-up: the live view's panel in the
// program, a fake in the tests.
class PushMonitorPort
{
public:
    virtual ~PushMonitorPort() = default;
    virtual void closeAllVideo() = 0;
    // False while a window still waits for the answer to its open request.
    virtual bool isOpeningFinished() const = 0;
    virtual void resetSplit(int windows) = 0;
    virtual int windowCount() const = 0;
    // The index of window n (1 ... windowCount()), 0 when there is none.
    virtual int windowIndex(int n) const = 0;
    virtual void play(const PLAYDATA &data, bool record) = 0;
};

#endif
