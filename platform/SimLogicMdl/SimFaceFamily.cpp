/*
 * Plays the face servers of a simulated back end: each server request is resolved to a server,
 * carried out at once on state in memory, and answered later through the context. login hands out
 * a session id that maps to a server key, and the other server requests find their server through
 * that id, so a client must log in first. bind, unbind and analyse change a server's bindings and
 * save them once a binding file is set. Bindings under analysis also feed the report rounds, a
 * chain of delayed calls that runs until a new setting replaces it.
 */
#include "SimFaceFamily.h"

#include "SimFaceBindingFile.h"
#include "SimFaceSearch.h"
#include "SimPersonLibrary.h"
#include "SimVisitorMatcher.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimSiteSpec.h"

#include <cstring>

namespace {

// Offsets of the 268-byte library entry and the 720-byte channel entry.
const int kLibraryId = 0, kLibraryName = 64, kLibraryFlag = 192, kLibraryPersons = 196, kLibraryValue = 200;
// In the channel entry the code fills bytes 0 to 127 and the address 128 to 383, followed by two
// ints at 384 and 388. listChannels writes this layout and bind reads it, so both depend on the
// same offsets.
const int kChannelCode = 0, kChannelAddress = 128, kChannelPort = 384, kChannelNumber = 388;
const int kCodeSize = 128, kAddressSize = 256, kTextSize = 64;

// Copies bytes instead of casting to an int pointer, because the entry is a plain byte buffer with
// no promised alignment. The int lands in the host's own byte order.
void putInt(unsigned char *at, int v)
{
    std::memcpy(at, &v, sizeof v);
}

int readInt(const unsigned char *at)
{
    int v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

QString text(const char *field, int size)
{
    return QString::fromUtf8(SimDeviceFamily::fieldText(field, size));
}

// The value is encoded as UTF-8 first, so the size counts bytes: a 64-byte field holds fewer
// characters once they are not plain ASCII.
void put(unsigned char *at, int size, const QString &value)
{
    SimDeviceFamily::putText(reinterpret_cast<char *>(at), size, value.toUtf8());
}

// Derives the key of a picture binding from the device alone, so binding the same channel twice
// meets the same code. The channel counts from 1 here: port 8000 and channel 1 give a code ending
// in "-8000-1".
QString pictureCode(const QString &address, int port, int channel)
{
    return QStringLiteral("P-%1-%2-%3").arg(address).arg(port).arg(channel);
}

} // namespace

// Servers start without bindings; keepBindingsIn may load them afterwards. No server is added or
// removed after this, so a pointer from serverOfSession stays usable while a request is handled.
SimFaceFamily::SimFaceFamily(const SimSiteSpec &site) : m_timeoutMs(site.timeoutMs)
{
    for (const SimFaceServerSpec &setup : site.faceServers)
        m_servers.append(Server{setup, {}});
}

// On success the file's bindings replace those in memory, so call this before clients start
// binding channels.
bool SimFaceFamily::keepBindingsIn(const QString &file, QString *error)
{
    // A file that cannot be read is left as it is, never overwritten.
    m_bindingFile.clear();
    // Reading into a separate list means a failed read changes no server. The file name is then
    // still empty, which stops saveBindings from writing.
    QList<SimFaceBindingFile::Entry> kept;
    if (!SimFaceBindingFile::read(file, &kept, error))
        return false;
    for (Server &s : m_servers)
        s.bindings.clear();
    for (const SimFaceBindingFile::Entry &e : qAsConst(kept)) {
        for (Server &s : m_servers) {
            // The bindings of a server the site no longer has go with it.
            if (s.setup.key == e.serverKey && !e.binding.code.isEmpty())
                s.bindings << e.binding;
        }
    }
    m_bindingFile = file;
    return true;
}

// Writes the bindings of all servers as one list, each entry tagged with the server key that
// keepBindingsIn sorts them by. A failed write only logs a warning: the change stays in memory and
// the client's answer does not tell of it.
void SimFaceFamily::saveBindings() const
{
    if (m_bindingFile.isEmpty())
        return;
    QList<SimFaceBindingFile::Entry> entries;
    for (const Server &s : m_servers) {
        for (const SimFaceBinding &b : s.bindings)
            entries << SimFaceBindingFile::Entry{s.setup.key, b};
    }
    if (!SimFaceBindingFile::write(m_bindingFile, entries))
        qWarning("SimLogicMdl: the face bindings could not be written to %s", qPrintable(m_bindingFile));
}

QStringList SimFaceFamily::serverKeys() const
{
    QStringList keys;
    for (const Server &s : m_servers)
        keys << s.setup.key;
    return keys;
}

QList<SimFaceBinding> SimFaceFamily::bindings(const QString &serverKey) const
{
    for (const Server &s : m_servers) {
        if (s.setup.key == serverKey)
            return s.bindings;
    }
    return {};
}

// Searches the session map by value. A server can have several ids, because every successful login
// adds one.
QList<int> SimFaceFamily::sessionsOf(const QString &serverKey) const
{
    return m_sessions.keys(serverKey);
}

// A negative result makes later logins fail with that value before user and password are looked
// at; zero or more brings back the normal check. Sessions already open are not touched. False
// means no server has that key.
bool SimFaceFamily::setLoginResult(const QString &serverKey, int result)
{
    for (Server &s : m_servers) {
        if (s.setup.key == serverKey) {
            s.setup.loginResult = result;
            return true;
        }
    }
    return false;
}

// The set is consulted while a request is handled, so a change here does not affect answers
// already waiting for their delay.
void SimFaceFamily::setLoseAnswer(int code, bool lose)
{
    if (lose)
        m_lostCodes.insert(code);
    else
        m_lostCodes.remove(code);
}

void SimFaceFamily::setReports(bool on, int everyMs, SimContext &context)
{
    m_reportsOn = on;
    m_reportEveryMs = qMax(10, everyMs);
    // Raised when switching off too: that alone is what stops a round already waiting, since
    // nothing cancels it.
    const int generation = ++m_reportGeneration;
    if (on)
        scheduleRound(context, generation);
}

// Queues one round as a delayed answer that sends no message and queues its own successor. The
// interval is read anew each time. The context is held by address, so it must outlive the waiting
// round.
void SimFaceFamily::scheduleRound(SimContext &context, int generation)
{
    SimContext *ctx = &context;
    context.answerAfter(m_reportEveryMs, [this, ctx, generation](SimSite &site, SimAnswer &a) {
        a.send = false;
        // With reports switched on as generation 1 and again as 2, the round still waiting under 1
        // stops here without rescheduling, so two chains never run side by side.
        if (generation != m_reportGeneration)
            return;
        // The channels are collected anew for each round, so a binding started or stopped in
        // between counts from the next round on.
        m_reports.round(analysedChannels(), site, *ctx);
        // When answers run at once, rescheduling would start the next round inside this one and
        // never end.
        if (!ctx->answersAtOnce())
            scheduleRound(*ctx, generation);
    });
}

// Joins each running binding with the persons of its libraries. Ids are matched against the
// server's own libraries, so a bound id the server no longer has adds nobody.
QList<SimFaceReports::Channel> SimFaceFamily::analysedChannels() const
{
    QList<SimFaceReports::Channel> out;
    for (const Server &s : m_servers) {
        for (const SimFaceBinding &b : s.bindings) {
            if (!b.analysing)
                continue;
            SimFaceReports::Channel c;
            c.serverKey = s.setup.key;
            c.binding = b;
            for (const SimFaceLibrarySpec &l : s.setup.libraries) {
                if (b.libraries.contains(l.id))
                    c.persons << l.persons;
            }
            out << c;
        }
    }
    return out;
}

// Goes from session id to server key to server. An unknown or logged-out id yields an empty key,
// and the test for that keeps it from matching a server whose key is empty.
SimFaceFamily::Server *SimFaceFamily::serverOfSession(int serverId)
{
    const QString key = m_sessions.value(serverId);
    for (Server &s : m_servers) {
        if (!key.isEmpty() && s.setup.key == key)
            return &s;
    }
    return nullptr;
}

const SimFaceServerSpec *SimFaceFamily::serverSpecOfSession(int serverId) const
{
    const Server *server = serverOfSession(serverId);
    return server ? &server->setup : nullptr;
}

QList<SimFaceServerSpec> SimFaceFamily::serverSpecs() const
{
    QList<SimFaceServerSpec> out;
    for (const Server &s : m_servers)
        out << s.setup;
    return out;
}

// The lookup changes nothing, so casting const away here lets both versions share one loop.
const SimFaceFamily::Server *SimFaceFamily::serverOfSession(int serverId) const
{
    return const_cast<SimFaceFamily *>(this)->serverOfSession(serverId);
}

// Common way out of the handlers that follow a login. The code and requester are copied from the
// request so the client can match the answer; a null server answers without delay.
void SimFaceFamily::answer(SimContext &context, const Server *server, const LogicMessage &request,
                           const std::function<void(LogicMessage &)> &fill)
{
    const bool lost = m_lostCodes.contains(request.code);
    const int code = request.code;
    const intptr_t requester = request.requester;
    LogicMessage m;
    m.code = code;
    m.requester = requester;
    // Must run now, not in the delayed call: the handlers' lambdas hold references to their local
    // variables, which are gone by the time the answer is due.
    fill(m);
    context.answerAfter(server ? server->setup.latencyMs : 0, [m, lost](SimSite &, SimAnswer &a) {
        LogicMessage::copy(a.message, m);
        a.send = !lost;
    });
}

// Sends each request code to its handler. Requests for persons, searches and visitors go to
// helpers set from outside; when the helper is not set, or the code is unknown, nothing is
// answered here.
void SimFaceFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    switch (request.code) {
    case LogicCode::LoginFaceServer: login(request, context); break;
    case LogicCode::LogoutFaceServer: logout(request, context); break;
    case LogicCode::SearchFaceServerGroups: searchLibraries(request, context); break;
    case LogicCode::AddDevToFaceServer: bind(request, context); break;
    case LogicCode::DelDevFromFaceServer: unbind(request, context); break;
    case LogicCode::GetDevsFromFaceServer: listChannels(request, context); break;
    case LogicCode::StartFaceServerAnalyze:
    case LogicCode::StopFaceServerAnalyze: analyse(request, context); break;
    case LogicCode::GetFaceServerAnalyzeInfo: counters(request, context); break;
    case LogicCode::AddPersonToLibrary:
        if (m_persons)
            m_persons->add(request, context);
        break;
    case LogicCode::ManuIntelCompare:
    case LogicCode::ManuIntelCompareText:
        if (m_search)
            m_search->search(request, context);
        break;
    case LogicCode::AddVisitorPerson:
        if (m_visitors)
            m_visitors->handle(request, context);
        break;
    default: break;
    }
}

