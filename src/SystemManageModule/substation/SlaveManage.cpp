/*
 * Keeps the sub-stations, their related channels and their accounts in memory, in step with the
 * store, and drives their logins. A save or delete goes to the store first, then into the lists,
 * then to the sub-station; a failed store write ends it, while failed pushes are only collected as
 * texts in the Outcome. The wizard works on a separate edit copy, which saveEdit numbers and
 * commits. Notices from the back end update the states by which the login timer decides whom to
 * try again.
 */
#include "SlaveManage.h"

#include "AlarmNoticeView.h"
#include "CCommonSlaveBackEnd.h"
#include "ChannelKey.h"
#include "DeviceNoticeView.h"
#include "SlaveChannelBlock.h"
#include "SqlSlaveStore.h"
#include "Utf8Text.h"

#include <QDebug>
#include <QTimer>

namespace {

// What the login record of a sub-station carries besides its own data.
const int kMaker = 1;
const int kLoginStyle = 1;
const int kDeviceType = 2;

// An empty list gives FreshId, so the first row numbered from it gets FreshId + 1.
template <class Record>
int largestId(const QList<Record> &list)
{
    int top = SlaveDBInfo::FreshId;
    for (const Record &r : list)
        top = qMax(top, int(r.ID));
    return top;
}

// PID is the ID of the sub-station that owns the row. This and the next function split a list into
// the rows of the others and the rows of one.
template <class Record>
QList<Record> without(const QList<Record> &list, int pid)
{
    QList<Record> kept;
    for (const Record &r : list) {
        if (r.PID != pid)
            kept.append(r);
    }
    return kept;
}

template <class Record>
QList<Record> of(const QList<Record> &list, int pid)
{
    QList<Record> found;
    for (const Record &r : list) {
        if (r.PID == pid)
            found.append(r);
    }
    return found;
}

QString text(const char (&field)[SlaveDBInfo::TextBytes])
{
    return Utf8Text::read(field);
}

// Whether the login timer tries the sub-station again: not while it is
// online, and not after a wrong password or a locked account, which only
// the operator can mend.
bool retried(int state)
{
    return state != LoginResult::Online && state != LoginResult::WrongPassword && state != LoginResult::Locked;
}

} // namespace

// Created on first use and kept until the process ends. The bridge is connected only after
// construction, when the lists are already loaded for the notices to act on.
SlaveManage *SlaveManage::instance()
{
    static SlaveManage *manager = nullptr;
    if (!manager) {
        manager = new SlaveManage(new SqlSlaveStore, new CCommonSlaveBackEnd);
        manager->connectBridge();
    }
    return manager;
}

// Loads the lists at once but does not start the login timer; startLoginTimer does that.
SlaveManage::SlaveManage(ISlaveStore *store, ISlaveBackEnd *backEnd, QObject *parent)
    : SubStationLookup(parent), m_store(store), m_backEnd(backEnd)
{
    m_loginTimer = new QTimer(this);
    m_loginTimer->setInterval(LoginIntervalMs);
    connect(m_loginTimer, &QTimer::timeout, this, &SlaveManage::onLoginTimer);
    loadAll();
}

SlaveManage::~SlaveManage() = default;

// Kept out of the constructor: a manager built directly gets no notices from its back end until
// this is called.
void SlaveManage::connectBridge()
{
    m_backEnd->listen(this, [this](const NoticeView &view) { onDeviceNotice(view); });
}

// ---- Store and read services ------------------------------------------------

void SlaveManage::loadAll()
{
    ISlaveStore::Contents c;
    if (!m_store->load(c))
        qDebug() << "SlaveManage: the sub-stations could not be read";
    m_slaves = c.slaves;
    m_links = c.links;
    m_users = c.users;
    // The state describes the running session, so whatever was read from the store is replaced;
    // the login timer then tries each sub-station afresh.
    for (SlaveDBInfo &s : m_slaves)
        s.State = LoginResult::NotLoggedIn;
}

void SlaveManage::getSlaveList(QList<SlaveDBInfo> &list) const
{
    list = m_slaves;
}

bool SlaveManage::getSlaveInfo(int id, SlaveDBInfo &out) const
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    out = m_slaves[i];
    return true;
}

QString SlaveManage::getSlaveName(int id) const
{
    const int i = indexOf(id);
    return i < 0 ? QString() : text(m_slaves[i].Name);
}

QList<SlaveLinkDBInfo> SlaveManage::linksOf(int id) const
{
    return of(m_links, id);
}

