/*
 * Checks the rules behind login without any window: the remembered-login line and its file, the
 * token that stands in for a password, the limits on names and passwords, the delay after failed
 * unlocks and the placing of the titles beside the logo. Most rules are run from tables of input
 * and expected result. File tests work in a temporary directory, and the throttle is handed its
 * time as a number, so results depend on neither earlier runs nor the real clock.
 */
#include "AccountInput.h"
#include "LoginConfig.h"
#include "LoginTitleLayout.h"
#include "OwnerFile.h"
#include "RememberToken.h"
#include "UnlockThrottle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_LoginDecisions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void parseFlags_data();
    void parseFlags();
    void formatPairs();
    void missingFileIsCreatedEmpty();
    void logoutClearsOnlyAutoLogin_data();
    void logoutClearsOnlyAutoLogin();
    void tokenAuthenticates();
    void tokenRefused_data();
    void tokenRefused();
    void nameCutAtCharacterBoundary();
    void newAccountChecks_data();
    void newAccountChecks();
    void unlockDelaysGrowAfterThree();
    void titlesKeepClearOfLogo_data();
    void titlesKeepClearOfLogo();

private:
    // Made anew for each test and each data row, so a token or config file from one row can't
    // affect the next; deleting it removes the directory from disk.
    QTemporaryDir *m_dir = nullptr;
};

void tst_LoginDecisions::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void tst_LoginDecisions::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

// The first character tells whether the password is kept, the second whether to log in
// automatically, and the rest is the name in UTF-8. Automatic login counts only together with a
// kept password, so "01admin" gives neither flag. A line shorter than two characters gives no
// flags and no name.
void tst_LoginDecisions::parseFlags_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<QString>("name");
    QTest::newRow("11") << QByteArray("11admin") << true << true << "admin";
    QTest::newRow("10") << QByteArray("10admin") << true << false << "admin";
    QTest::newRow("09") << QByteArray("09admin") << false << false << "admin";
    QTest::newRow("00") << QByteArray("00admin") << false << false << "admin";
    QTest::newRow("01") << QByteArray("01admin") << false << false << "admin";
    QTest::newRow("empty") << QByteArray() << false << false << "";
    QTest::newRow("one character") << QByteArray("1") << false << false << "";
    QTest::newRow("utf-8 name") << QByteArray("10\xe7\x8e\x8b") << true << false << QString::fromUtf8("王");
}

void tst_LoginDecisions::parseFlags()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, keep);
    QFETCH(bool, autoLogin);
    QFETCH(QString, name);
    const LoginConfig::Entry e = LoginConfig::parse(line);
    QCOMPARE(e.keepPassword, keep);
    QCOMPARE(e.autoLogin, autoLogin);
    QCOMPARE(e.name, name);
}

// With no password kept the second character is written as 9, not 0; parse reads both as off.
void tst_LoginDecisions::formatPairs()
{
    QCOMPARE(LoginConfig::format(true, true, QStringLiteral("admin")), QByteArray("11admin"));
    QCOMPARE(LoginConfig::format(true, false, QStringLiteral("admin")), QByteArray("10admin"));
    QCOMPARE(LoginConfig::format(false, false, QStringLiteral("admin")), QByteArray("09admin"));
    // Auto login implies keeping the password.
    QCOMPARE(LoginConfig::format(false, true, QStringLiteral("a")), QByteArray("11a"));
}

void tst_LoginDecisions::missingFileIsCreatedEmpty()
{
    const QString path = m_dir->filePath(LoginConfig::fileName());
    bool opened = false;
    // Reading a missing file counts as opened: it creates the file with no content and returns an
    // entry with everything off.
    const LoginConfig::Entry e = LoginConfig::read(path, &opened);
    QVERIFY(opened);
    QVERIFY(!e.keepPassword && !e.autoLogin && e.name.isEmpty());
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QVERIFY(LoginConfig::write(path, "11admin"));
    QCOMPARE(LoginConfig::read(path).name, QStringLiteral("admin"));
}

