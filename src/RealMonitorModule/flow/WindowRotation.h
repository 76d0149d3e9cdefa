// A window's own rotation through the bindings of a running view: at each
// one-second tick the head binding is shown once its dwell has passed since
// the last real switch, then moved to the tail. Time comes from an injected
// clock in seconds.
#pragma once

#include "ChannelBindDBInfo.h"
#include "PlayData.h"

#include <QList>

#include <functional>

class WindowRotation
{
public:
    using Clock = std::function<qint64()>;
    // Whether the back end has the channel's live video open (GetChannelState).
    using ChannelOpen = std::function<bool(int deviceId, int channel, int streamType)>;

    explicit WindowRotation(Clock clock = Clock());

    void setBindings(const QList<ChannelBindRecord> &bindings);
    void stop();
    bool isEmpty() const { return m_list.isEmpty(); }
    QList<ChannelBindRecord> bindings() const { return m_list; }
    qint64 lastSwitch() const { return m_lastSwitch; }

    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    // One tick. current: what the window shows; playing: live or replay on;
    // hwnd: the window's surface. Returns true and fills out when a channel
    // is to be played.
    bool tick(const PLAYDATA &current, bool playing, int hwnd, const ChannelOpen &channelOpen,
              PLAYDATA *out);

private:
    Clock m_clock;
    QList<ChannelBindRecord> m_list;
    qint64 m_lastSwitch = 0;
    bool m_enabled = true;
};
