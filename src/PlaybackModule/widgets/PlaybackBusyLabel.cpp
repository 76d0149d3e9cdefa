#include "PlaybackBusyLabel.h"

#include "WindowTranslucency.h"

#include <QMovie>
#include <QPainter>

PlaybackBusyLabel::PlaybackBusyLabel(QWidget *parent)
    : QLabel(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    WindowTranslucency::applyTo(this);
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
