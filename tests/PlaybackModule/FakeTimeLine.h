// Records what the playback page asks of its time line, and answers with
// a picked time and each row's first recording, for the page's tests.
#pragma once

#include "IPlaybackTimeLine.h"

#include <QDateTime>
#include <QMap>
#include <QWidget>

// Keeps what the page sets on its time line in plain fields and maps and draws nothing. Rows are
// the keys for segments, marks, cursors and notes, while the shown day, the selection and the
// modes belong to the whole line. The page writes through the interface, and a test reads the same
// values back through the getters further down. Data flows the other way in two places: the time
// picked by pickTime(), and the first recorded time, which is worked out from the stored segments
// and the day.
class FakeTimeLine : public QWidget, public IPlaybackTimeLine
{
public:
    QWidget *widget() override { return this; }
    void selectRow(int row) override { m_selectedRow = row; }
    int selectedRow() const override { return m_selectedRow; }
    void setMarkMode(bool on) override { m_markMode = on; }
    void setCutMode(bool on) override { m_cutMode = on; }
    // This sets the same flag as setCutMode(), so cutMode() shows the latest of the two calls and
    // not which one it was.
    void enableCutRange(bool on) override { m_cutMode = on; }
    void showCutRange(bool on) override { m_cutRange = on; }
    // The selected row is taken at the moment of the call, so a later selectRow() does not move
    // the playing row. 0 means that no row is playing.
    void setPlayingRow(bool playing) override { m_playingRow = playing ? m_selectedRow : 0; }
    void setPlayCursor(int row, const QDateTime &time) override { m_cursors.insert(row, time); }
    void setSyncMode(bool on) override { m_syncMode = on; }
    void showDay(const QDate &day) override { m_day = day; }
    QDate shownDay() const override { return m_day; }
    void setRowSegments(int row, const QVector<RecordAttribute> &segments) override
    {
        m_segments.insert(row, segments);
    }
    void setRowMarks(int row, const QList<QDateTime> &marks) override { m_marks.insert(row, marks); }
    void resetRows(int row) override
    {
        // Row 0 or below clears the data of the whole line, a positive row just its own four
        // entries. The day, the selection and the modes stay in either case.
        if (row <= 0) {
            m_segments.clear();
            m_marks.clear();
            m_cursors.clear();
            m_notes.clear();
            return;
        }
        m_segments.remove(row);
        m_marks.remove(row);
        m_cursors.remove(row);
        m_notes.remove(row);
    }
    void setRowNote(int row, RowNote note) override { m_notes.insert(row, note); }
    void resetScale() override {}
    void scrollTo(const QDateTime &time) override { m_scrolledTo = time; }
    QDateTime pickedTime() const override { return m_picked; }
    QDateTime firstRecordedTime(int row) const override
    {
        const QVector<RecordAttribute> segments = m_segments.value(row);
        // Without segments or a shown day there is no answer, and the invalid time says so; a test
        // needs showDay() and setRowSegments() first.
        if (segments.isEmpty() || !m_day.isValid())
            return QDateTime();
        const qint64 dayStart = QDateTime(m_day, QTime(0, 0)).toSecsSinceEpoch();
        // A recording that began at 23:50 the evening before gives 00:00 of the shown day. The
        // first segment in the list is taken, so the list has to be in time order.
        return QDateTime::fromSecsSinceEpoch(qMax(dayStart, segments.first().begin));
    }

    // The operator's time pick.
    void pickTime(const QDateTime &time) { m_picked = time; }
    bool markMode() const { return m_markMode; }
    bool cutMode() const { return m_cutMode; }
    bool syncMode() const { return m_syncMode; }
    int playingRow() const { return m_playingRow; }
    QDateTime cursor(int row) const { return m_cursors.value(row); }
    QVector<RecordAttribute> rowSegments(int row) const { return m_segments.value(row); }
    QList<QDateTime> rowMarks(int row) const { return m_marks.value(row); }
    // A row without a note reads as NoNote, the same as after resetRows().
    RowNote rowNote(int row) const { return m_notes.value(row, NoNote); }

private:
    int m_selectedRow = 1;
    int m_playingRow = 0;
    bool m_markMode = false;
    bool m_cutMode = false;
    bool m_cutRange = false;
    bool m_syncMode = false;
    QDate m_day;
    QDateTime m_picked;
    QDateTime m_scrolledTo;
    QMap<int, QVector<RecordAttribute>> m_segments;
    QMap<int, QList<QDateTime>> m_marks;
    QMap<int, QDateTime> m_cursors;
    QMap<int, RowNote> m_notes;
};
