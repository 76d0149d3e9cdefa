/*
 * Builds a strip of buttons whose first place is a two-page stack, start on one page and pause on
 * the other. setTask() stores a copy of the task and picks the page from its state, and the
 * constructor goes through it too, so buttons and task agree from the start. Presses leave as the
 * strip's own signals; the owner reads task() and acts on it.
 */
#include "DownOperatorWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QStackedWidget>

DownOperatorWidget::DownOperatorWidget(const TaskDownInfo &task, QWidget *parent)
    : QWidget(parent),
      m_page(new QStackedWidget(this)),
      m_start(new PushButton(m_page)),
      m_pause(new PushButton(m_page)),
      m_cancel(new PushButton(this)),
      m_open(new PushButton(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_page->setFixedSize(18, 16);
    // The order of these two calls fixes the page numbers, start 0 and pause 1, which setTask()
    // and showsPause() use as bare numbers.
    m_page->addWidget(m_start);
    m_page->addWidget(m_pause);
    m_start->setPicName(QStringLiteral(":/download/start"));
    m_pause->setPicName(QStringLiteral(":/download/pause"));
    m_cancel->setPicName(QStringLiteral(":/download/delete"));
    m_open->setPicName(QStringLiteral(":/download/save"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_page, 0, Qt::AlignVCenter);
    layout->addWidget(m_cancel, 0, Qt::AlignVCenter);
    layout->addWidget(m_open, 0, Qt::AlignVCenter);
    layout->addStretch();
    // Signal is connected to signal, so for a receiver sender() is this strip and not the inner
    // button. The download lists depend on that to find the row.
    connect(m_start, &PushButton::clicked, this, &DownOperatorWidget::onClickedContinueButton);
    connect(m_pause, &PushButton::clicked, this, &DownOperatorWidget::onClickedPauseButton);
    connect(m_cancel, &PushButton::clicked, this, &DownOperatorWidget::onClickedCancelButton);
    connect(m_open, &PushButton::clicked, this, &DownOperatorWidget::onClickedOpenDirButton);
    // Must follow the addWidget() calls, because an empty stack has no page to select.
    setTask(task);
    translateLanguage();
}

void DownOperatorWidget::setTask(const TaskDownInfo &task)
{
    m_task = task;
    // Running is the one state that shows pause; whatever else the state is, the start button
    // appears.
    m_page->setCurrentIndex(task.state == TaskDownInfo::Running ? 1 : 0);
}

bool DownOperatorWidget::showsPause() const
{
    return m_page->currentIndex() == 1;
}

void DownOperatorWidget::translateLanguage()
{
    m_start->setToolTip(tr("Start"));
    m_pause->setToolTip(tr("Pause"));
    m_cancel->setToolTip(tr("Cancel"));
    m_open->setToolTip(tr("Open"));
}
