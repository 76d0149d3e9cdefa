/*
 * Runs the simulated back end: requests come in on the client's threads, and one worker thread
 * answers them through the message callback. sendRequest() logs a request and puts it in m_inbox;
 * run() passes it to the handler of its code or family, which queues builders through
 * answerAfter(), and a builder makes its message when it falls due. Timed site events and alarm
 * floods feed the same queue. The direct calls skip it and answer on the caller's thread from the
 * state of the site, the families or the local player. m_mutex guards inbox, queue, site and log;
 * methods ending in Locked expect it held, and the worker releases it around the callback.
 */
#include "SimLogicMdl.h"

#include <cstdio>

#include "SimAlarmPicture.h"
#include "SimAlarmOutputFamily.h"

#include "SimControl.h"
#include "SimDecoderFamily.h"
#include "SimDeviceFamily.h"
#include "SimFacePictures.h"
#include "SimFaceFamily.h"
#include "SimFaceSearch.h"
#include "SimLocalPlayback.h"
#include "SimLiveFamily.h"
#include "SimPtzFamily.h"
#include "SimReplayFamily.h"
#include "SimAlarmRecordFamily.h"
#include "SimTalkFamily.h"
#include "SimVideoRenderer.h"

#include <QDir>

#include <cstring>
#include <vector>

namespace {

// When the log is full, appendLogLocked() drops the oldest entry for each new one.
const int kMaxLogEntries = 20000;
const int kAlarmCode = LogicCode::DeviceAlarm;
const int kDeviceOfflineAlarm = AlarmType::DeviceOffline;

// Output pointers of the direct calls are optional, so a null one is skipped.
void zero(int *p)
{
    if (p)
        *p = 0;
}

QByteArray idText(const char *deviceId)
{
    return deviceId ? SimDeviceFamily::fieldText(deviceId, 256) : QByteArray();
}

} // namespace

// Handlers are registered before the worker starts in the last line, because registerFamily() and
// registerCodes() change the maps without a lock and the worker reads them.
SimLogicMdl::SimLogicMdl(const SimSiteSpec &site)
    : m_site(site), m_events(site.events), m_control(new SimControl(this))
{
    registerFamily(LogicCode::LiveFamily, new SimLiveFamily);
    registerFamily(LogicCode::DeviceFamily, new SimDeviceFamily);
    registerFamily(LogicCode::PtzFamily, new SimPtzFamily);
    registerFamily(LogicCode::RecordFamily, new SimReplayFamily);
    registerFamily(LogicCode::AlarmFamily, new SimAlarmRecordFamily);
    registerFamily(LogicCode::TalkFamily, new SimTalkFamily);
    auto *decoders = new SimDecoderFamily;
    if (!site.decoderStateFile.isEmpty()) {
        QString error;
        // A state file that cannot be used is reported on stderr and construction goes on; the
        // same holds for the two face files below.
        if (!decoders->keepStateIn(site.decoderStateFile, &error))
            std::fprintf(stderr, "SimLogicMdl: %s\n", error.toLocal8Bit().constData());
    }
    registerFamily(LogicCode::DecoderFamily, decoders);
    auto *faces = new SimFaceFamily(site);
    if (!site.faceLibraryFile.isEmpty()) {
        QString error;
        if (!m_persons.keepIn(site.faceLibraryFile, &error))
            std::fprintf(stderr, "SimLogicMdl: %s\n", error.toLocal8Bit().constData());
    }
    if (!site.faceBindingsFile.isEmpty()) {
        QString error;
        if (!faces->keepBindingsIn(site.faceBindingsFile, &error))
            std::fprintf(stderr, "SimLogicMdl: %s\n", error.toLocal8Bit().constData());
    }
    // The family gets pointers to members of this object and does not own them.
    faces->setPersonLibrary(&m_persons);
    faces->setVisitorMatcher(&m_visitors);
    // Alarm outputs (802), which the visitor desk switches to open the door.
    m_alarmOutputs = new SimAlarmOutputFamily;
    // From here the handler is kept by m_codeOwners; m_alarmOutputs is a second pointer to it.
    registerCodes({LogicCode::ControlAlarmOutput}, m_alarmOutputs);
    registerFamily(LogicCode::FaceFamily, faces);
    // The comparison history (806, 808) and the searches by picture and text.
    m_faceSearch = new SimFaceSearch(faces);
    // Family and search know each other: the search was built on the family, and the family now
    // gets the search.
    faces->setFaceSearch(m_faceSearch);
    registerCodes({LogicCode::QueryIntelCompare, LogicCode::QueryIntelCompareDetail}, m_faceSearch);
    if (site.faceReportsEveryMs > 0) {
        // The worker does not run yet, but setReports() receives this object as its context, whose
        // queue is to be touched only under m_mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        faces->setReports(true, int(site.faceReportsEveryMs), *this);
    }
    // The test picture shows where the channel's PTZ head points.
    SimVideoRenderer::setPoseSource([](int deviceId, int channel) {
        SimVideoRenderer::Pose pose;
        SimPtzPosition head;
        if (!SimPtzFamily::currentPosition(QByteArray::number(deviceId), channel, &head))
            return pose;
        pose.known = true;
        pose.pan = head.pan;
        pose.tilt = head.tilt;
        pose.zoom = head.zoom;
        pose.preset = head.preset;
        return pose;
    });
    // Started last, when everything run() reads is in place.
    m_worker = std::thread([this] { run(); });
}

