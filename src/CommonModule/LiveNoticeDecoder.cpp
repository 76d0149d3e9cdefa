#include "LiveNoticeDecoder.h"

#include "AnswerFields.h"
#include "DEVICENOTICE.h"
#include "NoticeDecoderTable.h"

namespace {

typedef NoticeDecoderTable T;

// 201, 203: the window handle in param3, channel counted from 1.
T::Outcome openClose(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.channel = AnswerFields::plusOne(m.value2);
    n.param3 = m.value4;
    return T::Broadcast;
}

T::Outcome recording(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.channel = AnswerFields::plusOne(m.value2);
    return T::Broadcast;
}

// The snapshot answer keeps its channel counted from 0.
T::Outcome snapshot(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.channel = m.value2;
    return T::Broadcast;
}

// The back end hands a block back: freed, nothing to tell.
T::Outcome blockReturned(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::answer(n, m);
    return T::Silent;
}

// The rectangle copied for the request comes back here and goes no further.
T::Outcome windowRect(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    n.result = AnswerFields::plusOne(m.value1);
    n.subCode = m.value2;
    n.deviceId = AnswerFields::text(m.text1);
    n.param3 = m.value3;
    n.param4 = m.value2;
    return T::Silent;
}

} // namespace

void LiveNoticeDecoder::addTo(NoticeDecoderTable &table)
{
    table.add(LogicCode::StartRealPlay, openClose);
    table.add(LogicCode::StopRealPlay, openClose);
    table.add(LogicCode::StartLocalRecord, recording);
    table.add(LogicCode::StopLocalRecord, recording);
    table.add(LogicCode::CaptureRealPicture, snapshot);
    table.add(LogicCode::LiveBlockReturned, blockReturned, T::always);
    table.add(LogicCode::SetLiveWindowRect, windowRect, T::always);
}
