// CCommon: one request sender per operation. Each fills a zeroed record,
// channels made 0-based, device ids as decimal text, texts cut to their field
// on a character boundary, and hands it to the back end.
#include "CCommon.h"

#include "AnswerFields.h"
#include "ILiveScreenRegistry.h"
#include "Utf8Text.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>

#include <climits>
#include <cstring>

// Requests are built as LogicMessage records and handed to send; apart from a few early refusals
// the outcome comes later as an answer, so a return of 0 mostly means "sent", not "done". Live and
// playback starts first ask loggedIn, while several stop requests go out without that check. Small
// helpers fill the text fields, pack number pairs and parse times. Blocks travel as bare pointers
// in m.data, so who frees them differs by method. StartRealPlay and StopRealPlay also share
// s_liveScreens, which may be null and is tested before each use.
ILiveScreenRegistry *CCommon::s_liveScreens = nullptr;

namespace {

// Field texts: at most maxBytes bytes, then a terminator.
template <size_t N>
void putText(char (&field)[N], const QByteArray &utf8, size_t maxBytes = N - 1)
{
    // The size passed on counts the terminator. In a field of 256 bytes, a maxBytes of 254 gives
    // qMin(256, 255) = 255: 254 bytes of text and a zero. A maxBytes beyond the field is capped by
    // N, so the field cannot overflow.
    Utf8Text::copy(field, qMin(N, maxBytes + 1), utf8);
}

template <size_t N>
void putText(char (&field)[N], const QString &text, size_t maxBytes = N - 1)
{
    putText(field, text.toUtf8(), maxBytes);
}

// Paths in the file system's own encoding (UTF-8 here), '/' kept.
template <size_t N>
void putPath(char (&field)[N], const QString &path)
{
    putText(field, QFile::encodeName(path));
}

template <size_t N>
void putDevice(char (&field)[N], int deviceId)
{
    // The id travels as text, so a receiver has to parse it back into a number.
    putText(field, CCommon::DeviceText(deviceId));
}

// high × 65536 + low when it fits an int.
bool packPair(int high, int low, int *out)
{
    // Widened to 64 bits before multiplying, so the product cannot overflow ahead of the range
    // check. 2 and 5 give 131077; 32768 and 0 give 2147483648, which is refused. low is added, not
    // masked, so 1 with 65536 gives the same value as 2 with 0.
    const qint64 v = qint64(high) * 65536 + low;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    *out = int(v);
    return true;
}

// Seconds since 1970 of a local "yyyy-MM-dd hh:mm:ss" text; false when it
// does not read.
bool parseTime(const QString &text, quint32 *out)
{
    // The text has no zone, so it is read in this computer's local time; the same text gives other
    // seconds on a machine in another zone.
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid())
        return false;
    const qint64 secs = t.toSecsSinceEpoch();
    // Times before 1970 and those above 4294967294 do not fit the result and are refused; out is
    // then left as it was.
    if (secs < 0 || secs > qint64(0xFFFFFFFEu))
        return false;
    *out = quint32(secs);
    return true;
}

// Copies a fixed number of bytes, so recording must point to at least RecordAttributeSize of them.
// With null, text3 stays zeroed.
void copyRecording(LogicMessage &m, const void *recording)
{
    if (recording)
        std::memcpy(m.text3, recording, LogicBlock::RecordAttributeSize);
}

} // namespace

// Keeps the bare pointer and does not take ownership. The registry has to outlive its use here, or
// be replaced by null before it goes away.
void CCommon::SetLiveScreenRegistry(ILiveScreenRegistry *registry)
{
    s_liveScreens = registry;
}

// ---- Live video, snapshots, local recording, talk-back ---------------------

int CCommon::StartRealPlay(int hwnd, int streamType, int channel, int deviceId, int, int groupId)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::StartRealPlay;
    m.value1 = streamType;
    m.value2 = AnswerFields::minusOne(channel);
    m.value3 = hwnd;
    putDevice(m.text1, deviceId);
    // The result of send is not looked at, so the window is registered below even when the back
    // end did not take the request.
    send(m, 0);
    // The registry gets the caller's channel, counted from 1, not the shifted one in the message.
    if (s_liveScreens)
        s_liveScreens->addPlayingWindow(hwnd, channel, streamType, deviceId, groupId);
    return 0;
}

// No login check, so a stop also goes out for a device that has since logged out. A nonzero
// keepRegistration leaves the window in the registry; otherwise it is removed whether or not the
// back end took the request.
int CCommon::StopRealPlay(int hwnd, int streamType, int channel, int deviceId, int keepRegistration)
{
    LogicMessage m;
    m.code = LogicCode::StopRealPlay;
    m.value1 = streamType;
    m.value2 = AnswerFields::minusOne(channel);
    m.value3 = hwnd;
    putDevice(m.text1, deviceId);
    send(m, 1);
    if (!keepRegistration && s_liveScreens)
        s_liveScreens->removePlayingWindow(hwnd);
    return 0;
}

