// What the time line's window rows hold: the record segments and marks of
// each of the 36 windows for the shown day, and the answers to every
// question about recordings. The answers come from the segments and the
// time of day, never from what is drawn, so scrolling, zoom or anything
// painted over a bar leaves them unchanged.
#pragma once

#include "RecordAttribute.h"
#include "RecordSegment.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QVector>

class TimeLineRows
{
public:
    enum { RowCount = 36, SecondsPerDay = 86400 };

    // Seconds of the day a bar covers: [first, last]; a recording running
    // past midnight reaches the end of the day, one from the day before
    // starts at 0.
    struct Span
    {
        int first = 0;
        int last = -1;
        bool isEmpty() const { return last < first; }
    };

    // The day the bars are cut to; a bar that does not touch it lies on the
    // day of its own beginning.
    void setDay(const QDate &day);
    QDate day() const { return m_day; }

    // Replaces a row's segments with a search answer, sorted by end time.
    void load(int row, const QVector<RecordAttribute> &records);
    // Row 0 or less: every row and every mark; else that row's segments.
    void clear(int row);
    bool isLoaded() const { return m_loaded; }
    int segmentCount() const;
    const QVector<RecordSegment> &segments(int row) const;
    Span span(const RecordSegment &s) const;
    // The spans of a row's segments on the shown day, in the segments' order.
    const QVector<Span> &spans(int row) const;

    // Marks of rows 1 to 36; other rows are ignored.
    void setMarks(int row, const QList<QDateTime> &marks);
    QList<QDateTime> marks(int row) const { return m_marks.value(row); }
    const QMap<int, QList<QDateTime>> &allMarks() const { return m_marks; }

    // A bar of the row between from and to (times of day, bounds included),
    // widened by slack seconds on each side. False for an invalid time or
    // from after to.
    bool recordedBetween(int row, const QTime &from, const QTime &to, int slack = 0) const;
    // A recording at or after t on the row's day (true for a t on an earlier
    // day, false on a later one).
    bool hasRecordFrom(int row, const QDateTime &t) const;
    // t lies after the end of the row's last recording.
    bool isAfterLastRecord(int row, const QTime &t) const;
    // Where the row's first recording starts on the day; 00:00:00 without one.
    QTime firstRecordTime(int row) const;

private:
    void updateSpans(int row);

    QDate m_day;
    bool m_loaded = false;
    QMap<int, QVector<RecordSegment>> m_rows;
    // Worked out once per load and day: every question and every frame
    // reads them.
    QMap<int, QVector<Span>> m_spans;
    QMap<int, QList<QDateTime>> m_marks;
};
