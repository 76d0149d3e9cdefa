/*
 * Steers one SimLogicMdl from outside by working on its members under its own lock. Changes to
 * devices and alarms mostly become a SimEvent that passes through schedule, which checks it, then
 * applies it at once or queues it, and wakes the worker so that the results go out from there.
 * Reads copy state out under the same lock, so callers hold no reference into the back end. Face
 * servers and decoders are looked up in the family map on each call, and a family that is not
 * there gives an empty or false result. Playback, download and record-search settings go to static
 * functions without that lock.
 */
#include "SimControl.h"

#include "SimFacePictureMatch.h"
#include "SimFaceSearch.h"

#include "SimDownloads.h"

#include "SimFaceFamily.h"
#include "SimRecordSearch.h"
#include "SimReplayFamily.h"

#include "SimLogicMdl.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMutex>

#include <atomic>
#include <chrono>

namespace {
// Separate from the back end's lock, because the error text and the latest pointer must be usable
// when no back end exists, such as after a failed creation.
QMutex g_errorMutex;
QString g_lastCreateError;
SimControl *g_latest = nullptr;  // guarded by g_errorMutex
}

// Registers itself as the latest control, replacing an earlier one that may still be alive.
SimControl::SimControl(SimLogicMdl *backEnd) : m_backEnd(backEnd)
{
    QMutexLocker lock(&g_errorMutex);
    g_latest = this;
}

SimControl::~SimControl()
{
    QMutexLocker lock(&g_errorMutex);
    // Clears the pointer only if it is still this control. With A made before B, destroying A
    // leaves B registered; destroying B sets it to null.
    if (g_latest == this)
        g_latest = nullptr;
}

// The lock covers only the reading of the pointer, not the life of the control. The caller must
// make sure the back end is not destroyed while it uses the result.
SimControl *SimControl::latest()
{
    QMutexLocker lock(&g_errorMutex);
    return g_latest;
}

SimControl *SimControl::of(ILogicMdl *backEnd)
{
    // The cast gives null for a null pointer as well as for another implementation of ILogicMdl,
    // so both cases return null.
    auto *sim = dynamic_cast<SimLogicMdl *>(backEnd);
    return sim ? sim->control() : nullptr;
}

QString SimControl::lastCreateError()
{
    QMutexLocker lock(&g_errorMutex);
    return g_lastCreateError;
}

void SimControl::setLastCreateError(const QString &error)
{
    QMutexLocker lock(&g_errorMutex);
    g_lastCreateError = error;
}

bool SimControl::addDevice(const SimDeviceSpec &device, QString *error)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_site.addDevice(device, error);
}

namespace {

// Fills in kind, device and value only. Channel, time and period keep SimEvent's defaults, so a
// caller that needs others sets them afterwards.
SimEvent eventNow(SimEvent::Kind kind, const QString &key, int value = 0)
{
    SimEvent e;
    e.kind = kind;
    e.device = key;
    e.value = value;
    return e;
}

} // namespace

// Goes through schedule like the other device changes, and so gets the same check by the site, the
// same locking and the same wake-up. No error text is asked for; a refusal shows only as false.
bool SimControl::dropDevice(const QString &key)
{
    return schedule(eventNow(SimEvent::Drop, key));
}

bool SimControl::restoreDevice(const QString &key)
{
    return schedule(eventNow(SimEvent::Restore, key));
}

bool SimControl::setLoginResult(const QString &key, int result)
{
    // The range test comes first, so a refused value creates no event: 2 returns false at once,
    // while 1, 0 and -5 go on to schedule.
    return result <= 1 && schedule(eventNow(SimEvent::LoginResult, key, result));
}

bool SimControl::setLatency(const QString &key, int ms)
{
    return ms >= 0 && schedule(eventNow(SimEvent::Latency, key, ms));
}

QStringList SimControl::deviceKeys() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_site.deviceKeys();
}

QStringList SimControl::loginsOf(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    QStringList ids;
    // The site keeps the ids as bytes; they are read as UTF-8 and copied while the lock is held.
    for (const QByteArray &id : m_backEnd->m_site.sessionsOf(key))
        ids.append(QString::fromUtf8(id));
    return ids;
}