// The channel goes in value1 here, not in value2 as for live video, and value2 stays zero. flag is
// not part of the record but goes to send.
int CCommon::StartLocalRecord(int channel, int valueA, int deviceId, const QString &path,
                              int valueB, int flag)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::StartLocalRecord;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = valueA;
    m.value4 = valueB;
    putDevice(m.text1, deviceId);
    putPath(m.text2, path);
    send(m, flag);
    return 0;
}

int CCommon::StopLocalRecord(int channel, int valueA, int deviceId, int flag)
{
    LogicMessage m;
    m.code = LogicCode::StopLocalRecord;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = valueA;
    putDevice(m.text1, deviceId);
    send(m, flag);
    return 0;
}

// value1 is the channel and value2 the stream type, the reverse of StartRealPlay; the two records
// cannot share filling code as they stand.
int CCommon::CaptureRealPicture(int channel, int streamType, int hwnd, int deviceId,
                                const QString &path)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::CaptureRealPicture;
    m.value1 = AnswerFields::minusOne(channel);
    m.value2 = streamType;
    m.value3 = hwnd;
    putDevice(m.text1, deviceId);
    putPath(m.text2, path);
    send(m, 0);
    return 0;
}

int CCommon::SetWindowRect(int valueA, int valueB, int deviceId, int valueC, int valueD,
                           const void *rect, int playback, int)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    // Any playback value other than 1 selects the live window request.
    m.code = playback == 1 ? LogicCode::SetPlaybackWindowRect : LogicCode::SetLiveWindowRect;
    m.value1 = valueA;
    m.value2 = valueB;
    m.value3 = valueC;
    m.value4 = valueD;
    putDevice(m.text1, deviceId);
    // The copy travels with the request; the answer releases it.
    m.data = AllocBlock(16);
    // rect must hold 16 readable bytes. The copy lets the caller drop its own rect as soon as this
    // returns. If the allocation failed, the request still goes out, with null data.
    if (m.data && rect)
        std::memcpy(m.data, rect, 16);
    // Without a back end no answer will come to release the block, so it is freed here.
    if (!m_logic) {
        FreeBlock(m.data);
        return 0;
    }
    send(m, 1);
    return 0;
}

// Same layout as CaptureRealPicture for channel, window and path, but value2 stays unset and the
// extra value goes in value4.
int CCommon::CapturePlaybackPicture(int deviceId, int channel, int hwnd, const QString &path,
                                    int value)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::CapturePlaybackPicture;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = hwnd;
    m.value4 = value;
    putDevice(m.text1, deviceId);
    putPath(m.text2, path);
    send(m, 0);
    return 0;
}

int CCommon::StartTalk(int deviceId, int mode, int channel)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::StartTalk;
    m.value1 = mode;
    m.value2 = AnswerFields::minusOne(channel);
    putDevice(m.text1, deviceId);
    send(m, 0);
    return 0;
}

// Needs no login and leaves the mode field zero, since the channel alone tells which talk to end.
// The result is that of send, so unlike with StartTalk a refusal reaches the caller; without a
// back end it is 0.
int CCommon::StopTalk(int deviceId, int channel)
{
    LogicMessage m;
    m.code = LogicCode::StopTalk;
    m.value2 = AnswerFields::minusOne(channel);
    putDevice(m.text1, deviceId);
    return m_logic ? send(m, 0) : 0;
}

// ---- Device login, logout, search ------------------------------------------

namespace {
// Shared by LoginDevice and ReloginDevice. The device id goes into text3 here, as text1 holds the
// address and text2 the credentials.
void fillLogin(LogicMessage &m, const DeviceDBInfo &d)
{
    m.value1 = d.addingMode;
    m.value2 = d.port;
    m.value3 = d.manufactory;
    m.value4 = d.devclass;
    putText(m.text1, d.ip);
    // user, a zero byte, password: both within the field, cut on characters.
    const QByteArray user = Utf8Text::cut(d.user.toUtf8(), sizeof m.text2 - 2);
    // Just the characters are copied; the separator after them is a zero that the record already
    // had. The cut above leaves at least two bytes free, one for it and one for the password's
    // terminator.
    std::memcpy(m.text2, user.constData(), size_t(user.size()));
    // With a field of 256 bytes and user "admin", room is 256 - 5 - 1 = 250: up to 249 password
    // bytes and a terminator. The longest user, 254 bytes, leaves room 1 and so an empty password.
    const size_t room = sizeof m.text2 - size_t(user.size()) - 1;  // after the separator
    Utf8Text::copy(m.text2 + user.size() + 1, room, d.passwd.toUtf8());
    putText(m.text3, QByteArray::number(d.deviceId));
}

// Clears the whole credentials field through a volatile pointer, so the stores are kept although
// the record is not read again. It has to run after send, or zeros would go out as the login.
void wipe(LogicMessage &m)
{
    volatile char *p = m.text2;
    for (size_t i = 0; i < sizeof m.text2; ++i)
        p[i] = 0;
}
}

void CCommon::LoginDevice(const DeviceDBInfo &device, bool test)
{
    LogicMessage m;
    m.code = LogicCode::LoginDevice;
    fillLogin(m, device);
    // wide1 is what sets a real login (1) apart from a test (0).
    m.wide1 = test ? 0 : 1;
    send(m, 0);
    wipe(m);
}