// On the worker thread stop() cannot join, and the members would be destroyed under the run()
// still on the stack. That is why this case ends the program.
SimLogicMdl::~SimLogicMdl()
{
    if (m_worker.joinable() && m_worker.get_id() == std::this_thread::get_id())
        qFatal("SimLogicMdl: the back end was destroyed from inside its own callback");
    stop();
}

void SimLogicMdl::registerFamily(int family, SimFamily *handler)
{
    // Takes ownership; a handler registered earlier for the same family is deleted.
    m_families[family].reset(handler);
}

void SimLogicMdl::registerCodes(std::initializer_list<int> codes, SimFamily *handler)
{
    // The handler is owned once here, while the map below holds plain pointers, since several
    // codes may share one handler.
    m_codeOwners.emplace_back(handler);
    for (int code : codes)
        m_codeHandlers[code] = handler;
}

// Callback and user value change together under the lock. A callback already running finishes with
// the pair the worker copied before it.
void SimLogicMdl::setMessageCallback(LogicMdlMessageCallback callback, int userValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
    m_userValue = userValue;
}

void SimLogicMdl::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so the worker cannot test the flag and then fall asleep past the
        // notification below.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_idle.notify_all();
    // From inside a callback the worker cannot join itself; it ends as soon as
    // the callback returns and calls no other.
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}

// A return of 0 means only that the request is queued; its answer comes later through the
// callback. A null request or a stopped back end gives -1.
int SimLogicMdl::sendRequest(const LogicMessage *msg, int flag)
{
    if (!msg)
        return -1;
    Inbound in;
    // Pointers in the record are copied, not what they point to.
    LogicMessage::copy(in.message, *msg);
    in.flag = flag;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return -1;
        SimLogEntry e;
        e.kind = SimLogEntry::Request;
        e.clockMs = m_clock.nowMs();
        e.code = in.message.code;
        e.flag = flag;
        LogicMessage::copy(e.message, in.message);
        // Only the copy for the log is blanked; the request in the inbox keeps its password for
        // the handler.
        if (e.code == LogicCode::LoginDevice || e.code == LogicCode::ReloginDevice) {
            // The log keeps the user but never the password after it.
            const int userEnd = int(qstrnlen(e.message.text2, sizeof e.message.text2));
            // For text2 "admin", a zero byte and then the password, userEnd is 5 and everything
            // from byte 5 on is cleared.
            std::memset(e.message.text2 + userEnd, 0, sizeof e.message.text2 - size_t(userEnd));
        }
        if (e.code == LogicCode::LoginFaceServer)
            std::memset(e.message.text3, 0, sizeof e.message.text3);
        appendLogLocked(e);
        m_inbox.push_back(in);
    }
    m_wake.notify_all();
    return 0;
}

// Needs m_mutex held and does not wake the worker; a caller on another thread has to notify m_wake
// afterwards, as openLocalFile() does.
void SimLogicMdl::answerAfter(qint64 delayMs, Builder build)
{
    const qint64 due = m_clock.nowMs() + (m_immediate ? 0 : qMax<qint64>(0, delayMs));
    // The sequence number keeps answers with the same due time in the order they were queued. At
    // clock 1000 a delay of 200 gives the key (1200, n); in immediate mode it is (1000, n).
    m_pending.emplace(DueKey(due, m_sequence++), std::move(build));
}

