#ifndef NVDDATAMANAGER_H
#define NVDDATAMANAGER_H

#include "NvdCacheEntry.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class DecoderNoticeView;
class DeviceDBInfo;

// The process-wide cache of what the decoders report about themselves: per
// decoder its nodes (1006), its outputs (1008) and its virtual matrix (1011),
// at most one entry of each kind.
//
// Refreshes (drop the decoder's entries, ask the three again): a login (401),
// a decoder change (1005) or an accepted matrix (1010) of a DCM2207-family
// decoder, the device directory reporting one online, and requestDecoderInfo
// (the resource window's TV Wall tab asks for every decoder, the
// KQ_DCM_5514 family included). A DCM2207-family decoder that goes offline,
// a decoder of another family that logs in or changes, and a decoder removed
// from the directory lose their entries.
//
// Only answers to this manager's own requests are taken, and only with the
// reply buffer it sent (other buffers are left to their owners); the buffer
// itself becomes the entry. GUI thread; every list has its own mutex, so the
// readers may be called from other threads too.
class NvdDataManager : public QObject
{
    Q_OBJECT
public:
    using Entry = std::shared_ptr<const NvdCacheEntry>;

    static NvdDataManager *instance();
    static NvdDataManager *existingInstance();
    static void destroyInstance();

    // deviceId < 1: every decoder of the directory.
    void requestDecoderInfo(int deviceId);
    // deviceId < 1: every entry.
    void clearDecoderInfo(int deviceId);

    // Append the entries of that decoder (every decoder when deviceId < 1)
    // in list order; they stay valid for as long as they are held.
    void getNodeInfo(QList<Entry> &out, int deviceId) const;
    void getMonitorInfo(QList<Entry> &out, int deviceId) const;
    void getVirtualInfo(QList<Entry> &out, int deviceId) const;
    // The matrix of the decoder named by decimal text; null when none (a text
    // that is no number names device 0, which has none).
    Entry findVirtualInfo(const QString &deviceIdText) const;

    // Requests sent but not answered yet.
    int pendingRequests() const;

public slots:
    void onSlotDeviceChanged(int deviceId, int state);
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);

signals:
    void signalRefreshNodeInfo();
    void signalRefreshMonitorInfo();
    void signalRefreshVirtualInfo();

private:
    NvdDataManager();
    ~NvdDataManager() override;

    struct CachedList
    {
        mutable QMutex mutex;
        QList<Entry> entries;
    };
    struct Pending
    {
        NvdCacheEntry::Kind kind;
        int deviceId;
    };

    CachedList &listOf(NvdCacheEntry::Kind kind);
    const CachedList &listOf(NvdCacheEntry::Kind kind) const;
    void append(QList<Entry> &out, NvdCacheEntry::Kind kind, int deviceId) const;
    void sendRequests(int deviceId);
    void refreshOrDrop(const DeviceDBInfo &device, bool online);
    void adopt(NvdCacheEntry::Kind kind, const DecoderNoticeView &view);

    CachedList m_nodes;
    CachedList m_outputs;
    CachedList m_matrices;
    // Reply buffers out with the back end, by address.
    mutable QMutex m_pendingMutex;
    QHash<void *, Pending> m_pending;
};

#endif
