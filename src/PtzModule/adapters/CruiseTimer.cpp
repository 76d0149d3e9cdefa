#include "CruiseTimer.h"

CruiseTimer::CruiseTimer(int id, QObject *parent)
    : QTimer(parent), m_id(id)
{
    connect(this, &QTimer::timeout, this, &CruiseTimer::timeoutSlot);
}

void CruiseTimer::setInterval(int ms)
{
    // QTimer restarts a running timer on a new interval.
    QTimer::setInterval(ms);
}

void CruiseTimer::timeoutSlot()
{
    emit timeout(m_id);
}
