#pragma once

#include "ISoundPlayer.h"

#include <cstdint>

// Alarm sounds through SDL2's audio output (audio subsystem only). The WAV is
// played in its own format. Without an audio device the program carries on
// silently: play() reports false and logs why.
class SdlSoundPlayer : public ISoundPlayer
{
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;

    SdlSoundPlayer(const SdlSoundPlayer &) = delete;
    SdlSoundPlayer &operator=(const SdlSoundPlayer &) = delete;

    bool play(const QString &path) override;
    void stop() override;

    bool audioReady() const { return m_audioReady; }
    bool deviceOpen() const { return m_deviceOpen; }

    // The audio callback's work: copies what is left of data from pos into
    // stream (at most len bytes), advances pos and pads the rest of stream
    // with silence. Never reads beyond dataLen.
    static void fillStream(uint8_t *stream, int len, const uint8_t *data, uint32_t dataLen,
                           uint32_t &pos, uint8_t silence);

private:
    static void audioCallback(void *userdata, uint8_t *stream, int len);
    void closeDevice();

    bool m_audioReady = false;
    bool m_deviceOpen = false;
    uint8_t *m_data = nullptr;   // owned by SDL's WAV loader
    uint32_t m_length = 0;
    uint32_t m_position = 0;     // read by SDL's audio thread while the device is open
    uint8_t m_silence = 0;
};
