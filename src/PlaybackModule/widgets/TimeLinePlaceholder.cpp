/*
 * Shows a notice in place of the time line and stores per row what it is given, so a start time
 * can still be worked out from the segments and the shown day.
 */
#include "TimeLinePlaceholder.h"

TimeLinePlaceholder::TimeLinePlaceholder(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    translateLanguage();
}

void TimeLinePlaceholder::translateLanguage()
{
    setText(tr("The time line comes with a later version: playback starts at the first "
               "recording of the selected window."));
}

void TimeLinePlaceholder::setPlayingRow(bool playing)
{
    // Keeps the row selected at this moment; selecting another row later does not change it. 0
    // means no row plays.
    m_playingRow = playing ? m_selectedRow : 0;
}

void TimeLinePlaceholder::setRowSegments(int row, const QVector<RecordAttribute> &segments)
{
    m_segments.insert(row, segments);
}

void TimeLinePlaceholder::resetRows(int row)
{
    // Zero or a negative row clears every row.
    if (row <= 0) {
        m_segments.clear();
        m_marks.clear();
        m_cursors.clear();
        return;
    }
    m_segments.remove(row);
    m_marks.remove(row);
    m_cursors.remove(row);
}

QDateTime TimeLinePlaceholder::firstRecordedTime(int row) const
{
    const QVector<RecordAttribute> segments = m_segments.value(row);
    if (segments.isEmpty() || !m_day.isValid())
        return QDateTime();
    // A recording that began before midnight counts from the day's start: one from 23:50 the
    // evening before gives 00:00. The first segment is taken as the earliest, so the list must
    // arrive in time order.
    const qint64 dayStart = QDateTime(m_day, QTime(0, 0)).toSecsSinceEpoch();
    return QDateTime::fromSecsSinceEpoch(qMax(dayStart, segments.first().begin));
}
