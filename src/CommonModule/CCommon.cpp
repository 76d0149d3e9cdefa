#include "CCommon.h"

#include "CustomTimer.h"
#include "IAlarmSubscriptionFilter.h"
#include "LoginKestrelDeviceInfo.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <cstring>
#include <new>

std::atomic<CCommon *> CCommon::s_instance{nullptr};
std::atomic<IAlarmSubscriptionFilter *> CCommon::s_filter{nullptr};

namespace {

PassAllAlarmFilter g_passAll;

// A text field of a record up to its first zero byte, never beyond the field.
template <size_t N>
QString fieldText(const char (&field)[N])
{
    return QString::fromUtf8(field, int(strnlen(field, N)));
}

int readInt(const void *block, size_t offset)
{
    int v = 0;
    std::memcpy(&v, static_cast<const unsigned char *>(block) + offset, sizeof v);
    return v;
}

void writeInt(void *block, size_t offset, int v)
{
    std::memcpy(static_cast<unsigned char *>(block) + offset, &v, sizeof v);
}

void *copyBlock(const void *from, size_t bytes)
{
    void *to = CCommon::AllocBlock(bytes);
    if (to && from)
        std::memcpy(to, from, bytes);
    return to;
}

// Windows shown by a decoder split code.
int windowsOfSplitCode(int code)
{
    switch (code) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 6;
    case 4: case 5: return 8;
    case 6: return 9;
    case 7: case 8: case 9: case 10: return 16;
    case 11: case 12: return 25;
    case 13: return 36;
    default: return 0;
    }
}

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
{
    qRegisterMetaType<LoginKestrelDeviceInfo>("LoginKestrelDeviceInfo");
    qRegisterMetaType<QList<LoginKestrelDeviceInfo>>("QList<LoginKestrelDeviceInfo>");

    m_noticeTimer = new CustomTimer(this);
    m_previewTimer = new QTimer;
    connect(m_noticeTimer, &CustomTimer::TimeOut, this, &CCommon::onTimerTick);
    connect(m_previewTimer, &QTimer::timeout, this, &CCommon::onPreviewTimer);
    connect(this, &CCommon::signalSynchroTime, this, &CCommon::DevVerifyTime);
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
            if (QDir().mkdir(f))
                qDebug() << f << " created ok!";
            else
                qDebug() << f << " created failed!";
        }
    }

    bool ok = false;
    const qint64 gigabytes = config.value(QStringLiteral("system/keepsize"), 0).toLongLong(&ok);
    const qint64 limit = (ok ? gigabytes : 0) * (qint64(1) << 30);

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
    if (m_previewTimer) {
        m_previewTimer->stop();
        delete m_previewTimer;
        m_previewTimer = nullptr;
    }
    if (m_noticeTimer) {
        emit m_noticeTimer->stopSignal();
        emit m_noticeTimer->deleteLaterSignal();
        delete m_noticeTimer;
        m_noticeTimer = nullptr;
    }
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

void *CCommon::AllocBlock(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    return new (std::nothrow) unsigned char[bytes]();
}

void CCommon::FreeBlock(void *block)
{
    delete[] static_cast<unsigned char *>(block);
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
    n->deviceId = fieldText(copy->text1);
    n->channel = copy->value3 + 1;
    n->subCode = copy->value1;
    n->result = copy->value2;
    n->timeText = fieldText(copy->text2);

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
    n->deviceId = fieldText(copy->text1);
    n->code = LogicCode::ItemAlarm;
    n->channel = copy->value3 + 1;
    n->subCode = copy->value1;
    n->result = 1;
    n->timeText = fieldText(copy->text2);
    n->param5 = copy->value4;
    n->extraText = fieldText(copy->text3);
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
            n->items244 = copyBlock(copy->items244, size_t(items) * DEVICENOTICE::Item244);
        } else if (type == AlarmType::FaceCompare) {
            n->result = 3;
            n->items1080 = copyBlock(copy->items1080, size_t(items) * DEVICENOTICE::Item1080);
        } else {
            n->items16 = copyBlock(copy->data, size_t(items) * DEVICENOTICE::ItemSmall);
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
    QMutexLocker lock(&m_queueMutex);
    m_answerQueue.push_back(copy);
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
    emit m_noticeTimer->startSignal(100);
}

