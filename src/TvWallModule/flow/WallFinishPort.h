#pragma once

#include <memory>

struct VirtualMatrixRecord;

// What finishing a wall does outside the TV-wall store.
class WallFinishPort
{
public:
    virtual ~WallFinishPort() = default;
    // Request 1010 to the master decoder; the record goes with it.
    virtual void sendMatrix(int masterId, std::unique_ptr<VirtualMatrixRecord> matrix) = 0;
    // The cached views and view bindings are read again (task plans changed).
    virtual void reloadViews() = 0;
    // Pending alarm pushes onto TV walls are dropped.
    virtual void clearPushTasks() = 0;
    // Every page that shows TV walls reloads.
    virtual void wallsChanged() = 0;
};
