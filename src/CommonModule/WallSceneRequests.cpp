#include "WallSceneRequests.h"

#include <algorithm>

void WallSceneRequests::queue(const QByteArray &decoder, const QList<QByteArray> &screens)
{
    // A newer matrix of the decoder replaces what its older one still waited for.
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [&](const Scene &s) { return s.decoder == decoder; }),
                    m_waiting.end());
    QList<QByteArray> seen;
    for (const QByteArray &screen : screens) {
        if (screen.isEmpty() || seen.contains(screen))
            continue;
        seen.append(screen);
        m_waiting.push_back(Scene{decoder, screen});
    }
}

bool WallSceneRequests::takeNext(qint64 now, Scene *next)
{
    // A clock that went backwards does not make an answer overdue.
    if (m_out && (now - m_sentAt < OverdueSeconds || now < m_sentAt))
        return false;
    if (m_waiting.empty()) {
        m_out = false;
        return false;
    }
    m_current = m_waiting.front();
    m_waiting.pop_front();
    m_out = true;
    m_sentAt = now;
    *next = m_current;
    return true;
}

bool WallSceneRequests::answered(const QByteArray &decoder, const QByteArray &screen)
{
    if (!m_out || decoder != m_current.decoder || screen != m_current.screen)
        return false;
    m_out = false;
    return true;
}
