/*
 * Drives LoginWindow through its fields, buttons and public calls, and checks what each sign-in
 * leaves behind. The fixture made in init() supplies the users, the log and the message texts.
 * readLoginConfig() tries the remembered login and loginRightNow() the one in the fields; both
 * return 1 when the user is logged in and 0 otherwise. The tests compare that value with the user
 * in CCommon, the config file, the token, the log entries and the messages. CCommon is one shared
 * instance, so it is dropped before each test and wherever a test acts out a new program start.
 */
#include "CCommon.h"
#include "LoginAuthenticator.h"
#include "LoginTestSupport.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "RememberToken.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

class tst_LoginWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rememberedLogin_data();
    void rememberedLogin();
    void typedLogin_data();
    void typedLogin();
    void keepPasswordUsesTokenUntilPasswordChanges();
    void logoutRevokesRememberedLogin();
    void closeDuringCheckKeepsDialog();
    void cancelledLoginIsRejected();
    void escapeKeepsDialogReturnLogsIn();
    void checkBoxesFollowEachOther();

private:
    LoginWindow *makeDialog();
    LoginFixture *m_fx = nullptr;
    // Dialogs handed out by makeDialog(), which cleanup() deletes. A dialog that is already gone
    // reads as null here, and deleting null does nothing.
    QList<QPointer<QWidget>> m_widgets;
};

void tst_LoginWindow::init()
{
    m_fx = new LoginFixture;
    QVERIFY(m_fx->dir.isValid());
    // The signed-in user lives in the shared instance. Left over from an earlier test, it would
    // break the checks that the user name is empty after a refused login.
    CCommon::DeleteInstance();
}

void tst_LoginWindow::cleanup()
{
    // Dialogs go before the fixture, so that none of them outlives the data it was working on.
    for (const QPointer<QWidget> &w : m_widgets)
        delete w.data();
    m_widgets.clear();
    delete m_fx;
    m_fx = nullptr;
}

// The caller must not delete the dialog: it is listed in m_widgets and lives until cleanup(), even
// when the pointer to it goes out of scope earlier.
LoginWindow *tst_LoginWindow::makeDialog()
{
    auto *w = new LoginWindow;
    // No waiting time during the check, which keeps the tests fast. closeDuringCheckKeepsDialog()
    // sets its own pause because it needs time to act in between.
    w->setLoginPause(0);
    m_widgets << w;
    return w;
}

// The file holds two flag characters and then the user name. The first drives the keep-password
// box and the second the auto-login box; "1" ticks a box, while the "0" and "9" used here leave it
// clear. So "10admin" means keep ticked, auto login clear, name admin.
void tst_LoginWindow::rememberedLogin_data()
{
    QTest::addColumn<QByteArray>("file"); // "<none>" for no file
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint"); // the empty password box's placeholder
    QTest::newRow("no file") << QByteArray("<none>") << false << 0 << false << false << "" << "Login" << "PASSWORD";
    // The columns after result are not compared for this row, because the test returns early once
    // the login has succeeded.
    QTest::newRow("11 with token logs in") << QByteArray("11admin") << true << 1 << true << true << "admin" << ""
                                           << "";
    // The flags alone must not log anyone in: without a token the boxes are ticked and the name is
    // shown, but the password is still asked for.
    QTest::newRow("11 forged without token") << QByteArray("11admin") << false << 0 << true << true << "admin"
                                             << "Auto Login" << "PASSWORD";
    QTest::newRow("11 unknown user") << QByteArray("11ghost") << false << 0 << true << true << "" << "Auto Login"
                                     << "PASSWORD";
    // The token is valid, yet result stays 0 because the second flag is "0". The hint shows that
    // the login is remembered and waits for the button.
    QTest::newRow("10 fills name only") << QByteArray("10admin") << true << 0 << true << false << "admin" << "Login"
                                        << "Remembered";
    // A token exists here as well, but the first flag is "0", so the hint does not offer it.
    QTest::newRow("09 name only") << QByteArray("09admin") << true << 0 << false << false << "admin" << "Login"
                                  << "PASSWORD";
    QTest::newRow("00 name only") << QByteArray("00admin") << false << 0 << false << false << "admin" << "Login"
                                  << "PASSWORD";
}

