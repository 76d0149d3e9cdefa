#pragma once

#include "DeviceDBInfo.h"

#include <QString>

#include <functional>

// What the add and modify dialog asks of the device directory and the back end.
struct DeviceEditPort
{
    std::function<bool(DeviceDBInfo &record, bool save)> addDevice;
    std::function<bool(const DeviceDBInfo &record)> modifyDevice;
    std::function<bool(int deviceId, DeviceDBInfo *out)> getDevice;
    std::function<int()> newDeviceId;
    std::function<int()> newGroupId;
    std::function<void(int deviceId, int deviceType)> releaseDevice;

    // CDevManager of the process and the device pages' port.
    static DeviceEditPort defaults();
};

// The dialog's operations as a state machine: a test login under the
// temporary id, save and save-and-continue, each waiting for the login answer
// (401 or 402) of its own device or for the busy time-out.
class DeviceEditFlow
{
public:
    enum Op { None = 0, TestLogin = 1, Save = 2, SaveAndContinue = 3 };
    static constexpr int TemporaryDeviceId = 9999;

    // What the dialog does after a step.
    struct Outcome
    {
        bool handled = false;     // false: the event was not for this dialog
        bool waiting = false;     // an answer is awaited: busy on, form disabled
        bool finished = false;    // the wait is over: busy off, form enabled
        bool resetForm = false;
        bool hideDialog = false;
        bool fillInfo = false;    // serial, video inputs and alarm inputs below
        QString serial;
        int videoIn = 0;
        int alarmIn = 0;
        QString messageLine;      // shown in the message line when not null
        QString errorText;        // shown in a message box when not empty
    };

    explicit DeviceEditFlow(DeviceEditPort port = DeviceEditPort::defaults());

    // record: the checked working record. mode 1 add, 2 modify (stored is the
    // device being modified). Does nothing while an operation is pending.
    Outcome start(int op, const DeviceDBInfo &record, int mode, int deviceType,
                  const DeviceDBInfo &stored, bool groupByDevice);
    Outcome onAnswer(int code, const QString &deviceIdText, int result, const QString &serial,
                     int videoIn, int alarmIn);
    Outcome onTimeout();

    int pending() const { return m_pending; }
    const DeviceDBInfo &workingRecord() const { return m_record; }
    void clear();

private:
    Outcome finishSave(Outcome out);

    DeviceEditPort m_port;
    int m_pending = None;
    int m_mode = 1;
    int m_deviceType = 1;
    DeviceDBInfo m_record;
};
