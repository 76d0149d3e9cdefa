#pragma once

#include "DeviceDBInfo.h"

#include <QString>

#include <cstddef>

// One device channel as the back end exchanges it with a face server; 720
// bytes, texts UTF-8. Records built here start all
// zero and leave the code empty; the server fills it in its own records.
struct FaceServerDevice
{
    char code[128];        // the channel's code on the face server
    char address[256];     // device address
    int port;
    int channel;           // counted from 1
    int zero;
    char user[64];
    char password[64];
    int maker;             // device manufacturer code
    unsigned char reserved[192];

    FaceServerDevice();
    // The channel of a managed device; texts cut to fit.
    static FaceServerDevice fromDevice(const DeviceDBInfo &device, int channel);

    QString codeText() const;
    QString addressText() const;
};
static_assert(sizeof(FaceServerDevice) == 720, "FaceServerDevice is exchanged as 720 bytes");
static_assert(offsetof(FaceServerDevice, channel) == 388, "the bridge adjusts the channel at byte 388");