void CCommon::ReloginDevice(const DeviceDBInfo &device)
{
    LogicMessage m;
    m.code = LogicCode::ReloginDevice;
    fillLogin(m, device);
    // Set to 0 as for a test login; the request code is what marks this as a repeat login.
    m.wide1 = 0;
    send(m, 0);
    wipe(m);
}

void CCommon::ReleaseDevice(int deviceId, int deviceClass)
{
    LogicMessage m;
    m.code = LogicCode::ReleaseDevice;
    m.value1 = deviceClass;
    // The id is expected in text2 for this request, unlike the text1 of most others.
    putDevice(m.text2, deviceId);
    send(m, 0);
}

bool CCommon::IsOnlineSearchRunning() const
{
    // The flag alone does not decide: a search whose answer never arrives stops counting once more
    // than SearchTimeoutSecs have passed, though the flag stays set. At exactly the limit it still
    // counts as running.
    return m_onlineSearchRunning.load() && m_clock() - m_searchStarted <= SearchTimeoutSecs;
}

// Returns false while an earlier search is still counted as running, and sends nothing then. True
// means a new search was started, without looking at the result of send.
bool CCommon::SearchOnlineDevices(int mode)
{
    if (IsOnlineSearchRunning())
        return false;
    LogicMessage m;
    m.code = LogicCode::SearchOnlineDevices;
    m.value1 = mode;
    send(m, 0);
    // The time is written before the flag, so a reader that finds the flag newly set does not
    // measure from the previous search.
    m_searchStarted = m_clock();
    m_onlineSearchRunning.store(true);
    return true;
}

// ---- Record search, playback, downloads -------------------------------------

int CCommon::SearchRecordFiles(int kind, int subKind, int channel, const QString &begin,
                               const QString &end, int deviceId, const QString &card, int extra,
                               intptr_t requester)
{
    // Both times are parsed before a record is built, so unreadable input sends nothing. Whether
    // end lies after begin is not checked here.
    quint32 from = 0, to = 0;
    if (!parseTime(begin, &from) || !parseTime(end, &to)) {
        qDebug() << "CCommon::SearchRecordFiles: unreadable time" << begin << end;
        return -1;
    }
    // Kind and sub-kind share one field: kind 1 with sub-kind 3 becomes 65539.
    int kinds = 0;
    if (!packPair(kind, subKind, &kinds)) {
        qWarning() << "CCommon::SearchRecordFiles: record kind out of range" << kind << subKind;
        return -1;
    }
    LogicMessage m;
    m.code = LogicCode::SearchRecordFiles;
    m.requester = requester;
    m.value1 = kinds;
    m.value2 = AnswerFields::minusOne(channel);
    // The seconds are unsigned but the field is an int. Times above 2147483647 show up negative
    // and have to be read back as unsigned.
    m.value3 = int(from);
    m.value4 = int(to);
    // Reduced to a yes or no: the size of extra is lost, and zero or less counts as no.
    m.wide1 = extra > 0 ? 1 : 0;
    putDevice(m.text1, deviceId);
    putText(m.text2, card);
    // A search the back end did not take gets no answer: the caller ends it.
    return send(m, 0) < 0 ? -1 : 0;
}

int CCommon::CloseRecordSearch(int deviceId, int channel, int handle)
{
    LogicMessage m;
    m.code = LogicCode::CloseRecordSearch;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = handle;
    putDevice(m.text1, deviceId);
    // Without a back end there is no search left to close, so that counts as success.
    return m_logic ? send(m, 1) : 0;
}

int CCommon::StartPlayback(int hwnd, int channel, int deviceId, const void *recording, int value)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::StartPlayback;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = hwnd;
    m.value4 = value;
    putDevice(m.text1, deviceId);
    copyRecording(m, recording);
    // The first three ints of the recording are replaced by these values. This has to follow
    // copyRecording, which would otherwise overwrite them; they are set even when recording is
    // null.
    const int forced[3] = {2, 1, 1};
    std::memcpy(m.text3, forced, sizeof forced);
    send(m, 0);
    return 0;
}

// Pausing and resuming share one request; pause is passed on unchanged in value4 and tells them
// apart.
int CCommon::PausePlayback(int channel, int handle, int deviceId, int pause)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::PausePlayback;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = handle;
    m.value4 = pause;
    putDevice(m.text1, deviceId);
    send(m, 1);
    return 0;
}

// Unlike StopRealPlay, this is refused with -1 when the device is not logged in, so the caller
// then has to tidy up its window without a request.
int CCommon::StopPlayback(int deviceId, int channel, int handle, int flag, int value)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::StopPlayback;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = handle;
    m.value4 = value;
    putDevice(m.text1, deviceId);
    send(m, flag);
    return 0;
}

int CCommon::SyncPlayback(int deviceId, int handle, int channel, int value)
{
    if (!loggedIn(deviceId))
        return -1;
    LogicMessage m;
    m.code = LogicCode::SyncPlayback;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = handle;
    m.value4 = value;
    putDevice(m.text1, deviceId);
    send(m, 0);
    return 0;
}

