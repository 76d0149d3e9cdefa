#pragma once

#include <QString>

// The decisions of the alarm statistics chart, kept apart from the plotting
// library: which bar a category key fills, the value axis for the largest
// count, which bar lies under the pointer and where a bar's number goes.
class HistogramRules
{
public:
    struct AxisScale
    {
        double lower;
        double upper;
        double step;
    };

    enum { BarCount = 5, BarSpacing = 10 };

    // Bar of an alarm-type key (2 loss, 4 blind, 3 motion, 5 alarm input,
    // 300 intelligent); -1 for any other key.
    static int barForKey(int key);
    // Fill colour of a bar once counts have arrived; the colour before the
    // first update is initialColour().
    static QString colourForBar(int bar);
    static QString initialColour() { return QStringLiteral("#55dd33"); }

    // Ten steps from 0; the top is one short of ten steps so the labels stay
    // round, and the step grows so the tallest bar always fits under it. With
    // no alarms the axis runs 0 to 99.
    static AxisScale valueAxis(double largest);

    // The bar covering x on a canvas of the given width with bars spaced as
    // the chart spaces them; -1 between bars, outside, or with no bars.
    static int barAt(int x, int canvasWidth, int barCount, int spacing = BarSpacing);

    // A count is written above its bar (in black) when the bar leaves room
    // for a line of text under the top of the axis range.
    static bool labelAbove(double axisRange, int fontHeight, double value);

    static QString valueText(double value) { return QString::number(value, 'g', 6); }
};
