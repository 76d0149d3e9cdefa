// How a similarity in percent is shown: "%1%" on the colour of its band.
#pragma once

#include <QString>

class SimilarityBand
{
public:
    // 95 and above, 85, 75, 65 and below 65 (negative values too).
    static QString colourOf(int rate);
    static QString styleOf(int rate) { return QStringLiteral("background-color:%1;").arg(colourOf(rate)); }
    static QString textOf(int rate) { return QStringLiteral("%1%").arg(rate); }
    // The colour panels start with, and single panels keep.
    static QString topColour() { return QStringLiteral("#f29c9f"); }
};