// Does not use answer, because an unknown address has no server latency: it waits for the site's
// timeout and then reports ResultTimeout, as an unreachable server would.
void SimFaceFamily::login(const LogicMessage &request, SimContext &context)
{
    const QString ip = text(request.text1, sizeof request.text1);
    const int port = request.value1;
    const QString user = text(request.text2, sizeof request.text2);
    const QString password = text(request.text3, sizeof request.text3);
    const Server *server = nullptr;
    for (const Server &s : m_servers) {
        if (s.setup.ip == ip && s.setup.port == port)
            server = &s;
    }
    int result = ResultTimeout;
    int session = 0;
    if (server) {
        // The forced result comes before the credentials, so a test can make even a correct login
        // fail.
        if (server->setup.loginResult < 0)
            result = server->setup.loginResult;
        else if (server->setup.user != user || server->setup.password != password)
            result = ResultWrongPassword;
        else {
            result = 0;
            // Ids start at 1 and are not reused, so a failed login can report session 0 without
            // clashing with a real one.
            session = m_nextSession++;
            m_sessions.insert(session, server->setup.key);
        }
    }
    const QByteArray address = ip.toUtf8(), name = user.toUtf8(), secret = password.toUtf8();
    const bool lost = m_lostCodes.contains(request.code);
    const intptr_t requester = request.requester;
    context.answerAfter(server ? server->setup.latencyMs : m_timeoutMs, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = LogicCode::LoginFaceServer;
        m.requester = requester;
        m.value1 = result;
        m.value2 = port;
        m.value3 = session;
        SimDeviceFamily::putText(m.text1, sizeof m.text1, address);
        SimDeviceFamily::putText(m.text2, sizeof m.text2, name);
        // The back end echoes the password; the client's bridge drops it.
        SimDeviceFamily::putText(m.text3, sizeof m.text3, secret);
        a.send = !lost;
    });
}

