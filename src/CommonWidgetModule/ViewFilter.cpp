/*
 * Works out a row's visibility from its stored record and the search text. The wall test comes
 * first, so a wall's view stays hidden even when its name matches the key.
 */
#include "ViewFilter.h"

ViewFilter::Decision ViewFilter::decide(bool searchMode, const QString &key, const QString &itemText,
                                        bool known, const ViewRecord &view)
{
    if (known && view.tvSN > 0)
        return Hide;
    if (searchMode) {
        if (!itemText.contains(key, Qt::CaseInsensitive))
            return Hide;
        return known && view.viewSwitch == 0 ? Show : Keep;
    }
    return known && view.viewSwitch == 0 ? Show : Keep;
}

bool ViewFilter::hiddenWhenListed(const ViewRecord &view)
{
    return view.viewSwitch == 1 || view.tvSN > 0;
}
