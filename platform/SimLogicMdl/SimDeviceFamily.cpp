/*
 * Answers device logins, releases and network searches of the simulated installation. handle()
 * picks a method by the request's code; that method copies what it needs from the request and
 * gives context.answerAfter() a delay and a lambda that fills the answer. Login and search consult
 * the site again inside the lambda, so the state at answer time decides the result. The site's
 * sessions link the methods: a successful login opens one under the client id, and release closes
 * it.
 */
#include "SimDeviceFamily.h"

#include "SimContext.h"
#include "SimSite.h"

#include <QList>

#include <cstring>

namespace {

void putInt(unsigned char *at, qint32 v)
{
    std::memcpy(at, &v, sizeof v);
}

// One entry of the search answer, 620 bytes: kind at 0, address at 4 (128),
// port at 132, name at 136 (256), identity at 392 (128), model at 520 (32),
// reverse-login flag at 552, serial number at 556 (64).
void writeSearchEntry(unsigned char *e, int mode, const SimDeviceSpec &d)
{
    // The offsets follow from the field sizes: 392 + 128 = 520, 520 + 32 = 552, 552 + 4 = 556, and
    // 556 + 64 = 620, the entry size.
    putInt(e + 0, mode);
    SimDeviceFamily::putText(reinterpret_cast<char *>(e + 4), 128, d.ip.toUtf8());
    putInt(e + 132, d.port);
    SimDeviceFamily::putText(reinterpret_cast<char *>(e + 136), 256, d.name.toUtf8());
    SimDeviceFamily::putText(reinterpret_cast<char *>(e + 392), 128, d.identity.toUtf8());
    SimDeviceFamily::putText(reinterpret_cast<char *>(e + 520), 32, d.model.toUtf8());
    putInt(e + 552, d.reverseLogin ? 1 : 0);
    SimDeviceFamily::putText(reinterpret_cast<char *>(e + 556), 64, d.serial.toUtf8());
}

} // namespace

void SimDeviceFamily::putText(char *field, int size, const QByteArray &text)
{
    // One byte is kept for the terminator: with size 32, a text of 40 bytes is cut to 31. The size
    // must be at least 1.
    const int n = qMin(text.size(), size - 1);
    std::memcpy(field, text.constData(), size_t(n));
    field[n] = 0;
}

QByteArray SimDeviceFamily::fieldText(const char *field, int size)
{
    // The size is tested before the byte is read, so a field without a zero byte is returned
    // whole.
    int n = 0;
    while (n < size && field[n])
        ++n;
    return QByteArray(field, n);
}

void SimDeviceFamily::handle(const LogicMessage &request, int flag, SimContext &context)
{
    switch (request.code) {
    case LogicCode::LoginDevice:
    case LogicCode::ReloginDevice:
        login(request, context);
        break;
    case LogicCode::ReleaseDevice:
        release(request, context);
        break;
    case LogicCode::SearchOnlineDevices:
        search(request, context);
        break;
    default:
        // 413 (time synchronisation) and unknown codes: recorded, not answered.
        break;
    }
}

