#ifndef DISARMSETWIDGET_H
#define DISARMSETWIDGET_H

#include <QByteArray>
#include <QList>
#include <QWidget>

class DisarmSetBar;
class EventPlanManage;
class SelectTimeWidget;

// The schedule area of the event-plan wizard: seven day rows, Sunday at the
// top. A new plan starts armed in every quarter-hour; a plan being modified
// shows its stored schedule. storeSchedule hands the rows to the edit state.
class DisarmSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DisarmSetWidget(EventPlanManage *plans, QWidget *parent = nullptr);

    // The rows as the 672-byte week, into the plan's edit state.
    void storeSchedule();
    QByteArray schedule() const { return m_schedule; }
    // The row of a weekday (1 Monday ... 7 Sunday); null for other numbers.
    DisarmSetBar *bar(int weekday) const;
    // Each weekday whose byte in days is 0xAF gets the pattern.
    void applyDays(const QByteArray &days, const QByteArray &pattern);
    // The day editor of a row's setting button: the schedule is stored first,
    // the dialog (deleted when closed) shows the day's stored pattern and
    // applies its choice to the rows.
    SelectTimeWidget *openDayEditor(int weekday);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EventPlanManage *m_plans;
    QList<DisarmSetBar *> m_bars;   // Sunday first
    QByteArray m_schedule;
};

#endif
