#pragma once

#include <QByteArray>
#include <QString>

// One device that answered the network search (a 620-byte entry of the
// search answer), copied out of the back end's array.
struct OnlineDeviceInfo
{
    enum {
        Size = 620,
        KindOffset = 0,
        AddressOffset = 4, AddressBytes = 128,
        PortOffset = 132,
        IdentityOffset = 392, IdentityBytes = 128,
        TypeOffset = 520, TypeBytes = 32,
        ReverseOffset = 552,
        SerialOffset = 556, SerialBytes = 64
    };

    int kind = 0;
    QString address;
    int port = 0;
    QByteArray identity;  // raw, compared byte for byte
    QString type;
    int reverseFlag = 0;
    QByteArray serialBytes;
    QString serial;

    // entry: at least Size bytes.
    static OnlineDeviceInfo fromEntry(const unsigned char *entry);
    // Login style the device is added with: 3 reverse when flagged, else 1.
    int loginStyle() const { return reverseFlag == 1 ? 3 : 1; }
    bool isDecoder() const;
    bool sameDevice(const OnlineDeviceInfo &o) const
    {
        return identity == o.identity && serialBytes == o.serialBytes;
    }

    // Dotted addresses compared part by part as numbers (a non-number counts
    // as 0) over the parts both have: "192.168.1.9" before "192.168.1.10".
    static bool addressLess(const QString &a, const QString &b);
};
