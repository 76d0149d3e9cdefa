#pragma once

#include "SimAnswer.h"

#include <QDateTime>
#include <QtGlobal>

#include <functional>

class SimSite;

// What a request family may use of the back end. Everything here runs on the
// worker thread with the back end's lock held: a family never calls out of
// the library, and answers reach the client only after the lock is released.
class SimContext
{
public:
    // Fills the answer when it falls due (the site may have changed since).
    using Builder = std::function<void(SimSite &site, SimAnswer &answer)>;

    virtual ~SimContext() = default;

    virtual SimSite &site() = 0;
    virtual qint64 nowMs() const = 0;
    // Schedules one answer; the delay is ignored in immediate mode.
    virtual void answerAfter(qint64 delayMs, Builder build) = 0;
    // True when delays are ignored: a family then schedules no repeating
    // reports (they would all fall due at once, for ever).
    virtual bool answersAtOnce() const { return false; }
    // The wall-clock time of now, for the time texts of reports.
    virtual QDateTime wallTime() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
};
