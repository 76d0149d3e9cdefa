// Adding, modifying and deleting users and roles over a private user store:
// what the editors and tables refuse, what they store, and that somebody
// always keeps the right to manage users.
#include "AccountTestSupport.h"

#include "CCommonAccountSession.h"
#include "LoginConfig.h"
#include "RememberToken.h"
#include "RoleEditFlow.h"
#include "UserEditFlow.h"

#include <QtTest>

namespace {

// Fills confirm with the same text as password, so a row about a mismatch has to overwrite confirm
// afterwards. The mark keeps its default unless the caller sets it.
UserEditFlow::Form form(const QString &name, const QString &password, int role, int right)
{
    UserEditFlow::Form f;
    f.name = name;
    f.password = password;
    f.confirm = password;
    f.role = role;
    f.right = right;
    return f;
}

} // namespace

// QtTest carries the form through a data table as a QVariant, which needs the type declared to the
// meta-type system. The macro specialises a Qt template, so it has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(UserEditFlow::Form)

class tst_UserManager : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs a slot with the one of the same name plus _data and runs it once for each row
    // made there. A renamed test slot must take its data slot along, or QFETCH finds no columns.
    void addUser_data();
    void addUser();
    void modifyKeepsOrReplacesThePassword_data();
    void modifyKeepsOrReplacesThePassword();
    void modifyRefreshesTheHeldWord();
    void lastUserManager_data();
    void lastUserManager();
    void roleSaveRewritesItsUsers();
    void roleRules_data();
    void roleRules();
    void deleteRules_data();
    void deleteRules();
    void failedWritesAreTold_data();
    void failedWritesAreTold();
    void deletedUserLosesItsRememberedLogin();
};

void tst_UserManager::addUser_data()
{
    QTest::addColumn<UserEditFlow::Form>("form");
    QTest::addColumn<int>("outcome");
    const QString pw = QStringLiteral("s3cret");
    UserEditFlow::Form mismatch = form(QStringLiteral("new"), pw, 2, 1);
    // Differs from the password in the case of its last letter alone, so a comparison that ignores
    // case would wrongly accept the row.
    mismatch.confirm = QStringLiteral("s3creT");
    QTest::newRow("role chosen") << form(QStringLiteral("new"), pw, 2, 1) << int(UserEditFlow::Added);
    // Role 0 stands for no role. Together with an empty right word it is a valid user, not an
    // input error.
    QTest::newRow("no role") << form(QStringLiteral("new"), pw, 0, 0) << int(UserEditFlow::Added);
    QTest::newRow("empty name") << form(QString(), pw, 2, 1) << int(UserEditFlow::NameEmpty);
    // The fixture's "op" is in role 2 and the form asks for role 1, so a name must be unique over
    // the whole store and not just within its role.
    QTest::newRow("name taken in another role") << form(QStringLiteral("op"), pw, 1, 1)
                                                << int(UserEditFlow::NameTaken);
    QTest::newRow("symbol in the name") << form(QStringLiteral("a:b"), pw, 2, 1)
                                        << int(UserEditFlow::NameHasSpecialCharacters);
    QTest::newRow("no password") << form(QStringLiteral("new"), QString(), 2, 1) << int(UserEditFlow::PasswordEmpty);
    QTest::newRow("mismatch") << mismatch << int(UserEditFlow::PasswordMismatch);
    // The longest password accepted. The next row adds a single byte and is refused.
    QTest::newRow("63 bytes") << form(QStringLiteral("new"), QString(63, 'x'), 2, 1) << int(UserEditFlow::Added);
    QTest::newRow("64 bytes") << form(QStringLiteral("new"), QString(64, 'x'), 2, 1)
                              << int(UserEditFlow::PasswordTooLong);
    // The limit counts UTF-8 bytes, not characters: 22 characters of three bytes make 66 bytes,
    // over the 63 allowed, although 22 ASCII letters would pass.
    QTest::newRow("22 three-byte characters") << form(QStringLiteral("new"), QString(22, QChar(0x5BC6)), 2, 1)
                                              << int(UserEditFlow::PasswordTooLong);
    // Holds characters that a name refuses, such as the colon, the quotes and the percent sign, to
    // show that the name's rule isn't applied to the password.
    QTest::newRow("symbols in the password") << form(QStringLiteral("new"), QStringLiteral("p@ss:w'd\"()%"), 2, 1)
                                             << int(UserEditFlow::Added);
}

