#pragma once

#include <memory>

// An alarm listener. MessageCenter hands every dispatched alarm notice
// (a DEVICENOTICE*) to dispatchMessage on the GUI thread; the notice is valid
// for the call, and a listener that keeps it takes a reference (AddRef).
// A listener may add or remove listeners, or open a modal box, from inside
// dispatchMessage. It leaves the centre by itself when it is destroyed.
class MessageDispatcher
{
public:
    MessageDispatcher();
    MessageDispatcher(const MessageDispatcher &other);
    MessageDispatcher &operator=(const MessageDispatcher &other);
    virtual ~MessageDispatcher();

    virtual void dispatchMessage(void *notice) = 0;

    // Not 0: the listener gets alarms even while the pop-up link is off.
    int receiveAlways = 0;

    // True until the listener's destruction begins; MessageCenter holds it
    // across each call so a listener destroyed during a round is skipped.
    std::shared_ptr<const bool> lifeToken() const { return m_alive; }

private:
    std::shared_ptr<bool> m_alive;
};
