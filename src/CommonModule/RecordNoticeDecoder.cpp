#include "RecordNoticeDecoder.h"

#include "AnswerFields.h"
#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "LogicBlock.h"
#include "NoticeDecoderTable.h"

#include <QDebug>

namespace {

typedef NoticeDecoderTable T;

// The segments an answer 501 carries: the count comes from the back end, and a
// batch never holds more than RecordSegmentMax segments.
int searchSegments(const LogicMessage &m)
{
    const int count = AnswerFields::low32(m.wide2);
    if (count > LogicBlock::RecordSegmentMax) {
        qWarning() << "CCommon: record search answer of" << AnswerFields::text(m.text1) << "claims" << count
                   << "segments; kept the first" << int(LogicBlock::RecordSegmentMax);
        return LogicBlock::RecordSegmentMax;
    }
    return count;
}

// A batch of found segments; a count of 0 or less ends one search. The
// notice gets a copy of its own (listeners may hold the notice); the block
// of the queued answer is the bridge's and goes after the broadcast.
T::Outcome search(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    n.subCode = LogicCode::RecordSearchSubCode;
    n.result = AnswerFields::plusOne(m.value1);
    n.channel = m.value2;
    n.deviceId = AnswerFields::text(m.text1);
    n.count = qMin(AnswerFields::low32(m.wide2), int(LogicBlock::RecordSegmentMax));
    if (n.count > 0 && m.data) {
        n.ownedBlock = LogicBlock::CopyBlock(m.data, size_t(n.count) * LogicBlock::RecordAttributeSize);
        n.data = n.ownedBlock;
    }
    return T::Broadcast;
}

// 503, 505: the play handle in param3, channel counted from 0.
T::Outcome playback(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.param3 = m.value3;
    n.channel = m.value2;
    return T::Broadcast;
}

T::Outcome pause(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.channel = m.value2;
    return T::Broadcast;
}

// 510, 511: the recording travels back in the third text.
T::Outcome download(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.channel = m.value2;
    if (n.code == LogicCode::StartDownload)
        n.text = AnswerFields::text(m.text2);
    n.ownedBlock = LogicBlock::CopyBlock(m.text3, LogicBlock::RecordAttributeSize);
    n.data = n.ownedBlock;
    return T::Broadcast;
}

// The two times travel as a record attribute's 64-bit ints at 16 and 24.
T::Outcome downloadProgress(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.param4 = m.value1;
    n.channel = m.value2;
    n.text = AnswerFields::text(m.text2);
    n.ownedBlock = LogicBlock::AllocBlock(LogicBlock::RecordAttributeSize);
    if (n.ownedBlock) {
        const qint64 a = m.value3, b = m.value4;
        std::memcpy(static_cast<unsigned char *>(n.ownedBlock) + 16, &a, sizeof a);
        std::memcpy(static_cast<unsigned char *>(n.ownedBlock) + 24, &b, sizeof b);
    }
    n.data = n.ownedBlock;
    return T::Broadcast;
}

// The request's rectangle comes back and is freed.
T::Outcome windowRect(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    n.result = AnswerFields::plusOne(m.value1);
    n.subCode = m.value2;
    n.param3 = m.value3;
    n.param4 = m.value4;
    n.deviceId = AnswerFields::text(m.text1);
    return T::Broadcast;
}

T::Outcome ended(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::answer(n, m);
    n.param3 = m.value3;
    n.text = AnswerFields::text(m.text3);
    return T::Broadcast;
}

T::Outcome snapshot(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.param3 = m.value3;
    n.channel = m.value2;
    n.text = AnswerFields::text(m.text2);
    return T::Broadcast;
}

} // namespace

void RecordNoticeDecoder::keepSearchBlock(LogicMessage &answer)
{
    const int count = searchSegments(answer);
    answer.data = count > 0 && answer.data
                      ? LogicBlock::CopyBlock(answer.data, size_t(count) * LogicBlock::RecordAttributeSize)
                      : nullptr;
}

void RecordNoticeDecoder::addTo(NoticeDecoderTable &table)
{
    table.add(LogicCode::SearchRecordFiles, search, T::always);
    table.add(LogicCode::StartPlayback, playback);
    table.add(LogicCode::StopPlayback, playback);
    table.add(LogicCode::PausePlayback, pause);
    table.add(LogicCode::StartDownload, download);
    table.add(LogicCode::StopDownload, download);
    table.add(LogicCode::DownloadProgress, downloadProgress);
    table.add(LogicCode::SetPlaybackWindowRect, windowRect, T::always);
    table.add(LogicCode::PlaybackEnded, ended);
    table.add(LogicCode::LocalPlayEnded, ended);
    table.add(LogicCode::CapturePlaybackPicture, snapshot);
}
