// What the playback page needs of the time line below its video panel: one
// row per window with that day's segments, marks, the play cursor, the cut
// band and the shown day.
#pragma once

#include "RecordAttribute.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVector>

class QWidget;

class IPlaybackTimeLine
{
public:
    // A word over a row: its window's search found nothing on the shown
    // day, the window's device is offline (its bars stay), or it did not
    // answer the search.
    enum RowNote { NoNote = 0, NoRecordNote, DeviceOfflineNote, NoAnswerNote };

    virtual ~IPlaybackTimeLine() = default;

    virtual QWidget *widget() = 0;
    virtual void selectRow(int row) = 0;
    virtual int selectedRow() const = 0;
    virtual void setMarkMode(bool on) = 0;
    // Off also drops the cut band.
    virtual void setCutMode(bool on) = 0;
    // On places a cut band from the play position; off hands the band over
    // (the time line's signalCutTimeLine) when one is shown.
    virtual void enableCutRange(bool on) = 0;
    virtual void showCutRange(bool on) = 0;
    // Marks the selected row as the one playing, or clears that mark.
    virtual void setPlayingRow(bool playing) = 0;
    virtual void setPlayCursor(int row, const QDateTime &time) = 0;
    virtual void setSyncMode(bool on) = 0;
    virtual void showDay(const QDate &day) = 0;
    virtual QDate shownDay() const = 0;
    virtual void setRowSegments(int row, const QVector<RecordAttribute> &segments) = 0;
    virtual void setRowMarks(int row, const QList<QDateTime> &marks) = 0;
    // Empties a row (0: every row), its word included.
    virtual void resetRows(int row) = 0;
    virtual void setRowNote(int row, RowNote note) = 0;
    // Back to 24 divisions a day.
    virtual void resetScale() = 0;
    virtual void scrollTo(const QDateTime &time) = 0;
    // The time picked on the selected row (with the shown day), and the
    // first recorded time of a row.
    virtual QDateTime pickedTime() const = 0;
    virtual QDateTime firstRecordedTime(int row) const = 0;
};
