#ifndef ALARMSUBSCRIBEMANAGE_H
#define ALARMSUBSCRIBEMANAGE_H

#include "AlarmSubscribeRecord.h"
#include "IAlarmSubscriptionFilter.h"
#include "StoreConnection.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>

// The alarm subscriptions ("db_subscribe.db", connection "ASS") and the
// client-side alarm filter built on them.
//
// Subscriptions are held per device-tree group and channel key in memory and
// mirrored into the file. Every write runs its statements in one transaction
// first and changes memory only after the commit, so a failed write leaves
// file and memory as they were and reports false; the lock is never held
// across SQL, so the back end's thread never waits on the disk.
//
// Threads: isAlarmSubscribed runs on the back end's threads under the read
// lock; everything else on the GUI thread, which owns the connection.
class AlarmSubscribeManage : public QObject, public IAlarmSubscriptionFilter
{
    Q_OBJECT
public:
    // fileName: empty for "db_subscribe.db" in the working directory.
    explicit AlarmSubscribeManage(const QString &fileName = QString());
    ~AlarmSubscribeManage() override;

    // The store the shell created, created here when none exists yet.
    static AlarmSubscribeManage *instance();
    static AlarmSubscribeManage *existingInstance();
    static void setInstance(AlarmSubscribeManage *store);

    // 0 open (tables made), 1 cannot open, -1 a table cannot be made.
    int openDatabase();
    bool closeDatabase();
    void loadFromDatabase();

    bool isAlarmSubscribed(int deviceId, int channel, int alarmType, const QString &timeText) override;
    // The same on a given weekday (1 Monday ... 7 Sunday).
    bool isAlarmSubscribedOn(int weekday, int deviceId, int channel, int alarmType, const QString &timeText) const;

    // group <= 0: every group holding the channel, in ascending group order.
    void findSubscriptions(QList<AlarmSubscribeRecord> &out, int group, int device, int channel, int kind) const;
    // -1 when the group or the record is missing.
    int subscriptionState(int group, int device, int channel, int kind) const;
    // Every stored subscription, undone ones too, by group.
    QMap<int, QList<AlarmSubscribeRecord>> storedSubscriptions() const;
    bool setSubscription(int group, int device, int channel, int kind, int state,
                         const QMap<int, AlarmParameterRecord> &parameters);
    bool setSubscriptionState(int group, int device, int channel, int kind, int state);
    // device, channel and kind all 0: the whole group.
    bool deleteSubscription(int group, int device, int channel, int kind);
    bool removeDevice(int deviceId);

private:
    using Group = QMap<int, AlarmSubscribeRecord>;

    bool insertSubscriptionRows(int group, const AlarmSubscribeRecord &record);
    bool deleteSubscriptionRows(int group, int device, int channel, int kind);
    // False (logged) when no key names the channel: numbered 1000 or above,
    // its key would be another device's channel.
    static bool keyNames(int device, int channel, int kind);
    static bool tableArmed(const AlarmParameterRecord *p, int weekday, int quarter);

    StoreConnection m_conn;
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    QMap<int, Group> m_groups;
};

#endif