QList<SlaveUserDBInfo> SlaveManage::usersOf(int id) const
{
    return of(m_users, id);
}

int SlaveManage::maxSlaveId() const
{
    return largestId(m_slaves);
}

int SlaveManage::maxLinkId() const
{
    return largestId(m_links);
}

int SlaveManage::maxUserId() const
{
    return largestId(m_users);
}

int SlaveManage::indexOf(int id) const
{
    for (int i = 0; i < m_slaves.size(); ++i) {
        if (m_slaves[i].ID == id)
            return i;
    }
    return -1;
}

SlaveManage::Outcome SlaveManage::deleteSlave(int id)
{
    Outcome out;
    const int i = indexOf(id);
    if (i < 0) {
        // An unknown ID counts as done, since there is nothing left to delete.
        out.stored = true;
        return out;
    }
    if (!m_store->remove(id))
        return out;
    out.stored = true;
    const SlaveDBInfo slave = m_slaves.takeAt(i);
    // Copied before m_users is filtered, because pushUsers below still needs the names and
    // passwords.
    const QList<SlaveUserDBInfo> users = usersOf(id);
    m_links = without(m_links, id);
    m_users = without(m_users, id);
    // Its accounts must not stay active on the sub-station, nor its login here.
    pushUsers(slave, users, false, &out.failures);
    // Comes after the accounts were withdrawn, as those requests go to the sub-station under this
    // same ID.
    m_backEnd->logout(id);
    emit signalSlaveListChanged();
    return out;
}

void SlaveManage::removeDeviceChannels(int deviceId, int channelCount)
{
    // Channels from 1000 on have no key of their own (theirs would name the
    // next device's channels, whose links stay).
    const QList<int> named = ChannelKey::keysOfChannels(deviceId, channelCount, 1);
    // With 1200 channels and keys for the first 999, the warning names channel 1000 onwards.
    if (named.size() < channelCount)
        qWarning() << "SlaveManage: links of device" << deviceId << "kept for its channels from"
                   << named.size() + 1 << "on: no key names them";
    QList<int> keys;
    // Collects only keys that are really linked, so the store is left alone when there are none.
    // The break adds a key once even if several sub-stations link the channel.
    for (int key : named) {
        for (const SlaveLinkDBInfo &l : m_links) {
            if (l.ChannelId == key) {
                keys.append(key);
                break;
            }
        }
    }
    if (keys.isEmpty())
        return;
    // The lists change only after the store did, so a failure leaves both with the old links.
    if (!m_store->removeLinks(keys)) {
        qDebug() << "SlaveManage: the related channels of a removed device could not be deleted";
        return;
    }
    // Runs backwards because removeAt shifts the rows behind it; going forwards would skip the row
    // after each removed one.
    for (int i = m_links.size() - 1; i >= 0; --i) {
        if (keys.contains(m_links[i].ChannelId))
            m_links.removeAt(i);
    }
}

// ---- Edit state --------------------------------------------------------------

void SlaveManage::setEditChannelKeys(const QList<int> &keys)
{
    // Only the channel key is set here. The row's ID and owner are assigned in saveEdit.
    m_editChannels.clear();
    for (int key : keys) {
        SlaveLinkDBInfo l;
        l.ChannelId = key;
        m_editChannels.append(l);
    }
}

// Leaves out untouched when no edited user has the ID, so the caller should pass a record that
// makes sense on its own.
void SlaveManage::getEditUser(SlaveUserDBInfo &out, int id) const
{
    for (const SlaveUserDBInfo &u : m_editUsers) {
        if (u.ID == id) {
            out = u;
            return;
        }
    }
}

void SlaveManage::updateEditUser(const SlaveUserDBInfo &user)
{
    for (SlaveUserDBInfo &u : m_editUsers) {
        if (u.ID == user.ID) {
            u = user;
            return;
        }
    }
}

void SlaveManage::removeEditUser(int id)
{
    for (int i = 0; i < m_editUsers.size(); ++i) {
        if (m_editUsers[i].ID == id) {
            m_editUsers.removeAt(i);
            return;
        }
    }
}

int SlaveManage::maxEditUserId() const
{
    return largestId(m_editUsers);
}

// exceptId is the user being edited, so that keeping one's own name is not taken for a duplicate.
// The comparison is case-sensitive.
bool SlaveManage::editUserNameTaken(const QString &name, int exceptId) const
{
    for (const SlaveUserDBInfo &u : m_editUsers) {
        if (u.ID != exceptId && Utf8Text::read(u.Name) == name)
            return true;
    }
    return false;
}

