/*
 * Keeps the list of face servers in step with the back end. Requests go out through FaceServerPort
 * and return at once; their results arrive later in onAnswer(), which sorts them by code. A
 * successful login lists the server, then asks for its libraries and sends the bindings that
 * waited for it; each accepted binding then starts analysis on its channel. Servers are found by
 * address and port until a login supplies the back end's id, which later requests use.
 */
#include "FaceCompareDataManager.h"

#include "FaceNoticeView.h"
#include "FaceServerPort.h"
#include "SqlVerifyServDatabase.h"

#include <QElapsedTimer>

namespace {

// Counts from the first call, so only differences between two readings mean anything, as in the
// login wait.
qint64 steadyNowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

FaceCompareDataManager::FaceCompareDataManager(QObject *parent) : QObject(parent), m_nowMs(steadyNowMs)
{
    connect(FaceServerPort::instance(), &FaceServerPort::answered, this, &FaceCompareDataManager::onAnswer);
}

FaceCompareDataManager::~FaceCompareDataManager() = default;

FaceCompareDataManager *FaceCompareDataManager::instance()
{
    static FaceCompareDataManager *manager = new FaceCompareDataManager;
    // Tests that run the program more than once start the back end anew.
    FaceServerPort::instance()->followBackEnd();
    return manager;
}

QString FaceCompareDataManager::keyOf(const QString &ip, int port)
{
    return ip + QLatin1Char(':') + QString::number(port);
}

int FaceCompareDataManager::indexOf(const QString &ip, int port) const
{
    for (int i = 0; i < m_servers.size(); ++i) {
        if (m_servers[i].ip == ip && m_servers[i].port == port)
            return i;
    }
    return -1;
}

// The result tells only what is known now: a login sent here still returns false, and its outcome
// comes through signalServerStatus. A listed server that is offline also gets just the signal,
// with no new login.
bool FaceCompareDataManager::loginServer(const QString &ip, int port, const QString &user,
                                         const QString &password)
{
    if (ip.isEmpty() || port < 1 || user.isEmpty())
        return false;
    const int at = indexOf(ip, port);
    if (at >= 0) {
        const bool online = m_servers[at].online;
        emit signalServerStatus(ip, port, online);
        return online;
    }
    const QString key = keyOf(ip, port);
    auto pending = m_pendingLogins.constFind(key);
    // With a login sent at 10,000 ms, a call at 39,999 ms is turned away; one at 40,000 ms
    // replaces the pending entry and sends again.
    if (pending != m_pendingLogins.constEnd() && m_nowMs() - pending->sentMs < LoginWaitMs)
        return false;
    m_pendingLogins.insert(key, PendingLogin{user, password, m_nowMs()});
    FaceServerPort::instance()->loginServer(ip, port, user, password, requesterTag());
    return false;
}

void FaceCompareDataManager::logoutServer(const QString &ip, int port)
{
    if (ip.isEmpty() || port <= 0)
        return;
    // Cleared before the list is searched, because a server whose login has not succeeded can have
    // a pending login, a failure code and waiting bindings without being listed.
    const QString key = keyOf(ip, port);
    m_pendingLogins.remove(key);
    m_loginFailures.remove(key);
    m_waitingBindings.remove(key);
    const int at = indexOf(ip, port);
    if (at < 0)
        return;
    const int serverId = m_servers.takeAt(at).serverId;
    if (serverId >= 0)
        FaceServerPort::instance()->logoutServer(serverId, requesterTag());
}

void FaceCompareDataManager::getServerStaus(const QString &ip, int port, FaceServerStatusInfo &out) const
{
    if (ip.isEmpty() || port <= 0)
        return;
    const int at = indexOf(ip, port);
    if (at >= 0)
        out = m_servers[at];
}

bool FaceCompareDataManager::getServerStaus(const QString &ip, int port) const
{
    if (ip.isEmpty() || port <= 0)
        return false;
    const int at = indexOf(ip, port);
    return at >= 0 && m_servers[at].online;
}

void FaceCompareDataManager::getAvailableLibraries(const QString &ip, int port,
                                                   QList<FaceServer_Groups> &out) const
{
    if (ip.isEmpty() || port <= 0)
        return;
    const int at = indexOf(ip, port);
    if (at >= 0)
        out = m_servers[at].libraries;
}

void FaceCompareDataManager::getLibrariesFromServer(int serverId)
{
    if (serverId < 0)
        return;
    // The buffer has to outlive this call, since the answer brings it back filled. m_buffers keeps
    // it until onLibraryAnswer() releases it.
    void *buffer = m_buffers.newBuffer(sizeof(FaceServer_Groups) * LibraryEntries);
    if (!buffer)
        return;
    FaceServerPort::instance()->searchLibraries(3, LibraryEntries, buffer, QString(), serverId, requesterTag());
}

bool FaceCompareDataManager::isLoginPending(const QString &ip, int port) const
{
    return m_pendingLogins.contains(keyOf(ip, port));
}

int FaceCompareDataManager::lastLoginFailure(const QString &ip, int port) const
{
    return m_loginFailures.value(keyOf(ip, port));
}

int FaceCompareDataManager::waitingBindingCount() const
{
    int n = 0;
    for (const QMap<QString, WaitingBinding> &server : m_waitingBindings)
        n += server.size();
    return n;
}

// Sends or keeps one binding for each library of each channel: two channels with three libraries
// each make six. Only rows with srctype 1 and at least one library count. The rows belong to the
// store, so every path through the loop must reach freeVerifyChannels() at the end.
void FaceCompareDataManager::addDeviceChannelsToServers(DeviceDBInfo device)
{
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    VerifyChannelInfo filter;
    filter.device = QString::number(device.deviceId);
    filter.channel = 0;
    VerifyChannelInfo *bindings = nullptr;
    int count = 0;
    store->queryVerifyChannels(filter, &bindings, &count);
    QHash<int, VerifyServerInfo> servers;  // a device's channels mostly share one server
    for (int i = 0; i < count; ++i) {
        const VerifyChannelInfo &binding = bindings[i];
        if (binding.srctype != 1 || binding.libraries.isEmpty())
            continue;
        if (!servers.contains(binding.serverid)) {
            VerifyServerInfo read;
            // A failed read is not cached, so the next binding of the same server tries it again.
            if (!store->getVerifyServerById(&read, binding.serverid))
                continue;
            servers.insert(binding.serverid, read);
        }
        const VerifyServerInfo server = servers.value(binding.serverid);
        const FaceServerDevice channel = FaceServerDevice::fromDevice(device, binding.channel);
        // The stored server id is the database's own; requests need the back end's id, which is
        // found through the address and port.
        const int at = indexOf(server.ip, server.port);
        const bool loggedIn = at >= 0 && m_servers[at].online;
        for (const VerifyLibraryInfo &library : binding.libraries) {
            const QString libraryId = Utf8Text::read(library.id);
            if (loggedIn)
                sendBinding(channel, libraryId, m_servers[at].serverId);
            else
                keepWaiting(keyOf(server.ip, server.port), channel, libraryId);
        }
    }
    store->freeVerifyChannels(bindings, count);
}

void FaceCompareDataManager::keepWaiting(const QString &serverKey, const FaceServerDevice &channel,
                                         const QString &libraryId)
{
    // Device address, port, channel and library together form the key, so different libraries of
    // one channel wait side by side, while the same binding is overwritten instead of queued
    // twice.
    const QString key = keyOf(channel.addressText(), channel.port) + QLatin1Char('/')
                        + QString::number(channel.channel) + QLatin1Char('/') + libraryId;
    m_waitingBindings[serverKey].insert(key, WaitingBinding{channel, libraryId});
}

void FaceCompareDataManager::sendBinding(const FaceServerDevice &channel, const QString &libraryId, int serverId)
{
    // The port gets a pointer and answers later, so the record is made in m_buffers and not on the
    // stack.
    FaceServerDevice *record = m_buffers.newRecord(channel);
    FaceServerPort::instance()->bindChannel(record, 1, libraryId, serverId, requesterTag());
}

void FaceCompareDataManager::sendWaitingBindings(const QString &ip, int port, int serverId)
{
    // take() empties the server's queue before sending, so a later login answer does not send the
    // same bindings again.
    const QMap<QString, WaitingBinding> waiting = m_waitingBindings.take(keyOf(ip, port));
    for (const WaitingBinding &w : waiting)
        sendBinding(w.channel, w.libraryId, serverId);
}

void FaceCompareDataManager::onAnswer(const FaceNoticeView &answer)
{
    switch (answer.code()) {
    case LogicCode::LoginFaceServer:
        onLoginAnswer(answer);
        break;
    case LogicCode::SearchFaceServerGroups:
        onLibraryAnswer(answer);
        break;
    case LogicCode::AddDevToFaceServer:
        onBindAnswer(answer);
        break;
    default:
        break;
    }
}

// Login answers are not filtered by requester, unlike library and binding answers, so a login sent
// from elsewhere also updates the list. A failure marks a listed server offline but leaves its
// waiting bindings in place for a later success.
void FaceCompareDataManager::onLoginAnswer(const FaceNoticeView &answer)
{
    const QString ip = answer.serverAddress();
    const int port = answer.serverPort();
    // Without a pending login this is an empty record. loginServer() refuses an empty user, so an
    // empty user below means that there are no credentials to store and the listed ones stay.
    const PendingLogin pending = m_pendingLogins.take(keyOf(ip, port));
    const int at = indexOf(ip, port);
    if (answer.succeeded())
        m_loginFailures.remove(keyOf(ip, port));
    else
        m_loginFailures.insert(keyOf(ip, port), answer.loginCode());
    if (!answer.succeeded()) {
        if (at >= 0)
            m_servers[at].online = false;
        emit signalServerStatus(ip, port, false);
        return;
    }
    const int serverId = answer.serverId();
    FaceServerStatusInfo *server = nullptr;
    if (at >= 0) {
        server = &m_servers[at];
    } else {
        m_servers.append(FaceServerStatusInfo());
        server = &m_servers.last();
        server->ip = ip;
        server->port = port;
        server->user = answer.serverUser();
    }
    server->serverId = serverId;
    server->online = true;
    // The answer never carries the password: it is the one this login sent.
    if (!pending.user.isEmpty()) {
        server->user = pending.user;
        server->password = pending.password;
    }
    // Receivers may change m_servers, which would leave the server pointer dangling; the calls
    // after the signal therefore use only the local copies.
    emit signalServerStatus(ip, port, true);
    getLibrariesFromServer(serverId);
    sendWaitingBindings(ip, port, serverId);
}

void FaceCompareDataManager::onLibraryAnswer(const FaceNoticeView &answer)
{
    if (answer.requester() != requesterTag())
        return;
    void *buffer = answer.replyBuffer();
    // Only a buffer that m_buffers still holds may be read or released.
    if (!m_buffers.holds(buffer))
        return;
    if (answer.succeeded()) {
        // The count is the back end's: never read past the 64 entries asked for.
        const int entries = qBound(0, answer.entryCount(), int(LibraryEntries));
        const auto *items = static_cast<const FaceServer_Groups *>(buffer);
        const int serverId = answer.serverId();
        for (FaceServerStatusInfo &server : m_servers) {
            if (server.serverId != serverId)
                continue;
            // The answer replaces the old list. Three entries with flags 0, 1 and 0 leave two
            // libraries.
            server.libraries.clear();
            for (int i = 0; i < entries; ++i) {
                if (items[i].flag == 0)
                    server.libraries.append(items[i]);
            }
        }
    }
    // Released only after the entries are copied, and on failure too; a failed search keeps the
    // old libraries and sends no signal.
    m_buffers.release(buffer);
    if (answer.succeeded())
        emit signalLibraryOk();
}

// Analysis starts only after the binding is confirmed; an answer that takeBindAnswer() does not
// accept goes no further.
void FaceCompareDataManager::onBindAnswer(const FaceNoticeView &answer)
{
    if (m_buffers.takeBindAnswer(answer, requesterTag()))
        FaceServerPort::instance()->startAnalysis(answer.channelCode(), answer.serverId(), requesterTag());
}
