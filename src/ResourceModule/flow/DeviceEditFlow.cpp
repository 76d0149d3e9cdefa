/*
 * Runs the add and modify dialog's operations against functions passed in as a port. start()
 * either finishes at once or leaves one operation pending, which onAnswer() or onTimeout() then
 * ends. Both save paths meet in finishSave(), while a test login is ended on the spot and its
 * temporary device released. The working record lives only as long as the operation, so callers
 * must read it before the step that ends it.
 */
#include "DeviceEditFlow.h"

#include "CDevManager.h"
#include "LoginResultText.h"
#include "LogicMdlCodes.h"
#include "ResourcePort.h"

#include <QCoreApplication>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("DeviceEditFlow", text);
}
}

DeviceEditPort DeviceEditPort::defaults()
{
    DeviceEditPort p;
    // The manager is looked up at each call, not when the port is built.
    p.addDevice = [](DeviceDBInfo &r, bool save) { return CDevManager::instance()->addDevice(r, save); };
    p.modifyDevice = [](const DeviceDBInfo &r) { return CDevManager::instance()->modifyDevice(r); };
    p.getDevice = [](int id, DeviceDBInfo *out) { return CDevManager::instance()->getDevice(id, out); };
    p.newDeviceId = [] { return CDevManager::instance()->newDeviceId(); };
    p.newGroupId = [] { return CDevManager::instance()->newGroupId(); };
    p.releaseDevice = [](int id, int type) { ResourcePort::instance()->releaseDevice(id, type); };
    return p;
}

DeviceEditFlow::DeviceEditFlow(DeviceEditPort port) : m_port(std::move(port))
{
    m_record.clear();
}

void DeviceEditFlow::clear()
{
    m_pending = None;
    m_record.clear();
}

DeviceEditFlow::Outcome DeviceEditFlow::start(int op, const DeviceDBInfo &record, int mode,
                                              int deviceType, const DeviceDBInfo &stored,
                                              bool groupByDevice)
{
    Outcome out;
    // A second start returns with handled false and leaves the pending operation and its record
    // untouched.
    if (m_pending != None || op < TestLogin || op > SaveAndContinue)
        return out;
    out.handled = true;
    // Mode and type are kept because the answer or time-out that needs them arrives in a later
    // call.
    m_mode = mode;
    m_deviceType = deviceType;
    m_record = record;

    if (op == TestLogin) {
        m_record.deviceId = TemporaryDeviceId;
        // Set before the device is added, so an answer delivered during that call already finds
        // its operation.
        m_pending = TestLogin;
        out.waiting = true;
        m_port.addDevice(m_record, false);
        return out;
    }

    if (mode != 2) {
        // Only an encoder gets a group of its own; otherwise the group number given in the record
        // stays.
        if (groupByDevice && deviceType == 1)
            m_record.myGroup = m_port.newGroupId();
        m_record.deviceId = m_port.newDeviceId();
        m_record.loginState = 0;
        // An id of 0 or less skips the store call. The operation is not yet pending here, so the
        // user can try again directly.
        if (m_record.deviceId <= 0 || !m_port.addDevice(m_record, true)) {
            // Nothing was stored: say so instead of waiting for a login that never comes.
            out.errorText = tr("The device could not be saved!");
            m_record.clear();
            return out;
        }
        m_pending = op;
        out.waiting = true;
        return out;
    }

    // Id and group come from the stored device, because a record built from the form carries group
    // 0 and would lose its membership.
    m_record.deviceId = stored.deviceId;
    m_record.myGroup = stored.myGroup;
    // The null output asks only whether the device exists. If it was deleted while the dialog was
    // open, there is nothing left to modify and the dialog closes.
    if (!m_port.getDevice(m_record.deviceId, nullptr)) {
        out.errorText = tr("The device no longer exists; it was deleted meanwhile.");
        out.resetForm = true;
        out.hideDialog = true;
        m_record.clear();
        return out;
    }
    // Must be set before finishSave() can run below, which reads it to tell Save from
    // SaveAndContinue.
    m_pending = op;
    // True means a new login is under way, and its answer ends the save.
    if (m_port.modifyDevice(m_record)) {
        out.waiting = true;
        return out;
    }
    // No new login needed: done at once.
    return finishSave(out);
}

// Ends a save after an answer, after a time-out or at once. The login result plays no part, since
// the record was handed over for storing before the wait began.
DeviceEditFlow::Outcome DeviceEditFlow::finishSave(Outcome out)
{
    out.finished = true;
    out.resetForm = true;
    // SaveAndContinue empties the form but leaves the dialog open for the next device.
    out.hideDialog = m_pending == Save;
    // The device can vanish during the wait, so a modify checks again and closes the dialog even
    // for SaveAndContinue.
    if (m_mode == 2 && !m_port.getDevice(m_record.deviceId, nullptr)) {
        out.errorText = tr("The device no longer exists; it was deleted meanwhile.");
        out.hideDialog = true;
    }
    m_pending = None;
    m_record.clear();
    return out;
}

DeviceEditFlow::Outcome DeviceEditFlow::onAnswer(int code, const QString &deviceIdText, int result,
                                                 const QString &serial, int videoIn, int alarmIn)
{
    Outcome out;
    if (m_pending == None || (code != LogicCode::LoginDevice && code != LogicCode::ReloginDevice))
        return out;
    bool ok = false;
    const int id = deviceIdText.trimmed().toInt(&ok);
    // An id that is not a number matches no device, so the operation goes on waiting.
    if (!ok)
        return out;
    // A test login waits for the temporary device only, a save for its own
    // device only, so a late answer of an earlier operation cannot end it.
    const int expected = m_pending == TestLogin ? int(TemporaryDeviceId) : m_record.deviceId;
    if (id != expected)
        return out;

    out.handled = true;
    if (m_pending == TestLogin) {
        out.finished = true;
        // Also set on failure: serial and counts then keep their empty defaults, so the form shows
        // no values from an earlier test.
        out.fillInfo = true;
        if (result == 1) {
            out.serial = serial;
            out.videoIn = videoIn;
            out.alarmIn = alarmIn;
            out.messageLine = tr("Get the device message successful!");
        } else {
            out.messageLine = LoginResultText::failureText(result);
        }
        // The back end keeps the temporary device whatever the answer was.
        m_port.releaseDevice(id, m_deviceType);
        m_pending = None;
        m_record.clear();
        return out;
    }
    return finishSave(out);
}

DeviceEditFlow::Outcome DeviceEditFlow::onTimeout()
{
    Outcome out;
    if (m_pending == None)
        return out;
    out.handled = true;
    if (m_pending == TestLogin) {
        out.finished = true;
        out.messageLine = tr("Timeout");
        // The temporary device was added without an answer, so it is released here too; otherwise
        // it would outlast the test.
        m_port.releaseDevice(TemporaryDeviceId, m_deviceType);
        m_pending = None;
        m_record.clear();
        return out;
    }
    // A save that times out is not an error: it ends just as if the answer had come.
    return finishSave(out);
}
