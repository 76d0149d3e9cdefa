/*
 * Turns the answers of face servers into notices. Each decoder here fills a DEVICENOTICE from one
 * LogicMessage and returns T::Broadcast, and addTo enters the decoders in the table under their
 * codes. Most of them begin with T::answer, directly or through serverAnswer, and then move
 * values, texts and data pointers into the notice. A notice field changes its meaning with the
 * code, so what is stored here has to match what FaceNoticeView reads back for that code.
 */
#include "FaceNoticeDecoder.h"

#include "AnswerFields.h"
#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "LogicBlock.h"
#include "NoticeDecoderTable.h"
#include "NoticeRoad.h"

#include <QDebug>

namespace {

typedef NoticeDecoderTable T;

// Most server answers: sub-code, result and the server id as text.
void serverAnswer(DEVICENOTICE &n, const LogicMessage &m)
{
    T::answer(n, m);
    // FaceNoticeView::serverId parses this text back into a number, so it has to stay plain
    // decimal.
    n.text = QString::number(m.value3);
}

T::Outcome serverReport(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::answer(n, m);
    n.param3 = m.value1;
    return T::Broadcast;
}

T::Outcome addPerson(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::answer(n, m);
    // Only the pointer is handed on; FaceNoticeView::featureCopy gives it to the sender of the
    // request, which frees it.
    n.data = m.data;
    return T::Broadcast;
}

T::Outcome compareRecords(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::answer(n, m);
    n.param3 = m.value3;
    n.param4 = m.value4;
    n.count = m.value2;
    n.data2 = m.data;
    n.data3 = m.items244;
    return T::Broadcast;
}

// The values are placed differently from compareRecords: here value2 goes to param4 and count is
// not set.
T::Outcome addVisitor(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::answer(n, m);
    n.param3 = m.value3;
    n.param4 = m.value2;
    n.data = m.data;
    n.data2 = m.items244;
    n.data3 = m.items1080;
    return T::Broadcast;
}

// 906 (by picture) and 907 (by text): the matched faces, copied into the
// notice's own 1,080-byte items.
T::Outcome manualCompare(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    // Both comparison codes share this decoder, so n.code must be set before it runs. By picture,
    // value1 passes through plusOne; by text, it is kept as it came and text1 is added.
    if (n.code == LogicCode::ManuIntelCompare) {
        n.subCode = n.code;
        n.param3 = AnswerFields::plusOne(m.value1);
    } else {
        n.param3 = m.value1;
        n.text = AnswerFields::text(m.text1);
    }
    n.param4 = m.value3;
    // The count comes from the back end: a notice carries at most AlarmItemMax items.
    n.count = m.value2;
    if (n.count > LogicBlock::AlarmItemMax) {
        qWarning() << "CCommon: comparison answer" << n.code << "claims" << n.count
                   << "faces; kept the first" << int(LogicBlock::AlarmItemMax);
        // Cut before the copy below, because count sets its size: three faces copy three items.
        n.count = LogicBlock::AlarmItemMax;
    }
    // A negative count must not reach the cast to size_t, where -1 would become a huge length.
    if (n.count > 0) {
        n.items1080 = LogicBlock::CopyBlock(m.data, size_t(n.count) * DEVICENOTICE::Item1080);
        // itemCount is set only when the copy exists, so readers of items1080 go by itemCount;
        // count keeps its number even if the copy failed.
        if (n.items1080)
            n.itemCount = n.count;
    }
    return T::Broadcast;
}

// The login answer borrows general fields: the address travels in deviceId, the port in channel
// and the user in timeText.
T::Outcome serverLogin(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    serverAnswer(n, m);
    n.deviceId = AnswerFields::text(m.text1);
    n.channel = m.value2;
    n.timeText = AnswerFields::text(m.text2);
    // The third text echoes the server's password: it is not broadcast.
    return T::Broadcast;
}

T::Outcome serverOnly(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    serverAnswer(n, m);
    return T::Broadcast;
}

T::Outcome serverList(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    serverAnswer(n, m);
    n.count = m.value2;
    n.data = m.data;
    return T::Broadcast;
}

// 911 to 913 fill the caller's reply buffer.
T::Outcome serverSearch(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &road)
{
    serverAnswer(n, m);
    n.count = m.value2;
    n.data = m.data;
    n.param3 = m.value4;
    n.auxText = AnswerFields::text(m.text1);
    // The returned capacity is not needed here, since no entry of the buffer is changed.
    road.takeReplyCapacity(m.data, 0);
    return T::Broadcast;
}

// The caller's channel entry, its channel counted from 1 again.
T::Outcome addDevice(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    serverAnswer(n, m);
    n.data = m.data;
    n.auxText = AnswerFields::text(m.text1);
    n.deviceId = AnswerFields::text(m.text2);
    // n.data is the same pointer, so listeners see the raised channel: a stored 4 reads as 5. An
    // answer without a record skips the step.
    if (m.data)
        AnswerFields::incrementInt(m.data, LogicBlock::FaceServerChannelField);
    return T::Broadcast;
}

T::Outcome modifyDevice(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    serverAnswer(n, m);
    n.data = m.data;
    return T::Broadcast;
}

// The two texts are swapped compared with addDevice: here text1 goes to deviceId and text2 to
// auxText.
T::Outcome deleteDevice(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    serverAnswer(n, m);
    n.param2 = m.value2;
    n.param3 = m.value4;
    n.param4 = AnswerFields::low32(m.wide1);
    n.auxText = AnswerFields::text(m.text2);
    n.deviceId = AnswerFields::text(m.text1);
    return T::Broadcast;
}

// The server's channel entries in the caller's reply buffer, their channels
// counted from 1 again; never more entries than the buffer holds.
T::Outcome serverDevices(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &road)
{
    serverAnswer(n, m);
    n.count = m.value2;
    n.data = m.data;
    const int capacity = road.takeReplyCapacity(m.data, LogicBlock::FaceServerDefaultEntries);
    if (m.data) {
        // With a capacity of 32, a claim of 50 adjusts 32 entries and a claim of -1 none. n.count
        // still holds the claim, so readers need a bound of their own.
        const int entries = qBound(0, m.value2, capacity);
        // In the FaceServerDevice layout of 720 bytes with the channel at byte 388, entry 2 has
        // its channel at 2 * 720 + 388 = 1828.
        for (int e = 0; e < entries; ++e)
            AnswerFields::incrementInt(m.data, size_t(e) * LogicBlock::FaceServerChannelSize
                                                   + LogicBlock::FaceServerChannelField);
    }
    return T::Broadcast;
}

T::Outcome analyze(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    serverAnswer(n, m);
    n.deviceId = AnswerFields::text(m.text1);
    return T::Broadcast;
}

T::Outcome analyzeInfo(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::answer(n, m);
    // Here deviceId carries wide1 as decimal text, and text gets no server id because serverAnswer
    // is not used.
    n.deviceId = QString::number(m.wide1);
    n.count = m.value2;
    n.param3 = m.value3;
    n.param4 = m.value4;
    return T::Broadcast;
}

} // namespace

