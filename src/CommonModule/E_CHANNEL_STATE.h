#pragma once

// Play state of a channel as the device tree shows it. The device directory
// announces it; the tree and the live view share it. Both spellings of the
// names are in use across the pages.
#ifndef VMS_E_CHANNEL_STATE_DEFINED
#define VMS_E_CHANNEL_STATE_DEFINED
enum E_CHANNEL_STATE {
    CHANNEL_STATE_OFFLINE = 0,
    CHANNEL_STATE_ONLINE = 1,
    CHANNEL_STATE_TALK = 2,
    CHANNEL_STATE_PLAY = 3,
    CHANNEL_STATE_RECORD = 4,

    CHANNEL_OFFLINE = CHANNEL_STATE_OFFLINE,
    CHANNEL_ONLINE = CHANNEL_STATE_ONLINE,
    CHANNEL_TALKBACK = CHANNEL_STATE_TALK,
    CHANNEL_PLAYING = CHANNEL_STATE_PLAY,
    CHANNEL_RECORDING = CHANNEL_STATE_RECORD
};
#endif
