#include "TimeLineRows.h"

#include "TimeScale.h"

#include <algorithm>

namespace {

const QVector<RecordSegment> kNoSegments;

bool validRow(int row)
{
    return row >= 1 && row <= TimeLineRows::RowCount;
}

} // namespace

void TimeLineRows::load(int row, const QVector<RecordAttribute> &records)
{
    if (!validRow(row))
        return;
    QVector<RecordSegment> segments;
    segments.reserve(records.size());
    for (const RecordAttribute &r : records) {
        RecordSegment s;
        s.row = row;
        // The whole 64-bit times: recordings after 2038 stay in place.
        s.begin = QDateTime::fromSecsSinceEpoch(r.begin);
        s.end = QDateTime::fromSecsSinceEpoch(r.end);
        segments << s;
    }
    std::stable_sort(segments.begin(), segments.end(),
                     [](const RecordSegment &a, const RecordSegment &b) { return a.end < b.end; });
    m_rows.insert(row, segments);
    m_loaded = true;
}

void TimeLineRows::clear(int row)
{
    if (row <= 0) {
        m_rows.clear();
        m_marks.clear();
        return;
    }
    m_rows.remove(row);
}

int TimeLineRows::segmentCount() const
{
    int n = 0;
    for (const auto &r : m_rows)
        n += r.size();
    return n;
}

const QVector<RecordSegment> &TimeLineRows::segments(int row) const
{
    const auto it = m_rows.constFind(row);
    return it == m_rows.constEnd() ? kNoSegments : *it;
}

TimeLineRows::Span TimeLineRows::span(const RecordSegment &s) const
{
    // A recording that does not touch the shown day lies on the day it began.
    const bool onShownDay = m_day.isValid() && s.begin.date() <= m_day && s.end.date() >= m_day;
    const QDate day = onShownDay ? m_day : s.begin.date();
    Span out;
    if (s.end.date() < day)
        return out;
    out.first = s.begin.date() < day ? 0 : TimeScale::secondsOfDay(s.begin.time());
    out.last = s.end.date() > day ? int(TimeScale::SecondsPerDay) : TimeScale::secondsOfDay(s.end.time());
    return out;
}

void TimeLineRows::setMarks(int row, const QList<QDateTime> &marks)
{
    if (validRow(row))
        m_marks.insert(row, marks);
}

bool TimeLineRows::recordedBetween(int row, const QTime &from, const QTime &to, int slack) const
{
    if (!from.isValid() || !to.isValid() || to < from)
        return false;
    const int a = TimeScale::secondsOfDay(from) - slack;
    const int b = TimeScale::secondsOfDay(to) + slack;
    for (const RecordSegment &s : segments(row)) {
        const Span sp = span(s);
        if (!sp.isEmpty() && sp.last >= a && sp.first <= b)
            return true;
    }
    return false;
}

bool TimeLineRows::hasRecordFrom(int row, const QDateTime &t) const
{
    const QVector<RecordSegment> &list = segments(row);
    if (list.isEmpty() || !t.isValid())
        return false;
    const QDate first = std::min_element(list.begin(), list.end(), [](const RecordSegment &a,
                                                                      const RecordSegment &b) {
                            return a.begin < b.begin;
                        })->begin.date();
    if (t.date() != first)
        return t.date() < first;
    if (t.time() >= QTime(23, 59, 59))
        return false;
    return std::any_of(list.begin(), list.end(),
                       [&t](const RecordSegment &s) { return s.begin >= t || s.end >= t; });
}

bool TimeLineRows::isAfterLastRecord(int row, const QTime &t) const
{
    const QVector<RecordSegment> &list = segments(row);
    if (list.isEmpty() || !t.isValid())
        return false;
    int last = -1;
    for (const RecordSegment &s : list)
        last = qMax(last, span(s).last);
    return last < TimeScale::secondsOfDay(t);
}

QTime TimeLineRows::firstRecordTime(int row) const
{
    int first = TimeScale::SecondsPerDay;
    for (const RecordSegment &s : segments(row)) {
        const Span sp = span(s);
        if (!sp.isEmpty())
            first = qMin(first, sp.first);
    }
    if (first >= TimeScale::SecondsPerDay)
        return QTime(0, 0);
    return QTime(0, 0).addSecs(first);
}
