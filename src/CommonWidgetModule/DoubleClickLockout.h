#pragma once

// Keeps a double-click from running a view again for a while: after an
// accepted double-click the next ones are refused until the clock has
// ticked more than lockTicks times.
class DoubleClickLockout
{
public:
    explicit DoubleClickLockout(int lockTicks = 20)
        : m_lockTicks(lockTicks)
    {
    }

    // True when the double-click is accepted (and the lock-out starts).
    bool tryAccept();
    // One clock tick; returns true when the lock-out has just ended.
    bool tick();
    bool isLocked() const { return m_locked; }
    int ticks() const { return m_ticks; }

private:
    int m_lockTicks;
    int m_ticks = 0;
    bool m_locked = false;
};
