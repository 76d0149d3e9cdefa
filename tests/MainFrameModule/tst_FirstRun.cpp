/*
 * Runs the first-run administrator dialog against a user store and checks what it leaves behind:
 * role, user and remembered login after a save, none of them after a refusal. init() builds a new
 * LoginFixture for each test and cleanup() deletes the widgets made through makeDialog() before
 * that fixture goes. A test fills in the three edits, calls saveAdministrator() or sends keys,
 * then reads the store, the login file and the messages the fixture collected.
 */
#include "CCommon.h"
#include "FirstRun.h"
#include "LoginConfig.h"
#include "LoginTestSupport.h"
#include "LoginWindow.h"
#include "StartupSteps.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

class tst_FirstRun : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyUserTableAsksForFirstRun();
    void savesAdministratorAndRemembersIt();
    void longNameIsCutAtCharacter();
    void refusedInput_data();
    void refusedInput();
    void storeFailureKeepsDialogOpen();
    void closeButtonRejects();
    void enterConfirmsEscapeStays_data();
    void enterConfirmsEscapeStays();

private:
    FirstRun *makeDialog();
    LoginFixture *m_fx = nullptr;
    // Guarded pointers, because a widget may already be gone when cleanup() runs; its entry is
    // then null and deleting null does nothing.
    QList<QPointer<QWidget>> m_widgets;
};

void tst_FirstRun::init()
{
    m_fx = new LoginFixture;
    QVERIFY(m_fx->dir.isValid());
    // The singleton outlives a test, so it is dropped here; a user name left by an earlier login
    // could otherwise satisfy the GetUserName() check.
    CCommon::DeleteInstance();
}

void tst_FirstRun::cleanup()
{
    for (const QPointer<QWidget> &w : m_widgets)
        delete w.data();
    m_widgets.clear();
    delete m_fx;
}

FirstRun *tst_FirstRun::makeDialog()
{
    // Registered at once: a failing QVERIFY returns from the test early, and cleanup() still finds
    // the dialog to delete.
    auto *d = new FirstRun;
    m_widgets << d;
    return d;
}

void tst_FirstRun::emptyUserTableAsksForFirstRun()
{
    QCOMPARE(StartupSteps::userCount(SqlLogDatabase::instance()), 0);
    m_fx->addUser(QStringLiteral("op"), QStringLiteral("pw"));
    QCOMPARE(StartupSteps::userCount(SqlLogDatabase::instance()), 1);
    // No store is not an empty one: never a first run.
    QCOMPARE(StartupSteps::userCount(nullptr), -1);
}

void tst_FirstRun::savesAdministratorAndRemembersIt()
{
    QPointer<FirstRun> d = makeDialog();
    d->nameEdit()->setText(QStringLiteral("admin"));
    d->passwordEdit()->setText(QStringLiteral("secret"));
    d->confirmEdit()->setText(QStringLiteral("secret"));
    d->saveAdministrator();
    QVERIFY(m_fx->messages.isEmpty());
    QCOMPARE(d->result(), int(QDialog::Accepted));

    SqlLogDatabase *store = SqlLogDatabase::instance();
    RoleDBInfo *roles = nullptr;
    int roleCount = 0;
    store->queryRoles(RoleDBInfo(), &roles, &roleCount);
    QCOMPARE(roleCount, 1);
    QCOMPARE(Utf8Text::read(roles[0].name), QStringLiteral("Administrator"));
    QCOMPARE(roles[0].right, 0x3FFF);
    QCOMPARE(Utf8Text::read(roles[0].mark), QStringLiteral("system administrator"));
    // Copied out before freeRoles() takes the array back; the user's role is compared with it
    // further down.
    const int roleId = roles[0].id;
    store->freeRoles(roles, roleCount);
    UserDBInfo *users = nullptr;
    int userCount = 0;
    store->queryUsers(UserDBInfo(), &users, &userCount);
    QCOMPARE(userCount, 1);
    QCOMPARE(Utf8Text::read(users[0].name), QStringLiteral("admin"));
    QCOMPARE(users[0].role, roleId);
    QCOMPARE(users[0].right, 0x3FFF);
    QVERIFY(!QByteArray(users[0].password).contains("secret"));
    store->freeUsers(users, userCount);
    // Compared byte for byte: the name follows the two leading characters without a separator, and
    // the password is not in the file.
    QCOMPARE(LoginFixture::readFile(LoginConfig::fileName()), QByteArray("10admin"));

    // The login dialog then comes up with the account, and logs it in without
    // showing or needing the password again.
    LoginWindow *login = new LoginWindow;
    login->setLoginPause(0);
    m_widgets << login;
    // Must come before loginRightNow(): it fills in the remembered name while the password edit
    // stays empty.
    QCOMPARE(login->readLoginConfig(), 0);
    QCOMPARE(login->userEdit()->text(), QStringLiteral("admin"));
    QVERIFY(login->passwordEdit()->text().isEmpty());
    QCOMPARE(login->loginRightNow(), 1);
    QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));
}

