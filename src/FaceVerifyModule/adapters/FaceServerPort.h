// What the face pages need of the back end: the one port of the module's
// widgets, flows and face-server manager. Requests go out through it and
// every broadcast answer comes back through answered, a view that is valid
// while the signal runs (the port holds the notice meanwhile). The program's
// implementation is CCommonFaceServerPort; tests may install another.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

class FaceNoticeView;
struct FaceTargetInfo;

class FaceServerPort : public QObject
{
    Q_OBJECT
public:
    explicit FaceServerPort(QObject *parent = nullptr) : QObject(parent) {}
    ~FaceServerPort() override;

    // The installed port, else one over the bridge made on first use (never
    // null). setInstance does not take ownership; null uninstalls.
    static FaceServerPort *instance();
    static void setInstance(FaceServerPort *port);

    // Answers of a back end started anew reach this port too; starts none.
    virtual void followBackEnd() = 0;

    // Server logins (908, 909).
    virtual void loginServer(const QString &address, int port, const QString &user, const QString &password,
                             intptr_t requester) = 0;
    virtual void logoutServer(int serverId, intptr_t requester) = 0;
    // Libraries (911): kind 3 lists the server's, kind 0 those a channel
    // code (the filter) is compared against. buffer is a reply block of
    // maxEntries library entries, the caller's until the answer.
    virtual void searchLibraries(int kind, int maxEntries, void *buffer, const QString &filter, int serverId,
                                 intptr_t requester) = 0;
    // Channel bindings (914, 916, 917): record is the caller's channel
    // record, handed back with the answer.
    virtual void bindChannel(void *record, int source, const QString &libraryId, int serverId,
                             intptr_t requester) = 0;
    virtual void unbindChannel(const QString &key, int port, int channel, int source, const QString &libraryId,
                               int serverId, intptr_t requester) = 0;
    virtual void listServerChannels(int maxEntries, void *buffer, int serverId, intptr_t requester) = 0;
    // Analysis of a channel code and its counters (918 to 920).
    virtual void startAnalysis(const QString &channelCode, int serverId, intptr_t requester) = 0;
    virtual void stopAnalysis(const QString &channelCode, int serverId, intptr_t requester) = 0;
    virtual void askAnalysisCounters(int serverId, intptr_t requester) = 0;

    // A page of the comparison history (806); 0 when the request went out.
    // The record array of every answer goes back to the back end (808) once
    // answered has run: a listener copies what it keeps meanwhile.
    virtual int queryHistory(int kind, const QString &keyword, const QString &begin, const QString &end,
                             int page, int count, int serverId) = 0;
    // A search of the libraries by picture (906); 0 when the request went
    // out. The bytes stay with the port until their answer.
    virtual int searchByPicture(int threshold, const QByteArray &picture, const QString &serverIdText) = 0;
    // Asks the server for a library face's name, address and picture path;
    // the call fills out before it returns.
    virtual void downloadTarget(int deviceId, char *targetId, FaceTargetInfo *out) = 0;

signals:
    // Every broadcast answer, as seen by the face family's view.
    void answered(const FaceNoticeView &view);
};
