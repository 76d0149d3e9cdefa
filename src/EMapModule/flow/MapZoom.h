#ifndef MAPZOOM_H
#define MAPZOOM_H

// The map view's zoom slider: each step scales the view by 1.01 per slider
// unit of the move. The first step after construction starts from 0.
class MapZoom
{
public:
    enum { Minimum = 1, Maximum = 200, ButtonStep = 20, WheelStep = 10, AlarmValue = (Minimum + Maximum) * 2 / 3 };

    // The scale factor of a move from value previous to value next.
    static double factor(double previous, double next);
    // The slider value after one wheel step (positive delta zooms in).
    static int afterWheel(int value, int angleDelta);
};

#endif
