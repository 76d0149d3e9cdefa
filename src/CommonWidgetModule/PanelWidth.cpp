/*
 * Watches a panel's events and fixes its width again whenever its contents may need a different
 * one.
 */
#include "PanelWidth.h"

#include <QEvent>
#include <QWidget>

PanelWidth::PanelWidth(QWidget *panel, int designed) : QObject(panel), m_panel(panel), m_designed(designed)
{
    panel->installEventFilter(this);
    refit();
}

void PanelWidth::keep(QWidget *panel, int designed)
{
    // The panel owns the keeper as its parent and deletes it.
    new PanelWidth(panel, designed);
}

bool PanelWidth::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::Show:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        refit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PanelWidth::refit()
{
    // The contents' minimum comes from their layout, never from the width
    // fixed here.
    const int width = qMax(m_designed, m_panel->minimumSizeHint().width());
    // Setting the width only on a change keeps refit() from triggering further layout requests.
    // Designed 240 with contents needing 275 gives 275.
    if (m_panel->minimumWidth() != width || m_panel->maximumWidth() != width)
        m_panel->setFixedWidth(width);
}
