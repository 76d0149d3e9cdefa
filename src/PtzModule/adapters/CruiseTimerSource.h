// Makes the cruise runner's QTimer-based timers (CruiseTimer, no parent);
// the runner owns them.
#pragma once

#include "PtzTimer.h"

class CruiseTimerSource : public PtzTimerSource
{
public:
    PtzTimer *createTimer(int key, std::function<void(int)> timeout) override;
};
