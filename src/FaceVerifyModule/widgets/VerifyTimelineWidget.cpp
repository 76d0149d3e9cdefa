#include "VerifyTimelineWidget.h"

#include "LogicMdlCodes.h"
#include "RealtimeSlotKey.h"
#include "VerifyAlarmLabelWidget.h"
#include "VerifyRealtimeDataCenter.h"

#include <QPainter>

VerifyTimelineWidget::VerifyTimelineWidget(QWidget *parent) : QWidget(parent)
{
    setBase(VerifyRealtimeDataCenter::instance()->now());
    m_clock.setInterval(ClockMs);
    m_move.setInterval(MoveMs);
    // Both on the whole second, where the alarm dispatch's round falls too:
    // the page at rest wakes once a second for all of them, not once each.
    m_clock.setTimerType(Qt::VeryCoarseTimer);
    m_move.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_clock, &QTimer::timeout, this, &VerifyTimelineWidget::onSlotClockTimerFunc);
    connect(&m_move, &QTimer::timeout, this, &VerifyTimelineWidget::onSlotMoveTimelineTimerFunc);
    for (int k = 0; k < LabelCount; ++k) {
        m_labels[k] = new VerifyAlarmLabelWidget(this, k == 0);
        connect(m_labels[k], &VerifyAlarmLabelWidget::signalClickedTimeAlarm, this,
                [this, k](int clicked, int type, bool checked) { onSlotExpendTimeAlarmFunc(k, clicked, type, checked); },
                Qt::QueuedConnection);
    }
    m_labels[0]->setChecked(AlarmType::FaceCapture | AlarmType::FaceCompare, true);
    m_labels[0]->setData(m_keys[0], 0, false, false);
    placeLabels();
}

VerifyTimelineWidget::~VerifyTimelineWidget()
{
    stopTimers();
}

void VerifyTimelineWidget::setBase(const QDateTime &base)
{
    // Each record asks for the open slot's key: worked out once a second,
    // as local time arithmetic reads the time zone each time.
    m_base = base;
    m_clockText = base.toString(QStringLiteral("hh:mm:ss"));
    for (int k = 0; k < LabelCount; ++k)
        m_keys[k] = RealtimeSlotKey::labelKey(base, k);
}

void VerifyTimelineWidget::stopTimers()
{
    m_stopped = true;
    m_clock.stop();
    m_move.stop();
}

// The clock and the drift run only while the line is seen; shown again, it
// catches up with the time at once.
void VerifyTimelineWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stopped)
        return;
    onSlotClockTimerFunc();
    m_clock.start();
    m_move.start();
}

void VerifyTimelineWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_clock.stop();
    m_move.stop();
}

void VerifyTimelineWidget::onSlotClockTimerFunc()
{
    const QDateTime slot = m_keys[0];
    const QString shown = m_clockText;
    setBase(VerifyRealtimeDataCenter::instance()->now());
    const bool moved = m_keys[0] != slot;
    // Every second of a minute whose number is a multiple of ten all labels
    // are keyed and counted again and label 0 asks for its lists afresh, as a
    // record of such a minute may be filed under the slot before; also when
    // the open slot moved without such a tick (a clock jump).
    if (moved || m_base.time().minute() % 10 == 0)
        onSlotAlarmCountUpdate(0, true);
    // Only the time changes from one second to the next; a tick that shows
    // the same second again (the timer fell just before the second turned)
    // paints nothing.
    if (moved)
        update();
    else if (m_clockText != shown)
        update(clockRect());
}

QRect VerifyTimelineWidget::clockRect() const
{
    const int f = fontMetrics().height();
    return QRect(width() / 2 - 92, 15 - f / 2, 47, f);
}

void VerifyTimelineWidget::onSlotMoveTimelineTimerFunc()
{
    const int before = m_offset;
    ++m_offset;
    if (before >= step())
        m_offset = StartOffset;
    placeLabels();
    update();
}

// Labels 1 to 7 stand beside their ticks; moved when the ticks move, not
// while painting, where a move would ask for a second paint.
void VerifyTimelineWidget::placeLabels()
{
    const int cx = width() / 2;
    for (int k = 0; k <= 6; ++k)
        m_labels[k + 1]->move(cx + 18, k * step() + m_offset - 15);
}

void VerifyTimelineWidget::onSlotAlarmCountUpdate(int alarmtype, bool all)
{
    m_labels[0]->setData(m_keys[0], alarmtype, all, m_labels[0]->isAnyChecked());
    if (!all)
        return;
    for (int k = 1; k < LabelCount; ++k)
        m_labels[k]->setData(m_keys[k], alarmtype, all, false);
}

void VerifyTimelineWidget::onSlotExpendTimeAlarmFunc(int from, int clicked, int type, bool checked)
{
    if (clicked == 1) {
        for (int k = 0; k < LabelCount; ++k) {
            if (k != from)
                m_labels[k]->setChecked(type, false);
        }
    }
    emit signalExpendTimeAlarm(clicked, m_keys[from], type, checked);
}

void VerifyTimelineWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_labels[0]->move(width() / 2 + 18, 0);
    m_labels[0]->raise();
    placeLabels();
}

void VerifyTimelineWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(QStringLiteral("#fdfdfd")));
    p.setRenderHint(QPainter::Antialiasing);
    const int cx = width() / 2;
    const int f = fontMetrics().height();
    const QColor axis(QStringLiteral("#dce4eb")), textColour(QStringLiteral("#343434")), tick(QStringLiteral("#5a9dd4"));
    p.setPen(QPen(axis, 6));
    p.drawLine(cx, 0, cx, height());

    p.setPen(QPen(textColour, 1));
    p.setBrush(textColour);
    p.drawEllipse(QPoint(cx - 32, 15), 2, 2);
    p.drawLine(cx - 32, 15, cx, 15);
    p.drawText(clockRect(), Qt::AlignCenter, m_clockText);

    for (int k = 0; k <= 6; ++k) {
        const int y = k * step() + m_offset;
        p.setPen(QPen(axis, 1));
        p.setBrush(axis);
        p.drawEllipse(QPoint(cx - 32, y), 2, 2);
        p.drawLine(cx - 32, y, cx, y);
        const QDateTime at = RealtimeSlotKey::floor10(m_base.addSecs(-qint64(RealtimeSlotKey::SlotSeconds) * k));
        const int minute = at.time().minute();
        p.setPen(textColour);
        p.drawText(QRect(cx - 80, y - f / 2, 47, f), Qt::AlignCenter,
                   QString::asprintf("%d:%02d", at.time().hour(), minute));
        p.setPen(Qt::NoPen);
        p.setBrush(tick);
        p.drawEllipse(QPoint(cx, y), minute % 30 == 0 ? 10 : 6, minute % 30 == 0 ? 10 : 6);
    }
}
