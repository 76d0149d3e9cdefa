#include "CCommon.h"

#include <QCoreApplication>

#include "AnswerFields.h"
#include "AnswerQueueLimit.h"
#include "ChannelBindCache.h"
#include "IAlarmSubscriptionFilter.h"
#include "MonitorViews.h"
#include "NoticeDecoderTable.h"
#include "PlanViewCache.h"
#include "PresetCache.h"
#include "RecordNoticeDecoder.h"
#include "ViewEditBindings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTimer>

#include <cstring>
#include <limits>
#include <new>

std::atomic<CCommon *> CCommon::s_instance{nullptr};
std::atomic<IAlarmSubscriptionFilter *> CCommon::s_filter{nullptr};

namespace {

PassAllAlarmFilter g_passAll;

// A notice is held this long after its broadcast for listeners that read it late.
constexpr qint64 NoticeHoldSeconds = 10;
// The tick's pace while answers are still queued (the pump normally takes them).
constexpr int FallbackTickMs = 100;

qint64 systemSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

// ---- Lifecycle -------------------------------------------------------------

CCommon *CCommon::instance()
{
    CCommon *c = s_instance.load();
    if (!c) {
        // A program that never deletes the bridge stops its back end while
        // the application still stands: the back end's threads draw with Qt.
        static const bool stopsWithTheApplication = (qAddPostRoutine(&CCommon::DeleteInstance), true);
        Q_UNUSED(stopsWithTheApplication);
        c = new CCommon;
        s_instance.store(c);
        // The back end may answer from here on; it needs the published bridge.
        c->startBackEnd();
        c->handOverStorage();
    }
    return c;
}

CCommon *CCommon::existingInstance()
{
    return s_instance.load();
}

void CCommon::DeleteInstance()
{
    // The views running on the monitors and in the editor drive video through
    // the bridge: they go first. The caches go with the bridge, so the next
    // session (or test) reads the stores afresh.
    MonitorViews::deleteInstance();
    ViewEditBindings::deleteInstance();
    PlanViewCache::deleteInstance();
    ChannelBindCache::deleteInstance();
    PresetCache::deleteInstance();
    CCommon *c = s_instance.load();
    if (!c)
        return;
    delete c;
    s_instance.store(nullptr);
}

void CCommon::SetAlarmSubscriptionFilter(IAlarmSubscriptionFilter *filter)
{
    s_filter.store(filter);
}

IAlarmSubscriptionFilter *CCommon::alarmSubscriptionFilter()
{
    IAlarmSubscriptionFilter *f = s_filter.load();
    return f ? f : &g_passAll;
}

CCommon::CCommon()
    : m_clock(systemSeconds)
    , m_pump([this] { return dispatchNotices(); },
             [this] { QMetaObject::invokeMethod(this, [this] { m_pump.onWake(); }, Qt::QueuedConnection); })
{
    // A queue still full after a round continues on a timer, not a posted
    // event: posted events without end hold every GUI timer back.
    m_pumpRound.setSingleShot(true);
    m_pumpRound.setInterval(0);
    connect(&m_pumpRound, &QTimer::timeout, this, [this] { m_pump.onWake(); });
    m_pump.setRoundScheduler([this] { m_pumpRound.start(); }, [this] { return queuedAnswerCount() > 0; });

    m_noticeTimer.setSingleShot(true);
    connect(&m_noticeTimer, &QTimer::timeout, this, &CCommon::onTimerTick);
}

void CCommon::startBackEnd()
{
    QString error;
    m_entryResolved = LogicMdlLibrary::resolve(&m_entry, &error);
    if (!m_entryResolved) {
        qCritical() << "CCommon: no back end:" << error;
        return;
    }
    m_entry.init();
    m_logic = m_entry.create();
    if (!m_logic) {
        qCritical() << "CCommon: the back end created no interface object; devices stay unreachable";
        return;
    }
    m_logic->setMessageCallback(&CCommon::onLogicMdlMessage, 0);
}

void CCommon::handOverStorage()
{
    QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
    config.setIniCodec("UTF-8");
    QString storePath = config.value(QStringLiteral("system/storepath")).toString();
    QFileInfo info(storePath);
    if (storePath.isEmpty() || !info.isDir() || !info.isReadable()) {
        // Never the file-system root: a folder of the data folder.
        storePath = QDir::current().absoluteFilePath(QStringLiteral("storage"));
        if (!QDir().mkpath(storePath))
            qDebug() << storePath << " created failed!";
        config.setValue(QStringLiteral("system/storepath"), storePath);
        config.sync();
    }

    const QDir root(storePath);
    const QString folders[3] = {root.filePath(QStringLiteral("alarmpic")),
                                root.filePath(QStringLiteral("alarmvideo")),
                                root.filePath(QStringLiteral("intelcompare"))};
    for (const QString &f : folders) {
        if (!QFileInfo::exists(f)) {
            qDebug() << f << (QDir().mkdir(f) ? " created ok!" : " created failed!");
        }
    }

    bool ok = false;
    const qint64 gigabytes = config.value(QStringLiteral("system/keepsize"), 0).toLongLong(&ok);
    // A size whose bytes do not fit 64 bits is refused: no limit.
    const qint64 bound = std::numeric_limits<qint64>::max() >> 30;
    qint64 limit = 0;
    if (ok && gigabytes >= -bound && gigabytes <= bound)
        limit = gigabytes * (qint64(1) << 30);
    else if (ok)
        qWarning() << "CCommon: system/keepsize" << gigabytes << "GB is out of range; no space limit set";

    if (!m_logic)
        return;
    const QByteArray a = QFile::encodeName(folders[0]);
    const QByteArray b = QFile::encodeName(folders[1]);
    const QByteArray c = QFile::encodeName(folders[2]);
    m_logic->setStorePaths(a.constData(), b.constData(), c.constData());
    m_logic->setSpaceLimit(limit);
}

CCommon::~CCommon()
{
    m_pump.disarm();
    m_noticeTickStarted = false;
    m_noticeTimer.stop();
    if (m_logic) {
        StopBackEnd();
        m_entry.destroy(m_logic);
        m_logic = nullptr;
    }
    if (m_entryResolved)
        m_entry.uninit();

    // No callback runs any more: what is still queued or held is let go.
    for (LogicMessage *m : m_answerQueue) {
        freeUnclaimedBlocks(m, intptr_t(this));
        delete m;
    }
    m_answerQueue.clear();
    for (DEVICENOTICE *n : m_delayedRelease)
        n->Release();
    m_delayedRelease.clear();
    for (DEVICENOTICE *n : m_pendingAlarms)
        n->Release();
    m_pendingAlarms.clear();
}

void CCommon::StopBackEnd()
{
    if (m_logic && !m_backEndStopped) {
        m_backEndStopped = true;
        m_logic->stop();
    }
}

QByteArray CCommon::DeviceText(int deviceId)
{
    return QByteArray::number(deviceId);
}

int CCommon::send(LogicMessage &msg, int flag)
{
    if (!m_logic)
        return -1;
    return m_logic->sendRequest(&msg, flag);
}

void CCommon::RegisterReplyBuffer(const void *buffer, int entries)
{
    if (!buffer)
        return;
    QMutexLocker lock(&m_replyMutex);
    m_replyCapacity.insert(buffer, qMax(0, entries));
}

int CCommon::takeReplyCapacity(const void *buffer, int fallbackEntries)
{
    QMutexLocker lock(&m_replyMutex);
    auto it = m_replyCapacity.find(buffer);
    if (it == m_replyCapacity.end())
        return fallbackEntries;
    const int n = it.value();
    m_replyCapacity.erase(it);
    return n;
}

// ---- The callback (back-end threads) ---------------------------------------

void CCommon::onLogicMdlMessage(const LogicMessage *msg, int)
{
    if (!msg)
        return;
    CCommon *bridge = s_instance.load();
    auto *copy = new (std::nothrow) LogicMessage;
    if (!copy) {
        qDebug() << "CCommon::onLogicMdlMessage: allocating the answer copy failed, answer"
                 << msg->code << "lost";
        return;
    }
    LogicMessage::copy(*copy, *msg);
    if (!bridge) {
        delete copy;
        return;
    }
    bridge->routeAnswer(copy);
}

void CCommon::routeAnswer(LogicMessage *copy)
{
    switch (copy->code) {
    case LogicCode::DeviceAlarm:
        if (copy->value2 == 1) {
            routeAlarm801(copy);
            return;
        }
        break;
    case LogicCode::ItemAlarm:
        routeAlarm804(copy);
        return;
    case LogicCode::PlayProgress:
        SetPlayTime(copy->value3, qint64(copy->value4));
        delete copy;
        return;
    case LogicCode::SearchRecordFiles:
        RecordNoticeDecoder::keepSearchBlock(*copy);
        break;
    default:
        break;
    }
    enqueueAnswer(copy);
}

void CCommon::routeAlarm801(LogicMessage *copy)
{
    auto *n = new (std::nothrow) DEVICENOTICE;
    if (!n) {
        delete copy;
        return;
    }
    n->AddRef();
    n->code = LogicCode::DeviceAlarm;
    n->requester = copy->requester;
    n->param5 = copy->value4;
    n->deviceId = AnswerFields::text(copy->text1);
    n->channel = AnswerFields::plusOne(copy->value3);
    n->subCode = copy->value1;
    n->result = copy->value2;
    n->timeText = AnswerFields::text(copy->text2);

    if (!alarmSubscriptionFilter()->isAlarmSubscribed(n->deviceId.toInt(), n->channel, n->subCode,
                                                      n->timeText)) {
        delete copy;
        n->Release();
        return;
    }
    appendPendingAlarm(n);
    // A device-offline alarm also travels the answer road, so the dispatcher
    // can report the device down.
    if (copy->value1 == AlarmType::DeviceOffline)
        enqueueAnswer(copy);
    else
        delete copy;
}

void CCommon::routeAlarm804(LogicMessage *copy)
{
    auto *n = new (std::nothrow) DEVICENOTICE;
    if (!n) {
        delete copy;
        return;
    }
    n->AddRef();
    n->requester = copy->requester;
    n->deviceId = AnswerFields::text(copy->text1);
    n->code = LogicCode::ItemAlarm;
    n->channel = AnswerFields::plusOne(copy->value3);
    n->subCode = copy->value1;
    n->result = 1;
    n->timeText = AnswerFields::text(copy->text2);
    n->param5 = copy->value4;
    // The picture path: the event centre reads it as the notice's text, the
    // face view as its extra text.
    n->extraText = AnswerFields::text(copy->text3);
    n->text = n->extraText;
    if (n->subCode == AlarmType::FaceCaptureAlike) {
        n->subCode = AlarmType::FaceCapture;
        n->result = 3;
    }

    if (!alarmSubscriptionFilter()->isAlarmSubscribed(n->deviceId.toInt(), n->channel, n->subCode,
                                                      n->timeText)) {
        delete copy;
        n->Release();
        return;
    }

    // The count comes from the back end: keep it within what a notice can carry.
    int items = qBound(0, copy->value2, int(AlarmItemMax));
    n->itemCount = items;
    if (items > 0) {
        const int type = n->subCode;
        if (type == AlarmType::FaceDetect || type == AlarmType::FaceCapture) {
            n->items244 = CopyBlock(copy->items244, size_t(items) * DEVICENOTICE::Item244);
        } else if (type == AlarmType::FaceCompare) {
            n->result = 3;
            n->items1080 = CopyBlock(copy->items1080, size_t(items) * DEVICENOTICE::Item1080);
        } else {
            n->items16 = CopyBlock(copy->data, size_t(items) * DEVICENOTICE::ItemSmall);
        }
    }
    appendPendingAlarm(n);
    delete copy;
}

void CCommon::appendPendingAlarm(DEVICENOTICE *notice)
{
    QMutexLocker lock(&m_pendingMutex);
    m_pendingAlarms.append(notice);
}

void CCommon::enqueueAnswer(LogicMessage *copy)
{
    LogicMessage *gone = nullptr;
    std::size_t queued = 0;
    {
        QMutexLocker lock(&m_queueMutex);
        const AnswerQueueLimit::Decision d = AnswerQueueLimit::decide(m_answerQueue, *copy);
        switch (d.action) {
        case AnswerQueueLimit::Append:
            m_answerQueue.push_back(copy);
            break;
        case AnswerQueueLimit::Drop:
            gone = copy;
            break;
        case AnswerQueueLimit::Replace:
            gone = m_answerQueue[d.index];
            m_answerQueue[d.index] = copy;
            break;
        }
        queued = m_answerQueue.size();
    }
    if (gone) {
        freeUnclaimedBlocks(gone, intptr_t(this));
        delete gone;
        // Said once per thousand, so the log keeps up with the flood.
        const int n = m_answersGivenWay.fetch_add(1) + 1;
        if (n % 1000 == 1)
            qWarning() << "CCommon: the answer queue is full;" << n
                       << "reports dropped or merged with a newer one so far";
    } else if (queued > std::size_t(AnswerQueueLimit::Bound) && queued % 1000 == 1) {
        qWarning() << "CCommon: the answer queue holds" << queued << "answers that cannot be dropped";
    }
    if (gone != copy)
        m_pump.answerQueued();
}

int CCommon::TakePendingAlarms(QList<DEVICENOTICE *> &out)
{
    QMutexLocker lock(&m_pendingMutex);
    out.swap(m_pendingAlarms);
    return 0;
}

// ---- Play-time table -------------------------------------------------------

void CCommon::SetPlayTime(int handle, qint64 time)
{
    if (handle <= 0 || time <= 0)
        return;
    QMutexLocker lock(&m_playTimeMutex);
    m_playTimes.insert(handle, time);
}

qint64 CCommon::GetPlayTimeOf(int handle)
{
    QMutexLocker lock(&m_playTimeMutex);
    return m_playTimes.value(handle, 0);
}

void CCommon::RemovePlayTime(int handle)
{
    QMutexLocker lock(&m_playTimeMutex);
    m_playTimes.remove(handle);
}

void CCommon::ClearPlayTimeMap()
{
    QMutexLocker lock(&m_playTimeMutex);
    m_playTimes.clear();
}

// ---- The tick (GUI thread) -------------------------------------------------

void CCommon::StartNoticeTimer(int)
{
    m_noticeTickStarted = true;
    m_pump.arm();
    scheduleNoticeTick();
}

void CCommon::SetNoticeClock(std::function<qint64()> nowSeconds)
{
    m_clock = nowSeconds ? std::move(nowSeconds) : std::function<qint64()>(systemSeconds);
}

void CCommon::SetTickBudgetMs(int ms)
{
    m_pump.setBudgetMs(ms);
}

int CCommon::queuedAnswerCount() const
{
    QMutexLocker lock(&m_queueMutex);
    return int(m_answerQueue.size());
}

int CCommon::heldNoticeCount() const
{
    QMutexLocker lock(&m_delayedMutex);
    return int(m_delayedRelease.size());
}

int CCommon::pendingAlarmCount() const
{
    QMutexLocker lock(&m_pendingMutex);
    return m_pendingAlarms.size();
}

void CCommon::onTimerTick()
{
    // Answers usually went out on arrival; the tick catches what is left
    // and lets go of old notices.
    m_pump.drain();
    releaseExpiredNotices();
    // A scene answer that never came holds the next screen back only so long.
    sendNextWallScene();
    scheduleNoticeTick();
}

int CCommon::noticeTickDelayMs() const
{
    return m_noticeTimer.isActive() ? m_noticeTimer.interval() : -1;
}

// No tick while nothing waits: an idle client is not woken ten times a second.
void CCommon::scheduleNoticeTick()
{
    if (!m_noticeTickStarted)
        return;
    qint64 delayMs = -1;
    if (queuedAnswerCount() > 0) {
        delayMs = FallbackTickMs;
    } else {
        const qint64 now = m_clock();
        qint64 due = -1;
        {
            QMutexLocker lock(&m_delayedMutex);
            if (!m_delayedRelease.empty())
                due = m_delayedRelease.front()->created + NoticeHoldSeconds + 1;
        }
        if (m_wallScenes.isOut() && m_wallScenes.waitingCount() > 0)
            due = due < 0 ? m_wallScenes.overdueAt() : qMin(due, m_wallScenes.overdueAt());
        // Seconds are whole: a tick that comes a little early is set again.
        if (due >= 0)
            delayMs = qBound<qint64>(FallbackTickMs, (due - now) * 1000,
                                     qint64(WallSceneRequests::OverdueSeconds) * 1000);
    }
    if (delayMs < 0) {
        m_noticeTimer.stop();
        return;
    }
    if (!m_noticeTimer.isActive() || m_noticeTimer.remainingTime() > delayMs)
        m_noticeTimer.start(int(delayMs));
}

void CCommon::releaseExpiredNotices()
{
    const qint64 now = m_clock();
    QList<DEVICENOTICE *> expired;
    {
        QMutexLocker lock(&m_delayedMutex);
        while (!m_delayedRelease.empty()) {
            DEVICENOTICE *n = m_delayedRelease.front();
            // Oldest first: the first one still young ends the sweep. A clock
            // that went backwards keeps the notice too.
            if (now - n->created <= NoticeHoldSeconds)
                break;
            m_delayedRelease.pop_front();
            expired.append(n);
        }
    }
    for (DEVICENOTICE *n : expired)
        n->Release();
}

bool CCommon::dispatchNotices()
{
    LogicMessage *m = nullptr;
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_answerQueue.empty())
            return false;
        m = m_answerQueue.front();
        m_answerQueue.pop_front();
    }
    auto *n = new (std::nothrow) DEVICENOTICE;
    if (!n) {
        QMutexLocker lock(&m_queueMutex);
        m_answerQueue.push_front(m);
        return false;
    }
    n->AddRef();
    n->requester = m->requester;
    n->created = m_clock();

    fillAndBroadcast(n, m);

    {
        QMutexLocker lock(&m_delayedMutex);
        m_delayedRelease.push_back(n);
    }
    delete m;
    if (!m_noticeTimer.isActive())
        scheduleNoticeTick();
    return true;
}

