#include "PlaybackNotice.h"

#include "DEVICENOTICE.h"

PlaybackNotice PlaybackNotice::from(const DEVICENOTICE &n)
{
    PlaybackNotice p;
    p.code = n.code;
    p.requester = n.requester;
    p.deviceId = n.deviceId.toInt();
    p.result = n.result;
    if (n.code == Search) {
        // The channel comes counted from 0, the segments as the notice's own
        // block of count records.
        p.channel = n.channel + 1;
        p.count = n.count;
        p.records = static_cast<const RecordAttribute *>(n.data);
        if (!p.records && p.count > 0)
            p.count = 0;
        return p;
    }
    p.channel = n.channel + 1;
    p.handle = n.param3;
    return p;
}
