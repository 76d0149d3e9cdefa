// The grid's talk-back: only one may run. A failed open of a second
// talk-back leaves the running one's flag alone.
#pragma once

#include <QtGlobal>

class TalkbackSession
{
public:
    bool isOpen() const { return m_open; }
    int deviceId() const { return m_device; }
    int channel() const { return m_channel; }
    // Answers 701 and 702 (channel counted from 1); returns whether the open flag changed.
    bool onOpenAnswer(int deviceId, int channel, int result);
    bool onCloseAnswer(int deviceId, int channel, int result);

private:
    bool m_open = false;
    int m_device = 0;
    int m_channel = 0;
};