// Codes that share a function, such as the three searches or start and stop of the analysis, can
// be told apart by listeners only through the notice's code.
void FaceNoticeDecoder::addTo(NoticeDecoderTable &table)
{
    table.add(LogicCode::FaceServerReport, serverReport);
    table.add(LogicCode::AddPersonToLibrary, addPerson);
    table.add(LogicCode::FaceCompareRecords, compareRecords);
    table.add(LogicCode::AddVisitorPerson, addVisitor);
    table.add(LogicCode::ManuIntelCompare, manualCompare);
    table.add(LogicCode::ManuIntelCompareText, manualCompare);
    table.add(LogicCode::LoginFaceServer, serverLogin);
    table.add(LogicCode::LogoutFaceServer, serverOnly);
    table.add(LogicCode::FaceServerList, serverList);
    table.add(LogicCode::SearchFaceServerGroups, serverSearch);
    table.add(LogicCode::SearchFaceServerPersons, serverSearch);
    table.add(LogicCode::SearchFaceServerFaces, serverSearch);
    table.add(LogicCode::AddDevToFaceServer, addDevice);
    table.add(LogicCode::ModifyDevOnFaceServer, modifyDevice);
    table.add(LogicCode::DelDevFromFaceServer, deleteDevice);
    table.add(LogicCode::GetDevsFromFaceServer, serverDevices);
    table.add(LogicCode::StartFaceServerAnalyze, analyze);
    table.add(LogicCode::StopFaceServerAnalyze, analyze);
    table.add(LogicCode::GetFaceServerAnalyzeInfo, analyzeInfo);
}
