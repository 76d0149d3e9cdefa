// A plain device-pages port: records the search passes and releases sent,
// refuses a second search while one is out, and answers as the bridge's
// port does.
#pragma once

#include "DEVICENOTICE.h"
#include "DeviceNoticeView.h"
#include "ResourcePort.h"

#include <QByteArray>
#include <QList>
#include <QPair>

class FakeResourcePort : public ResourcePort
{
public:
    QList<int> searches;
    QList<QPair<int, int>> released;
    bool searching = false;

    bool searchOnlineDevices(int kind) override
    {
        if (searching)
            return false;
        searching = true;
        searches << kind;
        return true;
    }
    void releaseDevice(int deviceId, int type) override { released << qMakePair(deviceId, type); }

    // A broadcast answer carrying entries of OnlineDeviceInfo::Size bytes.
    void answer(int code, const QByteArray &entries, int entrySize, int result = 1)
    {
        if (code == LogicCode::SearchOnlineDevices)
            searching = false;
        DEVICENOTICE n;
        n.code = code;
        n.result = result;
        n.count = entrySize > 0 ? entries.size() / entrySize : 0;
        n.data = entries.isEmpty() ? nullptr : const_cast<char *>(entries.constData());
        emit deviceAnswered(DeviceNoticeView(n));
        n.data = nullptr;   // the bytes belong to the caller
    }
};