bool SimControl::fireAlarm(const QString &key, int type, int channel, QString *error)
{
    // Time 0 with period 0 means at once: the clock counts up from the back end's creation, so
    // schedule finds the event already due.
    return scheduleAlarm(key, type, channel, 0, 0, error);
}

bool SimControl::scheduleAlarm(const QString &key, int type, int channel, qint64 atMs, qint64 everyMs,
                               QString *error)
{
    // The alarm type travels in the event's value field, the same field that carries the result,
    // latency or face number for other kinds.
    SimEvent e = eventNow(SimEvent::Alarm, key, type);
    e.channel = channel;
    e.atMs = atMs;
    e.everyMs = everyMs;
    return schedule(e, error);
}

// Sends the alarm directly instead of queuing an event, because a SimEvent has no place here for
// the items and time text that the alarm brings along.
bool SimControl::raiseAlarm(const SimAlarm &alarm, QString *error)
{
    // This event is built only to let the site check device, type and channel by the same rules as
    // a scheduled alarm. It is never queued or executed.
    SimEvent check = eventNow(SimEvent::Alarm, alarm.device, alarm.type);
    check.channel = alarm.channel;
    {
        std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
        if (!m_backEnd->m_site.checkEvent(check, error))
            return false;
        // The items may be shorter than the count calls for, but not longer: with an item size of
        // 100 and a count of 3, a size of 300 passes and 301 is refused. A negative count is
        // refused first. Alarms without items skip the test.
        if (alarm.withItems && (alarm.itemCount < 0 || alarm.items.size() > alarm.itemCount * SimAlarm::itemSize(alarm.type))) {
            if (error)
                *error = QStringLiteral("the items do not fit the item count");
            return false;
        }
        m_backEnd->reportAlarmLocked(alarm);
    }
    // Notified after the inner block has released the lock, so a woken thread does not run
    // straight into a mutex still held here.
    m_backEnd->m_wake.notify_all();
    return true;
}

// Collects the first problem found in why and refuses the whole flood if there is one. A refused
// call returns before m_flood is assigned, so a flood already running goes on unchanged.
bool SimControl::startAlarmFlood(const SimFloodSettings &flood, QString *error)
{
    QString why;
    if (flood.perSecond <= 0 || flood.perSecond > 1000000 || flood.lengthMs <= 0)
        why = QStringLiteral("a flood needs a rate of 1 to 1,000,000 alarms a second and a length");
    else if (flood.types.contains(AlarmType::DeviceOffline))
        why = QStringLiteral("a flood cannot take devices offline");
    {
        std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
        const SimSite &site = m_backEnd->m_site;
        // An empty device list stands for the whole site. Only keys named by the caller can be
        // reported as unknown below.
        const QStringList keys = flood.devices.isEmpty() ? site.deviceKeys() : flood.devices;
        QList<SimAlarmFlood::Source> sources;
        for (const QString &key : keys) {
            const SimDeviceSpec *d = site.device(key);
            // Testing why first keeps the earliest message: a bad rate is reported rather than an
            // unknown device found later.
            if (!d && !flood.devices.isEmpty() && why.isEmpty())
                why = QStringLiteral("unknown device '%1'").arg(key);
            // Devices of another kind, or without video inputs, are passed over without an error.
            // Naming a decoder and a 4-channel encoder gives one source; naming the decoder alone
            // leaves none, and the flood is refused below.
            if (d && d->kind == SimDeviceSpec::Encoder && d->videoIn > 0)
                sources.append({key, d->videoIn, d->alarmIn});
        }
        if (why.isEmpty() && sources.isEmpty())
            why = QStringLiteral("no encoder with channels to raise the flood");
        if (!why.isEmpty()) {
            if (error)
                *error = why;
            return false;
        }
        // Assigning a new flood replaces the running one together with its count of alarms left.
        // The start time comes from the back end's clock, so a manual clock governs the flood too.
        m_backEnd->m_flood = SimAlarmFlood(flood, sources, m_backEnd->m_clock.nowMs());
    }
    m_backEnd->m_wake.notify_all();
    return true;
}

void SimControl::stopAlarmFlood()
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_flood.stop();
}

int SimControl::floodAlarmsLeft() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_flood.left();
}