void SlaveManage::resetEdit()
{
    m_editChannels.clear();
    m_editUsers.clear();
    m_editSlave.clear();
}

void SlaveManage::loadEdit(int id)
{
    // Clears first, so an unknown ID leaves an empty edit state and not the previous sub-station's
    // data.
    resetEdit();
    const int i = indexOf(id);
    if (i < 0)
        return;
    m_editSlave = m_slaves[i];
    m_editChannels = linksOf(id);
    m_editUsers = usersOf(id);
}

QString SlaveManage::checkChannelKeys(const QList<int> &keys) const
{
    // build takes only the first 32 keys and drops the rest silently, so a 33rd has to be refused
    // here.
    if (keys.size() > SlaveChannelBlock::MaxEntries)
        return tr("A sub-station takes at most %1 related channels.").arg(int(SlaveChannelBlock::MaxEntries));
    for (int key : keys) {
        int deviceId = 0;
        ChannelKey::SplitChannelKey(key, &deviceId, nullptr, nullptr);
        DeviceDBInfo d;
        // A device the back end does not know passes the check: build gives it an entry with an
        // empty address and account, which fits.
        if (m_backEnd->device(deviceId, &d) && !SlaveChannelBlock::fits(d))
            return tr("The address, user name or password of the device \"%1\" is too long for a sub-station.")
                .arg(d.name);
    }
    return QString();
}

QString SlaveManage::channelName(int channelKey) const
{
    const QString name = m_backEnd->channelName(channelKey);
    return name.isEmpty() ? tr("Unknown channel %1").arg(channelKey) : name;
}

SlaveManage::Outcome SlaveManage::saveEdit()
{
    Outcome out;
    // -1 stands for adding, and also for a modified sub-station that has left the list meanwhile;
    // both are stored as new.
    const int old = m_editMode == ModifyMode ? indexOf(m_editSlave.ID) : -1;
    SlaveDBInfo slave = m_editSlave;
    slave.State = LoginResult::NotLoggedIn;
    // The ID was chosen when the test login was sent. If another sub-station has taken it since,
    // the new one moves to the next free number instead of sharing it.
    if (old < 0 && (slave.ID <= SlaveDBInfo::FreshId || indexOf(slave.ID) >= 0))
        slave.ID = maxSlaveId() + 1;
    // 0 means nothing is replaced: without() then keeps the existing rows and usersOf() finds no
    // old accounts, which relies on no row belonging to ID 0.
    const int replaced = old >= 0 ? slave.ID : 0;

    // New rows are numbered after the rows that stay.
    QList<SlaveLinkDBInfo> keptLinks = without(m_links, replaced);
    QList<SlaveUserDBInfo> keptUsers = without(m_users, replaced);
    const QList<SlaveUserDBInfo> oldUsers = usersOf(replaced);
    QList<SlaveLinkDBInfo> links = m_editChannels;
    // If the kept links end at ID 7, three edited ones become 8, 9 and 10. The old rows of this
    // sub-station are not counted, so their numbers may be used again.
    int next = largestId(keptLinks);
    for (SlaveLinkDBInfo &l : links) {
        l.ID = ++next;
        l.PID = slave.ID;
    }
    QList<SlaveUserDBInfo> users = m_editUsers;
    next = largestId(keptUsers);
    for (SlaveUserDBInfo &u : users) {
        u.ID = ++next;
        u.PID = slave.ID;
    }
    // On failure the lists and the edit state are still as before, so the save can be tried again.
    if (!m_store->write(replaced, slave, links, users))
        return out;

    out.stored = true;
    // A modified sub-station is taken out and appended, so it moves to the end of the list.
    if (old >= 0)
        m_slaves.removeAt(old);
    m_slaves.append(slave);
    m_links = keptLinks + links;
    m_users = keptUsers + users;
    // Accounts as they were (removed and renamed ones too) go before the new list.
    pushUsers(slave, oldUsers, false, &out.failures);
    pushUsers(slave, users, true, &out.failures);
    pushChannels(slave, links, &out.failures);
    resetEdit();
    emit signalSlaveListChanged();
    return out;
}

