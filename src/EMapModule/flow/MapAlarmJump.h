#ifndef MAPALARMJUMP_H
#define MAPALARMJUMP_H

#include <QSet>

#include <functional>

// What the map view does with an alarm of a channel: highlight its icon on
// the shown map, switch to a map that holds it, or nothing. A switch destroys
// the shown items, so it waits while something still uses them. Alarms are
// followed in view mode only: while the operator edits, the view neither
// zooms, moves nor changes the selection under the pointer.
class MapAlarmJump
{
public:
    enum Action { Ignore, HighlightHere, Jump, WaitThenJump };
    struct Facts
    {
        QSet<int> mapsOfChannel;  // maps the channel is placed on
        bool onShownMap = false;  // an icon of the channel is on the shown map
        int shownMap = 0;
        std::function<bool(int mapId)> mapExists;
        bool busy = false;        // a dialog, a question or a held press uses the items
        bool editing = false;     // the page is in edit mode
    };
    struct Decision
    {
        Action action = Ignore;
        int mapId = 0;  // the map to switch to
    };

    // Only alarm records (801 and 804) move the map.
    static bool isMapAlarm(int code);
    static Decision decide(const Facts &facts);
};

#endif
