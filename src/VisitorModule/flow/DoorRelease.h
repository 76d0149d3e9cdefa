#ifndef DOORRELEASE_H
#define DOORRELEASE_H

#include <QMap>
#include <QtGlobal>

class VisitorDeskPort;

// The door outputs the desk holds open: output 1 of a device goes on at a
// release and off OpenMs after the latest release of that device, so a
// second visitor let in before the door closed gets the full time too.
// Time is what the caller passes (milliseconds of any steady clock).
class DoorRelease
{
public:
    enum { Output = 1, OpenMs = 2000 };

    explicit DoorRelease(VisitorDeskPort &port) : m_port(port) {}

    void release(int deviceId, qint64 nowMs);
    // Switches off every door whose time is up.
    void closeDue(qint64 nowMs);
    // When the next door closes; -1 when none is open.
    qint64 nextCloseMs() const;
    bool isOpen(int deviceId) const { return m_closeAt.contains(deviceId); }

private:
    VisitorDeskPort &m_port;
    QMap<int, qint64> m_closeAt;  // device -> when its output goes off
};

#endif
