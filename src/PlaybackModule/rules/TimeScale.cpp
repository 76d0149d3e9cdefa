/*
 * Converts between times of day, x positions and rows of the time line, and gives the ruler's
 * ticks their labels and lengths. Positions scale linearly with the width, which stands for one
 * whole day.
 */
#include "TimeScale.h"

#include <cmath>

double TimeScale::timeToX(double width, const QTime &t)
{
    // An invalid time therefore counts as -3661 seconds and lands left of 0.
    const double perSecond = width / SecondsPerDay;
    // QTime answers -1 for each part of an invalid time.
    return perSecond * (t.hour() * 3600 + t.minute() * 60 + t.second());
}

QTime TimeScale::timeAt(double width, double x)
{
    if (width <= 0)
        return QTime();
    // The small allowance keeps timeAt(timeToX(t)) on t despite rounding.
    const double s = std::floor(x * SecondsPerDay / width + 1e-6);
    // The right edge itself, x equal to width, is already outside the day.
    if (s < 0 || s >= SecondsPerDay)
        return QTime();
    const int secs = int(s);
    return QTime(secs / 3600, secs % 3600 / 60, secs % 60);
}

QDateTime TimeScale::xToTime(double width, double x, const QDate &day)
{
    const QTime t = timeAt(width, x);
    return t.isValid() ? QDateTime(day, t) : QDateTime();
}

int TimeScale::secondsPerPixel(double width)
{
    if (width <= 0)
        return SecondsPerDay;
    // Rounded up, and at least 1: a width of 1000 gives 87 seconds for 86.4.
    return qMax(1, int(std::ceil(SecondsPerDay / width)));
}

int TimeScale::rowAt(double y)
{
    // floor puts a point just above the first row in row -1; plain truncation would give row 0.
    return int(std::floor(y / RowPitch));
}

namespace {

// Seconds between two ticks, and which ticks carry a label.
int tickSeconds(int divisions)
{
    return divisions > 0 ? TimeScale::SecondsPerDay / divisions : TimeScale::SecondsPerDay;
}

bool labelled(int divisions, int i)
{
    // With 288 divisions a label comes every 10 minutes, with 1440 every 5.
    switch (divisions) {
    case 288:
        return i % 2 == 0;
    case 1440:
        return i % 5 == 0;
    default:
        return true;
    }
}

} // namespace

QString TimeScale::rulerLabel(int divisions, int i)
{
    // Neither end of the day is labelled.
    if (i <= 0 || i >= divisions || !labelled(divisions, i))
        return QString();
    if (divisions == 24)
        return QString::number(i);
    // Tick 3 of 48 is 3 * 1800 = 5400 seconds, shown as "01:30:00".
    const int s = i * tickSeconds(divisions);
    return QString::asprintf("%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
}

int TimeScale::tickLength(int divisions, int i)
{
    // Unlike rulerLabel, this does not exclude the two ends, so they get long ticks.
    return labelled(divisions, i) ? 5 : 2;
}