// Frees the blocks that the dispatcher would have released for a record that
// is dropped unseen (shutdown).
void CCommon::freeUnclaimedBlocks(LogicMessage *m, intptr_t self)
{
    // A scene read hands its buffer to the page that asked; dropped unseen,
    // no page ever will.
    if (NoticeDecoderTable::standard().releasesBlock(*m, self) || m->code == LogicCode::GetWallScene)
        FreeBlock(m->data);
    m->data = nullptr;
}

void CCommon::fillAndBroadcast(DEVICENOTICE *n, LogicMessage *m)
{
    const NoticeDecoderTable &table = NoticeDecoderTable::standard();
    const NoticeDecoderTable::Entry *entry = table.find(m->code);
    if (!entry) {
        n->code = 0;
        return;
    }
    n->code = m->code;
    // Decided before the broadcast: a listener may free a block it owns, and
    // the rule reads the block.
    const bool released = table.releasesBlock(*m, intptr_t(this));
    if (entry->decode(*n, *m, *this) == NoticeDecoderTable::Broadcast)
        emit signalDeviceNotice(n);
    // Blocks the answer path owns are freed once every listener has returned.
    if (released) {
        if (n->data == m->data)
            n->data = nullptr;
        FreeBlock(m->data);
    }
}

void CCommon::onlineSearchFinished()
{
    m_onlineSearchRunning.store(false);
}

