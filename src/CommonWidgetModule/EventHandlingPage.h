// What the shell reaches of the event-processing page: an event handed over
// from the event centre is shown on the page and, when asked, opened for
// handling. The event-centre module builds the page; the shell knows only this.
#pragma once

class EventDBInfo;

class EventHandlingPage
{
public:
    virtual ~EventHandlingPage() = default;
    virtual void openEventForHandling(const EventDBInfo &event, bool open) = 0;
};
