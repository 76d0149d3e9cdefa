#ifndef IDETACHABLEPAGE_H
#define IDETACHABLEPAGE_H

#include <functional>

// The contract of a page the main window can embed, detach, return and close.
class IDetachablePage
{
public:
    virtual ~IDetachablePage() = default;
    // Embedded: the page's own title bar with return and close goes away.
    virtual void attachToMainWindow() = 0;
    // In a window of its own: the page shows its own title bar.
    virtual void detachFromMainWindow() = 0;
    virtual bool isDetached() const = 0;
    // After the page was opened or returned into view.
    virtual void pageShown() {}
    // Before a close hides the page: stop what runs on it.
    virtual void pageClosing() {}
    // The page's own return and close buttons call these (for as long as
    // the page lives).
    virtual void connectButtons(std::function<void()> onReturn, std::function<void()> onClose) = 0;
};

#endif
