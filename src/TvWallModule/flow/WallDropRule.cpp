/*
 * Turns a dropped output text into a binding in the edit state. The checks run from the text to
 * the decoder to the wall, and the store is written only after the last one passes, so a refused
 * drop changes nothing there.
 */
#include "WallDropRule.h"

#include "DecodeText.h"
#include "DecoderFamily.h"
#include "TvWallManage.h"
#include "Utf8Text.h"

WallDropRule::Result WallDropRule::drop(TvWallManage *store, bool hasText, const QByteArray &text, const Cell &cell,
                                        const DeviceDBInfo &decoder)
{
    // Starts as InvalidOperator, so the early returns that set no outcome refuse the drop.
    Result r;
    DecodeText::Parsed parsed;
    if (!hasText || !DecodeText::parse(text, &parsed) || parsed.kind == DecodeText::DecoderItem)
        return r;
    if (decoder.deviceId != parsed.deviceId)
        return r;
    const DecoderFamily::Family family = DecoderFamily::of(decoder);
    DecodingRecord &b = r.binding;
    b.tvSN = cell.wallId;
    b.deviceid = parsed.deviceId;
    b.screen = cell.screen;
    b.row = cell.row;
    b.col = cell.col;
    if (family == DecoderFamily::Dcm2207) {
        if (parsed.kind != DecodeText::NamedOutput)
            return r;
        Utf8Text::copy(b.decodeid, parsed.middle);
    } else if (family == DecoderFamily::Kq5514) {
        if (parsed.kind != DecodeText::NumberedOutput || parsed.outputNumber > decoder.videoOutNum)
            return r;
        // Output numbers count from 1 and channels from 0, so output 3 becomes channel 2.
        b.channel = parsed.outputNumber - 1;
    } else {
        return r;
    }
    if (store->hasOtherEditDecoder(b)) {
        r.outcome = DifferentMaster;
        return r;
    }
    if (store->isOutputBound(b)) {
        r.outcome = RepeatBind;
        return r;
    }
    store->updateEditDecoding(b);
    // A sub-station's decoder is bound too, but leaves the family flag and master alone.
    if (parsed.deviceId < DecoderFamily::FirstSubStationId) {
        if (family == DecoderFamily::Dcm2207) {
            store->setEditFamilyFlag(0);
            store->setEditMaster(parsed.deviceId);
        } else {
            store->setEditFamilyFlag(1);
        }
    }
    r.decoder = decoder;
    r.outcome = Bound;
    return r;
}
