/*
 * Keeps its widget as wide as the viewport and reports scroll position and viewport height on
 * scrolling, resizing and showing.
 */
#include "RWScrollArea.h"

#include <QResizeEvent>
#include <QScrollBar>

RWScrollArea::RWScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setStyleSheet(QStringLiteral("QScrollArea{ border:none; }"));
    setWidgetResizable(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RWScrollArea::Fire_emitSignals);
}

void RWScrollArea::onSlotScrollHeight(int height)
{
    verticalScrollBar()->setMaximum(height);
}

void RWScrollArea::Fire_emitSignals()
{
    emit sig_setY(verticalScrollBar()->value());
    emit sig_setViewportHeight(viewport()->height());
}

void RWScrollArea::resizeEvent(QResizeEvent *event)
{
    // The base class refits the content and the scroll bar first, so the values reported
    // afterwards are the new ones.
    QScrollArea::resizeEvent(event);
    Fire_emitSignals();
}

void RWScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    Fire_emitSignals();
}
