#pragma once

#include "ISlaveBackEnd.h"
#include "ISlaveStore.h"
#include "SubStationLookup.h"

#include <QMetaObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class NoticeView;
class QTimer;

// The sub-stations of the installation: their store, the edit state the
// sub-station wizard works on, the pushes of users and channels to the
// sub-stations, and their logins by a slow timer. GUI thread only.
class SlaveManage : public SubStationLookup
{
    Q_OBJECT
public:
    enum Mode { AddMode = 1, ModifyMode = 2 };
    enum { LoginIntervalMs = 20000 };

    // What storing or deleting did: stored false leaves memory and file as
    // they were; failures name each push the sub-station refused.
    struct Outcome
    {
        bool stored = false;
        QStringList failures;
    };

    // The program's manager over "db_substation.db" and the bridge, made on
    // the first call; it lives until the process ends.
    static SlaveManage *instance();

    // Takes both; loads the store at once.
    SlaveManage(ISlaveStore *store, ISlaveBackEnd *backEnd, QObject *parent = nullptr);
    ~SlaveManage() override;

    // Store and read services
    void loadAll();
    void getSlaveList(QList<SlaveDBInfo> &list) const override;
    bool getSlaveInfo(int id, SlaveDBInfo &out) const override;
    QString getSlaveName(int id) const override;
    QList<SlaveLinkDBInfo> linksOf(int id) const;
    QList<SlaveUserDBInfo> usersOf(int id) const;
    int maxSlaveId() const;
    int maxLinkId() const;
    int maxUserId() const;
    // Deletes its users on the sub-station, logs it out, and forgets it.
    Outcome deleteSlave(int id);
    // A device left the directory: the links to its channels 1..channelCount go.
    void removeDeviceChannels(int deviceId, int channelCount);

    // Edit state of the wizard
    void setEditMode(int mode) { m_editMode = mode; }
    int editMode() const { return m_editMode; }
    void getEditSlave(SlaveDBInfo &out) const { out = m_editSlave; }
    void setEditSlave(const SlaveDBInfo &slave) { m_editSlave = slave; }
    void getEditChannels(QList<SlaveLinkDBInfo> &out) const { out = m_editChannels; }
    void setEditChannelKeys(const QList<int> &keys);
    void getEditUsers(QList<SlaveUserDBInfo> &out) const { out = m_editUsers; }
    void getEditUser(SlaveUserDBInfo &out, int id) const;
    void appendEditUser(const SlaveUserDBInfo &user) { m_editUsers.append(user); }
    void updateEditUser(const SlaveUserDBInfo &user);
    void removeEditUser(int id);
    int maxEditUserId() const;
    // True when another edit user than exceptId has that name.
    bool editUserNameTaken(const QString &name, int exceptId) const;
    void resetEdit();
    void loadEdit(int id);
    // Why these related channels cannot go to a sub-station (too many, or a
    // device whose texts do not fit a channel entry); empty when they can.
    QString checkChannelKeys(const QList<int> &keys) const;
    // The name a related channel is listed with; a channel the directory no
    // longer knows is listed by its key, so that it can be removed.
    QString channelName(int channelKey) const;
    // Stores the edit state (a new sub-station, or the modified one in place
    // of its old rows) and pushes its users and channels; resets the edit
    // state once stored.
    Outcome saveEdit();

    // Logins
    void startLoginTimer();
    bool isLoginTimerActive() const;
    // One round of the login timer: looks at the sub-station under the cursor.
    void onLoginTimer();
    void onDeviceNotice(const NoticeView &notice);
    // The wizard's test login of the record, and its withdrawal when the
    // wizard closes without saving.
    void testLogin(const SlaveDBInfo &slave);
    void withdrawTestLogin(int id);
    // Follows the bridge's notices (again, after the bridge was made anew).
    void connectBridge();

signals:
    // A notice (login answer or offline alarm) for the edit record's id:
    // its code and result.
    void signalEditSlaveNotice(int code, int result);

private:
    int indexOf(int id) const;
    void setState(int index, int state);
    void pushUsers(const SlaveDBInfo &slave, const QList<SlaveUserDBInfo> &users, bool add, QStringList *failures);
    void pushChannels(const SlaveDBInfo &slave, const QList<SlaveLinkDBInfo> &links, QStringList *failures);
    static DeviceDBInfo loginRecord(const SlaveDBInfo &slave);

    std::unique_ptr<ISlaveStore> m_store;
    std::unique_ptr<ISlaveBackEnd> m_backEnd;
    QList<SlaveDBInfo> m_slaves;
    QList<SlaveLinkDBInfo> m_links;
    QList<SlaveUserDBInfo> m_users;

    SlaveDBInfo m_editSlave;
    QList<SlaveLinkDBInfo> m_editChannels;
    QList<SlaveUserDBInfo> m_editUsers;
    int m_editMode = AddMode;

    QTimer *m_loginTimer = nullptr;
    int m_cursor = 0;
};
