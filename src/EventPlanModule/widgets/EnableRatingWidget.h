/*
 * Declares a page that edits a plan through EventPlanManage and reports by signal which button
 * ended it; the getters expose the inner controls to callers.
 */
#ifndef ENABLERATINGWIDGET_H
#define ENABLERATINGWIDGET_H

#include <QWidget>

class DisarmSetWidget;
class EventPlanManage;
class QCheckBox;
class QComboBox;
class QPushButton;

// The wizard's last page: the plan's level, whether it is enabled and its
// weekly armed quarter-hours.
class EnableRatingWidget : public QWidget
{
    Q_OBJECT
public:
    EnableRatingWidget(EventPlanManage *plans, QWidget *parent = nullptr);

    QComboBox *levelBox() const { return m_level; }
    QCheckBox *enableBox() const { return m_enable; }
    DisarmSetWidget *schedule() const { return m_schedule; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // Emitted after the operator has confirmed the question in cancelSlot.
    void cancel();
    void preStep();
    // Emitted once level, flag and schedule are in the edit state.
    void finish();

public slots:
    void cancelSlot();
    void preStepSlot();
    void finishSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Also passed to m_schedule, so both write to the same edit state.
    EventPlanManage *m_plans;
    QComboBox *m_level;
    QCheckBox *m_enable;
    DisarmSetWidget *m_schedule;
    QPushButton *m_cancel;
    QPushButton *m_previous;
    QPushButton *m_confirm;
};

#endif
