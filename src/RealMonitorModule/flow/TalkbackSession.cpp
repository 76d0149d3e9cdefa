#include "TalkbackSession.h"

bool TalkbackSession::onOpenAnswer(int deviceId, int channel, int result)
{
    if (result == 1) {
        const bool changed = !m_open;
        m_open = true;
        m_device = deviceId;
        m_channel = channel;
        return changed;
    }
    // A failed open never ends a talk-back that runs (one for another channel
    // or the same one asked twice).
    Q_UNUSED(deviceId);
    Q_UNUSED(channel);
    return false;
}

bool TalkbackSession::onCloseAnswer(int deviceId, int channel, int result)
{
    if (result != 1 || !m_open)
        return false;
    if (m_device != deviceId || m_channel != channel)
        return false;
    m_open = false;
    m_device = m_channel = 0;
    return true;
}