void tst_UserManager::addUser()
{
    QFETCH(UserEditFlow::Form, form);
    QFETCH(int, outcome);
    AccountFixture fx;
    UserEditFlow flow(fx.store, fx.session);
    // A default-constructed record makes save() add a user; a record loaded from the store makes
    // it modify that one.
    QCOMPARE(int(flow.save(UserDBInfo(), form)), outcome);
    // Read back by name, whatever the outcome. No row that is refused leaves a "new" behind, so
    // the lookup then gives a record without a positive id.
    const UserDBInfo stored = fx.user("new");
    QCOMPARE(stored.id > 0, outcome == UserEditFlow::Added);
    if (outcome != UserEditFlow::Added) {
        // The fixture starts with two users, "admin" and "op". A refused form must leave just
        // these.
        QCOMPARE(fx.store.users().size(), 2);
        return;
    }
    // Stored as typed, hashed, and the password logs in whole.
    QCOMPARE(stored.role, form.role);
    QCOMPARE(stored.right, form.right);
    QVERIFY(UserPasswordHash::isHashed(QByteArray(stored.password)));
    QVERIFY(fx.logsIn("new", form.password));
    // One character short must fail. In the 63-byte row this tries 62 letters: if the password
    // were cut short on its way to the hash, the shorter one could log in too.
    QVERIFY(!fx.logsIn("new", form.password.left(form.password.size() - 1)));
}

void tst_UserManager::modifyKeepsOrReplacesThePassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("logsIn");
    // Both fields empty means the operator left the password alone, so the save succeeds and the
    // old password goes on working.
    QTest::newRow("empty keeps the stored one") << QString() << QString() << int(UserEditFlow::Modified)
                                                << QStringLiteral("op-pass");
    QTest::newRow("a new one") << QStringLiteral("n3w:pass") << QStringLiteral("n3w:pass")
                               << int(UserEditFlow::Modified) << QStringLiteral("n3w:pass");
    // A new password with an empty confirmation is a mismatch. The empty field must not be read as
    // "keep the stored one" once something was typed in the other.
    QTest::newRow("a mismatch") << QStringLiteral("n3w") << QString() << int(UserEditFlow::PasswordMismatch)
                                << QStringLiteral("op-pass");
    // Both fields agree here, so the length is the one reason left to refuse them.
    QTest::newRow("too long") << QString(64, 'y') << QString(64, 'y') << int(UserEditFlow::PasswordTooLong)
                              << QStringLiteral("op-pass");
}

void tst_UserManager::modifyKeepsOrReplacesThePassword()
{
    QFETCH(QString, typed);
    QFETCH(QString, confirm);
    QFETCH(int, outcome);
    QFETCH(QString, logsIn);
    AccountFixture fx;
    UserEditFlow flow(fx.store, fx.session);
    // The record as the table loaded it: it carries the stored hash.
    const UserDBInfo loaded = fx.user("op");
    // The helper copies the typed password into confirm, so the row's own confirmation has to be
    // put in after this call.
    UserEditFlow::Form f = form(QStringLiteral("op"), typed, 2, 1);
    f.confirm = confirm;
    // A change besides the password. It shows at the end whether a save refused for its password
    // still wrote the rest of the record.
    f.mark = QStringLiteral("night shift");
    QCOMPARE(int(flow.save(loaded, f)), outcome);
    QVERIFY(fx.logsIn("op", logsIn));
    // The stored hash never logs in as a password.
    QVERIFY(!fx.logsIn("op", QString::fromLatin1(loaded.password)));
    QCOMPARE(QString::fromUtf8(fx.user("op").mark),
             outcome == UserEditFlow::Modified ? QStringLiteral("night shift") : QString());
}

void tst_UserManager::modifyRefreshesTheHeldWord()
{
    AccountFixture fx;
    fx.session.name = QStringLiteral("op");
    fx.session.heldRight = AccountFixture::Preview;
    UserEditFlow flow(fx.store, fx.session);
    // Moves "op" from role 2 to role 1 and gives it a new right word in one save. The session is
    // logged in as "op", so its held word has to follow the stored one without a new login.
    QCOMPARE(int(flow.save(fx.user("op"), form(QStringLiteral("op"), QString(), 1, 0x0003))),
             int(UserEditFlow::Modified));
    QCOMPARE(fx.session.heldRight, 0x0003);
    // Another user's save leaves the held word alone.
    QCOMPARE(int(flow.save(fx.user("admin"), form(QStringLiteral("admin"), QString(), 1, 0x3FFF))),
             int(UserEditFlow::Modified));
    QCOMPARE(fx.session.heldRight, 0x0003);
}