void SimLogicMdl::handleInboxLocked()
{
    while (!m_inbox.empty()) {
        Inbound in = m_inbox.front();
        m_inbox.pop_front();
        auto byCode = m_codeHandlers.find(in.message.code);
        auto it = m_families.find(LogicCode::familyOf(in.message.code));
        // A handler registered for the single code goes before the one of its family. A code with
        // neither is dropped without an answer.
        if (byCode != m_codeHandlers.end())
            byCode->second->handle(in.message, in.flag, *this);
        else if (it != m_families.end())
            it->second->handle(in.message, in.flag, *this);
    }
}

void SimLogicMdl::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        handleInboxLocked();
        // Read once a round: what a builder schedules for now or later waits for the next round.
        const qint64 now = m_clock.nowMs();
        fireDueEventsLocked(now);

        // Each answer due is built just before its callback: a block kept
        // only until newer ones push it out (record search) is alive while
        // the client copies it, however many answers are due at once.
        std::vector<Builder> due;
        while (!m_pending.empty() && m_pending.begin()->first.first <= now) {
            due.push_back(std::move(m_pending.begin()->second));
            m_pending.erase(m_pending.begin());
        }
        if (!due.empty()) {
            // The lock is opened during delivery, so this flag is what keeps isIdleLocked() false
            // between two callbacks.
            m_delivering = true;
            for (Builder &build : due) {
                SimAnswer a;
                build(m_site, a);
                // Some builders only do work, such as the report of a local playback, and have
                // nothing to deliver.
                if (!a.send) {
                    freeBlocks(a);
                    continue;
                }
                // Copied while the lock is held, so both values belong together even if the client
                // sets a new callback meanwhile.
                const LogicMdlMessageCallback callback = m_callback;
                const int userValue = m_userValue;
                // The client may send requests or make direct calls from its callback; with
                // m_mutex still held those would deadlock.
                lock.unlock();
                if (callback && !m_stopping) {
                    callback(&a.message, userValue);
                    // Lent blocks live just for the callback. Blocks that are owned but not lent
                    // stay with the client once delivered.
                    if (a.lentBlocks)
                        freeBlocks(a);
                } else {
                    freeBlocks(a);
                }
                lock.lock();
            }
            m_delivering = false;
            m_idle.notify_all();
            // Callbacks and other threads may have queued more while the lock was open, so
            // everything is looked at again before waiting.
            continue;
        }
        m_idle.notify_all();
        if (!m_inbox.empty())
            continue;
        const qint64 next = nextDueLocked();
        // The manual clock moves only when it is told to, so a timed wait would be of no use;
        // whoever moves it has to notify m_wake.
        if (m_clock.isManual() || next < 0)
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, m_clock.deadlineOf(next));
    }
    // Requests still waiting are taken in, so the blocks they carry come back
    // through their answers below.
    handleInboxLocked();
    // Answers never delivered: free what was allocated for the client, and
    // the client's blocks they would have brought back. A builder may
    // schedule again (a recording's next second): those are dropped, never run.
    auto left = std::move(m_pending);
    // The builders below run against an emptied queue, so what they schedule does not disturb the
    // loop over the old one.
    m_pending.clear();
    for (auto &p : left) {
        SimAnswer a;
        p.second(m_site, a);
        // Here data is the block the client handed in with its request, which the answer would
        // have returned.
        if (a.returnsClientBlock)
            delete[] static_cast<unsigned char *>(a.message.data);
        else
            freeBlocks(a);
    }
    m_pending.clear();
    m_idle.notify_all();
}

void SimLogicMdl::freeBlocks(SimAnswer &answer)
{
    // A block neither owned nor lent belongs to someone else and stays untouched.
    if (!answer.ownsBlocks && !answer.lentBlocks)
        return;
    // All three are deleted as arrays of unsigned char, so a builder has to allocate them that
    // way.
    delete[] static_cast<unsigned char *>(answer.message.data);
    delete[] static_cast<unsigned char *>(answer.message.items244);
    delete[] static_cast<unsigned char *>(answer.message.items1080);
    // Cleared pointers make a second call harmless.
    answer.message.data = answer.message.items244 = answer.message.items1080 = nullptr;
}

// Idle means that nothing is due by now; answers and events of a later time do not count. On the
// manual clock this is the state reached once the worker has caught up.
bool SimLogicMdl::isIdleLocked() const
{
    if (!m_inbox.empty() || m_delivering)
        return false;
    const qint64 next = nextDueLocked();
    return next < 0 || next > m_clock.nowMs();
}

