// The "track locus" box: record start and stop and the tracks of the
// selected camera, each with run, stop and delete. Decisions live in
// TrackBook.
#pragma once

#include "TrackBook.h"

#include <QWidget>

class LocusOperatorWidget;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

class TrackLocusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TrackLocusWidget(QWidget *parent = nullptr, PtzPort *port = nullptr);

    void setChannel(int device, int channel);
    QTableWidget *list() const { return m_list; }
    QPushButton *recordStartButton() const { return m_recordStart; }
    QPushButton *recordStopButton() const { return m_recordStop; }
    // Null when the row is out of range or has no strip.
    LocusOperatorWidget *strip(int row) const;
    // Points into this widget, so it is valid only as long as the widget. Nothing here listens to
    // the book: tracks changed through this pointer show up only when the rows are rebuilt.
    TrackBook *book() { return &m_book; }

public slots:
    void onSlotRecordStartFunc();
    void onSlotRecordStopFunc();
    void onSlotItemChangedFunc(QTableWidgetItem *item);
    void onSlotRecordDeleteFunc(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onRunClicked(int row);
    void onStopClicked(int row);

private:
    void rebuildRows();
    // Fills one row from the book's track with the same index, adding the table row if needed.
    void appendRow(int row);
    void showRecording(bool on);

    QVBoxLayout *m_layout;
    QHBoxLayout *m_buttonRow;
    QPushButton *m_recordStart;
    QPushButton *m_recordStop;
    QTableWidget *m_list;
    // Table row n stands for tracks().at(n), so both must be changed together.
    TrackBook m_book;
    // True while the code itself places items, so that itemChanged is not taken for a rename.
    bool m_filling = false;
};
