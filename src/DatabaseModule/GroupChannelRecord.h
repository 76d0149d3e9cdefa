#ifndef GROUPCHANNELRECORD_H
#define GROUPCHANNELRECORD_H

#include <QString>

// One channel entry of a device group (a ChannelTable row).
struct GroupChannelRecord
{
    int myGroup = 0;
    QString name;
    int myDevice = 0;
    int waynum = 0;  // counted from 1
    int style = 1;   // 1 video input, 2 alarm input, 3 video output
};

#endif
