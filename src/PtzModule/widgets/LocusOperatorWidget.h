// The control strip of one track row: run, stop and delete.
#pragma once

#include "LocusDBInfo.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;

class LocusOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    LocusOperatorWidget(const LocusDBInfo &track, int row, QWidget *parent = nullptr);

    // Signals carry this number, so it must be updated when rows above are added or removed;
    // otherwise a click would name the wrong row.
    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }
    // Refers to the strip's own copy: setTrack() changes what it shows, and it ends with the
    // widget.
    const LocusDBInfo &track() const { return m_track; }
    void setTrack(const LocusDBInfo &track) { m_track = track; }
    // True shows the stop button, false the run button.
    void showRunning(bool running);
    QPushButton *runButton() const { return m_run; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void signalSelectRow(int row);
    void signalDeleteLocus(int row);
    void runClicked(int row);
    void stopClicked(int row);

public slots:
    void onSlotStartLocusFunc();
    void onSlotStopLocusFunc();
    void onSlotDeleteLocusFunc();

private:
    QHBoxLayout *m_layout;
    QPushButton *m_run;
    QPushButton *m_stop;
    QPushButton *m_delete;
    LocusDBInfo m_track;
    // The row given at construction or by the last setRow().
    int m_row;
};
