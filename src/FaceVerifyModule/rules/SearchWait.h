// The wait of a face search for its answer: it gives up after 30 s so the
// page is usable again; the answer may still come later, and is then not
// the page's any more.
#pragma once

#include <QtGlobal>

#include <functional>

class SearchWait
{
public:
    enum { AnswerWaitMs = 30000 };
    using Clock = std::function<qint64()>;
    // Whose an arriving answer is: nobody asked for it; its wait gave up
    // (the operator was told, the answer is dropped); or it is awaited.
    enum class Answer { Unasked, GivenUp, Awaited };

    // Without a clock: milliseconds of a steady clock.
    explicit SearchWait(Clock nowMs = Clock());

    void setClock(Clock nowMs);
    // A request went out: the wait runs (again) and one more answer is due.
    void start();
    // The wait ends with its answer.
    void stop() { m_waiting = false; }
    // The wait gives up: every answer still due belongs to it.
    void giveUp();
    bool isWaiting() const { return m_waiting; }
    // Waiting for AnswerWaitMs or longer.
    bool hasExpired() const;
    // An answer arrived: whose it is. The back end answers in the order it
    // was asked, so the answers of a wait that gave up come first.
    Answer takeAnswer();

private:
    Clock m_nowMs;
    qint64 m_startMs = 0;
    bool m_waiting = false;
    int m_due = 0;
    int m_givenUp = 0;
};
