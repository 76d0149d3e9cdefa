// When the per-window hover bar may appear: at most 100 ms after the pointer
// enters the bottom band, never sooner than 500 ms after it was last hidden.
// Time comes from an injected millisecond clock so the window's timer only
// needs to run while a show is pending.
#pragma once

#include <QtGlobal>

#include <functional>

class HoverBarState
{
public:
    enum State { Idle = 0, ShowPending = 1, Hidden = 2 };
    enum { TickMs = 100, HoldOffMs = 500 };
    using Clock = std::function<qint64()>;

    explicit HoverBarState(Clock clock);

    // The pointer moved; returns true when the bar is to be hidden now.
    bool pointerMoved(bool inBand);
    // A tick of the window's timer; returns true when the bar is to be shown.
    bool tick();

    State state() const { return m_state; }
    void setState(int state);
    bool needsTicks() const { return m_state == ShowPending; }

private:
    Clock m_clock;
    State m_state = Idle;
    qint64 m_hiddenAt = 0;
};