void tst_LoginWindow::rememberedLogin()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, withToken);
    QFETCH(int, result);
    QFETCH(bool, keep);
    QFETCH(bool, autoLogin);
    QFETCH(QString, shownName);
    QFETCH(QString, button);
    QFETCH(QString, hint);
    const int id = m_fx->addUser(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(id > 0);
    if (file != "<none>")
        LoginFixture::writeFile(LoginConfig::fileName(), file);
    if (withToken) {
        UserDBInfo user;
        user.id = id;
        Utf8Text::copy(user.name, QStringLiteral("admin"));
        // Creates the token for this user id. The last argument is the auto-login flag, taken from
        // the row's file.
        LoginAuthenticator(SqlLogDatabase::instance()).remember(user, true, file.startsWith("11"));
        // remember() writes the config file too, so the row's own bytes are put back. Otherwise
        // "09admin" would be tested with the keep flag set.
        LoginFixture::writeFile(LoginConfig::fileName(), file);
    }

    QPointer<LoginWindow> w = makeDialog();
    QCOMPARE(w->readLoginConfig(), result);
    QVERIFY(QFile::exists(LoginConfig::fileName()));
    if (result == 1) {
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));
        QCOMPARE(CCommon::instance()->GetUserRight(), 0x3FFF);
        // An automatic login leaves the file as it was, so the next start can log in the same way.
        QCOMPARE(LoginFixture::readFile(LoginConfig::fileName()), file);
        const QList<LogDBInfo> logs = m_fx->logs();
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().type, 1001);
        QCOMPARE(Utf8Text::read(logs.first().log), QStringLiteral("user admin succeed to login system!"));
        QVERIFY(m_fx->messages.isEmpty());
        return;
    }
    QVERIFY(CCommon::instance()->GetUserName().isEmpty());
    QCOMPARE(w->keepPasswordBox()->isChecked(), keep);
    QCOMPARE(w->autoLoginBox()->isChecked(), autoLogin);
    QCOMPARE(w->userEdit()->text(), shownName);
    // No stored password is ever shown.
    QVERIFY(w->passwordEdit()->text().isEmpty());
    QCOMPARE(w->loginButton()->text(), button);
    QCOMPARE(w->passwordEdit()->placeholderText(), hint);
    // The remembered login belongs to its name: another name asks for a password.
    w->userEdit()->setText(QStringLiteral("someone"));
    QCOMPARE(w->passwordEdit()->placeholderText(), QStringLiteral("PASSWORD"));
    // Typing the remembered name again brings its hint back. The change shows in the "10admin"
    // row, where the hint goes from "Remembered" to "PASSWORD" and back.
    w->userEdit()->setText(shownName);
    QCOMPARE(w->passwordEdit()->placeholderText(), hint);
    QVERIFY(m_fx->logs().isEmpty());
}

void tst_LoginWindow::typedLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nameAfter");
    QTest::newRow("right") << "admin" << "secret" << 1 << "" << "";
    // User names are compared with their letter case. An unknown name is also cleared from its
    // box, while a wrong password leaves the name standing.
    QTest::newRow("other letter case") << "Admin" << "secret" << 0 << "UserName is invalid!" << "";
    QTest::newRow("wrong password") << "admin" << "Secret" << 0 << "PassWord is invalid!" << "admin";
    QTest::newRow("empty password") << "admin" << "" << 0 << "PassWord is invalid!" << "admin";
    // 66 characters that begin with the right password. A comparison that looked at the first six
    // alone would let this in.
    QTest::newRow("longer than the record") << "admin" << QString("secret") + QString(60, 'x') << 0
                                            << "PassWord is invalid!" << "admin";
    QTest::newRow("empty name") << "" << "secret" << 0 << "User name can not be empty!" << "";
}

