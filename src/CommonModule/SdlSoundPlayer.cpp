#include "SdlSoundPlayer.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cstring>

SdlSoundPlayer::SdlSoundPlayer()
{
    SDL_SetMainReady();
    // SDL would otherwise take over SIGINT/SIGTERM and the client would not end when told to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_end.setSingleShot(true);
    QObject::connect(&m_end, &QTimer::timeout, [this] { checkEnd(); });
}

SdlSoundPlayer::~SdlSoundPlayer()
{
    stop();
}

void SdlSoundPlayer::fillStream(uint8_t *stream, int len, const uint8_t *data, uint32_t dataLen,
                                uint32_t &pos, uint8_t silence)
{
    if (len <= 0)
        return;
    const uint32_t left = pos < dataLen ? dataLen - pos : 0;
    const uint32_t n = std::min<uint32_t>(left, uint32_t(len));
    if (n > 0) {
        std::memcpy(stream, data + pos, n);
        pos += n;
    }
    if (uint32_t(len) > n)
        std::memset(stream + n, silence, size_t(len) - n);
}

void SdlSoundPlayer::audioCallback(void *userdata, uint8_t *stream, int len)
{
    auto *self = static_cast<SdlSoundPlayer *>(userdata);
    fillStream(stream, len, self->m_data, self->m_length, self->m_position, self->m_silence);
}

void SdlSoundPlayer::closeDevice()
{
    // SDL_CloseAudio waits for the callback to finish, so the samples can go
    // afterwards without racing the audio thread.
    if (m_deviceOpen) {
        SDL_CloseAudio();
        m_deviceOpen = false;
    }
    if (m_data) {
        SDL_FreeWAV(m_data);
        m_data = nullptr;
    }
    m_length = 0;
    m_position = 0;
}

void SdlSoundPlayer::quitAudio()
{
    // The subsystem keeps a device-watching thread awake while it is up.
    if (m_audioReady) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audioReady = false;
    }
}

void SdlSoundPlayer::stop()
{
    m_end.stop();
    closeDevice();
    quitAudio();
}

void SdlSoundPlayer::checkEnd()
{
    if (!m_deviceOpen) {
        stop();
        return;
    }
    SDL_LockAudio();
    const bool playedOut = m_position >= m_length;
    SDL_UnlockAudio();
    // The last buffer handed over still plays for up to a buffer's time.
    if (playedOut && m_lastBufferHandedOver) {
        stop();
        return;
    }
    m_lastBufferHandedOver = playedOut;
    m_end.start(m_bufferMs);
}

bool SdlSoundPlayer::play(const QString &path)
{
    m_end.stop();
    closeDevice();
    if (path.isEmpty()) {
        quitAudio();
        return false;
    }

    if (!m_audioReady) {
        // Each sound tries again: a device may have been plugged in since.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            qDebug() << "SDL audio init error!" << SDL_GetError();
            return false;
        }
        m_audioReady = true;
    }

    const QByteArray name = QFile::encodeName(path);
    SDL_AudioSpec desc;
    SDL_zero(desc);
    SDL_RWops *rw = SDL_RWFromFile(name.constData(), "rb");
    Uint8 *data = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &desc, &data, &length)) {
        qDebug() << "SDL load wave error:" << SDL_GetError();
        quitAudio();
        return false;
    }
    m_data = data;
    m_length = length;
    m_position = 0;

    desc.callback = &SdlSoundPlayer::audioCallback;
    desc.userdata = this;
    if (SDL_OpenAudio(&desc, nullptr) != 0) {
        qDebug() << "SDL open audio failed:" << SDL_GetError();
        closeDevice();
        quitAudio();
        return false;
    }
    m_deviceOpen = true;
    // The device starts paused; silence and the buffer are known only once it is open.
    m_silence = desc.silence;
    const qint64 frameBytes = qint64(qMax(1, int(desc.channels))) * qMax(1, int(SDL_AUDIO_BITSIZE(desc.format)) / 8);
    const qint64 rate = qMax(1, desc.freq);
    m_bufferMs = int(qBound<qint64>(10, qint64(desc.samples) * 1000 / rate + 10, 1000));
    const qint64 soundMs = qint64(m_length) / frameBytes * 1000 / rate;
    SDL_PauseAudio(0);
    m_lastBufferHandedOver = false;
    m_end.start(int(qMin<qint64>(soundMs, 24 * 3600 * 1000)) + m_bufferMs);
    return true;
}
