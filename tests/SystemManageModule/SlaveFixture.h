/*
 * Drives a slave manager through its public edit steps, with both ports replaced by fakes that a
 * test can inspect. Adding goes from edit mode through slave, channel keys and users to saveEdit,
 * and the small readers fetch back what the manager then holds. Notices are built by hand and
 * passed straight to the manager.
 */
#pragma once

#include "DEVICENOTICE.h"
#include "FakeSlavePorts.h"
#include "NoticeView.h"
#include "SlaveManage.h"
#include "Utf8Text.h"

// A manager over the fakes (owned by it), with a short way to store a
// sub-station through the edit state as the wizard does.
struct SlaveFixture
{
    SlaveFixture() : store(new FakeSlaveStore), backEnd(new FakeSlaveBackEnd), manager(store, backEnd) {}

    int add(const QString &name, const QStringList &users = {}, const QList<int> &keys = {})
    {
        manager.setEditMode(SlaveManage::AddMode);
        manager.resetEdit();
        SlaveDBInfo s;
        s.ID = manager.maxSlaveId() + 1;
        Utf8Text::copy(s.Name, name);
        // Counts from 10000: an ID of 10001 gives 10.0.0.1.
        Utf8Text::copy(s.IP, QStringLiteral("10.0.0.%1").arg(s.ID - 10000));
        s.Port = 8000;
        Utf8Text::copy(s.UserName, QStringLiteral("admin"));
        Utf8Text::copy(s.PassWd, QStringLiteral("secret"));
        manager.setEditSlave(s);
        manager.setEditChannelKeys(keys);
        for (const QString &u : users)
            appendUser(u);
        // 0 tells the caller that nothing was stored.
        return manager.saveEdit().stored ? s.ID : 0;
    }
    void appendUser(const QString &name)
    {
        SlaveUserDBInfo u;
        // Asked anew for each user, since the one just appended raises the maximum.
        u.ID = manager.maxEditUserId() + 1;
        Utf8Text::copy(u.Name, name);
        Utf8Text::copy(u.PassWd, name + QStringLiteral("-pw"));
        manager.appendEditUser(u);
    }
    int state(int id) const
    {
        SlaveDBInfo s;
        // An unknown id also gives 0.
        return manager.getSlaveInfo(id, s) ? s.State : 0;
    }
    QList<int> ids() const
    {
        QList<SlaveDBInfo> list;
        manager.getSlaveList(list);
        QList<int> out;
        for (const SlaveDBInfo &s : list)
            out << s.ID;
        return out;
    }

    // Members are built in this order, so both fakes exist before manager takes them.
    FakeSlaveStore *store;
    FakeSlaveBackEnd *backEnd;
    SlaveManage manager;
};

// Hands the manager a notice as the bridge would.
inline void deliverNotice(SlaveManage &m, int code, int id, int result, int alarmType = 0)
{
    DEVICENOTICE n;
    n.code = code;
    n.deviceId = QString::number(id);
    n.result = result;
    n.subCode = alarmType;
    m.onDeviceNotice(NoticeView(n));
}
