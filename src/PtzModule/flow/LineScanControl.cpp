/*
 * Sends the line-scan requests of the selected channel through the port. Both limits and the scan
 * start share one checked path, while stopping checks the same conditions without showing a
 * message. setChannel has to choose the camera first, as the initial device 0 is refused.
 */
#include "LineScanControl.h"

#include "PtzPort.h"

#include <QCoreApplication>

LineScanControl::LineScanControl(PtzPort *port)
    : m_port(port)
{
}

PtzPort *LineScanControl::port() const
{
    return m_port ? m_port : PtzPort::instance();
}

void LineScanControl::setChannel(int device, int channel)
{
    m_device = device;
    m_channel = channel;
}

bool LineScanControl::bound(int command)
{
    if (m_device <= 0) {
        port()->showMessage(QCoreApplication::translate("PtzLineScanWidget", "not ptz selected!"));
        return false;
    }
    if (!port()->channelPlays(m_device, m_channel))
        return false;
    port()->lineScan(m_device, m_channel, command, true);
    return true;
}

bool LineScanControl::leftBound()
{
    return bound(LeftBound);
}

bool LineScanControl::rightBound()
{
    return bound(RightBound);
}

bool LineScanControl::startScan()
{
    return bound(Scan);
}

bool LineScanControl::stopScan()
{
    if (m_device <= 0 || !port()->channelPlays(m_device, m_channel))
        return false;
    // A stop carries the same command as the start; only the false flag tells them apart.
    port()->lineScan(m_device, m_channel, Scan, false);
    return true;
}
