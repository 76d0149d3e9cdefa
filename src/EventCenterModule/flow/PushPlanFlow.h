#ifndef PUSHPLANFLOW_H
#define PUSHPLANFLOW_H

#include "EventPlanRecords.h"

#include <QList>
#include <QString>

#include <functional>

class PushMonitorPort;

// What the alarm pop-up shows for a fired plan. One plan is shown; a plan
// that arrives while the panel still opens windows waits as pending, where
// a more urgent plan (smaller level) replaces a less urgent one.
class PushPlanFlow
{
public:
    struct Lookup
    {
        // Fills the record whose ID is set; false when there is no such plan.
        std::function<bool(EventPlanRecord &plan)> plan;
        // The plan's linked channels; -1 when the store has none at all.
        std::function<int(int planId, QList<EPLinkChannelRecord> &out)> linkChannels;
        std::function<QString(int alarmType)> typeName;
        std::function<int()> playProfile;
    };
    struct Details
    {
        enum Kind { Nothing, ChannelAndTime, Everything };
        Kind kind = Nothing;
        QString planName;
        QString time;
        QString channel;
        QString description;
        QString typeName;
    };
    enum { LiveLink = 1, RecordLink = 2 };

    PushPlanFlow(PushMonitorPort &monitor, Lookup lookup);

    Details showPlanAlarm(int planId, const QString &timeText, int alarmType, const QString &channelName);
    // The close button: the shown plan goes, the pending one stays.
    void close();

    const EventPlanRecord &shownPlan() const { return m_shown; }
    const EventPlanRecord &pendingPlan() const { return m_pending; }
    const QList<EPLinkChannelRecord> &linkedChannels() const { return m_linked; }

    // The split that holds n channels.
    static int splitFor(int channels);

private:
    EventPlanRecord lookUp(int planId) const;
    void playLinkedChannels();

    PushMonitorPort &m_monitor;
    Lookup m_lookup;
    EventPlanRecord m_shown;
    EventPlanRecord m_pending;
    QList<EPLinkChannelRecord> m_linked;
};

#endif