// There is no device in this request, so the path takes text1 instead of text2.
void CCommon::SaveAlarmVideo(int valueA, int valueB, const QString &path)
{
    LogicMessage m;
    m.code = LogicCode::SaveAlarmVideo;
    m.value3 = valueA;
    m.value4 = valueB;
    putPath(m.text1, path);
    send(m, 0);
}

void CCommon::StopAlarmVideoSave(int handle)
{
    LogicMessage m;
    m.code = LogicCode::StopAlarmVideoSave;
    m.value3 = handle;
    send(m, 0);
}

// Nothing is returned and no login is checked, so a caller learns of a failed start only from a
// later answer, if one comes. The channel is in value2 here, not value1 as in the playback
// requests.
void CCommon::StartDownload(int deviceId, int channel, const void *recording, const QString &path,
                            int value)
{
    LogicMessage m;
    m.code = LogicCode::StartDownload;
    m.value2 = AnswerFields::minusOne(channel);
    m.value3 = value;
    putDevice(m.text1, deviceId);
    putPath(m.text2, path);
    copyRecording(m, recording);
    send(m, 0);
}

// There is no handle for a download: the stop names it by device, channel and the recording, so
// the caller has to keep the recording from the start.
void CCommon::StopDownload(int deviceId, int channel, const void *recording)
{
    LogicMessage m;
    m.code = LogicCode::StopDownload;
    m.value2 = AnswerFields::minusOne(channel);
    putDevice(m.text1, deviceId);
    copyRecording(m, recording);
    send(m, 1);
}

// ---- PTZ ----------------------------------------------------------------------

int CCommon::PtzControlDirection(int deviceId, int direction, int channel, int speed, int start)
{
    LogicMessage m;
    m.code = LogicCode::PtzDirection;
    m.value1 = direction;
    m.value2 = AnswerFields::minusOne(channel);
    m.value3 = speed;
    // start is passed on unchanged; beginning and ending a movement use this same request, so a
    // caller has to send both.
    m.value4 = start;
    putDevice(m.text1, deviceId);
    return m_logic ? send(m, 0) : 0;
}

void CCommon::PtzControlLens(int deviceId, int channel, int action, int item, int speed, int on)
{
    LogicMessage m;
    m.code = LogicCode::PtzLens;
    m.value1 = action;
    m.value2 = AnswerFields::minusOne(channel);
    m.value3 = item;
    m.value4 = speed;
    // The four value fields are taken by now, so the on state goes into wide1.
    m.wide1 = on;
    putDevice(m.text1, deviceId);
    send(m, 0);
}

void CCommon::PtzControlPreset(int deviceId, int channel, int command, const QString &name,
                               int presetNumber)
{
    LogicMessage m;
    m.code = LogicCode::PtzPreset;
    m.value1 = command;
    m.value2 = AnswerFields::minusOne(channel);
    // The preset number is what goes in a value field; the name travels beside it in text2 and is
    // cut if it does not fit.
    m.value3 = presetNumber;
    putDevice(m.text1, deviceId);
    putText(m.text2, name);
    send(m, 0);
}

void CCommon::PtzPosition3D(int deviceId, int channel, int valueA, int valueB, int valueC)
{
    LogicMessage m;
    m.code = LogicCode::PtzPosition3D;
    m.value1 = valueA;
    m.value2 = AnswerFields::minusOne(channel);
    m.value3 = valueB;
    m.value4 = valueC;
    putDevice(m.text1, deviceId);
    send(m, 0);
}

// The position of the flag is turned round on the way: true is sent as 0 and false as 1.
// PtzControlTrack does the same.
void CCommon::PtzControlLineScan(int deviceId, int channel, int command, bool flag)
{
    LogicMessage m;
    m.code = LogicCode::PtzLineScan;
    m.value1 = command;
    m.value2 = AnswerFields::minusOne(channel);
    m.value3 = flag ? 0 : 1;
    putDevice(m.text1, deviceId);
    send(m, 0);
}

// Builds on the line scan layout, with value in value4 and a text in text2. flag true is sent as 0
// here too.
void CCommon::PtzControlTrack(int deviceId, int channel, int command, const QString &text,
                              int value, bool flag)
{
    LogicMessage m;
    m.code = LogicCode::PtzTrack;
    m.value1 = command;
    m.value2 = AnswerFields::minusOne(channel);
    m.value3 = flag ? 0 : 1;
    m.value4 = value;
    putDevice(m.text1, deviceId);
    putText(m.text2, text);
    send(m, 0);
}

// ---- Alarm output, alarm recording, comparison history ----------------------

int CCommon::ControlAlarmOutput(int output, int value, int deviceId)
{
    LogicMessage m;
    m.code = LogicCode::ControlAlarmOutput;
    // Outputs are counted from 1 by callers, so they get the same shift as channels.
    m.value1 = AnswerFields::minusOne(output);
    m.value2 = value;
    putDevice(m.text1, deviceId);
    return m_logic ? send(m, 0) : 0;
}

