/*
 * Copies a notice's fields into a plain struct, except the search segments, which stay in the
 * notice.
 */
#include "PlaybackNotice.h"

#include "RecordNoticeView.h"

PlaybackNotice PlaybackNotice::from(const RecordNoticeView &v)
{
    PlaybackNotice p;
    p.code = v.code();
    p.requester = v.requester();
    p.deviceId = v.deviceId();
    p.result = v.result();
    p.channel = v.channelFromOne();
    if (p.code == Search) {
        p.count = v.segmentCount();
        // Only a pointer is taken: read the records while the notice is held.
        p.records = static_cast<const RecordAttribute *>(v.segments());
        return p;
    }
    p.handle = v.playHandle();
    return p;
}
