/*
 * Registers the decoders of three PTZ codes: direction and lens answers share one that broadcasts,
 * while reports are decoded with a silent outcome.
 */
#include "PtzNoticeDecoder.h"

#include "AnswerFields.h"
#include "DEVICENOTICE.h"
#include "NoticeDecoderTable.h"

namespace {

typedef NoticeDecoderTable T;

T::Outcome control(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.param3 = m.value3;
    n.param4 = m.value4;
    n.channel = m.value2;
    return T::Broadcast;
}

T::Outcome report(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    // The channel comes from value3 here, but from value2 in control().
    n.channel = m.value3;
    return T::Silent;
}

} // namespace

void PtzNoticeDecoder::addTo(NoticeDecoderTable &table)
{
    table.add(LogicCode::PtzDirection, control);
    table.add(LogicCode::PtzLens, control);
    table.add(LogicCode::PtzReport, report);
}
