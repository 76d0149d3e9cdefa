// One face-match record of the real-time view: a captured face (151) or a
// comparison (153) with the library persons it matched, best first as the
// server sent them. A value type.
#pragma once

#include "FaceTargetInfo.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

class DEVICENOTICE;

struct VerifyAlarmInfo
{
    // One library person a comparison matched.
    struct VerifyPersonInfo
    {
        int rate = 0;  // similarity in percent
        QString targetId;
        QString name;
        QString address;
        QString picturePath;

        // Texts read within their fields, also without a terminating zero.
        static VerifyPersonInfo fromTarget(const FaceTargetInfo &target);
        // The store's record of the hit: texts cut to what the client keeps
        // (63, 255, 63 and 511 bytes), licence empty.
        FaceTargetInfo toTarget() const;
    };

    int type = 0;  // AlarmType::FaceCapture or AlarmType::FaceCompare
    QDateTime time;
    int deviceId = 0;
    int channel = 0;  // counted from 1
    QString picturePath;
    QList<VerifyPersonInfo> hits;

    // The record of a face report (kind 3, type 151 or 153) with its hits as
    // sent; false for any other notice.
    static bool fromNotice(const DEVICENOTICE &notice, VerifyAlarmInfo *out);
};

Q_DECLARE_METATYPE(VerifyAlarmInfo::VerifyPersonInfo)
Q_DECLARE_METATYPE(VerifyAlarmInfo)
