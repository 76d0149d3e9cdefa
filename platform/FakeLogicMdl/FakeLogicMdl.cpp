/*
 * Implements the logic module interface with scripted behaviour: it notes what the client calls,
 * hands back values set beforehand, and sends messages to the client on demand. A client gets its
 * instance through the entry points, registers a callback and sends requests; a request hook or
 * the controlling code then replies through answer(), which runs that callback. State of one
 * instance is guarded by m_mutex, while the lifecycle log, the current instance and the null
 * switch are shared by the whole file under g_lifeMutex. The two mutexes are never held together,
 * and hooks and callbacks run with neither held, so they may call back into the object.
 */
#include "FakeLogicMdl.h"

#include <QMutexLocker>

#include <cstring>
#include <thread>
#include <vector>

namespace {

QMutex g_lifeMutex;
// Lives outside the instances, so the order of init, create, stop, destroy and uninit can still be
// read after the instance is gone.
QStringList g_lifecycle;
FakeLogicMdl *g_current = nullptr;
bool g_createNull = false;

// Takes g_lifeMutex itself, which is not recursive, so a caller already holding it would deadlock.
void logLife(const QString &what)
{
    QMutexLocker lock(&g_lifeMutex);
    g_lifecycle.append(what);
}

void fakeInit() { logLife(QStringLiteral("init")); }

// The attempt is logged even when null is returned. The caller owns the new object and gives it
// back through fakeDestroy; a second create only moves g_current on and leaves the earlier object
// alive.
ILogicMdl *fakeCreate()
{
    logLife(QStringLiteral("create"));
    QMutexLocker lock(&g_lifeMutex);
    if (g_createNull)
        return nullptr;
    g_current = new FakeLogicMdl;
    return g_current;
}

void fakeDestroy(ILogicMdl *logic)
{
    logLife(QStringLiteral("destroy"));
    auto *fake = static_cast<FakeLogicMdl *>(logic);
    {
        QMutexLocker lock(&g_lifeMutex);
        // Cleared only if it still points to this object, so destroying an older instance does not
        // hide a newer one.
        if (g_current == fake)
            g_current = nullptr;
    }
    delete fake;
}

void fakeUninit() { logLife(QStringLiteral("uninit")); }

// Copies the characters, so a recorded argument outlives the caller's buffer. Null becomes an
// empty array, which compares equal to the record of an empty string.
QByteArray text(const char *s)
{
    return s ? QByteArray(s) : QByteArray();
}

// Joins the three parts into one map key: device 7, channel 2, stream 0 gives "7/2/0". The setter
// and the getter must both build their keys here to meet.
QString stateKey(const QByteArray &device, int channel, int stream)
{
    return QStringLiteral("%1/%2/%3").arg(QString::fromUtf8(device)).arg(channel).arg(stream);
}

// Fills the field with zeros first and copies at most N - 1 bytes, so the text always ends in a
// zero: ten bytes put into a field of eight keep the first seven.
template <size_t N>
void putText(char (&field)[N], const QByteArray &t)
{
    std::memset(field, 0, N);
    std::memcpy(field, t.constData(), size_t(qMin<int>(t.size(), int(N) - 1)));
}

} // namespace

LogicMdlEntryPoints FakeLogicMdl::entryPoints()
{
    LogicMdlEntryPoints ep;
    ep.init = fakeInit;
    ep.create = fakeCreate;
    ep.destroy = fakeDestroy;
    ep.uninit = fakeUninit;
    return ep;
}

// The pointer is borrowed: it is valid until fakeDestroy gets the object, and null before the
// first successful create.
FakeLogicMdl *FakeLogicMdl::current()
{
    QMutexLocker lock(&g_lifeMutex);
    return g_current;
}

QStringList FakeLogicMdl::lifecycleLog()
{
    QMutexLocker lock(&g_lifeMutex);
    return g_lifecycle;
}

