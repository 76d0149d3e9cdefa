// Decisions of the video panel that need no window: the channel states it
// reports to the device tree, the picture-ratio entries, the ratio box's
// answer to notices and where a polling request goes.
#pragma once

#include "PlayData.h"

#include <QList>
#include <QMap>
#include <QString>

class PanelRules
{
public:
    // What one window shows, as far as the device tree cares.
    struct WindowState
    {
        int videoState = 0; // 0 closed, 1 opening, 2 playing
        PLAYDATA data;
        bool recording = false;
        bool talkback = false;
        bool playing = false;
    };

    // Fills map[group] for every window showing (device, channel); later
    // windows win; groups no window shows keep what the caller put there.
    static void channelStates(const QList<WindowState> &windows, int device, int channel,
                              QMap<int, E_CHANNEL_STATE> &map);

    // Ratio box entries: 0 "01:01", 1 "00:00", 2 "16:09", 3 "04:03".
    static QString ratioText(int entry);
    // The entry of a window's aspect text, or current for any other text.
    static int ratioEntry(const QString &aspectText, int current);

    // The ratio box after a notice about the selected window: -1 leave it,
    // 0 disable, 1 enable.
    static int ratioBoxAfterNotice(int code, int result, int noticeHandle, int selectedHandle);

    enum PollingRoute { PollingNothing, PollingGrid, PollingTvWall };
    static PollingRoute pollingRoute(bool senderIsBar, bool gridVisible, bool hasTvWall,
                                     bool senderIsTvWall, bool tvWallHidden);
};