// The common path for site events. Check and effect happen under one lock, so the device cannot
// change between them. False means that nothing was applied or queued.
bool SimControl::schedule(const SimEvent &event, QString *error)
{
    {
        std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
        if (!m_backEnd->m_site.checkEvent(event, error))
            return false;
        // Period 0 marks a one-time event. Periods from 1 to 99 ms and negative ones are refused;
        // 100 is the shortest allowed.
        if (event.everyMs < 0 || (event.everyMs > 0 && event.everyMs < 100)) {
            if (error)
                *error = QStringLiteral("a repeat period must be at least 100 ms");
            return false;
        }
        // Due now (or overdue): applied at once so state reads see it; its
        // records still go out through the worker.
        const qint64 now = m_backEnd->m_clock.nowMs();
        // With the clock at 5000, a one-time event for 3000 is executed here, on the caller's
        // thread. The same event with a period of 1000 is queued with its time raised to 5000, and
        // one for 8000 is queued as it is.
        if (event.atMs <= now && event.everyMs == 0) {
            m_backEnd->executeLocked(event);
        } else {
            // A repeat asked for in the past starts now rather than catching up.
            SimEvent e = event;
            e.atMs = qMax(e.atMs, now);
            m_backEnd->m_events.append(e);
        }
    }
    // Needed in both cases: an executed event may have left records to send, and a queued one may
    // be due sooner than what the worker is waiting for.
    m_backEnd->m_wake.notify_all();
    return true;
}

void SimControl::setFaceFeatureSize(int words)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_persons.setFeatureWords(words);
}

void SimControl::setAddPersonResult(int result)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_persons.setAddResult(result);
}

QList<int> SimControl::libraryPersonIds() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_persons.personIds();
}

QVector<float> SimControl::libraryFeature(int personId) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_persons.featureOf(personId);
}

void SimControl::setVisitorMatch(const SimVisitorMatchSettings &settings)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_visitors.setSettings(settings);
}

QList<SimOutputSwitch> SimControl::outputSwitches() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_alarmOutputs->switches();
}

bool SimControl::showFace(const QString &key, int face, int channel, QString *error)
{
    // The face number takes the value field. Since the event goes through schedule, the capture is
    // checked and carried out like an alarm due now.
    SimEvent e = eventNow(SimEvent::Face, key, face);
    e.channel = channel;
    return schedule(e, error);
}

QList<SimLogEntry> SimControl::log() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_log;
}

QList<SimLogEntry> SimControl::requests(int code) const
{
    QList<SimLogEntry> out;
    // Works on the copy that log() returns, so the filtering runs without the lock. log() takes
    // the lock itself; calling this with the lock held would deadlock, as std::mutex is not
    // recursive.
    for (const SimLogEntry &e : log()) {
        if (e.kind == SimLogEntry::Request && e.code == code)
            out.append(e);
    }
    return out;
}

void SimControl::clearLog()
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_log.clear();
}

void SimControl::setManualClock(bool manual)
{
    {
        std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
        m_backEnd->m_clock.setManual(manual);
    }
    // A wait worked out from the former clock no longer holds, so the worker is woken to look at
    // the time again.
    m_backEnd->m_wake.notify_all();
}

void SimControl::advanceClock(qint64 ms)
{
    {
        std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
        m_backEnd->m_clock.advance(ms);
    }
    // Answers and events may have fallen due through the step. They are delivered by the worker,
    // so a test that wants to see them calls waitIdle after this.
    m_backEnd->m_wake.notify_all();
}

qint64 SimControl::clockMs() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_clock.nowMs();
}

void SimControl::setImmediate(bool immediate)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_immediate = immediate;
}

bool SimControl::waitIdle(int timeoutMs)
{
    // The worker would be waiting for its own work to finish, so a call from its thread, as from
    // the callback, gives false at once instead of blocking until the time-out.
    if (m_backEnd->m_worker.get_id() == std::this_thread::get_id())
        return false;
    std::unique_lock<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_wake.notify_all();
    // The wait releases the lock while it sleeps and holds it whenever it tests the condition. An
    // idle back end returns true without sleeping. True also comes back when the back end is
    // stopping, so it does not prove that all answers were delivered.
    return m_backEnd->m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return m_backEnd->m_stopping || m_backEnd->isIdleLocked();
    });
}

