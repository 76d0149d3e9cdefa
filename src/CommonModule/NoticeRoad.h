// What an answer decoder may ask of the bridge besides filling its notice.
#pragma once

#include <QString>

class NoticeRoad
{
public:
    virtual ~NoticeRoad() = default;

    // The online search answered: a new one may start.
    virtual void onlineSearchFinished() = 0;
    // A device reported itself offline (emitted before the notice's broadcast).
    virtual void deviceDown(int deviceId) = 0;
    // Capacity in entries of a reply buffer a request registered, forgotten
    // afterwards; fallbackEntries when it was not registered.
    virtual int takeReplyCapacity(const void *buffer, int fallbackEntries) = 0;
    // Asks the scenes of every screen of a decoder's virtual matrix.
    virtual void requestWallScenes(const QString &decoder, const unsigned char *matrix) = 0;
};