void CCommon::SetNoticeClock(std::function<qint64()> nowSeconds)
{
    m_clock = nowSeconds ? std::move(nowSeconds) : std::function<qint64()>(systemSeconds);
}

void CCommon::SetTickBudgetMs(int ms)
{
    m_tickBudgetMs = qMax(1, ms);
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
    // Drain the queue oldest first, within a share of the tick, so answers
    // never pile up behind a fixed rate.
    QElapsedTimer spent;
    spent.start();
    while (dispatchNotices()) {
        if (spent.elapsed() >= m_tickBudgetMs)
            break;
    }
    releaseExpiredNotices();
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
            if (now - n->created <= 10)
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
    return true;
}

// Frees the blocks that the dispatcher would have released for a record that
// is dropped unseen (shutdown).
void CCommon::freeUnclaimedBlocks(LogicMessage *m, intptr_t self)
{
    switch (m->code) {
    case LogicCode::LiveBlockReturned: case LogicCode::SetLiveWindowRect: case LogicCode::SearchOnlineDevices: case LogicCode::SetPlaybackWindowRect: case LogicCode::DecoderWindows: case LogicCode::SetVirtualMatrix:
        FreeBlock(m->data);
        break;
    case LogicCode::DecodePolling:
        if (m->value2 == 5 || m->value2 == 6)
            FreeBlock(m->data);
        break;
    case LogicCode::SetWallScene:
        if (m->requester == self)
            FreeBlock(m->data);
        break;
    default:
        break;
    }
    m->data = nullptr;
}