void tst_LoginDecisions::logoutClearsOnlyAutoLogin_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("11") << QByteArray("11admin") << QByteArray("10admin");
    QTest::newRow("10") << QByteArray("10admin") << QByteArray("10admin");
    // The second character becomes 0 whatever it was, so 09 turns into 00, while the first
    // character and the name stay. An empty file must stay empty and not gain a lone flag.
    QTest::newRow("09") << QByteArray("09admin") << QByteArray("00admin");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void tst_LoginDecisions::logoutClearsOnlyAutoLogin()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = m_dir->filePath(LoginConfig::fileName());
    QVERIFY(LoginConfig::write(path, before));
    QVERIFY(LoginConfig::clearAutoLogin(path));
    // Compares the raw bytes, because parse gives the same entry for 09 and 00 and would hide the
    // difference.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), after);
}

void tst_LoginDecisions::tokenAuthenticates()
{
    // The token is bound to both the user name and the stored password hash; verify needs the same
    // pair that issue was given.
    RememberToken token{QDir(m_dir->path())};
    QVERIFY(token.issue(QStringLiteral("admin"), "pbkdf2$hash-1"));
    QVERIFY(token.verify(QStringLiteral("admin"), "pbkdf2$hash-1"));
    QCOMPARE(OwnerFile::mode(token.tokenPath()), 0600);
    QCOMPARE(OwnerFile::mode(token.verifierPath()), 0600);
    // A new token replaces the old one.
    QFile f(token.tokenPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    // Name and hash are the same as before, so different file content can come only from a newly
    // made token.
    QVERIFY(token.issue(QStringLiteral("admin"), "pbkdf2$hash-1"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() != first);
}

void tst_LoginDecisions::tokenRefused_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("no token issued (forged loginconfig.txt)") << "none";
    QTest::newRow("other user") << "user";
    QTest::newRow("password changed") << "password";
    QTest::newRow("revoked by logout") << "revoked";
    QTest::newRow("token file edited") << "edited";
    QTest::newRow("token file readable by others") << "mode";
    QTest::newRow("verifier replaced with another token's") << "swapped";
}

// Each row but "none" issues a valid token for admin and then spoils one thing, so the refusal at
// the end can be put down to that one change.
void tst_LoginDecisions::tokenRefused()
{
    QFETCH(QString, what);
    RememberToken token{QDir(m_dir->path())};
    QString name = QStringLiteral("admin");
    QByteArray hash = "pbkdf2$hash-1";
    if (what != QLatin1String("none"))
        QVERIFY(token.issue(QStringLiteral("admin"), "pbkdf2$hash-1"));
    if (what == QLatin1String("user"))
        name = QStringLiteral("Admin");
    if (what == QLatin1String("password"))
        hash = "pbkdf2$hash-2";
    if (what == QLatin1String("revoked")) {
        token.revoke();
        QVERIFY(!token.exists());
    }
    if (what == QLatin1String("edited"))
        QVERIFY(OwnerFile::replace(token.tokenPath(), QByteArray(64, 'a')));
    // The content stays as issued; read permission for others alone must be enough to refuse the
    // token.
    if (what == QLatin1String("mode"))
        QVERIFY(QFile::setPermissions(token.tokenPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    // The verifier is correctly made for this name and hash, but from 64 'b' characters instead of
    // the token on disk, so the two files no longer belong together.
    if (what == QLatin1String("swapped"))
        QVERIFY(OwnerFile::replace(token.verifierPath(),
                                   RememberToken::verifier(QByteArray(64, 'b'), name, hash)));
    QVERIFY(!token.verify(name, hash));
}

void tst_LoginDecisions::nameCutAtCharacterBoundary()
{
    // 11 three-byte characters are 33 bytes: 10 fit into 31.
    const QString name = QString(11, QChar(0x738b));
    const QByteArray cut = AccountInput::cutName(name);
    // The limit counts bytes, but the cut never splits a character: the 31st byte would be the
    // start of the eleventh, so it is dropped. Plain ASCII fills all 31, as the 40-letter name
    // shows.
    QCOMPARE(cut.size(), 30);
    QCOMPARE(QString::fromUtf8(cut), QString(10, QChar(0x738b)));
    QCOMPARE(AccountInput::cutName(QString(40, QLatin1Char('a'))).size(), 31);
    QVERIFY(AccountInput::passwordFits(QString(63, QLatin1Char('p'))));
    QVERIFY(!AccountInput::passwordFits(QString(64, QLatin1Char('p'))));
    // Length is measured in UTF-8 bytes, not characters: 22 characters of three bytes make 66,
    // over the limit of 63.
    QVERIFY(!AccountInput::passwordFits(QString(22, QChar(0x738b))));
}

void tst_LoginDecisions::newAccountChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<int>("result");
    QTest::newRow("ok") << "admin" << "pw" << "pw" << int(AccountInput::Ok);
    // Everything is wrong in this row, empty password and differing confirmation included; the
    // empty name must be reported first.
    QTest::newRow("name empty first") << "" << "" << "x" << int(AccountInput::NameEmpty);
    // Password and confirmation agree here, so only the check for emptiness can refuse them.
    QTest::newRow("password empty") << "admin" << "" << "" << int(AccountInput::PasswordEmpty);
    QTest::newRow("mismatch") << "admin" << "pw" << "pW" << int(AccountInput::PasswordMismatch);
    QTest::newRow("too long") << "admin" << QString(64, 'p') << QString(64, 'p') << int(AccountInput::PasswordTooLong);
}

void tst_LoginDecisions::newAccountChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(int, result);
    QCOMPARE(int(AccountInput::checkNewAccount(name, password, confirm)), result);
}

// The first three failures cost nothing until the third is recorded; then the wait is 1000 ms,
// counted from that failure, so 600 are left after 400. A fourth failure, once the wait is over,
// raises it to 2000.
void tst_LoginDecisions::unlockDelaysGrowAfterThree()
{
    UnlockThrottle t;
    qint64 now = 1000;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(t.waitMs(now), qint64(0));
        t.recordFailure(now);
    }
    QCOMPARE(t.waitMs(now), qint64(1000));
    QCOMPARE(t.waitMs(now + 400), qint64(600));
    now += 1000;
    QCOMPARE(t.waitMs(now), qint64(0));
    t.recordFailure(now);
    QCOMPARE(t.waitMs(now), qint64(2000));
    // Many more failures at the same moment must stop at the cap and not grow past it or overflow.
    for (int i = 0; i < 20; ++i)
        t.recordFailure(now);
    QCOMPARE(t.waitMs(now), UnlockThrottle::MaxDelayMs);
    t.reset();
    QCOMPARE(t.waitMs(now), qint64(0));
}

