/*
 * Keeps the flags behind the playback buttons. click() picks the signal from the flags as they
 * stand, moves them, and returns what the caller has to send and refresh; setButtonState and
 * markOwnerState let the owner put its own state in between clicks.
 */
#include "PlaybackStateMachine.h"

PlaybackStateMachine::Outcome PlaybackStateMachine::click(Button button)
{
    Outcome o;
    switch (button) {
    case Stop:
        o.signal = StopPlayback;
        m_playing = m_stepping = m_paused = m_ownerState = false;
        o.resetRate = true;
        break;
    case Play:
        // The signal must be chosen before the flags are cleared below. After stepping, Play sends
        // PlaybackNormal; after a pause it sends PausePlayback a second time; otherwise it sends
        // StartPlayback.
        o.signal = m_stepping ? PlaybackNormal : (m_paused ? PausePlayback : StartPlayback);
        // While the owner's mark is set, m_playing keeps its value. Stop, Pause and FastForward
        // remove the mark.
        if (!m_ownerState)
            m_playing = true;
        m_stepping = m_paused = false;
        o.swap = true;
        break;
    case Pause:
        o.signal = PausePlayback;
        m_playing = m_stepping = false;
        m_paused = true;
        m_ownerState = false;
        o.swap = true;
        break;
    case FastForward:
        o.signal = PrevPlayback;
        m_playing = m_paused = false;
        m_stepping = true;
        m_ownerState = false;
        o.resetRate = true;
        o.swap = true;
        break;
    case Synchro:
        o.signal = SynchroPlayback;
        m_playing = true;
        break;
    case Faster:
    case Slower:
        // Without m_playing a speed click gives NoSignal, which is also the case right after
        // FastForward, as that clears the flag.
        if (!m_playing)
            break;
        o.signal = button == Faster ? SpeedAdd : SpeedSub;
        m_stepping = false;
        break;
    case StopAll:
        o.signal = StopAllPlayback;
        break;
    case SplitPopup:
        break;
    }
    return o;
}

void PlaybackStateMachine::setButtonState(bool playing, bool paused, bool stepping)
{
    m_playing = playing;
    m_paused = paused;
    m_stepping = stepping;
}

void PlaybackStateMachine::reset()
{
    m_playing = m_stepping = m_paused = false;
}

int PlaybackStateMachine::rateStep(int rate)
{
    switch (rate) {
    case 1: return -4;
    case 3: return -3;
    case 6: return -2;
    case 12: return -1;
    case 50: return 1;
    case 75: return 2;
    case 100: return 3;
    case 125: return 4;
    // A rate that is not listed shows as 0, meaning no step.
    default: return 0;
    }
}
