#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>

// Decides when the GUI thread turns queued back-end answers into notices.
// An answer that arrives wakes the GUI thread at once instead of waiting for
// the next tick; a burst wakes it once. Each round dispatches oldest first
// while its time budget lasts and, when answers are left, asks for one more
// round, so other events and timers run between rounds.
//
// With a round scheduler set, the next round of a queue that is still not
// empty is asked through it (a timer), and answers arriving meanwhile post
// nothing: a sustained flood then never keeps posted events waiting without
// end, which would hold the GUI's timers back.
class AnswerPump
{
public:
    // dispatchOne turns the oldest queued answer into a notice and returns
    // false when there was none (or it could not be handled now); postWake
    // asks the GUI thread to call onWake soon; nowMs is a monotonic clock in
    // milliseconds (the system's when none is given).
    AnswerPump(std::function<bool()> dispatchOne, std::function<void()> postWake,
               std::function<qint64()> nowMs = nullptr);

    // Wake-ups on arrival begin after arm (answers received before wait for
    // the first tick) and stop after disarm.
    void arm();
    void disarm();
    void setBudgetMs(int ms);
    // scheduleRound asks for one more round soon through a timer; hasQueued
    // tells whether an answer waits.
    void setRoundScheduler(std::function<void()> scheduleRound, std::function<bool()> hasQueued);
    int budgetMs() const { return m_budgetMs; }

    // Any thread: an answer was queued.
    void answerQueued();
    // GUI thread: the wake-up asked for by postWake.
    void onWake();
    // GUI thread: one round within the budget; returns the notices dispatched.
    int drain();

private:
    void requestWake();
    int round(bool *emptied);

    std::function<bool()> m_dispatchOne;
    std::function<void()> m_postWake;
    std::function<qint64()> m_nowMs;
    std::function<void()> m_scheduleRound;
    std::function<bool()> m_hasQueued;
    int m_budgetMs = 20;
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_wakePending{false};
    bool m_roundScheduled = false;  // GUI thread only
};
