// The face port over CCommon: the one listener of the bridge's notices for
// the module. It follows the bridge that exists when a page starts listening
// or sends, so a bridge made again (a new back end) is followed too.
#pragma once

#include "BridgeLinks.h"
#include "FaceServerPort.h"

class CCommonFaceServerPort : public FaceServerPort
{
    Q_OBJECT
public:
    explicit CCommonFaceServerPort(QObject *parent = nullptr);

    void followBackEnd() override;

    void loginServer(const QString &address, int port, const QString &user, const QString &password,
                     intptr_t requester) override;
    void logoutServer(int serverId, intptr_t requester) override;
    void searchLibraries(int kind, int maxEntries, void *buffer, const QString &filter, int serverId,
                         intptr_t requester) override;
    void bindChannel(void *record, int source, const QString &libraryId, int serverId,
                     intptr_t requester) override;
    void unbindChannel(const QString &key, int port, int channel, int source, const QString &libraryId,
                       int serverId, intptr_t requester) override;
    void listServerChannels(int maxEntries, void *buffer, int serverId, intptr_t requester) override;
    void startAnalysis(const QString &channelCode, int serverId, intptr_t requester) override;
    void stopAnalysis(const QString &channelCode, int serverId, intptr_t requester) override;
    void askAnalysisCounters(int serverId, intptr_t requester) override;

    int queryHistory(int kind, const QString &keyword, const QString &begin, const QString &end, int page,
                     int count, int serverId) override;
    int searchByPicture(int threshold, const QByteArray &picture, const QString &serverIdText) override;
    void downloadTarget(int deviceId, char *targetId, FaceTargetInfo *out) override;

protected:
    // A page starts listening: the bridge is made if it is not there yet,
    // as the pages did when they connected to it themselves.
    void connectNotify(const QMetaMethod &signal) override;

private:
    CCommon *bridge() { return m_links.bridge(); }
    void onNotice(void *notice);

    BridgeLinks m_links;
};
