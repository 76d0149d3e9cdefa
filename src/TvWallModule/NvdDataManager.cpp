/*
 * Asks decoders for their nodes, outputs and matrix and keeps the answers as shared, read-only
 * entries, one list per kind. sendRequests allocates a reply buffer, notes it in m_pending and
 * hands it to the bridge; the answer comes back through onSlotReceiveNoticeFunc to adopt, which
 * moves the buffer from m_pending into a list and signals the refresh of that kind. Device changes
 * and decoder notices lead to refreshOrDrop, which either starts that round again or drops the
 * entries. No two of the mutexes are held at once.
 */
#include "NvdDataManager.h"

#include "CDevManager.h"
#include "DecoderNoticeView.h"
#include "DeviceDBInfo.h"
#include "LogicBlock.h"
#include "TvWallBridge.h"
#include "LogicMdlCodes.h"

#include <QDebug>

#include <algorithm>

namespace {

NvdDataManager *g_instance = nullptr;

// Decoders whose matrix lives in a master; only they refresh by themselves.
bool isMasterFamily(const DeviceDBInfo &device)
{
    return device.devstyle.startsWith(QLatin1String("DCM2207"));
}

enum { DecoderClass = 2 };

} // namespace

NvdDataManager *NvdDataManager::instance()
{
    if (!g_instance)
        g_instance = new NvdDataManager;
    return g_instance;
}

// Null before the first instance() and after destroyInstance(); unlike instance() it never creates
// and connects a manager.
NvdDataManager *NvdDataManager::existingInstance()
{
    return g_instance;
}

void NvdDataManager::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

NvdDataManager::NvdDataManager()
{
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this, &NvdDataManager::onSlotDeviceChanged);
    connect(TvWallBridge::instance(), &TvWallBridge::decoderAnswered, this, &NvdDataManager::onSlotReceiveNoticeFunc);
}

NvdDataManager::~NvdDataManager()
{
    // Buffers still out belong to the back end until it answers; once it has
    // stopped nobody will, and they are ours to free.
    if (!TvWallBridge::instance()->backEndRunning()) {
        QMutexLocker lock(&m_pendingMutex);
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
            LogicBlock::FreeBlock(it.key());
    }
}

NvdDataManager::CachedList &NvdDataManager::listOf(NvdCacheEntry::Kind kind)
{
    return kind == NvdCacheEntry::Nodes ? m_nodes : kind == NvdCacheEntry::Outputs ? m_outputs : m_matrices;
}

const NvdDataManager::CachedList &NvdDataManager::listOf(NvdCacheEntry::Kind kind) const
{
    return kind == NvdCacheEntry::Nodes ? m_nodes : kind == NvdCacheEntry::Outputs ? m_outputs : m_matrices;
}

// The old entries go before the new requests do, so readers find nothing for the decoder until its
// answers arrive, and with the back end stopped it stays that way.
void NvdDataManager::requestDecoderInfo(int deviceId)
{
    clearDecoderInfo(deviceId);
    if (deviceId >= 1) {
        sendRequests(deviceId);
        return;
    }
    const QMap<int, DeviceDBInfo> devices = CDevManager::instance()->getAllDevices();
    for (const DeviceDBInfo &d : devices) {
        if (d.devclass == DecoderClass)
            sendRequests(d.deviceId);
    }
}

void NvdDataManager::sendRequests(int deviceId)
{
    TvWallBridge *bridge = TvWallBridge::instance();
    if (!bridge->backEndRunning())
        return;
    const QString decoder = QString::number(deviceId);
    const intptr_t self = reinterpret_cast<intptr_t>(this);
    for (NvdCacheEntry::Kind kind : {NvdCacheEntry::Nodes, NvdCacheEntry::Outputs, NvdCacheEntry::Matrix}) {
        void *buffer = LogicBlock::AllocBlock(size_t(NvdCacheEntry::sizeOf(kind)));
        // A failed allocation costs just this kind; the other kinds are still requested.
        if (!buffer)
            continue;
        {
            // Noted before the request leaves, or a quick answer would find no match in adopt and
            // be ignored. The lock ends with the block because this mutex is not recursive, and an
            // answer delivered during the call would lock it again.
            QMutexLocker lock(&m_pendingMutex);
            m_pending.insert(buffer, Pending{kind, deviceId});
        }
        if (kind == NvdCacheEntry::Nodes)
            bridge->getDecoderNodes(buffer, decoder, self, 0);
        else if (kind == NvdCacheEntry::Outputs)
            bridge->getDecoderMonitors(buffer, decoder, self, 0);
        else
            bridge->getDecoderVirtualScreens(0, buffer, decoder, self, 0);
    }
}

// Requests already out are not withdrawn: their answers are still adopted and bring an entry back.
void NvdDataManager::clearDecoderInfo(int deviceId)
{
    for (CachedList *list : {&m_nodes, &m_outputs, &m_matrices}) {
        QMutexLocker lock(&list->mutex);
        if (deviceId < 1) {
            list->entries.clear();
            continue;
        }
        list->entries.erase(std::remove_if(list->entries.begin(), list->entries.end(),
                                           [deviceId](const Entry &e) { return e->deviceId() == deviceId; }),
                            list->entries.end());
    }
}