void tst_LoginWindow::typedLogin()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(QString, nameAfter);
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("secret")) > 0);
    QPointer<LoginWindow> w = makeDialog();
    QCOMPARE(w->readLoginConfig(), 0);
    w->userEdit()->setText(name);
    w->passwordEdit()->setText(password);
    QCOMPARE(w->loginRightNow(), result);
    if (result == 1) {
        // Without the keep-password box the name is still stored, with both boxes clear for the
        // next start, and no token is made.
        QCOMPARE(LoginFixture::readFile(LoginConfig::fileName()), QByteArray("09admin"));
        QVERIFY(!RememberToken().exists());
        QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));
        return;
    }
    // Compares the whole list, so a second message for the same refusal would fail too.
    QCOMPARE(m_fx->messages, QStringList{message});
    QCOMPARE(w->userEdit()->text(), nameAfter);
    // A refused password is cleared from its box. With an empty name the box may keep its text, so
    // that case is let through.
    QVERIFY(w->passwordEdit()->text().isEmpty() || name.isEmpty());
    QVERIFY(w->loginButton()->isEnabled());
    QCOMPARE(w->loginButton()->text(), QStringLiteral("Login"));
    QVERIFY(CCommon::instance()->GetUserName().isEmpty());
}

// Plays three program starts: a typed login that stores a token, a login by that token with an
// empty password box, and a refusal after the password has changed.
void tst_LoginWindow::keepPasswordUsesTokenUntilPasswordChanges()
{
    const int id = m_fx->addUser(QStringLiteral("admin"), QStringLiteral("secret"));
    {
        LoginWindow *w = makeDialog();
        w->readLoginConfig();
        w->userEdit()->setText(QStringLiteral("admin"));
        w->passwordEdit()->setText(QStringLiteral("secret"));
        w->keepPasswordBox()->setChecked(true);
        QCOMPARE(w->loginRightNow(), 1);
    }
    QCOMPARE(LoginFixture::readFile(LoginConfig::fileName()), QByteArray("10admin"));
    const QByteArray config = LoginFixture::readFile(LoginConfig::fileName());
    // Neither the config file nor the token file may hold the password in plain text.
    QVERIFY(!config.contains("secret"));
    QVERIFY(!LoginFixture::readFile(RememberToken().tokenPath()).contains("secret"));

    CCommon::DeleteInstance();
    LoginWindow *again = makeDialog();
    QCOMPARE(again->readLoginConfig(), 0);
    QCOMPARE(again->userEdit()->text(), QStringLiteral("admin"));
    QVERIFY(again->passwordEdit()->text().isEmpty());
    // The password box is empty, so the token alone carries this login. It must still fill in the
    // user's rights, as the next line checks.
    QCOMPARE(again->loginRightNow(), 1);
    QCOMPARE(CCommon::instance()->GetUserRight(), 0x3FFF);

    // A new password makes the old token worthless.
    UserDBInfo changed;
    changed.id = id;
    changed.role = 1;
    changed.right = 0x3FFF;
    Utf8Text::copy(changed.name, QStringLiteral("admin"));
    Utf8Text::copy(changed.password, UserPasswordHash::make(QStringLiteral("new"), 1000));
    QVERIFY(SqlLogDatabase::instance()->updateUser(changed));
    CCommon::DeleteInstance();
    LoginWindow *third = makeDialog();
    QCOMPARE(third->readLoginConfig(), 0);
    QCOMPARE(third->loginRightNow(), 0);
    QCOMPARE(m_fx->messages.last(), QStringLiteral("PassWord is invalid!"));
}

