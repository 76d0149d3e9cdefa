/*
 * Holds the arithmetic and lookup tables of a five-bar chart as functions without state: category
 * key to bar, bar to colour, largest value to axis, and pixel to bar.
 */
#include "HistogramRules.h"

#include <cmath>

int HistogramRules::barForKey(int key)
{
    switch (key) {
    case 2: return 0;
    case 4: return 1;
    case 3: return 2;
    case 5: return 3;
    case 300: return 4;
    default: return -1;
    }
}

QString HistogramRules::colourForBar(int bar)
{
    static const char *const colours[BarCount] = {"DodgerBlue", "#d77751", "SteelBlue", "Indigo", "#2999d9"};
    return bar >= 0 && bar < BarCount ? QString::fromLatin1(colours[bar]) : initialColour();
}

HistogramRules::AxisScale HistogramRules::valueAxis(double largest)
{
    const double top = std::trunc(largest);
    double step = 10.0;
    if (top > 0) {
        // The top of the axis is 10 * step - 1; it must reach the tallest bar.
        step = std::floor(top / 10.0) + 1.0;
    }
    // A largest value of 57 gives step 6 and a top of 59; 60 gives step 7 and a top of 69.
    return AxisScale{0.0, 10.0 * step - 1.0, step};
}

int HistogramRules::barAt(int x, int canvasWidth, int barCount, int spacing)
{
    if (barCount <= 0)
        return -1;
    // Width 510 with 5 bars and spacing 10 gives w = (510 - 60) / 5 = 90: bar 0 covers x 10 to
    // 100, bar 1 covers 110 to 200. The division drops any remainder, which is left over at the
    // right edge.
    const int w = (canvasWidth - spacing * (barCount + 1)) / barCount;
    for (int i = 0; i < barCount; ++i) {
        if (x >= spacing * (i + 1) + w * i && x <= (spacing + w) * (i + 1))
            return i;
    }
    return -1;
}

bool HistogramRules::labelAbove(double axisRange, int fontHeight, double value)
{
    return axisRange > 0 && (axisRange - fontHeight) > value;
}
