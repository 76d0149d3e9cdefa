// CCommon: synchronous calls into the back end. Each converts the caller's
// values (device id to text, channel from 1 to 0) and passes the answer on.
#include "CCommon.h"

#include "AnswerFields.h"
#include "Utf8Text.h"

#include <QDebug>
#include <QFile>

#include <cstring>


// Calls go straight through m_logic, and the answer comes back as the return value or through the
// caller's pointers. Without m_logic nothing is done: the result is -1, 0 for times, positions and
// feature sizes, or false here. OpenSound and SetVolume first ask IsDeviceLoggedIn, which reads
// the state through GetDeviceState and accepts exactly 1. The state readers swap a null pointer
// for a local, so callers may leave out values they do not need. Sounds of a play handle use the
// same back end calls as live sound, with device "0" and channel 0.
bool CCommon::IsDeviceLoggedIn(int deviceId)
{
    int loggedIn = 0;
    GetDeviceState(deviceId, &loggedIn);
    return loggedIn == 1;
}

int CCommon::OpenSound(int deviceId, int channel, int stream)
{
    if (!m_logic || !IsDeviceLoggedIn(deviceId))
        return -1;
    // The back end's own result is dropped here: 0 means that the device was logged in and the
    // request was passed on, not that sound is playing.
    m_logic->openSound(DeviceText(deviceId).constData(), AnswerFields::minusOne(channel), stream);
    return 0;
}

int CCommon::CloseSound()
{
    return m_logic ? m_logic->closeSound() : -1;
}

// Like OpenSound, returns 0 once the call has been passed on, whatever the back end answered.
// SetPlayVolume differs: it returns the back end's result.
int CCommon::SetVolume(int deviceId, int channel, int stream, int volume)
{
    if (!m_logic || !IsDeviceLoggedIn(deviceId))
        return -1;
    m_logic->setVolume(DeviceText(deviceId).constData(), AnswerFields::minusOne(channel), stream, volume);
    return 0;
}

int CCommon::GetVolume(int deviceId, int channel, int stream, int *volume)
{
    int local = 0;
    if (!m_logic)
        return -1;
    // No login check here, unlike SetVolume; the back end's result tells whether the volume was
    // read. A null volume sends the value to local, so the call then serves just for its result.
    return m_logic->getVolume(DeviceText(deviceId).constData(), AnswerFields::minusOne(channel), stream,
                              volume ? volume : &local);
}

int CCommon::OpenPlaySound(int handle)
{
    // The handle takes the place of the stream argument; "0" and 0 fill the device and channel
    // places, which a play handle does not need.
    return m_logic ? m_logic->openSound("0", 0, handle) : -1;
}

int CCommon::SetPlayVolume(int handle, int volume)
{
    return m_logic ? m_logic->setVolume("0", 0, handle, volume) : -1;
}

int CCommon::GetPlayVolume(int handle, int *volume)
{
    int local = 0;
    return m_logic ? m_logic->getVolume("0", 0, handle, volume ? volume : &local) : -1;
}

int CCommon::PlaybackFaster(int handle) { return m_logic ? m_logic->playbackFaster(handle) : -1; }
int CCommon::PlaybackSlower(int handle) { return m_logic ? m_logic->playbackSlower(handle) : -1; }
int CCommon::PlaybackNormal(int handle) { return m_logic ? m_logic->playbackNormal(handle) : -1; }

int CCommon::PlaybackStep(int handle, int backward)
{
    return m_logic ? m_logic->playbackStep(handle, backward) : -1;
}

int CCommon::OpenLocalFile(int valueA, const QString &path, int valueB)
{
    if (!m_logic)
        return -1;
    // The encoded name is kept in a named variable because the back end gets a bare pointer into
    // it, which has to stay valid during the call.
    const QByteArray p = QFile::encodeName(path);
    return m_logic->openLocalFile(valueA, p.constData(), valueB);
}

int CCommon::StopPlayHandle(int handle) { return m_logic ? m_logic->stopPlay(handle) : -1; }
int CCommon::PausePlayHandle(int handle) { return m_logic ? m_logic->pausePlay(handle) : -1; }
int CCommon::LocalPlayFaster(int handle) { return m_logic ? m_logic->localPlayFaster(handle) : -1; }
int CCommon::LocalPlaySlower(int handle) { return m_logic ? m_logic->localPlaySlower(handle) : -1; }
int CCommon::LocalPlayNormal(int handle) { return m_logic ? m_logic->localPlayNormal(handle) : -1; }

