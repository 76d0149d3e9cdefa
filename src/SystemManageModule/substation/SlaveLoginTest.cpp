/*
 * Tracks one test login at a time; the caller passes in the clock readings.
 */
#include "SlaveLoginTest.h"

#include "LogicMdlCodes.h"

void SlaveLoginTest::sent(int id, qint64 nowMs)
{
    m_id = id;
    m_sentAt = nowMs;
    m_status = Waiting;
}

SlaveLoginTest::Status SlaveLoginTest::answer(bool loginAnswer, int result)
{
    m_result = result;
    m_status = loginAnswer && result == LoginResult::Online ? Passed : Failed;
    return m_status;
}

bool SlaveLoginTest::expire(qint64 nowMs)
{
    // Sent at 2000, a test runs out at 17000, and reports it once, as the status then leaves
    // Waiting.
    if (m_status != Waiting || nowMs - m_sentAt < WaitMs)
        return false;
    m_status = TimedOut;
    m_result = LoginResult::Timeout;
    return true;
}

void SlaveLoginTest::edited()
{
    if (m_status == Passed)
        m_status = Idle;
}
