// Stands in for the time line until it is built: keeps what the page sets
// so that playback works from a row's first recording or a picked time, and
// says that the time line is missing.
#pragma once

#include "IPlaybackTimeLine.h"

#include <QLabel>
#include <QMap>

class TimeLinePlaceholder : public QLabel, public IPlaybackTimeLine
{
    Q_OBJECT
public:
    explicit TimeLinePlaceholder(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void selectRow(int row) override { m_selectedRow = row; }
    int selectedRow() const override { return m_selectedRow; }
    void setMarkMode(bool on) override { m_markMode = on; }
    void setCutMode(bool on) override { m_cutMode = on; }
    void showCutRange(bool on) override { m_cutRange = on; }
    void setPlayingRow(bool playing) override;
    void setPlayCursor(int row, const QDateTime &time) override { m_cursors.insert(row, time); }
    void setSyncMode(bool on) override { m_syncMode = on; }
    void showDay(const QDate &day) override { m_day = day; }
    QDate shownDay() const override { return m_day; }
    void setRowSegments(int row, const QVector<RecordAttribute> &segments) override;
    void setRowMarks(int row, const QList<QDateTime> &marks) override { m_marks.insert(row, marks); }
    void resetRows(int row) override;
    void resetScale() override {}
    void scrollTo(const QDateTime &time) override { m_scrolledTo = time; }
    QDateTime pickedTime() const override { return m_picked; }
    QDateTime firstRecordedTime(int row) const override;

    // Until the time line exists: the page's own time pick.
    void pickTime(const QDateTime &time) { m_picked = time; }
    bool markMode() const { return m_markMode; }
    bool cutMode() const { return m_cutMode; }
    bool syncMode() const { return m_syncMode; }
    int playingRow() const { return m_playingRow; }
    QDateTime cursor(int row) const { return m_cursors.value(row); }
    QVector<RecordAttribute> rowSegments(int row) const { return m_segments.value(row); }
    QList<QDateTime> rowMarks(int row) const { return m_marks.value(row); }

    void translateLanguage();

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
};
