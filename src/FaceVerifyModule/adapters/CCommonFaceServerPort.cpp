/*
 * Carries the face module's requests to CCommon and brings its notices back as the answered
 * signal. Each request asks m_links for the bridge at that moment, so no CCommon pointer is kept
 * here between calls. Notices enter through onNotice, which emits a view first and only then ends
 * what the request or answer had lent: picture bytes for a picture search, the record array for a
 * history page.
 */
#include "CCommonFaceServerPort.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "FaceNoticeView.h"
#include "FaceSearchNoticeView.h"
#include "HeldNotice.h"
#include "InFlightPictures.h"

#include <QMetaMethod>

// m_links gets a callback that wires a given CCommon to onNotice. With this port as the receiver,
// Qt drops the connection when either object is destroyed.
CCommonFaceServerPort::CCommonFaceServerPort(QObject *parent)
    : FaceServerPort(parent)
    , m_links([this](CCommon *c) { connect(c, &CCommon::signalDeviceNotice, this, &CCommonFaceServerPort::onNotice); })
{
}

// Qt calls this when something connects to a signal of the port. A connection to destroyed only
// watches the port's lifetime, so it must not bring up a back end.
void CCommonFaceServerPort::connectNotify(const QMetaMethod &signal)
{
    FaceServerPort::connectNotify(signal);
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed))
        bridge();
}

void CCommonFaceServerPort::followBackEnd()
{
    // bridge() would create a missing CCommon, so it is reached only when one already exists.
    if (CCommon::existingInstance())
        bridge();
}

void CCommonFaceServerPort::onNotice(void *notice)
{
    readHeldNotice(notice, [this](DEVICENOTICE &n) {
        const FaceNoticeView view(n);
        // Directly connected listeners run to their end inside this emit, so they have read the
        // record array before it is handed back below.
        emit answered(view);
        // A lending that the answer ends is ended here, once, whoever listened
        // and whatever they made of it (shown, dropped as late): the picture
        // bytes lent to the back end, the record array it lent with a page.
        const auto search = view.as<FaceSearchNoticeView>();
        if (search.isPictureSearchAnswer()) {
            // Looks for a keeper without making one: if none exists, no picture was held on this
            // bridge and there is nothing to drop.
            if (InFlightPictures *held = InFlightPictures::existing(CCommon::existingInstance()))
                held->answerArrived();
        } else if (search.isHistoryAnswer()) {
            bridge()->QueryIntelCompareDetail(0, search.recordArray());
        }
    });
}

void CCommonFaceServerPort::loginServer(const QString &address, int port, const QString &user,
                                        const QString &password, intptr_t requester)
{
    bridge()->LoginFaceServer(address, port, user, password, requester);
}

void CCommonFaceServerPort::logoutServer(int serverId, intptr_t requester)
{
    bridge()->LogoutFaceServer(serverId, requester);
}

void CCommonFaceServerPort::searchLibraries(int kind, int maxEntries, void *buffer, const QString &filter,
                                            int serverId, intptr_t requester)
{
    // The buffer travels as a bare address and maxEntries is the only size sent with it, so the
    // block must have room for that many entries.
    bridge()->SearchFaceServerGroups(kind, maxEntries, buffer, filter, serverId, requester);
}

void CCommonFaceServerPort::bindChannel(void *record, int source, const QString &libraryId, int serverId,
                                        intptr_t requester)
{
    bridge()->AddDevToFaceServer(record, source, libraryId, serverId, requester);
}

void CCommonFaceServerPort::unbindChannel(const QString &key, int port, int channel, int source,
                                          const QString &libraryId, int serverId, intptr_t requester)
{
    bridge()->DelDevFromFaceServer(key, port, channel, source, libraryId, serverId, requester);
}

void CCommonFaceServerPort::listServerChannels(int maxEntries, void *buffer, int serverId, intptr_t requester)
{
    bridge()->GetDevsFromFaceServer(maxEntries, buffer, serverId, requester);
}

void CCommonFaceServerPort::startAnalysis(const QString &channelCode, int serverId, intptr_t requester)
{
    bridge()->StartFaceServerAnalyze(channelCode, serverId, requester);
}

void CCommonFaceServerPort::stopAnalysis(const QString &channelCode, int serverId, intptr_t requester)
{
    bridge()->StopFaceServerAnalyze(channelCode, serverId, requester);
}

void CCommonFaceServerPort::askAnalysisCounters(int serverId, intptr_t requester)
{
    bridge()->GetFaceServerAnalyzeInfo(serverId, requester);
}

int CCommonFaceServerPort::queryHistory(int kind, const QString &keyword, const QString &begin,
                                        const QString &end, int page, int count, int serverId)
{
    return bridge()->QueryIntelCompare(kind, keyword, begin, end, page, count, serverId, 0);
}

int CCommonFaceServerPort::searchByPicture(int threshold, const QByteArray &picture, const QString &serverIdText)
{
    // One pointer serves both calls below, so the picture is held by the keeper of the very bridge
    // that receives its address.
    CCommon *c = bridge();
    // The bytes stay with the bridge until the answer: the request carries their address only.
    const void *bytes = InFlightPictures::of(c)->hold(picture);
    return c->ManuIntelCompare(threshold, bytes, picture.size(), serverIdText, 0, 0);
}

void CCommonFaceServerPort::downloadTarget(int deviceId, char *targetId, FaceTargetInfo *out)
{
    bridge()->DownloadFacePicture(deviceId, targetId, out);
}
