/*
 * Maps answer codes to a decode function and an optional release rule, and fills the fields many
 * answers share. standard() lets each family add its codes to one table, which is read-only from
 * then on.
 */
#include "NoticeDecoderTable.h"

#include "AlarmNoticeDecoder.h"
#include "AnswerFields.h"
#include "DEVICENOTICE.h"
#include "DecoderNoticeDecoder.h"
#include "DeviceNoticeDecoder.h"
#include "FaceNoticeDecoder.h"
#include "LiveNoticeDecoder.h"
#include "PtzNoticeDecoder.h"
#include "RecordNoticeDecoder.h"
#include "TalkNoticeDecoder.h"

void NoticeDecoderTable::add(int code, Decode decode, Releases releases)
{
    Entry e;
    e.decode = decode;
    e.releases = releases;
    // A code added twice keeps only the later entry.
    m_entries.insert(code, e);
}

const NoticeDecoderTable::Entry *NoticeDecoderTable::find(int code) const
{
    auto it = m_entries.constFind(code);
    // Points into the hash, so it must not be kept across a later add.
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

bool NoticeDecoderTable::releasesBlock(const LogicMessage &m, intptr_t bridge) const
{
    const Entry *e = find(m.code);
    // An unknown code, an entry without a rule or a null block all give false, and the rule is not
    // called.
    return e && e->releases && m.data && e->releases(m, bridge);
}

void NoticeDecoderTable::answer(DEVICENOTICE &n, const LogicMessage &m)
{
    n.subCode = n.code;
    // A value1 of 0 becomes result 1, which NoticeView::succeeded() tests for.
    n.result = AnswerFields::plusOne(m.value1);
}

void NoticeDecoderTable::deviceAnswer(DEVICENOTICE &n, const LogicMessage &m)
{
    answer(n, m);
    n.deviceId = AnswerFields::text(m.text1);
}

const NoticeDecoderTable &NoticeDecoderTable::standard()
{
    static const NoticeDecoderTable table = [] {
        NoticeDecoderTable t;
        LiveNoticeDecoder::addTo(t);
        DeviceNoticeDecoder::addTo(t);
        RecordNoticeDecoder::addTo(t);
        PtzNoticeDecoder::addTo(t);
        TalkNoticeDecoder::addTo(t);
        AlarmNoticeDecoder::addTo(t);
        FaceNoticeDecoder::addTo(t);
        DecoderNoticeDecoder::addTo(t);
        return t;
    }();
    return table;
}
