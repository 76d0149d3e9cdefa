/*
 * Moves between three states on pointer moves and ticks; m_hiddenAt, first set at construction,
 * starts the hold-off.
 */
#include "HoverBarState.h"

HoverBarState::HoverBarState(Clock clock) : m_clock(std::move(clock))
{
    m_hiddenAt = m_clock();
}

bool HoverBarState::pointerMoved(bool inBand)
{
    if (inBand) {
        if (m_state == Idle || m_state == Hidden)
            m_state = ShowPending;
        return false;
    }
    // Further moves outside the band must not renew m_hiddenAt, or each one would restart the
    // hold-off.
    if (m_state == Hidden)
        return false;
    m_state = Hidden;
    m_hiddenAt = m_clock();
    return true;
}

bool HoverBarState::tick()
{
    if (m_state != ShowPending)
        return false;
    if (m_clock() - m_hiddenAt < HoldOffMs)
        return false;
    m_state = Idle;
    return true;
}

void HoverBarState::setState(int state)
{
    if (state >= Idle && state <= Hidden)
        m_state = State(state);
}
