/*
 * Chooses which fired plan the pop-up shows, returns the texts for it and plays the plan's linked
 * channels on the monitor panel. An alarm of the shown plan only renews channel and time; another
 * plan first closes all video and takes over only once no window is still opening. Shown plan,
 * pending plan and linked channels are kept between calls.
 */
#include "PushPlanFlow.h"

#include "PushMonitorPort.h"

PushPlanFlow::PushPlanFlow(PushMonitorPort &monitor, Lookup lookup) : m_monitor(monitor), m_lookup(std::move(lookup))
{
}

int PushPlanFlow::splitFor(int channels)
{
    // The sizes must rise, as the first that fits wins: 5 channels give 6, 37 give 64.
    static const int kSplits[] = {4, 6, 8, 9, 16, 25, 36};
    for (int split : kSplits) {
        if (channels <= split)
            return split;
    }
    return 64;
}

EventPlanRecord PushPlanFlow::lookUp(int planId) const
{
    EventPlanRecord plan;
    plan.ID = planId;
    if (!m_lookup.plan || !m_lookup.plan(plan)) {
        // A failed lookup may leave the record half filled, so only the asked ID is kept.
        plan.reset();
        plan.ID = planId;
    }
    return plan;
}

PushPlanFlow::Details PushPlanFlow::showPlanAlarm(int planId, const QString &timeText, int alarmType,
                                                  const QString &channelName)
{
    Details d;
    d.time = timeText;
    d.channel = channelName;
    if (planId == m_shown.ID) {
        d.kind = Details::ChannelAndTime;
        return d;
    }
    // A waiting plan of level 3 is replaced by one of level 1, but not by one of level 5 or of
    // level 3.
    if (m_pending.Level != -1) {
        const EventPlanRecord plan = lookUp(planId);
        if (plan.Level != -1 && plan.Level < m_pending.Level)
            m_pending = plan;
    }
    if (m_pending.ID == -1) {
        m_pending = lookUp(planId);
        if (m_shown.Level != -1 && m_shown.Level < m_pending.Level)
            m_pending.reset();
    }

    m_monitor.closeAllVideo();
    // Returns kind Nothing with time and channel already filled in. A pending plan stays for a
    // later alarm to bring up.
    if (!m_monitor.isOpeningFinished())
        return d;

    if (m_pending.ID != -1) {
        m_shown = m_pending;
        m_pending.reset();
    } else {
        m_shown = lookUp(planId);
    }
    // The video is that of the plan whose details are shown.
    playLinkedChannels();

    d.kind = Details::Everything;
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    d.planName = QString::fromUtf8(m_shown.Name, int(qstrnlen(m_shown.Name, sizeof m_shown.Name)));
    d.description =
        QString::fromUtf8(m_shown.Description, int(qstrnlen(m_shown.Description, sizeof m_shown.Description)));
    d.typeName = m_lookup.typeName ? m_lookup.typeName(alarmType) : QString();
    return d;
}

void PushPlanFlow::playLinkedChannels()
{
    m_linked.clear();
    const int n = m_lookup.linkChannels ? m_lookup.linkChannels(m_shown.ID, m_linked) : -1;
    if (n < 0)
        return;
    m_monitor.resetSplit(splitFor(n));
    const int windows = m_monitor.windowCount();
    const int profile = m_lookup.playProfile ? m_lookup.playProfile() : 0;
    for (int i = 0; i < m_linked.size(); ++i) {
        const EPLinkChannelRecord &link = m_linked.at(i);
        // Channels beyond the panel's windows are not played: window 0 is none.
        if (!(link.Link & LiveLink) || i >= windows)
            continue;
        // The window follows the channel's place in the list, so a channel without the live flag
        // leaves its window empty. Link value 3 plays and records, 2 alone is skipped.
        const int window = m_monitor.windowIndex(i + 1);
        if (window <= 0)
            continue;
        PLAYDATA data;
        data.streamType = profile;
        data.channel = link.Num;
        data.deviceId = link.DeviceId;
        data.windowIndex = window;
        m_monitor.play(data, (link.Link & RecordLink) != 0);
    }
}

void PushPlanFlow::close()
{
    m_monitor.closeAllVideo();
    // With the shown plan emptied, the same plan firing again is shown in full, not just as
    // channel and time.
    m_shown.reset();
    m_shown.Active = 0;
    m_linked.clear();
}
