/*
 * Converts between the server's fixed-size records and the client's value types: fromNotice()
 * turns a notice into a record, using fromTarget() for each hit, and toTarget() writes a hit back
 * for the store.
 */
#include "VerifyAlarmInfo.h"

#include "FaceAlarmNoticeView.h"
#include "Utf8Text.h"

namespace {

// What the client itself stores of a target's texts, terminator included.
enum { KeptId = 64, KeptName = 64, KeptAddress = 256, KeptPath = 512 };

} // namespace

VerifyAlarmInfo::VerifyPersonInfo VerifyAlarmInfo::VerifyPersonInfo::fromTarget(const FaceTargetInfo &t)
{
    VerifyPersonInfo p;
    p.rate = t.nRate;
    p.targetId = Utf8Text::read(t.szTargetId);
    p.name = Utf8Text::read(t.szName);
    p.address = Utf8Text::read(t.szAddress);
    p.picturePath = Utf8Text::read(t.szTargetPath);
    return p;
}

// The limits are the client's own Kept sizes, not the sizes of the target's fields.
FaceTargetInfo VerifyAlarmInfo::VerifyPersonInfo::toTarget() const
{
    FaceTargetInfo t;
    t.nRate = rate;
    Utf8Text::copy(t.szTargetId, KeptId, targetId);
    Utf8Text::copy(t.szName, KeptName, name);
    Utf8Text::copy(t.szAddress, KeptAddress, address);
    Utf8Text::copy(t.szTargetPath, KeptPath, picturePath);
    return t;
}

bool VerifyAlarmInfo::fromNotice(const DEVICENOTICE &notice, VerifyAlarmInfo *out)
{
    const FaceAlarmNoticeView view(notice);
    if (!out || !view.isFaceMatchReport())
        return false;
    // Filled in a local record and assigned at the end, so out stays untouched when the notice is
    // refused.
    VerifyAlarmInfo r;
    r.type = view.alarmType();
    r.deviceId = view.deviceId();
    r.channel = view.channel();
    r.picturePath = view.picturePath();
    // A text that does not fit this format gives an invalid QDateTime, and the record is still
    // returned.
    r.time = QDateTime::fromString(view.timeText(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (const FaceTargetInfo &t : view.targets())
        r.hits << VerifyPersonInfo::fromTarget(t);
    *out = r;
    return true;
}
