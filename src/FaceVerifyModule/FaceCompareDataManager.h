#pragma once

#include "DeviceDBInfo.h"
#include "FaceReplyBuffers.h"
#include "FaceServerDevice.h"
#include "FaceServerStatusInfo.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class FaceNoticeView;

// The process-wide keeper of the face servers logged in through the back
// end: their logins, the back end's id of each, the libraries each holds,
// and the channels of logged-in devices bound to them. GUI thread only.
//
// One login per address and port is in flight at a time; its password stays
// here (the login answer never carries it). Bindings of a device that logs in
// before its server are kept and sent once the server's login succeeds.
class FaceCompareDataManager : public QObject
{
    Q_OBJECT

public:
    enum {
        LibraryEntries = 64,        // entries of one library search
        LoginWaitMs = 30000,        // a login unanswered this long may be sent again
    };

    explicit FaceCompareDataManager(QObject *parent = nullptr);
    ~FaceCompareDataManager() override;

    // The program's manager, made on first use and kept until the process ends.
    static FaceCompareDataManager *instance();

    // True when the server is listed and online. A listed server only has its
    // status reported again (signalServerStatus); otherwise a login is sent
    // unless one for that address and port is still waiting for its answer.
    bool loginServer(const QString &ip, int port, const QString &user, const QString &password);
    // Forgets the server and logs it out of the back end.
    void logoutServer(const QString &ip, int port);
    // Copies the listed record; out stays as it was when none is listed.
    void getServerStaus(const QString &ip, int port, FaceServerStatusInfo &out) const;
    bool getServerStaus(const QString &ip, int port) const;
    void getAvailableLibraries(const QString &ip, int port, QList<FaceServer_Groups> &out) const;
    // Asks the server for its libraries (answered through signalLibraryOk).
    void getLibrariesFromServer(int serverId);
    // After a device's login: binds its stored picture channels to their
    // servers, library by library.
    void addDeviceChannelsToServers(DeviceDBInfo device);

    bool isLoginPending(const QString &ip, int port) const;
    // The back end's code of the last login of the server that failed (a
    // LoginResult), 0 once one succeeded or before any answer.
    int lastLoginFailure(const QString &ip, int port) const;
    // Bindings waiting for their server's login.
    int waitingBindingCount() const;
    // Milliseconds on a steady clock (tests set a manual one).
    void setClock(std::function<qint64()> nowMs) { m_nowMs = std::move(nowMs); }

signals:
    void signalServerStatus(QString ip, int port, bool online);
    void signalLibraryOk();
    // The stored face servers were edited: the pages that list them read
    // them again.
    void signalRefreshVerifyServer();

private:
    struct PendingLogin
    {
        QString user;
        QString password;
        qint64 sentMs = 0;
    };
    struct WaitingBinding
    {
        FaceServerDevice channel;
        QString libraryId;
    };

    void onAnswer(const FaceNoticeView &answer);
    static QString keyOf(const QString &ip, int port);
    int indexOf(const QString &ip, int port) const;
    void onLoginAnswer(const FaceNoticeView &answer);
    void onLibraryAnswer(const FaceNoticeView &answer);
    void onBindAnswer(const FaceNoticeView &answer);
    void sendBinding(const FaceServerDevice &channel, const QString &libraryId, int serverId);
    void sendWaitingBindings(const QString &ip, int port, int serverId);
    void keepWaiting(const QString &serverKey, const FaceServerDevice &channel, const QString &libraryId);
    intptr_t requesterTag() const { return reinterpret_cast<intptr_t>(this); }

    QList<FaceServerStatusInfo> m_servers;
    QHash<QString, PendingLogin> m_pendingLogins;
    QHash<QString, int> m_loginFailures;  // by address and port
    // Per server, by device channel and library: a device that logs in again
    // replaces what it left.
    QHash<QString, QMap<QString, WaitingBinding>> m_waitingBindings;
    FaceReplyBuffers m_buffers;
    std::function<qint64()> m_nowMs;
};
