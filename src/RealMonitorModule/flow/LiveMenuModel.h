// The grid's context menu as it is about to open: which entries are
// enabled, with which texts and icons.
#pragma once

#include <QString>

class LiveMenuModel
{
public:
    enum Entry { StopAll, StopCurrent, SwitchStream, Capture, Record, InstantReplay, Ptz, Zoom,
                 Talkback, FullScreen, EntryCount };
    struct Item
    {
        QString text;
        QString icon;
        bool enabled = false;
    };
    struct Window
    {
        bool exists = false;
        bool live = false;
        bool replay = false;
        bool recording = false;  // GetChannelState of its channel and stream
        bool talking = false;
        bool ptzOpen = false;
        bool digitalZoom = false;
        int shownStream = -1;    // stream the handle shows (GetPlayInfo), -1 unknown
        bool streamKnown = false; // live or device playback open for the channel
    };

    // The bind menu of the view-plan editor.
    enum BindEntry { BindStopCurrent, BindStopAll, BindCancel, BindCancelAll, BindChangeStream,
                     BindEntryCount };
    struct BindWindow
    {
        bool plays = false;
        bool hasBindings = false;
        int stream = -1;
    };

    LiveMenuModel();
    // anyPlays: a window of the whole grid plays. Texts of disabled entries stay
    // as they were last time, as the menu keeps its actions.
    void prepare(bool anyPlays, const Window &w, bool fullScreen);
    const Item &item(Entry e) const { return m_items[e]; }
    // anyPlays / anyBindings: over the grid's shown windows.
    void prepareBind(bool anyPlays, bool anyBindings, const BindWindow &w);
    const Item &bindItem(BindEntry e) const { return m_bind[e]; }

private:
    Item m_items[EntryCount];
    Item m_bind[BindEntryCount];
};
