/*
 * Gives a pane its layout and a grey child widget whose registered handle stands for it in video
 * calls; the pane must not have a layout yet, because Qt refuses a second one.
 */
#include "AlarmVideoSurface.h"

#include "VideoSurfaceRegistry.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget *AlarmVideoSurface::addTo(QWidget *pane, QVBoxLayout **column, int *handle)
{
    pane->setAttribute(Qt::WA_TranslucentBackground, false);
    auto *layout = new QVBoxLayout(pane);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *surface = new QWidget(pane);
    surface->setStyleSheet(QStringLiteral("QWidget{ background-color:#575757; }"));
    surface->setAutoFillBackground(true);
    layout->addWidget(surface, 1);
    *handle = VideoSurfaceRegistry::instance().registerSurface(surface);
    // The column is optional, whereas handle is written unchecked.
    if (column)
        *column = layout;
    return surface;
}
