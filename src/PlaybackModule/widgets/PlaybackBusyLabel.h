#pragma once

#include <QLabel>

// The playback page's wait while a search runs: a frameless, always-on-top,
// application-modal 100 x 100 window of its own that plays the turning
// loop. Around the round picture it is see-through only where the window
// system blends; elsewhere that corner would come out black, so it is the
// page's ground there. It goes only when its page hides it: a close from
// the window system (Alt+F4 while it is the active window) is refused, or the
// client would take input while the search still runs.
class PlaybackBusyLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PlaybackBusyLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
