/*
 * Stand in for the two ports of the sub-station code, so that tests need neither a database nor
 * devices. The store keeps its rows in plain lists which a test may fill or read directly, while
 * the back end logs what it is asked to do and answers from values set beforehand. The two share
 * nothing; a test joins them through the class it hands them to.
 */
#pragma once

#include "DeviceDBInfo.h"
#include "ISlaveBackEnd.h"
#include "ISlaveStore.h"

#include <QHash>
#include <QStringList>

// The sub-station store in memory: failWrites makes every write fail.
class FakeSlaveStore : public ISlaveStore
{
public:
    // Reading works even while failWrites is set, so a test can check what survived a failed
    // write.
    bool load(Contents &out) override
    {
        out = rows;
        return true;
    }
    bool write(int replacedId, const SlaveDBInfo &slave, const QList<SlaveLinkDBInfo> &links,
               const QList<SlaveUserDBInfo> &users) override
    {
        // Checked before the old rows go, so a failed write leaves the rows as they were.
        if (failWrites)
            return false;
        // A replaced slave loses its links and users too, and its new rows go to the end of the
        // lists. With 0 nothing is removed.
        if (replacedId > 0)
            remove(replacedId);
        rows.slaves.append(slave);
        rows.links += links;
        rows.users += users;
        return true;
    }
    bool remove(int id) override
    {
        if (failWrites)
            return false;
        // Counting down keeps the indexes still to be visited valid after removeAt.
        for (int i = rows.slaves.size() - 1; i >= 0; --i)
            if (rows.slaves[i].ID == id)
                rows.slaves.removeAt(i);
        for (int i = rows.links.size() - 1; i >= 0; --i)
            if (rows.links[i].PID == id)
                rows.links.removeAt(i);
        for (int i = rows.users.size() - 1; i >= 0; --i)
            if (rows.users[i].PID == id)
                rows.users.removeAt(i);
        return true;
    }
    // Matches by ChannelId, not by slave, so links of several slaves can go at once.
    bool removeLinks(const QList<int> &keys) override
    {
        if (failWrites)
            return false;
        for (int i = rows.links.size() - 1; i >= 0; --i)
            if (keys.contains(rows.links[i].ChannelId))
                rows.links.removeAt(i);
        return true;
    }

    Contents rows;
    bool failWrites = false;
};

// Records every call as one line ("login 10001", "add 10001 alice", ...);
// pushes answer result, devices come from the table.
class FakeSlaveBackEnd : public ISlaveBackEnd
{
public:
    // Keeps one callback; a later call replaces it.
    void listen(QObject *, std::function<void(const NoticeView &)> answered) override { listener = answered; }
    std::function<void(const NoticeView &)> listener;
    void login(const DeviceDBInfo &record) override
    {
        calls << QStringLiteral("login %1").arg(record.deviceId);
        lastLogin = record;
    }
    void logout(int id) override { calls << QStringLiteral("logout %1").arg(id); }
    int addUser(int id, const QString &name, const QString &password) override
    {
        calls << QStringLiteral("add %1 %2").arg(id).arg(name);
        passwords << password;
        return result;
    }
    int deleteUser(int id, const QString &name, const QString &password) override
    {
        calls << QStringLiteral("delete %1 %2").arg(id).arg(name);
        passwords << password;
        return result;
    }
    int setChannels(int id, const QByteArray &block) override
    {
        calls << QStringLiteral("channels %1").arg(id);
        blocks << block;
        return channelResult;
    }
    bool device(int deviceId, DeviceDBInfo *out) const override
    {
        // An unknown id leaves *out untouched.
        if (!devices.contains(deviceId))
            return false;
        *out = devices.value(deviceId);
        return true;
    }

    QString channelName(int channelKey) const override { return channelNames.value(channelKey); }

    QStringList calls;
    QStringList passwords;
    QHash<int, QString> channelNames;
    QList<QByteArray> blocks;
    DeviceDBInfo lastLogin;
    QHash<int, DeviceDBInfo> devices;
    int result = 0;
    int channelResult = 0;
};
