/*
 * Shows the record counts of one time slot on two checkable buttons over a painted tag, and turns
 * clicks into requests for a list. setData files the widget under a key, reads both counts from
 * VerifyRealtimeDataCenter and, with refresh, emits signalClickedTimeAlarm itself. A click emits
 * the same signal with clicked 1. When the data center reports a key's records deleted, the label
 * with that key empties and hides.
 */
#include "VerifyAlarmLabelWidget.h"

#include "LogicMdlCodes.h"
#include "VerifyRealtimeDataCenter.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

VerifyAlarmLabelWidget::VerifyAlarmLabelWidget(QWidget *parent, bool current)
    : QWidget(parent), m_current(current)
{
    setFixedSize(120, 30);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_known = new QPushButton(this);
    m_unknown = new QPushButton(this);
    m_known->setToolTip(tr("known"));
    m_unknown->setToolTip(tr("unknown"));
    m_unknown->setIcon(QIcon(QStringLiteral(":/common/unknown")));
    // The buttons stand on the painted tag: transparent, white counts.
    m_known->setStyleSheet(QStringLiteral("QPushButton {qproperty-icon:url(:/compare/hit-normal) off,url(:/compare/hit-pressed) on;"
                                          "color:#ffffff;border:none;outline:none;background:transparent; }"));
    m_unknown->setStyleSheet(QStringLiteral("QPushButton {qproperty-icon:url(:/compare/capture-normal) off,url(:/compare/capture-pressed) on;"
                                            "color:#ffffff;border:none;outline:none;background:transparent;}"));
    for (QPushButton *b : {m_known, m_unknown}) {
        b->setCheckable(true);
        b->setIconSize(QSize(28, 28));
        connect(b, &QPushButton::clicked, this, &VerifyAlarmLabelWidget::onSlotClickedButtonFunc);
    }
    layout->addWidget(m_unknown);
    layout->addWidget(m_known);
    connect(VerifyRealtimeDataCenter::instance(), &VerifyRealtimeDataCenter::signalDeleteLabelRecord, this,
            &VerifyAlarmLabelWidget::onSlotUpdateDeleteRecordFunc);
    // A label that is not current stays hidden until setData finds a record for its slot.
    setVisible(current);
}

bool VerifyAlarmLabelWidget::masksKnown(int type)
{
    // The whole mask must match, since the two types share bits: 153 & 151 is 145, so a plain
    // nonzero test would take a comparison for a capture as well. A combined type, 153 | 151 =
    // 159, matches both masks.
    return (type & AlarmType::FaceCompare) == AlarmType::FaceCompare;
}

bool VerifyAlarmLabelWidget::masksUnknown(int type)
{
    return (type & AlarmType::FaceCapture) == AlarmType::FaceCapture;
}

void VerifyAlarmLabelWidget::setData(const QDateTime &key, int alarmtype, bool all, bool refresh)
{
    m_key = key;
    const VerifyRealtimeDataCenter *records = VerifyRealtimeDataCenter::instance();
    const int known = records->countRecords(key, AlarmType::FaceCompare);
    const int unknown = records->countRecords(key, AlarmType::FaceCapture);
    m_known->setText(known > 0 ? QString::number(known) : QString());
    m_unknown->setText(unknown > 0 ? QString::number(unknown) : QString());
    setVisible(known > 0 || unknown > 0 || m_current);
    if (!refresh)
        return;
    // A new record asks only for its own type: asking for the other checked
    // one too would put that list's newest record on top a second time.
    const int clicked = all ? 1 : 0;
    // A new comparison with all false emits once, with clicked 0, and passes the button's state
    // even when it is unchecked. With alarmtype 0 and all true, each checked button emits once
    // with clicked 1.
    if (alarmtype == AlarmType::FaceCompare || (all && m_known->isChecked()))
        emit signalClickedTimeAlarm(clicked, AlarmType::FaceCompare, m_known->isChecked());
    if (alarmtype == AlarmType::FaceCapture || (all && m_unknown->isChecked()))
        emit signalClickedTimeAlarm(clicked, AlarmType::FaceCapture, m_unknown->isChecked());
}

void VerifyAlarmLabelWidget::setChecked(int type, bool checked)
{
    // Two separate tests, so a combined type sets both buttons. Setting the state from code does
    // not emit clicked, so no list is requested.
    if (masksKnown(type))
        m_known->setChecked(checked);
    if (masksUnknown(type))
        m_unknown->setChecked(checked);
}

bool VerifyAlarmLabelWidget::isAnyChecked() const
{
    return m_known->isChecked() || m_unknown->isChecked();
}

void VerifyAlarmLabelWidget::onSlotClickedButtonFunc(bool checked)
{
    const int type = sender() == m_known ? AlarmType::FaceCompare : AlarmType::FaceCapture;
    emit signalClickedTimeAlarm(1, type, checked);
}

void VerifyAlarmLabelWidget::onSlotUpdateDeleteRecordFunc(const QDateTime &key)
{
    // Every label receives each deletion, so the key picks out the one concerned. It stays hidden
    // until a later setData shows it again, the current label included.
    if (key != m_key)
        return;
    m_known->setText(QString());
    m_unknown->setText(QString());
    hide();
}

void VerifyAlarmLabelWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour(m_current ? QStringLiteral("#1357a3") : QStringLiteral("#5a9dd4"));
    p.setPen(colour);
    p.setBrush(colour);
    const qreal w = width(), h = height();
    QPainterPath tag;
    // The tag points left: at 120 by 30 it runs from (0,15) over (12,0), (120,0) and (120,30) to
    // (12,30).
    tag.moveTo(0, h / 2);
    tag.lineTo(12, 0);
    tag.lineTo(w, 0);
    tag.lineTo(w, h);
    tag.lineTo(12, h);
    tag.closeSubpath();
    p.drawPath(tag);
}
