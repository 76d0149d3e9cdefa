/*
 * Turns button presses and releases of the pad into start and stop requests on the port. Each
 * press that was sent is kept in a list of held commands, and its release takes the entry out and
 * sends the stop from the values stored there. The 3D positioning flag is separate from that list
 * and shared by every controller in the process.
 */
#include "PtzPadController.h"

#include "PtzPort.h"

namespace {

bool g_3dPositioning = false;

}  // namespace

PtzPadController::PtzPadController(PtzPort *port)
    : m_port(port)
{
}

PtzPadController::~PtzPadController()
{
    // Presses still held send their stops from here, so a port passed to the constructor must
    // outlive the controller.
    releaseAll();
}

PtzPort *PtzPadController::port() const
{
    return m_port ? m_port : PtzPort::instance();
}

void PtzPadController::setChannel(int device, int channel)
{
    m_device = device;
    m_channel = channel;
}

void PtzPadController::setStep(int value, bool store)
{
    // Affects later presses only: a move started at 5 is still stopped with 5 after the slider
    // goes to 8.
    m_step = value;
    if (store)
        port()->setPtzSpeed(m_monitor, value);
}

int PtzPadController::findHeld(bool lens, int code, int action) const
{
    for (int i = 0; i < m_held.size(); ++i) {
        const Held &h = m_held[i];
        if (h.lens == lens && h.code == code && h.action == action)
            return i;
    }
    return -1;
}

void PtzPadController::sendStop(const Held &h)
{
    if (h.lens)
        port()->lens(h.device, h.channel, h.action, h.code, LensSpeed, 1);
    else
        port()->direction(h.device, h.channel, h.code, h.speed, 1);
}

bool PtzPadController::directionButton(int direction, int state)
{
    // Directions are held with action 0, the default of Held.
    const int at = findHeld(false, direction, 0);
    if (state != 0) {
        if (at < 0)
            return false;
        const Held h = m_held.takeAt(at);
        sendStop(h);
        return true;
    }
    // A second press without a release first stops the first one.
    if (at >= 0)
        sendStop(m_held.takeAt(at));
    // Checked after the earlier press was stopped, so that stop goes out even when the channel no
    // longer plays.
    if (!port()->channelPlays(m_device, m_channel))
        return false;
    Held h;
    h.code = direction;
    h.device = m_device;
    h.channel = m_channel;
    h.speed = m_step;
    port()->direction(h.device, h.channel, direction, h.speed, 0);
    m_held.append(h);
    return true;
}

bool PtzPadController::lensButton(int item, int action, int state)
{
    // Item and action together name a held lens press, so zoom plus and zoom minus are tracked
    // apart.
    const int at = findHeld(true, item, action);
    if (state != 0) {
        if (at < 0)
            return false;
        sendStop(m_held.takeAt(at));
        return true;
    }
    if (at >= 0)
        sendStop(m_held.takeAt(at));
    if (!port()->channelPlays(m_device, m_channel))
        return false;
    Held h;
    h.lens = true;
    h.code = item;
    h.action = action;
    h.device = m_device;
    h.channel = m_channel;
    port()->lens(h.device, h.channel, action, item, LensSpeed, 0);
    m_held.append(h);
    return true;
}

bool PtzPadController::sitButton(int state)
{
    if (state <= 0)
        return false;
    g_3dPositioning = !g_3dPositioning;
    port()->set3dPositioning(g_3dPositioning);
    return true;
}

bool PtzPadController::is3dPositioning()
{
    return g_3dPositioning;
}

void PtzPadController::reset3dPositioning()
{
    // Clears the flag only; no request goes to the port.
    g_3dPositioning = false;
}

void PtzPadController::releaseAll()
{
    while (!m_held.isEmpty())
        sendStop(m_held.takeFirst());
}
