/*
 * Creates timers whose expiry calls the given callback, if there is one, with the channel key.
 */
#include "CruiseTimerSource.h"

#include "CruiseTimer.h"

PtzTimer *CruiseTimerSource::createTimer(int key, std::function<void(int)> timeout)
{
    CruiseTimer *t = new CruiseTimer(key);
    QObject::connect(t, QOverload<int>::of(&CruiseTimer::timeout), t,
                     [timeout](int id) { if (timeout) timeout(id); });
    return t;
}
