#pragma once

#include "IAddRefAble.h"

#include <QString>
#include <cstdint>

// One back-end answer or alarm, shared by reference count.
//
// Listeners of CCommon::signalDeviceNotice receive it as void*; one that keeps
// it past its slot takes a reference (AddRef) and drops it (Release). The
// bridge drops its own reference about 10 s after the broadcast.
//
// Ownership of the pointers:
//  - items16, items244, itemsSpare, items1080 and ownedBlock belong to the
//    notice and are freed with it (allocated as unsigned char arrays).
//  - data, data2, data3 are borrowed: they belong to whoever the answer code
//    says (the requester's reply buffer, the back end's block, ...). Where the
//    bridge itself makes a copy for the listeners (501, 510, 511, 512 and the
//    1001 window record) the copy is kept in ownedBlock and data points at it:
//    listeners read or copy it while they hold a reference and never free it.
class DEVICENOTICE : public IAddRefAble
{
public:
    DEVICENOTICE();
    ~DEVICENOTICE() override;

    intptr_t requester = 0;
    QString deviceId;
    QString auxText;
    int param1 = 0;
    int channel = 0;
    int code = 0;
    int result = 0;
    int subCode = 0;
    int param2 = 0;
    QString timeText;
    int param3 = 0;
    int param4 = 0;
    QString text;
    int count = 0;
    void *data = nullptr;
    int param5 = 0;
    int param6 = 0;
    void *ownedBlock = nullptr;
    int itemCount = 0;
    void *items16 = nullptr;
    void *items244 = nullptr;
    void *itemsSpare = nullptr;
    void *items1080 = nullptr;
    QString extraText;
    void *data2 = nullptr;
    void *data3 = nullptr;
    qint64 created = 0;

    // Sizes of the item records the back end attaches to alarms.
    enum { ItemSmall = 16, Item244 = 244, Item1080 = 1080 };

private:
    Q_DISABLE_COPY(DEVICENOTICE)
};