// Also turns the null switch off, but leaves g_current alone, so a living instance stays
// reachable.
void FakeLogicMdl::resetLifecycle()
{
    QMutexLocker lock(&g_lifeMutex);
    g_lifecycle.clear();
    g_createNull = false;
}

// Holds for every later create until it is switched off here or by resetLifecycle.
void FakeLogicMdl::setCreateReturnsNull(bool on)
{
    QMutexLocker lock(&g_lifeMutex);
    g_createNull = on;
}

FakeLogicMdl::FakeLogicMdl() = default;
FakeLogicMdl::~FakeLogicMdl() = default;

// ---- Recording -------------------------------------------------------------

int FakeLogicMdl::record(const QString &name, const QVariantList &args)
{
    // The result is 0 unless setResult stored one under this name. The lock ends with the return,
    // so callers can then lock m_mutex again for their own fields.
    QMutexLocker lock(&m_mutex);
    m_calls.append(Call{name, args});
    return m_results.value(name, 0);
}

// Looks a result up without recording a call; sendRequest needs this because its traffic is kept
// in m_requests and not in m_calls.
int FakeLogicMdl::resultOf(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_results.value(name, 0);
}

QList<FakeLogicMdl::Request> FakeLogicMdl::requests() const
{
    // Returns a copy, so the caller can walk through it while other threads go on sending
    // requests.
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<FakeLogicMdl::Request> FakeLogicMdl::requestsWithCode(int code) const
{
    QMutexLocker lock(&m_mutex);
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.msg.code == code)
            out.append(r);
    return out;
}

int FakeLogicMdl::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

FakeLogicMdl::Request FakeLogicMdl::lastRequest() const
{
    QMutexLocker lock(&m_mutex);
    // With nothing sent yet this gives a default Request, so a caller that must tell the two apart
    // checks requestCount first.
    return m_requests.isEmpty() ? Request() : m_requests.last();
}

void FakeLogicMdl::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

QList<FakeLogicMdl::Call> FakeLogicMdl::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QList<FakeLogicMdl::Call> FakeLogicMdl::callsNamed(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    QList<Call> out;
    for (const Call &c : m_calls)
        if (c.name == name)
            out.append(c);
    return out;
}

void FakeLogicMdl::clearCalls()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

QByteArray FakeLogicMdl::alarmPicDir() const { QMutexLocker l(&m_mutex); return m_picDir; }
QByteArray FakeLogicMdl::alarmVideoDir() const { QMutexLocker l(&m_mutex); return m_videoDir; }
QByteArray FakeLogicMdl::compareDir() const { QMutexLocker l(&m_mutex); return m_compareDir; }
int64_t FakeLogicMdl::spaceLimit() const { QMutexLocker l(&m_mutex); return m_spaceLimit; }

QByteArray FakeLogicMdl::lastSubStationUserRecord() const
{
    QMutexLocker lock(&m_mutex);
    // Empty until setSubStationUser is called, and again after it is called with null.
    return m_subStationUser;
}

void FakeLogicMdl::setRequestHook(std::function<void(const LogicMessage &, int)> hook)
{
    QMutexLocker lock(&m_mutex);
    m_hook = std::move(hook);
}

// ---- States ----------------------------------------------------------------

void FakeLogicMdl::setLoggedIn(int deviceId, bool loggedIn)
{
    QMutexLocker lock(&m_mutex);
    // The key is the decimal text of the id because getDeviceState receives the device as text: 7
    // is found under "7".
    m_loggedIn.insert(QByteArray::number(deviceId), loggedIn);
}

void FakeLogicMdl::setChannelState(int deviceId, int channel, int stream, int playing,
                                   int playback, int recording, int talking)
{
    QMutexLocker lock(&m_mutex);
    // The order of the four values must match the outs array in getChannelState, which reads them
    // by position.
    m_channelStates.insert(stateKey(QByteArray::number(deviceId), channel, stream),
                           {playing, playback, recording, talking});
}

