/*
 * Computes the card rectangles of an event list from the panel width and card count alone, filling
 * rows from left to right, and the height the panel needs to show them.
 */
#include "EventCardGrid.h"

namespace {
constexpr int WideColumns = 4;
constexpr int NarrowColumns = 3;
constexpr int WidePanel = 1024;
constexpr int Gap = 5;
constexpr int Margin = 10;
constexpr double HeightRatio = 0.85;
}  // namespace

EventCardGrid::Layout EventCardGrid::compute(int panelWidth, int cardCount)
{
    Layout l;
    if (cardCount <= 0)
        return l;
    l.columns = panelWidth > WidePanel ? WideColumns : NarrowColumns;
    const int rows = (cardCount + l.columns - 1) / l.columns;
    // A 1200 pixel panel has 4 columns: (1200 - 20 - 15) / 4 = 291.
    l.cardWidth = (panelWidth - Gap * l.columns - 15) / l.columns;
    // Kept as a fraction (291 gives 247.35), so that rounding does not add up from row to row.
    l.cardHeight = l.cardWidth * HeightRatio;
    l.cells.reserve(cardCount);
    for (int i = 0; i < cardCount; ++i) {
        const int row = i / l.columns;
        const int col = i % l.columns;
        const double x = Margin + col * (l.cardWidth + Gap);
        const double y = Margin + row * (l.cardHeight + Gap);
        l.cells.append(QRect(int(x), int(y), l.cardWidth, int(l.cardHeight)));
    }
    // Five such cards make two rows: 494.7 + 5 + 20, cut to 519.
    l.minimumHeight = int(rows * l.cardHeight + Gap * (rows - 1) + 20);
    return l;
}
