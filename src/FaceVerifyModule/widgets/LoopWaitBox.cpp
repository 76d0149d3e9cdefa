#include "LoopWaitBox.h"

#include "VmsResources.h"
#include "WidgetTools.h"

#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

LoopWaitBox::LoopWaitBox(QWidget *parent, QSizePolicy::Policy labelPolicy) : QDialog(parent)
{
    initResources();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowOpacity(0.8);
    setStyleSheet(QStringLiteral("background-color: rgb(55, 135,215);"));
    m_label = new QLabel(this);
    m_label->setScaledContents(true);
    m_label->setSizePolicy(labelPolicy, labelPolicy);
    // The label's hint is the picture's own size, which a growing policy
    // keeps as the box's least: the box takes the size its caller gives.
    m_label->setMinimumSize(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_movie = new QMovie(QStringLiteral(":/busyWidget/looppic"), QByteArray(), this);
    // Twelve small frames: kept decoded rather than read again each turn.
    m_movie->setCacheMode(QMovie::CacheAll);
    m_label->setMovie(m_movie);
    m_movie->start();
    m_movie->setPaused(true);
}

void LoopWaitBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_movie->state() == QMovie::NotRunning)
        m_movie->start();
    else
        m_movie->setPaused(false);
}

// Any hide: its own, its window minimised, or its page's (the callers hide
// the box with the page it stands over).
void LoopWaitBox::hideEvent(QHideEvent *event)
{
    m_movie->setPaused(true);
    QDialog::hideEvent(event);
}

void LoopWaitBox::placeCentred(const QWidget *area)
{
    if (!area)
        return;
    const QPoint inArea((area->width() - width()) / 2, (area->height() - height()) / 2);
    WidgetTools::MoveOnScreen(this, area->mapToGlobal(inArea), area);
}

void LoopWaitBox::placeLeftOf(const QWidget *anchor, int gap)
{
    if (!anchor)
        return;
    WidgetTools::MoveOnScreen(this, anchor->mapToGlobal(QPoint(-gap - width(), (anchor->height() - height()) / 2)),
                              anchor);
}
