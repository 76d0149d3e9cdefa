/*
 * Stateless decisions for the video panel, each working only on the values passed in. Input that
 * fits no case gives a neutral result: an empty text, the current entry, -1 or no route.
 */
#include "PanelRules.h"
#include "LogicMdlCodes.h"

void PanelRules::channelStates(const QList<WindowState> &windows, int device, int channel,
                               QMap<int, E_CHANNEL_STATE> &map)
{
    for (const WindowState &w : windows) {
        if (w.videoState == 0 || w.data.deviceId != device || w.data.channel != channel)
            continue;
        // The first match wins, so a window that records and talks at once is reported as
        // recording. An open window doing none of the three counts as online.
        E_CHANNEL_STATE s = CHANNEL_STATE_ONLINE;
        if (w.recording)
            s = CHANNEL_STATE_RECORD;
        else if (w.talkback)
            s = CHANNEL_STATE_TALK;
        else if (w.playing)
            s = CHANNEL_STATE_PLAY;
        map[w.data.groupId] = s;
    }
}

static const char *const kRatioTexts[] = {"01:01", "00:00", "16:09", "04:03"};

QString PanelRules::ratioText(int entry)
{
    if (entry < 0 || entry > 3)
        return QString();
    return QString::fromLatin1(kRatioTexts[entry]);
}

int PanelRules::ratioEntry(const QString &aspectText, int current)
{
    for (int i = 0; i < 4; ++i) {
        if (aspectText == QLatin1String(kRatioTexts[i]))
            return i;
    }
    return current;
}

int PanelRules::ratioBoxAfterNotice(int code, int result, int noticeHandle, int selectedHandle)
{
    if (noticeHandle != selectedHandle)
        return -1;
    // A failed start disables the box, while a failed stop falls through to -1 and leaves it
    // alone.
    if (code == LogicCode::StartRealPlay || code == LogicCode::StartPlayback)
        return result == 1 ? 1 : 0;
    if ((code == LogicCode::StopRealPlay || code == LogicCode::StopPlayback) && result == 1)
        return 1;
    return -1;
}

PanelRules::PollingRoute PanelRules::pollingRoute(bool senderIsBar, bool gridVisible, bool hasTvWall,
                                                  bool senderIsTvWall, bool tvWallHidden)
{
    // The bar's requests go to the grid even when the grid is hidden.
    if (senderIsBar || gridVisible)
        return PollingGrid;
    // A hidden TV wall still gets the requests it sent itself; those of other senders are dropped.
    if (!hasTvWall || (!senderIsTvWall && tvWallHidden))
        return PollingNothing;
    return PollingTvWall;
}
