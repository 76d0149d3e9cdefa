/*
 * Runs the passes of a search one after another and collects a list per pass. start() sends the
 * first request; from then on either onNotice or passTimedOut closes the pass, stores its list and
 * calls advance(), which sends the next request or emits finished(). m_pass above 0 means a search
 * is running, and m_sent tells whether the current request is this session's own.
 */
#include "OnlineSearchSession.h"

#include "ResourcePort.h"

#include <algorithm>

OnlineSearchSession::OnlineSearchSession(QObject *parent) : QObject(parent)
{
    m_sender = [](int kind) { return ResourcePort::instance()->searchOnlineDevices(kind); };
    // With the limit of 30 seconds the interval is (30 + 2) * 1000 = 32000 ms.
    m_timer.setSingleShot(true);
    // Past the bridge's own limit, so the next request is accepted by then.
    m_timer.setInterval((ResourcePort::SearchTimeoutSecs + 2) * 1000);
    connect(&m_timer, &QTimer::timeout, this, &OnlineSearchSession::passTimedOut);
}

void OnlineSearchSession::setPassTimeoutMs(int ms)
{
    m_timer.setInterval(ms);
}

int OnlineSearchSession::nextPass(int type, int pass)
{
    if (type == 1) {
        if (pass == 1)
            return 2;
        if (pass == 2)
            return 6;
    }
    return 0;
}

void OnlineSearchSession::start()
{
    m_kept.clear();
    m_pass = 1;
    trySend();
}

void OnlineSearchSession::trySend()
{
    // The timer starts even when the request was refused or no sender is set, so a waiting pass
    // ends as well.
    m_sent = m_sender ? m_sender(m_pass) : false;
    m_timer.start();
}

void OnlineSearchSession::onNotice(int result, int count, const void *data)
{
    if (m_pass <= 0)
        return;
    if (!m_sent) {
        // Another pane's answer; the search is free again for our request.
        trySend();
        return;
    }
    m_sent = false;
    QList<OnlineDeviceInfo> list;
    if (result == 1 && count > 0 && data) {
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (int i = 0; i < count; ++i) {
            const OnlineDeviceInfo d = OnlineDeviceInfo::fromEntry(bytes + size_t(i) * OnlineDeviceInfo::Size);
            // A type other than 1 or 2 matches nothing, so setDeviceType has to come before the
            // answers.
            const bool kindMatches = (m_type == 2 && d.isDecoder()) || (m_type == 1 && !d.isDecoder());
            if (!kindMatches || d.kind != m_pass)
                continue;
            // The first of several equal entries stays; equality is by identity and serial bytes,
            // not by address.
            const bool twice = std::any_of(list.cbegin(), list.cend(),
                                           [&d](const OnlineDeviceInfo &o) { return o.sameDevice(d); });
            if (!twice)
                list.append(d);
        }
    }
    // A failed or empty answer stores an empty list and still moves the search on.
    m_kept.insert(m_pass, list);
    advance();
}

void OnlineSearchSession::passTimedOut()
{
    if (m_pass <= 0)
        return;
    // A request that never went out gets one more try here, and trySend gives it a full new
    // interval. If it is refused again, the pass ends empty.
    if (!m_sent) {
        trySend();
        if (m_sent)
            return;
    }
    m_sent = false;
    m_kept.insert(m_pass, QList<OnlineDeviceInfo>());
    advance();
}

void OnlineSearchSession::advance()
{
    const int next = nextPass(m_type, m_pass);
    if (next > 0) {
        m_pass = next;
        trySend();
        return;
    }
    // The state is cleared before the signal, so a slot on finished() can call start() at once.
    m_pass = 0;
    m_sent = false;
    m_timer.stop();
    emit finished();
}

QList<OnlineDeviceInfo> OnlineSearchSession::rows() const
{
    QList<OnlineDeviceInfo> out;
    for (auto it = m_kept.constBegin(); it != m_kept.constEnd(); ++it) {
        QList<OnlineDeviceInfo> list = it.value();
        // Stable, so entries with equal addresses keep the order in which they arrived.
        std::stable_sort(list.begin(), list.end(), [](const OnlineDeviceInfo &a, const OnlineDeviceInfo &b) {
            return OnlineDeviceInfo::addressLess(a.address, b.address);
        });
        out += list;
    }
    return out;
}
