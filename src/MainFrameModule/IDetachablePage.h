#ifndef IDETACHABLEPAGE_H
#define IDETACHABLEPAGE_H

// The contract of a page the main window can embed, detach, return and close.
// Page widgets also carry the signals returnToWidget() (their return button)
// and closeWindow() (their own close button).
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
};

#endif