void tst_UserManager::lastUserManager_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("secondManager");
    QTest::addColumn<bool>("allowed");
    // Four ways to lose the last user manager, each run with and without a second one: eight rows,
    // where the change is allowed exactly when somebody else keeps the right.
    for (const char *change : {"self edit", "role change", "role save", "delete"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, only manager").arg(QLatin1String(change))))
            << QString::fromLatin1(change) << false << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, another manager").arg(QLatin1String(change))))
            << QString::fromLatin1(change) << true << true;
    }
}

void tst_UserManager::lastUserManager()
{
    QFETCH(QString, change);
    QFETCH(bool, secondManager);
    QFETCH(bool, allowed);
    AccountFixture fx;
    // "boss" manages users by its own word; "admin" is the one logged in.
    QVERIFY(fx.addUser("boss", "b0ss", 2, secondManager ? AccountFixture::UserManage : 0) > 0);
    QString target = QStringLiteral("admin");
    if (change == QLatin1String("delete")) {
        // User 1 is never deleted: here "chief" is the manager to go, and
        // somebody else is logged in.
        UserDBInfo admin = fx.user("admin");
        // Written straight to the database, past the flow. In the rows without a second manager
        // the flow would refuse this step, since "chief" doesn't exist yet and nobody else could
        // manage users.
        admin.right = AccountFixture::Preview;
        QVERIFY(fx.db->updateUser(admin));
        QVERIFY(fx.addUser("chief", "ch1ef", 1, AccountFixture::AllRights) > 0);
        fx.session.name = QStringLiteral("op");
        target = QStringLiteral("chief");
    }
    // Taken after the whole set-up and before the flows run, so a difference found later comes
    // from the change under test.
    const auto before = fx.store.users();
    UserEditFlow users(fx.store, fx.session);
    RoleEditFlow roles(fx.store, fx.session);
    int outcome = -1;
    int expected = -1;
    if (change == QLatin1String("self edit")) {
        // 0x0001 lacks the user-management bit, so the logged-in manager would take the right from
        // itself.
        outcome = users.save(fx.user("admin"), form(QStringLiteral("admin"), QString(), 1, 0x0001));
        expected = allowed ? UserEditFlow::Modified : UserEditFlow::LeavesNoUserManager;
    } else if (change == QLatin1String("role change")) {
        outcome = users.save(fx.user("admin"), form(QStringLiteral("admin"), QString(), 2, 0x0001));
        expected = allowed ? UserEditFlow::Modified : UserEditFlow::LeavesNoUserManager;
    } else if (change == QLatin1String("role save")) {
        // The user record isn't edited here at all: "admin" belongs to role 1 and would lose the
        // right because the role's new word is written to its users. The check has to look through
        // the role at the users it rewrites.
        outcome = roles.save(fx.role(1), QStringLiteral("admin"), 0x0003, QString());
        expected = allowed ? RoleEditFlow::Modified : RoleEditFlow::LeavesNoUserManager;
    } else {
        outcome = users.remove(fx.user(qPrintable(target)));
        expected = allowed ? UserEditFlow::Deleted : UserEditFlow::LeavesNoUserManager;
    }
    QCOMPARE(outcome, expected);
    if (!allowed) {
        const auto after = fx.store.users();
        QCOMPARE(after.size(), before.size());
        // Compares the two lists by position, which relies on the store listing its users in the
        // same order both times.
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].right, before[i].right);
            QCOMPARE(after[i].role, before[i].role);
        }
        // A refusal must come before the first write. Had the role been saved and the users
        // checked afterwards, the role's word would already have changed here.
        QCOMPARE(fx.role(1).right, int(AccountFixture::AllRights));
        QCOMPARE(fx.session.heldRight, int(AccountFixture::AllRights));
        // No remembered login may be dropped for a user who stays.
        QVERIFY(fx.session.forgotten.isEmpty());
    }
}

void tst_UserManager::roleSaveRewritesItsUsers()
{
    AccountFixture fx;
    // Starts with the word 0 while "op" starts with Preview. Both must end at 0x0003, which shows
    // that the role's word replaces theirs and isn't masked with what they had.
    fx.addUser("op2", "pw", 2, 0);
    fx.session.name = QStringLiteral("op");
    fx.session.heldRight = AccountFixture::Preview;
    RoleEditFlow flow(fx.store, fx.session);
    QCOMPARE(int(flow.save(fx.role(2), QStringLiteral("viewer"), 0x0003, QStringLiteral("day"))),
             int(RoleEditFlow::Modified));
    // Every user of the role has exactly its word; the others keep theirs.
    QCOMPARE(fx.user("op").right, 0x0003);
    QCOMPARE(fx.user("op2").right, 0x0003);
    QCOMPARE(fx.user("admin").right, int(AccountFixture::AllRights));
    // And the logged-in user of that role works with it at once.
    QCOMPARE(fx.session.heldRight, 0x0003);
}

