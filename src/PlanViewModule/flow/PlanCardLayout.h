#pragma once

// Heights of the card page's flow widget: cards are 190 pixels wide with
// gaps, 200 pixels a row, the add card first.
class PlanCardLayout
{
public:
    // After a rebuild: five cards a row whatever the width.
    static int rebuiltHeight(int viewCards) { return ((viewCards + 1) / 5 + 1) * RowHeight; }
    // After a card is added or removed, or the page resized: the page width
    // decides the cards per row (never fewer than one).
    static int heightFor(int viewCards, int pageWidth);

    static constexpr int RowHeight = 200;
    static constexpr int CardWidth = 190;
    static constexpr int MinHeight = 600;
};
