// What the preset box asks of the cruise box.
#pragma once

class CruiseGuard
{
public:
    virtual ~CruiseGuard() = default;
    // The path shown in the cruise box and whether it cruises on its channel.
    virtual bool isShownPathCruising(int *path) const = 0;
    // A preset was deleted: the cruise box drops it from its lists.
    virtual void dropPreset(int number) = 0;
};
