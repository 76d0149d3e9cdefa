#include "DeviceNoticeDecoder.h"

#include "AnswerFields.h"
#include "DEVICENOTICE.h"
#include "DeviceNoticeView.h"
#include "NoticeDecoderTable.h"
#include "NoticeRoad.h"

#include <QDebug>

namespace {

typedef NoticeDecoderTable T;

int boundedCount(const DEVICENOTICE &n, const char *what, int count)
{
    if (count >= 0 && count <= DeviceNoticeView::CountMax)
        return count;
    qWarning() << "CCommon: login answer of device" << n.deviceId << "reports" << count << what
               << "- refused";
    return 0;
}

// 401, 402: a result of 0 also means logged in; the device's serial number,
// video inputs, alarm inputs and alarm outputs.
T::Outcome login(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    n.subCode = n.code;
    n.result = m.value1 == 0 ? 1 : m.value1;
    n.deviceId = AnswerFields::text(m.text3);
    n.auxText = AnswerFields::text(m.text2);
    // Counts beyond what a device can have are refused: the notice carries 0
    // (unknown) so that nothing beyond the bound is stored.
    n.channel = boundedCount(n, "video inputs", m.value3);
    n.param4 = boundedCount(n, "alarm inputs", m.value4);
    n.param1 = boundedCount(n, "alarm outputs", AnswerFields::low32(m.wide1));
    return T::Broadcast;
}

// The logout answer carries the device id in its second text.
T::Outcome release(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::answer(n, m);
    n.deviceId = AnswerFields::text(m.text2);
    return T::Broadcast;
}

T::Outcome report(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    n.result = AnswerFields::plusOne(m.value1);
    n.param3 = m.value2;
    n.param4 = m.value3;
    return T::Broadcast;
}

// The block of found devices lives only during the broadcast: listeners copy
// the entries. The search flag is cleared first, so a listener may start the
// next search from its slot.
T::Outcome search(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &road)
{
    T::answer(n, m);
    n.count = m.value3;
    if (n.result == 1 && n.count > 0)
        n.data = m.data;
    road.onlineSearchFinished();
    return T::Broadcast;
}

T::Outcome message(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    if (n.code == LogicCode::DeviceMessage)
        n.text = AnswerFields::text(m.text2);
    return T::Broadcast;
}

} // namespace

void DeviceNoticeDecoder::addTo(NoticeDecoderTable &table)
{
    table.add(LogicCode::LoginDevice, login);
    table.add(LogicCode::ReloginDevice, login);
    table.add(LogicCode::ReleaseDevice, release);
    table.add(LogicCode::DeviceReport, report);
    table.add(LogicCode::SearchOnlineDevices, search, T::always);
    table.add(LogicCode::DeviceMessage, message);
    table.add(LogicCode::DeviceStateChanged, message);
}