// The server is looked up before the session is removed, since afterwards the id leads nowhere and
// the server's latency would be lost. A second logout with the same id answers -1.
void SimFaceFamily::logout(const LogicMessage &request, SimContext &context)
{
    const Server *server = serverOfSession(request.value3);
    const bool known = m_sessions.remove(request.value3) > 0;
    answer(context, server, request, [&](LogicMessage &m) {
        m.value1 = known ? 0 : -1;
        m.value3 = request.value3;
    });
}

// Kind 3 lists all libraries of the server, kind 0 those bound to the channel code in text1.
// Another kind gives an empty list but still succeeds, as only a missing session answers -1.
void SimFaceFamily::searchLibraries(const LogicMessage &request, SimContext &context)
{
    const Server *server = serverOfSession(request.value3);
    const QString filter = text(request.text1, sizeof request.text1);
    const int kind = request.value1;
    int written = 0;
    if (server && request.data) {
        QList<SimFaceLibrarySpec> found;
        if (kind == 3) {
            found = server->setup.libraries;
        } else if (kind == 0) {
            for (const SimFaceBinding &b : server->bindings) {
                if (b.code != filter)
                    continue;
                for (const SimFaceLibrarySpec &l : server->setup.libraries) {
                    if (b.libraries.contains(l.id))
                        found << l;
                }
            }
        }
        auto *out = static_cast<unsigned char *>(request.data);
        // value2 is the number of entries the client's buffer can hold. With five libraries found
        // and room for three, entries go to offsets 0, 268 and 536, and the answer reports 3.
        for (int i = 0; i < found.size() && written < request.value2; ++i, ++written) {
            unsigned char *e = out + size_t(written) * LibraryEntrySize;
            // Clears the client's old bytes, so gaps between the fields read as zero.
            std::memset(e, 0, LibraryEntrySize);
            put(e + kLibraryId, kTextSize, found[i].id);
            put(e + kLibraryName, kTextSize, found[i].name);
            putInt(e + kLibraryFlag, found[i].flag);
            putInt(e + kLibraryPersons, found[i].persons.size());
            putInt(e + kLibraryValue, i + 1);
        }
    }
    answer(context, server, request, [&](LogicMessage &m) {
        m.value1 = server ? 0 : -1;
        m.value2 = written;
        m.value3 = request.value3;
        m.value4 = kind;
        m.data = request.data;
        SimDeviceFamily::putText(m.text1, sizeof m.text1, filter.toUtf8());
    });
}

