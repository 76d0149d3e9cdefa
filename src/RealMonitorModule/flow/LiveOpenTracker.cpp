/*
 * Matches answers to the open requests sent for each window and tells the caller what to do with
 * the window. requestSent queues a request; answerArrived removes it and lets only the answer to
 * the newest request change the window.
 */
#include "LiveOpenTracker.h"

LiveOpenTracker &LiveOpenTracker::instance()
{
    static LiveOpenTracker tracker;
    return tracker;
}

void LiveOpenTracker::requestSent(int hwnd, Kind kind, int deviceId, int channel, int stream)
{
    if (hwnd <= 0)
        return;
    m_pending[hwnd].append({kind, deviceId, channel, stream});
}

int LiveOpenTracker::outstanding(int hwnd) const
{
    return m_pending.value(hwnd).size();
}

LiveOpenTracker::Action LiveOpenTracker::answerArrived(int hwnd, Kind kind, int deviceId,
                                                       int channel, int result,
                                                       const Window &window, int *stream)
{
    const bool ok = result == 1;
    const bool windowMatches = window.deviceId == deviceId && window.channel == channel
                               && window.replay == (kind == Replay);
    auto it = m_pending.find(hwnd);
    int found = -1;
    if (it != m_pending.end()) {
        // The oldest equal request wins, as answers are taken to come in sending order.
        for (int i = 0; i < it->size(); ++i) {
            const Request &r = it->at(i);
            if (r.kind == kind && r.deviceId == deviceId && r.channel == channel) {
                found = i;
                break;
            }
        }
    }
    if (found < 0) {
        // Sent by a path that does not report here: judge by the window alone.
        if (window.videoState != 1 || !windowMatches)
            return Ignore;
        return ok ? MarkPlaying : CloseLocally;
    }
    // Must be read before the erase below; without a match *stream stays untouched.
    if (stream)
        *stream = it->at(found).stream;
    // Entries before the match lost their answers; they are no longer waited for.
    it->erase(it->begin(), it->begin() + found + 1);
    const bool newest = it->isEmpty();
    if (newest)
        m_pending.erase(it);
    // If A and then B were requested, A's answer leaves B queued and is ignored; B's answer
    // decides.
    if (!newest)
        return Ignore;
    if (window.videoState == 1 && windowMatches)
        return ok ? MarkPlaying : CloseLocally;
    // The window was closed while the open was under way, so the stream that did start has to be
    // stopped.
    if (window.videoState == 0 && ok)
        return StopStale;
    return Ignore;
}