int CCommon::QueryIntelCompare(int kind, const QString &text, const QString &begin,
                               const QString &end, int index, int count, int server, int flag)
{
    if (begin.isEmpty() || end.isEmpty())
        return -1;
    quint32 from = 0, to = 0;
    if (!parseTime(begin, &from) || !parseTime(end, &to))
        return -1;
    int kinds = 0, page = 0;
    // Count and index share one field, count in the upper part: 20 entries at index 3 become 20 ×
    // 65536 + 3 = 1310723. A count above 32767 does not fit and the query is refused. Kind is
    // packed with a fixed 1, so kind 2 becomes 131073.
    if (!packPair(kind, 1, &kinds) || !packPair(count, index, &page)) {
        qWarning() << "CCommon::QueryIntelCompare: kind or page out of range" << kind << count << index;
        return -1;
    }
    LogicMessage m;
    m.code = LogicCode::QueryIntelCompare;
    m.value1 = kinds;
    m.value2 = page;
    m.value3 = int(from);
    m.value4 = int(to);
    m.wide1 = 1;
    m.wide2 = server;
    // 254 bytes is the limit used for free texts in this and later requests, below whatever the
    // field itself would allow.
    putText(m.text2, text, 254);
    send(m, flag);
    return 0;
}

// The buffer is not copied: its address goes into the request, so it must not be freed just
// because this method has returned. A negative index or null buffer sends nothing.
void CCommon::QueryIntelCompareDetail(int index, void *buffer)
{
    if (index < 0 || !buffer)
        return;
    LogicMessage m;
    m.code = LogicCode::QueryIntelCompareDetail;
    m.data = buffer;
    m.value3 = index;
    send(m, 0);
}

void CCommon::StartAlarmRecord(const QString &deviceId, int channel, int value,
                               const void *recording, intptr_t requester)
{
    // Stricter than PauseAlarmVideo: channels count from 1, so 0 is refused as well. The caller
    // gets no result, just a log line.
    if (deviceId.isEmpty() || channel < 1 || value < 1) {
        qDebug() << "CCommon::StartAlarmRecord: invalid device, channel or value";
        return;
    }
    LogicMessage m;
    m.code = LogicCode::StartAlarmRecord;
    m.requester = requester;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = value;
    putText(m.text1, deviceId, 254);
    copyRecording(m, recording);
    send(m, 0);
}

// Sends without the checks of StartAlarmRecord. Device, channel, value and requester are laid out
// as in the start, so the caller should pass the same ones.
void CCommon::StopAlarmRecord(const QString &deviceId, int channel, int value, intptr_t requester)
{
    LogicMessage m;
    m.code = LogicCode::StopAlarmRecord;
    m.requester = requester;
    m.value1 = AnswerFields::minusOne(channel);
    m.value3 = value;
    putText(m.text1, deviceId, 254);
    send(m, 0);
}

// ---- Face servers and the person library -------------------------------------

void CCommon::AddPersonToLibrary(int kind, void *person)
{
    LogicMessage m;
    m.code = LogicCode::AddPersonToLibrary;
    m.value1 = kind;
    // The fixed 1 sits in value2 here but in value4 in AddVisitorPerson, whose value2 carries a
    // caller's value.
    m.value2 = 1;
    m.data = person;
    send(m, 0);
}

void CCommon::AddVisitorPerson(int kind, void *person, int valueA, int valueB)
{
    LogicMessage m;
    m.code = LogicCode::AddVisitorPerson;
    m.value1 = kind;
    m.value2 = valueA;
    m.data = person;
    m.value3 = valueB;
    m.value4 = 1;
    send(m, 0);
}

// Mode 0 compares a picture and reads text as a number; mode 1 sends text itself. An empty text is
// refused in both modes, and a picture is required just for mode 0.
int CCommon::ManuIntelCompare(int value, const void *picture, int byteCount, const QString &text,
                              int mode, int flag)
{
    if (value < 0 || (mode != 0 && mode != 1) || text.isEmpty())
        return -1;
    LogicMessage m;
    m.value1 = value;
    // The record's pointer is not const, so the cast is needed to carry the picture. No copy is
    // made.
    m.data = const_cast<void *>(picture);
    m.value3 = byteCount;
    if (mode == 0) {
        if (!picture || byteCount < 1)
            return -1;
        m.code = LogicCode::ManuIntelCompare;
        bool ok = false;
        const int number = text.toInt(&ok);
        // Text that is not a whole number counts as 0 rather than as an error: "12" gives 12,
        // "abc" gives 0.
        m.value4 = ok ? number : 0;
    } else {
        m.code = LogicCode::ManuIntelCompareText;
        putText(m.text1, text, 254);
    }
    send(m, flag);
    return 0;
}

void CCommon::LoginFaceServer(const QString &address, int server, const QString &user,
                              const QString &password, intptr_t requester)
{
    LogicMessage m;
    m.code = LogicCode::LoginFaceServer;
    m.requester = requester;
    // The server number is in value1 for the login, but in value3 for LogoutFaceServer and the
    // other face server requests below.
    m.value1 = server;
    putText(m.text1, address, 254);
    putText(m.text2, user, 254);
    putText(m.text3, password, 254);
    send(m, 0);
    // The password sits in text3, so wipe, which clears text2, would not do. The clearing waits
    // until send has returned.
    volatile char *p = m.text3;
    for (size_t i = 0; i < sizeof m.text3; ++i)
        p[i] = 0;
}