// Each row gives the titles' rectangle, the logo's rectangle and the move expected of the titles.
// In the first row the logo ends at x 110 and the titles move from 40 to 126, a gap of 16;
// vertically they go from 66 to 10, which centres their 60 pixels in the band of 80.
void tst_LoginDecisions::titlesKeepClearOfLogo_data()
{
    QTest::addColumn<QRect>("titles");
    QTest::addColumn<QRect>("logo");
    QTest::addColumn<QPoint>("shift");
    // Band 80 high; the shipped theme's titles start under its logo and below the band.
    QTest::newRow("under logo, below band") << QRect(40, 66, 370, 60) << QRect(30, 20, 80, 80) << QPoint(86, -56);
    QTest::newRow("fits, beside logo") << QRect(130, 10, 300, 60) << QRect(30, 20, 80, 80) << QPoint(0, 0);
    QTest::newRow("no logo") << QRect(40, 10, 300, 60) << QRect() << QPoint(0, 0);
    // Titles of 100 pixels can't fit into a band of 80, so they are left where they are.
    QTest::newRow("taller than band stays") << QRect(130, 10, 300, 100) << QRect(30, 20, 80, 80) << QPoint(0, 0);
    // The titles reach under this logo, from x 300 to 339, yet no move is expected, as the logo
    // doesn't stand at their left.
    QTest::newRow("logo on the right stays") << QRect(40, 10, 300, 60) << QRect(300, 0, 80, 80) << QPoint(0, 0);
    QTest::newRow("no titles") << QRect() << QRect(30, 20, 80, 80) << QPoint(0, 0);
}

void tst_LoginDecisions::titlesKeepClearOfLogo()
{
    QFETCH(QRect, titles);
    QFETCH(QRect, logo);
    QFETCH(QPoint, shift);
    const QPoint got = LoginTitleLayout::shift(titles, logo, 80);
    QCOMPARE(got, shift);
    const QRect placed = titles.translated(got);
    // Empty or too tall titles are left out, as they can't meet this. QRect::bottom() is the last
    // row inside the rectangle, so 79 is the largest value allowed.
    if (!titles.isEmpty() && titles.height() <= 80)
        QVERIFY(placed.top() >= 0 && placed.bottom() < 80);
}

// A core application is enough, since the test creates no widgets; it runs without a display.
QTEST_GUILESS_MAIN(tst_LoginDecisions)
#include "tst_LoginDecisions.moc"
