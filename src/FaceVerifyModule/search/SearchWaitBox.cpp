#include "SearchWaitBox.h"

#include "BusyWidget.h"
#include "ZMessageBox.h"

#include <QTimer>

SearchWaitBox::SearchWaitBox(QWidget *page) : QObject(page), m_page(page)
{
    m_indicator = new BusyWidget(page);
    m_indicator->hide();
    m_tick = new QTimer(this);
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, &SearchWaitBox::giveUpIfExpired);
}

void SearchWaitBox::begin()
{
    m_wait.start();
    m_tick->start();
    m_indicator->resize(200, 200);
    m_indicator->placeCentred(m_page);
    m_indicator->start(200);
}

void SearchWaitBox::end()
{
    m_wait.stop();
    m_tick->stop();
    m_indicator->stop();
}

bool SearchWaitBox::giveUpIfExpired()
{
    if (!m_wait.hasExpired())
        return false;
    end();
    ZMessageBox::showMessage(tr("the server did not answer in time!"), ZMessageBox::Ok);
    return true;
}
