// What an answer decoder may ask of the bridge besides filling its notice.
#pragma once

#include <QString>

#include <cstdint>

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
    // Asks them one screen at a time: the next goes out once the previous
    // one's answer arrived.
    virtual void requestWallScenes(const QString &decoder, const unsigned char *matrix) = 0;
    // A scene answer (1016) for requester came back for a decoder's screen.
    virtual void wallSceneAnswered(intptr_t requester, const QString &decoder, const QString &screen) = 0;
};
