// The play state behind the control bar's playback buttons: which signal a
// click sends and how the playing, paused and stepping flags move.
#pragma once

class PlaybackStateMachine
{
public:
    enum Button { Stop, Play, Pause, FastForward, Synchro, Faster, Slower, StopAll, SplitPopup };
    enum Signal {
        NoSignal,
        StopPlayback,
        PlaybackNormal,
        PausePlayback,
        StartPlayback,
        PrevPlayback,
        SynchroPlayback,
        SpeedAdd,
        SpeedSub,
        StopAllPlayback
    };
    struct Outcome
    {
        Signal signal = NoSignal;
        bool resetRate = false; // the rate label goes back to "0"
        bool swap = false;      // play and pause buttons follow the flags
    };

    Outcome click(Button button);

    // The owner's own state; markOwnerState keeps a Play click from
    // overriding the playing flag it set.
    void setButtonState(bool playing, bool paused, bool stepping);
    void markOwnerState() { m_ownerState = true; }
    void reset();

    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    bool isStepping() const { return m_stepping; }
    bool ownerState() const { return m_ownerState; }

    // The signed step of a playback rate as the rate label shows it.
    static int rateStep(int rate);

private:
    bool m_playing = false;
    bool m_stepping = false;
    bool m_paused = false;
    bool m_ownerState = false;
};