void CCommon::fillAndBroadcast(DEVICENOTICE *n, LogicMessage *m)
{
    const int code = m->code;
    const int i1 = m->value1, i2 = m->value2, i3 = m->value3, i4 = m->value4;
    void *block = m->data;
    const int result = i1 + 1;
    bool broadcast = true;
    auto sameCode = [&] { n->subCode = code; };

    n->code = code;
    switch (code) {
    case LogicCode::StartRealPlay: case LogicCode::StopRealPlay:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1);
        n->channel = i2 + 1; n->param3 = i4;
        break;
    case LogicCode::StartLocalRecord: case LogicCode::StopLocalRecord:
        sameCode(); n->result = result; n->channel = i2 + 1; n->deviceId = fieldText(m->text1);
        break;
    case LogicCode::CaptureRealPicture:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1); n->channel = i2;
        break;
    case LogicCode::LiveBlockReturned:
        sameCode(); n->result = result;
        FreeBlock(block);
        broadcast = false;
        break;
    case LogicCode::SetLiveWindowRect:
        n->result = result; n->subCode = i2; n->deviceId = fieldText(m->text1);
        n->param3 = i3; n->param4 = i2;
        // The rectangle copied for the request comes back here and goes no further.
        FreeBlock(block);
        broadcast = false;
        break;
    case LogicCode::LoginDevice: case LogicCode::ReloginDevice:
        sameCode(); n->result = i1 == 0 ? 1 : i1;
        n->deviceId = fieldText(m->text3); n->auxText = fieldText(m->text2);
        n->channel = i3; n->param4 = i4; n->param1 = int(uint32_t(m->wide1));
        break;
    case LogicCode::ReleaseDevice:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text2);
        break;
    case LogicCode::DeviceReport:
        n->result = result; n->param3 = i2; n->param4 = i3;
        break;
    case LogicCode::SearchOnlineDevices: {
        sameCode(); n->result = result; n->count = i3;
        if (n->result == 1 && n->count > 0)
            n->data = block;
        // Cleared first, so a listener may start the next search from its slot.
        m_onlineSearchRunning.store(false);
        emit signalDeviceNotice(n);
        FreeBlock(block);
        n->data = nullptr;
        return;
    }
    case LogicCode::DeviceMessage:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1); n->text = fieldText(m->text2);
        break;
    case LogicCode::DeviceStateChanged:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1);
        break;
    case LogicCode::SearchRecordFiles: {
        n->subCode = LogicCode::RecordSearchSubCode; n->result = result; n->channel = i2; n->deviceId = fieldText(m->text1);
        n->count = int(uint32_t(m->wide2));
        // The copy is the notice's; the back end keeps its own block.
        if (n->count > 0 && block) {
            n->ownedBlock = copyBlock(block, size_t(n->count) * RecordAttributeSize);
            n->data = n->ownedBlock;
        }
        break;
    }
    case LogicCode::StartPlayback: case LogicCode::StopPlayback:
        sameCode(); n->result = result; n->param3 = i3; n->channel = i2; n->deviceId = fieldText(m->text1);
        break;
    case LogicCode::PausePlayback:
        sameCode(); n->result = result; n->channel = i2; n->deviceId = fieldText(m->text1);
        break;
    case LogicCode::StartDownload: case LogicCode::StopDownload:
        sameCode(); n->result = result; n->channel = i2; n->deviceId = fieldText(m->text1);
        if (code == LogicCode::StartDownload)
            n->text = fieldText(m->text2);
        n->ownedBlock = copyBlock(m->text3, RecordAttributeSize);
        n->data = n->ownedBlock;
        break;
    case LogicCode::DownloadProgress: {
        sameCode(); n->result = result; n->param4 = i1; n->channel = i2;
        n->deviceId = fieldText(m->text1); n->text = fieldText(m->text2);
        n->ownedBlock = AllocBlock(RecordAttributeSize);
        if (n->ownedBlock) {
            const qint64 a = i3, b = i4;
            std::memcpy(static_cast<unsigned char *>(n->ownedBlock) + 16, &a, sizeof a);
            std::memcpy(static_cast<unsigned char *>(n->ownedBlock) + 24, &b, sizeof b);
        }
        n->data = n->ownedBlock;
        break;
    }
    case LogicCode::SetPlaybackWindowRect:
        n->result = result; n->subCode = i2; n->param3 = i3; n->param4 = i4;
        n->deviceId = fieldText(m->text1);
        FreeBlock(block);
        break;
    case LogicCode::PlaybackEnded: case LogicCode::LocalPlayEnded:
        sameCode(); n->result = result; n->param3 = i3; n->text = fieldText(m->text3);
        break;
    case LogicCode::CapturePlaybackPicture:
        sameCode(); n->result = result; n->param3 = i3; n->channel = i2;
        n->deviceId = fieldText(m->text1); n->text = fieldText(m->text2);
        break;
    case LogicCode::PtzDirection: case LogicCode::PtzLens:
        sameCode(); n->result = result; n->param3 = i3; n->param4 = i4; n->channel = i2;
        n->deviceId = fieldText(m->text1);
        break;
    case LogicCode::PtzReport:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1); n->channel = i3;
        broadcast = false;
        break;
    case LogicCode::StartTalk: case LogicCode::StopTalk:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1); n->channel = i2 + 1;
        break;
    case LogicCode::TalkReport: case LogicCode::TalkEnded:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1); n->channel = i2;
        n->text = fieldText(m->text2);
        break;
    case LogicCode::DeviceAlarm:
        n->subCode = i1; n->result = i2; n->deviceId = fieldText(m->text1); n->channel = i3;
        n->timeText = fieldText(m->text2);
        if (n->result == 2) {
            broadcast = false;
        } else if (n->subCode == AlarmType::DeviceOffline) {
            // Only the device-offline alarm means the device is down.
            emit signalDeviceDown(n->deviceId.toInt());
        }
        break;
    case LogicCode::QueryIntelCompare:
        sameCode(); n->param3 = i1; n->deviceId = QString::number(m->wide1);
        n->count = int(uint32_t(m->wide2)); n->data = block;
        break;
    case LogicCode::StartAlarmRecord: case LogicCode::StopAlarmRecord:
        sameCode(); n->result = result; n->channel = i2 + 1; n->param3 = i3;
        n->deviceId = fieldText(m->text1);
        broadcast = false;
        break;
    case LogicCode::FaceServerReport:
        sameCode(); n->result = result; n->param3 = i1;
        break;
    case LogicCode::AddPersonToLibrary:
        sameCode(); n->result = result; n->data = block;
        break;
    case LogicCode::FaceCompareRecords:
        sameCode(); n->result = result; n->param3 = i3; n->param4 = i4; n->count = i2;
        n->data2 = block; n->data3 = m->items244;
        break;
    case LogicCode::AddVisitorPerson:
        sameCode(); n->result = result; n->param3 = i3; n->param4 = i2; n->data = block;
        n->data2 = m->items244; n->data3 = m->items1080;
        break;
    case LogicCode::ManuIntelCompare: case LogicCode::ManuIntelCompareText: {
        if (code == LogicCode::ManuIntelCompare) {
            sameCode();
            n->param3 = i1 + 1;
        } else {
            n->param3 = i1;
            n->text = fieldText(m->text1);
        }
        n->param4 = i3;
        n->count = i2;
        if (n->count > 0) {
            n->items1080 = AllocBlock(size_t(n->count) * DEVICENOTICE::Item1080);
            if (n->items1080 && block)
                std::memcpy(n->items1080, block, size_t(n->count) * DEVICENOTICE::Item1080);
            if (n->items1080)
                n->itemCount = n->count;
        }
        break;
    }
    case LogicCode::LoginFaceServer:
        sameCode(); n->result = result; n->text = QString::number(i3);
        n->deviceId = fieldText(m->text1); n->channel = i2; n->timeText = fieldText(m->text2);
        // The third text echoes the server's password: it is not broadcast.
        break;
    case LogicCode::LogoutFaceServer:
        sameCode(); n->result = result; n->text = QString::number(i3);
        break;
    case LogicCode::FaceServerList:
        sameCode(); n->result = result; n->text = QString::number(i3); n->count = i2; n->data = block;
        break;
    case LogicCode::SearchFaceServerGroups: case LogicCode::SearchFaceServerPersons: case LogicCode::SearchFaceServerFaces:
        sameCode(); n->result = result; n->text = QString::number(i3); n->count = i2; n->data = block;
        n->param3 = i4; n->auxText = fieldText(m->text1);
        takeReplyCapacity(block, 0);
        break;
    case LogicCode::AddDevToFaceServer:
        sameCode(); n->result = result; n->text = QString::number(i3); n->data = block;
        n->auxText = fieldText(m->text1); n->deviceId = fieldText(m->text2);
        if (block)
            writeInt(block, FaceServerChannelField, readInt(block, FaceServerChannelField) + 1);
        break;
    case LogicCode::ModifyDevOnFaceServer:
        sameCode(); n->result = result; n->text = QString::number(i3); n->data = block;
        break;
    case LogicCode::DelDevFromFaceServer:
        sameCode(); n->result = result; n->param2 = i2; n->param3 = i4;
        n->param4 = int(uint32_t(m->wide1)); n->text = QString::number(i3);
        n->auxText = fieldText(m->text2); n->deviceId = fieldText(m->text1);
        break;
    case LogicCode::GetDevsFromFaceServer: {
        sameCode(); n->result = result; n->text = QString::number(i3); n->count = i2; n->data = block;
        const int capacity = takeReplyCapacity(block, FaceServerDefaultEntries);
        if (block) {
            const int entries = qBound(0, i2, capacity);
            for (int e = 0; e < entries; ++e) {
                const size_t at = size_t(e) * FaceServerChannelSize + FaceServerChannelField;
                writeInt(block, at, readInt(block, at) + 1);
            }
        }
        break;
    }
    case LogicCode::StartFaceServerAnalyze: case LogicCode::StopFaceServerAnalyze:
        sameCode(); n->result = result; n->text = QString::number(i3); n->deviceId = fieldText(m->text1);
        break;
    case LogicCode::GetFaceServerAnalyzeInfo:
        sameCode(); n->result = result; n->deviceId = QString::number(m->wide1); n->count = i2;
        n->param3 = i3; n->param4 = i4;
        break;
    case LogicCode::DecodeScene:
        n->result = result; n->deviceId = fieldText(m->text1); n->param3 = i2;
        if (i2 == 4 && block) {
            n->ownedBlock = copyBlock(block, DecoderWindowRecordSize);
            n->data = n->ownedBlock;
        } else if (i2 == 3 && block) {
            n->param4 = windowsOfSplitCode(readInt(block, 0));
        }
        break;
    case LogicCode::DecoderWindows:
        FreeBlock(block);
        n->result = result; n->param3 = i3; n->deviceId = fieldText(m->text1);
        break;
    case LogicCode::DecodePolling:
        n->result = result; n->deviceId = fieldText(m->text1);
        if (i2 == 5 || i2 == 6) {
            n->param2 = i2;
            FreeBlock(block);
        }
        break;
    case LogicCode::RefreshDecoderOnline:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1); n->count = i2; n->data = block;
        break;
    case LogicCode::ModifyNVDecoder:
        n->result = result; n->subCode = i2; n->deviceId = fieldText(m->text1); n->data = block;
        n->text = fieldText(m->text2);
        break;
    case LogicCode::GetDecoderNodes: case LogicCode::GetDecoderMonitors: case LogicCode::DecoderReport: case LogicCode::GetDecoderVirtualScreens:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1); n->data = block;
        break;
    case LogicCode::PositionDecoderNode:
        n->subCode = i3; n->result = result; n->deviceId = fieldText(m->text1); n->text = fieldText(m->text2);
        break;
    case LogicCode::SetVirtualMatrix:
        sameCode(); n->result = result; n->deviceId = fieldText(m->text1);
        if (block) {
            if (n->result == 1)
                sendVirtualScenesFor1010(n, static_cast<unsigned char *>(block));
            FreeBlock(block);
        }
        n->data = nullptr;
        break;
    case LogicCode::OperateWallWindow:
        n->subCode = i2; n->result = result; n->deviceId = fieldText(m->text1); n->text = fieldText(m->text2);
        n->data = block; n->param3 = i4; n->param4 = i3;
        break;
    case LogicCode::PlayOnWallWindow:
        n->subCode = i2; n->result = result; n->deviceId = fieldText(m->text1); n->text = fieldText(m->text2);
        n->data = block; n->param3 = i3;
        break;
    case LogicCode::GetWallScene:
        n->subCode = i2; n->result = result; n->deviceId = fieldText(m->text1); n->text = fieldText(m->text2);
        n->data = block;
        if (n->subCode == 1 && block && readInt(block, 4) == 0) {
            FreeBlock(block);
            n->data = nullptr;
        }
        break;
    case LogicCode::SetWallScene: {
        n->subCode = i2; n->result = result; n->deviceId = fieldText(m->text1); n->text = fieldText(m->text2);
        n->data = block; n->param3 = i3; n->param4 = i4;
        if (n->subCode == 1 && block && readInt(block, 20) == 0) {
            FreeBlock(block);
            n->data = nullptr;
        }
        if (n->data && m->requester == intptr_t(this)) {
            // The scene buffers of the bridge's own requests have no other owner.
            emit signalDeviceNotice(n);
            FreeBlock(n->data);
            n->data = nullptr;
            return;
        }
        break;
    }
    default:
        n->code = 0;
        return;
    }

    if (broadcast)
        emit signalDeviceNotice(n);
}

