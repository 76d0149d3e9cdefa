/*
 * Answers a client's requests about the nodes of a simulated master decoder: list, search, link,
 * unlink and show position. A master's state is kept by key and gets its first nodes from the
 * first call that goes through master(). handle() changes that state at once, copies what the
 * answer must show, and leaves the writing of the client's buffer to a callback given the latency.
 * The search list also decides which addresses can be linked.
 */
#include "SimDecoderNodes.h"

#include "LogicMdlCodes.h"
#include "SimContext.h"
#include "SimDeviceFamily.h"


#include <algorithm>
#include <cstring>

namespace {

// Layouts the client sends and reads.
enum {
    // The fields fill 316 of a node record's 332 bytes and 336 of an online entry's 400; the rest
    // stays as the client's buffer had it.
    NodeRecordSize = 332, NodeMax = 64, NodeIdSize = 48, NodeStateOffset = 48,
    NodeAddressOffset = 52, NodeAddressSize = 256, NodePortOffset = 308, NodeWebPortOffset = 312,
    OnlineEntrySize = 400, OnlineMacSize = 40, OnlineAddressOffset = 40, OnlineAddressSize = 256,
    OnlinePortOffset = 296, OnlineWebPortOffset = 300, OnlineTypeOffset = 304, OnlineTypeSize = 32,
    OnlineBufferMax = 200,
    LinkAddressSize = 256, LinkPortOffset = 256, LinkWebPortOffset = 260
};
enum { LinkAction = 1, UnlinkAction = 2, ShowPosition = 1, HidePosition = 2 };

void putInt(void *buffer, int offset, int value)
{
    std::memcpy(static_cast<char *>(buffer) + offset, &value, sizeof value);
}

int getInt(const void *buffer, int offset)
{
    int v = 0;
    std::memcpy(&v, static_cast<const char *>(buffer) + offset, sizeof v);
    return v;
}

void putField(void *buffer, int offset, int size, const QByteArray &text)
{
    SimDeviceFamily::putText(static_cast<char *>(buffer) + offset, size, text);
}

// The answer's value1 for a result the client is to see.
int value1For(int clientResult)
{
    return clientResult - 1;
}

// a.b.c.<last>, from the master's address.
QByteArray neighbour(const QString &ip, int last)
{
    QStringList parts = ip.split(QLatin1Char('.'));
    if (parts.size() != 4)
        parts = QStringList{QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("10"), QString()};
    parts[3] = QString::number(last);
    return parts.join(QLatin1Char('.')).toUtf8();
}

void fillNodes(void *buffer, const QList<SimDecoderNode> &nodes)
{
    // The count comes first and the records start at byte 4, so the second one is at 4 + 332 =
    // 336. The buffer must hold 4 + n * 332 bytes, up to 21,252; its size isn't known here.
    const int n = qMin(nodes.size(), int(NodeMax));
    putInt(buffer, 0, n);
    for (int i = 0; i < n; ++i) {
        const SimDecoderNode &d = nodes.at(i);
        const int at = 4 + i * NodeRecordSize;
        putField(buffer, at, NodeIdSize, d.id);
        putInt(buffer, at + NodeStateOffset, d.linkState);
        putField(buffer, at + NodeAddressOffset, NodeAddressSize, d.address);
        putInt(buffer, at + NodePortOffset, d.port);
        putInt(buffer, at + NodeWebPortOffset, d.webPort);
    }
}

} // namespace

bool SimDecoderNodes::handles(int code)
{
    return code == LogicCode::RefreshDecoderOnline || code == LogicCode::ModifyNVDecoder
           || code == LogicCode::GetDecoderNodes || code == LogicCode::PositionDecoderNode;
}

