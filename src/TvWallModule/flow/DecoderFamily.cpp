/*
 * Sorts decoders into families by a case-sensitive prefix of the model text and builds the screen
 * label that suits each family.
 */
#include "DecoderFamily.h"

#include "DeviceDBInfo.h"
#include "TvWallRecords.h"
#include "Utf8Text.h"

DecoderFamily::Family DecoderFamily::of(const QString &model)
{
    if (model.startsWith(QLatin1String("DCM2207")))
        return Dcm2207;
    if (model.startsWith(QLatin1String("KQ_DCM_5514")))
        return Kq5514;
    return Other;
}

DecoderFamily::Family DecoderFamily::of(const DeviceDBInfo &device)
{
    return of(device.devstyle);
}

QString DecoderFamily::screenLabel(const DeviceDBInfo &device, const DecodingRecord &binding)
{
    switch (of(device)) {
    case Dcm2207:
        return device.name + QStringLiteral("/%1").arg(Utf8Text::read(binding.decodeid));
    case Kq5514:
        // The stored channel counts from 0: channel 2 of a decoder named "Hall" gives "Hall/3".
        return device.name + QStringLiteral("/%1").arg(binding.channel + 1);
    case Other:
        break;
    }
    return device.name;
}