// The earliest time of queue, events and flood, or -1 when there is none. With an answer at 5000,
// an event at 3000 and no flood running it gives 3000.
qint64 SimLogicMdl::nextDueLocked() const
{
    qint64 next = m_pending.empty() ? -1 : m_pending.begin()->first.first;
    for (const SimEvent &e : m_events) {
        if (next < 0 || e.atMs < next)
            next = e.atMs;
    }
    const qint64 flood = m_flood.nextDueMs();
    if (flood >= 0 && (next < 0 || flood < next))
        next = flood;
    return next;
}

void SimLogicMdl::fireDueEventsLocked(qint64 now)
{
    // The loop ends only because take() moves the flood's next due time on.
    while (m_flood.running() && m_flood.nextDueMs() <= now)
        reportAlarmLocked(m_flood.take());
    // Fire in time order. On the manual clock a repeating event fires once
    // for every period passed, so tests miss none; on the real clock a stall
    // (a suspended machine) gives one firing, not a burst.
    for (;;) {
        int first = -1;
        for (int i = 0; i < m_events.size(); ++i) {
            // The strict comparison lets events of the same time fire in list order.
            if (m_events[i].atMs <= now && (first < 0 || m_events[i].atMs < m_events[first].atMs))
                first = i;
        }
        if (first < 0)
            return;
        // Copied because the entry is moved to its next time or removed before it is executed.
        const SimEvent e = m_events[first];
        if (e.everyMs > 0) {
            qint64 &at = m_events[first].atMs;
            at += e.everyMs;
            // With a period of 1000, an event of 1000 and the clock at 4500, at is first 2000,
            // then 2000 + 3 * 1000 = 5000: one firing. The manual clock fires it at 1000, 2000,
            // 3000 and 4000.
            if (!m_clock.isManual() && at <= now)
                at += ((now - at) / e.everyMs + 1) * e.everyMs;
        }
        else
            m_events.removeAt(first);
        executeLocked(e);
    }
}

void SimLogicMdl::executeLocked(const SimEvent &event)
{
    SimDeviceSpec *d = m_site.device(event.device);
    if (!d)
        return;
    switch (event.kind) {
    case SimEvent::Alarm:
        reportAlarmLocked(event.device, event.value, event.channel);
        break;
    case SimEvent::Drop:
        // A device that is already unreachable gives no second offline alarm. The alarm goes
        // first, while the device's logins can still be listed.
        if (m_site.isReachable(event.device)) {
            reportAlarmLocked(event.device, kDeviceOfflineAlarm, 0);
            m_site.setReachable(event.device, false);
        }
        break;
    case SimEvent::Restore:
        m_site.setReachable(event.device, true);
        break;
    case SimEvent::LoginResult:
        d->loginResult = event.value;
        break;
    case SimEvent::Latency:
        d->latencyMs = event.value;
        break;
    case SimEvent::Face:
        reportFaceLocked(event.device, event.value, event.channel);
        break;
    }
    m_wake.notify_all();
}

void SimLogicMdl::reportAlarmLocked(const QString &key, int type, int channel)
{
    SimAlarm alarm;
    alarm.device = key;
    alarm.type = type;
    alarm.channel = channel;
    reportAlarmLocked(alarm);
}