int CCommon::LocalPlayStep(int handle, int backward)
{
    return m_logic ? m_logic->localPlayStep(handle, backward) : -1;
}

int CCommon::GetDeviceState(int deviceId, int *loggedIn, int *out2, int *out3, int *out4, int *out5)
{
    // One spare slot per output, so pointers left null do not share a target.
    int l[5] = {0, 0, 0, 0, 0};
    if (!m_logic) {
        // loggedIn is cleared even without a back end, so a caller that ignores the -1 still reads
        // "not logged in". The other outputs keep what they held.
        if (loggedIn)
            *loggedIn = 0;
        return -1;
    }
    return m_logic->getDeviceState(DeviceText(deviceId).constData(), loggedIn ? loggedIn : &l[0],
                                   out2 ? out2 : &l[1], out3 ? out3 : &l[2], out4 ? out4 : &l[3],
                                   out5 ? out5 : &l[4]);
}

int CCommon::GetChannelState(int deviceId, int channel, int stream, int *playing, int *playback,
                             int *recording, int *talking)
{
    // Spare slots for outputs the caller left null. Without a back end the caller's own variables
    // are not touched, so they should be set beforehand or the -1 checked.
    int l[4] = {0, 0, 0, 0};
    if (!m_logic)
        return -1;
    return m_logic->getChannelState(DeviceText(deviceId).constData(), AnswerFields::minusOne(channel), stream,
                                    playing ? playing : &l[0], playback ? playback : &l[1],
                                    recording ? recording : &l[2], talking ? talking : &l[3]);
}

qint64 CCommon::GetPlayInfo(int kind, int handle, int *out1, int *out2, int *out3, int *out4,
                            int *out5, int *out6)
{
    int l[6] = {0, 0, 0, 0, 0, 0};
    if (!m_logic)
        return -1;
    return m_logic->getPlayInfo(kind, handle, out1 ? out1 : &l[0], out2 ? out2 : &l[1],
                                out3 ? out3 : &l[2], out4 ? out4 : &l[3], out5 ? out5 : &l[4],
                                out6 ? out6 : &l[5]);
}

int CCommon::GetSoundState(int *a, int *b, int *kind, int *deviceId, int *channel, int *f, int *g)
{
    int l[6] = {0, 0, 0, 0, 0, 0};
    char text[64];
    std::memset(text, 0, sizeof text);
    if (!m_logic)
        return -1;
    // The channel has to be read again after the call to be shifted, so its target is fixed once,
    // either the caller's variable or the spare slot.
    int *chan = channel ? channel : &l[3];
    const int r = m_logic->getSoundState(a ? a : &l[0], b ? b : &l[1], kind ? kind : &l[2], text,
                                         chan, f ? f : &l[4], g ? g : &l[5]);
    // Forces an end to the text even if the back end filled the whole buffer; the QByteArray made
    // from it looks for that zero. Text that is not a number gives device id 0.
    text[sizeof text - 1] = 0;
    if (deviceId)
        *deviceId = QByteArray(text).toInt();
    *chan = AnswerFields::plusOne(*chan);
    return r;
}

int CCommon::GetVideoSize(int handle, int *value, int *width, int *height)
{
    // The back end works on a copy of value, with 0 standing in for null. Whatever it writes there
    // stays in the copy, so for the caller value is input only.
    int copy = value ? *value : 0;
    int w = 0, h = 0;
    if (!m_logic)
        return -1;
    return m_logic->getVideoSize(handle, &copy, width ? width : &w, height ? height : &h);
}

int CCommon::GetBitRate(int handle, int deviceId, int channel, int *state, int *byteRate)
{
    int s = 0, r = 0;
    if (!m_logic)
        return -1;
    // channel is handed on as the caller gave it, without the shift that GetChannelState applies.
    return m_logic->getBitRate(handle, DeviceText(deviceId).constData(), channel,
                               state ? state : &s, byteRate ? byteRate : &r);
}

void CCommon::SeekPlayback(int handle, float position)
{
    if (m_logic)
        m_logic->seekPlay(handle, position);
}

