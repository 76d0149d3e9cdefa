/*
 * Stacks seven day rows and moves a week's bytes between them and the plan's edit state. The rows
 * hold the current cells; m_schedule is a snapshot that storeSchedule refreshes, so schedule()
 * does not show row edits made since. The day editor works on that snapshot and hands its result
 * back through applyDays, which changes the rows alone.
 */
#include "DisarmSetWidget.h"

#include "DayPattern.h"
#include "DisarmSetBar.h"
#include "EventPlanManage.h"
#include "OpenerPlacement.h"
#include "SelectTimeWidget.h"
#include "WeeklySchedule.h"

#include <QPainter>
#include <QVBoxLayout>

DisarmSetWidget::DisarmSetWidget(EventPlanManage *plans, QWidget *parent)
    : QWidget(parent), m_plans(plans), m_schedule(WeeklySchedule::allArmed())
{
    const QString names[] = {tr("Sun."), tr("Sat."), tr("Fri."), tr("Thur."), tr("Wed."), tr("Tues."), tr("Mon.")};
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 40, 0, 40);
    for (int i = 0; i < WeeklySchedule::Days; ++i) {
        auto *bar = new DisarmSetBar(this);
        bar->setText(names[i]);
        // Row 0 gets 7 (Sunday) and row 6 gets 1 (Monday); bar() reverses the same sum, so names,
        // numbers and m_bars must keep one order.
        bar->setWeekday(WeeklySchedule::Days - i);
        connect(bar, &DisarmSetBar::signalSetWeek, this, &DisarmSetWidget::openDayEditor);
        column->addWidget(bar);
        m_bars.append(bar);
    }
    if (m_plans && m_plans->editMode() == EventPlanManage::EditModifying) {
        m_schedule = m_plans->getEditSchedule();
        for (DisarmSetBar *bar : qAsConst(m_bars))
            bar->setDay(DayPattern::dayOfWeek(m_schedule, bar->weekday()));
    }
}

DisarmSetBar *DisarmSetWidget::bar(int weekday) const
{
    return weekday >= 1 && weekday <= WeeklySchedule::Days ? m_bars.at(WeeklySchedule::Days - weekday) : nullptr;
}

void DisarmSetWidget::storeSchedule()
{
    // fill with a size also resizes, so putDay finds a full week whatever m_schedule held before.
    m_schedule.fill('\0', WeeklySchedule::Bytes);
    for (DisarmSetBar *bar : qAsConst(m_bars))
        DayPattern::putDay(m_schedule, bar->weekday(), bar->cells());
    if (m_plans)
        m_plans->setEditSchedule(m_schedule);
}

void DisarmSetWidget::applyDays(const QByteArray &days, const QByteArray &pattern)
{
    // Byte 0 stands for Monday. A short array leaves the later weekdays as they are, and bytes
    // after the seventh are ignored.
    for (int i = 0; i < WeeklySchedule::Days && i < days.size(); ++i) {
        if (static_cast<unsigned char>(days.at(i)) == WeeklySchedule::Armed)
            bar(i + 1)->setDay(pattern);
    }
}

SelectTimeWidget *DisarmSetWidget::openDayEditor(int weekday)
{
    // Without this the editor would miss mouse edits made since the last store.
    storeSchedule();
    auto *editor = new SelectTimeWidget;
    OpenerPlacement::setHost(editor, this);
    connect(editor, &SelectTimeWidget::signalSelectWeekTime, this, &DisarmSetWidget::applyDays);
    editor->setWeekday(weekday);
    editor->setDayPattern(DayPattern::dayOfWeek(m_schedule, weekday));
    editor->show();
    return editor;
}

void DisarmSetWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::lightGray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