// Queues one message for each login the device has at this moment; a device without a login
// reports nothing.
void SimLogicMdl::reportAlarmLocked(const SimAlarm &alarm)
{
    const QByteArray when = alarm.timeText.isEmpty()
        ? m_clock.wallTime(m_clock.nowMs()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8()
        : alarm.timeText.toUtf8();
    QByteArray extra = alarm.extraText.toUtf8();
    // A picture needs the form with items, even if the alarm itself asked for none.
    const bool withItems = alarm.withItems || alarm.withPicture;
    int count = withItems ? qMax(0, alarm.itemCount) : 0;
    const int itemBytes = count * SimAlarm::itemSize(alarm.type);
    QByteArray items = alarm.items.left(itemBytes);
    // The block has to hold exactly count items. Three items of 244 bytes need 732: 500 given
    // bytes are filled up with 232 zeros, 800 are cut.
    items.append(QByteArray(itemBytes - items.size(), '\0'));
    if (alarm.withPicture) {
        const QString picture = SimAlarmPicture::write(m_alarmPictureFolder, alarm.device, alarm.channel, alarm.type,
                                                       QString::fromUtf8(when), m_sequence);
        // If the picture could not be written, the alarm still goes out with its own extra text.
        if (!picture.isEmpty())
            extra = picture.toUtf8();
        if (count == 0) {
            items = SimAlarmPicture::targetItem(alarm.type);
            count = 1;
        }
    }
    // A list taken before the loop, because closeSession() below changes the logins it was made
    // from.
    const QList<QByteArray> ids = m_site.sessionsOf(alarm.device);
    for (const QByteArray &id : ids) {
        // Reported now, in firing order, ahead of nothing due later.
        m_pending.emplace(DueKey(m_clock.nowMs(), m_sequence++), [=](SimSite &, SimAnswer &a) {
            LogicMessage &m = a.message;
            m.code = withItems ? LogicCode::ItemAlarm : kAlarmCode;
            m.value1 = alarm.type;
            m.value2 = withItems ? count : 1;   // an 801 with 1 is an alarm that begins
            m.value3 = alarm.channel;                 // counted from 0
            m.value4 = alarm.param;
            // qstrncpy cuts a long text to the field and ends it with a zero.
            qstrncpy(m.text1, id.constData(), sizeof m.text1);
            qstrncpy(m.text2, when.constData(), sizeof m.text2);
            if (withItems)
                qstrncpy(m.text3, extra.constData(), sizeof m.text3);
            if (!items.isEmpty()) {
                // Each login gets its own block; the client copies it in its
                // callback and the back end frees it afterwards.
                auto *block = new unsigned char[size_t(items.size())];
                std::memcpy(block, items.constData(), size_t(items.size()));
                // The item size decides which pointer of the message carries the block.
                const int size = SimAlarm::itemSize(alarm.type);
                (size == 244 ? m.items244 : size == 1080 ? m.items1080 : m.data) = block;
                // Owned has the block freed when the answer is not delivered, lent has it freed
                // after the callback.
                a.ownsBlocks = true;
                a.lentBlocks = true;
            }
        });
        // An offline device keeps no login: the client has to log in again.
        if (alarm.type == kDeviceOfflineAlarm)
            m_site.closeSession(id);
    }
}

void SimLogicMdl::reportFaceLocked(const QString &key, int face, int channel)
{
    const QString folder = m_alarmPictureFolder.isEmpty() ? QDir::temp().filePath(QStringLiteral("sim-face-captures"))
                                                     : m_alarmPictureFolder;
    // The picture is written once under a new shot number, and all logins of the device get the
    // same path.
    const QByteArray path = SimFacePictures::write(face, ++m_faceShots, folder).toUtf8();
    // Without a picture file there is nothing to report.
    if (path.isEmpty())
        return;
    const QByteArray when = m_clock.wallTime(m_clock.nowMs())
                                .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    for (const QByteArray &id : m_site.sessionsOf(key)) {
        m_pending.emplace(DueKey(m_clock.nowMs(), m_sequence++), [=](SimSite &, SimAnswer &a) {
            LogicMessage &m = a.message;
            m.code = LogicCode::ItemAlarm;
            m.value1 = AlarmType::FaceCaptureAlike;
            m.value2 = 0;        // no items: the picture is the file
            m.value3 = channel;  // counted from 0
            qstrncpy(m.text1, id.constData(), sizeof m.text1);
            qstrncpy(m.text2, when.constData(), sizeof m.text2);
            qstrncpy(m.text3, path.constData(), sizeof m.text3);
        });
    }
}

void SimLogicMdl::appendLogLocked(const SimLogEntry &entry)
{
    if (m_log.size() >= kMaxLogEntries)
        m_log.removeFirst();
    m_log.append(entry);
}

// Takes m_mutex itself, and that mutex is not recursive: a direct call has to log before it locks,
// never while it holds the lock.
void SimLogicMdl::logCall(const char *name, const char *deviceId, const QStringList &args)
{
    SimLogEntry e;
    e.kind = SimLogEntry::DirectCall;
    e.call = QString::fromLatin1(name);
    e.deviceId = QString::fromUtf8(idText(deviceId));
    e.args = args;
    std::lock_guard<std::mutex> lock(m_mutex);
    e.clockMs = m_clock.nowMs();
    appendLogLocked(e);
}

// Direct calls. Only device and channel state are simulated so far; the others
// answer as a back end with nothing open would.

int SimLogicMdl::getDeviceState(const char *deviceId, int *loggedIn, int *out2, int *out3, int *out4,
                                int *out5)
{
    logCall("getDeviceState", deviceId);
    const QByteArray id = idText(deviceId);
    bool on;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The id is that of a login; it counts as logged in while the site knows a device for it.
        on = !id.isEmpty() && !m_site.sessionDevice(id).isEmpty();
    }
    if (loggedIn)
        *loggedIn = on ? 1 : 0;
    zero(out2);
    zero(out3);
    zero(out4);
    zero(out5);
    return 0;
}

