/*
 * Keeps one process-wide atomic pointer; stopping clears it only while it still names the caller,
 * so a newer control stays.
 */
#include "SimRunning.h"

#include <atomic>

namespace {

std::atomic<SimControl *> g_running{nullptr};

} // namespace

SimControl *SimRunning::control()
{
    return g_running.load();
}

void SimRunning::started(SimControl *control)
{
    g_running.store(control);
}

void SimRunning::stopped(SimControl *control)
{
    SimControl *expected = control;
    g_running.compare_exchange_strong(expected, nullptr);
}
