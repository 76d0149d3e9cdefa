/*
 * Keeps each row's recordings twice: as segments in absolute time, and as spans in seconds of the
 * shown day. load and setDay, in either order, both lead to updateSpans, which rebuilds the spans
 * so that they match the segments index by index. recordedBetween, isAfterLastRecord and
 * firstRecordTime read the spans, while hasRecordFrom compares absolute times in the segments.
 */
#include "TimeLineRows.h"

#include "TimeScale.h"

#include <algorithm>
#include <numeric>

namespace {

// segments() and spans() return references, so a row without data needs an empty list that
// outlives the call.
const QVector<RecordSegment> kNoSegments;
const QVector<TimeLineRows::Span> kNoSpans;

bool validRow(int row)
{
    return row >= 1 && row <= TimeLineRows::RowCount;
}

} // namespace

// An invalid row changes nothing. An empty answer still replaces the row's old segments and counts
// as loaded.
void TimeLineRows::load(int row, const QVector<RecordAttribute> &records)
{
    if (!validRow(row))
        return;
    // Sorted by end on the raw times: comparing local date-times costs a
    // conversion each.
    QVector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not the records themselves; being stable, it keeps recordings with equal
    // ends in the order of the answer.
    std::stable_sort(order.begin(), order.end(),
                     [&records](int a, int b) { return records.at(a).end < records.at(b).end; });
    QVector<RecordSegment> segments;
    segments.reserve(records.size());
    for (int i : qAsConst(order)) {
        RecordSegment s;
        s.row = row;
        // The whole 64-bit times: recordings after 2038 stay in place.
        s.begin = records.at(i).begin;
        s.end = records.at(i).end;
        segments << s;
    }
    m_rows.insert(row, segments);
    // Has to follow the insert, since updateSpans reads the row back from m_rows.
    updateSpans(row);
    m_loaded = true;
}

void TimeLineRows::setDay(const QDate &day)
{
    if (day == m_day)
        return;
    m_day = day;
    // updateSpans writes only to m_spans, so this iterator over m_rows stays valid.
    for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it)
        updateSpans(it.key());
}

void TimeLineRows::updateSpans(int row)
{
    QVector<Span> spans;
    const QVector<RecordSegment> &list = segments(row);
    spans.reserve(list.size());
    // On a day of 86,400 s the seconds from its local midnight are its times
    // of day, without a local-time conversion per segment.
    const qint64 dayStart = m_day.isValid() ? QDateTime(m_day, QTime(0, 0)).toSecsSinceEpoch() : 0;
    // False on a 23- or 25-hour day and without a valid day; every segment then takes the slower
    // way through span().
    const bool plainDay =
        m_day.isValid() && QDateTime(m_day.addDays(1), QTime(0, 0)).toSecsSinceEpoch() - dayStart == SecondsPerDay;
    for (const RecordSegment &s : list) {
        // A recording from 23:50 to 00:10 gives 85800 to 86400 on its first day and 0 to 600 on
        // the next. One that does not touch the day goes to span(), which places it on the day it
        // began.
        if (plainDay && s.end >= dayStart && s.begin < dayStart + SecondsPerDay) {
            Span sp;
            sp.first = int(qMax<qint64>(0, s.begin - dayStart));
            sp.last = int(qMin<qint64>(SecondsPerDay, s.end - dayStart));
            spans << sp;
        } else {
            // Also adds empty spans, so that span i keeps belonging to segment i.
            spans << span(s);
        }
    }
    m_spans.insert(row, spans);
}

const QVector<TimeLineRows::Span> &TimeLineRows::spans(int row) const
{
    const auto it = m_spans.constFind(row);
    return it == m_spans.constEnd() ? kNoSpans : *it;
}

void TimeLineRows::clear(int row)
{
    if (row <= 0) {
        m_rows.clear();
        m_spans.clear();
        m_marks.clear();
        return;
    }
    // Marks of a single row stay; only clearing all rows removes them.
    m_rows.remove(row);
    m_spans.remove(row);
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
    const QDateTime begin = s.beginTime();
    const QDateTime end = s.endTime();
    const bool onShownDay = m_day.isValid() && begin.date() <= m_day && end.date() >= m_day;
    // With the 5th shown, a recording from 08:00 to 09:00 on the 3rd still gets its 08:00 to 09:00
    // span.
    const QDate day = onShownDay ? m_day : begin.date();
    Span out;
    // Reached when a recording ends on a date before the one it began on; the default span, with
    // last below first, counts as empty.
    if (end.date() < day)
        return out;
    out.first = begin.date() < day ? 0 : TimeScale::secondsOfDay(begin.time());
    out.last = end.date() > day ? int(TimeScale::SecondsPerDay) : TimeScale::secondsOfDay(end.time());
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
    // May fall below 0 near midnight, which does no harm as it is only compared. With a slack of
    // 5, a range starting at second 205 still meets a bar that ends at 200.
    const int a = TimeScale::secondsOfDay(from) - slack;
    const int b = TimeScale::secondsOfDay(to) + slack;
    const QVector<Span> &list = spans(row);
    return std::any_of(list.begin(), list.end(),
                       [a, b](const Span &sp) { return !sp.isEmpty() && sp.last >= a && sp.first <= b; });
}

bool TimeLineRows::hasRecordFrom(int row, const QDateTime &t) const
{
    const QVector<RecordSegment> &list = segments(row);
    if (list.isEmpty() || !t.isValid())
        return false;
    // The list is sorted by end, so the earliest begin can sit anywhere in it.
    const QDate first = std::min_element(list.begin(), list.end(), [](const RecordSegment &a,
                                                                      const RecordSegment &b) {
                            return a.begin < b.begin;
                        })->beginTime().date();
    if (t.date() != first)
        return t.date() < first;
    if (t.time() >= QTime(23, 59, 59))
        return false;
    // A recording already running at t counts too, through its end.
    return std::any_of(list.begin(), list.end(),
                       [secs = t.toSecsSinceEpoch()](const RecordSegment &s) {
                           return s.begin >= secs || s.end >= secs;
                       });
}

bool TimeLineRows::isAfterLastRecord(int row, const QTime &t) const
{
    const QVector<Span> &list = spans(row);
    if (list.isEmpty() || !t.isValid())
        return false;
    // Spans of recordings from other days are mixed in, so the order by end time does not put the
    // largest last second at the back.
    int last = -1;
    for (const Span &sp : list)
        last = qMax(last, sp.last);
    // The last second itself is not after the recording: with an end at 3600, 01:00:00 gives false
    // and 01:00:01 gives true.
    return last < TimeScale::secondsOfDay(t);
}

QTime TimeLineRows::firstRecordTime(int row) const
{
    // One past the last second of the day stands for nothing found, which keeps it apart from a
    // recording that starts at 0.
    int first = TimeScale::SecondsPerDay;
    for (const Span &sp : spans(row)) {
        if (!sp.isEmpty())
            first = qMin(first, sp.first);
    }
    if (first >= TimeScale::SecondsPerDay)
        return QTime(0, 0);
    return QTime(0, 0).addSecs(first);
}