int SimLogicMdl::getChannelState(const char *deviceId, int channel, int stream, int *playing,
                                 int *playback, int *recording, int *talking)
{
    logCall("getChannelState", deviceId, {QString::number(channel), QString::number(stream)});
    const QByteArray id = idText(deviceId);
    SimChannelActivity act;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        act = m_site.activity(id, channel);
    }
    // Stream 1 is the sub stream, any other number the main one. Playback, recording and talking
    // are told for the channel whatever the stream.
    if (playing)
        *playing = (stream == 1 ? act.liveSub : act.liveMain) ? 1 : 0;
    if (playback)
        *playback = act.playback ? 1 : 0;
    if (recording)
        *recording = act.recording ? 1 : 0;
    if (talking)
        *talking = act.talking ? 1 : 0;
    return 0;
}

int SimLogicMdl::openSound(const char *deviceId, int channel, int stream)
{
    logCall("openSound", deviceId, {QString::number(channel), QString::number(stream)});
    return SimLiveFamily::openSound(deviceId, channel, stream);
}

int SimLogicMdl::closeSound()
{
    logCall("closeSound", nullptr);
    return SimLiveFamily::closeSound();
}

int SimLogicMdl::setVolume(const char *deviceId, int channel, int stream, int volume)
{
    logCall("setVolume", deviceId,
            {QString::number(channel), QString::number(stream), QString::number(volume)});
    return SimLiveFamily::setVolume(deviceId, channel, stream, volume);
}

int SimLogicMdl::getVolume(const char *deviceId, int channel, int stream, int *volume)
{
    logCall("getVolume", deviceId, {QString::number(channel), QString::number(stream)});
    // Cleared first, so that a refused call does not leave the caller's old value.
    zero(volume);
    return SimLiveFamily::getVolume(deviceId, channel, stream, volume);
}

int SimLogicMdl::playbackFaster(int handle)
{
    logCall("playbackFaster", nullptr, {QString::number(handle)});
    return SimReplayFamily::faster(handle);
}

int SimLogicMdl::playbackSlower(int handle)
{
    logCall("playbackSlower", nullptr, {QString::number(handle)});
    return SimReplayFamily::slower(handle);
}

int SimLogicMdl::playbackNormal(int handle)
{
    logCall("playbackNormal", nullptr, {QString::number(handle)});
    return SimReplayFamily::normal(handle);
}

int SimLogicMdl::playbackStep(int handle, int backward)
{
    logCall("playbackStep", nullptr, {QString::number(handle), QString::number(backward)});
    return SimReplayFamily::step(handle, backward != 0);
}

// valueB is the window handle to play into; valueA is only logged.
int SimLogicMdl::openLocalFile(int valueA, const char *path, int valueB)
{
    logCall("openLocalFile", nullptr,
            {QString::number(valueA), QString::fromUtf8(path ? path : ""), QString::number(valueB)});
    if (!path)
        return -1;
    int result = -1;
    {
        // open() queues its first report through answerAfter(), which needs the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopping)
            result = SimLocalPlayback::open(QString::fromUtf8(path), valueB, *this);
    }
    // The worker may be waiting without a deadline; it has to wake to see the new report's time.
    m_wake.notify_all();
    return result;
}

int SimLogicMdl::stopPlay(int handle)
{
    logCall("stopPlay", nullptr, {QString::number(handle)});
    // Nothing is scheduled by a stop, so neither m_mutex nor a wake is needed here.
    return SimLocalPlayback::stop(handle);
}

int SimLogicMdl::pausePlay(int handle)
{
    logCall("pausePlay", nullptr, {QString::number(handle)});
    int result = -1;
    {
        // A pause that turns out to be a resume queues reports again, hence the lock here and the
        // wake below.
        std::lock_guard<std::mutex> lock(m_mutex);
        result = SimLocalPlayback::pause(handle, *this);
    }
    m_wake.notify_all();
    return result;
}

