// A repeating timer of the cruise runner. The program uses CruiseTimer
// (a QTimer); tests use a manual clock.
#pragma once

#include <functional>

class PtzTimer
{
public:
    virtual ~PtzTimer() = default;
    // Starts (or restarts) with the interval.
    virtual void start(int ms) = 0;
    // Changes the interval; a running timer starts counting again.
    virtual void setInterval(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
};

// Makes the timers; timeout receives the channel key the timer belongs to.
class PtzTimerSource
{
public:
    virtual ~PtzTimerSource() = default;
    virtual PtzTimer *createTimer(int key, std::function<void(int)> timeout) = 0;
};
