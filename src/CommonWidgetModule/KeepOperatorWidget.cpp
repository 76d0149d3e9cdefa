/*
 * Lays out three checkable picture buttons for one kept clip and holds a copy of the clip's
 * record. Clicks are not handled here: they go out as the widget's own signals, by way of the
 * event loop, and a receiver can read info() to learn which clip is meant.
 */
#include "KeepOperatorWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>

KeepOperatorWidget::KeepOperatorWidget(const KeepDBInfo &info, QWidget *parent)
    : QWidget(parent), m_info(info)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    const QString pictures[] = {QStringLiteral(":/download/start"), QStringLiteral(":/download/save"),
                                QStringLiteral(":/download/clear")};
    // Runs parallel to the pictures above: index 0 pairs the start picture with m_play, 1 save
    // with m_openDir, 2 clear with m_clear. Reorder both together.
    PushButton **buttons[] = {&m_play, &m_openDir, &m_clear};
    for (int i = 0; i < 3; ++i) {
        auto *b = new PushButton(this);
        b->setPicName(pictures[i]);
        b->setCheckable(true);
        b->setChecked(false);
        b->setUseMask(false);
        layout->addWidget(b);
        *buttons[i] = b;
    }
    // Queued: a row's own button may remove the row.
    connect(m_play, &PushButton::clicked, this, &KeepOperatorWidget::onClickedPlayButton, Qt::QueuedConnection);
    connect(m_clear, &PushButton::clicked, this, &KeepOperatorWidget::onClickedClearButton, Qt::QueuedConnection);
    connect(m_openDir, &PushButton::clicked, this, &KeepOperatorWidget::onClickedOpenDirButton,
            Qt::QueuedConnection);
    // Sets tooltips on all three buttons, so it has to follow the loop.
    translateLanguage();
}

void KeepOperatorWidget::translateLanguage()
{
    m_play->setToolTip(tr("Play"));
    m_openDir->setToolTip(tr("Open"));
    m_clear->setToolTip(tr("Cancel"));
}