int SimLogicMdl::localPlayFaster(int handle)
{
    logCall("localPlayFaster", nullptr, {QString::number(handle)});
    return SimLocalPlayback::faster(handle);
}

int SimLogicMdl::localPlaySlower(int handle)
{
    logCall("localPlaySlower", nullptr, {QString::number(handle)});
    return SimLocalPlayback::slower(handle);
}

int SimLogicMdl::localPlayNormal(int handle)
{
    logCall("localPlayNormal", nullptr, {QString::number(handle)});
    int result = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        result = SimLocalPlayback::normal(handle, *this);
    }
    m_wake.notify_all();
    return result;
}

int SimLogicMdl::localPlayStep(int handle, int backward)
{
    logCall("localPlayStep", nullptr, {QString::number(handle), QString::number(backward)});
    return SimLocalPlayback::step(handle, backward != 0);
}

int64_t SimLogicMdl::getPlayInfo(int kind, int handle, int *out1, int *out2, int *out3, int *out4,
                                 int *out5, int *out6)
{
    logCall("getPlayInfo", nullptr, {QString::number(kind), QString::number(handle)});
    // The outputs start at 0, so a handle that no player knows reads as closed.
    for (int *p : {out1, out2, out3, out4, out5, out6})
        zero(p);
    // A live handle is answered as such whatever kind was asked; for the rest the kind selects the
    // player.
    if (SimLiveFamily::isLiveHandle(handle))
        return SimLiveFamily::playInfo(handle, m_clock.nowMs(), out1, out2, out3, out4, out5, out6);
    if (kind == 1 && SimReplayFamily::isReplayHandle(handle))
        return SimReplayFamily::playInfo(handle, out1, out2, out3, out4, out5, out6);
    if (kind == SimAlarmRecordFamily::PlayInfoKind && SimReplayFamily::isKeptHandle(handle))
        return SimReplayFamily::playInfo(handle, out1, out2, out3, out4, out5, out6);
    if (kind == 2)
        return SimLocalPlayback::playInfo(handle, out1, out2, out3, out4, out5, out6);
    return 0;
}

int SimLogicMdl::getSoundState(int *a, int *b, int *kind, char *deviceIdText, int *channel, int *f,
                               int *g)
{
    logCall("getSoundState", nullptr);
    for (int *p : {a, b, kind, channel, f, g})
        zero(p);
    if (deviceIdText)
        deviceIdText[0] = 0;
    return SimLiveFamily::getSoundState(a, b, kind, deviceIdText, channel, f, g);
}

int SimLogicMdl::getVideoSize(int handle, int *value, int *width, int *height)
{
    logCall("getVideoSize", nullptr, {QString::number(handle)});
    zero(width);
    zero(height);
    return SimLiveFamily::videoSize(handle, value, width, height);
}

// The handle alone selects the stream; device and channel are only logged.
int SimLogicMdl::getBitRate(int handle, const char *deviceId, int channel, int *state, int *byteRate)
{
    logCall("getBitRate", deviceId, {QString::number(handle), QString::number(channel)});
    zero(state);
    zero(byteRate);
    return SimLiveFamily::bitRate(handle, m_clock.nowMs(), state, byteRate);
}

void SimLogicMdl::setStorePaths(const char *alarmPicDir, const char *alarmVideoDir,
                                const char *compareDir)
{
    logCall("setStorePaths", nullptr,
            {QString::fromUtf8(alarmPicDir ? alarmPicDir : ""),
             QString::fromUtf8(alarmVideoDir ? alarmVideoDir : ""),
             QString::fromUtf8(compareDir ? compareDir : "")});
    // The worker reads the picture folder when it reports alarms and faces, so it changes under
    // the lock. A null path counts as empty, and with an empty picture folder face captures go to
    // the temporary folder.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_alarmPictureFolder = QString::fromUtf8(alarmPicDir ? alarmPicDir : "");
    SimAlarmRecordFamily::setFolder(QString::fromUtf8(alarmVideoDir ? alarmVideoDir : ""));
    auto it = m_families.find(LogicCode::FaceFamily);
    // The cast relies on a SimFaceFamily being what is registered under FaceFamily.
    if (it != m_families.end())
        static_cast<SimFaceFamily *>(it->second.get())->setCompareFolder(QString::fromUtf8(compareDir ? compareDir : ""));
}

