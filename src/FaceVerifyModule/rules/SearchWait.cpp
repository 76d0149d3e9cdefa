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
    ++m_due;
}

void SearchWait::giveUp()
{
    m_waiting = false;
    m_givenUp = m_due;
}

bool SearchWait::hasExpired() const
{
    return m_waiting && m_nowMs() - m_startMs >= AnswerWaitMs;
}

SearchWait::Answer SearchWait::takeAnswer()
{
    if (m_due == 0)
        return Answer::Unasked;
    --m_due;
    if (m_givenUp > 0) {
        --m_givenUp;
        return Answer::GivenUp;
    }
    return Answer::Awaited;
}
