#pragma once

#include "PlanEditingState.h"

#include <memory>

// The plan pages' editing flags: the view editor sets the view-plan flag
// while a view is open, the event-plan tab the event-plan flag. The one the
// pages write is registered for the device pages to read.
class PlanEditingFlags : public PlanEditingState
{
public:
    static const std::shared_ptr<PlanEditingFlags> &shared();

    bool viewPlanEditing() const override { return m_viewPlan; }
    bool eventPlanEditing() const override { return m_eventPlan; }
    void setViewPlanEditing(bool on) { m_viewPlan = on; }
    void setEventPlanEditing(bool on) { m_eventPlan = on; }

private:
    bool m_viewPlan = false;
    bool m_eventPlan = false;
};
