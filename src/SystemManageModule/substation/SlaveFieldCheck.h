#pragma once

#include "SlaveDBInfo.h"
#include "SlaveUserDBInfo.h"

#include <QString>

// The checks of what the operator types into the sub-station wizard: the
// device page and the user editor. Each returns an empty text when the entry
// was written into the record, else the message to show (the record is then
// unchanged). An empty password keeps the record's stored one.
class SlaveFieldCheck
{
public:
    struct Device
    {
        QString name, ip, port, user, password, remark;
    };
    struct User
    {
        QString name, password, remark;
    };
    enum {
        TextMax = SlaveDBInfo::TextBytes - 1,
        // The back end's user record holds 16 bytes with the terminator.
        UserNameMax = 15
    };

    // "a.b.c.d" with every group 0 to 255 (the first 1 to 255), written
    // without leading zeros; false for anything else.
    static bool normaliseAddress(const QString &text, QString *out);

    static QString readDevice(const Device &in, SlaveDBInfo &record);
    static QString readUser(const User &in, SlaveUserDBInfo &record);
};
