// Decisions of the direction pad: which camera it steers, the speed of its
// monitor page, 3D positioning, and press/release pairing. A release always
// goes to the command its press started (same camera, same speed), whatever
// happened to the channel or the selection in between; a press that was not
// sent has no release.
#pragma once

#include <QList>

class PtzPort;

class PtzPadController
{
public:
    enum Direction { Up = 1, Down = 2, Left = 3, Right = 4, LeftUp = 5, LeftDown = 6,
                     RightUp = 7, RightDown = 8 };
    enum LensItem { Zoom = 1, Focus = 2, Aperture = 3 };
    enum LensAction { Plus = 1, Minus = 2 };
    enum { LensSpeed = 5, InitialStep = 5 };

    explicit PtzPadController(PtzPort *port = nullptr);
    ~PtzPadController();

    void setChannel(int device, int channel);
    int device() const { return m_device; }
    int channel() const { return m_channel; }
    void setMonitor(int monitor) { m_monitor = monitor; }
    int monitor() const { return m_monitor; }

    // The step slider's value; stored as the page's speed when user is true.
    void setStep(int value, bool store = true);
    int step() const { return m_step; }

    // state: 0 press, 1 release. Returns true when a request went out.
    bool directionButton(int direction, int state);
    bool lensButton(int item, int action, int state);

    // Centre button: flips the process-wide 3D flag on release only.
    // Returns true when the flag changed.
    bool sitButton(int state);
    static bool is3dPositioning();
    static void reset3dPositioning();

    // Sends the stop of every press still held (the pad goes away).
    void releaseAll();
    int heldCount() const { return m_held.size(); }

private:
    struct Held
    {
        bool lens = false;
        int code = 0;    // direction, or lens item
        int action = 0;  // lens action
        int device = 0;
        int channel = 0;
        int speed = 0;
    };
    PtzPort *port() const;
    int findHeld(bool lens, int code, int action) const;
    void sendStop(const Held &h);

    PtzPort *m_port;
    int m_device = 0;
    int m_channel = 0;
    int m_monitor = 0;
    int m_step = InitialStep;
    QList<Held> m_held;
};
