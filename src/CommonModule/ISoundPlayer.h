#pragma once

#include <QString>

// Plays one alarm sound at a time. GlobalDataCenter decides whether a request
// goes through (three-second rule); the player only plays, so tests can put a
// recording fake in its place.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;

    // Stops whatever plays, then starts the WAV file at path from its
    // beginning. False when the file cannot be loaded or no device opens;
    // nothing plays then.
    virtual bool play(const QString &path) = 0;

    // Stops playback and releases the device and the loaded samples.
    virtual void stop() = 0;
};
