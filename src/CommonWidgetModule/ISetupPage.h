#ifndef ISETUPPAGE_H
#define ISETUPPAGE_H

#include <functional>

// What the system set-up page asks of the program; the shell connects it
// when it builds the page.
class ISetupPage
{
public:
    struct Requests
    {
        // Settings were written: the program starts again.
        std::function<void()> restart;
        // "Synchro Time": every device takes the client's clock.
        std::function<void()> synchroniseTime;
        // A configuration import is about to replace the stores: from now on
        // until the restart no alarm is handed on.
        std::function<void()> importStarting;
        // The basic or the file settings were cancelled: their tab closes.
        std::function<void()> basicCancelled;
        std::function<void()> fileCancelled;
    };

    virtual ~ISetupPage() = default;
    // For as long as the page lives.
    virtual void connectRequests(Requests requests) = 0;
};

#endif