// Adds to out without emptying it first. Only the pointers are copied under the lock; the buffers
// can be read after it is released.
void NvdDataManager::append(QList<Entry> &out, NvdCacheEntry::Kind kind, int deviceId) const
{
    const CachedList &list = listOf(kind);
    QMutexLocker lock(&list.mutex);
    for (const Entry &e : list.entries) {
        if (deviceId < 1 || e->deviceId() == deviceId)
            out.append(e);
    }
}

void NvdDataManager::getNodeInfo(QList<Entry> &out, int deviceId) const
{
    append(out, NvdCacheEntry::Nodes, deviceId);
}

void NvdDataManager::getMonitorInfo(QList<Entry> &out, int deviceId) const
{
    append(out, NvdCacheEntry::Outputs, deviceId);
}

void NvdDataManager::getVirtualInfo(QList<Entry> &out, int deviceId) const
{
    append(out, NvdCacheEntry::Matrix, deviceId);
}

NvdDataManager::Entry NvdDataManager::findVirtualInfo(const QString &deviceIdText) const
{
    // Text with blanks around the number, such as " 12 ", finds decoder 12. The first match is
    // enough, as adopt keeps one entry per decoder.
    const int deviceId = deviceIdText.trimmed().toInt();
    QMutexLocker lock(&m_matrices.mutex);
    for (const Entry &e : m_matrices.entries) {
        if (e->deviceId() == deviceId)
            return e;
    }
    return Entry();
}

int NvdDataManager::pendingRequests() const
{
    QMutexLocker lock(&m_pendingMutex);
    return m_pending.size();
}

void NvdDataManager::refreshOrDrop(const DeviceDBInfo &device, bool online)
{
    if (isMasterFamily(device) && online)
        requestDecoderInfo(device.deviceId);
    else
        clearDecoderInfo(device.deviceId);
}

// A known decoder outside the master family keeps its entries here; a successful login, change or
// matrix notice is what drops them, through refreshOrDrop.
void NvdDataManager::onSlotDeviceChanged(int deviceId, int)
{
    if (deviceId < 1)
        return;
    DeviceDBInfo device;
    if (!CDevManager::instance()->getDevice(deviceId, device)) {
        // A decoder that left the directory leaves no cache behind.
        clearDecoderInfo(deviceId);
        return;
    }
    // The record's own online state decides, not the signal's argument.
    if (isMasterFamily(device))
        refreshOrDrop(device, device.loginState == 1);
}

void NvdDataManager::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    switch (view.code()) {
    case LogicCode::LoginDevice:
    case LogicCode::ModifyNVDecoder:
    case LogicCode::SetVirtualMatrix: {
        bool ok = false;
        const int deviceId = view.deviceId(&ok);
        DeviceDBInfo device;
        // These notices are taken whoever sent the request, as isFor is not asked. Success counts
        // as online, without a look at loginState.
        if (view.succeeded() && ok && deviceId >= 1 && CDevManager::instance()->getDevice(deviceId, device))
            refreshOrDrop(device, true);
        break;
    }
    case LogicCode::GetDecoderNodes:
        if (view.isFor(this))
            adopt(NvdCacheEntry::Nodes, view);
        break;
    case LogicCode::GetDecoderMonitors:
        if (view.isFor(this))
            adopt(NvdCacheEntry::Outputs, view);
        break;
    case LogicCode::GetDecoderVirtualScreens:
        if (view.isFor(this))
            adopt(NvdCacheEntry::Matrix, view);
        break;
    default:
        break;
    }
}

void NvdDataManager::adopt(NvdCacheEntry::Kind kind, const DecoderNoticeView &view)
{
    void *payload = view.payload();
    const int code = view.code();
    if (!payload)
        return;
    Pending sent;
    {
        QMutexLocker lock(&m_pendingMutex);
        auto it = m_pending.find(payload);
        // Only a buffer this manager sent, for this kind, is known to be big enough.
        if (it == m_pending.end() || it->kind != kind) {
            qDebug() << "NvdDataManager: answer" << code << "with a buffer it did not send, ignored";
            return;
        }
        // Copied out because erase invalidates the iterator. The decoder id comes from this note,
        // not from the answer.
        sent = *it;
        // The key has to go before the buffer is freed or cached, or the destructor could free it
        // a second time.
        m_pending.erase(it);
    }
    // A refused request brings nothing back: caching its zeroed buffer would
    // pass off "no answer" as a decoder holding nothing (the request had
    // already dropped the old copy).
    if (!view.succeeded()) {
        LogicBlock::FreeBlock(payload);
        return;
    }
    auto entry = std::make_shared<const NvdCacheEntry>(kind, sent.deviceId, payload);
    CachedList &list = listOf(kind);
    {
        // Removal and append share one lock, so a reader sees the old entry or the new one, not
        // both. With two requests out for decoder 7, the later answer replaces the earlier.
        QMutexLocker lock(&list.mutex);
        const int deviceId = sent.deviceId;
        list.entries.erase(std::remove_if(list.entries.begin(), list.entries.end(),
                                          [deviceId](const Entry &e) { return e->deviceId() == deviceId; }),
                           list.entries.end());
        list.entries.append(entry);
    }
    // Signalled after the lock is released: a slot that calls getNodeInfo or its like at once
    // locks the same mutex.
    if (kind == NvdCacheEntry::Nodes)
        emit signalRefreshNodeInfo();
    else if (kind == NvdCacheEntry::Outputs)
        emit signalRefreshMonitorInfo();
    else
        emit signalRefreshVirtualInfo();
}
