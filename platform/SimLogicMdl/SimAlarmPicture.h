#pragma once

#include <QByteArray>
#include <QString>

// The picture a simulated device takes of an alarm: a JPEG with the device,
// channel, type and time drawn on it, written into a folder per day under
// the alarm-picture folder the client names (so the client's log clearing
// purges it), and the detected object's rectangle as the item the alarm's
// type carries.
class SimAlarmPicture
{
public:
    // The file written, empty when it could not be (no folder, disk full).
    // sequence keeps names of alarms in the same second apart.
    static QString write(const QString &pictureFolder, const QString &device, int channel, int type,
                         const QString &timeText, quint64 sequence);
    // One item of the type's item size with a target rectangle where the
    // client reads it (the whole 16-byte item; bytes 200-215 of a 244-byte one).
    static QByteArray targetItem(int type);
};