void SimDeviceFamily::login(const LogicMessage &request, SimContext &context)
{
    const int code = request.code;
    const intptr_t requester = request.requester;
    const int64_t wide1 = request.wide1;
    const int port = request.value2;
    const QByteArray clientId = fieldText(request.text3, sizeof request.text3);
    const QString ip = QString::fromUtf8(fieldText(request.text1, sizeof request.text1));
    // text2 holds the user, a zero byte, then the password.
    const QByteArray user = fieldText(request.text2, sizeof request.text2);
    // With user "admin" the password starts at offset 6. A user that fills the field puts passAt
    // at its end, which gives an empty password.
    const int passAt = qMin(user.size() + 1, int(sizeof request.text2));
    const QByteArray password = fieldText(request.text2 + passAt, int(sizeof request.text2) - passAt);

    SimSite &site = context.site();
    // The old session ends before the new login is judged, so a refused login leaves the client
    // logged out.
    if (code == LogicCode::ReloginDevice)
        site.closeSession(clientId);
    const SimDeviceSpec *target = site.findByAddress(ip, port);
    const SimSubStationSpec *station = target ? nullptr : site.subStations().findByAddress(ip, port);
    // An unknown or unreachable address is answered after the site's timeout. Substations are
    // searched only when no device has the address.
    qint64 delay = target && site.isReachable(target->key) ? target->latencyMs : site.timeoutMs();
    if (station && station->reachable)
        delay = station->latencyMs;

    context.answerAfter(delay, [=](SimSite &s, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = code;
        m.requester = requester;
        m.wide1 = wide1;
        SimDeviceFamily::putText(m.text3, sizeof m.text3, clientId);
        const SimDeviceSpec *d = s.findByAddress(ip, port);
        if (const SimSubStationSpec *st = d ? nullptr : s.subStations().findByAddress(ip, port)) {
            m.value1 = st->reachable ? SimSubStations::loginResult(*st, user, password) : int(ResultTimeout);
            if (m.value1 == 1 && !clientId.isEmpty())
                s.openSession(clientId, st->key);
            return;
        }
        int result;
        // The order decides which failure is reported: reachability first, then a negative
        // loginResult, which refuses even the right password, then the credentials.
        if (!d || !s.isReachable(d->key))
            result = ResultTimeout;
        else if (d->loginResult < 0)
            result = d->loginResult;
        else if (user != d->user.toUtf8() || password != d->password.toUtf8())
            result = ResultWrongPassword;
        else
            result = d->loginResult;
        m.value1 = result;
        if (result == 0 || result == 1) {
            SimDeviceFamily::putText(m.text2, sizeof m.text2, d->serial.toUtf8());
            m.value3 = d->videoIn;
            m.value4 = d->alarmIn;
            if (!clientId.isEmpty())
                s.openSession(clientId, d->key);
        }
    });
}

void SimDeviceFamily::release(const LogicMessage &request, SimContext &context)
{
    const intptr_t requester = request.requester;
    const QByteArray clientId = fieldText(request.text2, sizeof request.text2);
    SimSite &site = context.site();
    // Looked up before closeSession(), while the session still names its device.
    const SimDeviceSpec *d = site.device(site.sessionDevice(clientId));
    const qint64 delay = d ? d->latencyMs : 0;
    // The device stops reporting at once; the answer follows with its latency.
    const bool wasLoggedIn = site.closeSession(clientId);
    context.answerAfter(delay, [=](SimSite &, SimAnswer &a) {
        a.message.code = LogicCode::ReleaseDevice;
        a.message.requester = requester;
        a.message.value1 = wasLoggedIn ? 0 : -1;
        SimDeviceFamily::putText(a.message.text2, sizeof a.message.text2, clientId);
    });
}

void SimDeviceFamily::search(const LogicMessage &request, SimContext &context)
{
    const intptr_t requester = request.requester;
    const int mode = request.value1;
    context.answerAfter(context.site().searchLatencyMs(), [=](SimSite &s, SimAnswer &a) {
        QList<const SimDeviceSpec *> found;
        for (const QString &key : s.deviceKeys()) {
            const SimDeviceSpec *d = s.device(key);
            // Filtered when the answer runs, so a device dropped during the search delay is left
            // out.
            if (d->searchable && d->maker == mode && s.isReachable(key))
                found.append(d);
        }
        a.message.code = LogicCode::SearchOnlineDevices;
        a.message.requester = requester;
        a.message.value1 = 0;
        a.message.value3 = found.size();
        if (!found.isEmpty()) {
            // One zeroed block holds the entries back to back: 3 devices take 1860 bytes and the
            // third starts at 1240.
            auto *block = new unsigned char[size_t(found.size()) * SearchEntrySize]();
            for (int i = 0; i < found.size(); ++i)
                writeSearchEntry(block + size_t(i) * SearchEntrySize, mode, *found[i]);
            a.message.data = block;
            a.ownsBlocks = true;
        }
    });
}
