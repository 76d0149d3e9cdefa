/*
 * Counts the other windows on the same device and channel, by stream and by audio, and lets each
 * shared activity stop only when its own count is zero.
 */
#include "LiveCloseRules.h"

LiveCloseRules::Result LiveCloseRules::decide(const Closing &w, const QList<Shown> &others,
                                              bool planEdit, const SoundOutput &sound)
{
    Result r;
    int sameStream = 0, otherStream = 0, sameChannel = 0, sameChannelAudio = 0;
    for (const Shown &s : others) {
        if (s.deviceId != w.deviceId || s.channel != w.channel)
            continue;
        ++sameChannel;
        if (s.audio)
            ++sameChannelAudio;
        if (s.streamType == w.streamType)
            ++sameStream;
        else if (s.streamType == 1 - w.streamType)
            ++otherStream;
    }
    if (w.recordingFlag && !planEdit) {
        // If this window shows stream 0 and another shows stream 1 of the channel, a recording on
        // stream 0 may stop, one on stream 1 goes on, and so does the talk-back, which depends on
        // the channel alone.
        r.stopRecordThisStream = w.recordingOnThisStream && sameStream == 0;
        r.stopRecordOtherStream = w.recordingOnOtherStream && otherStream == 0;
    }
    r.stopTalk = w.talkbackFlag && w.talkingOnThisStream && sameChannel == 0 && !planEdit;
    // Only the sound this window plays is closed, and only when no other
    // window of the same channel still listens to it.
    bool ours = false;
    if (sound.open) {
        if (sound.kind == 1)
            ours = sound.deviceId == w.deviceId && sound.channel == w.channel;
        else
            ours = sound.hwnd == w.hwnd;
    }
    r.closeSound = ours && sameChannelAudio == 0;
    return r;
}
