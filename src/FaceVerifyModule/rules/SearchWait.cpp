/*
 * Tracks one running wait and sorts arriving answers by counting. takeAnswer() does not end the
 * wait; the caller does that with stop().
 */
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
    // A wait that ended with its answer owes none: a new one counts afresh.
    if (!m_waiting) {
        m_due = 0;
        m_droppedMeanwhile = 0;
    }
    m_startMs = m_nowMs();
    m_waiting = true;
    ++m_due;
}

void SearchWait::giveUp()
{
    m_waiting = false;
    // Two requests due and one answer already dropped during this wait leave one late answer
    // expected; an older remainder is overwritten.
    m_late = qMax(0, m_due - m_droppedMeanwhile);
    m_due = 0;
    m_droppedMeanwhile = 0;
}

bool SearchWait::hasExpired() const
{
    return m_waiting && m_nowMs() - m_startMs >= AnswerWaitMs;
}

SearchWait::Answer SearchWait::takeAnswer()
{
    // Late answers are used up first, before the running wait's own.
    if (m_late > 0) {
        --m_late;
        if (m_waiting)
            ++m_droppedMeanwhile;
        return Answer::GivenUp;
    }
    if (m_due == 0)
        return Answer::Unasked;
    --m_due;
    return Answer::Awaited;
}
