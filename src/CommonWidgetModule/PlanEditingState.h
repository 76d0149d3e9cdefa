#pragma once

// Whether the operator has a view plan or an event plan open for editing;
// the device pages refuse to change devices meanwhile. The plan pages
// register it (PageRegistry::planEditing); while none is registered
// nothing is being edited.
class PlanEditingState
{
public:
    virtual ~PlanEditingState() = default;

    virtual bool viewPlanEditing() const = 0;
    virtual bool eventPlanEditing() const = 0;
};
