// The reply buffers a decoder fills for requests 1006 (its nodes) and 1008
// (its outputs). The requester allocates them zeroed (LogicBlock::AllocBlock)
// and gets them back attached to the answer. Packed little-endian; counts and
// texts are read only through the bounded accessors.
#pragma once

#include "LogicBlock.h"
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the decoder buffers are little-endian");

#pragma pack(push, 1)

// One node of a master decoder (332 bytes).
struct DecoderNodeRecord
{
    // Link states the decoder reports; the node page shows others as unknown.
    enum LinkState { Online = 0, NetworkTimeout = 2, LoginRefused = 3, NotADecoder = 4, NodeExists = 5,
                     OtherMaster = 6 };

    char nodeId[48];
    int32_t linkState;
    char address[256];
    int32_t port;
    int32_t webPort;
    char extra[16];  // carried along, never interpreted

    QString nodeIdText() const;
    QString addressText() const;
};

// Reply of request 1006 (21,252 bytes).
struct DecoderNodeBuffer
{
    enum { MaxNodes = 64 };

    int32_t count;
    DecoderNodeRecord nodes[MaxNodes];

    int usedNodes() const { return qBound(0, int(count), int(MaxNodes)); }
};

// One output of a decoder (1,608 bytes); only these fields are read.
struct DecoderOutputEntry
{
    enum State { Usable = 1, Unusable = 2 };

    int32_t state;
    char outputId[48];  // what a binding stores as decodeid
    char name[1556];    // zero-terminated; read within the entry

    QByteArray outputIdText() const;
    QString nameText() const;
};

// Reply of request 1008 (205,956 bytes; the last 128 are not read).
struct DecoderOutputBuffer
{
    enum { MaxOutputs = 128 };

    int32_t count;
    DecoderOutputEntry outputs[MaxOutputs];
    char unread[128];

    int usedOutputs() const { return qBound(0, int(count), int(MaxOutputs)); }
};

#pragma pack(pop)

static_assert(sizeof(DecoderNodeRecord) == 332, "node record");
static_assert(offsetof(DecoderNodeRecord, linkState) == 48, "node record");
static_assert(offsetof(DecoderNodeRecord, address) == 52, "node record");
static_assert(offsetof(DecoderNodeRecord, port) == 308, "node record");
static_assert(offsetof(DecoderNodeRecord, webPort) == 312, "node record");
static_assert(offsetof(DecoderNodeRecord, extra) == 316, "node record");
static_assert(sizeof(DecoderNodeBuffer) == 21252, "node buffer");
static_assert(sizeof(DecoderOutputEntry) == 1608, "output entry");
static_assert(offsetof(DecoderOutputEntry, outputId) == 4, "output entry");
static_assert(offsetof(DecoderOutputEntry, name) == 52, "output entry");
static_assert(sizeof(DecoderOutputBuffer) == 205956, "output buffer");
static_assert(offsetof(DecoderOutputBuffer, outputs) == 4, "output buffer");
