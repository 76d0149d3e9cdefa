#pragma once

#include "DeviceDBInfo.h"

#include <QList>
#include <QMap>
#include <QString>

// What the add and modify dialog's form holds, as plain values, and the rules
// that turn it into a device record.
struct DeviceForm
{
    QString name;
    int loginStyleIndex = 0;     // encoder: 0 common, 1 P2P, 2 reverse; decoder: the model
    QString loginStyleText;      // the chosen entry's text ("DCM2207", ...)
    QString address;
    QString port = QStringLiteral("8000");
    QString user = QStringLiteral("admin");
    QString password;
    int manufacturerCode = 1;
    QString serial;
    QString videoIn;
    QString alarmIn;
    QString alarmOut;
    bool groupByDevice = true;
    bool saveAlarmVideo = false;

    // One manufacturer entry of the form: its text, code and default port
    // (empty: the port stays as it is).
    struct Manufacturer
    {
        const char *text;
        int code;
        const char *port;
    };
    static QList<Manufacturer> manufacturers();
    // The default port of a manufacturer code; empty when it keeps the port.
    static QString defaultPort(int code);

    // The record the form describes for a dialog of deviceType (1 encoder,
    // 2 decoder). In modify mode an empty password keeps the stored one, and
    // the fields the form does not show are kept from the stored record.
    DeviceDBInfo toRecord(int deviceType, int mode, const DeviceDBInfo &stored) const;
    // The form showing a stored record in modify mode; the password stays empty.
    static DeviceForm fromRecord(const DeviceDBInfo &stored, int deviceType);
};

// The input check that starts every operation of the dialog.
class DeviceInputCheck
{
public:
    struct Result
    {
        bool ok = false;
        QString title;       // message box title; empty: the default title
        QString text;        // message box text; empty when ok
        QString filledName;  // the name field's text after the check
        DeviceDBInfo record; // the working record when ok, cleared otherwise
    };

    static Result check(const DeviceForm &form, int deviceType, int mode,
                        const DeviceDBInfo &stored, const QMap<int, DeviceDBInfo> &devices);
};