void FakeLogicMdl::setSoundState(int a, int b, int kind, const QByteArray &deviceText,
                                 int channel, int f, int g)
{
    QMutexLocker lock(&m_mutex);
    // The six numbers are read back by position in getSoundState. The device text is kept apart
    // because it goes out through a character buffer.
    m_sound = {a, b, kind, channel, f, g};
    m_soundDevice = deviceText;
}

void FakeLogicMdl::setPlayInfo(int handle, const QList<int> &outputs, int64_t result)
{
    QMutexLocker lock(&m_mutex);
    // The list may be shorter than the six outputs; getPlayInfo gives 0 for the rest, so {5, 6}
    // sets o1 and o2 and zeroes o3 to o6.
    m_playInfo.insert(handle, outputs);
    m_playInfoResult.insert(handle, result);
}

void FakeLogicMdl::setVideoSize(int width, int height)
{
    QMutexLocker lock(&m_mutex);
    m_width = width;
    m_height = height;
}

void FakeLogicMdl::setBitRate(int state, int byteRate)
{
    QMutexLocker lock(&m_mutex);
    m_bitState = state;
    m_byteRate = byteRate;
}

void FakeLogicMdl::setVolume(int volume)
{
    QMutexLocker lock(&m_mutex);
    m_volume = volume;
}

void FakeLogicMdl::setFaceFeatureSize(int floats)
{
    // This is also the number of floats extractFaceFeature writes, so the client's buffer must
    // hold at least as many.
    QMutexLocker lock(&m_mutex);
    m_featureSize = floats;
}

// The name must be exactly the one the method records; any other is stored without effect.
// getPlayInfo and getFaceFeatureSize ignore it, as they return values from their own setters.
void FakeLogicMdl::setResult(const QString &call, int value)
{
    QMutexLocker lock(&m_mutex);
    m_results.insert(call, value);
}

// ---- Answering -------------------------------------------------------------

bool FakeLogicMdl::hasCallback() const
{
    QMutexLocker lock(&m_mutex);
    return m_callback != nullptr;
}

bool FakeLogicMdl::isStopped() const
{
    QMutexLocker lock(&m_mutex);
    return m_stopped;
}

void FakeLogicMdl::answer(const LogicMessage &msg)
{
    // Callback and user value are copied under the lock and used after it is released, so the
    // callback can send a new request without blocking on m_mutex. After stop() the message is
    // dropped without notice.
    LogicMdlMessageCallback cb;
    int user;
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopped)
            return;
        cb = m_callback;
        user = m_userValue;
    }
    if (cb)
        cb(&msg, user);
}

// Runs the callback on a foreign thread but returns only when it has finished, which keeps the
// reference to msg valid. A callback that waits for the calling thread would therefore never end.
void FakeLogicMdl::answerFromThread(const LogicMessage &msg)
{
    std::thread t([this, &msg] { answer(msg); });
    t.join();
}

void FakeLogicMdl::answerFromThreads(const QList<LogicMessage> &msgs, int threads)
{
    threads = qMax(1, threads);
    std::vector<std::vector<const LogicMessage *>> runs;
    runs.resize(static_cast<size_t>(threads));
    // Deals the messages out in turn: five messages on two threads give 0, 2, 4 to the first and
    // 1, 3 to the second. Order is kept within a thread, not between threads.
    for (int i = 0; i < msgs.size(); ++i)
        runs[size_t(i % threads)].push_back(&msgs[i]);
    std::vector<std::thread> workers;
    // The threads hold references into runs and pointers into msgs, so neither may change until
    // all are joined.
    for (auto &run : runs)
        workers.emplace_back([this, &run] {
            for (const LogicMessage *m : run)
                answer(*m);
        });
    // Joining is required: destroying a std::thread that is still joinable ends the program.
    for (auto &w : workers)
        w.join();
}

LogicMessage FakeLogicMdl::makeAnswer(int code, int value1, int value2, int value3, int value4,
                                      const QByteArray &text1, const QByteArray &text2,
                                      const QByteArray &text3)
{
    // Fields without a parameter keep their default values, and texts too long for their field are
    // cut by putText.
    LogicMessage m;
    m.code = code;
    m.value1 = value1;
    m.value2 = value2;
    m.value3 = value3;
    m.value4 = value4;
    putText(m.text1, text1);
    putText(m.text2, text2);
    putText(m.text3, text3);
    return m;
}

