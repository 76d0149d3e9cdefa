/*
 * Offers six split sizes as a column of picture buttons and reports the chosen number of windows.
 * A button's place in the list is also its index into the table of counts, so both must keep the
 * same order.
 */
#include "WindowSplitWidget.h"

#include "WindowTranslucency.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

static const int kCounts[] = {1, 4, 9, 16, 25, 36};

WindowSplitWidget::WindowSplitWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    // Six buttons of 19 pixels with five gaps of 4 take 134 of the 140 pixels.
    setFixedSize(24, 140);
    WindowTranslucency::applyTo(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(this);
        b->setFixedSize(24, 19);
        const QString base = QStringLiteral(":/realCtrlBar/spt%1").arg(kCounts[i]);
        b->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1-normal);%2}"
                                        "QPushButton:hover{border-image:url(%1-hover);}")
                             .arg(base, i == 0 ? QString() : QStringLiteral("background:gray;")));
        layout->addWidget(b);
        m_buttons.append(b);
        connect(b, &QPushButton::clicked, this, &WindowSplitWidget::onSlotButtonClicked,
                Qt::QueuedConnection);
    }
}

void WindowSplitWidget::onSlotButtonClicked()
{
    QObject *s = sender();
    // There is no sender when the slot is called directly instead of through a signal.
    if (!s)
        return;
    const int i = m_buttons.indexOf(qobject_cast<QPushButton *>(s));
    // A sender outside the list gives index -1 and falls back to a single window; the third button
    // gives 9.
    emit signalSplitWnd(i >= 0 ? kCounts[i] : 1);
}

void WindowSplitWidget::paintEvent(QPaintEvent *)
{
    // Opaque, the gaps between the buttons take the control bar's ground.
    QPainter p(this);
    const QColor bar(0x32, 0x32, 0x32);
    WindowTranslucency::paintOpaqueFrame(p, this, bar, bar);
}
