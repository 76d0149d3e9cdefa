#pragma once

#include <QtGlobal>

// The wizard's test login of a sub-station: sent, answered, timed out, and
// spoiled by a change of the fields it was made with (add mode saves only
// what a test passed with).
class SlaveLoginTest
{
public:
    enum { WaitMs = 15000 };
    enum Status { Idle, Waiting, Passed, Failed, TimedOut };

    void sent(int id, qint64 nowMs);
    // A notice for the tested id: a login answer of 1 passes, anything else
    // fails. Returns the new status.
    Status answer(bool loginAnswer, int result);
    // True when the wait ran out just now.
    bool expire(qint64 nowMs);
    // The fields changed: a passed test no longer counts.
    void edited();

    Status status() const { return m_status; }
    bool passed() const { return m_status == Passed; }
    int result() const { return m_result; }
    // The id a test login went out under, 0 when none was sent.
    int testedId() const { return m_id; }

private:
    Status m_status = Idle;
    int m_id = 0;
    int m_result = 0;
    qint64 m_sentAt = 0;
};
