#pragma once

#include "ISoundPlayer.h"

#include <QTimer>

#include <cstdint>

// Alarm sounds through SDL2's audio output (audio subsystem only). The WAV is
// played in its own format. The subsystem and the device are opened only
// while a sound plays and closed once it has played out, so an idle client
// keeps no audio thread awake. Without an audio device the program carries
// on silently: play() reports false and logs why.
class SdlSoundPlayer : public ISoundPlayer
{
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;

    SdlSoundPlayer(const SdlSoundPlayer &) = delete;
    SdlSoundPlayer &operator=(const SdlSoundPlayer &) = delete;

    bool play(const QString &path) override;
    void stop() override;

    // The audio subsystem is up (only while a sound plays).
    bool audioReady() const { return m_audioReady; }
    bool deviceOpen() const { return m_deviceOpen; }
    // A sound plays and its end is awaited.
    bool endPending() const { return m_end.isActive(); }
    // What the end timer does: closes everything once the sound has played
    // out, else looks again a little later.
    void checkEnd();

    // The audio callback's work: copies what is left of data from pos into
    // stream (at most len bytes), advances pos and pads the rest of stream
    // with silence. Never reads beyond dataLen.
    static void fillStream(uint8_t *stream, int len, const uint8_t *data, uint32_t dataLen,
                           uint32_t &pos, uint8_t silence);

private:
    static void audioCallback(void *userdata, uint8_t *stream, int len);
    void closeDevice();
    void quitAudio();

    bool m_audioReady = false;
    bool m_deviceOpen = false;
    uint8_t *m_data = nullptr;   // owned by SDL's WAV loader
    uint32_t m_length = 0;
    uint32_t m_position = 0;     // read by SDL's audio thread while the device is open
    uint8_t m_silence = 0;
    int m_bufferMs = 0;          // what one device buffer holds
    bool m_lastBufferHandedOver = false;
    QTimer m_end;
};