// Adds a library to a channel's binding and creates the binding on first use. Source type 2 looks
// the channel up by code in the server's own list; type 1 takes the device's address, port and
// channel from the record.
void SimFaceFamily::bind(const LogicMessage &request, SimContext &context)
{
    Server *server = serverOfSession(request.value3);
    const QString libraryId = text(request.text1, sizeof request.text1);
    const int sourceType = request.value1;
    QString code;
    bool ok = false;
    if (server && request.data) {
        const auto *entry = static_cast<const unsigned char *>(request.data);
        const QString address = text(reinterpret_cast<const char *>(entry + kChannelAddress), kAddressSize);
        const int port = readInt(entry + kChannelPort);
        // The record counts channels from 0, bindings from 1: a stored 0 becomes channel 1.
        const int channel = readInt(entry + kChannelNumber) + 1;
        bool libraryKnown = false;
        for (const SimFaceLibrarySpec &l : server->setup.libraries)
            libraryKnown = libraryKnown || l.id == libraryId;
        SimFaceBinding found;
        found.sourceType = sourceType;
        if (sourceType == 2) {
            // An unknown code is still echoed in the answer, but found.code stays empty, and that
            // is what refuses the binding below.
            code = text(reinterpret_cast<const char *>(entry + kChannelCode), kCodeSize);
            for (const SimFaceChannelSpec &c : server->setup.channels) {
                if (c.code == code) {
                    found.code = code;
                    found.address = c.address;
                    found.port = c.port;
                    found.channel = c.channel;
                }
            }
        } else if (sourceType == 1 && !address.isEmpty()) {
            found.code = code = pictureCode(address, port, channel);
            found.address = address;
            found.port = port;
            found.channel = channel;
        }
        if (libraryKnown && !found.code.isEmpty()) {
            ok = true;
            // Bindings are unique by code, so a repeated request only adds the library, and only
            // if it is not there yet. Repeating the very same request succeeds without a
            // duplicate.
            SimFaceBinding *b = nullptr;
            for (SimFaceBinding &x : server->bindings) {
                if (x.code == found.code)
                    b = &x;
            }
            if (!b) {
                server->bindings.append(found);
                // Taken after the append, because growing the list can move its elements.
                b = &server->bindings.last();
            }
            if (!b->libraries.contains(libraryId))
                b->libraries << libraryId;
            saveBindings();
        }
    }
    answer(context, server, request, [&](LogicMessage &m) {
        m.value1 = ok ? 0 : -1;
        m.value3 = request.value3;
        m.data = request.data;   // the client's record goes back to it
        SimDeviceFamily::putText(m.text1, sizeof m.text1, libraryId.toUtf8());
        SimDeviceFamily::putText(m.text2, sizeof m.text2, code.toUtf8());
    });
}

