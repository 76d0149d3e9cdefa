#pragma once

#include "LogicMdlCodes.h"

#include <QByteArray>
#include <QString>

// One alarm a simulated device raises: an alarm record (801), or with items
// an item alarm (804) whose item block sits where the client reads it for
// the type. Sent to every login the device holds.
struct SimAlarm
{
    QString device;        // device key
    int type = AlarmType::MotionDetect;
    int channel = 0;       // channel or alarm input, counted from 0
    QString timeText;      // "yyyy-MM-dd hh:mm:ss"; empty: the back end's clock
    bool withItems = false;  // 804 instead of 801
    int itemCount = 0;     // items of itemSize(type) bytes
    QByteArray items;      // their bytes; zero-filled up to the count, never beyond
    int param = 0;         // value4 of the record
    QString extraText;     // text3 of an item alarm
    // The device takes a picture: a JPEG in the alarm-picture folder the
    // client named, its path in text3 (an item alarm), and, without items of
    // its own, one item holding the target rectangle.
    bool withPicture = false;

    // The size of one item of an item alarm of this type.
    static int itemSize(int type)
    {
        switch (type) {
        case AlarmType::FaceDetect:
        case AlarmType::FaceCapture:
        case AlarmType::FaceCaptureAlike:
            return 244;
        case AlarmType::FaceCompare:
            return 1080;
        default:
            return 16;
        }
    }
};
