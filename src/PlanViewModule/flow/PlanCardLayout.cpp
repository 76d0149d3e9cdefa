/*
 * Works out the card page's height from how many cards fit across.
 */
#include "PlanCardLayout.h"

#include <algorithm>

int PlanCardLayout::heightFor(int viewCards, int pageWidth)
{
    const int perRow = std::max(1, pageWidth / CardWidth);
    // The 1 is the add card. Nine views at width 1000 give 5 a row, 10 / 5 = 2, so 600 pixels.
    return ((viewCards + 1) / perRow) * RowHeight + RowHeight;
}
