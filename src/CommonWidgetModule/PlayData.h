// Records of what a video window shows, shared by the video panel and the pages that embed it.
#pragma once

#include <QMetaType>
#include <QtGlobal>

// What one video window shows. Closed windows carry stream -1, channel -1 and
// device 0.
struct PLAYDATA
{
    qint32 hwnd = 0;        // handle of the video surface (0 when none)
    qint32 streamType = 0;  // 0 main, 1 sub
    qint32 channel = 0;     // counted from 1
    qint32 deviceId = 0;
    qint32 windowIndex = 0; // 1 to 64
    qint32 tvScreenId = 0;  // TV-wall screen of a binding made for one, else 0
    qint32 groupId = 0;
};
Q_DECLARE_METATYPE(PLAYDATA)

// E_CHANNEL_STATE (0 offline, 1 online, 2 talk-back, 3 playing, 4 recording)
// is shared with the device directory.
#include "E_CHANNEL_STATE.h"

// A zoom rectangle in pixels of a video surface.
struct CUS_RECT
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};
Q_DECLARE_METATYPE(CUS_RECT)