void SimControl::setRecordSearchBatch(int records)
{
    // Set through a static function, with no back end named: the value is not tied to this
    // control, and a test that changes it should put it back for the next one. The playback and
    // download settings below work the same way.
    SimRecordSearch::setBatchSize(records);
}

void SimControl::setLoseRecordSearchEnd(bool lose)
{
    SimRecordSearch::setLoseEndAnswer(lose);
}

void SimControl::setPlaybackAnswerResult(int code, int value1)
{
    SimReplayFamily::setAnswerResult(code, value1);
}

void SimControl::setPlaybackStalled(bool stalled)
{
    SimReplayFamily::setStalled(stalled);
}

void SimControl::setPlaybackAnswerLost(int code, bool lost)
{
    SimReplayFamily::setAnswerLost(code, lost);
}

QString SimControl::lastSavedAlarmVideo() const
{
    return SimReplayFamily::lastSavedFile();
}

void SimControl::clearPlaybackAnswerResults()
{
    SimReplayFamily::clearAnswerResults();
}

void SimControl::setDownloadPace(int stepMs, int stepPercent)
{
    SimDownloads::setPace(stepMs, stepPercent);
}

void SimControl::setDownloadStartResult(int value1)
{
    SimDownloads::setStartResult(value1);
}

void SimControl::setDownloadStallAt(int percent)
{
    SimDownloads::setStallAt(percent);
}

void SimControl::setDownloadSilent(bool silent)
{
    SimDownloads::setSilent(silent);
}

int SimControl::runningDownloads() const
{
    // The count comes from a static function too, so it is not limited to the back end this
    // control belongs to.
    return SimDownloads::runningCount();
}

// ---- Face servers ------------------------------------------------------------

namespace {

// The static cast relies on the entry under LogicCode::FaceFamily being a SimFaceFamily; putting
// another type there would be undefined behaviour. The map keeps ownership, so the pointer is for
// use only while the caller holds the back end's lock.
SimFaceFamily *faceFamily(const std::map<int, std::unique_ptr<SimFamily>> &families)
{
    auto it = families.find(LogicCode::FaceFamily);
    return it == families.end() ? nullptr : static_cast<SimFaceFamily *>(it->second.get());
}

} // namespace

QStringList SimControl::faceServerKeys() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimFaceFamily *face = faceFamily(m_backEnd->m_families);
    // An empty list can mean that there are no servers or that the face family is not present; the
    // two look the same to the caller.
    return face ? face->serverKeys() : QStringList();
}

QList<SimFaceBinding> SimControl::faceBindings(const QString &serverKey) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimFaceFamily *face = faceFamily(m_backEnd->m_families);
    return face ? face->bindings(serverKey) : QList<SimFaceBinding>();
}

QList<int> SimControl::faceSessionsOf(const QString &serverKey) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimFaceFamily *face = faceFamily(m_backEnd->m_families);
    return face ? face->sessionsOf(serverKey) : QList<int>();
}

bool SimControl::setFaceLoginResult(const QString &serverKey, int result)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimFaceFamily *face = faceFamily(m_backEnd->m_families);
    // False covers both a missing face family and a refusal by the family itself.
    return face && face->setLoginResult(serverKey, result);
}

void SimControl::setLoseFaceAnswer(int code, bool lose)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    if (SimFaceFamily *face = faceFamily(m_backEnd->m_families))
        face->setLoseAnswer(code, lose);
}

void SimControl::setFaceReports(bool on, int everyMs)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    // The family is handed the back end so that it can schedule its rounds there. This runs on the
    // caller's thread, but with the lock held as a family expects; the worker is then woken for
    // the new work.
    if (SimFaceFamily *face = faceFamily(m_backEnd->m_families))
        face->setReports(on, everyMs, *m_backEnd);
    m_backEnd->m_wake.notify_all();
}

QList<SimFaceComparison> SimControl::faceComparisons() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimFaceFamily *face = faceFamily(m_backEnd->m_families);
    return face ? face->comparisons() : QList<SimFaceComparison>();
}

void SimControl::keepFaceComparison(const SimFaceComparison &comparison)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    if (SimFaceFamily *face = faceFamily(m_backEnd->m_families))
        face->keepComparison(comparison);
}

void SimControl::setFaceSearchDelay(int ms)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_faceSearch->setDelay(ms);
}

