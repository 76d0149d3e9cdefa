#ifndef LABELWIDTH_H
#define LABELWIDTH_H

#include <QString>

// The width of a map item's label in the application's font. Measuring
// shapes the text: a switch back to a map of a thousand icons measures
// each label once, not once per icon made.
class LabelWidth
{
public:
    static int of(const QString &label);
};

#endif