void CCommon::sendVirtualScenesFor1010(DEVICENOTICE *n, unsigned char *block)
{
    // The entry count comes from the back end; the matrix holds at most 32.
    const int entries = qBound(0, readInt(block, 256), int(VirtualMatrixEntryMax));
    const QByteArray device = n->deviceId.toUtf8();
    for (int e = 0; e < entries; ++e) {
        const char *entry = reinterpret_cast<const char *>(block) + VirtualMatrixEntryOffset
                            + size_t(e) * VirtualMatrixEntrySize;
        const QByteArray screen(entry, int(strnlen(entry, VirtualMatrixScreenIdBytes)));
        void *buffer = AllocBlock(WallSceneBufferSize);
        if (!buffer)
            continue;
        LogicMessage msg;
        msg.code = LogicCode::SetWallScene;
        msg.requester = intptr_t(this);
        msg.value1 = 1;
        msg.value3 = 0;
        msg.value4 = 1;
        msg.data = buffer;
        qstrncpy(msg.text1, device.constData(), sizeof msg.text1);
        qstrncpy(msg.text2, screen.constData(), sizeof msg.text2);
        // Read before the buffer is handed over to the back end's threads.
        qDebug() << "CCommon ----LOT_Decode_SetVirtualMatrix----" << n->deviceId << screen
                 << readInt(buffer, 20);
        if (!m_logic)
            FreeBlock(buffer);
        else
            send(msg, 0);
    }
}