void CCommon::LogoutFaceServer(int server, intptr_t requester)
{
    LogicMessage m;
    m.code = LogicCode::LogoutFaceServer;
    m.requester = requester;
    m.value3 = server;
    send(m, 0);
}

namespace {
// The group, person and face searches share this layout and differ just in their code. buffer goes
// along as a bare pointer, and maxEntries must not exceed what it can hold.
void fillSearch(LogicMessage &m, int code, int kind, int maxEntries, void *buffer,
                const QString &filter, int server, intptr_t requester)
{
    m.code = code;
    m.requester = requester;
    m.value1 = kind;
    m.value2 = maxEntries;
    m.data = buffer;
    m.value3 = server;
    putText(m.text1, filter, 254);
}
}

void CCommon::SearchFaceServerGroups(int kind, int maxEntries, void *buffer, const QString &filter,
                                     int server, intptr_t requester)
{
    LogicMessage m;
    fillSearch(m, LogicCode::SearchFaceServerGroups, kind, maxEntries, buffer, filter, server, requester);
    send(m, 0);
}

void CCommon::SearchFaceServerPersons(int kind, int maxEntries, void *buffer, const QString &filter,
                                      int server, intptr_t requester)
{
    LogicMessage m;
    fillSearch(m, LogicCode::SearchFaceServerPersons, kind, maxEntries, buffer, filter, server, requester);
    send(m, 0);
}

void CCommon::SearchFaceServerFaces(int kind, int maxEntries, void *buffer, const QString &filter,
                                    int server, intptr_t requester)
{
    LogicMessage m;
    fillSearch(m, LogicCode::SearchFaceServerFaces, kind, maxEntries, buffer, filter, server, requester);
    send(m, 0);
}

void CCommon::AddDevToFaceServer(void *entry, int value, const QString &deviceText, int server,
                                 intptr_t requester)
{
    // The entry counts its channel from 1; the back end counts from 0 and the
    // answer turns it back.
    if (entry) {
        // The caller's own entry is changed, not a copy: channel 1 reads 0 once this returns.
        // Passing the same entry again before the answer has restored it would shift it twice.
        int channel = 0;
        auto *at = static_cast<unsigned char *>(entry) + FaceServerChannelField;
        // memcpy is used because the field lies at a byte offset that need not be aligned for an
        // int.
        std::memcpy(&channel, at, sizeof channel);
        --channel;
        std::memcpy(at, &channel, sizeof channel);
    }
    LogicMessage m;
    m.code = LogicCode::AddDevToFaceServer;
    m.requester = requester;
    m.value1 = value;
    m.data = entry;
    m.value3 = server;
    putText(m.text1, deviceText, 254);
    send(m, 0);
}

// The parameters do not follow the field order: valueC goes to value1 and valueB to value2. The
// channel is a plain argument here, so no caller memory is changed, unlike in AddDevToFaceServer.
void CCommon::DelDevFromFaceServer(const QString &textA, int valueB, int channel, int valueC,
                                   const QString &textD, int server, intptr_t requester)
{
    LogicMessage m;
    m.code = LogicCode::DelDevFromFaceServer;
    m.requester = requester;
    m.value1 = valueC;
    m.value2 = valueB;
    m.value3 = server;
    m.value4 = AnswerFields::minusOne(channel);
    putText(m.text1, textA, 254);
    putText(m.text2, textD, 254);
    send(m, 0);
}

void CCommon::GetDevsFromFaceServer(int maxEntries, void *buffer, int server, intptr_t requester)
{
    // Registered before sending, so the buffer and its capacity are known by the time an answer
    // can arrive.
    RegisterReplyBuffer(buffer, maxEntries);
    LogicMessage m;
    m.code = LogicCode::GetDevsFromFaceServer;
    m.requester = requester;
    m.value1 = maxEntries;
    m.data = buffer;
    m.value3 = server;
    send(m, 0);
}

void CCommon::StartFaceServerAnalyze(const QString &text, int server, intptr_t requester)
{
    LogicMessage m;
    m.code = LogicCode::StartFaceServerAnalyze;
    m.requester = requester;
    m.value3 = server;
    putText(m.text1, text, 254);
    send(m, 0);
}

// Same fields as the start; the code alone makes it a stop, so text and server should match those
// of the start.
void CCommon::StopFaceServerAnalyze(const QString &text, int server, intptr_t requester)
{
    LogicMessage m;
    m.code = LogicCode::StopFaceServerAnalyze;
    m.requester = requester;
    m.value3 = server;
    putText(m.text1, text, 254);
    send(m, 0);
}

void CCommon::GetFaceServerAnalyzeInfo(int server, intptr_t requester)
{
    LogicMessage m;
    m.code = LogicCode::GetFaceServerAnalyzeInfo;
    m.requester = requester;
    m.value3 = server;
    send(m, 0);
}

// ---- Decoders and TV walls ----------------------------------------------------