void SimControl::setLoseFaceSearchAnswer(int code, bool lose)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    m_backEnd->m_faceSearch->setLoseAnswer(code, lose);
}

int SimControl::compareArraysLent() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_faceSearch->arraysLent();
}

int SimControl::compareArraysReturned() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_faceSearch->arraysReturned();
}

int SimControl::compareArraysForeign() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_faceSearch->foreignReturns();
}

// Needs no back end and no lock: the picture is made from the person id alone, or from nothing for
// the unrelated one, where the id is ignored.
QString SimControl::writeFacePicture(FacePicture kind, const QString &personId, const QString &path)
{
    QImage picture;
    if (kind == PersonFace)
        picture = SimFacePictureMatch::personPicture(personId);
    else if (kind == LookAlikeFace)
        picture = SimFacePictureMatch::lookAlikePicture(personId);
    else
        picture = SimFacePictureMatch::unrelatedPicture();
    // Saving does not create missing folders, so they are made first. The result needs no test: if
    // the folder could not be made, the save fails and the empty path tells the caller.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The format is fixed, whatever the file's suffix: a path ending in .png still gets JPEG data.
    return picture.save(path, "JPG") ? path : QString();
}

// Takes no lock itself, since its callers already hold the mutex and a second lock on the same
// thread would deadlock. Gives null when the family is missing or of another type.
SimDecoderFamily *SimControl::decoders() const
{
    auto it = m_backEnd->m_families.find(LogicCode::DecoderFamily);
    return it == m_backEnd->m_families.end() ? nullptr : dynamic_cast<SimDecoderFamily *>(it->second.get());
}

bool SimControl::setDecoderAnswerResult(const QString &key, int code, int value1)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    // The key must name a device of the site, but its kind is not tested here, nor is the request
    // code. A mistyped key therefore returns false, while a code that is not in use still returns
    // true.
    if (!f || !m_backEnd->m_site.device(key))
        return false;
    f->setAnswerResult(key, code, value1);
    return true;
}

bool SimControl::setDecoderAnswerLatency(const QString &key, int code, int ms)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    // A latency of 0 is valid and means no delay; only negative values are refused.
    if (!f || ms < 0 || !m_backEnd->m_site.device(key))
        return false;
    f->setAnswerLatency(key, code, ms);
    return true;
}

bool SimControl::setDecoderAnswerLost(const QString &key, int code, bool lost)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    if (!f || !m_backEnd->m_site.device(key))
        return false;
    f->setAnswerLost(key, code, lost);
    return true;
}

void SimControl::clearDecoderAnswers()
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    if (SimDecoderFamily *f = decoders())
        f->clearAnswerOverrides();
}

QByteArray SimControl::decoderMatrix(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    return f ? f->storedMatrix(key) : QByteArray();
}

QStringList SimControl::decoderWindowsShown(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    // The site and the current clock value are passed in, so the answer is worked out for this
    // moment. Under a manual clock, time-dependent results move on only with advanceClock.
    return f ? f->windowsShown(key, m_backEnd->m_site, m_backEnd->nowMs()) : QStringList();
}

QList<SimDecoderNode> SimControl::decoderNodes(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    const SimDeviceSpec *d = m_backEnd->m_site.device(key);
    // The whole chain before the question mark is the condition, so the specification is used only
    // after the null test. Unknown keys and devices that are not decoders give an empty list.
    return f && d && d->kind == SimDeviceSpec::Decoder ? f->nodes().nodes(key, *d) : QList<SimDecoderNode>();
}

bool SimControl::setDecoderNodes(const QString &key, const QList<SimDecoderNode> &nodes)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    const SimDeviceSpec *d = m_backEnd->m_site.device(key);
    if (!f || !d || d->kind != SimDeviceSpec::Decoder)
        return false;
    // The new list is handed on without a check here; true tells only that the key names a decoder
    // and that the family is present.
    f->nodes().setNodes(key, *d, nodes);
    return true;
}

bool SimControl::setDecoderNodeLinkState(const QString &key, const QByteArray &nodeId, int state)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    const SimDeviceSpec *d = m_backEnd->m_site.device(key);
    // False has several causes: no decoder family, an unknown key, a device of another kind, or
    // setLinkState itself refusing, to which the node id and state are left.
    return f && d && d->kind == SimDeviceSpec::Decoder && f->nodes().setLinkState(key, *d, nodeId, state);
}

