/*
 * Holds the rules for a master's nodes: it words link states and results for the operator, drops
 * repeated nodes from a reported list, and decides which types are offered and how a master's type
 * is written. The functions keep no changing state between calls.
 */
#include "NvdNodeRules.h"

#include "DecoderFamily.h"
#include "DecoderReplyBuffers.h"

#include <QCoreApplication>

#include <cstring>

namespace {

QString text(const char *source)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
    // translation and returns the source text.
    return QCoreApplication::translate("NVDConfigWidget", source);
}

} // namespace

QString NvdNodeRules::linkStateText(int state)
{
    switch (state) {
    case DecoderNodeRecord::Online: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "online"));
    case DecoderNodeRecord::NetworkTimeout: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "net error, time out!"));
    case DecoderNodeRecord::LoginRefused: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "user or pass invalid"));
    case DecoderNodeRecord::NotADecoder: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "not nvd device!"));
    case DecoderNodeRecord::NodeExists: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "node exists!"));
    case DecoderNodeRecord::OtherMaster: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "added by other!"));
    default: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "unknown"));
    }
}

QString NvdNodeRules::linkResultText(int result)
{
    // Codes not listed, such as -9994 and -9993, read as "unknown".
    switch (result) {
    case -9998: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "add failed!"));
    case -9997: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "user or pass invalid!"));
    case -9996: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "net error, time out!"));
    case -9995: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "locked!"));
    case -9992: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "not nvd device!"));
    case -9991: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "node exists!"));
    case -9990: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "added by other!"));
    default: return text(QT_TRANSLATE_NOOP("NVDConfigWidget", "unknown"));
    }
}

int NvdNodeRules::keepNodes(const DecoderNodeBuffer &reported, DecoderNodeBuffer *out)
{
    // Leaves unused entries zeroed. out must not be the reported buffer itself, which would be
    // wiped before it is read.
    std::memset(out, 0, sizeof *out);
    int kept = 0;
    for (int i = 0; i < reported.usedNodes(); ++i) {
        const DecoderNodeRecord &r = reported.nodes[i];
        bool repeated = false;
        for (int k = 0; k < kept && !repeated; ++k) {
            const DecoderNodeRecord &o = out->nodes[k];
            // A shared node id or the same address and port makes a repeat. Empty ids are not
            // compared, or all nodes without one would collapse into the first. The earliest entry
            // wins: with A, B and A again, A and B stay and the count is 2.
            repeated = (!r.nodeIdText().isEmpty() && o.nodeIdText() == r.nodeIdText())
                       || (o.addressText() == r.addressText() && o.port == r.port);
        }
        if (!repeated)
            out->nodes[kept++] = r;
    }
    out->count = kept;
    return kept;
}

bool NvdNodeRules::offered(const QByteArray &type)
{
    return DecoderFamily::of(QString::fromLatin1(type)) == DecoderFamily::Dcm2207;
}

QByteArray NvdNodeRules::masterType(const QByteArray &type, int size)
{
    static const QByteArray suffix("-master");
    // size includes the closing zero. With 32, a type that already has the suffix keeps up to 31
    // bytes; another keeps up to 24, followed by the 7 of the suffix. A size of 7 or less has no
    // room for the suffix, so the type is only cut.
    if (type.endsWith(suffix) || size <= suffix.size())
        return type.left(size - 1);
    return type.left(size - 1 - suffix.size()) + suffix;
}
