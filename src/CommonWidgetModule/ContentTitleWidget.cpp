/*
 * Builds a section's title bar and flips it between open and collapsed. A click on the toggle or a
 * left release on the header ends in toggleButtonClicked, which changes the look first and then
 * emits ExpandContent or CollapseContent. Showing or hiding the content is left to the listener.
 * The state has no field of its own: it is the toggle's text.
 */
#include "ContentTitleWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// isExpanded compares the toggle's text with this one, so another text set on the toggle from
// outside would read as collapsed.
const QString kExpanded = QStringLiteral(">");
const QString kCollapsed = QStringLiteral("<");

} // namespace

ContentTitleWidget::ContentTitleWidget(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("contentTitleBar"));
    bar->setFixedHeight(26);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#contentTitleBar{ background:#d8e9f8; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(0);
    m_title = new QLabel(QStringLiteral("org"), bar);
    m_title->setStyleSheet(QStringLiteral("QLabel{ color:#50585b; }"));
    m_toggle = new PushButton(bar);
    row->addWidget(m_title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(m_toggle, 0, Qt::AlignRight | Qt::AlignVCenter);
    outer->addWidget(bar);
    setExpandState(true);
    // Queued, so the slot runs from the event loop once the button has finished handling its
    // click, and listeners can rearrange widgets then.
    connect(m_toggle, &PushButton::clicked, this, &ContentTitleWidget::toggleButtonClicked,
            Qt::QueuedConnection);
}

void ContentTitleWidget::setTitle(const QString &text)
{
    m_title->setText(text);
}

QString ContentTitleWidget::title() const
{
    return m_title->text();
}

void ContentTitleWidget::setExpandState(bool expanded)
{
    m_toggle->setText(expanded ? kExpanded : kCollapsed);
    m_toggle->setPicName(expanded ? QStringLiteral(":/iconButton/icon-up")
                                  : QStringLiteral(":/iconButton/icon-down"));
}

bool ContentTitleWidget::isExpanded() const
{
    return m_toggle->text() == kExpanded;
}

void ContentTitleWidget::toggleButtonClicked()
{
    // Read before the flip, because setExpandState overwrites the text that holds the state.
    const bool wasExpanded = isExpanded();
    setExpandState(!wasExpanded);
    if (wasExpanded)
        emit CollapseContent();
    else
        emit ExpandContent();
}

void ContentTitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        toggleButtonClicked();
}