void tst_UserManager::roleRules_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("outcome");
    // An id of 0 means a new role; the other rows name a stored one.
    QTest::newRow("add") << 0 << QStringLiteral("guard") << 0x0003 << int(RoleEditFlow::Added);
    QTest::newRow("add, name taken") << 0 << QStringLiteral("viewer") << 0x0003 << int(RoleEditFlow::NameTaken);
    // A role must grant something, unlike a user, who may be stored with the word 0.
    QTest::newRow("add, no rights") << 0 << QStringLiteral("guard") << 0 << int(RoleEditFlow::NoRights);
    QTest::newRow("add, empty name") << 0 << QString() << 1 << int(RoleEditFlow::NameEmpty);
    QTest::newRow("add, symbol") << 0 << QStringLiteral("gu/ard") << 1 << int(RoleEditFlow::NameHasSpecialCharacters);
    // The name is found in the store, but on the role being edited. The search for a taken name
    // has to skip that role, or no role could be saved without renaming it.
    QTest::newRow("modify, own name") << 2 << QStringLiteral("viewer") << 0x0003 << int(RoleEditFlow::Modified);
    QTest::newRow("modify onto another's name") << 2 << QStringLiteral("admin") << 0x0003
                                                << int(RoleEditFlow::NameTaken);
}

void tst_UserManager::roleRules()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, right);
    QFETCH(int, outcome);
    AccountFixture fx;
    RoleEditFlow flow(fx.store, fx.session);
    // A default-constructed record makes save() add, as with users.
    QCOMPARE(int(flow.save(id ? fx.role(id) : RoleDBInfo(), name, right, QString())), outcome);
    // The fixture starts with two roles, so only an added one gives three. Modified and refused
    // rows both stay at two.
    QCOMPARE(fx.store.roles().size(), outcome == RoleEditFlow::Added ? 3 : 2);
}

void tst_UserManager::deleteRules_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    // Kept as int because the rows draw on two enums, one for users and one for roles. The kind
    // column tells which flow, and so which enum, a row belongs to.
    QTest::addColumn<int>("outcome");
    // The session is logged in as "me" in this test, so the refusal comes from the rule on user 1
    // and not from the one on the logged-in user.
    QTest::newRow("user 1") << "user" << "admin" << int(UserEditFlow::SystemManager);
    QTest::newRow("another user") << "user" << "op" << int(UserEditFlow::Deleted);
    QTest::newRow("the logged-in user") << "user" << "me" << int(UserEditFlow::LoggedInUser);
    QTest::newRow("role 1") << "role" << "admin" << int(RoleEditFlow::DefaultRole);
    // "viewer" is role 2, which the fixture's "op" holds. Deleting it would leave that user
    // pointing at a missing role.
    QTest::newRow("a role with users") << "role" << "viewer" << int(RoleEditFlow::HoldsUsers);
    QTest::newRow("a role without users") << "role" << "empty" << int(RoleEditFlow::Deleted);
}

void tst_UserManager::deleteRules()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, outcome);
    AccountFixture fx;
    // A second full manager, so that the rule on the last user manager has no part in the outcomes
    // below.
    fx.addUser("me", "pw", 1, AccountFixture::AllRights);
    fx.session.name = QStringLiteral("me");
    const int emptyRole = fx.addRole("empty", 1);
    // Counted after the additions above, which makes three users and three roles. A successful
    // delete has to leave two of its kind.
    const int users = fx.store.users().size();
    const int roles = fx.store.roles().size();
    if (kind == QLatin1String("user")) {
        UserEditFlow flow(fx.store, fx.session);
        QCOMPARE(int(flow.remove(fx.user(qPrintable(name)))), outcome);
        QCOMPARE(fx.store.users().size(), outcome == UserEditFlow::Deleted ? users - 1 : users);
    } else {
        RoleEditFlow flow(fx.store, fx.session);
        // The new role's id is whatever the store handed out; the two others are the fixture's
        // fixed ids, with 1 for "admin".
        const int id = name == QLatin1String("empty") ? emptyRole : name == QLatin1String("viewer") ? 2 : 1;
        QCOMPARE(int(flow.remove(fx.role(id))), outcome);
        QCOMPARE(fx.store.roles().size(), outcome == RoleEditFlow::Deleted ? roles - 1 : roles);
    }
}

