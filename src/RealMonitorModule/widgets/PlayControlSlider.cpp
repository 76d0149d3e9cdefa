/*
 * Puts a row with the current and total time labels above a horizontal slider and passes the
 * user's moves on as one signal. Range, value and label texts are set separately by the owner.
 * Nothing here derives a label from the slider, so a caller that moves the slider must also set
 * the text, which timeText() can format.
 */
#include "PlayControlSlider.h"

#include "SliderClick.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

PlayControlSlider::PlayControlSlider(QWidget *parent)
    : QWidget(parent)
{
    // The label row takes 12 of the 24 pixels, 10 for the text and 1 above and below, which leaves
    // 12 for the slider.
    setFixedHeight(24);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    const QString labelStyle = QStringLiteral("color:white;background:transparent;");
    m_current = new QLabel(QStringLiteral("00:00:00"), this);
    m_total = new QLabel(QStringLiteral("00:00:00"), this);
    for (QLabel *l : {m_current, m_total}) {
        l->setFixedHeight(10);
        l->setStyleSheet(labelStyle);
    }
    row->addWidget(m_current);
    row->addStretch();
    row->addWidget(m_total);
    v->addLayout(row);
    m_slider = new SliderClick(Qt::Horizontal, this);
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider{background:#1B1B1B;}"
        "QSlider::groove:horizontal{height:5px;background:#3E9AFF;}"
        "QSlider::sub-page:horizontal{background:#3E9AFF;}"
        "QSlider::add-page:horizontal{background:#B1B1B1;}"
        "QSlider::handle:horizontal{width:11px;margin:-3px 0;border-radius:5px;background:white;}"));
    v->addWidget(m_slider);
    // QSlider emits this while the handle is held, so a setValue() that shows progress with the
    // handle released is not echoed as a user's move.
    connect(m_slider, &QSlider::sliderMoved, this, &PlayControlSlider::sliderMoved);
}

void PlayControlSlider::setRange(int min, int max) { m_slider->setRange(min, max); }
void PlayControlSlider::setValue(int value) { m_slider->setValue(value); }
int PlayControlSlider::value() const { return m_slider->value(); }
void PlayControlSlider::setCurrentTimeText(const QString &text) { m_current->setText(text); }
void PlayControlSlider::setTotalTimeText(const QString &text) { m_total->setText(text); }
QString PlayControlSlider::currentTimeText() const { return m_current->text(); }
QString PlayControlSlider::totalTimeText() const { return m_total->text(); }

// 3725 gives 1, 62 % 60 = 2 and 5, so "01:02:05". Negative input counts as 0, and hours are not
// wrapped, so 360000 gives "100:00:00".
QString PlayControlSlider::timeText(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void PlayControlSlider::onSlotSliderClick()
{
    emit sliderMoved(m_slider->value());
}

void PlayControlSlider::paintEvent(QPaintEvent *)
{
    // The labels are transparent, so this fill is what shows behind them.
    QPainter p(this);
    p.fillRect(rect(), QColor(0x30, 0x2E, 0x2F));
}
