// The wait of a face search for its answer: it gives up after 30 s so the
// page is usable again; the answer may still come later, and is then not
// the page's any more.
//
// Answers name no request, so the late ones are counted, and the count
// holds no answer that may never come (the server went away, the back end
// lost it): only the last wait that gave up is owed its answers, until the
// next wait gives up too; an answer that next wait dropped as a late one
// may have been its own, so it is owed one fewer. A lost answer costs its
// own search and at most the next one; a late answer is never shown, unless
// two searches in a row time out and both answers still come (the second
// then shows as the answer of the search running when it comes), or it comes
// after the next search's own answer, which is then dropped in its place.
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
    // The wait gives up: its answers still due are expected late, instead
    // of those of an earlier wait that gave up.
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
    // Answers of the running (or last answered) wait still to come.
    int m_due = 0;
    // Answers of the last wait that gave up, still expected.
    int m_late = 0;
    // Late answers the running wait dropped.
    int m_droppedMeanwhile = 0;
};
