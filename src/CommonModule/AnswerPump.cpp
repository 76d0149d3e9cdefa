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

void AnswerPump::setRoundScheduler(std::function<void()> scheduleRound, std::function<bool()> hasQueued)
{
    m_scheduleRound = std::move(scheduleRound);
    m_hasQueued = std::move(hasQueued);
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
    if (!m_scheduleRound) {
        m_wakePending.store(false);
        drain();
        return;
    }
    // This is the round asked for; the flag stays up while rounds follow
    // one another, so arrivals meanwhile post nothing.
    m_roundScheduled = false;
    bool emptied = false;
    round(&emptied);
    if (m_roundScheduled)
        return;
    m_wakePending.store(false);
    // An answer that arrived after the queue was seen empty, before the flag
    // dropped, posted nothing.
    if (m_hasQueued && m_hasQueued())
        answerQueued();
}

int AnswerPump::drain()
{
    bool emptied = false;
    return round(&emptied);
}

int AnswerPump::round(bool *emptied)
{
    const qint64 start = m_nowMs();
    int done = 0;
    // The budget is checked before each dispatch, so a round that has spent
    // it starts nothing more.
    while (m_nowMs() - start < m_budgetMs) {
        if (!m_dispatchOne()) {
            *emptied = true;
            return done;
        }
        ++done;
    }
    // Answers are left: one more round after the events already waiting.
    if (!m_armed.load())
        return done;
    if (!m_scheduleRound) {
        requestWake();
    } else if (!m_roundScheduled) {
        m_roundScheduled = true;
        m_wakePending.store(true);
        m_scheduleRound();
    }
    return done;
}
