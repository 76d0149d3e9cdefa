// Registers the live view's records for queued signals and signal spies.
#pragma once

class LiveMetaTypes
{
public:
    // Safe to call any number of times.
    static void registerAll();
};