// ---- ILogicMdl -------------------------------------------------------------

void FakeLogicMdl::setMessageCallback(LogicMdlMessageCallback callback, int userValue)
{
    // Logged before m_mutex is taken, so the two locks do not nest.
    logLife(QStringLiteral("setMessageCallback"));
    QMutexLocker lock(&m_mutex);
    m_callback = callback;
    m_userValue = userValue;
}

// Only silences answer(): requests are still recorded and calls still return results. Nothing here
// clears the flag again, so an instance stays stopped.
void FakeLogicMdl::stop()
{
    logLife(QStringLiteral("stop"));
    QMutexLocker lock(&m_mutex);
    m_stopped = true;
}

int FakeLogicMdl::sendRequest(const LogicMessage *msg, int flag)
{
    // A null message is refused with -1 and leaves no trace among the requests.
    if (!msg)
        return -1;
    std::function<void(const LogicMessage &, int)> hook;
    Request r;
    // The request is stored as a copy made before the hook runs, so the hook already finds it
    // through lastRequest.
    LogicMessage::copy(r.msg, *msg);
    r.flag = flag;
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(r);
        hook = m_hook;
    }
    // Called without the lock, so the hook can reply at once through answer(), before sendRequest
    // has returned to the client.
    if (hook)
        hook(r.msg, flag);
    // Read after the hook, which can thus still choose the result of this very request with
    // setResult.
    return resultOf(QStringLiteral("sendRequest"));
}

int FakeLogicMdl::openSound(const char *d, int channel, int stream)
{
    return record(QStringLiteral("openSound"), {text(d), channel, stream});
}

int FakeLogicMdl::closeSound() { return record(QStringLiteral("closeSound"), {}); }

// Only recorded: what getVolume reports comes from the setVolume with one argument and does not
// change here.
int FakeLogicMdl::setVolume(const char *d, int channel, int stream, int volume)
{
    return record(QStringLiteral("setVolume"), {text(d), channel, stream, volume});
}

int FakeLogicMdl::getVolume(const char *d, int channel, int stream, int *volume)
{
    const int r = record(QStringLiteral("getVolume"), {text(d), channel, stream});
    // The volume is written even if the returned result stands for a failure; a null pointer is
    // skipped.
    QMutexLocker lock(&m_mutex);
    if (volume)
        *volume = m_volume;
    return r;
}

// These controls keep no play state. They record their arguments and return the preset result, so
// pausing or speeding up alters nothing that other getters report.
int FakeLogicMdl::playbackFaster(int h) { return record(QStringLiteral("playbackFaster"), {h}); }
int FakeLogicMdl::playbackSlower(int h) { return record(QStringLiteral("playbackSlower"), {h}); }
int FakeLogicMdl::playbackNormal(int h) { return record(QStringLiteral("playbackNormal"), {h}); }
int FakeLogicMdl::playbackStep(int h, int b) { return record(QStringLiteral("playbackStep"), {h, b}); }

int FakeLogicMdl::openLocalFile(int a, const char *path, int b)
{
    return record(QStringLiteral("openLocalFile"), {a, text(path), b});
}

int FakeLogicMdl::stopPlay(int h) { return record(QStringLiteral("stopPlay"), {h}); }
int FakeLogicMdl::pausePlay(int h) { return record(QStringLiteral("pausePlay"), {h}); }
int FakeLogicMdl::localPlayFaster(int h) { return record(QStringLiteral("localPlayFaster"), {h}); }
int FakeLogicMdl::localPlaySlower(int h) { return record(QStringLiteral("localPlaySlower"), {h}); }
int FakeLogicMdl::localPlayNormal(int h) { return record(QStringLiteral("localPlayNormal"), {h}); }
int FakeLogicMdl::localPlayStep(int h, int b) { return record(QStringLiteral("localPlayStep"), {h, b}); }