float CCommon::GetPlayPosition(int handle) { return m_logic ? m_logic->getPlayPos(handle) : 0.f; }
int CCommon::GetPlayTime(int handle) { return m_logic ? m_logic->getPlayTime(handle) : 0; }
int CCommon::GetFileTime(int handle) { return m_logic ? m_logic->getFileTime(handle) : 0; }
int CCommon::GetFaceFeatureSize() { return m_logic ? m_logic->getFaceFeatureSize() : 0; }

int CCommon::ExtractFaceFeature(const char *picture, const unsigned char *rawBits, int zero1,
                                int zero2, int width, int height, int byteCount, float *feature)
{
    // 0 also stands for "nothing extracted" here, where most calls use -1. feature must point to
    // enough room for the result; GetFaceFeatureSize asks the back end for the size.
    if (!m_logic || !feature)
        return 0;
    return m_logic->extractFaceFeature(reinterpret_cast<const unsigned char *>(picture), rawBits,
                                       zero1, zero2, width, height, byteCount, feature);
}

void CCommon::DownloadFacePicture(int id, char *destination, void *record)
{
    if (!m_logic || !destination)
        return;
    m_logic->downloadFacePicture(id, destination, record);
}

int CCommon::SetSubStationChannels(int stationId, const void *block)
{
    if (!m_logic)
        return -1;
    return m_logic->setSubStationChannels(DeviceText(stationId).constData(), block);
}

namespace {
int subStationUser(ILogicMdl *logic, int stationId, int operation, const QString &user,
                   const QString &password)
{
    if (!logic)
        return -1;
    unsigned char record[LOGICMDL_SUBSTATION_USER_SIZE];
    // Zeroing comes first: texts shorter than their fields are copied without a terminator and
    // rely on the zeros left behind them.
    std::memset(record, 0, sizeof record);
    // The operation is the int at the start of the record: 0 from AddSubStationUser, 1 from
    // DeleteSubStationUser.
    std::memcpy(record, &operation, sizeof operation);
    // Bytes are cut at a character boundary; the password field keeps a final zero.
    const QByteArray u = Utf8Text::cut(user.toUtf8(), CCommon::SubStationUserNameBytes);
    const QByteArray p = Utf8Text::cut(password.toUtf8(), CCommon::SubStationPasswordBytes);
    std::memcpy(record + CCommon::SubStationUserNameOffset, u.constData(), size_t(u.size()));
    std::memcpy(record + CCommon::SubStationPasswordOffset, p.constData(), size_t(p.size()));
    const int r = logic->setSubStationUser(CCommon::DeviceText(stationId).constData(), record);
    // The record held a password: it does not linger on the stack.
    volatile unsigned char *v = record;
    // Writing through a volatile pointer keeps these stores, which a compiler may drop for an
    // array that is not read again. The result is saved in r first, as the wipe has to follow the
    // call.
    for (size_t i = 0; i < sizeof record; ++i)
        v[i] = 0;
    return r;
}
}

int CCommon::AddSubStationUser(int stationId, const QString &userName, const QString &password)
{
    return subStationUser(m_logic, stationId, 0, userName, password);
}

int CCommon::DeleteSubStationUser(int stationId, const QString &userName, const QString &password)
{
    return subStationUser(m_logic, stationId, 1, userName, password);
}

void CCommon::SetAlarmVideoLocalAbility(const QString &deviceId, bool storeLocally)
{
    if (deviceId.isEmpty()) {
        qDebug() << "CCommon::SetAlarmVideoLocalAbility: no device id";
        return;
    }
    if (m_logic)
        m_logic->setAlarmVideoLocalAbility(deviceId.toUtf8().constData(), storeLocally);
}

void CCommon::PauseAlarmVideo(const QString &deviceId, int channel, int pause)
{
    // Channel 0 passes this check; only negative channels are refused.
    if (deviceId.isEmpty() || channel < 0) {
        qDebug() << "CCommon::PauseAlarmVideo: no device id or channel";
        return;
    }
    // The back end takes the pause value by pointer. It points at this local, so it is valid only
    // until the method returns.
    int value = pause;
    if (m_logic)
        m_logic->pauseAlarmVideo(deviceId.toUtf8().constData(), AnswerFields::minusOne(channel), &value);
}
