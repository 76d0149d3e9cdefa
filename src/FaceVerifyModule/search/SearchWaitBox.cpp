/*
 * Ties a SearchWait to a busy box and a one-second timer for one page. begin() starts all three,
 * or restarts them for a further request; end() stops them when the page has its answer. Otherwise
 * a tick finds the wait expired and gives the page back. Taking an answer does not end the wait,
 * so the page calls end() itself.
 */
#include "SearchWaitBox.h"

#include "LoopWaitBox.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QEvent>
#include <QTimer>

SearchWaitBox::SearchWaitBox(QWidget *page, QSizePolicy::Policy labelPolicy, const QSize &shownSize,
                             const QString &expiredMessage)
    : QObject(page), m_page(page), m_area(page), m_shownSize(shownSize), m_expiredMessage(expiredMessage)
{
    if (m_expiredMessage.isEmpty())
        m_expiredMessage = tr("The server did not answer in time!");
    m_indicator = new LoopWaitBox(page, labelPolicy);
    m_indicator->hide();
    m_tick = new QTimer(this);
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, &SearchWaitBox::giveUpIfExpired);
    page->installEventFilter(this);
}

void SearchWaitBox::begin()
{
    m_wait.start();
    m_tick->start();
    if (!m_shownSize.isEmpty())
        m_indicator->resize(m_shownSize);
    else
        m_indicator->adjustSize();
    showIndicator();
}

void SearchWaitBox::showIndicator()
{
    if (m_area && m_leftOf)
        m_indicator->placeLeftOf(m_area, BesideGap);
    else if (m_area)
        m_indicator->placeCentred(m_area);
    else
        WidgetTools::MoveToScreenCentre(m_indicator);
    m_indicator->show();
    m_indicator->raise();
}

bool SearchWaitBox::eventFilter(QObject *watched, QEvent *event)
{
    // Outside a wait the box must stay hidden when the page is shown again.
    if (watched == m_page && isWaiting()) {
        if (event->type() == QEvent::Hide)
            m_indicator->hide();
        else if (event->type() == QEvent::Show)
            showIndicator();
    }
    return QObject::eventFilter(watched, event);
}

void SearchWaitBox::end()
{
    m_wait.stop();
    m_tick->stop();
    m_indicator->hide();
}

bool SearchWaitBox::giveUpIfExpired()
{
    if (!m_wait.hasExpired())
        return false;
    // Wait and timer end before the signal and the message, so a further call meanwhile finds
    // nothing expired and the operator is told once.
    m_wait.giveUp();
    m_tick->stop();
    m_indicator->hide();
    emit expired();
    ZMessageBox::showMessage(m_expiredMessage, ZMessageBox::Ok);
    return true;
}
