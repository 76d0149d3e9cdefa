// The simulated back end the program loaded, for tests that run the whole
// client: they cannot reach the back end the bridge holds, but they share
// this library with it.
#pragma once

class SimControl;

class SimRunning
{
public:
    // The control of the back end made last that still lives; null when none.
    static SimControl *control();

    // Called by the back end as it is made and destroyed.
    static void started(SimControl *control);
    static void stopped(SimControl *control);
};
