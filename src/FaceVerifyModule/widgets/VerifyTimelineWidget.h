#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>

class VerifyAlarmLabelWidget;

// The clock and time line of the face-match view: the current time, ticks
// for the last hour in ten-minute steps, and beside them the labels of the
// open slot (label 0) and the seven before it. Picking a label's button asks
// the view to list that slot; new records of the open slot follow while one
// of label 0's buttons is on. Time comes from the record cache's clock.
class VerifyTimelineWidget : public QWidget
{
    Q_OBJECT
public:
    enum { LabelCount = 8, StartOffset = 30, ClockMs = 1000, MoveMs = 10000 };

    explicit VerifyTimelineWidget(QWidget *parent = nullptr);
    ~VerifyTimelineWidget() override;

    VerifyAlarmLabelWidget *label(int k) const { return m_labels[k]; }
    QDateTime baseTime() const { return m_base; }
    QString clockText() const { return m_clockText; }
    int tickOffset() const { return m_offset; }
    bool timersRunning() const { return m_clock.isActive(); }
    // For good (the program ends): showing the line does not start them again.
    void stopTimers();

signals:
    void signalExpendTimeAlarm(int clicked, const QDateTime &time, int type, bool show);

public slots:
    void onSlotClockTimerFunc();
    void onSlotMoveTimelineTimerFunc();
    void onSlotAlarmCountUpdate(int alarmtype, bool all = false);
    // From label 'from' (queued): one label per type stays selected.
    void onSlotExpendTimeAlarmFunc(int from, int clicked, int type, bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int step() const { return (height() - 86) / 6; }
    QRect clockRect() const;
    void placeLabels();
    void setBase(const QDateTime &base);

    QTimer m_clock;
    QTimer m_move;
    int m_offset = StartOffset;
    bool m_stopped = false;
    QDateTime m_base;
    QString m_clockText;  // m_base as the clock shows it
    QDateTime m_keys[LabelCount];  // each label's slot key at m_base
    VerifyAlarmLabelWidget *m_labels[LabelCount] = {};
};