// The limit is logged and has no other effect.
void SimLogicMdl::setSpaceLimit(int64_t bytes)
{
    logCall("setSpaceLimit", nullptr, {QString::number(bytes)});
}

int SimLogicMdl::getFaceFeatureSize()
{
    logCall("getFaceFeatureSize", nullptr);
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_persons.featureWords();
}

int SimLogicMdl::extractFaceFeature(const unsigned char *picture, const unsigned char *, int, int, int width,
                                    int height, int byteCount, float *feature)
{
    // The picture argument is read as the text of a file path, not as image bytes; null becomes an
    // empty path.
    const QString path = QString::fromUtf8(reinterpret_cast<const char *>(picture ? picture : reinterpret_cast<const unsigned char *>("")));
    logCall("extractFaceFeature", nullptr,
            {path, QString::number(width), QString::number(height), QString::number(byteCount)});
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_persons.extract(path, feature);   // 1 when a feature was written
}

// The destination text is logged in the place of the device id. The id is logged too but does not
// take part in the search.
int SimLogicMdl::downloadFacePicture(int id, char *destination, void *record)
{
    logCall("downloadFacePicture", destination, {QString::number(id)});
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_faceSearch->download(destination, record);
}

// Sub-stations take users and channels through the login the client holds
// under the station's id; without one the call fails with -1.
int SimLogicMdl::setSubStationChannels(const char *stationId, const void *block)
{
    logCall("setSubStationChannels", stationId);
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString key = m_site.sessionDevice(idText(stationId));
    if (!m_site.subStations().find(key) || !block)
        return -1;
    // A result other than 0 set for this call is returned as it is, and the channels stay
    // unchanged.
    if (m_subStationChannelsResult != 0)
        return m_subStationChannelsResult;
    m_site.subStations().setChannels(key, static_cast<const unsigned char *>(block));
    return 0;
}

int SimLogicMdl::setSubStationUser(const char *stationId, const void *record)
{
    // Only the operation and the name are logged: the record carries a password.
    int op = -1;
    QString name;
    if (record) {
        // The operation is the first int of the record; copying the bytes makes no demand on the
        // record's alignment.
        std::memcpy(&op, record, sizeof op);
        name = QString::fromUtf8(SimDeviceFamily::fieldText(static_cast<const char *>(record) + SimSubStations::NameAt,
                                                            SimSubStations::NameBytes));
    }
    logCall("setSubStationUser", stationId, {QString::number(op), name});
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString key = m_site.sessionDevice(idText(stationId));
    if (!m_site.subStations().find(key))
        return -1;
    if (m_subStationUserResult != 0)
        return m_subStationUserResult;
    return m_site.subStations().applyUser(key, static_cast<const unsigned char *>(record)) ? 0 : -1;
}

int SimLogicMdl::seekPlay(int handle, float position)
{
    logCall("seekPlay", nullptr, {QString::number(handle), QString::number(double(position))});
    return SimLocalPlayback::seek(handle, position);
}

float SimLogicMdl::getPlayPos(int handle)
{
    logCall("getPlayPos", nullptr, {QString::number(handle)});
    return SimLocalPlayback::position(handle);
}

int SimLogicMdl::getPlayTime(int handle)
{
    logCall("getPlayTime", nullptr, {QString::number(handle)});
    return SimLocalPlayback::playedSeconds(handle);
}

int SimLogicMdl::getFileTime(int handle)
{
    logCall("getFileTime", nullptr, {QString::number(handle)});
    return SimLocalPlayback::fileSeconds(handle);
}

int SimLogicMdl::setAlarmVideoLocalAbility(const char *deviceId, bool storeLocally)
{
    logCall("setAlarmVideoLocalAbility", deviceId, {QString::number(storeLocally ? 1 : 0)});
    // Called without m_mutex, unlike setFolder() in setStorePaths().
    SimAlarmRecordFamily::setKeeping(idText(deviceId), storeLocally);
    return 0;
}

int SimLogicMdl::pauseAlarmVideo(const char *deviceId, int channel, int *pause)
{
    logCall("pauseAlarmVideo", deviceId,
            {QString::number(channel), QString::number(pause ? *pause : -1)});
    // A missing value, logged as -1, is refused. Otherwise 1 pauses and any other number ends the
    // pause.
    if (!pause)
        return -1;
    return SimAlarmRecordFamily::pause(idText(deviceId), channel, *pause == 1);
}