int CCommon::DecoderSplitCode(int n, bool fit)
{
    // With fit, a count between layouts goes up to the next larger one: 5 gives 3, the code for 6
    // windows, and 10 gives 10, the code for 16. Above 25 the 36-window code 13 is the ceiling,
    // even for 40. Counts below 1 get the 4-window code 2.
    if (fit) {
        if (n < 1) return 2;
        if (n == 1) return 1;
        if (n <= 4) return 2;
        if (n <= 6) return 3;
        if (n <= 8) return 5;
        if (n == 9) return 6;
        if (n <= 16) return 10;
        if (n <= 25) return 12;
        return 13;
    }
    // Without fit the count has to match a layout exactly; 5 gives 0, meaning there is no such
    // layout.
    switch (n) {
    case 1: return 1;
    case 4: return 2;
    case 6: return 3;
    case 8: return 5;
    case 9: return 6;
    case 16: return 10;
    case 25: return 12;
    case 36: return 13;
    default: return 0;
    }
}

namespace {
// Decoder requests share a code per group and are told apart by sub: for scenes 3 syncs and 4
// reads, for polling 5 sets, 6 starts and 7 stops.
void decoderRecord(LogicMessage &m, int code, int sub, int decoderId)
{
    m.code = code;
    m.value1 = sub;
    putText(m.text1, QByteArray::number(decoderId));
}
}

void CCommon::SyncDecodeScene(int valueA, int valueB, int decoderId)
{
    LogicMessage m;
    decoderRecord(m, LogicCode::DecodeScene, 3, decoderId);
    m.value3 = valueA;
    m.value4 = valueB;
    send(m, 0);
}

void CCommon::GetDecodeScene(int valueA, int valueB, int decoderId)
{
    LogicMessage m;
    decoderRecord(m, LogicCode::DecodeScene, 4, decoderId);
    m.value3 = valueA;
    m.value4 = valueB;
    send(m, 0);
}

void CCommon::SetDecoderFullScreen(int valueA, int window, int decoderId)
{
    // Checked before allocating, so no block is made that no request would carry away.
    if (!m_logic)
        return;
    void *block = AllocBlock(DecoderSplitBlockSize);
    if (!block)
        return;
    // The leading 1 is the code DecoderSplitCode gives for a single window; the second int names
    // the window to show.
    const int head[2] = {1, window};
    std::memcpy(block, head, sizeof head);
    LogicMessage m;
    decoderRecord(m, LogicCode::DecoderWindows, 0, decoderId);
    m.data = block;
    m.value3 = valueA;
    send(m, 0);
}

void CCommon::SetDecoderSplit(int valueA, int windowCount, int decoderId, bool fit)
{
    if (!m_logic)
        return;
    void *block = AllocBlock(DecoderSplitBlockSize);
    if (!block)
        return;
    // If fit is off and no layout matches, the code is 0 and the request still goes out with it.
    const int code = DecoderSplitCode(windowCount, fit);
    std::memcpy(block, &code, sizeof code);
    LogicMessage m;
    decoderRecord(m, LogicCode::DecoderWindows, 0, decoderId);
    m.data = block;
    m.value3 = valueA;
    send(m, 0);
}

void CCommon::StartDecodePolling(void *block, int decoderId)
{
    LogicMessage m;
    decoderRecord(m, LogicCode::DecodePolling, 6, decoderId);
    m.data = block;
    send(m, 0);
}

void CCommon::SetDecodePolling(void *block, int decoderId, int valueA, int valueB)
{
    LogicMessage m;
    decoderRecord(m, LogicCode::DecodePolling, 5, decoderId);
    m.data = block;
    m.value3 = valueA;
    m.value4 = valueB;
    send(m, 0);
}

void CCommon::StopAllDecodePolling(int decoderId)
{
    // -1 for both values stands for "everything on this decoder" instead of one polling.
    StopDecodePolling(-1, -1, decoderId);
}

void CCommon::StopDecodePolling(int valueA, int valueB, int decoderId)
{
    LogicMessage m;
    decoderRecord(m, LogicCode::DecodePolling, 7, decoderId);
    m.value3 = valueA;
    m.value4 = valueB;
    send(m, 0);
}

void CCommon::RefreshDecoderOnline(int value, void *buffer, const QString &decoder,
                                   intptr_t requester, int flag)
{
    // The answer needs somewhere to go, so without a buffer nothing is sent and no answer will
    // come.
    if (!buffer)
        return;
    LogicMessage m;
    m.code = LogicCode::RefreshDecoderOnline;
    m.requester = requester;
    m.value1 = value;
    m.data = buffer;
    putText(m.text1, decoder, 254);
    send(m, flag);
}

// Action decides which inputs are used: 1 needs the record, 2 sends textB, and other actions go
// out with just master and the action number.
void CCommon::ModifyNVDecoder(int action, void *record, const QString &textB, const QString &master,
                              intptr_t requester, int flag)
{
    if (action == 1 && !record)
        return;
    LogicMessage m;
    m.code = LogicCode::ModifyNVDecoder;
    m.requester = requester;
    m.value1 = action;
    // A record passed with another action is left out of the request and so stays entirely with
    // the caller.
    if (action == 1)
        m.data = record;
    putText(m.text1, master, 254);
    if (action == 2)
        putText(m.text2, textB, 254);
    send(m, flag);
}

