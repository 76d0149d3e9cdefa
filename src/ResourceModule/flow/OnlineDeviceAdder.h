#pragma once

#include "DeviceDBInfo.h"

#include <QList>
#include <QString>

#include <functional>

// Adds the ticked rows of the discovery pane to the managed devices with one
// account.
class OnlineDeviceAdder
{
public:
    struct Row
    {
        int kind = 0;         // search kind = manufacturer code
        QString address;
        int port = 0;
        QString type;         // model text
        QString serial;
        int loginStyle = 1;   // 1 common, 3 reverse
    };

    struct Port
    {
        std::function<bool(const QString &address, int port)> isManaged;
        std::function<int()> newDeviceId;
        std::function<int()> newGroupId;
        std::function<bool(DeviceDBInfo &record)> addDevice;
        // Yes/No question; true for Yes.
        std::function<bool(const QString &question)> confirm;

        // CDevManager of the process and the program's message box.
        static Port defaults();
    };

    // Returns the message to show ("" for none). rowCount: rows of the table.
    static QString addRows(int rowCount, const QList<Row> &ticked, const QString &user,
                           const QString &password, int paneType, const Port &port);
};