void SlaveManage::pushUsers(const SlaveDBInfo &slave, const QList<SlaveUserDBInfo> &users, bool add,
                            QStringList *failures)
{
    // One refused account does not stop the others. A negative result is a failure and adds one
    // text for the operator.
    for (const SlaveUserDBInfo &u : users) {
        const QString name = Utf8Text::read(u.Name);
        const QString pass = Utf8Text::read(u.PassWd);
        const int r = add ? m_backEnd->addUser(slave.ID, name, pass) : m_backEnd->deleteUser(slave.ID, name, pass);
        if (r >= 0)
            continue;
        failures->append(add ? tr("Sub-station \"%1\": the user \"%2\" could not be added.").arg(text(slave.Name), name)
                             : tr("Sub-station \"%1\": the user \"%2\" could not be deleted.").arg(text(slave.Name), name));
    }
}

void SlaveManage::pushChannels(const SlaveDBInfo &slave, const QList<SlaveLinkDBInfo> &links, QStringList *failures)
{
    QList<int> keys;
    for (const SlaveLinkDBInfo &l : links)
        keys.append(l.ChannelId);
    QByteArray block = SlaveChannelBlock::build(keys, [this](int deviceId, DeviceDBInfo *d) {
        return m_backEnd->device(deviceId, d);
    });
    // Sent even without links; the block is then all zero.
    const int r = m_backEnd->setChannels(slave.ID, block);
    // The block held device passwords.
    block.fill('\0');
    if (r < 0)
        failures->append(tr("Sub-station \"%1\": the related channels could not be sent.").arg(text(slave.Name)));
}

// ---- Logins ------------------------------------------------------------------

DeviceDBInfo SlaveManage::loginRecord(const SlaveDBInfo &slave)
{
    DeviceDBInfo d;
    d.clear();
    // The sub-station logs in under its own ID, which is how onDeviceNotice finds it again when
    // the answer arrives.
    d.deviceId = slave.ID;
    d.ip = text(slave.IP);
    d.port = slave.Port;
    d.user = text(slave.UserName);
    d.passwd = text(slave.PassWd);
    d.manufactory = kMaker;
    d.addingMode = kLoginStyle;
    d.devclass = kDeviceType;
    return d;
}

void SlaveManage::startLoginTimer()
{
    if (!m_loginTimer->isActive())
        m_loginTimer->start();
}

bool SlaveManage::isLoginTimerActive() const
{
    return m_loginTimer->isActive();
}

// Handles one sub-station per tick, in turn: with three of them, each is looked at every third
// tick. One that needs no login still uses up its turn.
void SlaveManage::onLoginTimer()
{
    if (m_slaves.isEmpty())
        return;
    // Deleting sub-stations can leave the cursor past the end of the list.
    if (m_cursor >= m_slaves.size())
        m_cursor = 0;
    const SlaveDBInfo &slave = m_slaves[m_cursor];
    if (retried(slave.State))
        m_backEnd->login(loginRecord(slave));
    m_cursor = (m_cursor + 1) % m_slaves.size();
}

void SlaveManage::setState(int index, int state)
{
    m_slaves[index].State = state;
    emit signalSlaveInfo(m_slaves[index].ID, state);
}

// Turns a notice into a sub-station's state. Notices that are neither a login answer nor an
// offline alarm are dropped, and an ID not in the list changes no state.
void SlaveManage::onDeviceNotice(const NoticeView &notice)
{
    bool ok = false;
    const int id = notice.deviceId(&ok);
    if (!ok)
        return;
    int state;
    if (notice.as<DeviceNoticeView>().isLoginAnswer())
        state = notice.result();
    else if (notice.code() == LogicCode::DeviceAlarm && notice.as<AlarmNoticeView>().isDeviceOffline())
        state = LoginResult::NotLoggedIn;   // logged out: the timer logs it in again
    else
        return;
    for (int i = 0; i < m_slaves.size(); ++i) {
        if (m_slaves[i].ID == id)
            setState(i, state);
    }
    // Checked apart from the list, because a sub-station being added is not stored yet and its
    // test answer would otherwise be lost.
    if (id == m_editSlave.ID)
        emit signalEditSlaveNotice(notice.code(), notice.result());
}

void SlaveManage::testLogin(const SlaveDBInfo &slave)
{
    m_backEnd->login(loginRecord(slave));
}

// Ends the session that a test login opened. For a sub-station that was never stored the logout is
// all there is to do.
void SlaveManage::withdrawTestLogin(int id)
{
    m_backEnd->logout(id);
    // A stored sub-station lost its session with the test: log it in again.
    const int i = indexOf(id);
    if (i >= 0)
        setState(i, LoginResult::NotLoggedIn);
}
