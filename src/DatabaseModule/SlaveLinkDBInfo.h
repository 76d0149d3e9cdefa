#ifndef SLAVELINKDBINFO_H
#define SLAVELINKDBINFO_H

#include <QtGlobal>

// One channel of this client's devices related to a sub-station. ChannelId
// is the channel key (device x 10000 + channel from 1 x 10 + 1); ID and PID
// are -1 while the wizard edits the link.
struct SlaveLinkDBInfo
{
    qint32 ID = -1;
    qint32 PID = -1;
    qint32 ChannelId = 0;
};

#endif
