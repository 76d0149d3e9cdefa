// The one-second no-data watchdog of a live window, driven by its ticks.
#pragma once

#include <functional>

class FluxWatchdog
{
public:
    enum { TickLimit = 10 };
    enum Action {
        KeepWaiting,  // no data yet, ticks left
        DataArrived,  // stopped: data flows
        GaveUp,       // stopped after the limit; nothing plays any more
        StopVideo     // stopped after the limit without data: close the window
    };

    // Every open gives the window its full ten ticks.
    void start();
    void stop();
    bool isRunning() const { return m_running; }
    int ticks() const { return m_ticks; }

    // One tick. hasData asks the back end whether data arrives; it is only
    // called while the window plays.
    Action tick(bool playing, const std::function<bool()> &hasData);

private:
    bool m_running = false;
    int m_ticks = 0;
};