void tst_LoginWindow::logoutRevokesRememberedLogin()
{
    const int id = m_fx->addUser(QStringLiteral("admin"), QStringLiteral("secret"));
    UserDBInfo user;
    user.id = id;
    Utf8Text::copy(user.name, QStringLiteral("admin"));
    LoginAuthenticator(SqlLogDatabase::instance()).remember(user, true, true);
    QCOMPARE(LoginFixture::readFile(LoginConfig::fileName()), QByteArray("11admin"));
    QVERIFY(RememberToken().exists());
    // Puts the user in place as a login would, since this test opens the main window without going
    // through the dialog.
    CCommon::instance()->SetCurrentUser(QStringLiteral("admin"), QString(), 0x3FFF);

    // Message boxes get this answer while the test runs. It has to be set before logout(), as
    // nobody is there to click.
    m_fx->answer = ZMessageBox::Yes;
    MainWindow window;
    QSignalSpy spy(&window, &MainWindow::MainWidgetLogout);
    window.logout();
    QCOMPARE(spy.count(), 1);
    // Logging out turns the file from "11admin" to "10admin": the name and the keep flag stay,
    // auto login goes.
    QCOMPARE(LoginFixture::readFile(LoginConfig::fileName()), QByteArray("10admin"));
    QVERIFY(!RememberToken().exists());
    const QList<LogDBInfo> logs = m_fx->logs();
    QCOMPARE(logs.size(), 1);
    QCOMPARE(logs.first().type, 1002);

    // The next start shows the name but asks for the password.
    CCommon::DeleteInstance();
    LoginWindow *w = makeDialog();
    QCOMPARE(w->readLoginConfig(), 0);
    QCOMPARE(w->userEdit()->text(), QStringLiteral("admin"));
    // The file still says keep, but the token is gone, so the empty password box is refused.
    QCOMPARE(w->loginRightNow(), 0);
}

void tst_LoginWindow::closeDuringCheckKeepsDialog()
{
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("secret")) > 0);
    QPointer<LoginWindow> w = makeDialog();
    // The pause must be longer than the 20 ms of the timer below, so that the timer fires while
    // the check is running.
    w->setLoginPause(100);
    w->userEdit()->setText(QStringLiteral("admin"));
    w->passwordEdit()->setText(QStringLiteral("secret"));
    w->show();
    bool closedDuring = false;
    QTimer::singleShot(20, w, [&] {
        // A failed check in here leaves the lambda, not the test. closedDuring then stays false,
        // and the check after the login reports it.
        QVERIFY(!w->loginButton()->isEnabled());
        QCOMPARE(w->loginButton()->text(), QStringLiteral("LOGGING"));
        // Both ways of closing are tried. While a check is running neither may end the dialog, or
        // the login would be lost halfway.
        w->closeWindow();
        w->close();
        closedDuring = true;
    });
    QCOMPARE(w->loginRightNow(), 1);
    QVERIFY(closedDuring);
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));
}

void tst_LoginWindow::cancelledLoginIsRejected()
{
    QPointer<LoginWindow> w = makeDialog();
    QCOMPARE(w->readLoginConfig(), 0);
    // Queued before exec() blocks, and run as soon as its event loop starts. With no check
    // running, closing does end the dialog.
    QTimer::singleShot(0, w, [w] { w->closeWindow(); });
    QCOMPARE(w->exec(), int(QDialog::Rejected));
    QVERIFY(CCommon::instance()->GetUserName().isEmpty());
}

void tst_LoginWindow::escapeKeepsDialogReturnLogsIn()
{
    QVERIFY(m_fx->addUser(QStringLiteral("admin"), QStringLiteral("secret")) > 0);
    QPointer<LoginWindow> w = makeDialog();
    w->show();
    // QDialog closes on Escape by default, and the line edit passes the key up to it, so the
    // dialog has to stop this itself.
    QTest::keyClick(w->userEdit(), Qt::Key_Escape);
    QVERIFY(w && w->isVisible());
    w->userEdit()->setText(QStringLiteral("admin"));
    w->passwordEdit()->setText(QStringLiteral("secret"));
    QTest::keyClick(w->passwordEdit(), Qt::Key_Return);
    QCOMPARE(CCommon::instance()->GetUserName(), QStringLiteral("admin"));
}

void tst_LoginWindow::checkBoxesFollowEachOther()
{
    LoginWindow *w = makeDialog();
    // Auto login needs a kept password, so ticking it ticks the other box, and clearing the keep
    // box below clears auto login again.
    w->autoLoginBox()->setChecked(true);
    QVERIFY(w->keepPasswordBox()->isChecked());
    w->keepPasswordBox()->setChecked(false);
    QVERIFY(!w->autoLoginBox()->isChecked());
    QCOMPARE(w->size(), QSize(630, 355));
}

QTEST_MAIN(tst_LoginWindow)
#include "tst_LoginWindow.moc"
