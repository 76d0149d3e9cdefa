/*
 * Registers the decoders of four talk codes; each fills the common device fields, takes the
 * channel from value2 and has the notice broadcast.
 */
#include "TalkNoticeDecoder.h"

#include "AnswerFields.h"
#include "DEVICENOTICE.h"
#include "NoticeDecoderTable.h"

namespace {

typedef NoticeDecoderTable T;

// 701, 702: channel counted from 1.
T::Outcome startStop(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    // This answer counts from 0, so a value2 of 3 becomes channel 4.
    n.channel = AnswerFields::plusOne(m.value2);
    return T::Broadcast;
}

// 703, 704: channel as the back end counts it, and a text.
T::Outcome report(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    // Not shifted as in startStop: a value2 of 3 stays 3.
    n.channel = m.value2;
    n.text = AnswerFields::text(m.text2);
    return T::Broadcast;
}

} // namespace

void TalkNoticeDecoder::addTo(NoticeDecoderTable &table)
{
    table.add(LogicCode::StartTalk, startStop);
    table.add(LogicCode::StopTalk, startStop);
    table.add(LogicCode::TalkReport, report);
    table.add(LogicCode::TalkEnded, report);
}