int FakeLogicMdl::getDeviceState(const char *d, int *loggedIn, int *out2, int *out3, int *out4,
                                 int *out5)
{
    const int r = record(QStringLiteral("getDeviceState"), {text(d)});
    QMutexLocker lock(&m_mutex);
    // A device never given to setLoggedIn counts as logged out.
    if (loggedIn)
        *loggedIn = m_loggedIn.value(text(d), false) ? 1 : 0;
    for (int *o : {out2, out3, out4, out5})
        if (o)
            *o = 0;
    return r;
}

int FakeLogicMdl::getChannelState(const char *d, int channel, int stream, int *playing,
                                  int *playback, int *recording, int *talking)
{
    const int r = record(QStringLiteral("getChannelState"), {text(d), channel, stream});
    QMutexLocker lock(&m_mutex);
    // An unknown combination reads as four zeros.
    const QList<int> s = m_channelStates.value(stateKey(text(d), channel, stream), {0, 0, 0, 0});
    int *outs[4] = {playing, playback, recording, talking};
    for (int i = 0; i < 4; ++i)
        if (outs[i])
            *outs[i] = s.value(i);
    return r;
}

int64_t FakeLogicMdl::getPlayInfo(int kind, int handle, int *o1, int *o2, int *o3, int *o4,
                                  int *o5, int *o6)
{
    // The result of record is dropped because the return value comes from setPlayInfo, by handle.
    // The kind is recorded but plays no part in the lookup.
    record(QStringLiteral("getPlayInfo"), {kind, handle});
    QMutexLocker lock(&m_mutex);
    const QList<int> s = m_playInfo.value(handle);
    int *outs[6] = {o1, o2, o3, o4, o5, o6};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = s.value(i);
    return m_playInfoResult.value(handle, 0);
}

int FakeLogicMdl::getSoundState(int *a, int *b, int *kind, char *deviceIdText, int *channel,
                                int *f, int *g)
{
    const int r = record(QStringLiteral("getSoundState"), {});
    QMutexLocker lock(&m_mutex);
    int *outs[6] = {a, b, kind, channel, f, g};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = m_sound.value(i);
    // Copies at most 63 bytes and adds no terminating zero, so the text ends properly only in a
    // buffer the caller has zeroed.
    if (deviceIdText)
        std::memcpy(deviceIdText, m_soundDevice.constData(), size_t(qMin(m_soundDevice.size(), 63)));
    return r;
}

int FakeLogicMdl::getVideoSize(int handle, int *value, int *width, int *height)
{
    // The incoming value has to be recorded before it is overwritten below; a null pointer is
    // recorded as 0.
    const int r = record(QStringLiteral("getVideoSize"), {handle, value ? *value : 0});
    QMutexLocker lock(&m_mutex);
    if (value)
        *value = -12345;  // the client must not see this
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
    return r;
}

int FakeLogicMdl::getBitRate(int handle, const char *d, int channel, int *state, int *byteRate)
{
    const int r = record(QStringLiteral("getBitRate"), {handle, text(d), channel});
    QMutexLocker lock(&m_mutex);
    if (state)
        *state = m_bitState;
    if (byteRate)
        *byteRate = m_byteRate;
    return r;
}

void FakeLogicMdl::setStorePaths(const char *a, const char *b, const char *c)
{
    // Leaves three traces: the lifecycle log shows when it came relative to create and stop, the
    // call list holds the arguments, and the fields serve the directory getters.
    logLife(QStringLiteral("setStorePaths"));
    record(QStringLiteral("setStorePaths"), {text(a), text(b), text(c)});
    QMutexLocker lock(&m_mutex);
    m_picDir = text(a);
    m_videoDir = text(b);
    m_compareDir = text(c);
}

void FakeLogicMdl::setSpaceLimit(int64_t bytes)
{
    logLife(QStringLiteral("setSpaceLimit"));
    // QVariant has no constructor of its own for long, which int64_t can be; the cast to qint64
    // selects one without ambiguity.
    record(QStringLiteral("setSpaceLimit"), {qint64(bytes)});
    QMutexLocker lock(&m_mutex);
    m_spaceLimit = bytes;
}

