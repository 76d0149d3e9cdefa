/*
 * Turns a slider move into a list of steps for the caller and sends nothing itself. A value of 0
 * or less asks owns() whether the open sound may be closed; a higher one compares channels to
 * choose between opening, replacing and only setting the volume.
 */
#include "LiveSoundRules.h"

bool LiveSoundRules::owns(const LiveBridge::SoundState &s, const Target &w, bool playbackMode)
{
    if (!s.open)
        return false;
    if (s.kind == 1 && !playbackMode)
        return s.deviceId == w.deviceId && s.channel == w.channel;
    return s.hwnd == w.hwnd;
}

LiveSoundRules::Steps LiveSoundRules::volumeChanged(int v, const LiveBridge::SoundState &s,
                                                    const Target &w)
{
    Steps st;
    if (v <= 0) {
        // Only the window's own sound is closed; another channel keeps playing.
        st.closeSound = owns(s, w, false);
        return st;
    }
    // With no output open there is nothing to close or take over, so opening is enough.
    if (!s.open) {
        st.openSound = true;
    } else {
        st.emitCloseVolume = true;
        // Playback sound is replaced even for the same device and channel, as its kind is not 1.
        const bool sameChannel = s.kind == 1 && s.deviceId == w.deviceId && s.channel == w.channel;
        if (!sameChannel) {
            st.closeSound = true;
            st.openSound = true;
            st.clearOtherChannels = true;
        }
    }
    st.setVolume = true;
    st.audioOn = true;
    return st;
}
