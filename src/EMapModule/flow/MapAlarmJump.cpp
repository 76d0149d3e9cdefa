#include "MapAlarmJump.h"

#include "LogicMdlCodes.h"

#include <QList>
#include <algorithm>

bool MapAlarmJump::isMapAlarm(int code)
{
    return code == LogicCode::DeviceAlarm || code == LogicCode::ItemAlarm;
}

MapAlarmJump::Decision MapAlarmJump::decide(const Facts &facts)
{
    Decision d;
    if (facts.mapsOfChannel.isEmpty() || facts.editing)
        return d;
    if (facts.onShownMap) {
        d.action = HighlightHere;
        d.mapId = facts.shownMap;
        return d;
    }
    // The lowest id first, so the same alarm always opens the same map; rows
    // of a map that no longer exists never blank the view.
    QList<int> ids = facts.mapsOfChannel.values();
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids)) {
        if (id == facts.shownMap || (facts.mapExists && !facts.mapExists(id)))
            continue;
        d.action = facts.busy ? WaitThenJump : Jump;
        d.mapId = id;
        return d;
    }
    return d;
}
