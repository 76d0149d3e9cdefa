// The wait of a face search for its answer: it gives up after 30 s so the
// page is usable again; the answer may still come later.
#pragma once

#include <QtGlobal>

#include <functional>

class SearchWait
{
public:
    enum { AnswerWaitMs = 30000 };
    using Clock = std::function<qint64()>;

    // Without a clock: milliseconds of a steady clock.
    explicit SearchWait(Clock nowMs = Clock());

    void setClock(Clock nowMs);
    void start();
    void stop() { m_waiting = false; }
    bool isWaiting() const { return m_waiting; }
    // Waiting for AnswerWaitMs or longer.
    bool hasExpired() const;

private:
    Clock m_nowMs;
    qint64 m_startMs = 0;
    bool m_waiting = false;
};
