#ifndef SELECTTIMEWIDGET_H
#define SELECTTIMEWIDGET_H

#include "DayPattern.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QTimeEdit;

// The period dialog: a day's pattern as up to four periods, applied to the
// chosen weekdays. Serves the day rows of the event-plan wizard and the
// alarm-parameter rows of the subscription dialog.
class SelectTimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectTimeWidget(QWidget *parent = nullptr);

    // 1 Monday ... 7 Sunday: remembered and its box checked; other numbers
    // are only remembered.
    void setWeekday(int weekday);
    void setWeekdays(const QList<int> &weekdays);
    void setAllWeek(bool on);
    // 96 bytes, 0xAF armed.
    void setDayPattern(const QByteArray &pattern);

    int weekday() const { return m_weekday; }
    QCheckBox *allDayBox() const { return m_allDay; }
    QCheckBox *allWeekBox() const { return m_allWeek; }
    QCheckBox *dayBox(int weekday) const { return m_dayBoxes.value(weekday - 1); }
    QTimeEdit *startEdit(int period) const { return m_starts.value(period); }
    QTimeEdit *endEdit(int period) const { return m_ends.value(period); }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // days: 7 bytes, Monday first; times: 96 bytes; both 0xAF for chosen.
    void signalSelectWeekTime(const QByteArray &days, const QByteArray &times);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onAllDay(bool on);
    void onOk();
    QList<DayPattern::Period> periods() const;

    QByteArray m_times;
    QByteArray m_days;
    int m_weekday = 0;
    QCheckBox *m_allDay;
    QCheckBox *m_allWeek;
    QList<QCheckBox *> m_dayBoxes;   // Monday first
    QList<QTimeEdit *> m_starts;
    QList<QTimeEdit *> m_ends;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPoint m_dragOffset;
};

#endif
