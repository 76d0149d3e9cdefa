/*
 * Turns the text of a site file into a SimSiteSpec, one statement per line. Each line is split
 * into words, and the first word picks the parser for options, devices, sub-stations, timed events
 * or face statements. Keys and addresses are checked for repeats as the lines come in, while
 * events wait until the last line has been read and are then tried against a temporary SimSite.
 * The first failure ends the work and is reported with its line number. The caller's result is
 * written only after everything has passed, so the helpers may leave half-filled values behind
 * when they fail.
 */
#include "SimSiteParser.h"

#include "SimFacePictures.h"

#include "LogicMdlCodes.h"
#include "SimFaceSiteParser.h"
#include "SimSite.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <climits>

namespace {

// Upper bound for latencies and option durations. At 600000 it also fits an int, which the latency
// fields rely on when they narrow a qint64.
const qint64 kMaxDelayMs = 10 * 60 * 1000;
const qint64 kMinPeriodMs = 100;
const int kMaxChannels = 64;

struct Failure
{
    int line;
    QString what;
};

// Splits a line into words; double quotes group blanks, \" and \\ escape
// inside them, '#' outside quotes starts a comment.
bool tokenize(const QString &line, QStringList *words, QString *error)
{
    QString cur;
    // Kept apart from cur being empty, so that a quoted empty text "" still yields a word. Quotes
    // may also open inside a word: name="Front Door" becomes the single word name=Front Door.
    bool inWord = false;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // A backslash escapes only a quote or another backslash; before anything else it stays
            // as text, so "a\b" keeps its three characters.
            if (c == QLatin1Char('\\') && i + 1 < line.size()
                && (line.at(i + 1) == QLatin1Char('"') || line.at(i + 1) == QLatin1Char('\\'))) {
                cur += line.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words->append(cur);
            cur.clear();
            // Inside a word '#' is an ordinary character, so a value such as a#b needs no quotes.
            inWord = false;
        } else if (c == QLatin1Char('#') && !inWord) {
            break;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (quoted) {
        *error = QStringLiteral("unterminated quoted text");
        return false;
    }
    // The last word has no blank after it to close it, so it is added here.
    if (inWord)
        words->append(cur);
    return true;
}

// Leaves *out alone on failure, so a field keeps its default. The base is fixed at 10: "010" reads
// as 10 and "0x10" is refused.
bool toInt(const QString &text, int lo, int hi, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

// Matches the exact lower-case words; "Yes" or "1" is a bad value.
bool toYesNo(const QString &text, bool *out)
{
    if (text == QLatin1String("yes")) {
        *out = true;
        return true;
    }
    if (text == QLatin1String("no")) {
        *out = false;
        return true;
    }
    return false;
}

// "3" or "3,7,16": output numbers from 1.
bool parseOutputList(const QString &text, QList<int> *out)
{
    out->clear();
    // The split keeps empty parts, which toInt() refuses, so an empty text, "3,,7" and a trailing
    // comma fail. A repeated number fails as well. The list may be partly filled by then, and the
    // caller throws it away.
    for (const QString &part : text.split(QLatin1Char(','))) {
        int n = 0;
        if (!toInt(part, 1, kMaxChannels, &n) || out->contains(n))
            return false;
        out->append(n);
    }
    return true;
}

bool isIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        int v;
        if (p.isEmpty() || p.size() > 3 || !toInt(p, 0, 255, &v))
            return false;
    }
    return true;
}

// The limit itself is excluded and UTF-8 bytes are counted, not characters: a limit of 16 admits
// at most 15 bytes, and an "é" takes two of them.
bool fits(const QString &text, int bytes)
{
    return text.toUtf8().size() < bytes;
}

// Fills what the file left out so every device answers with plausible data.
void completeDevice(SimDeviceSpec &d)
{
    // Needs an ip that isIpv4() has accepted, because its four parts feed the serial and the
    // identity. It must run after the fields are read, so that given values win and the model
    // shows the final channel count.
    const QStringList o = d.ip.split(QLatin1Char('.'));
    if (d.name.isEmpty())
        d.name = d.key;
    if (d.model.isEmpty()) {
        d.model = d.kind == SimDeviceSpec::Decoder ? QStringLiteral("NVD-4HD")
                                                   : QStringLiteral("IPC-%1CH").arg(d.videoIn);
    }
    if (d.serial.isEmpty()) {
        d.serial = QStringLiteral("SIM%1%2%3%4")
                       .arg(o.value(0).toInt(), 3, 10, QLatin1Char('0'))
                       .arg(o.value(1).toInt(), 3, 10, QLatin1Char('0'))
                       .arg(o.value(2).toInt(), 3, 10, QLatin1Char('0'))
                       .arg(o.value(3).toInt(), 3, 10, QLatin1Char('0'));
    }
    if (d.identity.isEmpty()) {
        d.identity = QStringLiteral("02:53:49:%1:%2:%3")
                         .arg(o.value(1).toInt(), 2, 16, QLatin1Char('0'))
                         .arg(o.value(2).toInt(), 2, 16, QLatin1Char('0'))
                         .arg(o.value(3).toInt(), 2, 16, QLatin1Char('0'));
    }
}

// Writes straight into site as it goes, so a line that fails halfway leaves its earlier options
// set; parse() then discards the whole site. An option given again replaces the earlier value.
bool parseOption(const QStringList &w, SimSiteSpec &site, QString *what)
{
    if (w.size() < 2) {
        *what = QStringLiteral("'option' needs name=value");
        return false;
    }
    for (int i = 1; i < w.size(); ++i) {
        // Without '=' the index is -1 and left() returns the whole word; the check below refuses
        // it before name or value is used.
        const int eq = w[i].indexOf(QLatin1Char('='));
        const QString name = w[i].left(eq);
        const QString value = eq < 0 ? QString() : w[i].mid(eq + 1);
        qint64 ms;
        if (eq < 0) {
            *what = QStringLiteral("expected name=value, found '%1'").arg(w[i]);
            return false;
        }
        if (name == QLatin1String("face-library") || name == QLatin1String("face-bindings")
            || name == QLatin1String("decoder-state")) {
            if (value.isEmpty()) {
                *what = QStringLiteral("'%1' needs a file name").arg(name);
                return false;
            }
            if (name == QLatin1String("face-library"))
                site.faceLibraryFile = value;
            else if (name == QLatin1String("face-bindings"))
                site.faceBindingsFile = value;
            else
                site.decoderStateFile = value;
            continue;
        }
        if (name == QLatin1String("face-reports")) {
            // The order matters: ms has no value until parseDuration() succeeds, and || stops
            // before the comparisons when it fails.
            if (!SimSiteParser::parseDuration(value, &ms) || ms < 100 || ms > kMaxDelayMs) {
                *what = QStringLiteral("'face-reports' needs a period of at least 100ms, found '%1'").arg(value);
                return false;
            }
            site.faceReportsEveryMs = ms;
            continue;
        }
        // Names are settled before the value is read, so a misspelt option is reported as unknown
        // and not as a bad duration.
        if (name != QLatin1String("timeout") && name != QLatin1String("search-latency")) {
            *what = QStringLiteral("unknown option '%1'").arg(name);
            return false;
        }
        if (!SimSiteParser::parseDuration(value, &ms) || ms > kMaxDelayMs) {
            *what = QStringLiteral("'%1' needs a duration such as 500ms or 3s, found '%2'").arg(name, value);
            return false;
        }
        if (name == QLatin1String("timeout"))
            site.timeoutMs = ms;
        else
            site.searchLatencyMs = ms;
    }
    return true;
}

bool parseDevice(const QStringList &w, SimDeviceSpec *out, QString *what)
{
    static const QRegularExpression keyRe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (w.size() < 3) {
        *what = QStringLiteral("'device' needs a key and a kind (encoder or decoder)");
        return false;
    }
    SimDeviceSpec d;
    d.key = w[1];
    if (!keyRe.match(d.key).hasMatch()) {
        *what = QStringLiteral("device key '%1' may hold only letters, digits, '-' and '_'").arg(d.key);
        return false;
    }
    // The kind must come before the fields, because it sets the defaults and decides which values
    // some of the fields accept. An encoder starts with four inputs, a decoder with four outputs.
    if (w[2] == QLatin1String("encoder")) {
        d.kind = SimDeviceSpec::Encoder;
        d.videoIn = 4;
    } else if (w[2] == QLatin1String("decoder")) {
        d.kind = SimDeviceSpec::Decoder;
        d.videoOut = 4;
    } else {
        *what = QStringLiteral("device kind must be encoder or decoder, found '%1'").arg(w[2]);
        return false;
    }
    QSet<QString> seen;
    for (int i = 3; i < w.size(); ++i) {
        const int eq = w[i].indexOf(QLatin1Char('='));
        // Zero is refused along with -1, since "=value" names no field.
        if (eq <= 0) {
            *what = QStringLiteral("expected field=value, found '%1'").arg(w[i]);
            return false;
        }
        const QString f = w[i].left(eq);
        // Only the first '=' separates, so a value such as a password may contain more of them.
        const QString v = w[i].mid(eq + 1);
        if (seen.contains(f)) {
            *what = QStringLiteral("field '%1' given twice").arg(f);
            return false;
        }
        seen.insert(f);
        // Most branches store the value even when it is bad; that does no harm because d is a
        // local copy that reaches *out only at the end.
        bool ok = true;
        qint64 ms = 0;
        if (f == QLatin1String("ip")) {
            ok = isIpv4(v);
            d.ip = v;
        } else if (f == QLatin1String("port")) {
            ok = toInt(v, 1, 65535, &d.port);
        } else if (f == QLatin1String("name")) {
            ok = !v.isEmpty() && fits(v, 256);
            d.name = v;
        } else if (f == QLatin1String("user")) {
            ok = fits(v, 128);
            d.user = v;
        } else if (f == QLatin1String("password")) {
            ok = fits(v, 128);
            d.password = v;
        } else if (f == QLatin1String("maker")) {
            ok = toInt(v, 1, 99, &d.maker);
        } else if (f == QLatin1String("model")) {
            ok = !v.isEmpty() && fits(v, 32);
            d.model = v;
        } else if (f == QLatin1String("serial")) {
            ok = !v.isEmpty() && fits(v, 64);
            d.serial = v;
        } else if (f == QLatin1String("identity")) {
            ok = !v.isEmpty() && fits(v, 128);
            d.identity = v;
        } else if (f == QLatin1String("channels")) {
            // An encoder needs at least one channel, while a decoder may have none.
            ok = toInt(v, d.kind == SimDeviceSpec::Encoder ? 1 : 0, kMaxChannels, &d.videoIn);
        } else if (f == QLatin1String("alarm-in")) {
            ok = toInt(v, 0, kMaxChannels, &d.alarmIn);
        } else if (f == QLatin1String("alarm-out")) {
            ok = toInt(v, 0, kMaxChannels, &d.alarmOut);
        } else if (f == QLatin1String("outputs")) {
            ok = toInt(v, 0, kMaxChannels, &d.videoOut);
        } else if (f == QLatin1String("latency")) {
            // The comparison runs only after a successful parse; a duration above ten minutes
            // makes ok false, so its narrowed value is never handed on.
            ok = SimSiteParser::parseDuration(v, &ms) && ms <= kMaxDelayMs;
            d.latencyMs = int(ms);
        } else if (f == QLatin1String("login")) {
            ok = toInt(v, INT_MIN, 1, &d.loginResult);
        } else if (f == QLatin1String("search")) {
            ok = toYesNo(v, &d.searchable);
        } else if (f == QLatin1String("reverse")) {
            ok = toYesNo(v, &d.reverseLogin);
        } else if (f == QLatin1String("nodes")) {
            // On an encoder this field fails whatever its value, and the message then speaks of a
            // bad value.
            ok = d.kind == SimDeviceSpec::Decoder && toInt(v, 0, kMaxChannels, &d.nodes);
        } else if (f == QLatin1String("unusable")) {
            ok = d.kind == SimDeviceSpec::Decoder && parseOutputList(v, &d.unusableOutputs);
        } else {
            *what = QStringLiteral("unknown device field '%1'").arg(f);
            return false;
        }
        if (!ok) {
            *what = QStringLiteral("bad value '%1' for device field '%2'").arg(v, f);
            return false;
        }
    }
    if (d.ip.isEmpty()) {
        *what = QStringLiteral("device '%1' needs ip=").arg(d.key);
        return false;
    }
    // Has to wait for the end of the line, since outputs= may follow unusable=. With outputs=4,
    // unusable=3,7 passes 3 and fails at 7.
    for (int output : d.unusableOutputs) {
        if (output > d.videoOut) {
            *what = QStringLiteral("device '%1' has no output %2 to make unusable").arg(d.key).arg(output);
            return false;
        }
    }
    completeDevice(d);
    *out = d;
    return true;
}

// substation <key> ip=<a.b.c.d> [port=] [account=<user>:<password> ...]
// [locked=yes|no] [reachable=yes|no] [latency=<duration>]
bool parseSubStation(const QStringList &w, SimSubStationSpec *out, QString *what)
{
    static const QRegularExpression keyRe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (w.size() < 2 || !keyRe.match(w[1]).hasMatch()) {
        *what = QStringLiteral("'substation' needs a key of letters, digits, '-' and '_'");
        return false;
    }
    SimSubStationSpec st;
    st.key = w[1];
    QSet<QString> seen;
    for (int i = 2; i < w.size(); ++i) {
        const int eq = w[i].indexOf(QLatin1Char('='));
        if (eq <= 0) {
            *what = QStringLiteral("expected field=value, found '%1'").arg(w[i]);
            return false;
        }
        const QString f = w[i].left(eq);
        const QString v = w[i].mid(eq + 1);
        // account is the one field that may be repeated; each use adds another user.
        if (f != QLatin1String("account") && seen.contains(f)) {
            *what = QStringLiteral("field '%1' given twice").arg(f);
            return false;
        }
        seen.insert(f);
        bool ok = true;
        qint64 ms = 0;
        if (f == QLatin1String("ip")) {
            ok = isIpv4(v);
            st.ip = v;
        } else if (f == QLatin1String("port")) {
            ok = toInt(v, 1, 65535, &st.port);
        } else if (f == QLatin1String("account")) {
            // The first colon separates, so a password may contain colons but a user name cannot:
            // "anna:x:y" gives user anna and password x:y. An empty user or one already listed is
            // refused, an empty password is accepted.
            const int colon = v.indexOf(QLatin1Char(':'));
            const QString user = v.left(colon);
            ok = colon > 0 && fits(user, 16) && fits(v.mid(colon + 1), 128) && !st.accounts.contains(user);
            if (ok)
                st.accounts.insert(user, v.mid(colon + 1));
        } else if (f == QLatin1String("locked")) {
            ok = toYesNo(v, &st.locked);
        } else if (f == QLatin1String("reachable")) {
            ok = toYesNo(v, &st.reachable);
        } else if (f == QLatin1String("latency")) {
            ok = SimSiteParser::parseDuration(v, &ms) && ms <= kMaxDelayMs;
            st.latencyMs = int(ms);
        } else {
            *what = QStringLiteral("unknown sub-station field '%1'").arg(f);
            return false;
        }
        if (!ok) {
            *what = QStringLiteral("bad value '%1' for sub-station field '%2'").arg(v, f);
            return false;
        }
    }
    if (st.ip.isEmpty()) {
        *what = QStringLiteral("sub-station '%1' needs ip=").arg(st.key);
        return false;
    }
    *out = st;
    return true;
}

// Checks only what the line itself can show. Whether the device exists and has that channel is
// left to parse(), because the device may be defined further down.
bool parseEvent(const QStringList &w, SimEvent *out, QString *what)
{
    // at <time> <action> <device> [value] [channel=N] [every=D]
    if (w.size() < 4) {
        *what = QStringLiteral("'at' needs a time, an action and a device");
        return false;
    }
    SimEvent e;
    // The start time has no upper limit here, unlike the delays.
    if (!SimSiteParser::parseDuration(w[1], &e.atMs)) {
        *what = QStringLiteral("bad time '%1' (use e.g. 30s, 2m or 1m30s)").arg(w[1]);
        return false;
    }
    const QString action = w[2];
    e.device = w[3];
    // Index of the first word that is read as an option. Actions that take a value move it to 5;
    // for drop and restore it stays at 4, so a value after the device is refused as unexpected.
    int next = 4;
    if (action == QLatin1String("alarm")) {
        e.kind = SimEvent::Alarm;
        // The size test must stay first, as w[4] exists only with five words. The assignment
        // inside the condition keeps the type, and a negative result marks an unknown one.
        if (w.size() < 5 || (e.value = SimSiteParser::alarmType(w[4])) < 0) {
            *what = QStringLiteral("'alarm' needs an alarm type (motion, video-loss, video-block, "
                                   "alarm-in, disk-full, disk-error, offline or a number)");
            return false;
        }
        next = 5;
        e.channel = -1;   // checked against the device below
    } else if (action == QLatin1String("drop")) {
        e.kind = SimEvent::Drop;
    } else if (action == QLatin1String("restore")) {
        e.kind = SimEvent::Restore;
    } else if (action == QLatin1String("login")) {
        e.kind = SimEvent::LoginResult;
        if (w.size() < 5 || !toInt(w[4], INT_MIN, 1, &e.value)) {
            *what = QStringLiteral("'login' needs a result: 0, 1 or a negative code");
            return false;
        }
        // The result takes up the fifth word, so options start after it.
        next = 5;
    } else if (action == QLatin1String("latency")) {
        e.kind = SimEvent::Latency;
        qint64 ms = 0;
        if (w.size() < 5 || !SimSiteParser::parseDuration(w[4], &ms) || ms > kMaxDelayMs) {
            *what = QStringLiteral("'latency' needs a duration");
            return false;
        }
        e.value = int(ms);
        next = 5;
    } else if (action == QLatin1String("face")) {
        e.kind = SimEvent::Face;
        if (w.size() < 5 || !toInt(w[4], 0, SimFacePictures::FaceCount, &e.value)) {
            *what = QStringLiteral("'face' needs a face from 1 to %1, or 0 for nobody").arg(int(SimFacePictures::FaceCount));
            return false;
        }
        next = 5;
    } else {
        *what = QStringLiteral("unknown action '%1' (alarm, face, drop, restore, login or latency)").arg(action);
        return false;
    }
    for (int i = next; i < w.size(); ++i) {
        const int eq = w[i].indexOf(QLatin1Char('='));
        const QString f = w[i].left(eq);
        const QString v = eq < 0 ? QString() : w[i].mid(eq + 1);
        // Any action may repeat, but not faster than every 100 ms; a tiny period such as 1ms is
        // refused.
        if (f == QLatin1String("every") && eq > 0) {
            if (!SimSiteParser::parseDuration(v, &e.everyMs) || e.everyMs < kMinPeriodMs) {
                *what = QStringLiteral("bad period '%1' (at least 100ms)").arg(v);
                return false;
            }
        } else if (f == QLatin1String("channel") && eq > 0 && (e.kind == SimEvent::Alarm || e.kind == SimEvent::Face)) {
            int ch;
            if (!toInt(v, 1, kMaxChannels, &ch)) {
                *what = QStringLiteral("bad channel '%1' (counted from 1)").arg(v);
                return false;
            }
            // The file counts channels from 1 and the event from 0, so channel=3 is stored as 2.
            // The limit of 64 is only a first bound; the device's own count is applied later.
            e.channel = ch - 1;
        } else {
            *what = QStringLiteral("unexpected '%1'").arg(w[i]);
            return false;
        }
    }
    *out = e;
    return true;
}

} // namespace

