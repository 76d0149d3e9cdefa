#pragma once

#include "OnlineDeviceInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <functional>

// One pane's network search: one pass per search kind (encoders 1, 2, 6;
// decoders 1), the answers each pass keeps, and the rows they make.
//
// Only one search request can be out at a time (the bridge refuses a second
// one). A pane whose request could not go out waits: the next search answer
// belongs to the pane whose request went out, and the waiting pane sends its
// own request then. Every pass is bounded in time, so a pass nobody answers
// neither blocks this pane nor the next search.
class OnlineSearchSession : public QObject
{
    Q_OBJECT
public:
    using Sender = std::function<bool(int kind)>;

    explicit OnlineSearchSession(QObject *parent = nullptr);

    // Default: the device pages' port (ResourcePort::searchOnlineDevices).
    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setDeviceType(int type) { m_type = type; }
    int deviceType() const { return m_type; }
    void setPassTimeoutMs(int ms);
    int passTimeoutMs() const { return m_timer.interval(); }

    // Empties the kept answers and starts pass 1.
    void start();
    // A search answer (notice 414): result 1 success; count entries of
    // OnlineDeviceInfo::Size bytes at data (read only during the call).
    void onNotice(int result, int count, const void *data);
    // The pass had no answer in time.
    void passTimedOut();

    bool isSearching() const { return m_pass > 0; }
    int currentPass() const { return m_pass; }
    bool requestSent() const { return m_sent; }
    QMap<int, QList<OnlineDeviceInfo>> kept() const { return m_kept; }
    // The kept answers, kind by kind in ascending order, each kind by address.
    QList<OnlineDeviceInfo> rows() const;

    // The pass after pass on a page of type; 0 when the search ends.
    static int nextPass(int type, int pass);

signals:
    // The last pass is over; rows() holds the result.
    void finished();

private:
    void trySend();
    void advance();

    Sender m_sender;
    int m_type = 0;
    int m_pass = 0;
    bool m_sent = false;
    QMap<int, QList<OnlineDeviceInfo>> m_kept;
    QTimer m_timer;
};
