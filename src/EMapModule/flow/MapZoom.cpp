/*
 * Makes zooming multiplicative, so going from 50 to 60 and back multiplies to 1, and keeps wheel
 * steps in range: 195 goes to 200.
 */
#include "MapZoom.h"

#include <QtGlobal>
#include <cmath>

double MapZoom::factor(double previous, double next)
{
    if (next > previous)
        return std::pow(1.01, next - previous);
    return std::pow(1.0 / 1.01, previous - next);
}

int MapZoom::afterWheel(int value, int angleDelta)
{
    return qBound(int(Minimum), value + (angleDelta > 0 ? int(WheelStep) : -int(WheelStep)), int(Maximum));
}
