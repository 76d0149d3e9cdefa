#include "AnswerPump.h"

#include <QDeadlineTimer>

#include <utility>

namespace {
qint64 monotonicMs()
{
    return QDeadlineTimer::current().deadline();
}
}

AnswerPump::AnswerPump(std::function<bool()> dispatchOne, std::function<void()> postWake,
                       std::function<qint64()> nowMs)
    : m_dispatchOne(std::move(dispatchOne))
    , m_postWake(std::move(postWake))
    , m_nowMs(nowMs ? std::move(nowMs) : std::function<qint64()>(monotonicMs))
{
}

void AnswerPump::arm()
{
    m_armed.store(true);
    // Answers that waited for the arming are handled now.
    requestWake();
}

void AnswerPump::disarm()
{
    m_armed.store(false);
}

void AnswerPump::setBudgetMs(int ms)
{
    m_budgetMs = qMax(1, ms);
}

void AnswerPump::answerQueued()
{
    if (m_armed.load())
        requestWake();
}

void AnswerPump::requestWake()
{
    // Only the first answer of a burst posts; the flag drops when the
    // wake-up runs, so an answer queued during the round posts again.
    if (!m_wakePending.exchange(true))
        m_postWake();
}

void AnswerPump::onWake()
{
    m_wakePending.store(false);
    drain();
}

int AnswerPump::drain()
{
    const qint64 start = m_nowMs();
    int done = 0;
    // The budget is checked before each dispatch, so a round that has spent
    // it starts nothing more.
    while (m_nowMs() - start < m_budgetMs) {
        if (!m_dispatchOne())
            return done;
        ++done;
    }
    // Answers are left: one more round after the events already waiting.
    if (m_armed.load())
        requestWake();
    return done;
}
