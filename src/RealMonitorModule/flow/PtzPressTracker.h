// Direction buttons: a press starts a movement that only a release ends, so
// every press sent is followed by its release, even when the window closed
// or left PTZ mode while the button was held.
#pragma once

#include <QList>

class PtzPressTracker
{
public:
    struct Target
    {
        int deviceId = 0;
        int channel = 0;
        int direction = 0;
        int speed = 0;
    };
    // A press on a window with PTZ open; returns false when nothing is to be sent.
    bool press(const Target &target, bool ptzOpen);
    // The release of a button: the target of its press, if one was sent.
    bool release(int direction, Target *out);
    // Releases still owed (the window closed, the grid goes away).
    QList<Target> releaseAll();
    // Releases owed to one camera (its window closed).
    QList<Target> releaseFor(int deviceId, int channel);
    bool isHeld() const { return !m_held.isEmpty(); }

private:
    QList<Target> m_held;
};