SimDecoderNodes::Master &SimDecoderNodes::master(const QString &key, const SimDeviceSpec &decoder)
{
    Master &m = m_masters[key];
    // The flag, not an empty list, marks a new master: one whose nodes were all unlinked must not
    // get them back.
    if (!m.seeded) {
        m.seeded = true;
        const int n = qBound(0, decoder.nodes, int(NodeMax));
        for (int i = 1; i <= n; ++i) {
            SimDecoderNode node;
            node.id = QStringLiteral("%1-node%2").arg(key).arg(i).toUtf8();
            node.address = decoder.ip.toUtf8();
            // Seeded nodes share the master's address and differ by port, as link() tells nodes
            // apart by both: a master at 8000 gets 8001, 8002 and so on.
            node.port = decoder.port + i;
            m.nodes.append(node);
        }
        m.nextNode = n + 1;
    }
    return m;
}

QList<SimDecoderNodes::Offered> SimDecoderNodes::network(const SimDeviceSpec &decoder,
                                                         const QList<SimDecoderNode> &nodes)
{
    QList<Offered> out;
    int mac = 1;
    auto add = [&](const QByteArray &address, int port, const QByteArray &type) {
        Offered o;
        o.mac = QStringLiteral("00:12:34:00:00:%1").arg(mac++, 2, 16, QLatin1Char('0')).toUtf8();
        o.address = address;
        o.port = port;
        o.type = type;
        out.append(o);
    };
    for (const SimDecoderNode &n : nodes)
        add(n.address, n.port, "DCM2207-NVD");
    for (int i = 1; i <= 3; ++i)
        add(neighbour(decoder.ip, 200 + i), 8000, "DCM2207-NVD");
    add(neighbour(decoder.ip, 210), 8000, "NVD-4HD");
    return out;
}

int SimDecoderNodes::link(Master &m, const QString &key, const SimDeviceSpec &decoder, const void *record,
                          QByteArray *nodeId)
{
    const QByteArray address = SimDeviceFamily::fieldText(static_cast<const char *>(record), LinkAddressSize);
    const int port = getInt(record, LinkPortOffset);
    // Checked before the search, because network() lists the linked nodes too and would offer one
    // for linking again.
    for (const SimDecoderNode &n : m.nodes) {
        if (n.address == address && n.port == port)
            return value1For(NodeExists);
    }
    const QList<Offered> found = network(decoder, m.nodes);
    const auto it = std::find_if(found.cbegin(), found.cend(),
                                 [&](const Offered &o) { return o.address == address && o.port == port; });
    if (it == found.cend())
        return value1For(NetworkTimeout);
    // The neighbour at .210 is found but has another type, so it ends here with -9999, not with
    // the -9997 of an unknown address.
    if (!it->type.startsWith("DCM2207"))
        return value1For(LinkFailed);
    SimDecoderNode node;
    // The counter only grows: with two seeded nodes, unlinking node 2 and then linking gives node
    // 3, so an old identifier doesn't come back for another decoder.
    node.id = QStringLiteral("%1-node%2").arg(key).arg(m.nextNode++).toUtf8();
    node.address = address;
    node.port = port;
    node.webPort = getInt(record, LinkWebPortOffset);
    m.nodes.append(node);
    *nodeId = node.id;
    return 0;
}

