/*
 * Each tick looks only at the head of the list. A head that passes the checks goes to the tail
 * whether or not a play request was filled in for it.
 */
#include "WindowRotation.h"

#include <QDateTime>

WindowRotation::WindowRotation(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentSecsSinceEpoch(); };
}

void WindowRotation::setBindings(const QList<ChannelBindRecord> &bindings)
{
    m_lastSwitch = 0;
    m_list = bindings;
}

void WindowRotation::stop()
{
    m_list.clear();
    m_lastSwitch = 0;
}

bool WindowRotation::tick(const PLAYDATA &current, bool playing, int hwnd,
                          const ChannelOpen &channelOpen, PLAYDATA *out)
{
    if (m_list.isEmpty())
        return false;
    const ChannelBindRecord head = m_list.first();
    if (head.hold == 1 || !m_enabled)
        return false;
    const qint64 now = m_clock();
    // The head's own playTime is what counts: with m_lastSwitch at 100 and a playTime of 10, ticks
    // up to 109 end here and 110 goes on.
    if (now - m_lastSwitch < qint64(head.playTime))
        return false;
    bool showing = false;
    if (current.deviceId == head.deviceId && current.channel == head.waynum
        && current.streamType == head.frameType)
        showing = playing && channelOpen && channelOpen(head.deviceId, head.waynum, head.frameType);
    bool send = false;
    if (!showing) {
        PLAYDATA d;
        d.hwnd = hwnd;
        d.streamType = head.frameType;
        d.channel = head.waynum;
        d.deviceId = head.deviceId;
        d.windowIndex = head.wndIndex;
        d.tvScreenId = 0;
        d.groupId = head.groupid;
        if (out)
            *out = d;
        // Only a real request restarts the dwell. A head already on show leaves the old time, so
        // the next binding is measured against that.
        m_lastSwitch = now;
        send = true;
    }
    m_list.removeFirst();
    m_list.append(head);
    return send;
}
