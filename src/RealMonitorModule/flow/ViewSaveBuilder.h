// Saving the windows of a live panel as a new view: the proposed name, the
// checks on the name the operator gave, and the records written.
#pragma once

#include "ChannelBindDBInfo.h"
#include "PlanViewDBInfo.h"
#include "PlayData.h"

#include <QList>
#include <QString>

class ViewSaveBuilder
{
public:
    struct WindowEntry
    {
        int index = 0;
        bool playing = false;
        PLAYDATA data;
    };

    enum NameCheck { NameOk, NameEmpty, NameRepeated, NothingBound };

    // prefix + (maxViewId + 1) with at least five digits.
    static QString proposedName(const QString &prefix, int maxViewId);
    // Only the empty name is refused for its text; spaces are a name.
    static NameCheck checkName(const QString &name, bool nameExists, bool anyWindowPlays);
    // The untranslated message of a refusal (empty for NameOk).
    static const char *refusalText(NameCheck check);

    static PlanViewDBInfo buildView(const QString &name, int viewId, int windowCount,
                                    int customSplitId);
    // One binding per playing window among the first windowCount entries.
    static QList<ChannelBindDBInfo> buildBindings(int viewId, const QList<WindowEntry> &windows,
                                                  int windowCount);
    static bool anyPlaying(const QList<WindowEntry> &windows, int windowCount);

    enum { RotationSeconds = 20 };
};
