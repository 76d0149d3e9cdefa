/*
 * A timer asks BusyCycle for one step at a time, and changePicture turns each step into a
 * background picture and, when the step says so, the connectTimeout signal. A time-out does not
 * stop the timer; start and stop handle timer and counter together.
 */
#include "BusyWidget.h"

#include "VmsResources.h"
#include "WidgetTools.h"

BusyWidget::BusyWidget(QWidget *parent)
    : QDialog(parent)
{
    initResources();
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(66, 66);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setStyleSheet(QStringLiteral("background-repeat:no-repeat;border-style:solid;border-radius:33px;"
                                 "background-image:url(:/busyWidget/dot1)"));
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &BusyWidget::changePicture);
}

void BusyWidget::placeCentred(const QWidget *area, const QPoint &shift)
{
    if (!area)
        return;
    QPoint p((area->width() - width()) / 2, (area->height() - height()) / 2);
    p += shift;
    // A window is moved in screen coordinates, a child in its parent's. Mapping through the screen
    // is needed only when the area is not the parent itself.
    if (isWindow())
        WidgetTools::MoveOnScreen(this, area->mapToGlobal(p), area);
    else if (parentWidget() && parentWidget() != area)
        move(parentWidget()->mapFromGlobal(area->mapToGlobal(p)));
    else
        move(p);
}

void BusyWidget::start(int intervalMs)
{
    // The cycle goes first: it raises an interval of 0 or less to 1, and the timer must run at the
    // interval the cycle counts with.
    m_cycle.start(intervalMs);
    m_timer.start(m_cycle.interval());
    show();
    raise();
}

void BusyWidget::stop()
{
    m_timer.stop();
    m_cycle.reset();
    hide();
}

void BusyWidget::changePicture()
{
    const BusyCycle::Step s = m_cycle.step();
    setStyleSheet(QStringLiteral("background-repeat:no-repeat;border-style:solid;border-radius:24px;"
                                 "background-image:url(:/busyWidget/dot%1)").arg(s.picture));
    // At 200 ms this comes with step 150, as 200 * 150 / 1000 = 30.
    if (s.timedOut)
        emit connectTimeout();
}
