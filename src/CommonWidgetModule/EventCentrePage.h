// What the shell reaches of the event-centre page: the level tab the alarm
// bar asks for, the pause button, the main window's size changes, and the
// page's own requests (handle an event, the pause state changed). The
// event-centre module builds the page; the shell knows only this.
#pragma once

#include <functional>

class EventDBInfo;

class EventCentrePage
{
public:
    virtual ~EventCentrePage() = default;

    // 1 "Alarm", 2 "Important", 3 "Normal", 4 "Notice", any other "Total".
    virtual void showLevelTab(int level) = 0;
    // The alarm bar's pause button: toggles whether new alarms become cards.
    virtual void onSlotPauseCardAlarm() = 0;
    virtual bool isRefreshPaused() const = 0;
    // The main window entered (true) or left full screen; it was resized.
    virtual void onWindowFullStatus(bool full) = 0;
    virtual void onWindowResized() = 0;
    // For as long as the page lives.
    virtual void connectShell(std::function<void(const EventDBInfo &event, bool showPop)> handleEvent,
                              std::function<void(bool paused)> pausedChanged) = 0;
};