void SimDecoderNodes::handle(const LogicMessage &request, const QString &key, const SimDeviceSpec &decoder,
                             bool isDecoder, const int *fixedResult, qint64 latencyMs, SimContext &context)
{
    const int code = request.code;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    const QByteArray text2 = SimDeviceFamily::fieldText(request.text2, sizeof request.text2);
    void *const data = request.data;
    // A fixed result wins; otherwise a decoder starts from 0 and anything else gets -1.
    int result = fixedResult ? *fixedResult : isDecoder ? 0 : -1;
    int value2 = 0;
    QByteArray answerText = text2;
    QList<SimDecoderNode> nodes;
    QList<Offered> offered;
    if (isDecoder && result >= 0) {
        Master &m = master(key, decoder);
        switch (code) {
        case LogicCode::ModifyNVDecoder:
            // With a fixed result of 0 or more a link is answered but not made, and text2 goes
            // back unchanged; an unlink still takes effect.
            if (request.value1 == LinkAction && data && !fixedResult) {
                result = link(m, key, decoder, data, &answerText);
            } else if (request.value1 == UnlinkAction) {
                m.nodes.erase(std::remove_if(m.nodes.begin(), m.nodes.end(),
                                             [&](const SimDecoderNode &n) { return n.id == text2; }),
                              m.nodes.end());
            }
            break;
        case LogicCode::PositionDecoderNode:
            if (request.value3 == ShowPosition)
                m.shown.insert(text2);
            else if (request.value3 == HidePosition)
                m.shown.remove(text2);
            break;
        case LogicCode::GetDecoderNodes:
            nodes = m.nodes;
            break;
        case LogicCode::RefreshDecoderOnline:
            offered = network(decoder, m.nodes);
            break;
        default:
            break;
        }
    }
    if (code == LogicCode::ModifyNVDecoder)
        value2 = request.value1;
    // A search fills at most what the client said its buffer holds.
    const int room = qBound(0, request.value1, int(OnlineBufferMax));
    const intptr_t requester = request.requester;
    const int value3 = request.value3;
    // Values and lists are copied into the callback, but data is only a pointer: the client's
    // buffer must stay valid until the answer is written.
    context.answerAfter(latencyMs, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = code;
        m.requester = requester;
        m.value1 = result;
        m.value2 = value2;
        m.value3 = value3;
        m.data = data;
        SimDeviceFamily::putText(m.text1, sizeof m.text1, deviceId);
        SimDeviceFamily::putText(m.text2, sizeof m.text2, answerText);
        if (result < 0 || !data)
            return;
        if (code == LogicCode::GetDecoderNodes) {
            fillNodes(data, nodes);
        } else if (code == LogicCode::RefreshDecoderOnline) {
            // Entries start at byte 0 with no count in the buffer, so value2 carries it. With six
            // decoders found and room for four, the first four are written and value2 is 4.
            const int n = qMin(offered.size(), room);
            for (int i = 0; i < n; ++i) {
                const Offered &o = offered.at(i);
                const int at = i * OnlineEntrySize;
                putField(data, at, OnlineMacSize, o.mac);
                putField(data, at + OnlineAddressOffset, OnlineAddressSize, o.address);
                putInt(data, at + OnlinePortOffset, o.port);
                putInt(data, at + OnlineWebPortOffset, o.webPort);
                putField(data, at + OnlineTypeOffset, OnlineTypeSize, o.type);
            }
            m.value2 = n;
        }
    });
}

QList<SimDecoderNode> SimDecoderNodes::nodes(const QString &key, const SimDeviceSpec &decoder)
{
    return master(key, decoder).nodes;
}

void SimDecoderNodes::setNodes(const QString &key, const SimDeviceSpec &decoder, const QList<SimDecoderNode> &nodes)
{
    // Going through master() marks it seeded, so a later call keeps this list. Nodes past 64 are
    // dropped, and nextNode never falls: from 3, five nodes raise it to 6 while one leaves it at
    // 3.
    Master &m = master(key, decoder);
    m.nodes = nodes.mid(0, NodeMax);
    m.nextNode = qMax(m.nextNode, m.nodes.size() + 1);
}

bool SimDecoderNodes::setLinkState(const QString &key, const SimDeviceSpec &decoder, const QByteArray &nodeId,
                                   int state)
{
    // Taken by reference so that the stored node changes, not a copy. An unknown identifier
    // changes no node and gives false.
    for (SimDecoderNode &n : master(key, decoder).nodes) {
        if (n.id == nodeId) {
            n.linkState = state;
            return true;
        }
    }
    return false;
}

QStringList SimDecoderNodes::positionsShown(const QString &key) const
{
    QStringList out;
    // value() gives an empty Master for an unknown key, so asking creates nothing. The sort below
    // is needed because a QSet has no fixed order.
    for (const QByteArray &id : m_masters.value(key).shown)
        out << QString::fromUtf8(id);
    out.sort();
    return out;
}
