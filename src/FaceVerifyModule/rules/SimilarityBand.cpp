/*
 * Picks a similarity's colour.
 */
#include "SimilarityBand.h"

QString SimilarityBand::colourOf(int rate)
{
    // Ordered from the highest bound down, as the first match wins: 80 fails 95 and 85, then takes
    // 75.
    static const struct { int from; const char *colour; } bands[] = {
        {95, "#f29c9f"}, {85, "#f6b37f"}, {75, "#fff799"}, {65, "#cce198"}};
    for (const auto &b : bands) {
        if (rate >= b.from)
            return QLatin1String(b.colour);
    }
    return QStringLiteral("#cccccc");
}