void CCommon::GetDecoderNodes(void *buffer, const QString &decoder, intptr_t requester, int flag)
{
    if (!buffer)
        return;
    LogicMessage m;
    m.code = LogicCode::GetDecoderNodes;
    m.requester = requester;
    m.data = buffer;
    putText(m.text1, decoder, 254);
    send(m, flag);
}

// The texts come in reverse order: textB is the earlier parameter but goes to text2, textA to
// text1. The wall window methods below do the same.
void CCommon::PositionDecoderNode(int value, const QString &textB, const QString &textA,
                                  intptr_t requester, int flag)
{
    LogicMessage m;
    m.code = LogicCode::PositionDecoderNode;
    m.requester = requester;
    m.value3 = value;
    putText(m.text1, textA, 254);
    putText(m.text2, textB, 254);
    send(m, flag);
}

void CCommon::GetDecoderMonitors(void *buffer, const QString &decoder, intptr_t requester, int flag)
{
    if (!buffer)
        return;
    LogicMessage m;
    m.code = LogicCode::GetDecoderMonitors;
    m.requester = requester;
    m.data = buffer;
    putText(m.text1, decoder, 254);
    send(m, flag);
}

void CCommon::SetVirtualMatrix(int value, void *matrix, const QString &decoder, intptr_t requester,
                               int flag)
{
    // The matrix is input here, not a reply buffer, but it is just as necessary; null sends
    // nothing.
    if (!matrix)
        return;
    LogicMessage m;
    m.code = LogicCode::SetVirtualMatrix;
    m.requester = requester;
    m.value1 = value;
    m.data = matrix;
    putText(m.text1, decoder, 254);
    send(m, flag);
}

void CCommon::GetDecoderVirtualScreens(int value, void *buffer, const QString &decoder,
                                       intptr_t requester, int flag)
{
    if (!buffer)
        return;
    LogicMessage m;
    m.code = LogicCode::GetDecoderVirtualScreens;
    m.requester = requester;
    m.value1 = value;
    m.data = buffer;
    putText(m.text1, decoder, 254);
    send(m, flag);
}

void CCommon::OperateWallWindow(int operation, void *data, int valueA, int valueB,
                                const QString &textB, const QString &textA, intptr_t requester,
                                int flag)
{
    // Operation 1 needs data and operation 2 a positive valueB; other operations are passed on
    // without a check.
    if ((operation == 1 && !data) || (operation == 2 && valueB <= 0))
        return;
    LogicMessage m;
    m.code = LogicCode::OperateWallWindow;
    m.requester = requester;
    m.value1 = operation;
    m.data = data;
    m.value3 = valueA;
    m.value4 = valueB;
    putText(m.text1, textA, 254);
    putText(m.text2, textB, 254);
    send(m, flag);
}

void CCommon::SelectWallWindow(int window, const QString &textB, const QString &textA,
                               intptr_t requester, int flag)
{
    // Window numbers start at 1, so zero and below are dropped without a request.
    if (window <= 0)
        return;
    LogicMessage m;
    m.code = LogicCode::SelectWallWindow;
    m.requester = requester;
    m.value3 = window;
    putText(m.text1, textA, 254);
    putText(m.text2, textB, 254);
    send(m, flag);
}

void CCommon::PlayOnWallWindow(int operation, int channel, void *data, const QString &textB,
                               const QString &textA, intptr_t requester, int flag)
{
    if (!data)
        return;
    LogicMessage m;
    m.code = LogicCode::PlayOnWallWindow;
    m.requester = requester;
    m.value1 = operation;
    m.data = data;
    // The channel travels in value3 here, as value1 holds the operation; it is still counted from
    // 0.
    m.value3 = AnswerFields::minusOne(channel);
    putText(m.text1, textA, 254);
    putText(m.text2, textB, 254);
    send(m, flag);
}

// Takes over the buffer: it has to be one that FreeBlock can release, and the caller must not free
// it or use it afterwards, since a refused request has already released it here.
void CCommon::GetWallScene(int operation, void *buffer, const QString &textB, const QString &textA,
                           intptr_t requester, int flag)
{
    if (!buffer)
        return;
    LogicMessage m;
    m.code = LogicCode::GetWallScene;
    m.requester = requester;
    m.value1 = operation;
    m.data = buffer;
    putText(m.text1, textA, 254);
    putText(m.text2, textB, 254);
    // A request the back end refused never comes back with its buffer.
    if (send(m, flag) != 0)
        FreeBlock(buffer);
}

void CCommon::SetWallScene(int operation, int valueB, const int *valueA, void *block,
                           const QString &textB, const QString &textA, intptr_t requester,
                           int flag)
{
    // Operations up to 2 need a block; those above 2 may go without one.
    if (!block && operation <= 2)
        return;
    LogicMessage m;
    m.code = LogicCode::SetWallScene;
    m.requester = requester;
    m.value1 = operation;
    m.data = block;
    // The value is read now, so the pointer need not stay valid after the call; null is sent as 0.
    m.value3 = valueA ? *valueA : 0;
    m.value4 = valueB;
    putText(m.text1, textA, 254);
    putText(m.text2, textB, 254);
    // Same ownership as in GetWallScene: after a refusal the block is released here, otherwise it
    // travels with the request.
    if (send(m, flag) != 0)
        FreeBlock(block);
}
