#ifndef ALARMVIDEOSURFACE_H
#define ALARMVIDEOSURFACE_H

class QVBoxLayout;
class QWidget;

// The grey surface an alarm pane's video is drawn into: a plain child at the
// top of the pane's zero-margin column, registered for its window handle.
class AlarmVideoSurface
{
public:
    // The surface; column and handle receive the pane's layout and the handle.
    static QWidget *addTo(QWidget *pane, QVBoxLayout **column, int *handle);
};

#endif
