#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>

// Decides when the GUI thread turns queued back-end answers into notices.
// An answer that arrives wakes the GUI thread at once instead of waiting for
// the next tick; a burst wakes it once. Each round dispatches oldest first
// while its time budget lasts and, when answers are left, asks for one more
// round, so other events and timers run between rounds.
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
    int budgetMs() const { return m_budgetMs; }

    // Any thread: an answer was queued.
    void answerQueued();
    // GUI thread: the wake-up asked for by postWake.
    void onWake();
    // GUI thread: one round within the budget; returns the notices dispatched.
    int drain();

private:
    void requestWake();

    std::function<bool()> m_dispatchOne;
    std::function<void()> m_postWake;
    std::function<qint64()> m_nowMs;
    int m_budgetMs = 20;
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_wakePending{false};
};
