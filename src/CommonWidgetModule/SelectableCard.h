#pragma once

// A card of a FlowLayout card list that can drop its selection mark; the
// alarm cards implement it so that a click on one card unselects the others.
class SelectableCard
{
public:
    virtual ~SelectableCard() = default;
    virtual void unselect() = 0;
};
