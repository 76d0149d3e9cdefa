// The ten-minute slots of the real-time face match: a record is filed under
// the end of the slot that holds the moment it arrived, and the time line's
// labels show the open slot and the seven before it.
#pragma once

#include <QDateTime>

class RealtimeSlotKey
{
public:
    enum { SlotSeconds = 600, KeepSeconds = 3600, LabelCount = 8 };

    // t's date and hour, minute rounded down to a multiple of 10, seconds 0.
    static QDateTime floor10(const QDateTime &t);
    // The end of t's slot; a moment on a ten-second mark of a minute that is
    // a multiple of 10 keeps its own minute (12:40:00 and 12:40:10 give 12:40,
    // 12:40:05 gives 12:50).
    static QDateTime slotOf(const QDateTime &t);
    // Label 0 the open slot, label k the slot that ended k - 1 steps ago.
    static QDateTime labelKey(const QDateTime &base, int label);
    // The newest key a slot may have to be dropped at 'now': held more than an hour.
    static QDateTime expiredUpTo(const QDateTime &now) { return floor10(now.addSecs(-KeepSeconds)); }
};
