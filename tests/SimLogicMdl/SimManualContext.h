// A family context on a manual clock that keeps the answers due, shared by
// the family tests so they drive a family without the back end's worker.
#pragma once

#include "SimAnswer.h"
#include "SimContext.h"
#include "SimSite.h"
#include "SimSiteSpec.h"

#include <QList>

#include <map>

class SimManualContext : public SimContext
{
public:
    explicit SimManualContext(const SimSiteSpec &desc) : m_site(desc) {}

    SimSite &site() override { return m_site; }
    qint64 nowMs() const override { return now; }
    void answerAfter(qint64 delayMs, Builder build) override
    {
        due.insert(std::make_pair(now + delayMs, build));
    }

    // The answers due by now, oldest first. A builder may schedule further
    // answers, so it is taken out before it runs.
    QList<LogicMessage> take()
    {
        QList<LogicMessage> out;
        while (!due.empty() && due.begin()->first <= now) {
            SimAnswer a;
            Builder b = due.begin()->second;
            due.erase(due.begin());
            b(m_site, a);
            if (a.send)
                out << a.message;
        }
        return out;
    }

    QList<LogicMessage> advance(qint64 ms)
    {
        now += ms;
        return take();
    }

    qint64 now = 0;
    std::multimap<qint64, Builder> due;

private:
    SimSite m_site;
};
