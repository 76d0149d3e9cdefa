// The records of a master decoder's node search (1004) and links (1005).
// Packed little-endian; texts are read only within their fields.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)

// One decoder found on the master's network (400 bytes); the search answer
// is an array of them.
struct NvdOnlineNode
{
    enum { BufferEntries = 200 };

    char mac[40];
    char address[256];
    int32_t port;
    int32_t webPort;
    char type[32];
    char mark[64];

    QByteArray macText() const { return QByteArray(mac, int(qstrnlen(mac, sizeof mac))); }
    QByteArray addressText() const { return QByteArray(address, int(qstrnlen(address, sizeof address))); }
    QByteArray typeText() const { return QByteArray(type, int(qstrnlen(type, sizeof type))); }
    static void put(char *field, size_t size, const QByteArray &text)
    {
        std::memset(field, 0, size);
        std::memcpy(field, text.constData(), qMin(size - 1, size_t(text.size())));
    }
};

// What a link (1005 action 1) hands the master (360 bytes).
struct NvdLinkInfo
{
    char address[256];
    int32_t port;
    int32_t webPort;
    char user[16];
    char password[16];
    char reserved[64];

    QByteArray addressText() const { return QByteArray(address, int(qstrnlen(address, sizeof address))); }
};

#pragma pack(pop)

static_assert(sizeof(NvdOnlineNode) == 400, "online node");
static_assert(offsetof(NvdOnlineNode, port) == 296, "online node");
static_assert(offsetof(NvdOnlineNode, type) == 304, "online node");
static_assert(offsetof(NvdOnlineNode, mark) == 336, "online node");
static_assert(sizeof(NvdLinkInfo) == 360, "link record");
static_assert(offsetof(NvdLinkInfo, port) == 256, "link record");
static_assert(offsetof(NvdLinkInfo, user) == 264, "link record");
static_assert(offsetof(NvdLinkInfo, password) == 280, "link record");