int FakeLogicMdl::getFaceFeatureSize()
{
    record(QStringLiteral("getFaceFeatureSize"), {});
    QMutexLocker lock(&m_mutex);
    return m_featureSize;
}

int FakeLogicMdl::extractFaceFeature(const unsigned char *jpeg, const unsigned char *raw, int z1,
                                     int z2, int w, int h, int bytes, float *feature)
{
    // The jpeg argument is taken as zero-terminated text and kept up to its first zero byte. Of
    // raw, only its presence is recorded.
    const int r = record(QStringLiteral("extractFaceFeature"),
                         {QByteArray(reinterpret_cast<const char *>(jpeg)), raw != nullptr, z1, z2,
                          w, h, bytes});
    QMutexLocker lock(&m_mutex);
    // Writes a predictable ramp: a size of 4 gives 0, 1, 2, 3.
    if (feature)
        for (int i = 0; i < m_featureSize; ++i)
            feature[i] = float(i);
    return r;
}

int FakeLogicMdl::downloadFacePicture(int id, char *destination, void *record_)
{
    // The record pointer is kept as a number, enough to check which object was passed without
    // touching it. The result is fixed here, before the hook runs, so a setResult inside the hook
    // affects only later calls.
    const int r = record(QStringLiteral("downloadFacePicture"),
                         {id, text(destination), qint64(reinterpret_cast<intptr_t>(record_))});
    std::function<void(int, const char *, void *)> hook;
    {
        QMutexLocker lock(&m_mutex);
        hook = m_facePictureHook;
    }
    // Called without the lock, with the client's own pointers, so the hook can act on the
    // destination and the record as a real download would.
    if (hook)
        hook(id, destination, record_);
    return r;
}

void FakeLogicMdl::setFacePictureHook(std::function<void(int, const char *, void *)> hook)
{
    QMutexLocker lock(&m_mutex);
    m_facePictureHook = std::move(hook);
}

// Records the address of the block, not its contents.
int FakeLogicMdl::setSubStationChannels(const char *stationId, const void *block)
{
    return record(QStringLiteral("setSubStationChannels"),
                  {text(stationId), qint64(reinterpret_cast<intptr_t>(block))});
}

int FakeLogicMdl::setSubStationUser(const char *stationId, const void *rec)
{
    const int r = record(QStringLiteral("setSubStationUser"), {text(stationId)});
    QMutexLocker lock(&m_mutex);
    // Copies the fixed record size, so rec must point to at least that many bytes. The copy
    // remains readable after the client clears its own.
    m_subStationUser = rec ? QByteArray(static_cast<const char *>(rec), LOGICMDL_SUBSTATION_USER_SIZE)
                           : QByteArray();
    return r;
}

int FakeLogicMdl::seekPlay(int h, float pos) { return record(QStringLiteral("seekPlay"), {h, pos}); }

float FakeLogicMdl::getPlayPos(int h)
{
    // Results are whole numbers, so the position is preset in hundredths: 25 gives 0.25.
    return float(record(QStringLiteral("getPlayPos"), {h})) / 100.f;
}

int FakeLogicMdl::getPlayTime(int h) { return record(QStringLiteral("getPlayTime"), {h}); }
int FakeLogicMdl::getFileTime(int h) { return record(QStringLiteral("getFileTime"), {h}); }

int FakeLogicMdl::setAlarmVideoLocalAbility(const char *d, bool on)
{
    return record(QStringLiteral("setAlarmVideoLocalAbility"), {text(d), on});
}

int FakeLogicMdl::pauseAlarmVideo(const char *d, int channel, int *pause)
{
    // The value behind pause is read but not changed; -99 in the record marks a null pointer.
    return record(QStringLiteral("pauseAlarmVideo"), {text(d), channel, pause ? *pause : -99});
}
