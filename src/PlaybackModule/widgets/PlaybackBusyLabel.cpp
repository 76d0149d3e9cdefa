#include "PlaybackBusyLabel.h"

#include "WindowTranslucency.h"

#include <QCloseEvent>
#include <QMovie>
#include <QPainter>

PlaybackBusyLabel::PlaybackBusyLabel(QWidget *parent)
    : QLabel(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    WindowTranslucency::applyTo(this);
    // While it turns the rest of the client takes no input: a page switched
    // meanwhile would have it spinning over that page until the search ends.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(100, 100);
    auto *movie = new QMovie(QStringLiteral(":/busyWidget/loop"), QByteArray(), this);
    movie->setScaledSize(QSize(100, 100));
    setMovie(movie);
}

void PlaybackBusyLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        WindowTranslucency::paintOpaqueFrame(painter, this, palette().color(QPalette::Window));
    }
    QLabel::paintEvent(event);
}

void PlaybackBusyLabel::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
