// One day laid across a width in pixels: 00:00:00 at x 0, 24:00:00 at the
// right edge. The ruler and the window rows place times with it, so a time
// stands at the same x in both.
#pragma once

#include <QDateTime>
#include <QString>

class TimeScale
{
public:
    enum { SecondsPerDay = 86400, RowCount = 36, RowPitch = 31 };

    // x of a time of day; the date plays no part. An invalid time lies left
    // of the ruler (as -1:-1:-1).
    static double timeToX(double width, const QTime &t);
    static double timeToX(double width, const QDateTime &t) { return timeToX(width, t.time()); }
    // The time of day at x; invalid left of 0 and at or beyond the right edge.
    static QTime timeAt(double width, double x);
    // The same with a date; null where the time is invalid.
    static QDateTime xToTime(double width, double x, const QDate &day = QDate::currentDate());
    // Seconds one pixel covers, at least one.
    static int secondsPerPixel(double width);
    // Row index (from 0) at y; every part of the rows uses this one pitch.
    static int rowAt(double y);
    static int secondsOfDay(const QTime &t) { return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1; }

    // Tick i (1 to divisions - 1) of the ruler: its label (empty for none)
    // and its length in pixels.
    static QString rulerLabel(int divisions, int i);
    static int tickLength(int divisions, int i);
};
