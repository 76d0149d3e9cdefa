#ifndef CHANNELDROP_H
#define CHANNELDROP_H

#include <QByteArray>
#include <QString>

#include <functional>

// What a "Drag-text" dropped on a map places: a video channel the device
// directory knows, or nothing and why.
class ChannelDrop
{
public:
    // Any channel number is placed: an icon and its row go by device and
    // channel, never by a channel key (which from channel 1000 on would name
    // another device's channel).
    enum Outcome { Place, Group, Malformed, NotAVideoChannel, UnknownChannel };
    struct Result
    {
        Outcome outcome = Malformed;
        int deviceId = 0;
        int channel = 0;  // counted from 1
        QString name;     // the directory's display name
    };
    // The directory's display name of a video channel; false when unknown.
    using ChannelName = std::function<bool(int deviceId, int channel, QString *name)>;

    static Result read(const QByteArray &dragText, const ChannelName &directory);
};

#endif
