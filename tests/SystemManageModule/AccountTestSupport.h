#ifndef ACCOUNTTESTSUPPORT_H
#define ACCOUNTTESTSUPPORT_H

#include "AccountSession.h"
#include "SqlAccountStore.h"
#include "SqlLogDatabase.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// The logged-in operator, as a test sets it.
class FakeSession : public AccountSession
{
public:
    QString userName() const override { return name; }
    // Only a change to the logged-in user alters the held rights; changes to others are ignored.
    void updateUserRight(const QString &who, int right) override
    {
        if (who == name)
            heldRight = right;
    }
    void forgetRememberedLogin(const QString &who) override { forgotten << who; }

    QString name;
    int heldRight = 0;
    QStringList forgotten;
};

// The real user store, whose chosen writes fail.
class FailingStore : public SqlAccountStore
{
public:
    using SqlAccountStore::SqlAccountStore;
    // When failWrites is set, && stops before the real write, so the database stays unchanged and
    // reads still work.
    bool addUser(UserDBInfo &u) override { return !failWrites && SqlAccountStore::addUser(u); }
    bool updateUser(UserDBInfo &u) override { return !failWrites && SqlAccountStore::updateUser(u); }
    bool deleteUser(const UserDBInfo &u) override { return !failWrites && SqlAccountStore::deleteUser(u); }
    bool addRole(RoleDBInfo &r) override { return !failWrites && SqlAccountStore::addRole(r); }
    bool updateRole(const RoleDBInfo &r) override { return !failWrites && SqlAccountStore::updateRole(r); }
    bool deleteRole(const RoleDBInfo &r) override { return !failWrites && SqlAccountStore::deleteRole(r); }
    bool failWrites = false;
};

// A private user store holding the roles "admin" (1, every right) and
// "viewer" (2, "Preview"), and the users "admin" (1, role 1, every right,
// logged in) and "op" (2, role 2, "Preview"); and the messages shown.
class AccountFixture
{
public:
    // The low 14 bits, which include Preview (bit 0) and UserManage (bit 11).
    static constexpr int AllRights = 0x3FFF;
    static constexpr int Preview = 0x0001;
    static constexpr int UserManage = 0x0800;

    AccountFixture() : store(nullptr, 1000)
    {
        oldCwd = QDir::currentPath();
        // Must come before the database is opened, so that it is created in the temporary
        // directory. The store therefore starts with a null database and is replaced once there is
        // one.
        QDir::setCurrent(dir.path());
        SqlLogDatabase::release();
        db = SqlLogDatabase::instance();
        store = FailingStore(db, 1000);
        addRole("admin", AllRights);
        addRole("viewer", Preview);
        // The role numbers 1 and 2 rely on the two roles having been added first, in this order.
        addUser("admin", "Adm1n-pass", 1, AllRights);
        addUser("op", "op-pass", 2, Preview);
        session.name = QStringLiteral("admin");
        session.heldRight = AllRights;
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return answer;
        });
    }
    ~AccountFixture()
    {
        // The hook captures this, so it must not outlive the fixture.
        ZMessageBox::setAnswerHook(nullptr);
        // Closes the database before its directory is removed along with the members.
        SqlLogDatabase::release();
        QDir::setCurrent(oldCwd);
    }

    int addRole(const char *name, int right)
    {
        RoleDBInfo r;
        Utf8Text::copy(r.name, QByteArray(name));
        r.right = right;
        // Writes through db and not the store, so seeding works even while failWrites is set.
        // Returns the new id, or 0 on failure.
        return db->addRole(r) ? r.id : 0;
    }
    int addUser(const char *name, const char *password, int role, int right)
    {
        UserDBInfo u;
        Utf8Text::copy(u.name, QByteArray(name));
        Utf8Text::copy(u.password, UserPasswordHash::make(QString::fromUtf8(password), 1000));
        u.role = role;
        u.right = right;
        return db->addUser(u) ? u.id : 0;
    }
    UserDBInfo user(const char *name)
    {
        for (const UserDBInfo &u : store.users()) {
            if (qstrcmp(u.name, name) == 0)
                return u;
        }
        // An unknown name gives a default record, so a test has to check what it got.
        return UserDBInfo();
    }
    RoleDBInfo role(int id)
    {
        for (const RoleDBInfo &r : store.roles()) {
            if (r.id == id)
                return r;
        }
        return RoleDBInfo();
    }
    bool logsIn(const char *name, const QString &password) { return db->verifyLogin(QString::fromUtf8(name), password); }

    QTemporaryDir dir;
    QString oldCwd;
    SqlLogDatabase *db = nullptr;
    FailingStore store;
    FakeSession session;
    QStringList messages;
    int answer = ZMessageBox::Ok;
};

#endif