// Takes number and unit pairs in any order and adds them up: "1m30s" gives 60000 + 30000 = 90000.
// A unit is required, so "30" fails, and no sign or blank is accepted. *ms is written only on
// success.
bool SimSiteParser::parseDuration(const QString &text, qint64 *ms)
{
    static const QRegularExpression re(QStringLiteral("^(?:(\\d{1,9})(ms|s|m|h))+$"));
    // A repeated group keeps just its last match, so the pairs are collected with this second
    // pattern. "ms" must stand before "m" in it: otherwise "500ms" would be read as 500 minutes.
    static const QRegularExpression part(QStringLiteral("(\\d{1,9})(ms|s|m|h)"));
    if (!re.match(text).hasMatch())
        return false;
    qint64 total = 0;
    auto it = part.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const qint64 n = m.captured(1).toLongLong();
        const QString unit = m.captured(2);
        const qint64 scale = unit == QLatin1String("ms") ? 1
                             : unit == QLatin1String("s") ? 1000
                             : unit == QLatin1String("m") ? 60000 : 3600000;
        total += n * scale;
    }
    *ms = total;
    return true;
}

bool SimSiteParser::readInt(const QString &text, int lo, int hi, int *out)
{
    return toInt(text, lo, hi, out);
}

bool SimSiteParser::isIpv4(const QString &text)
{
    // The leading :: reaches the function at file level; without it the member would call itself.
    return ::isIpv4(text);
}

