#pragma once

#include <QString>

class DeviceDBInfo;
struct DecodingRecord;

// The decoder families, told by the prefix of the device record's model text.
class DecoderFamily
{
public:
    enum Family { Other, Dcm2207, Kq5514 };
    // Ids from here on name devices of sub-stations.
    enum { FirstSubStationId = 10000 };

    static Family of(const QString &model);
    static Family of(const DeviceDBInfo &device);
    // The decoder's name, "/" and the binding's output: the identifier
    // (DCM2207) or the output counted from 1 (KQ_DCM_5514); the bare name otherwise.
    static QString screenLabel(const DeviceDBInfo &device, const DecodingRecord &binding);
};