void tst_FirstRun::longNameIsCutAtCharacter()
{
    FirstRun *d = makeDialog();
    const QString name = QString(11, QChar(0x738b)); // 33 bytes of UTF-8
    d->nameEdit()->setText(name);
    d->passwordEdit()->setText(QStringLiteral("pw"));
    d->confirmEdit()->setText(QStringLiteral("pw"));
    d->saveAdministrator();
    // Ten whole characters make 30 bytes; a cut at 31 or 32 bytes would split the eleventh and
    // leave broken UTF-8.
    const QByteArray cut = QString(10, QChar(0x738b)).toUtf8();
    QVERIFY(SqlLogDatabase::instance()->hasUserName(QString::fromUtf8(cut)));
    // The login file must hold the same shortened name as the store, or the remembered name would
    // match no account.
    QCOMPARE(LoginFixture::readFile(LoginConfig::fileName()), QByteArray("10") + cut);
}

void tst_FirstRun::refusedInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "" << "pw" << "pw" << "Name is empty!";
    // Both password fields are empty and therefore equal, so the mismatch check cannot be what
    // refuses this row.
    QTest::newRow("no password") << "admin" << "" << "" << "Passwords is empty!";
    QTest::newRow("differing confirmation") << "admin" << "pw" << "pw2" << "Passwords don't match!";
    // 64 ASCII characters are 64 bytes, one more than the limit the message names.
    QTest::newRow("password too long") << "admin" << QString(64, 'p') << QString(64, 'p')
                                       << "The password is longer than 63 bytes!";
}

void tst_FirstRun::refusedInput()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    FirstRun *d = makeDialog();
    d->nameEdit()->setText(name);
    d->passwordEdit()->setText(password);
    d->confirmEdit()->setText(confirm);
    d->saveAdministrator();
    QCOMPARE(m_fx->messages, QStringList{message});
    QCOMPARE(StartupSteps::userCount(SqlLogDatabase::instance()), 0);
    // Saving writes a role as well as a user, so a refusal has to come before either is stored.
    QVERIFY(!SqlLogDatabase::instance()->hasRoleName(QStringLiteral("Administrator")));
    QVERIFY(d->result() != QDialog::Accepted);
}

void tst_FirstRun::storeFailureKeepsDialogOpen()
{
    // A folder where the store's file should be: the store cannot open.
    SqlLogDatabase::release();
    // Made only after the store is released, since a store already open would not have to open
    // this path again.
    QVERIFY(QDir().mkdir(QStringLiteral("db_log.db")));
    QPointer<FirstRun> d = makeDialog();
    d->nameEdit()->setText(QStringLiteral("admin"));
    d->passwordEdit()->setText(QStringLiteral("pw"));
    d->confirmEdit()->setText(QStringLiteral("pw"));
    d->saveAdministrator();
    QCOMPARE(m_fx->messages, QStringList{QStringLiteral("The administrator account could not be saved!")});
    // The dialog must still exist and not be accepted, so that the operator can try again.
    QVERIFY(d && d->result() != QDialog::Accepted);
    QVERIFY(!QFile::exists(LoginConfig::fileName()));
}

void tst_FirstRun::closeButtonRejects()
{
    QPointer<FirstRun> d = makeDialog();
    // Queued beforehand because exec() blocks; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, d, [d] { emit d->signalClose(); });
    QCOMPARE(d->exec(), int(QDialog::Rejected));
    QCOMPARE(StartupSteps::userCount(SqlLogDatabase::instance()), 0);
}

void tst_FirstRun::enterConfirmsEscapeStays_data()
{
    QTest::addColumn<int>("field");  // the edit that has the keyboard
    QTest::newRow("in the name") << 0;
    QTest::newRow("in the password") << 1;
    QTest::newRow("in the confirmation") << 2;
}

void tst_FirstRun::enterConfirmsEscapeStays()
{
    QFETCH(int, field);
    QPointer<FirstRun> d = makeDialog();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->nameEdit()->setText(QStringLiteral("admin"));
    d->passwordEdit()->setText(QStringLiteral("secret"));
    d->confirmEdit()->setText(QStringLiteral("secret"));
    QLineEdit *edit = QList<QLineEdit *>{d->nameEdit(), d->passwordEdit(), d->confirmEdit()}.at(field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    // QDialog rejects on Escape by default, which would hide the window; here it must stay open
    // from whichever edit has the focus.
    QVERIFY(d && d->isVisible());
    QCOMPARE(StartupSteps::userCount(SqlLogDatabase::instance()), 0);
    QSignalSpy rejected(d.data(), &QDialog::rejected);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(rejected.isEmpty());
    // Accepting may also delete the dialog, so the null check has to come before result() is read.
    QVERIFY(d.isNull() || d->result() == QDialog::Accepted);
    QCOMPARE(StartupSteps::userCount(SqlLogDatabase::instance()), 1);
}

QTEST_MAIN(tst_FirstRun)
#include "tst_FirstRun.moc"
