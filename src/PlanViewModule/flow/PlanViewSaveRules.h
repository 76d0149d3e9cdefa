#pragma once

#include "ChannelBindDBInfo.h"
#include "PlanViewDBInfo.h"
#include "PlayData.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// The checks and conversions of saving a view, without a window.
class PlanViewSaveRules
{
public:
    using PlayMap = QMap<int, QList<PLAYDATA>>;
    using BindingMap = QMap<int, QList<ChannelBindDBInfo>>;
    using StoredBindings = std::function<BindingMap(int viewId)>;

    enum Check { Ok, EmptyName, RepeatName, EmptyBind, Repeated };

    // What the editor shows when Save is pressed.
    struct Edit
    {
        QString name;
        QString initialName; // the stored name of a modified view
        bool modify = false;
        int windowCount = 4;
        PlayMap bindings;     // window index to its bound channels
        QList<int> intervals; // seconds, one per window from 1
    };

    // The first failing check, in the order the operator is told about them.
    static Check check(const Edit &edit, const QList<PlanViewDBInfo> &cache, const StoredBindings &stored);
    // True when a stored view other than excludedId binds the same channels
    // per window with the same intervals (20 standing for an empty window).
    static bool isRepeated(int windowCount, const PlayMap &bindings, const QList<int> &intervals, int excludedId,
                           const QList<PlanViewDBInfo> &cache, const StoredBindings &stored);

    static int nextViewId(const QList<PlanViewDBInfo> &cache);
    // "%05d" of the id, the suffix of a proposed view name.
    static QString nameSuffix(int viewId);
    // Rows (= columns) of a square split of that window count, 1 otherwise.
    static int gridSide(int windowCount);
    // The interval of window k (from 1); 20 when the list has none.
    static int intervalOf(const QList<int> &intervals, int window);

    // A TV-wall view (tvSN > 0) stores channels counted from 0.
    static int storedChannel(int channel, int tvSN) { return tvSN > 0 ? channel - 1 : channel; }
    static int shownChannel(int waynum, int tvSN) { return tvSN > 0 ? waynum + 1 : waynum; }

    // The rows to store: windows 1..windowCount in order, each binding once.
    static QList<ChannelBindDBInfo> toStore(const PlayMap &bindings, int windowCount, const QList<int> &intervals,
                                            int viewId, int tvSN, int screenId);
    // A stored view as the editor shows it: its bindings per window, channels
    // counted from 1.
    static BindingMap toEdit(const QList<ChannelBindDBInfo> &stored, int tvSN);
    static PlayMap toPlay(const BindingMap &bindings);

    static constexpr int DefaultInterval = 20;
    static constexpr int MinInterval = 5;
    static constexpr int MaxInterval = 99;
};
