#pragma once

#include <QString>

struct DecoderNodeBuffer;

// The decisions of the node dialog that need no window: what a link state
// or a link result reads as, which reported nodes count, which searched
// decoders are offered.
class NvdNodeRules
{
public:
    // The status text of a node's link state (1006).
    static QString linkStateText(int state);
    // The status text of a failed link answer's result (1005).
    static QString linkResultText(int result);
    // Copies the reported nodes into out, in order, dropping a node whose
    // identifier, or whose address and port, an earlier kept one has; at
    // most the buffer's 64. Returns the count kept.
    static int keepNodes(const DecoderNodeBuffer &reported, DecoderNodeBuffer *out);
    // Only decoders of the master's own family can become its nodes.
    static bool offered(const QByteArray &type);
    // type with "-master" appended unless it ends with it, within size - 1 bytes.
    static QByteArray masterType(const QByteArray &type, int size);
};
