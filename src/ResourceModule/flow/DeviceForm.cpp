/*
 * Translates between the dialog's text fields and a device record, and checks the input before an
 * operation starts. fromRecord() fills the form for a modify, and check() validates it, fills in a
 * missing name, builds the record through toRecord() and compares that with the known devices. The
 * stored record is needed along the way for whatever the form leaves out or hides.
 */
#include "DeviceForm.h"

#include "DeviceAddress.h"

#include <QCoreApplication>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("DeviceInputCheck", text);
}

// Text that is empty, not a number or too large for an int becomes 0.
int number(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}
}

// The texts are only marked for translation; whoever shows them must translate them in the
// "AddDevicePage" context.
QList<DeviceForm::Manufacturer> DeviceForm::manufacturers()
{
    return {{QT_TRANSLATE_NOOP("AddDevicePage", "Maker 1"), 1, "8000"},
            {QT_TRANSLATE_NOOP("AddDevicePage", "Maker 2"), 2, "37777"},
            {QT_TRANSLATE_NOOP("AddDevicePage", "Maker 3"), 3, "8000"},
            {QT_TRANSLATE_NOOP("AddDevicePage", "ONVIF"), 6, "80"},
            {QT_TRANSLATE_NOOP("AddDevicePage", "Maker 7"), 7, ""}};
}

QString DeviceForm::defaultPort(int code)
{
    for (const Manufacturer &m : manufacturers()) {
        if (m.code == code)
            return QString::fromLatin1(m.port);
    }
    // An unknown code gives the same empty text as an entry that keeps its port.
    return QString();
}

DeviceDBInfo DeviceForm::toRecord(int deviceType, int mode, const DeviceDBInfo &stored) const
{
    DeviceDBInfo r;
    r.clear();
    // Decoders are left out because their model and output count are set further down.
    if (mode == 2 && deviceType != 2) {
        // The model and outputs of a discovered encoder are not on the form.
        r.devstyle = stored.devstyle;
        r.videoOutNum = stored.videoOutNum;
    }
    r.name = name;
    // The record counts login styles from 1, the form from 0; fromRecord() takes the 1 off again.
    r.addingMode = loginStyleIndex + 1;
    r.ip = address;
    r.port = number(port);
    r.user = user;
    // The stored password is never shown; an empty field keeps it.
    r.passwd = (mode == 2 && password.isEmpty()) ? stored.passwd : password;
    r.manufactory = manufacturerCode;
    r.devclass = deviceType;
    if (deviceType == 2) {
        // For a decoder the entry's text, not its index, chooses the model. Any other text leaves
        // the model as clear() set it.
        if (loginStyleText == QLatin1String("DCM2207")) {
            r.devstyle = QStringLiteral("DCM2207-master");
            r.isMaster = 1;
        } else if (loginStyleText == QLatin1String("DCM5514")) {
            r.devstyle = QStringLiteral("KQ_DCM_5514_G4");
        }
        r.videoOutNum = 1;
    }
    r.seqNum = serial;
    r.videoInNum = number(videoIn);
    r.alarmInNum = number(alarmIn);
    r.alarmOutNum = number(alarmOut);
    // Group membership is not decided here: DeviceEditFlow draws a new group or restores the
    // stored one.
    r.myGroup = 0;
    r.saveAlarmVideo = saveAlarmVideo ? 1 : 0;
    return r;
}

DeviceForm DeviceForm::fromRecord(const DeviceDBInfo &stored, int deviceType)
{
    DeviceForm f;
    f.name = stored.name;
    if (deviceType == 2) {
        // Compares only the start, since the stored model is longer than the entry's text:
        // "DCM2207-master" shows as "DCM2207".
        if (stored.devstyle.startsWith(QLatin1String("DCM2207"))) {
            f.loginStyleIndex = 0;
            f.loginStyleText = QStringLiteral("DCM2207");
        } else if (stored.devstyle.startsWith(QLatin1String("KQ_DCM_5514"))) {
            f.loginStyleIndex = 1;
            f.loginStyleText = QStringLiteral("DCM5514");
        }
    } else if (stored.addingMode >= 1 && stored.addingMode <= 3) {
        // A stored style outside 1 to 3 leaves the first entry chosen. The entry's text is not set
        // for an encoder, and check() refuses a form without it, so the dialog must supply it.
        f.loginStyleIndex = stored.addingMode - 1;
    }
    f.address = stored.ip;
    f.port = QString::number(stored.port);
    f.user = stored.user;
    // Left empty so that saving without typing a password keeps the stored one.
    f.password.clear();
    f.manufacturerCode = stored.manufactory;
    f.serial = stored.seqNum;
    f.videoIn = QString::number(stored.videoInNum);
    f.alarmIn = QString::number(stored.alarmInNum);
    f.alarmOut = QString::number(stored.alarmOutNum);
    f.groupByDevice = stored.myGroup > 0;
    f.saveAlarmVideo = stored.saveAlarmVideo > 0;
    return f;
}

// Stops at the first rule broken, so the order decides which message appears: required fields,
// port, address, then duplicates.
DeviceInputCheck::Result DeviceInputCheck::check(const DeviceForm &form, int deviceType, int mode,
                                                 const DeviceDBInfo &stored,
                                                 const QMap<int, DeviceDBInfo> &devices)
{
    Result res;
    res.filledName = form.name;
    if (form.loginStyleText.isEmpty() || form.address.isEmpty() || form.port.isEmpty()
        || form.user.isEmpty()) {
        res.title = tr("Data is not complete");
        res.text = tr("Please complete the options with * !");
        return res;
    }
    if (form.loginStyleIndex == 0) {
        bool ok = false;
        const int port = form.port.toInt(&ok, 10);
        // Both limits are allowed: 2 and 65535 pass, 1 and 65536 do not.
        if (!ok || port < 2 || port > 65535) {
            res.text = tr("The port number must be in the range of 2 to 65535 !");
            return res;
        }
    }
    // A P2P account is no network address; every other login goes to one.
    const bool p2p = deviceType == 1 && form.loginStyleIndex == 1;
    if (!p2p && !DeviceAddress::isValid(form.address)) {
        res.text = tr("The IP address or domain name is invalid !");
        return res;
    }
    DeviceForm filled = form;
    if (filled.name.isEmpty())
        filled.name = filled.address;
    res.filledName = filled.name;

    const DeviceDBInfo record = filled.toRecord(deviceType, mode, stored);
    for (const DeviceDBInfo &d : devices) {
        // A modified device is not compared with itself, or saving it unchanged would be refused
        // as a repeat.
        const bool other = mode != 2 || d.deviceId != stored.deviceId;
        if (!other)
            continue;
        if (d.name == record.name) {
            res.title = tr("Repeat device name");
            res.text = tr("The device name already exists,\n please input again !");
            return res;
        }
        // Address and port must both match, so several devices may share one address on different
        // ports.
        if (d.ip == record.ip && d.port == record.port) {
            res.title = tr("Repeat device");
            res.text = tr("The device has been added,\n please input again !");
            return res;
        }
    }
    // Only this path fills the record; every refusal above returns it as the result was created.
    res.ok = true;
    res.record = record;
    return res;
}
