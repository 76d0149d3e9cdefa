#ifndef IMONITORPAGE_H
#define IMONITORPAGE_H

#include <functional>

class QPoint;
class QString;

// What the main window's view handling needs of one live monitor page.
// Closing all video makes a page report polling off, which comes back to the
// main window as a polling-off request for that page.
class IMonitorPage
{
public:
    virtual ~IMonitorPage() = default;
    virtual int currentViewId() const = 0;
    virtual void setCurrentViewId(int viewId) = 0;
    // The view chosen in the page's view tree, 0 when none.
    virtual int selectedViewId() const = 0;
    virtual bool isViewRunning() const = 0;
    virtual void setViewRunning(bool running) = 0;
    virtual void setPollingStatus(bool on) = 0;
    virtual void closeAllVideo() = 0;
    virtual int windowCount() const = 0;
    virtual void setWindowRotationEnabled(int window, bool enabled) = 0;
    virtual void splitScreen(int windows) = 0;
    virtual void applyCustomSplit(int splitId) = 0;
    virtual void setSelectedWindow(int window) = 0;
    // The grid and control bar take the panel's picture-ratio setting again.
    virtual void reapplyImageRatio() = 0;
    // Page 1 only: its panel may show the TV wall, which then takes the view.
    virtual bool isTvWallPageVisible() const = 0;
    virtual void runViewOnTvWall(int viewId) = 0;
    // A channel dragged onto the page while it is a window of its own.
    virtual void dropChannelText(const QString &text, const QPoint &globalPos) = 0;
    // The page's own requests: run the view the operator double-clicked, and
    // switch polling (for as long as the page lives).
    virtual void connectRequests(std::function<void(const QString &viewText)> playView,
                                 std::function<void(bool on)> polling) = 0;
};

#endif