void CCommon::deviceDown(int deviceId)
{
    emit signalDeviceDown(deviceId);
}

void CCommon::requestWallScenes(const QString &decoder, const unsigned char *matrix)
{
    // The entry count comes from the back end; the matrix holds at most 32.
    const int entries = qBound(0, AnswerFields::readInt(matrix, 256), int(VirtualMatrixEntryMax));
    QList<QByteArray> screens;
    for (int e = 0; e < entries; ++e) {
        const char *entry = reinterpret_cast<const char *>(matrix) + VirtualMatrixEntryOffset
                            + size_t(e) * VirtualMatrixEntrySize;
        screens.append(QByteArray(entry, int(strnlen(entry, VirtualMatrixScreenIdBytes))));
    }
    m_wallScenes.queue(decoder.toUtf8(), screens);
    sendNextWallScene();
}

void CCommon::wallSceneAnswered(intptr_t requester, const QString &decoder, const QString &screen)
{
    // The next screen's buffer is made in a later turn, after this answer's
    // buffer was freed: at most one is alive, and the GUI runs in between.
    if (requester == intptr_t(this) && m_wallScenes.answered(decoder.toUtf8(), screen.toUtf8()))
        QMetaObject::invokeMethod(this, &CCommon::sendNextWallScene, Qt::QueuedConnection);
}

void CCommon::sendNextWallScene()
{
    WallSceneRequests::Scene scene;
    while (m_wallScenes.takeNext(m_clock(), &scene)) {
        // Each scene buffer is large: made only when its request goes out.
        void *buffer = m_logic ? AllocBlock(WallSceneBufferSize) : nullptr;
        if (!buffer) {
            m_wallScenes.answered(scene.decoder, scene.screen);
            continue;
        }
        LogicMessage msg;
        msg.code = LogicCode::SetWallScene;
        msg.requester = intptr_t(this);
        msg.value1 = 1;
        msg.value3 = 0;
        msg.value4 = 1;
        msg.data = buffer;
        qstrncpy(msg.text1, scene.decoder.constData(), sizeof msg.text1);
        qstrncpy(msg.text2, scene.screen.constData(), sizeof msg.text2);
        if (send(msg, 0) == 0) {
            if (m_wallScenes.waitingCount() > 0)
                scheduleNoticeTick();
            return;
        }
        // Refused (the back end is stopping): the buffer stays ours.
        FreeBlock(buffer);
        m_wallScenes.answered(scene.decoder, scene.screen);
    }
}