// Removes one library from the matching binding, or the whole binding when text2 names no library.
// A video binding is matched by code, a picture binding by address, port and channel.
void SimFaceFamily::unbind(const LogicMessage &request, SimContext &context)
{
    Server *server = serverOfSession(request.value3);
    const QString key = text(request.text1, sizeof request.text1);
    const QString libraryId = text(request.text2, sizeof request.text2);
    const int sourceType = request.value1;
    const int channel = request.value4 + 1;
    bool ok = false;
    if (server) {
        // Runs backwards so that removeAt does not shift entries still to be visited.
        for (int i = server->bindings.size() - 1; i >= 0; --i) {
            SimFaceBinding &b = server->bindings[i];
            const bool match = b.sourceType == sourceType
                               && (sourceType == 2 ? b.code == key
                                                   : b.address == key && b.port == request.value2
                                                         && b.channel == channel);
            if (!match)
                continue;
            ok = true;
            // With libraries A and B on a picture binding, removing A keeps it and removing B then
            // drops it. A video binding stays even with no library left.
            b.libraries.removeAll(libraryId);
            // A picture binding lives only through its libraries.
            if (libraryId.isEmpty() || (sourceType == 1 && b.libraries.isEmpty()))
                server->bindings.removeAt(i);
        }
        if (ok)
            saveBindings();
    }
    answer(context, server, request, [&](LogicMessage &m) {
        m.value1 = ok ? 0 : -1;
        m.value2 = request.value2;
        m.value3 = request.value3;
        m.value4 = request.value4;
        m.wide1 = sourceType;
        SimDeviceFamily::putText(m.text1, sizeof m.text1, key.toUtf8());
        SimDeviceFamily::putText(m.text2, sizeof m.text2, libraryId.toUtf8());
    });
}

// Lists the server's own channels, bound or not, up to the value1 entries the client has room for.
void SimFaceFamily::listChannels(const LogicMessage &request, SimContext &context)
{
    const Server *server = serverOfSession(request.value3);
    int written = 0;
    if (server && request.data) {
        auto *out = static_cast<unsigned char *>(request.data);
        for (const SimFaceChannelSpec &c : server->setup.channels) {
            if (written >= request.value1)
                break;
            unsigned char *e = out + size_t(written++) * ChannelEntrySize;
            std::memset(e, 0, ChannelEntrySize);
            put(e + kChannelCode, kCodeSize, c.code);
            put(e + kChannelAddress, kAddressSize, c.address);
            putInt(e + kChannelPort, c.port);
            putInt(e + kChannelNumber, c.channel - 1);   // the back end counts from 0
        }
    }
    answer(context, server, request, [&](LogicMessage &m) {
        m.value1 = server ? 0 : -1;
        m.value2 = written;
        m.value3 = request.value3;
        m.data = request.data;
    });
}

// Starts or stops analysis of the binding with the given code; a code that is not bound answers
// -1.
void SimFaceFamily::analyse(const LogicMessage &request, SimContext &context)
{
    Server *server = serverOfSession(request.value3);
    const QString code = text(request.text1, sizeof request.text1);
    const bool on = request.code == LogicCode::StartFaceServerAnalyze;
    bool ok = false;
    if (server) {
        int running = 0;
        for (const SimFaceBinding &b : server->bindings)
            running += b.analysing ? 1 : 0;
        for (SimFaceBinding &b : server->bindings) {
            if (b.code != code)
                continue;
            // Stopping succeeds for a bound channel, and so does starting one already running.
            // With a capacity of 4 and 4 running, a fifth channel is refused, but a repeated start
            // of one of the four is accepted.
            ok = !on || b.analysing || running < server->setup.capacity;
            if (ok)
                b.analysing = on;
        }
        if (ok)
            saveBindings();
    }
    answer(context, server, request, [&](LogicMessage &m) {
        m.value1 = ok ? 0 : -1;
        m.value3 = request.value3;
        SimDeviceFamily::putText(m.text1, sizeof m.text1, code.toUtf8());
    });
}

void SimFaceFamily::counters(const LogicMessage &request, SimContext &context)
{
    const Server *server = serverOfSession(request.value3);
    int running = 0;
    if (server) {
        for (const SimFaceBinding &b : server->bindings)
            running += b.analysing ? 1 : 0;
    }
    answer(context, server, request, [&](LogicMessage &m) {
        m.value1 = server ? 0 : -1;
        // Total, free and total again: clients show "free: free/total".
        m.value2 = server ? server->setup.capacity : 0;
        m.value3 = server ? server->setup.capacity - running : 0;
        m.value4 = m.value2;
        // The session id travels in wide1 here, because value3 carries the free count.
        m.wide1 = request.value3;
    });
}