bool SimSiteParser::fitsBytes(const QString &text, int bytes)
{
    return fits(text, bytes);
}

// Returns -1 for a text that is neither a known name nor a number from 0 to 9999. Types are never
// negative, so callers can test the sign alone.
int SimSiteParser::alarmType(const QString &text)
{
    static const QHash<QString, int> names = {
        {QStringLiteral("video-loss"), AlarmType::VideoLost},
        {QStringLiteral("motion"), AlarmType::MotionDetect},
        {QStringLiteral("video-block"), AlarmType::VideoBlock},
        {QStringLiteral("alarm-in"), AlarmType::AlarmInput},
        {QStringLiteral("disk-full"), AlarmType::DiskFull},
        {QStringLiteral("disk-error"), AlarmType::DiskError},
        {QStringLiteral("offline"), AlarmType::DeviceOffline}};
    if (names.contains(text))
        return names.value(text);
    int v;
    return toInt(text, 0, 9999, &v) ? v : -1;
}

bool SimSiteParser::parse(const QByteArray &text, const QString &sourceName, SimSiteSpec *out,
                          QString *error)
{
    SimSiteSpec site;
    // Devices and sub-stations share this set and the address table below, so a sub-station cannot
    // reuse a device's key or address.
    QSet<QString> keys;
    QHash<QString, int> addressLine;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    Failure fail{0, QString()};

    for (int n = 0; n < lines.size() && fail.line == 0; ++n) {
        QString line = lines[n];
        // Lines are split at the newline alone, so a file with Windows line ends leaves a carriage
        // return here.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QStringList w;
        QString what;
        if (!tokenize(line, &w, &what)) {
            fail = {n + 1, what};
            break;
        }
        // Blank lines and lines with only a comment give no words, and w[0] below needs one.
        if (w.isEmpty())
            continue;
        const QString &verb = w[0];
        if (verb == QLatin1String("option")) {
            if (!parseOption(w, site, &what))
                fail = {n + 1, what};
        } else if (verb == QLatin1String("device")) {
            SimDeviceSpec d;
            if (!parseDevice(w, &d, &what)) {
                fail = {n + 1, what};
            } else if (keys.contains(d.key)) {
                fail = {n + 1, QStringLiteral("device '%1' is defined twice").arg(d.key)};
            } else {
                // Built after parsing, so a port left out takes part with its default value. Two
                // devices on one ip are fine as long as their ports differ.
                const QString addr = QStringLiteral("%1:%2").arg(d.ip).arg(d.port);
                if (addressLine.contains(addr)) {
                    fail = {n + 1, QStringLiteral("address %1 is taken by the device of line %2")
                                       .arg(addr).arg(addressLine.value(addr))};
                } else {
                    // Stored only once the key and the address have both passed; the line number
                    // lets a later clash name the place of the first use.
                    addressLine.insert(addr, n + 1);
                    keys.insert(d.key);
                    site.devices.append(d);
                }
            }
        } else if (verb == QLatin1String("substation")) {
            SimSubStationSpec st;
            if (!parseSubStation(w, &st, &what)) {
                fail = {n + 1, what};
            } else if (keys.contains(st.key)) {
                fail = {n + 1, QStringLiteral("key '%1' is defined twice").arg(st.key)};
            } else {
                const QString at = QStringLiteral("%1:%2").arg(st.ip).arg(st.port);
                if (addressLine.contains(at)) {
                    fail = {n + 1, QStringLiteral("address %1 is taken by line %2").arg(at).arg(addressLine.value(at))};
                } else {
                    addressLine.insert(at, n + 1);
                    keys.insert(st.key);
                    site.subStations.append(st);
                }
            }
        } else if (verb == QLatin1String("at")) {
            SimEvent e;
            if (!parseEvent(w, &e, &what)) {
                fail = {n + 1, what};
            } else {
                // Kept because the check against the devices runs after this loop, when n no
                // longer tells where the event stood.
                e.line = n + 1;
                site.events.append(e);
            }
        } else if (SimFaceSiteParser::handles(verb)) {
            if (!SimFaceSiteParser::parse(w, site, &what))
                fail = {n + 1, what};
        } else {
            fail = {n + 1, QStringLiteral("unknown statement '%1' (option, device, substation, at or face-...)").arg(verb)};
        }
    }

    // Events may name devices defined further down; check them now.
    const SimSite probe(site);
    for (int i = 0; i < site.events.size() && fail.line == 0; ++i) {
        SimEvent &e = site.events[i];
        // An alarm without channel= still carries -1 and means the first channel or alarm input.
        // This must come before the check, which refuses negative channels.
        if (e.channel < 0)
            e.channel = 0;
        QString what;
        if (!probe.checkEvent(e, &what))
            fail = {e.line, what};
    }

    if (fail.line != 0) {
        if (error)
            *error = QStringLiteral("%1, line %2: %3").arg(sourceName).arg(fail.line).arg(fail.what);
        return false;
    }
    *out = site;
    return true;
}