void tst_UserManager::failedWritesAreTold_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("outcome");
    QTest::newRow("add user") << "add user" << int(UserEditFlow::AddFailed);
    QTest::newRow("update user") << "update user" << int(UserEditFlow::UpdateFailed);
    QTest::newRow("delete user") << "delete user" << int(UserEditFlow::DeleteFailed);
    QTest::newRow("add role") << "add role" << int(RoleEditFlow::AddFailed);
    QTest::newRow("update role") << "update role" << int(RoleEditFlow::UpdateFailed);
    QTest::newRow("delete role") << "delete role" << int(RoleEditFlow::DeleteFailed);
}

void tst_UserManager::failedWritesAreTold()
{
    QFETCH(QString, write);
    QFETCH(int, outcome);
    AccountFixture fx;
    // A role without users. With "viewer" the delete would stop at HoldsUsers and not reach the
    // write that has to fail.
    const int spare = fx.addRole("spare", 1);
    // Switched on after the set-up, so the failure meets the write of the flow under test. The
    // inputs below are valid for the same reason: a refused form wouldn't get as far as the store.
    fx.store.failWrites = true;
    UserEditFlow users(fx.store, fx.session);
    RoleEditFlow roles(fx.store, fx.session);
    int got = -1;
    if (write == QLatin1String("add user"))
        got = users.save(UserDBInfo(), form(QStringLiteral("new"), QStringLiteral("pw"), 2, 1));
    else if (write == QLatin1String("update user"))
        got = users.save(fx.user("op"), form(QStringLiteral("op"), QString(), 2, 1));
    else if (write == QLatin1String("delete user"))
        got = users.remove(fx.user("op"));
    else if (write == QLatin1String("add role"))
        got = roles.save(RoleDBInfo(), QStringLiteral("new"), 1, QString());
    else if (write == QLatin1String("update role"))
        got = roles.save(fx.role(2), QStringLiteral("viewer"), 3, QString());
    else
        got = roles.remove(fx.role(spare));
    QCOMPARE(got, outcome);
    // The remembered login may be dropped only once the delete has succeeded. Otherwise the failed
    // "delete user" row would log out "op", who still exists.
    QCOMPARE(fx.session.forgotten, QStringList());
}

void tst_UserManager::deletedUserLosesItsRememberedLogin()
{
    AccountFixture fx;
    const QDir dir(fx.dir.path());
    // The real session, working on files in the fixture's temporary directory. The flow further
    // down gets a FakeSession instead, so the two halves are checked apart: that the flow names
    // the deleted user, and what the session does with that name.
    CCommonAccountSession session(dir);
    const QString config = dir.filePath(LoginConfig::fileName());
    QVERIFY(LoginConfig::write(config, LoginConfig::format(true, true, QStringLiteral("op"))));
    RememberToken token(dir);
    // Issued from the stored hash, so it has to happen while the record of "op" still exists.
    QVERIFY(token.issue(QStringLiteral("op"), QByteArray(fx.user("op").password)));

    // Another user's delete leaves the remembered login alone.
    session.forgetRememberedLogin(QStringLiteral("guest"));
    QVERIFY(token.exists());

    // Through the flow: the remembered user goes, and with it the token.
    FakeSession loggedIn;
    loggedIn.name = QStringLiteral("admin");
    UserEditFlow flow(fx.store, loggedIn);
    QCOMPARE(int(flow.remove(fx.user("op"))), int(UserEditFlow::Deleted));
    // The flow reported exactly one name, that of the deleted user and not of the one logged in.
    QCOMPARE(loggedIn.forgotten, QStringList(QStringLiteral("op")));
    // The fake only showed which name was passed on, so the same name is now given to the real
    // session by hand.
    session.forgetRememberedLogin(QStringLiteral("op"));
    QVERIFY(!token.exists());
    // The token alone isn't enough: the login settings must stop asking for an automatic login
    // too.
    QVERIFY(!LoginConfig::read(config).autoLogin);
}

// Supplies main(), which runs the test slots. The moc output is included after it because a
// Q_OBJECT class declared in a .cpp file has no header through which moc's code could be built
// separately.
QTEST_MAIN(tst_UserManager)
#include "tst_UserManager.moc"
