/*
 * Judges whether an edited view may be saved and converts its bindings between the stored, edited
 * and played forms. check() rejects bad names, empty views and copies of existing ones; toStore()
 * then flattens the window map into rows, and toEdit() and toPlay() lead back from rows to what
 * the editor shows. Windows are numbered from 1 throughout, while the interval list is indexed
 * from 0.
 */
#include "PlanViewSaveRules.h"

#include <algorithm>

namespace {

// Stream type and group are left out, so two views differing only in those count as the same.
bool sameChannel(const PLAYDATA &p, const ChannelBindDBInfo &b)
{
    return p.deviceId == b.deviceId && p.channel == b.waynum;
}

} // namespace

// The tests run in a fixed order and the first failure is the one reported.
PlanViewSaveRules::Check PlanViewSaveRules::check(const Edit &edit, const QList<PlanViewDBInfo> &cache,
                                                   const StoredBindings &stored)
{
    if (edit.name.isEmpty())
        return EmptyName;
    const bool nameTaken = std::any_of(cache.cbegin(), cache.cend(),
                                       [&edit](const PlanViewDBInfo &v) { return v.name == edit.name; });
    // A modified view may keep its own name, which is of course in the cache already.
    if (nameTaken && (!edit.modify || edit.name != edit.initialName))
        return RepeatName;
    bool bound = false;
    // Bindings on windows beyond the current layout don't count, since toStore() would drop them.
    for (auto it = edit.bindings.cbegin(); it != edit.bindings.cend() && !bound; ++it)
        bound = it.key() >= 1 && it.key() <= edit.windowCount && !it.value().isEmpty();
    if (!bound)
        return EmptyBind;
    // Only new views are compared. The excluded id 0 matches none, as the search starts at 1.
    if (!edit.modify && isRepeated(edit.windowCount, edit.bindings, edit.intervals, 0, cache, stored))
        return Repeated;
    return Ok;
}

bool PlanViewSaveRules::isRepeated(int windowCount, const PlayMap &bindings, const QList<int> &intervals,
                                   int excludedId, const QList<PlanViewDBInfo> &cache, const StoredBindings &stored)
{
    const bool typeExists = std::any_of(cache.cbegin(), cache.cend(),
                                        [windowCount](const PlanViewDBInfo &v) { return v.wndNum == windowCount; });
    // Without a cached view of the same window count the stored bindings needn't be read at all.
    if (!typeExists || !stored)
        return false;
    PlayMap shown;
    // Gives every window an entry, even an empty one, so that the sizes can be compared below.
    for (int w = 1; w <= windowCount; ++w)
        shown[w] = bindings.value(w);
    const int maxId = nextViewId(cache) - 1;
    for (int id = 1; id <= maxId; ++id) {
        BindingMap other = stored(id);
        QList<int> otherIntervals;
        for (int w = 1; w <= windowCount; ++w) {
            // The [] adds an empty list for an unbound window, matching how shown was filled.
            const QList<ChannelBindDBInfo> &list = other[w];
            // The first binding speaks for its window, because toStore() gives all rows of a
            // window the same play time.
            otherIntervals.append(list.isEmpty() ? DefaultInterval : list.first().playTime);
        }
        // The sizes differ only if the stored view binds a window outside the range: with 4
        // windows, a binding on window 7 makes 5 entries against 4.
        if (other.size() != shown.size())
            continue;
        bool same = true;
        for (auto it = shown.cbegin(); it != shown.cend() && same; ++it) {
            const QList<ChannelBindDBInfo> &list = other.value(it.key());
            // Channels must match in order too; the same channels in another sequence make a
            // different view.
            same = list.size() == it.value().size();
            for (int i = 0; same && i < list.size(); ++i)
                same = sameChannel(it.value().at(i), list.at(i));
        }
        for (int i = 0; same && i < windowCount; ++i)
            same = otherIntervals.at(i) == intervalOf(intervals, i + 1);
        if (same && id != excludedId)
            return true;
    }
    return false;
}

// One above the highest cached id, so gaps aren't refilled: ids 2 and 7 give 8, and an empty cache
// gives 1.
int PlanViewSaveRules::nextViewId(const QList<PlanViewDBInfo> &cache)
{
    int best = 0;
    for (const PlanViewDBInfo &v : cache)
        best = std::max(best, v.planviewId);
    return best + 1;
}

QString PlanViewSaveRules::nameSuffix(int viewId)
{
    // Pads to five digits: 42 becomes 00042, while a longer number is kept whole.
    return QStringLiteral("%1").arg(viewId, 5, 10, QLatin1Char('0'));
}

// Not always the square root: 6 windows use side 3 and 8 use side 4. Unlisted counts fall back to
// 1.
int PlanViewSaveRules::gridSide(int windowCount)
{
    switch (windowCount) {
    case 4: return 2;
    case 6: case 9: return 3;
    case 8: case 16: return 4;
    case 25: return 5;
    case 36: return 6;
    case 49: return 7;
    case 64: return 8;
    default: return 1;
    }
}

// Window 3 reads entry 2; a window without an entry gets the default.
int PlanViewSaveRules::intervalOf(const QList<int> &intervals, int window)
{
    return window >= 1 && window <= intervals.size() ? intervals.at(window - 1) : DefaultInterval;
}

QList<ChannelBindDBInfo> PlanViewSaveRules::toStore(const PlayMap &bindings, int windowCount,
                                                    const QList<int> &intervals, int viewId, int tvSN, int screenId)
{
    QList<ChannelBindDBInfo> rows;
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it) {
        const int k = it.key();
        // Leftovers from a larger layout are not stored.
        if (k < 1 || k > windowCount)
            continue;
        // Started afresh for each window, so a channel is stored once per window but may appear in
        // several windows.
        QList<QPair<int, int>> seen;
        for (const PLAYDATA &p : it.value()) {
            const QPair<int, int> key(p.deviceId, p.channel);
            if (seen.contains(key))
                continue;
            seen.append(key);
            ChannelBindDBInfo b;
            b.wndIndex = k;
            b.deviceId = p.deviceId;
            b.planViewId = viewId;
            b.groupid = p.groupId;
            // toEdit() turns the number back with shownChannel(), so both need the same tvSN.
            b.waynum = storedChannel(p.channel, tvSN);
            b.frameType = p.streamType;
            b.playTime = intervalOf(intervals, k);
            b.tvSN = tvSN;
            b.screenId = screenId;
            rows.append(b);
        }
    }
    return rows;
}

PlanViewSaveRules::BindingMap PlanViewSaveRules::toEdit(const QList<ChannelBindDBInfo> &stored, int tvSN)
{
    BindingMap map;
    // Works on copies, so clearing the row id and the switching fields leaves the caller's list as
    // it was.
    for (ChannelBindDBInfo b : stored) {
        b.id = 0;
        b.lastSwitchTime = 0;
        b.hold = 0;
        b.waynum = shownChannel(b.waynum, tvSN);
        map[b.wndIndex].append(b);
    }
    return map;
}

// Play times aren't carried over; they travel in the separate interval list. A window with an
// empty list gets no entry.
PlanViewSaveRules::PlayMap PlanViewSaveRules::toPlay(const BindingMap &bindings)
{
    PlayMap map;
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it) {
        for (const ChannelBindDBInfo &b : it.value()) {
            PLAYDATA p;
            p.streamType = b.frameType;
            p.channel = b.waynum;
            p.deviceId = b.deviceId;
            p.windowIndex = b.wndIndex;
            p.tvScreenId = b.screenId;
            p.groupId = b.groupid;
            map[it.key()].append(p);
        }
    }
    return map;
}
