/*
 * Places a picture button beside two text labels and turns clicks on either part into one signal.
 * The picture button's own click is passed straight on, while the rest of the widget works clicks
 * out from the press and release positions.
 */
#include "SkinButtonWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

SkinButtonWidget::SkinButtonWidget(QWidget *parent) : QWidget(parent)
{
    m_button = new PushButton(this);

    m_captionLabel = new QLabel(this);
    QFont captionFont(QStringLiteral("微软雅黑"));
    captionFont.setPixelSize(15);
    // On Qt 5's weight scale 75 is bold; the summary's 50 is normal.
    captionFont.setWeight(75);
    m_captionLabel->setFont(captionFont);
    // White on the designed #c8c9cc reads 1.66:1 and the caption is lost: on
    // the same ground it is drawn in the grey of the page's toolkit labels,
    // #6a7272 (2.96:1).
    m_captionLabel->setStyleSheet(
        QStringLiteral("color:#6a7272;background-color:#c8c9cc;border:2px solid #c8c9cc"));

    m_summaryLabel = new QLabel(this);
    QFont summaryFont(QStringLiteral("微软雅黑"));
    summaryFont.setPixelSize(12);
    summaryFont.setWeight(50);
    m_summaryLabel->setFont(summaryFont);

    auto *texts = new QVBoxLayout();
    texts->addWidget(m_captionLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    texts->addWidget(m_summaryLabel, 0, Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter);

    auto *row = new QHBoxLayout(this);
    row->addWidget(m_button, 0, Qt::AlignRight | Qt::AlignHCenter);
    row->addSpacing(8);
    row->addLayout(texts);

    connect(m_button, &PushButton::clicked, this, &SkinButtonWidget::clicked);
}

void SkinButtonWidget::setPicName(const QString &name)
{
    m_picName = name;
    m_button->setPicName(name);
}

void SkinButtonWidget::setTexts(const QString &caption, const QString &summary)
{
    m_caption = caption;
    m_summary = summary;
    m_captionLabel->setText(caption);
    m_summaryLabel->setText(summary);
}

void SkinButtonWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        // Presses on the labels arrive here too, because plain QLabels ignore mouse events and Qt
        // passes them to the parent with the position mapped. The release must match this point
        // exactly: (10,10) to (10,11) is no click.
        m_pressPos = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void SkinButtonWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release after any movement is a drag, not a click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && event->pos() == m_pressPos;
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    // Emitted last, after the press state is cleared, so a slot that opens a dialog finds the
    // widget at rest.
    if (click)
        emit clicked();
}
