#pragma once

#include "ViewRecord.h"

// Visibility of one item of the view tree.
class ViewFilter
{
public:
    enum Decision { Keep, Show, Hide };

    // Views of a TV wall are never listed. In search mode a name without the
    // key (any letter case) is hidden, a matching ticked view shown; without
    // search every ticked view is shown. Anything else keeps its visibility.
    static Decision decide(bool searchMode, const QString &key, const QString &itemText,
                           bool known, const ViewRecord &view);
    // Whether a freshly listed view starts hidden.
    static bool hiddenWhenListed(const ViewRecord &view);
};
