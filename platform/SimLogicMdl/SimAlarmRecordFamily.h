// Alarm recordings the simulated back end keeps (requests 809 and 810 of
// family 8): for a device whose store-alarm-video switch the client turned
// on (setAlarmVideoLocalAbility), 809 plays the kept recording of the range
// in the request into the window handle, as a replay answered with 809;
// 810 stops it; pauseAlarmVideo pauses (1) and resumes (0) it by device and
// channel; getPlayInfo kind 3 reports it. A device without the switch
// refuses 809 with -1. The folder setStorePaths names for alarm videos is
// where the recordings are said to be kept.
//
// Hook: register it with registerFamily(8, new SimAlarmRecordFamily).
#pragma once

#include "SimFamily.h"

#include <QByteArray>
#include <QString>

class SimAlarmRecordFamily : public SimFamily
{
public:
    enum { FamilyNumber = LogicCode::AlarmFamily, PlayInfoKind = 3 };

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    static void setKeeping(const QByteArray &deviceId, bool keep);
    static bool isKeeping(const QByteArray &deviceId);
    static void setFolder(const QString &folder);
    static QString folder();
    static int pause(const QByteArray &deviceId, int channel0, bool pause);
    static void reset();
};
