/*
 * Lays out three picture buttons for one download and passes their clicks on as signals of the
 * strip itself. The strip keeps the record it was built with, so whoever receives a signal can ask
 * the strip which download is meant.
 */
#include "FinishedOperatorWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>

FinishedOperatorWidget::FinishedOperatorWidget(const DownloadDBInfo &row, QWidget *parent)
    : QWidget(parent), m_record(row), m_play(new PushButton(this)), m_open(new PushButton(this)),
      m_clear(new PushButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    m_play->setPicName(QStringLiteral(":/download/start"));
    m_open->setPicName(QStringLiteral(":/download/save"));
    m_clear->setPicName(QStringLiteral(":/download/clear"));
    for (PushButton *b : {m_play, m_open, m_clear})
        layout->addWidget(b, 0, Qt::AlignVCenter);
    layout->addStretch();
    // Queued: a press that removes the row finishes before the row goes.
    connect(m_play, &PushButton::clicked, this, &FinishedOperatorWidget::onClickedPlayButton, Qt::QueuedConnection);
    // Each relay waits in the event queue of this strip. If the strip is deleted first, Qt drops
    // the waiting call.
    connect(m_clear, &PushButton::clicked, this, &FinishedOperatorWidget::onClickedClearButton, Qt::QueuedConnection);
    connect(m_open, &PushButton::clicked, this, &FinishedOperatorWidget::onClickedOpenDirButton, Qt::QueuedConnection);
    translateLanguage();
}

// Tooltips keep the text they were given, so this has to run again after a language change.
void FinishedOperatorWidget::translateLanguage()
{
    m_play->setToolTip(tr("Play"));
    m_open->setToolTip(tr("Open"));
    m_clear->setToolTip(tr("Cancel"));
}
