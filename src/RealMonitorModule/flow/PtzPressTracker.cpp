/*
 * Remembers the target of each press sent until its release. A direction is held at most once, so
 * release() can look it up by direction alone.
 */
#include "PtzPressTracker.h"

bool PtzPressTracker::press(const Target &target, bool ptzOpen)
{
    if (!ptzOpen)
        return false;
    // A second press of the same button before its release is still one movement.
    for (const Target &t : qAsConst(m_held))
        if (t.direction == target.direction)
            return false;
    m_held.append(target);
    return true;
}

bool PtzPressTracker::release(int direction, Target *out)
{
    for (int i = 0; i < m_held.size(); ++i) {
        // The target stored at the press is handed back, so the release reaches the camera that
        // was set moving even if the window shows another one by now.
        if (m_held.at(i).direction == direction) {
            if (out)
                *out = m_held.at(i);
            m_held.removeAt(i);
            return true;
        }
    }
    return false;
}

QList<PtzPressTracker::Target> PtzPressTracker::releaseAll()
{
    QList<Target> all;
    all.swap(m_held);
    return all;
}

QList<PtzPressTracker::Target> PtzPressTracker::releaseFor(int deviceId, int channel)
{
    QList<Target> owed;
    // Walking backwards keeps takeAt from shifting entries still to be visited; prepend restores
    // the order of the presses.
    for (int i = m_held.size() - 1; i >= 0; --i) {
        if (m_held.at(i).deviceId == deviceId && m_held.at(i).channel == channel)
            owed.prepend(m_held.takeAt(i));
    }
    return owed;
}
