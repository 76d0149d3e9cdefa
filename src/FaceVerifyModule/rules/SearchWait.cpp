#include "SearchWait.h"

#include <QElapsedTimer>

SearchWait::SearchWait(Clock nowMs)
{
    setClock(std::move(nowMs));
}

void SearchWait::setClock(Clock nowMs)
{
    if (nowMs) {
        m_nowMs = std::move(nowMs);
        return;
    }
    QElapsedTimer steady;
    steady.start();
    m_nowMs = [steady] { return steady.elapsed(); };
}

void SearchWait::start()
{
    m_startMs = m_nowMs();
    m_waiting = true;
}

bool SearchWait::hasExpired() const
{
    return m_waiting && m_nowMs() - m_startMs >= AnswerWaitMs;
}
