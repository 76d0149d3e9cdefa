#ifndef PUSHTARGETRULES_H
#define PUSHTARGETRULES_H

#include <QString>

// The dwell time of a TV-wall push target, as the operator types it.
class PushTargetRules
{
public:
    enum { DwellMin = 1, DwellMax = 3600, DwellDefault = 20 };

    // Whole seconds from 1 to 3,600; -1 for any other text. A target of 0 s
    // would expire before anything shows.
    static int dwellSeconds(const QString &text);
};

#endif
