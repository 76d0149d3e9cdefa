/*
 * Turns the windows of a live panel into a view record and its channel bindings, in static steps
 * that keep no state. The caller proposes a name, checks it together with the result of
 * anyPlaying(), then builds the view and its bindings. Both builders must get the same view id,
 * since that id is what ties a binding to its view.
 */
#include "ViewSaveBuilder.h"

QString ViewSaveBuilder::proposedName(const QString &prefix, int maxViewId)
{
    // With the prefix "View" and a highest id of 41 this gives View00042; ids above 99999 simply
    // take more digits.
    return prefix + QString::asprintf("%05d", maxViewId + 1);
}

ViewSaveBuilder::NameCheck ViewSaveBuilder::checkName(const QString &name, bool nameExists,
                                                      bool anyWindowPlays)
{
    if (name.isEmpty())
        return NameEmpty;
    // The first failing check wins, so a repeated name on an idle panel is reported as repeated.
    if (nameExists)
        return NameRepeated;
    if (!anyWindowPlays)
        return NothingBound;
    return NameOk;
}

const char *ViewSaveBuilder::refusalText(NameCheck check)
{
    // Shown by the live page, which translates them.
    switch (check) {
    case NameEmpty: return QT_TRANSLATE_NOOP("RealTimeMonitor", "The view name can't be empty,\n please input again!");
    case NameRepeated: return QT_TRANSLATE_NOOP("RealTimeMonitor", "The view name is repeated,\n please input again!");
    case NothingBound: return QT_TRANSLATE_NOOP("RealTimeMonitor", "The planview does not bind any data !");
    case NameOk: break;
    }
    return "";
}

PlanViewDBInfo ViewSaveBuilder::buildView(const QString &name, int viewId, int windowCount,
                                          int customSplitId)
{
    PlanViewDBInfo v;
    v.id = 0;
    v.planviewId = viewId;
    v.name = name;
    v.wndNum = windowCount;
    v.switchFlag = 0;
    v.demo = QString();
    // Zero and negative ids are both stored as 0.
    v.cuspid = customSplitId > 0 ? customSplitId : 0;
    v.tvSN = 0;
    return v;
}

QList<ChannelBindDBInfo> ViewSaveBuilder::buildBindings(int viewId, const QList<WindowEntry> &windows,
                                                        int windowCount)
{
    QList<ChannelBindDBInfo> out;
    // Stops at the shorter of the list and the layout, the same bound as in anyPlaying(), so
    // entries beyond the split are not saved.
    for (int i = 0; i < windows.size() && i < windowCount; ++i) {
        const WindowEntry &w = windows.at(i);
        if (!w.playing)
            continue;
        ChannelBindDBInfo b;
        b.id = 0;
        // The window's own index is stored, not its position in the output, so idle windows that
        // were skipped leave gaps.
        b.wndIndex = w.index;
        b.deviceId = w.data.deviceId;
        b.planViewId = viewId;
        b.groupid = w.data.groupId;
        b.waynum = w.data.channel;
        b.frameType = w.data.streamType;
        b.playTime = RotationSeconds;
        b.tvSN = 0;
        b.screenId = 0;
        out.append(b);
    }
    return out;
}

bool ViewSaveBuilder::anyPlaying(const QList<WindowEntry> &windows, int windowCount)
{
    for (int i = 0; i < windows.size() && i < windowCount; ++i) {
        if (windows.at(i).playing)
            return true;
    }
    return false;
}
