/*
 * Reads the "face-" statements of a site description, already split into words, into the face
 * servers of a SimSiteSpec. parse() picks the statement's function, which gathers the field=value
 * words, checks them on a local spec and appends that spec as its last step, so a refused line
 * leaves the site unchanged. Order matters: a server must stand above its libraries and channels,
 * and a library above its persons, because they are looked up among what was read before. On
 * failure the result is false and *what holds the message.
 */
#include "SimFaceSiteParser.h"

#include "SimSiteParser.h"

#include <QHash>
#include <QRegularExpression>

#include <climits>

namespace {

const int kMaxCapacity = 256;
// Ten minutes, 600,000 ms, which fits the int of latencyMs.
const qint64 kMaxLatencyMs = 10 * 60 * 1000;

// field=value words from index first on; false on a word without '=' or a
// field given twice.
bool fields(const QStringList &w, int first, QHash<QString, QString> *out, QString *what)
{
    for (int i = first; i < w.size(); ++i) {
        // Only the first '=' separates, so "name=a=b" gives the field "name" the value "a=b". "=x"
        // is refused for its empty field name, while "name=" is accepted with an empty value.
        const int eq = w[i].indexOf(QLatin1Char('='));
        if (eq <= 0) {
            *what = QStringLiteral("expected field=value, found '%1'").arg(w[i]);
            return false;
        }
        const QString f = w[i].left(eq);
        if (out->contains(f)) {
            *what = QStringLiteral("field '%1' given twice").arg(f);
            return false;
        }
        out->insert(f, w[i].mid(eq + 1));
    }
    return true;
}

// True means an error here, the reverse of fields(), so callers can chain the two with || and stop
// at the first message. With several unknown fields, the hash order decides which one is named.
bool unknownField(const QHash<QString, QString> &f, const QStringList &known, QString *what)
{
    for (auto it = f.constBegin(); it != f.constEnd(); ++it) {
        if (!known.contains(it.key())) {
            *what = QStringLiteral("unknown field '%1'").arg(it.key());
            return true;
        }
    }
    return false;
}

// The result is false in each case, so that a caller can set the message and leave in one return
// statement.
bool badValue(const QString &field, const QString &value, QString *what)
{
    *what = QStringLiteral("bad value '%1' for field '%2'").arg(value, field);
    return false;
}

// The pointer leads into site.faceServers and holds only as long as no server is added; callers
// use it within their own statement.
SimFaceServerSpec *serverNamed(SimSiteSpec &site, const QString &key, QString *what)
{
    for (SimFaceServerSpec &s : site.faceServers) {
        if (s.key == key)
            return &s;
    }
    *what = QStringLiteral("no face server '%1' above this line").arg(key);
    return nullptr;
}

bool parseServer(const QStringList &w, SimSiteSpec &site, QString *what)
{
    static const QRegularExpression keyRe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QHash<QString, QString> f;
    // The word count is tested first because w[1] must exist before it is matched.
    if (w.size() < 2 || !keyRe.match(w[1]).hasMatch()) {
        *what = QStringLiteral("'face-server' needs a key of letters, digits, '-' and '_'");
        return false;
    }
    if (!fields(w, 2, &f, what)
        || unknownField(f, {QStringLiteral("ip"), QStringLiteral("port"), QStringLiteral("user"),
                            QStringLiteral("password"), QStringLiteral("login"), QStringLiteral("latency"),
                            QStringLiteral("capacity")}, what))
        return false;
    SimFaceServerSpec s;
    s.key = w[1];
    // The ip has no default: when the field is missing, an empty string goes to the check.
    s.ip = f.value(QStringLiteral("ip"));
    if (!SimSiteParser::isIpv4(s.ip))
        return badValue(QStringLiteral("ip"), s.ip, what);
    // An optional field that is absent keeps the default of SimFaceServerSpec, here port 8091.
    if (f.contains(QStringLiteral("port")) && !SimSiteParser::readInt(f[QStringLiteral("port")], 1, 65535, &s.port))
        return badValue(QStringLiteral("port"), f[QStringLiteral("port")], what);
    if (f.contains(QStringLiteral("user")))
        s.user = f[QStringLiteral("user")];
    s.password = f.value(QStringLiteral("password"));
    if (!SimSiteParser::fitsBytes(s.user, 255) || !SimSiteParser::fitsBytes(s.password, 255))
        return badValue(QStringLiteral("user"), s.user, what);
    if (f.contains(QStringLiteral("login"))
        && !SimSiteParser::readInt(f[QStringLiteral("login")], INT_MIN, 1, &s.loginResult))
        return badValue(QStringLiteral("login"), f[QStringLiteral("login")], what);
    if (f.contains(QStringLiteral("latency"))) {
        // Read as 64 bits and compared with the limit first, so that the conversion to int below
        // cannot cut the value.
        qint64 ms = 0;
        if (!SimSiteParser::parseDuration(f[QStringLiteral("latency")], &ms) || ms > kMaxLatencyMs)
            return badValue(QStringLiteral("latency"), f[QStringLiteral("latency")], what);
        s.latencyMs = int(ms);
    }
    if (f.contains(QStringLiteral("capacity"))
        && !SimSiteParser::readInt(f[QStringLiteral("capacity")], 0, kMaxCapacity, &s.capacity))
        return badValue(QStringLiteral("capacity"), f[QStringLiteral("capacity")], what);
    // Compared after the defaults are in place: two servers with the same ip and no port both have
    // 8091 and collide.
    for (const SimFaceServerSpec &other : site.faceServers) {
        if (other.key == s.key || (other.ip == s.ip && other.port == s.port)) {
            *what = QStringLiteral("face server '%1' repeats the key or address of '%2'").arg(s.key, other.key);
            return false;
        }
    }
    site.faceServers.append(s);
    return true;
}

bool parseLibrary(const QStringList &w, SimSiteSpec &site, QString *what)
{
    QHash<QString, QString> f;
    if (w.size() < 3) {
        *what = QStringLiteral("'face-library' needs a server and a library id");
        return false;
    }
    SimFaceServerSpec *server = serverNamed(site, w[1], what);
    if (!server || !fields(w, 3, &f, what)
        || unknownField(f, {QStringLiteral("name"), QStringLiteral("flag")}, what))
        return false;
    SimFaceLibrarySpec l;
    l.id = w[2];
    // A library without a name field is called by its id; "name=" gives it an empty name instead.
    l.name = f.value(QStringLiteral("name"), l.id);
    if (!SimSiteParser::fitsBytes(l.id, 64) || !SimSiteParser::fitsBytes(l.name, 64))
        return badValue(QStringLiteral("name"), l.name, what);
    if (f.contains(QStringLiteral("flag"))
        && !SimSiteParser::readInt(f[QStringLiteral("flag")], INT_MIN, INT_MAX, &l.flag))
        return badValue(QStringLiteral("flag"), f[QStringLiteral("flag")], what);
    // Ids must differ within one server only; another server may use the same library id.
    for (const SimFaceLibrarySpec &other : server->libraries) {
        if (other.id == l.id) {
            *what = QStringLiteral("library '%1' is defined twice").arg(l.id);
            return false;
        }
    }
    server->libraries.append(l);
    return true;
}

bool parsePerson(const QStringList &w, SimSiteSpec &site, QString *what)
{
    QHash<QString, QString> f;
    if (w.size() < 4) {
        *what = QStringLiteral("'face-person' needs a server, a library and a person id");
        return false;
    }
    SimFaceServerSpec *server = serverNamed(site, w[1], what);
    if (!server || !fields(w, 4, &f, what)
        || unknownField(f, {QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("licence")}, what))
        return false;
    // Taken by reference, so that the person is appended to the site's own library and not to a
    // copy.
    for (SimFaceLibrarySpec &l : server->libraries) {
        if (l.id != w[2])
            continue;
        // Person ids are not compared, so one may appear in several libraries;
        // SimFaceSearch::personsOf() then keeps the first. The name falls back to the id.
        SimFacePersonSpec p{w[3], f.value(QStringLiteral("name"), w[3]), f.value(QStringLiteral("address")),
                            f.value(QStringLiteral("licence"))};
        l.persons.append(p);
        return true;
    }
    *what = QStringLiteral("no library '%1' on face server '%2' above this line").arg(w[2], w[1]);
    return false;
}

bool parseChannel(const QStringList &w, SimSiteSpec &site, QString *what)
{
    QHash<QString, QString> f;
    if (w.size() < 3) {
        *what = QStringLiteral("'face-channel' needs a server and a channel code");
        return false;
    }
    SimFaceServerSpec *server = serverNamed(site, w[1], what);
    if (!server || !fields(w, 3, &f, what)
        || unknownField(f, {QStringLiteral("ip"), QStringLiteral("port"), QStringLiteral("channel")}, what))
        return false;
    SimFaceChannelSpec c;
    c.code = w[2];
    c.address = f.value(QStringLiteral("ip"));
    if (!SimSiteParser::fitsBytes(c.code, 128))
        return badValue(QStringLiteral("code"), c.code, what);
    if (!SimSiteParser::isIpv4(c.address))
        return badValue(QStringLiteral("ip"), c.address, what);
    if (f.contains(QStringLiteral("port")) && !SimSiteParser::readInt(f[QStringLiteral("port")], 1, 65535, &c.port))
        return badValue(QStringLiteral("port"), f[QStringLiteral("port")], what);
    // Unlike the port, the channel is read even when the field is absent, so the default of 1 is
    // not quietly used. It counts from 1, and the reports subtract 1 from it.
    if (!SimSiteParser::readInt(f.value(QStringLiteral("channel")), 1, 64, &c.channel))
        return badValue(QStringLiteral("channel"), f.value(QStringLiteral("channel")), what);
    server->channels.append(c);
    return true;
}

} // namespace

bool SimFaceSiteParser::handles(const QString &verb)
{
    // The prefix alone decides, so a misspelt "face-servr" also comes to parse() and gets the
    // message that lists the four statements.
    return verb.startsWith(QLatin1String("face-"));
}

bool SimFaceSiteParser::parse(const QStringList &words, SimSiteSpec &site, QString *what)
{
    // value(0) gives an empty verb for an empty list, which ends in the message for unknown
    // statements.
    const QString &verb = words.value(0);
    if (verb == QLatin1String("face-server"))
        return parseServer(words, site, what);
    if (verb == QLatin1String("face-library"))
        return parseLibrary(words, site, what);
    if (verb == QLatin1String("face-person"))
        return parsePerson(words, site, what);
    if (verb == QLatin1String("face-channel"))
        return parseChannel(words, site, what);
    *what = QStringLiteral("unknown statement '%1' (face-server, face-library, face-person or face-channel)")
                .arg(verb);
    return false;
}