QStringList SimControl::decoderPositionsShown(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    return f ? f->nodes().positionsShown(key) : QStringList();
}

QList<SimDecoderOutput> SimControl::decoderOutputs(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    const SimDeviceSpec *d = m_backEnd->m_site.device(key);
    // Worked out from the device's specification alone, so unlike the other decoder reads this one
    // does not need the decoder family.
    return d && d->kind == SimDeviceSpec::Decoder ? SimDecoderFamily::outputsOf(*d) : QList<SimDecoderOutput>();
}

int SimControl::decoderSplit(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    return f ? f->splitOf(key) : 0;
}

QList<QByteArray> SimControl::decoderWindows(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    return f ? f->windowRecords(key) : QList<QByteArray>();
}

QStringList SimControl::decoderSceneScreens(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    return f ? f->sceneScreens(key) : QStringList();
}

QByteArray SimControl::decoderScene(const QString &key, const QString &screenId) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    // The family looks scenes up by the bytes of the screen id, so the text is turned into UTF-8
    // first; the task plan calls do the same.
    return f ? f->sceneOf(key, screenId.toUtf8()) : QByteArray();
}

QList<SimWallTask> SimControl::decoderTaskPlan(const QString &key, const QString &screenId) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    return f ? f->taskPlanOf(key, screenId.toUtf8()) : QList<SimWallTask>();
}

QStringList SimControl::decoderTaskShown(const QString &key, const QString &screenId) const
{
    enum { WeekSeconds = 7 * 86400 };
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    // Whole seconds into the current week of 604,800 seconds. A clock of 90,061,000 ms gives
    // 90,061, which is Monday 01:01:01; at 604,800,000 ms the count is back at 0. It uses the back
    // end's nowMs, because clockMs of this class would lock the mutex a second time.
    const qint64 weekSecond = (m_backEnd->nowMs() / 1000) % WeekSeconds;
    return f ? f->taskPlanShown(key, screenId.toUtf8(), m_backEnd->m_site, weekSecond) : QStringList();
}

bool SimControl::decoderPolling(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    SimDecoderFamily *f = decoders();
    return f && f->isPolling(key);
}

// ---- Sub-stations ------------------------------------------------------------

bool SimControl::addSubStation(const SimSubStationSpec &station, QString *error)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_site.addSubStation(station, error);
}

QStringList SimControl::subStationKeys() const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_site.subStations().keys();
}

bool SimControl::setSubStationReachable(const QString &key, bool reachable)
{
    {
        std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
        const SimSubStationSpec *station = m_backEnd->m_site.subStations().find(key);
        if (!station)
            return false;
        // The old state has to be read before setReachable overwrites it. Only the change from
        // reachable to unreachable reports an alarm; repeating the call or bringing the station
        // back reports none.
        if (station->reachable && !reachable)
            m_backEnd->reportAlarmLocked(key, AlarmType::DeviceOffline, 0);
        m_backEnd->m_site.subStations().setReachable(key, reachable);
    }
    m_backEnd->m_wake.notify_all();
    return true;
}

QStringList SimControl::subStationAccounts(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    const SimSubStationSpec *station = m_backEnd->m_site.subStations().find(key);
    // Gives the user names only; passwords can be tested through subStationAccepts.
    return station ? station->accounts.keys() : QStringList();
}

bool SimControl::subStationAccepts(const QString &key, const QString &user, const QString &password) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    const SimSubStationSpec *station = m_backEnd->m_site.subStations().find(key);
    // The contains test is needed because value() returns an empty string for an unknown user,
    // which would match an empty password.
    return station && station->accounts.contains(user) && station->accounts.value(user) == password;
}

QByteArray SimControl::subStationChannels(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    return m_backEnd->m_site.subStations().channels(key);
}

void SimControl::setSubStationUserResult(int result)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    // One value on the back end for all sub-stations, not one per key as with the decoder
    // overrides.
    m_backEnd->m_subStationUserResult = result;
}

void SimControl::setSubStationChannelsResult(int result)
{
    std::lock_guard<std::mutex> lock(m_backEnd->m_mutex);
    // Kept apart from the user result, so a test can make channel blocks fail while user records
    // still succeed.
    m_backEnd->m_subStationChannelsResult = result;
}
