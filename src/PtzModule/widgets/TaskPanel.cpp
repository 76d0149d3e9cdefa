/*
 * Stacks widgets in one column inside the scroll area and passes a colour scheme on to the task
 * boxes among them. A box gets the current scheme as it is added, and setScheme later sends a new
 * one to the boxes that boxes() finds in the layout. The scheme is kept as a bare pointer, so it
 * has to outlive its use here.
 */
#include "TaskPanel.h"

#include "TaskBox.h"
#include "TaskPanelScheme.h"

#include <QVBoxLayout>

TaskPanel::TaskPanel(QWidget *parent)
    : QScrollArea(parent), m_scheme(TaskPanelScheme::defaultScheme())
{
    setObjectName(QStringLiteral("TaskPanel"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("TaskPanelContent"));
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setWidget(m_content);
    applyScheme();
}

void TaskPanel::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    m_layout->addWidget(widget);
    if (TaskBox *box = qobject_cast<TaskBox *>(widget))
        box->setScheme(m_scheme);
}

void TaskPanel::addStretch(int stretch)
{
    m_layout->addStretch(stretch);
}

void TaskPanel::setScheme(const TaskPanelScheme *scheme)
{
    // Null selects the default scheme, so applyScheme can read m_scheme without a check.
    m_scheme = scheme ? scheme : TaskPanelScheme::defaultScheme();
    applyScheme();
    for (TaskBox *box : boxes())
        box->setScheme(m_scheme);
}

QList<TaskBox *> TaskPanel::boxes() const
{
    QList<TaskBox *> out;
    // A stretch has no widget, so the cast gives null and it is skipped like a widget that is not
    // a TaskBox.
    for (int i = 0; i < m_layout->count(); ++i)
        if (TaskBox *box = qobject_cast<TaskBox *>(m_layout->itemAt(i)->widget()))
            out << box;
    return out;
}

void TaskPanel::applyScheme()
{
    m_layout->setSpacing(m_scheme->spacing);
    // The selector names the object name set in the constructor, which keeps the background from
    // spreading to the boxes inside.
    m_content->setStyleSheet(QStringLiteral("QWidget#TaskPanelContent{background:%1;}")
                                 .arg(m_scheme->panelBackground.name()));
}
