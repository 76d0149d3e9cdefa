/*
 * Builds a word and a small icon side by side and turns a click on either into one clicked()
 * signal. The icon's own click and the label's filtered mouse release both end in
 * button_clicked(), queued, so receivers run from the event loop and not inside the mouse
 * handling. The three icon states are drawn by a style sheet from one picture name.
 */
#include "OperateButton.h"

#include "VmsResources.h"
#include "WidgetStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

OperateButton::OperateButton(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    initResources();
    m_label = new QLabel(text, this);
    QFont f(WidgetStyles::uiFontFamily());
    f.setPixelSize(12);
    m_label->setFont(f);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->resize(40, 30);
    m_label->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_iconButton = new QPushButton(this);
    m_iconButton->setFixedSize(16, 16);

    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(2);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The equal stretches at both ends keep word and icon together in the middle of a wider cell.
    m_layout->addStretch(1);
    m_layout->addWidget(m_label, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_layout->addWidget(m_iconButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addStretch(1);

    // Queued: the page hears of the click after the button's mouse handling.
    connect(m_iconButton, &QPushButton::clicked, this, &OperateButton::button_clicked, Qt::QueuedConnection);
    // The word beside the icon acts as the icon does.
    m_label->setCursor(Qt::PointingHandCursor);
    m_label->installEventFilter(this);
}

bool OperateButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is in the label's own coordinates, so a press on the word that is released
        // elsewhere does nothing, as with an ordinary button. A disabled widget stays silent too.
        if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->pos()) && isEnabled())
            QMetaObject::invokeMethod(this, &OperateButton::button_clicked, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

OperateButton::~OperateButton() = default;

void OperateButton::setPicture(const QString &name)
{
    // One base name serves all three states: ":/a/del" also needs ":/a/del_hover" and
    // ":/a/del_press" among the resources.
    m_iconButton->setStyleSheet(
        QStringLiteral("QPushButton{background-color:transparent;border-style:hidden;background-image:url(%1);}"
                       "QPushButton:hover{background-color:transparent;border-style:hidden;background-image:url(%2_hover);}"
                       "QPushButton:pressed{background-color:transparent;border-style:hidden;background-image:url(%3_press);}")
            .arg(name, name, name));
}

void OperateButton::button_clicked()
{
    emit clicked();
}
